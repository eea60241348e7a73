#include "platform/siblings/diktar.h"
#include "platform/db/result_channel.h"

#include <cstdlib>

#include "platform/siblings/lookup_window.h"
#include "platform/temba/globals.h"

namespace qv::siblings {
namespace {

thread_local WOJEWODZTWO provinceRecord;
thread_local KRAJE countryRecord;
thread_local PRACOWNIK employeeRecord;
thread_local KLASYFIKACJA_KONTRAHENTA classificationRecord;
thread_local MAGAZYN warehouseRecord;
thread_local TABELA_ODSETEK interestTableRecord;
thread_local RACHUNEK_FIRMY companyAccountRecord;
thread_local KASY_FIRMY cashDeskRecord;
thread_local TYP_DOKUMENTU_MAGAZYNOWEGO documentTypeRecord;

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

KLASYFIKACJA_KONTRAHENTA& klasyfikacjaKontrahenta() {
    return classificationRecord;
}

MAGAZYN& magazyn() {
    return warehouseRecord;
}

TABELA_ODSETEK& tabelaOdsetek() {
    return interestTableRecord;
}

RACHUNEK_FIRMY& rachunekFirmy() {
    return companyAccountRecord;
}

KASY_FIRMY& kasaFirmy() {
    return cashDeskRecord;
}

TYP_DOKUMENTU_MAGAZYNOWEGO& typDokumentuMagazynowego() {
    return documentTypeRecord;
}

void TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(const std::string& start) {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    const bool blank = start.find_first_not_of(' ') == std::string::npos;
    auto row =
        detail::runLookup({.library = "DIKTAR",
                           .entry = "TYP_DOKUMENTU_MAGAZYNOWEGO_BRW",
                           .title = "Typy dokumentów magazynowych",
                           .statement = "select ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ from "
                                        "TYP_DOKUMENTU_MAGAZYNOWEGO where ID_FIRMY=" +
                                        company + " order by SYGNATURA, ID_TYPU",
                           .hiddenColumns = 2,
                           .start = blank ? documentTypeRecord.SYGNATURA : start,
                           .locateColumn = 2,
                           .arguments = {start, temba::glo().KONTEKST}});
    if (row) {
        documentTypeRecord = {static_cast<double>(db::wholeValue((*row)[0])),
                              static_cast<double>(db::wholeValue((*row)[1])), (*row)[2], (*row)[3],
                              (*row)[4]};
    }
}

void TABELA_ODSETEK_BRW() {
    auto row = detail::runLookup({.library = "DIKTAR",
                                  .entry = "TABELA_ODSETEK_BRW",
                                  .title = "Tabele odsetek",
                                  .statement = "select ID_TABELI, NAZWA from TABELA_ODSETEK "
                                               "order by NAZWA, ID_TABELI",
                                  .hiddenColumns = 1,
                                  .start = interestTableRecord.NAZWA,
                                  .locateColumn = 1,
                                  .arguments = {interestTableRecord.NAZWA}});
    if (row) {
        interestTableRecord = {static_cast<double>(db::wholeValue((*row)[0])), (*row)[1]};
    }
}

void RACHUNKI_FIRMY_BRW() {
    const std::string company = std::to_string(temba::glo().ID_FIRMY);
    auto row = detail::runLookup(
        {.library = "DIKTAR",
         .entry = "RACHUNKI_FIRMY_BRW",
         .title = "Rachunki firmy",
         .statement = "select ID_RACHUNKU, LK, NUMER_RACHUNKU from RACHUNEK_FIRMY where ID_FIRMY=" +
                      company + " order by NUMER_RACHUNKU, ID_RACHUNKU",
         .hiddenColumns = 1,
         .start = companyAccountRecord.NUMER_RACHUNKU,
         .locateColumn = 2,
         .arguments = {company}});
    if (row) {
        companyAccountRecord = {static_cast<double>(db::wholeValue((*row)[0])), (*row)[1],
                                (*row)[2]};
    }
}

void TYP_KONTRAHENTA_BRW() {
    auto row = detail::runLookup(
        {.library = "DIKTAR",
         .entry = "TYP_KONTRAHENTA_BRW",
         .title = "Klasyfikacje kontrahentów",
         .statement = "select ID_KLASYFIKACJI, NAZWA from KLASYFIKACJA_KONTRAHENTA where "
                      "ID_FIRMY=" +
                      std::to_string(temba::glo().ID_FIRMY) + " order by NAZWA, ID_KLASYFIKACJI",
         .hiddenColumns = 1,
         .start = classificationRecord.NAZWA,
         .locateColumn = 1,
         .arguments = {classificationRecord.NAZWA}});
    if (row) {
        classificationRecord = {static_cast<double>(db::wholeValue((*row)[0])), (*row)[1]};
    }
}

void KASA_BRW(double company) {
    const std::string id = std::to_string(static_cast<long long>(company));
    auto row =
        detail::runLookup({.library = "DIKTAR",
                           .entry = "KASA_BRW",
                           .title = "Kasy",
                           .statement = "select ID_KASY, SYMBOL, NAZWA from KASY_FIRMY where "
                                        "ID_FIRMY=" +
                                        id + " order by SYMBOL, ID_KASY",
                           .hiddenColumns = 1,
                           .start = cashDeskRecord.SYMBOL,
                           .locateColumn = 1,
                           .arguments = {id}});
    if (row) {
        cashDeskRecord = {static_cast<double>(db::wholeValue((*row)[0])), (*row)[1], (*row)[2]};
    }
}

void MAGAZYN_BRW(double company) {
    const std::string id = std::to_string(static_cast<long long>(company));
    auto row =
        detail::runLookup({.library = "DIKTAR",
                           .entry = "MAGAZYN_BRW",
                           .title = "Magazyny",
                           .statement = "select ID_MAGAZYNU, SYMBOL, NAZWA from MAGAZYN where "
                                        "ID_FIRMY=" +
                                        id + " order by SYMBOL, ID_MAGAZYNU",
                           .hiddenColumns = 1,
                           .start = warehouseRecord.SYMBOL,
                           .locateColumn = 1,
                           .arguments = {id}});
    if (row) {
        warehouseRecord = {static_cast<double>(db::wholeValue((*row)[0])), (*row)[1], (*row)[2]};
    }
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
        provinceRecord = {static_cast<std::int32_t>(db::wholeValue((*row)[0])), (*row)[1]};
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
        countryRecord = {(*row)[0], (*row)[1],
                         static_cast<std::int32_t>(db::wholeValue((*row)[2]))};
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
