#pragma once
// Classifier values: up to ten free values per record of an object kind ("Kontrahent",
// "Dokument_handlowy", "Dokument_magazynowy", "Dokument_finansowy", "Zamowienie",
// "Zlecenie_produkcyjne"), under columns defined per kind (KLASYFIKATOR_KOLUMNA: number 1-10,
// caption, in use) and stored per record (KLASYFIKATOR_WARTOSC).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::report {
class Report;
}

namespace qv::vorrun {

inline constexpr std::size_t kClassifierCount = 10;
inline constexpr std::size_t kClassifierWidth = 100;  // characters of one value

// The ten values; a blank value is not used.
using ClassifierValues = std::array<std::string, kClassifierCount>;

struct ClassifierColumn {
    std::int32_t number = 0;  // 1 to 10
    std::string caption;
    bool inUse = true;
};

// The columns of a kind in the order of their numbers. Throws qv::db::Error.
std::vector<ClassifierColumn> classifierColumns(std::string_view kind);

// Fills the data library's queue GLO:KOL_KLASYFIKATOROW with the columns of every kind, so that
// the option windows offer the columns this library prints. False when they cannot be read (the
// queue is then left as it was and the error state holds the driver's text).
bool loadClassifierQueue();

// The ten values laid over one text of 10 x 100 characters (a group's TAB_USE field), and back.
ClassifierValues classifierValues(std::string_view packed);
std::string packClassifierValues(const ClassifierValues& values);

// With an id above 0, loads that record's values (missing ones blank); with 0 the values stay as
// given. Returns 1 when any value is set, else 0 (the state of the "Pola dodatkowe" check box).
// The key column names the record's id for the caller's reading; the values are kept by kind and
// id. The flag is taken for the callers' form only.
std::uint8_t KLASYFIKATORY_INITUSE(std::string_view kind, std::string_view keyColumn, double id,
                                   ClassifierValues& values, std::uint8_t flag = 0);
// Lays the chosen columns out in a band of a report, one line "caption: value" each: column k is
// chosen when character k of the mask is "1", and it prints when it is in use and its value is
// not blank. Returns 0 when the band has something to print (it is then sized to its lines),
// 1 when it has nothing.
std::int32_t KLASYFIKATORY_RAPORT(std::string_view kind, const ClassifierValues& values,
                                  qv::report::Report& report, std::string_view band,
                                  std::string_view mask);
// A window in which the user edits the values of the kind's columns in use; "Zatwierdź" takes
// them, "Anuluj" leaves them. Returns 1 when any value is set afterwards, else 0.
std::uint8_t KLASYFIKATORY_OKNO(std::string_view kind, std::string_view keyColumn, double id,
                                ClassifierValues& values);
// The SQL condition that selects the records (alias A of the list's query) having every value
// that is set; empty when none is.
std::string KLASYFIKATORY_UTWORZSQL(std::string_view kind, const ClassifierValues& values);

}  // namespace qv::vorrun
