/*
 * Holds the column names of the generator's shared tables as ready-made lists, in which a name's
 * position is what pairs it with a bound value. Moving or inserting a name therefore shifts the
 * values after it for a writer that binds by position, so a list and its writers have to change
 * together. A list need not name every column of its table: the short warehouse document one
 * leaves out UWAGI and KOREKTA, which the stocktaking cases write through SQL of their own. The
 * lists are constant and inline, so including sources share one object of each, and joined()
 * builds a longer list from one without altering it.
 */
#pragma once
// The column lists of the tables more than one part of the generator writes, so each
// writer binds its values in the same order.

#include <initializer_list>
#include <string_view>
#include <vector>

namespace qv::db::demo::columns {

// A trade document with all its columns (`DOKUMENT_HANDLOWY`).
inline const std::vector<std::string_view> kTradeDocument{"ID_DOKUMENTU_HANDLOWEGO",
                                                          "ID_FIRMY",
                                                          "ID_MAGAZYNU",
                                                          "ID_TYPU",
                                                          "TYP_DOKUMENTU",
                                                          "DOK_HANDLOWY",
                                                          "DOK_KOREKTY",
                                                          "NUMER",
                                                          "NUMER_PARAGONU",
                                                          "MIEJSCE",
                                                          "DATA_WYSTAWIENIA",
                                                          "DATA_SPRZEDAZY",
                                                          "TERMIN_PLAT",
                                                          "FORMA_PLATNOSCI",
                                                          "ID_KONTRAHENTA",
                                                          "TYP_PLATNIKA",
                                                          "ID_PLATNIKA",
                                                          "ID_PRACOWNIKA",
                                                          "ID_UZYTKOWNIKA",
                                                          "BRUTTO_NETTO",
                                                          "ODEBRAL",
                                                          "UWAGI",
                                                          "WARTOSC_NETTO",
                                                          "WARTOSC_BRUTTO",
                                                          "WARTOSC_NETTO_WAL",
                                                          "WARTOSC_BRUTTO_WAL",
                                                          "ZAPLACONO",
                                                          "ZAPLACONO_WAL",
                                                          "ZALICZKI",
                                                          "SYM_WAL",
                                                          "KURS_WAL",
                                                          "DATA_KURSU",
                                                          "DOK_WAL",
                                                          "KRAJOWY_W_WALUCIE",
                                                          "MP",
                                                          "ID_RACHUNKU",
                                                          "GRUPOWANIE",
                                                          "TROJSTRONNY_UE",
                                                          "ID_FZAL_ORG",
                                                          "ID_FZAL",
                                                          "ID_DOK_KORYGOWANEGO",
                                                          "ID_DOK_ORYGINALNEGO",
                                                          "ID_OSTATNIEJ_WERSJI",
                                                          "TRYBREJESTRACJI",
                                                          "DOK_ZABLOKOWANY",
                                                          "SEMAFOR",
                                                          "FISKALNY_OK",
                                                          "ROZLICZONY"};

// A trade document's VAT rows (also those of an advance invoice) (`INTER_DOKH_VAT`).
inline const std::vector<std::string_view> kTradeDocumentVat{
    "ID_DOKUMENTU_HANDLOWEGO", "KOD_VAT", "NETTO", "VAT", "NETTO_WAL", "VAT_WAL"};

// A warehouse document without lots and packaging (`DOKUMENT_MAGAZYNOWY`).
inline const std::vector<std::string_view> kWarehouseDocumentShort{"ID_DOK_MAGAZYNOWEGO",
                                                                   "ID_FIRMY",
                                                                   "ID_MAGAZYNU",
                                                                   "ID_TYPU",
                                                                   "NUMER",
                                                                   "DATA",
                                                                   "ID_KONTRAHENTA",
                                                                   "ID_DOKUMENTU_HANDLOWEGO",
                                                                   "ID_UZYTKOWNIKA",
                                                                   "TRYBREJESTRACJI",
                                                                   "WARTOSC_NETTO",
                                                                   "WARTOSC_BRUTTO",
                                                                   "DOK_ZABLOKOWANY"};

// An order (`ZAMOWIENIE`).
inline const std::vector<std::string_view> kOrder{
    "ID_ZAMOWIENIA",  "ID_FIRMY",        "ID_MAGAZYNU",
    "RODZAJ",         "NUMER",           "NR_ZAMOWIENIA_KLIENTA",
    "DATA",           "DATA_REALIZACJI", "ID_KONTRAHENTA",
    "ID_UZYTKOWNIKA", "STATUS",          "WARTOSC_NETTO",
    "WARTOSC_BRUTTO", "UWAGI",           "DOK_ZABLOKOWANY"};

// An order's position (`POZYCJA_ZAMOWIENIA`); its TYP comes from its order's
// (`settleOrderPositionTypes`).
inline const std::vector<std::string_view> kOrderPosition{
    "ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU",   "ZAMOWIONO",
    "ZREALIZOWANO",          "JEDNOSTKA",     "KOD_VAT",       "CENA_NETTO",
    "CENA_BRUTTO",           "WARTOSC_NETTO", "WARTOSC_BRUTTO"};

// An order's link to a document (`TABELA_POWIAZAN_ZAMOWIEN`).
inline const std::vector<std::string_view> kOrderLink{"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA",
                                                      "ID_POZ_DOK_MAG"};

// A cash or bank document (`DOKUMENT_FINANSOWY`).
inline const std::vector<std::string_view> kFinanceDocument{"ID_DOKUMENTU_FINANSOWEGO",
                                                            "ID_FIRMY",
                                                            "ID_TYPU",
                                                            "ID_RAPORTU_KB",
                                                            "ID_RACHUNKU_KASY",
                                                            "NUMER",
                                                            "DATA",
                                                            "TYP_PLATNIKA",
                                                            "ID_PLATNIKA",
                                                            "KWOTA",
                                                            "KWOTA_WAL",
                                                            "SYM_WAL",
                                                            "TYTULEM",
                                                            "ID_UZYTKOWNIKA",
                                                            "TRYBREJESTRACJI",
                                                            "DOK_ZABLOKOWANY"};

// A settlement (`ROZRACHUNEK`).
inline const std::vector<std::string_view> kSettlement{"ID_ROZRACHUNKU",
                                                       "ID_FIRMY",
                                                       "TYP_DOK",
                                                       "ID_DOKUMENTU",
                                                       "NUMER",
                                                       "DATA_WYSTAWIENIA",
                                                       "TERMIN_PLATNOSCI",
                                                       "TYP_PLATNIKA",
                                                       "ID_PLATNIKA",
                                                       "RODZAJ",
                                                       "WARTOSC_BRUTTO",
                                                       "RAZEM_ZAPLACONO",
                                                       "POZOSTALO",
                                                       "SYM_WAL",
                                                       "PRZELICZNIK_WAL",
                                                       "WARTOSC_BRUTTO_WAL",
                                                       "RAZEM_ZAPLACONO_WAL",
                                                       "POZOSTALO_WAL",
                                                       "SUMA_ODSETEK",
                                                       "DATA_OST_ZAPLATY"};

// A payment's link to a settlement (`INTER_FIN_ROZRACH`).
inline const std::vector<std::string_view> kPaymentLink{
    "ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "KWOTA",
    "KWOTA_WAL",  "CZY_POWSTAJE_ROZRACHUNEK", "SUMA_ODSETEK",   "ID_NOTY"};

// A cash report or bank statement (`RAPORT_KAS_BANK`).
inline const std::vector<std::string_view> kCashBankReport{
    "ID_RAPORTU_KB", "ID_FIRMY", "RODZAJ",           "ID_RACHUNKU_KASY", "NUMER",
    "DATA_OD",       "DATA_DO",  "SALDO_POCZATKOWE", "SALDO_KONCOWE",    "SYM_WAL"};

// An article's price (`CENA_ARTYKULU`).
inline const std::vector<std::string_view> kArticlePrice{
    "ID_CENY_ARTYKULU", "ID_ARTYKULU", "ID_CENY",     "JEDNOSTKA",
    "PRZELICZNIK",      "CENA_NETTO",  "CENA_BRUTTO", "SYM_WALUTY"};

// A contractor's agreed price (`CENNIK_KONTRAHENTA`).
inline const std::vector<std::string_view> kContractorPriceList{
    "ID_CENNIKA",     "ID_KONTRAHENTA", "ID_ARTYKULU", "SPRZEDAZ_ZAKUP",
    "NAZWA_ARTYKULU", "INDEKS",         "CENA_NETTO"};

// A saved variant (`WARIANT`).
inline const std::vector<std::string_view> kVariant{"ID_WARIANTU", "ID_RAPORTU", "NAZWA"};

// A saved variant's parameter (`WARIANT_PARAMETR`).
inline const std::vector<std::string_view> kVariantParameter{"ID_WARIANTU", "KLUCZ", "WARTOSC"};

// A report's menu entry (`INTER_RAPORTMENU`).
inline const std::vector<std::string_view> kReportMenu{"ID_MENU", "ID_RAPORTU", "KOLEJNOSC",
                                                       "AKTYWNY"};

// A check journal (`TOVARIX_DZIENNIK_KONTROLI`).
inline const std::vector<std::string_view> kCheckJournal{"ID_DZIENNIKA", "RODZAJ", "ID_UZYTKOWNIKA",
                                                         "DATAICZAS"};

// A check category (`TOVARIX_KATEGORIA_KONTROLI`).
inline const std::vector<std::string_view> kCheckCategory{"ID_KATEGORII", "KOLEJNOSC", "NAZWA",
                                                          "KOD_TREE",     "PRGKOD",    "POZIOM"};

// A check function (`TOVARIX_FUNKCJA_KONTROLI`).
inline const std::vector<std::string_view> kCheckFunction{"ID_FUNKCJI_KONTROLI", "ID_KATEGORII",
                                                          "NAZWA", "NAZWA_PROCEDURY"};

// A check journal's entry (`TOVARIX_ZAPIS_DZIENNIKA_KONTROLI`).
inline const std::vector<std::string_view> kCheckJournalEntry{"ID_ZAPISU_DZIENNIKA", "ID_DZIENNIKA",
                                                              "ID_FUNKCJI_KONTROLI"};

// A document to check (`TOVARIX_DOKUMENTY_DO_KONTROLI`).
inline const std::vector<std::string_view> kCheckedDocument{
    "ID_ZAPISU", "ID_ZAPISU_DZIENNIKA", "OPIS", "NR_IDENTYF", "OPIS_IDENTYF", "TABLICA", "FIRMA",
    "STATUS"};

// A configuration parameter (`PARAMETR_KONFIGURACJI`).
inline const std::vector<std::string_view> kConfigurationParameter{"ZAKRES", "ID_UZYTKOWNIKA",
                                                                   "KLUCZ", "WARTOSC"};

// A contractor's bank account (`RACHUNEK_KONTRAHENTA`).
inline const std::vector<std::string_view> kContractorAccount{
    "ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "NUMER_RACHUNKU", "LK", "SYM_WALUTY"};

// A contractor price group (`GRUPA_KONTRAHENTA`).
inline const std::vector<std::string_view> kContractorGroup{"ID_GRUPY", "ID_FIRMY", "NAZWA",
                                                            "RABAT"};

// A contractor classification (`KLASYFIKACJA_KONTRAHENTA`).
inline const std::vector<std::string_view> kContractorClassification{"ID_KLASYFIKACJI", "ID_FIRMY",
                                                                     "NAZWA"};

// A classifier column (`KLASYFIKATOR_KOLUMNA`).
inline const std::vector<std::string_view> kClassifierColumn{"RODZAJ", "NR", "NAZWA", "UZYWANY"};

// A VAT rate (`STAWKA_VAT`).
inline const std::vector<std::string_view> kVatRate{"KOD_VAT", "STAWKA", "NAZWA", "AKTYWNY"};

// A user (`UZYTKOWNIK`).
inline const std::vector<std::string_view> kUser{"ID_UZYTKOWNIKA", "NAZWA",    "LOGIN",
                                                 "ID_PRACOWNIKA",  "ID_FIRMY", "ADMINISTRATOR",
                                                 "ZABLOKOWANY"};

// A user's group membership (`UZYTKOWNIKGRUPY`).
inline const std::vector<std::string_view> kUserInGroup{"ID_UZYTKOWNIKA", "ID_GRUPY"};

// A trade document type (`TYP_DOKUMENTU_HANDLOWEGO`).
inline const std::vector<std::string_view> kTradeDocumentType{
    "ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "TYP_DOKUMENTU", "DOK_KOREKTY"};

// A serial code (`KOD_EGZEMPLARZA`).
inline const std::vector<std::string_view> kSerialCode{"ID_KODU", "ID_POZYCJI_DOK_MAG",
                                                       "KOD_EGZEMPLARZA"};

// A stock history row with lots (`HIST_MAG_POM_POZ`).
inline const std::vector<std::string_view> kStockHistory{
    "ID_HIST",      "ID_POZ_ROZCH",       "ID_POZ_PRZYCH",        "ILOSC",
    "CENA_ZAKUPU",  "CENA_ZAKUPU_BRUTTO", "PRZELICZNIK",          "KOD_VAT",
    "BRUTTO_NETTO", "WARTOSC_ZAKUPU",     "WARTOSC_ZAKUPU_BRUTTO"};

// A classifier value (`KLASYFIKATOR_WARTOSC`).
inline const std::vector<std::string_view> kClassifierValue{"RODZAJ", "ID", "NR", "WARTOSC"};

// A unit (`JEDNOSTKA`).
inline const std::vector<std::string_view> kUnit{"ID_JEDNOSTKI", "ID_FIRMY", "SKROT", "NAZWA",
                                                 "PRZELICZNIK"};

// The columns every warehouse document position states first: its ids, the article, the
// quantity with its unit and the unit prices (`POZYCJA_DOKUMENTU_MAGAZYNOWEGO`).
inline const std::vector<std::string_view> kWarehousePositionHead{
    "ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO",
    "ID_MAGAZYNU",    "ID_ARTYKULU",         "LP",
    "ILOSC",          "JEDNOSTKA",           "PRZELICZNIK",
    "KOD_VAT",        "CENA_NETTO",          "CENA_BRUTTO"};

// A column list that starts with `head` and goes on with `rest`.
inline std::vector<std::string_view> joined(const std::vector<std::string_view>& head,
                                            std::initializer_list<std::string_view> rest) {
    // The copy is needed because the head may be one of the shared constant lists, which other
    // writers go on using unchanged. It duplicates the views and not the characters they point to,
    // so it costs one small allocation for a non-empty head. The head's names keep their indexes
    // in the result: with kWarehousePositionHead the twelve names stay at 0 to 11, ID_POZ_DOK_MAG
    // first and CENA_BRUTTO last.
    std::vector<std::string_view> columns = head;
    // Appending at the end, in the order the caller wrote the names, lets a writer bind the head's
    // values first and its own after them. With the twelve names of kWarehousePositionHead and a
    // rest of RABAT and RABAT2, RABAT lands at index 12 and RABAT2 at 13, fourteen columns in all.
    // An empty rest leaves a plain copy of the head. Nothing here looks for duplicates, so a name
    // already in the head, such as LP, would stand in the result twice and need a value for each
    // place.
    columns.insert(columns.end(), rest.begin(), rest.end());
    // The caller gets a vector of its own, but its elements still only view their characters.
    // String literals last for the whole program, so lists made of them can be kept in a static or
    // passed on freely. A name viewed from a temporary std::string would dangle once that string
    // is gone, even though the vector itself lives on.
    return columns;
}

}  // namespace qv::db::demo::columns
