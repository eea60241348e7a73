#pragma once
// The Vemor exchange file, written by the document export and the register export alike: CR LF
// (an empty first line), one 517-byte line per document each followed by CR LF, and the single
// byte 0xFF with no line end. Text is CP1250; columns count bytes.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/values/decimal.h"
#include "registers_exports/export_file.h"

namespace qv::registers {

// An amount that does not fit its 12 columns.
class KwotaZaSzeroka : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An amount right-aligned in 12 columns with a point and two decimals, a leading "-" when
// negative, no separators ("0.00" for zero). Throws KwotaZaSzeroka when it does not fit.
std::string kwotaVemora(const Decimal& kwota);
// A day number as YYYYMMDD; eight blanks for 0 (no date) or a day that is no date.
std::string dataVemora(std::int32_t dzien);

// One document line: 517 bytes of blanks that the fields are laid over by their 1-based
// columns. A text is converted to CP1250 (a character CP1250 lacks becomes "?"), its control
// characters (CR, LF, TAB …) become blanks so that the line stays one line, and it is cut to
// the field's width or padded with blanks.
class LiniaVemora {
  public:
    static constexpr int kDlugosc = 517;

    LiniaVemora();

    // Left-aligned text.
    void tekst(int kolumna, int szerokosc, std::string_view utf8);
    // Right-aligned text (cut from the left when longer).
    void tekstDoPrawej(int kolumna, int szerokosc, std::string_view utf8);
    // An amount in 12 columns (kwotaVemora).
    void kwota(int kolumna, const Decimal& wartosc);
    // A date in 8 columns (dataVemora).
    void data(int kolumna, std::int32_t dzien);
    // A sequence number right-aligned in 8 columns.
    void numer(int kolumna, long long numer);

    const std::string& bajty() const { return bajty_; }

  private:
    void poloz(int kolumna, int szerokosc, std::string_view cp1250, bool doPrawej);

    std::string bajty_;
};

// The file being written: under a temporary name beside its target until zamknij() has put
// the 0xFF at its end and renamed it into place. An object destroyed before that removes the
// temporary file, so a failed export leaves no file at the name (an older file stays as it
// was). Every failure throws files::FileError naming the file and the system's reason.
class PlikVemora {
  public:
    explicit PlikVemora(std::filesystem::path cel);

    void dopisz(const LiniaVemora& linia);
    void zamknij();
    // zamknij() in two steps, for an export that marks what it wrote: the 0xFF written and the
    // file closed, then put at its name by placeFile (false when the user would not replace a
    // file that took the name meanwhile).
    void dokoncz();
    bool umiesc(bool zastapic) { return placeFile(plik_.file(), zastapic); }

    // Lines written so far.
    long long linii() const { return linii_; }
    const std::filesystem::path& cel() const { return plik_.target(); }

  private:
    files::StreamingFile plik_;
    long long linii_ = 0;
};

// The work `praca` does on one document; an amount too wide for its field, or out of the
// decimal range, is told with the document's number.
template <class Praca>
decltype(auto) naDokumencie(std::string_view numer, Praca&& praca) {
    try {
        return praca();
    } catch (const KwotaZaSzeroka& e) {
        throw KwotaZaSzeroka("Dokument " + std::string(numer) + ": " + e.what());
    } catch (const std::overflow_error& e) {
        throw KwotaZaSzeroka(amountOutOfRangeText(numer, e));
    }
}

// The line `zbuduj` lays out for a document, its amounts' failures told with its number.
template <class Zbuduj>
LiniaVemora liniaDokumentuNr(std::string_view numer, Zbuduj&& zbuduj) {
    return naDokumencie(numer, std::forward<Zbuduj>(zbuduj));
}

// Where the file of a typed name goes: the name without trailing blanks; a name with no folder
// ("\" or "/") under GLO:CUDOCUMENTS (left bare when that is blank).
std::string nazwaPlikuVemora(std::string_view wpisana);

}  // namespace qv::registers
