#pragma once
// Texts that the printouts of every subsystem share: the footer's version, the bank-account
// text, the payment-due line, word wrapping into report lines, SQL literals, the decimal comma,
// and the swap of two controls' places on a report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::report {
class Report;
}

namespace qv::framework {

// The program version a footer prints ("Wydrukowano z programu Tovarix dla Windows (wersja
// ...)"): the last four characters of the database version (GLO:WERSJABAZY) as four digits,
// laid out as one digit, a point, two digits, a point, one digit: "3.1.8610" prints "8.61.0".
// A shorter version fills with leading zeros ("61" prints "0.06.1"); one whose last four
// characters are not digits, or an empty one, prints "0.00.0".
std::string wersjaStopki(std::string_view wersjaBazy);

// The bank-account text (at most 99 characters): the contractor's virtual account for the
// company account when the database has one (then without the check digits), else the account
// number; with the check digits in front or in its IBAN form, as the flags and the
// configuration value "IBAN" say; blanks and dashes removed; grouped as two characters and
// groups of four to the end ("12 3456 7890 ..."): a 26-digit account gives six groups, a longer
// foreign IBAN keeps every character.
//   wymusIban: 1 = the IBAN form when wgUstawienia is 0 (empty when it cannot be converted);
//   wgUstawienia: non-zero = the IBAN form when "IBAN" is "Tak" (the check digits and the
//   number as they are when it cannot be converted), the check digits in front otherwise.
std::string FormatujNumerRachunku(std::string_view cyfryKontrolne, std::string_view numerRachunku,
                                  std::uint8_t wymusIban, std::uint8_t wgUstawienia,
                                  std::int32_t idKontrahenta = 0, std::int32_t idRachunkuFirmy = 0);

// The payment-due line of an invoice: "Termin: <days> dni upływa <due date>" ("1 dzień" for
// one day, 0 days for a due date before the counted-from date), empty when the days are 0. The
// days count from the issue date when the configuration value "TermPlatOdDaty" is
// "Wystawienia", else from the sale date. Dates are day numbers; the due date prints as a
// short date.
std::string TerminPlatnosciTekst(std::int32_t dataWystawienia, std::int32_t dataSprzedazy,
                                 std::int32_t terminPlatnosci);

// One report line of a long text: `line` gets the text from character `start` (0 for the
// first line) on, at most `width` characters, broken at the last blank that keeps it within
// the width (a word longer than the width is cut at the width), and cut to what the caller's
// CSTRING(lineSize) holds. The result is where the next line starts, or 0 when nothing but
// blanks follows (and for a width of 0, with an empty line). Callers left-justify and clip
// each line before they print it.
std::uint32_t PodzielTekstNaLinie(std::string_view text, std::uint32_t width, std::uint32_t start,
                                  std::string& line, std::size_t lineSize);

// Word wrap through PODZIELLINIE: line 1 first, then further lines while more follow.
class Wrap {
  public:
    Wrap(std::string text, std::int32_t width) : text_(std::move(text)), width_(width) {}
    // The next line; blank once the text is exhausted.
    std::string next();
    bool more() const { return line_ > 0; }

  private:
    std::string text_;
    std::int32_t width_;
    std::int32_t line_ = 1;
};

// The text as an SQL literal's inside: left-justified and clipped, every apostrophe doubled.
// Nothing is cut, so the literal always ends as it began.
std::string PodwojApostrofy(std::string_view text);

// The text left-justified, clipped and cut to 50 characters, its first "." turned into ",".
std::string ZamienKropkeNaPrzecinek(std::string_view text);

// The two controls of the report exchange their places (x, y, width and height, in the
// report's current unit); both are hidden while they move and shown afterwards. Controls by
// number or by use name; an unknown one throws std::out_of_range.
void ZamienPolozenieKontrolek(qv::report::Report& report, int kontrolkaA, int kontrolkaB);
void ZamienPolozenieKontrolek(qv::report::Report& report, std::string_view kontrolkaA,
                              std::string_view kontrolkaB);

}  // namespace qv::framework
