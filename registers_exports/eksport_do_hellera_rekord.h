#pragma once
// The delivery files of the factoring export, byte for byte: the 274-byte document record
// ("REC" for a positive document, "GUT" for a negative one), the trailer "END", their number,
// amount and date forms, the file names and the factoring company's currency codes. Formatting
// only: no database, no files. Texts come in as UTF-8 and go out in CP1250, one byte a
// character, so the fields count bytes.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/values/decimal.h"

namespace qv::registers::heller {

// A record's length, CR LF included.
inline constexpr std::size_t kDlugoscRekordu = 274;

// A value too wide for its field; the message names the document (or the file) and the field.
class PozaPolem : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole number in exactly n digits with leading zeros; nothing when it is negative or
// needs more digits.
std::optional<std::string> cyfry(long long wartosc, int n);

// An amount in 15 characters, rounded to grosze: zero-filled with a comma before the two
// decimals ("000000001234,56"), a negative one with a minus sign first ("-00000001234,56").
// Nothing when it does not fit.
std::optional<std::string> kwotaHellera(const Decimal& kwota);

// A day number as day, month and year, two digits each ("020426").
std::string dataHellera(std::int32_t dzien);

// The factoring company's code of a currency symbol (compared without trailing blanks and
// regardless of case); nothing for a currency outside its table.
std::optional<int> kodWaluty(std::string_view symbol);

// A text for a record: CR LF pairs made one blank, other control characters blanks, the
// Polish letters replaced when asked, then CP1250.
std::string tekstHellera(std::string_view utf8, bool bezPolskichLiter);

// One document as its record needs it.
struct DokumentHellera {
    long long platnik = 0;
    std::string numer;
    std::int32_t wystawiony = 0;
    std::int32_t terminPlatnosci = 0;  // the due date
    Decimal kwota;                     // REC: the absolute value; GUT: signed
    std::string nazwa, ulica, kodPocztowy, miejscowosc;
};

// The record of a positive ("REC") or negative ("GUT") document with its CR LF. Throws
// PozaPolem when the payer id, the amount or (REC) the payment term does not fit.
std::string rekordDokumentu(bool dodatni, int klient, int kodWaluty, const DokumentHellera& d);

// The trailer with the file's total and record count. Throws PozaPolem, naming the file, when
// either does not fit.
std::string rekordKonca(int klient, const Decimal& suma, long long liczba, std::string_view plik);

// "049f007.txt": the client number, "f" (positive) or "k" (negative), the delivery number.
std::string nazwaPlikuHellera(int klient, bool dodatni, int numer);

}  // namespace qv::registers::heller
