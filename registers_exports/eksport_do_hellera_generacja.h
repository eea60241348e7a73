#pragma once
// The factoring export's work behind "Generuj pliki": the marked trade documents read by
// currency and sign into delivery files under temporary names, the delivery numbering of the
// company kept in NUMERACJA (kind 101 positive deliveries, 102 negative ones, by year), and
// the files put in place together with the numbering, or none of them. The numbers are
// claimed, not just stored: two exports never deliver under one number.

#include <cstdint>
#include <functional>
#include <string>

namespace qv::registers::heller {

inline constexpr int kRodzajDodatnich = 101;
inline constexpr int kRodzajUjemnych = 102;
// The last number of a year's three-digit numbering.
inline constexpr int kOstatniNumer = 999;

// What the window hands over.
struct ZlecenieHellera {
    int klient = 49;
    std::int32_t dataOperacji = 0;  // its year selects the numbering
    int numerDodatnich = 1;         // the delivery numbers the files start from
    int numerUjemnych = 1;
    std::string katalog;
};

// The next delivery number of a kind for the company and year: the last one used + 1, or 1
// when the year has none. Throws db::Error.
int nastepnyNumerDoreczenia(std::int32_t firma, int rodzaj, int rok);

// How a run ended.
enum class Wynik {
    Zapisano,     // the files are in place and the numbering is stored
    Przerwano,    // the user was told why, or said No to replacing a file
    NumerZajety,  // another export claimed the numbers first; the user was told
};
struct WynikGeneracji {
    Wynik wynik = Wynik::Przerwano;
    std::string podsumowanie;  // "Zakończono generację plików." and the files written
};

// Writes the delivery files of the current user's marked documents and claims their numbers:
// in one transaction the numbering of each kind that received files moves from below its
// first number to its last one, the files are put in place (a new name taken exclusively,
// an older file the user agreed to replace kept aside) and the transaction commits; the older
// files are dropped only then. Unless it ends with Zapisano, no file is at any new name, every
// older file is back at its name and the numbering is as it was.
WynikGeneracji generujPlikiHellera(const ZlecenieHellera& zlecenie);

// For tests: called once the files are complete under their temporary names, just before the
// numbers are claimed. An empty function clears it.
void ustawPrzedZajeciemNumerow(std::function<void()> hook);

}  // namespace qv::registers::heller
