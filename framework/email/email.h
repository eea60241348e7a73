#pragma once
// EMAIL: the window "Wysyłanie poczty do wybranych kontrahentów", in which the user writes one
// message (subject, text with placeholders, attachments), picks its recipients among the
// contractors the calling list marked (the contractors themselves, all their contact persons,
// the first one or the default ones) and sends it: one message per ticked recipient, the
// placeholders filled with that recipient's data, placed by the mail library (posmail6) in the
// outbox. Called with the usage code of a list of contact persons (501) it mails the marked
// contact persons directly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::framework {

// The usage code of marked contact persons; any other marks contractors (the contractor list
// marks under 120).
inline constexpr std::int32_t kUzycieKontakty = 501;

// The recipient modes (JACY_ODBIORCY).
inline constexpr std::string_view kKontrahenci = "kontrahenci";
inline constexpr std::string_view kWszyscyZListy = "wszyscy z listy kontaktów";
inline constexpr std::string_view kPierwszyZListy = "pierwszy z listy kontaktów";
inline constexpr std::string_view kKontaktyDomyslne = "kontakty domyślne";
inline constexpr std::string_view kWszystkieKontakty = "wszystkie kontakty";

// One entry of the recipient queue (MQ).
struct Odbiorca {
    std::string EMAIL;       // the address the message goes to
    std::int32_t IKONA = 1;  // 1 ticked, 2 not
    std::string LINIA;       // surname, blank, first name (a blank for a contractor's address)
    std::string NAZWAFIRMY;
    std::string IMIE;
    std::string NAZWISKO;
    std::string STANOWISKO;
    std::string TYTUL;
    std::string NAZWAFIRMYFULL;

    bool operator==(const Odbiorca&) const = default;
};

// Opens the window for the current user's marks of the usage code and returns when it closes.
// GLOBALRESPONSE is never 1 afterwards.
void EMAIL(std::int32_t usage);

// The recipient statement of a mode; usage and user written as plain numbers.
std::string odbiorcySql(std::string_view mode, std::int32_t usage, std::int32_t user);
// The recipients of a mode, every one ticked, by the mode's row rules; a contractor's own
// address comes in only with gdyBrakKontaktu 1. A statement that fails gives none.
std::vector<Odbiorca> readRecipients(std::string_view mode, std::int32_t usage, std::int32_t user,
                                     std::uint8_t gdyBrakKontaktu);

// The message text of a recipient: the seven placeholders replaced in their order.
std::string wypelnijTekst(std::string_view text, const Odbiorca& recipient);

// The attachments of the attachment text: every line that is not empty (lines end with CR LF,
// LF or CR).
std::vector<std::string> zalacznikiZTekstu(std::string_view text);
// The attachment text of a file dialog's answer: one file gives its path; several (the folder,
// then the names, separated by "|") give one line per file, each ended with CR LF.
std::string tekstZalacznikow(std::string_view chosen);

}  // namespace qv::framework
