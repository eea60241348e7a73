// The records of the factoring company's delivery files.

#include "registers_exports/eksport_do_hellera_rekord.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/text.h"
#include "registers_exports/eksport_do_hellera.h"

namespace qv::registers::heller {
namespace {

// Builds the fixed-width records of the delivery files as byte strings. A record starts as a blank
// line, receives the common head and then has its fields laid over it at 1-based positions, so
// whatever no field covers stays blank. Values are first turned into text of a fixed form; a
// client or payer number, payment term, amount or record count that does not fit stops the record
// with PozaPolem, while texts are converted to CP1250 and cut to their field. No state is kept
// between calls.
constexpr int kSzerokoscKwoty = 15;

// A blank record of 272 bytes and its CR LF.
std::string pustyRekord() {
    std::string rekord(kDlugoscRekordu - 2, ' ');
    rekord += "\r\n";
    return rekord;
}

// Bytes put at a 1-based position into a field of the width: cut when longer, the rest of the
// field blank.
void poloz(std::string& rekord, int pozycja, int szerokosc, std::string_view bajty) {
    const auto width = static_cast<std::size_t>(szerokosc);
    const std::string_view w = bajty.substr(0, std::min(bajty.size(), width));
    // As many bytes are replaced as are put in, so the record keeps its length. The tail of the
    // field is blank only because the record started blank: a second, shorter value at the same
    // position would leave the end of the first one visible.
    rekord.replace(static_cast<std::size_t>(pozycja - 1), w.size(), w);
}

std::string liczba(const Decimal& kwota) {
    return kwota.rounded(2).toString();
}

// The common head of a record: its kind, "001", the client number.
void naglowek(std::string& rekord, std::string_view rodzaj, int klient, std::string_view co) {
    // The number is checked before anything is written; `co` opens the error message, so that the
    // user sees which document or file was refused.
    const auto nr = cyfry(klient, 3);
    if (!nr) {
        throw PozaPolem(std::string(co) + ": numer klienta " + std::to_string(klient) +
                        " nie mieści się w trzech cyfrach.");
    }
    poloz(rekord, 1, 3, rodzaj);
    poloz(rekord, 5, 3, "001");
    poloz(rekord, 9, 3, *nr);
}

}  // namespace

std::optional<std::string> cyfry(long long wartosc, int n) {
    if (wartosc < 0) {
        return std::nullopt;
    }
    std::string text = std::to_string(wartosc);
    if (text.size() > static_cast<std::size_t>(n)) {
        return std::nullopt;
    }
    // The subtraction is unsigned and relies on the length check above. With n = 3, 49 becomes
    // "049" and 1000 gives nothing.
    return std::string(static_cast<std::size_t>(n) - text.size(), '0') + text;
}

std::optional<std::string> kwotaHellera(const Decimal& kwota) {
    std::string text = kwota.rounded(2).abs().toString();  // "1234.56"
    const auto point = text.find('.');
    text[point] = ',';
    // The sign is taken after rounding, so a negative amount that rounds to zero gets no minus.
    const bool ujemna = kwota.rounded(2).sign() < 0;
    // The minus takes one of the 15 characters. For -1234.56 the text "1234,56" has 7 characters
    // and 14 places, so 7 zeros go between the minus and the digits.
    const std::size_t miejsce = kSzerokoscKwoty - (ujemna ? 1 : 0);
    if (text.size() > miejsce) {
        return std::nullopt;
    }
    return std::string(ujemna ? "-" : "") + std::string(miejsce - text.size(), '0') + text;
}

std::string dataHellera(std::int32_t dzien) {
    const auto data = toCivilDate(dzien);
    if (!data) {
        // A day number with no calendar date still fills the six characters, so the fields after
        // it keep their positions.
        return "000000";
    }
    return *cyfry(data->day, 2) + *cyfry(data->month, 2) + *cyfry(data->year % 100, 2);
}

std::optional<int> kodWaluty(std::string_view symbol) {
    static constexpr std::array<std::pair<std::string_view, int>, 9> kody = {{
        {"PLN", 0},
        {"USD", 1},
        {"SEK", 2},
        {"CZK", 5},
        {"GBP", 9},
        {"HUF", 11},
        {"DKK", 17},
        {"NOK", 20},
        {"EUR", 36},
    }};
    std::string duze = clipped(symbol);
    for (char& c : duze) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    for (const auto& [sym, kod] : kody) {
        if (duze == sym) {
            return kod;
        }
    }
    // An empty result is not the same as code 0, which belongs to PLN: callers must test for
    // presence, not for a nonzero code.
    return std::nullopt;
}

std::string tekstHellera(std::string_view utf8, bool bezPolskichLiter) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The pair is taken together so that it gives one blank instead of two; a lone CR or LF
        // falls to the other branch.
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            text += ' ';
            ++i;
        } else {
            // Working byte by byte is sound here because every byte of a multi-byte UTF-8
            // character is 0x80 or above and passes unchanged.
            text += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
        }
    }
    if (bezPolskichLiter) {
        text = ELIMINACJAPOLSKICHLITER(text);
    }
    // The conversion comes last, since the steps above work on UTF-8. It must precede poloz, which
    // cuts by bytes and could otherwise split a character.
    return files::utf8ToCp1250Lossy(text);
}

