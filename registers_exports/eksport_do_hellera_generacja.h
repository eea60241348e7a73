#pragma once
// The factoring export's work behind "Generuj pliki": the marked trade documents read by
// currency and sign into delivery files under temporary names, the delivery numbering of the
// company kept in NUMERACJA (kind 101 positive deliveries, 102 negative ones, by year), and
// the files put in place together with the numbering, or none of them.

#include <cstdint>
#include <optional>
#include <string>

namespace qv::registers::heller {

inline constexpr int kRodzajDodatnich = 101;
inline constexpr int kRodzajUjemnych = 102;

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

// Writes the delivery files of the current user's marked documents and stores the numbering.
// On success the summary ("Zakończono generację plików." and the files written); nothing when
// the run stopped, after the user has been told why (the stop box, a warning) or has said No
// to replacing a file: then no file is at any of the names and the numbering is as it was.
std::optional<std::string> generujPlikiHellera(const ZlecenieHellera& zlecenie);

}  // namespace qv::registers::heller
