#include "platform/siblings/diktar.h"

#include <cstdlib>

#include "platform/siblings/lookup_window.h"
#include "platform/temba/globals.h"

namespace qv::siblings {
namespace {

thread_local WOJEWODZTWO provinceRecord;
thread_local KRAJE countryRecord;
thread_local PRACOWNIK employeeRecord;

std::int32_t wholeValue(const std::string& text) {
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

WOJEWODZTWO& wojewodztwo() {
    return provinceRecord;
}

KRAJE& kraje() {
    return countryRecord;
}

PRACOWNIK& pracownik() {
    return employeeRecord;
}

void WOJEWODZTWO_BRW() {
    auto row = detail::runLookup({.library = "DIKTAR",
                                  .entry = "WOJEWODZTWO_BRW",
                                  .title = "Województwa",
                                  .statement = "select ID_WOJEWODZTWA, NAZWA from WOJEWODZTWO "
                                               "order by NAZWA, ID_WOJEWODZTWA",
                                  .hiddenColumns = 1,
                                  .start = provinceRecord.NAZWA,
                                  .locateColumn = 1,
                                  .arguments = {provinceRecord.NAZWA}});
    if (row) {
        provinceRecord = {wholeValue((*row)[0]), (*row)[1]};
    }
}

void KRAJ_BRW() {
    auto row = detail::runLookup({.library = "DIKTAR",
                                  .entry = "KRAJ_BRW",
                                  .title = "Kraje",
                                  .statement = "select SYM_KRAJU, NAZWA, UE from KRAJE "
                                               "order by SYM_KRAJU",
                                  .start = countryRecord.SYM_KRAJU,
                                  .locateColumn = 0,
                                  .arguments = {countryRecord.SYM_KRAJU}});
    if (row) {
        countryRecord = {(*row)[0], (*row)[1], wholeValue((*row)[2])};
    }
}

void PRACOWNIK_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    auto row = detail::runLookup(
        {.library = "DIKTAR",
         .entry = "PRACOWNIK_BRW",
         .title = "Pracownicy",
         .statement = "select ID_PRACOWNIKA, NAZWISKO, IMIE_1 from PRACOWNIK where ID_FIRMY=" +
                      company + " order by NAZWISKO, IMIE_1, ID_PRACOWNIKA",
         .hiddenColumns = 1,
         .arguments = {company}});
    if (row) {
        employeeRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1], (*row)[2]};
    }
}

}  // namespace qv::siblings