std::string rekordDokumentu(bool dodatni, int klient, int kodWal, const DokumentHellera& d) {
    const std::string co = "Dokument " + clipped(d.numer);
    std::string rekord = pustyRekord();
    naglowek(rekord, dodatni ? "REC" : "GUT", klient, co);
    // Index 11 is position 12, directly after the client number that naglowek puts at 9 to 11.
    rekord[11] = 'K';
    const auto platnik = cyfry(d.platnik, 9);
    if (!platnik) {
        throw PozaPolem(co + ": identyfikator płatnika " + std::to_string(d.platnik) +
                        " nie mieści się w dziewięciu cyfrach.");
    }
    poloz(rekord, 14, 9, *platnik);
    // The document number keeps its Polish letters, unlike the name and address below. Beyond 10
    // bytes it is cut without an error.
    poloz(rekord, 23, 10, tekstHellera(d.numer, false));
    poloz(rekord, 34, 6, dataHellera(d.wystawiony));
    const auto kwota = kwotaHellera(d.kwota);
    if (!kwota) {
        throw PozaPolem(co + ": kwota " + liczba(d.kwota) + " nie mieści się w polu kwoty.");
    }
    poloz(rekord, 40, 15, *kwota);
    poloz(rekord, 56, 3, "000");
    if (dodatni) {
        // The term is the number of days from issue to due date, so 14 days gives "014". A due
        // date before the issue date is negative and is refused by cyfry. Widening first keeps the
        // subtraction from overflowing.
        const long long dni = static_cast<long long>(d.terminPlatnosci) - d.wystawiony;
        const auto termin = cyfry(dni, 3);
        if (!termin) {
            throw PozaPolem(co + ": termin płatności " + std::to_string(dni) +
                            " dni nie mieści się w polu (od 0 do 999 dni).");
        }
        poloz(rekord, 60, 3, *termin);
    } else {
        poloz(rekord, 60, 3, "506");
    }
    const auto kod = cyfry(kodWal, 3);
    // The codes kodWaluty returns have at most two digits, so they always fit: 36 becomes "036".
    poloz(rekord, 64, 3, kod ? *kod : "000");
    poloz(rekord, 67, 40, tekstHellera(d.nazwa, true));
    poloz(rekord, 107, 40, tekstHellera(d.ulica, true));
    poloz(rekord, 147, 40, tekstHellera(clipped(d.kodPocztowy) + " " + d.miejscowosc, true));
    poloz(rekord, 188, 5, "00000");
    poloz(rekord, 194, 6, "000000");
    return rekord;
}

std::string rekordKonca(int klient, const Decimal& suma, long long liczbaRekordow,
                        std::string_view plik) {
    const std::string co = "Plik " + std::string(plik);
    std::string rekord = pustyRekord();
    naglowek(rekord, "END", klient, co);
    const auto kwota = kwotaHellera(suma);
    if (!kwota) {
        throw PozaPolem(co + ": suma " + liczba(suma) + " nie mieści się w polu kwoty.");
    }
    poloz(rekord, 40, 15, *kwota);
    const auto ile = cyfry(liczbaRekordow, 5);
    if (!ile) {
        throw PozaPolem(co + ": liczba dokumentów " + std::to_string(liczbaRekordow) +
                        " nie mieści się w pięciu cyfrach.");
    }
    // The amount and the count sit at the same positions as in a document record, which carries
    // zeros where the trailer has its count.
    poloz(rekord, 188, 5, *ile);
    return rekord;
}

std::string nazwaPlikuHellera(int klient, bool dodatni, int numer) {
    const auto k = cyfry(klient, 3);
    const auto n = cyfry(numer, 3);
    // Nothing is refused here: a number that does not fit three digits is written as it is, so
    // delivery 1000 makes the name one character longer.
    return (k ? *k : std::to_string(klient)) + (dodatni ? "f" : "k") +
           (n ? *n : std::to_string(numer)) + ".txt";
}

}  // namespace qv::registers::heller
