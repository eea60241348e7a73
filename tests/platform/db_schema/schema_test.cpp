// The schema applies to an empty database (and again over itself), and holds every table
// and column the library's statements read.

#include "platform/db/schema/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/module.h"

namespace qv::db {
namespace {

// Works on its own copy of the text and folds it byte by byte. Both name readers below pass their
// results through it, so the sets they return hold upper-case names, and a lookup has to use upper
// case as well. In the default "C" locale only ASCII letters change, which is enough for the
// object and column names listed in these tests.
std::string upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can give for bytes above 127. The cast back avoids a narrowing
    // from int.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Schema questions go to SQLite itself, past the T-SQL bridge.
std::set<std::string> objectNames(SqliteConnection& db) {
    // Being a set, the result has no order and no repeats, so two snapshots can be compared with a
    // plain equality, whatever order SQLite lists the objects in.
    std::set<std::string> names;
    sqlite3_stmt* raw = nullptr;
    // The type filter keeps tables and views only, so indexes and triggers do not appear in the
    // result. SQLite's own internal tables would be listed like any other if the schema caused
    // them to exist. A length of -1 tells SQLite to read the text up to its terminating zero.
    sqlite3_prepare_v2(db.handle(), "select name from sqlite_master where type in ('table','view')",
                       -1, &raw, nullptr);
    // Ties sqlite3_finalize to the scope, so the statement is released on each way out, including
    // an exception from the set's insert. An unfinalized statement would keep the connection from
    // closing properly when the fixture is destroyed.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        // The pointer from sqlite3_column_text is valid only until the next step or the finalize.
        // Passing it to upper builds a std::string first, so the name is copied before the loop
        // moves on.
        names.insert(upper(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
    }
    return names;
}

// The columns of a table or view; empty when there is no such object.
std::set<std::string> columnNames(SqliteConnection& db, const std::string& table) {
    // Stays empty if the select below cannot be compiled. Callers read an empty set as "no such
    // object", which works because a table or view that can be selected from has at least one
    // column.
    std::set<std::string> names;
    sqlite3_stmt* raw = nullptr;
    // The table name is joined into the text because SQLite cannot bind an identifier as a
    // parameter, so the caller must pass a plain object name. The statement is only compiled and
    // not stepped: "limit 0" makes plain that no rows are wanted.
    const std::string sql = "select * from " + table + " limit 0";
    // Compiling a select over a view also resolves the view's own body. A view that names a column
    // its tables do not have therefore fails here and gives an empty set, just like a view that
    // does not exist.
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        // After a failed prepare the statement pointer is null, and sqlite3_finalize does nothing
        // with a null pointer, so this call is harmless.
        sqlite3_finalize(raw);
        return names;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    // The column count and names are known as soon as the statement is compiled, so no
    // sqlite3_step is needed and the check works on an empty table. The star in the select yields
    // the columns in their declared order, which the set then drops.
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
        names.insert(upper(sqlite3_column_name(raw, i)));
    }
    return names;
}

// Gives each test an empty database with the schema applied. GoogleTest builds a new fixture
// object for each TEST_F, so rows put in by one test are not seen by another, and the tests can
// reuse the same small ids. Cursors are locals of the test body and so go away before the
// connection held here.
class SchemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A ":memory:" database belongs to the one connection that opened it and disappears with
        // it. All work in a test has to go through this db; a second connection to the same name
        // would see an empty database.
        db = SqliteConnection::open(":memory:");
        // An exception thrown here fails the test before its body runs, so the bodies can rely on
        // the tables and views being present.
        applySchema(*db);
    }
    // Owned by the fixture and passed to the helpers by reference, so the connection outlives each
    // statement and cursor that a test opens on it.
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(SchemaTest, AppliesTwiceWithoutErrorOrDuplicates) {
    // SetUp has already applied the schema once, so this snapshot is the state after the first run
    // and the call below is the second run over the same objects.
    const auto before = objectNames(*db);
    EXPECT_NO_THROW(applySchema(*db));
    // Compares names of tables and views, so an object added, lost or renamed by the second run
    // shows as a difference. Column lists and indexes are not part of this comparison.
    EXPECT_EQ(objectNames(*db), before);
}

// The 76 tables the module binds its error manager to at start.
TEST_F(SchemaTest, HoldsEveryTableTheModuleBindsAtStart) {
    // Read once before the loop, since the schema does not change while the names are checked. The
    // entries are upper case, so moduleTables() has to give its names in upper case for the lookup
    // to find them.
    const auto names = objectNames(*db);
    for (const char* table : qv::app::moduleTables()) {
        // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names each
        // absent table instead of only the first.
        EXPECT_TRUE(names.count(table)) << table;
    }
}

// Every column the library's statements name, by table (views included).
TEST_F(SchemaTest, HoldsTheColumnsTheStatementsRead) {
    // One group of columns that some statements read from one table or view. The strings are
    // literals, so the raw pointers stay valid for the whole test.
    struct Use {
        const char* table;
        std::vector<const char*> columns;
    };
    // A table may appear in more than one entry, as ARTYKUL and ROZRACHUNEK_V do, because the
    // entries follow the statements that read them. Each entry is checked by itself, so a new
    // statement's columns can be added as a new entry without merging. Names must be upper case to
    // match what columnNames returns, even where the schema or a statement spells them in lower
    // case.
    const std::vector<Use> uses = {
        {"FIRMA",
         {"ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "NAGLOWEK1", "NAGLOWEK2",
          "ID_ADRESU_DOMYSLNEGO", "PLIK_LOGO"}},
        {"ADRESY_FIRMY",
         {"ID_ADRESU", "ID_FIRMY", "DATA", "RODZAJ_ADRESU", "ULICA", "NR_DOMU", "NR_LOKALU",
          "KOD_POCZTOWY", "MIEJSCOWOSC"}},
        {"RACHUNEK_WIRTUALNY_KONTRAHENTA", {"ID_KONTRAHENTA", "ID_RACHUNKU", "NUMER_RACHUNKU"}},
        {"KONTRAHENT",
         {"ID_KONTRAHENTA",
          "ID_FIRMY",
          "NAZWA",
          "NAZWA_PELNA",
          "NIP",
          "REGON",
          "SYM_KRAJU",
          "KOD_POCZTOWY",
          "MIEJSCOWOSC",
          "ULICA_LOKAL",
          "WOJEWODZTWO",
          "ADRES_EMAIL",
          "KOD_KONTRAHENTA",
          "KOD_KRESKOWY",
          "ID_RACHUNKU",
          "DOSTAWCA",
          "ODBIORCA",
          "PLATNIK_VAT",
          "KONTRAHENTUE",
          "BLOKOWANIE",
          "ZABLOKOWANY",
          "ID_KLASYFIKACJI",
          "ID_GRUPY",
          "ID_PLATNIKA",
          "ID_HANDLOWCA",
          "LIMIT_KUPIECKI",
          "TERMIN_NALEZNOSCI",
          "TERMIN_ZOBOWIAZAN",
          "UWAGI",
          "WYROZNIK",
          "SEMAFOR",
          "ULICA_LOKAL_KOR",
          "KOD_POCZTOWY_KOR",
          "MIEJSCOWOSC_KOR",
          "RAKS_KOD_KONTRAHENTA",
          "POLE1",
          "POLE10",
          "PESEL",
          "DOKUMENT_TOZSAMOSCI",
          "NR_DOKUMENTU_TOZSAMOSCI",
          "DOKUMENT_WYDANY_PRZEZ"}},
        {"ADRESY_KONTRAHENTA",
         {"ID_ADRESU", "ID_KONTRAHENTA", "DATA", "NAZWA_PELNA", "NIP", "SYM_KRAJU", "KOD_POCZTOWY",
          "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO"}},
        {"KONTAKT",
         {"ID_KONTAKTU", "ID_KONTRAHENTA", "E_MAIL", "DOMYSLNY", "IMIE", "NAZWISKO", "TYTUL",
          "STANOWISKO"}},
        {"RACHUNEK_KONTRAHENTA",
         {"ID_RACHUNKU", "ID_KONTRAHENTA", "NUMER_RACHUNKU", "ID_BANKU", "LK", "SYM_WALUTY"}},
        {"RACHUNEK_FIRMY", {"ID_RACHUNKU", "NUMER_RACHUNKU", "ID_BANKU", "LK", "SYM_WALUTY"}},
        {"BANKI", {"ID_BANKU", "NAZWA"}},
        {"GRUPA_KONTRAHENTA", {"ID_GRUPY", "NAZWA", "ID_FIRMY"}},
        {"KLASYFIKACJA_KONTRAHENTA", {"ID_KLASYFIKACJI", "NAZWA", "ID_FIRMY"}},
        {"PRACOWNIK", {"ID_PRACOWNIKA", "NAZWISKO", "IMIE_1"}},
        {"MAGAZYN", {"ID_MAGAZYNU", "NAGLOWEK"}},
        {"ZAZNACZONE", {"ID", "UZYCIE", "ID_SESJI"}},
        // The tables the calling lists' filters are written for.
        {"CRM_ZADANIE", {"ID_ZADANIA"}},
        {"SAD", {"ID_SADU"}},
        {"ZLECENIE_PRODUKCYJNE", {"ID_ZLECENIA"}},
        {"ZAMOWIENIE_V", {"ID_ZAMOWIENIA"}},
        {"ROZRACHUNEK_V", {"ID_ROZRACHUNKU"}},
        {"UZYTKOWNIK", {"ID_UZYTKOWNIKA", "NAZWA", "ADMINISTRATOR"}},
        {"ARTYKUL",
         {"ID_ARTYKULU", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY", "PKWIU",
          "SWWKU", "KOD_CN", "LOKALIZACJA", "NAZWA_CERTYFIKATU", "JED_WAGI", "WAGA"}},
        // The stock level report, the price-change protocol and the stocktaking reports.
        {"ARTYKUL",
         {"CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "ID_JEDNOSTKI_ZAK", "PROMOCJA_OD",
          "PROMOCJA_DO", "CENA_PROMOCJI_N", "CENA_PROMOCJI_B", "ID_CENY_DOM", "ID_KATEGORII_TREE",
          "ID_JEDNOSTKI_SPRZ", "RODZAJ", "STAN", "ID_MAGAZYNU", "PLU"}},
        {"CENA", {"ID_FIRMY", "ID_CENY", "NAZWA", "ZAZNACZONA"}},
        {"CENA_ARTYKULU_V",
         {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WALUTY", "SYM_WAL", "KURS"}},
        {"KATEGORIA_ARTYKULU_TREE", {"ID_KATEGORII_TREE", "POZIOM", "KOD_TREE", "NAZWA"}},
        {"HISTORIA_MAGAZYNU_NA_DZIEN",
         {"ID_MAGAZYNU", "ID_ARTYKULU", "DATA", "STAN_NA_DZIEN", "WARTOSC_NA_DZIEN",
          "WARTOSC_NA_DZIEN_BRUTTO"}},
        {"PRZECENA",
         {"ID_PRZECENY", "ID_FIRMY", "ID_MAGAZYNU", "NUMER", "DATA", "GODZINA", "NAZWA", "OPIS"}},
        {"PRZECENA_POZ_V",
         {"ID_PRZECENY", "ID_ARTYKULU", "ID_CENY", "NAZWA", "STAN", "CENA", "S_CN", "S_CB", "N_CN",
          "N_CB", "SYM_WAL"}},
        // The quantity-value statement and the stocktaking printouts.
        {"HISTORIA_MAGAZYNU",
         {"RODZAJ", "KOREKTA", "ILOSC", "ILOSC2", "CENA", "WARTOSC", "WARTOSC_ZAKUPU", "ZYSK",
          "ID_POZYCJI", "ID_DOKUMENTU", "NUMER", "DATA", "ID_ARTYKULU", "ID_MAGAZYNU"}},
        {"REM_ARTYKUL",
         {"ID_REM", "ID_DOK_MAGAZYNOWEGO", "ID_ARTYKULU", "NAZWA", "JEDNOSTKA", "STAN", "STAN_PO",
          "PRZELICZNIK", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "DATA_DOSTAWY",
          "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY"}},
        {"CENNIK_INDYWIDUALNY",
         {"ID_ARTYKULU", "ID_GRUPY", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU", "INDEKS"}},
        {"CENNIK_KONTRAHENTA",
         {"ID_ARTYKULU", "ID_KONTRAHENTA", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU", "INDEKS"}},
        {"KOD_EGZEMPLARZA", {"ID_POZYCJI_DOK_MAG", "KOD_EGZEMPLARZA", "ID_POZYCJI_ZAMOWIENIA"}},
        {"STAWKA_VAT", {"KOD_VAT", "STAWKA"}},
        {"TYP_DOKUMENTU_HANDLOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA"}},
        {"TYP_DOKUMENTU_MAGAZYNOWEGO", {"ID_TYPU", "RODZAJ"}},
        {"TYP_DOKUMENTU_FINANSOWEGO", {"ID_TYPU", "SYGNATURA"}},
        {"DOKUMENT_HANDLOWY",
         {"ID_DOKUMENTU_HANDLOWEGO",
          "ID_FIRMY",
          "ID_TYPU",
          "ID_KONTRAHENTA",
          "NUMER",
          "NUMER_PARAGONU",
          "DATA_WYSTAWIENIA",
          "DATA_SPRZEDAZY",
          "WARTOSC_NETTO",
          "WARTOSC_BRUTTO",
          "WARTOSC_NETTO_WAL",
          "WARTOSC_BRUTTO_WAL",
          "TYP_DOKUMENTU",
          "TRYBREJESTRACJI",
          "DOK_ZABLOKOWANY",
          "SEMAFOR",
          "FISKALNY_OK",
          "ID_DOK_KORYGOWANEGO",
          "ID_DOK_ORYGINALNEGO",
          "ID_FZAL_ORG",
          "DOK_KOREKTY",
          "KOSZTY_W_PLN",
          "NR_PODSTAWY",
          "POZOSTALO"}},
        {"DOKUMENT_HANDLOWY_RAP",
         {"ID_DOKUMENTU_HANDLOWEGO", "NUMER", "ODEBRAL", "UWAGI", "DATA_SPRZEDAZY",
          "DATA_WYSTAWIENIA", "FORMA_PLATNOSCI", "MIEJSCE", "BRUTTO_NETTO", "ID_FZAL_ORG",
          "TRYBREJESTRACJI", "NUMER_PARAGONU"}},
        {"INTER_DOKH_VAT",
         {"ID_DOKUMENTU_HANDLOWEGO", "KOD_VAT", "NETTO", "VAT", "NETTO_WAL", "VAT_WAL"}},
        {"INTER_DOKH_VAT_V",
         {"ID_DOKUMENTU_HANDLOWEGO", "KOD_VAT", "NETTO", "VAT", "NETTO_WAL", "VAT_WAL"}},
        {"INTER_DOKH_VAT_FZAL",
         {"ID_DOKUMENTU_HANDLOWEGO", "KOD_VAT", "NETTO", "VAT", "NETTO_WAL", "VAT_WAL"}},
        {"DOKUMENT_MAGAZYNOWY",
         {"ID_DOK_MAGAZYNOWEGO", "ID_DOKUMENTU_HANDLOWEGO", "ID_RO", "ID_FZAL_ORG", "ID_TYPU",
          "DOK_ZABLOKOWANY"}},
        {"DOKUMENT_MAGAZYNOWY_V", {"ID_DOKUMENTU_HANDLOWEGO", "NUMER", "DATA", "MAGAZYN"}},
        {"POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
         {"ID_POZ_DOK_MAG",
          "ID_DOK_HANDLOWEGO",
          "ID_ARTYKULU",
          "ILOSC",
          "JEDNOSTKA",
          "PRZELICZNIK",
          "KOD_VAT",
          "RODZAJ_ARTYKULU",
          "RODZAJ_POZYCJI",
          "TRYBREJESTRACJI",
          "ID_POZ_ORYGINALNEJ",
          "ID_POZ_KORYGOWANEJ",
          "RABAT",
          "RABAT2",
          "CENA_NETTO",
          "CENA_BRUTTO",
          "CENA_NETTO_WAL",
          "CENA_BRUTTO_WAL",
          "OPIS",
          "DATA_WAZNOSCI",
          "NR_SERII",
          "OPAKOWANIA_PRZYJETO",
          "OPAKOWANIA_WYDANO",
          "ID_POZ_ZAM",
          "ID_POZ_ZAM_ZAL",
          "NR_PACZKI"}},
        {"KOSZT_DOK_HANDL",
         {"ID_KOSZTU", "ID_DOKUMENTU_HANDLOWEGO", "NAZWA", "ILOSC", "CENA_NETTO", "CENA_BRUTTO",
          "KOD_VAT", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BEZ_WPLYWU_NA_VAT"}},
        {"FUNDUSZ_PROMOCJI_ART_ROLNYCH", {"ID_FPROM", "NAZWA", "STAWKA"}},
        {"INTER_DOKH_FUNDUSZ_RR",
         {"ID_DOKUMENTU_HANDLOWEGO", "ID_FPROM", "WARTOSC_ODNIESIENIA", "WARTOSC_POTRACENIA"}},
        {"POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V",
         {"ID_DOKUMENTU_HANDLOWEGO", "NAZWA", "WARTOSC_POTRACENIA", "WARTOSC_ODNIESIENIA"}},
        {"POZYCJA_FAKTURY_V",
         {"ID_POZ_DOK_MAG", "ID_DOK_HANDLOWEGO", "ILOSC", "RABAT", "KOD_VAT", "RODZAJ_ARTYKULU",
          "CENA_NETTO", "CENA_BRUTTO", "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "WARTOSC_NETTO",
          "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL"}},
        {"DOKUMENT_FINANSOWY", {"ID_DOKUMENTU_FINANSOWEGO", "ID_TYPU", "DOK_ZABLOKOWANY"}},
        {"ROZRACHUNEK_V",
         {"ID_ROZRACHUNKU", "TYP_DOK", "POZOSTALO", "NUMER", "DATA_WYSTAWIENIA", "WARTOSC_BRUTTO",
          "TERMIN_PLATNOSCI", "ID_PLATNIKA", "TYP_PLATNIKA", "ID_DOKUMENTU", "RODZAJ"}},
        {"ROZRACHUNEK_MAG_V", {"ID_ROZRACHUNKU", "ID_FIRMY", "ID_NAG_DOK_M", "TYP_DOK"}},
        {"INTER_FIN_ROZRACH", {"ID_ROZRACHUNKU", "CZY_POWSTAJE_ROZRACHUNEK"}},
        {"ZAMOWIENIE", {"ID_ZAMOWIENIA", "NUMER", "NR_ZAMOWIENIA_KLIENTA", "DOK_ZABLOKOWANY"}},
        // The order printouts: the header, the positions with their computed prices, and the
        // quantities the order reports sum.
        {"ZAMOWIENIE_V",
         {"ID_ZAMOWIENIA",
          "ID_MAGAZYNU",
          "NUMER",
          "DATA",
          "NR_ZAMOWIENIA_KLIENTA",
          "DATA_REALIZACJI",
          "UWAGI",
          "ID_KONTRAHENTA",
          "ID_PRACOWNIKA",
          "ID_RACHUNKU",
          "RODZAJ",
          "RODZAJ_TXT",
          "WARTOSC_NETTO",
          "WARTOSC_BRUTTO",
          "WARTOSC_NETTO_WAL",
          "WARTOSC_BRUTTO_WAL",
          "SYM_WAL",
          "DOK_WAL",
          "BRUTTO_NETTO",
          "ZALICZKA"}},
        {"POZYCJA_ZAMOWIENIA_V",
         {"ID_POZYCJI_ZAMOWIENIA",
          "ID_ZAMOWIENIA",
          "ID_ARTYKULU",
          "TYP",
          "NAZWA",
          "NAZWA_INDYWIDUALNA",
          "INDEKS_INDYWIDUALNY",
          "INDEKS_KATALOGOWY",
          "INDEKS_HANDLOWY",
          "KOD_KRESKOWY",
          "OPIS",
          "ZAMOWIONO",
          "ZREALIZOWANO",
          "JEDNOSTKA",
          "CENA_NETTO",
          "CENA_BRUTTO",
          "NARZUT",
          "CENA_Z_RABATEM",
          "CENA_Z_RABATEM_BRUTTO",
          "WARTOSC_NETTO",
          "WARTOSC_BRUTTO",
          "CENA_NETTO_WAL",
          "CENA_BRUTTO_WAL",
          "CENA_Z_RABATEM_WAL",
          "CENA_Z_RABATEM_BRUTTO_WAL",
          "WARTOSC_NETTO_WAL",
          "WARTOSC_BRUTTO_WAL"}},
        {"POZYCJA_ZAMOWIENIA",
         {"TYP", "ZAMOWIONO", "ZREALIZOWANO", "ZAREZERWOWANO", "DO_REZERWACJI", "TRYBREJESTRACJI",
          "ID_ARTYKULU", "VAT"}},
        {"TABELA_POWIAZAN_ZAMOWIEN", {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA"}},
        {"RAPORT", {"ID_RAPORTU", "NAZWA", "OPIS", "CRYSTAL", "PLIK"}},
        {"INTER_RAPORTMENU", {"ID_MENU", "ID_RAPORTU", "KOLEJNOSC"}},
        {"INTER_RAPORT_UZYTKOWNIK",
         {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT",
          "NIEPYTAJODRUKARKE", "ID_WARIANTU"}},
        {"RAPORT_UZYTKOWNIKA", {"ID_RAPORTU", "ID_UZYTKOWNIKA"}},
        {"WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA"}},
        // The run-time library's variants, settings and rights.
        {"WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"}},
        {"PARAMETR_KONFIGURACJI", {"ZAKRES", "ID_UZYTKOWNIKA", "KLUCZ", "WARTOSC"}},
        {"PARAMETR_OKNA", {"ID_UZYTKOWNIKA", "OKNO", "KLUCZ", "WARTOSC"}},
        {"UPRAWNIENIE",
         {"KOD", "ID_UZYTKOWNIKA", "ID_GRUPY", "PARAMETR1", "PARAMETR5", "DOZWOLONE"}},
        {"UPRAWNIENIE_LISTA", {"KOD", "ID_UZYTKOWNIKA", "ID"}},
        {"DOSTEPDORAPORTOW", {"ID_GRUPY", "ID_RAPORTU", "RODZAJ_DOSTEPU"}},
        {"UZYTKOWNIKGRUPY", {"ID_UZYTKOWNIKA", "ID_GRUPY"}},
        {"TOVARIX_DZIENNIK_KONTROLI", {"ID_DZIENNIKA", "RODZAJ", "ID_UZYTKOWNIKA", "DATAICZAS"}},
        {"TOVARIX_ZAPIS_DZIENNIKA_KONTROLI",
         {"ID_ZAPISU_DZIENNIKA", "ID_FUNKCJI_KONTROLI", "ID_DZIENNIKA"}},
        {"TOVARIX_FUNKCJA_KONTROLI",
         {"ID_FUNKCJI_KONTROLI", "ID_KATEGORII", "NAZWA", "NAZWA_PROCEDURY"}},
        {"TOVARIX_KATEGORIA_KONTROLI",
         {"ID_KATEGORII", "KOLEJNOSC", "NAZWA", "KOD_TREE", "PRGKOD", "POZIOM"}},
        {"TOVARIX_DOKUMENTY_DO_KONTROLI",
         {"ID_ZAPISU_DZIENNIKA", "ID_ZAPISU", "OPIS", "NR_IDENTYF", "OPIS_IDENTYF", "TABLICA",
          "FIRMA", "STATUS"}},
    };
    for (const auto& use : uses) {
        // Looks the object up again for each entry. Tables and views need no distinction here,
        // since both answer the same select.
        const auto columns = columnNames(*db, use.table);
        // Separates an object that is absent or cannot be compiled from one that merely lacks a
        // column. The test goes on either way, so for an absent object each of its listed columns
        // is reported as well, below this message.
        EXPECT_FALSE(columns.empty()) << use.table << " is missing";
        for (const char* column : use.columns) {
            EXPECT_TRUE(columns.count(column)) << use.table << "." << column;
        }
    }
}

// Joined statements as the printouts send them (in SQLite's dialect): they must compile
// and run on the empty schema, which checks tables, aliases and columns together.
TEST_F(SchemaTest, RunsTheJoinedStatementsOfThePrintouts) {
    // The literal ids, days and codes stand where the printouts put their own values. Since the
    // tables are empty, they decide nothing about the outcome: what matters is that each name,
    // alias, subquery and join resolves. The two updates at the end match no row and so change
    // nothing.
    const std::vector<std::string> statements = {
        "select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik  from "
        "INTER_RAPORTMENU i INNER JOIN RAPORT r ON (i.ID_RAPORTU = r.ID_RAPORTU) where "
        "i.ID_MENU='QD_FV_S' or i.ID_MENU='QD_ZEST_DH' order by i.KOLEJNOSC",
        "select k.nazwa, o.obrot from kontrahent k, (select sum(wartosc_netto) obrot, "
        "id_kontrahenta from dokument_handlowy where id_firmy = 1 and DATA_SPRZEDAZY between "
        "45000 and 46000 and (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks') and "
        "(TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3) group by id_kontrahenta) o where "
        "k.id_kontrahenta = o.id_kontrahenta order by o.obrot DESC",
        "select a.NAZWA,p.opis, pf.ilosc, p.JEDNOSTKA, pf.cena_netto_wal, pf.cena_brutto_wal, "
        "pf.RABAT, p.KOD_VAT, a.INDEKS_KATALOGOWY, a.NAZWA2, a.PKWIU, 0, p.ID_POZ_DOK_MAG, "
        "p.data_waznosci, p.nr_serii, pf.wartosc_netto_wal, pf.wartosc_brutto_wal, "
        "pf.wartosc_netto, pf.wartosc_brutto, a.nazwa_certyfikatu, a.jed_wagi, a.waga from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p , pozycja_faktury_v pf, ARTYKUL a LEFT OUTER JOIN "
        "CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 1 and "
        "ci.sprzedaz_zakup=0) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = "
        "a.id_artykulu and ck.ID_KONTRAHENTA = 1 and ck.sprzedaz_zakup=0) where "
        "p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
        "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=1 order by a.lokalizacja",
        "select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2) from (select "
        "pf.KOD_VAT, sum (pf.wartosc_netto) s_netto from POZYCJA_FAKTURY_V pf where "
        "pf.ID_DOK_HANDLOWEGO = 1 and pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, "
        "STAWKA_VAT v where p.KOD_VAT = v.KOD_VAT order by v.stawka desc",
        "select p.KOD_VAT, p.netto_wal, p.vat_wal, p.vat from inter_dokh_vat_v p inner join "
        "stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = 1 order by "
        "s.stawka desc,s.kod_vat asc",
        "select f.kod_vat, sum(f.netto), sum(f.vat) from inter_dokh_vat_fzal f,stawka_vat "
        "v,dokument_handlowy d where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
        "d.ID_DOKUMENTU_HANDLOWEGO < 5 and d.id_fzal_org = 2 and f.KOD_VAT = v.KOD_VAT group by "
        "f.kod_vat,v.stawka order by v.stawka desc",
        "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY,b.trybrejestracji,b.id_fzal_org,"
        "b.dok_korekty from dokument_handlowy a,dokument_handlowy b where "
        "a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=1 and "
        "b.id_dokumentu_handlowego<3 order by b.id_dokumentu_handlowego",
        "select p.ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
        "p.ID_POZ_ORYGINALNEJ is not null and p.ID_DOK_HANDLOWEGO=1 and p.rodzaj_pozycji='R' "
        "and p.id_poz_dok_mag in (select pk.id_poz_korygowanej from "
        "pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
        "pk.id_dok_handlowego=2 and pp.id_poz_dok_mag=pk.id_poz_korygowanej and "
        "(pp.ilosc<>pk.ilosc or pp.rabat<>pk.rabat or pp.rabat2<>pk.rabat2 or "
        "pp.cena_netto_wal<>pk.cena_netto_wal or pp.cena_brutto<>pk.cena_brutto))",
        "select distinct z.numer,z.nr_zamowienia_klienta from zamowienie "
        "z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm where "
        "tpz.id_pozycji_zamowienia=pdm.id_poz_zam_zal and z.id_zamowienia=tpz.id_zamowienia "
        "and pdm.id_dok_handlowego=1 order by z.numer,z.nr_zamowienia_klienta",
        "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_platnosci from "
        "rozrachunek_v where id_platnika = 1 and typ_platnika = 'k' and pozostalo > 0 and "
        "data_wystawienia<46000 and not (typ_dok='h' and id_dokumentu=1) and rodzaj='N' "
        "order by termin_platnosci",
        "select id_rozrachunku from rozrachunek_mag_v where id_firmy=1 and id_nag_dok_m=1 and "
        "typ_dok='h'",
        "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r "
        "INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku in (select "
        "id_rachunku from kontrahent where id_kontrahenta=1)",
        "select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, "
        "kon.nazwa_pelna, kon.id_kontrahenta, kon.adres_email, k.domyslny from kontakt k "
        "left outer join kontrahent kon on (k.id_kontrahenta=kon.id_kontrahenta) inner join "
        "zaznaczone z on (k.id_kontaktu=z.id and z.uzycie=501 and z.id_sesji=1) order by "
        "k.nazwisko, k.imie",
        "select ZDDK.ID_ZAPISU from TOVARIX_DOKUMENTY_DO_KONTROLI ZDDK inner join "
        "TOVARIX_ZAPIS_DZIENNIKA_KONTROLI ZZDK on "
        "(ZDDK.ID_ZAPISU_DZIENNIKA=ZZDK.ID_ZAPISU_DZIENNIKA) inner join "
        "TOVARIX_FUNKCJA_KONTROLI ZFK on (ZZDK.ID_FUNKCJI_KONTROLI=ZFK.ID_FUNKCJI_KONTROLI and "
        "ZZDK.ID_DZIENNIKA=1) inner join TOVARIX_KATEGORIA_KONTROLI ZKK on "
        "(ZFK.ID_KATEGORII=ZKK.ID_KATEGORII) order by ZKK.kolejnosc,ZFK.NAZWA,ZDDK.ID_ZAPISU",
        "select d.NUMER, d.DATA, d.MAGAZYN from DOKUMENT_MAGAZYNOWY_V d where "
        "d.ID_DOKUMENTU_HANDLOWEGO=1",
        "select t.rodzaj from dokument_magazynowy d, typ_dokumentu_magazynowego t where "
        "t.id_typu=d.id_typu and d.id_dok_magazynowego=1",
        "select typ_dok,pozostalo from rozrachunek_v where id_rozrachunku=1",
        "update dokument_finansowy set dok_zablokowany=1 where id_dokumentu_finansowego=1 and "
        "dok_zablokowany=0",
        "update zamowienie set dok_zablokowany=1 where id_zamowienia=1 and dok_zablokowany=0",
    };
    for (const auto& sql : statements) {
        // A statement that fails to compile or run is expected to throw, and its text is added to
        // the message because the loop gives no other clue to which one it was. The statements do
        // not depend on each other, so the remaining ones still run after a failure.
        EXPECT_NO_THROW(db->execute(sql)) << sql;
    }
}

// The order position view's prices after NARZUT (signed: a discount below 0), read through the
// bridge as the printouts read them: kept to four places, a half of the fourth place rounded
// away from zero.
TEST_F(SchemaTest, OrderPositionPricesAfterTheDiscountRoundHalfAwayFromZero) {
    // One position to insert and the price the view must give for it. All three values are text:
    // the first two are pasted into the insert as SQL literals, and the last is compared with the
    // text the cursor returns, so the number of decimals shown counts too.
    struct Case {
        const char* price;
        const char* narzut;  // SQL literal, null for a position that never set it
        const char* expected;
    };
    // The rule behind the rows is price * (1 + narzut / 100), rounded to four places. For example
    // 19.99 with -12.5 gives 19.99 * 0.875 = 17.49125, which becomes 17.4913; rounding a half to
    // even would give 17.4912. For the negative price, -10.0005 * 0.5 = -5.00025 must become
    // -5.0003 and not -5.0002. A whole result is still shown with a decimal, hence "0.0".
    const std::vector<Case> cases = {
        {"19.99", "-10", "17.991"},      // discount
        {"8.7", "15", "10.005"},         // mark-up: a half grosz stays
        {"12.3456", "0", "12.3456"},     // no discount, four decimals kept
        {"12.3456", "null", "12.3456"},  // never set counts as 0
        {"19.99", "-12.5", "17.4913"},   // 17.49125, a discount with a fraction
        {"10.0005", "-50", "5.0003"},    // 5.00025
        {"2.675", "0", "2.675"},         // 2.67499... in binary
        {"0.0001", "-50", "0.0001"},     // 0.00005
        {"0.0001", "-50.01", "0.0"},     // 0.000049995
        {"99.99", "-100", "0.0"},        // given away
        {"-10.0005", "-50", "-5.0003"},  // a negative price rounds away from zero too
    };
    // The order header comes first, with id 1, and each position below refers to it. The insert
    // goes through executeNative, while the prices are read back through run.
    db->executeNative(
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_MAGAZYNU, RODZAJ, NUMER) values "
        "(1, 1, 'O', 'ZO 1')");
    // Ids count up from 1 in the order of the cases. The select sorts by this id, so the rows come
    // back in step with the list and no lookup is needed.
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        // The same price goes into the net, gross and both currency columns, so the four computed
        // columns must agree and one expected value serves them all. Narzut is pasted without
        // quotes, so the text "null" becomes a real SQL NULL instead of a string.
        db->executeNative(std::string("insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, "
                                      "ID_ZAMOWIENIA, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, "
                                      "CENA_BRUTTO_WAL, NARZUT) values (") +
                          std::to_string(id) + ", 1, " + c.price + ", " + c.price + ", " + c.price +
                          ", " + c.price + ", " + c.narzut + ")");
    }
    // Selects the four computed prices next to each other, so that columns 0 to 3 can be checked
    // in one loop. The explicit order by is needed: without it SQL promises no row order, and rows
    // could be matched with the wrong case.
    auto cursor = db->run(
        "select a.CENA_Z_RABATEM, a.CENA_Z_RABATEM_BRUTTO, a.CENA_Z_RABATEM_WAL, "
        "a.CENA_Z_RABATEM_BRUTTO_WAL from POZYCJA_ZAMOWIENIA_V a order by "
        "a.id_pozycji_zamowienia");
    for (const Case& c : cases) {
        // ASSERT stops the test when a row is absent, because reading columns from a cursor that
        // has no row would make the checks below meaningless.
        ASSERT_TRUE(cursor->next());
        for (int column = 0; column < 4; ++column) {
            // Compares text, not doubles, so a value such as 17.990999999 fails even though it is
            // within a tiny distance of 17.991. This is what shows that the view rounds, and does
            // not just come close.
            EXPECT_EQ(cursor->text(column), c.expected)
                << c.price << " with " << c.narzut << "%, column " << column;
        }
    }
    // One row for each case and no more: a join inside the view that repeated a position would
    // leave a row over here.
    EXPECT_FALSE(cursor->next());
}

// The multi-level tree: a category sorts right under its parent, whatever the ids, and its
// depth counts from 0 at a root; a category whose parent is missing is not in the tree.
TEST_F(SchemaTest, CategoryTreeSortsEachCategoryUnderItsParent) {
    // The ids are chosen so that sorting by id alone would fail: 30000 lies under 2, which lies
    // under 10. Both a null parent (10) and a parent of 0 (4) make a root. Category 6 points to
    // 99, which does not exist, so it must not come out at all.
    db->executeNative(
        "insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, ID_NADRZEDNEJ, NAZWA) values "
        "(10, 1, null, 'Narzędzia'), (2, 1, 10, 'Ręczne'), (30000, 1, 2, 'Młotki'), "
        "(4, 1, 0, 'Chemia'), (5, 1, 10, 'Elektryczne'), (6, 1, 99, 'Sierota')");
    // Replicate, and plus used to join text, are T-SQL and not SQLite, so this statement works
    // only through the bridge behind run. It puts one blank in front of the name for each level,
    // which lets a single text column show both the depth and the order.
    auto cursor = db->run(
        "select replicate(' ',kat.poziom)+kat.nazwa from kategoria_artykulu_tree kat order by "
        "kat.kod_tree");
    // Siblings follow their ids as numbers: root 4 comes before root 10, though "10" sorts before
    // "4" as plain text. Under 10, category 2 comes before 5 against the alphabet, and 30000 comes
    // between them because it belongs to 2. Młotki has two blanks for depth 2, and Narzędzia has
    // none for depth 0.
    for (const char* expected : {"Chemia", "Narzędzia", " Ręczne", "  Młotki", " Elektryczne"}) {
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->text(0), expected);
    }
    // The list above leaves out Sierota, so this line is what fails if the category with the
    // unknown parent gets into the tree.
    EXPECT_FALSE(cursor->next());
}

// The stock history counts the positions of the article's own warehouse by document day:
// receipts at their purchase price (gross with their VAT rate), an issue at the value of the
// deliveries it was taken from and what no delivery covers at its own purchase price.
TEST_F(SchemaTest, StockHistoryValuesIssuesByTheirDeliveries) {
    // Several statements go in one call, separated by semicolons. Positions 11 and 21 are receipts
    // into warehouse 1, 31 and 51 are issues from it, and 41 is a receipt in warehouse 2. The
    // HIST_MAG_POM_POZ rows say which receipt each issue was taken from: 31 is fully covered (10 +
    // 2 = 12), while 51 is covered for only 1 of its 2.
    db->executeNative(
        "insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('23', 23);"
        "insert into ARTYKUL (ID_ARTYKULU, ID_MAGAZYNU, STAN) values (1, 1, 1);"
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, DATA) values "
        "(1, 1, 100), (2, 1, 101), (3, 1, 102), (4, 2, 102), (5, 1, 103);"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_MAGAZYNU, ID_ARTYKULU, ILOSC, KOD_VAT, CENA_ZAKUPU, RODZAJ_POZYCJI) values "
        "(11, 1, 1, 1, 10, '23', 2.00, 'P'), (21, 2, 1, 1, 5, '23', 3.00, 'P'), "
        "(31, 3, 1, 1, 12, '23', 2.50, 'R'), (41, 4, 2, 1, 7, '23', 9.00, 'P'), "
        "(51, 5, 1, 1, 2, '23', 2.40, 'R');"
        "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU, "
        "CENA_ZAKUPU_BRUTTO) values (1, 31, 11, 10, 2.00, 2.46), (2, 31, 21, 2, 3.00, 3.69), "
        "(3, 51, 21, 1, 3.00, 3.69);");
    // Grouping by day adds up whatever rows the view gives for that day, so the test fixes the
    // daily totals without depending on how many rows the view uses to make them.
    auto cursor = db->run(
        "select DATA, sum(STAN_NA_DZIEN), sum(WARTOSC_NA_DZIEN), sum(WARTOSC_NA_DZIEN_BRUTTO) "
        "from HISTORIA_MAGAZYNU_NA_DZIEN where id_magazynu=1 and id_artykulu=1 group by DATA "
        "order by DATA");
    // Day 102: 10 * 2.00 + 2 * 3.00 = 26.00 net, not 12 * 2.50 = 30.00 at the issue's own price,
    // and 10 * 2.46 + 2 * 3.69 = 31.98 gross. Day 103: 1 * 3.00 + 1 * 2.40 = 5.40 net, and 3.69 +
    // 2.40 * 1.23 = 6.642, shown as 6.64 gross. Issues are negative, so the quantities add up to
    // 10 + 5 - 12 - 2 = 1, the stock given to the article.
    const std::vector<std::vector<std::string>> expected = {{"100", "10.0", "20.0", "24.6"},
                                                            {"101", "5.0", "15.0", "18.45"},
                                                            {"102", "-12.0", "-26.0", "-31.98"},
                                                            {"103", "-2.0", "-5.4", "-6.64"}};
    for (const auto& row : expected) {
        // Stops at the first absent day, since later rows would then be compared with the wrong
        // dates. The days are ascending in both the select and the list.
        ASSERT_TRUE(cursor->next());
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(cursor->text(column), row[column]) << row[0] << " column " << column;
        }
    }
    EXPECT_FALSE(cursor->next());
}

// The stock movements of an article's own warehouse, one row per position: the document's
// quantity beside the stock's, purchase values of receipts and issues (by their deliveries and,
// for what they do not cover, their own purchase price), and the correction codes: a correction
// marked by the position or by the document (none and 0 alike mark nothing) is 1, one that holds no
// quantity changes the price alone (2) and carries the change against the corrected position.
TEST_F(SchemaTest, StockMovementsCarryQuantitiesValuesAndCorrectionCodes) {
    // ILOSC in a position is in stock pieces and PRZELICZNIK is the pieces in one document unit:
    // 40 with factor 4 is 10 units. Document 7 marks its correction only on the document, 5 and 6
    // on the position too, and documents 2 and 3 mix null and 0, which mark nothing. Positions 11
    // and 21 name themselves as the corrected position, and that alone must not make them
    // corrections.
    db->executeNative(
        "insert into ARTYKUL (ID_ARTYKULU, ID_MAGAZYNU) values (1, 1);"
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, DATA, NUMER, "
        "KOREKTA, DOK_KOREKTY) values (1, 1, 100, 'PZ 1', null, null), "
        "(2, 1, 101, 'WZ 1', 0, 0), (3, 1, 102, 'WZ 2', null, 0), (4, 2, 102, 'PZ 2', null, null), "
        "(5, 1, 103, 'WZk 1', 1, null), (6, 1, 104, 'PZk 1', 1, 1), (7, 1, 105, 'WZk 2', null, 1);"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_MAGAZYNU, ID_ARTYKULU, ILOSC, PRZELICZNIK, CENA_NETTO, RABAT, WARTOSC_NETTO, "
        "CENA_ZAKUPU, RODZAJ_POZYCJI, POZ_KOREKTY, ID_POZ_KORYGOWANEJ) values "
        "(11, 1, 1, 1, 40, 4, 10.00, 0, 100.00, 2.50, 'P', null, 11), "
        "(21, 2, 1, 1, 4, 1, 5.00, -10, 18.00, 2.50, 'R', 0, 21), "
        "(31, 3, 1, 1, 2, null, 6.00, null, 12.00, 2.40, 'R', null, null), "
        "(41, 4, 2, 1, 7, 1, 9.00, 0, 63.00, 9.00, 'P', null, null), "
        "(51, 5, 1, 1, 1, 1, 5.00, -10, 4.50, 2.50, 'R', 1, 21), "
        "(61, 6, 1, 1, 0, 4, 8.00, 0, 0.00, 2.00, 'P', 1, 11), "
        "(71, 7, 1, 1, 0, 1, 5.50, -10, 0.00, 2.50, 'R', null, 21);"
        "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU) "
        "values (1, 21, 11, 4, 2.50), (2, 51, 11, -1, 2.50), (3, 31, 11, 1, 2.50);"
        "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) values "
        "(21, 11, 4);");
    // Sorting by position id matches the order of the expected rows. The document id and the day
    // (columns 1 and 3) are selected, so they must exist in the view, but they are not compared
    // below.
    auto cursor = db->run(
        "select ID_POZYCJI, ID_DOKUMENTU, NUMER, DATA, RODZAJ, KOREKTA, ILOSC, ILOSC2, CENA, "
        "WARTOSC, WARTOSC_ZAKUPU, ZYSK from HISTORIA_MAGAZYNU where ID_ARTYKULU = 1 order by "
        "ID_POZYCJI");
    // The expected row, with the numbers in the same order as the last six selected columns:
    // quantity in document units, quantity in stock pieces, price after discount, value, purchase
    // value and margin.
    struct Row {
        const char* position;
        const char* number;
        const char* kind;
        int correction;
        double quantity, counted, price, value, purchase, margin;
    };
    // Position 21: 5.00 less 10% is 4.50, times 4 is 18.00; the delivery cost 4 * 2.50 = 10.00,
    // leaving 8.00. Position 31: a null factor counts as 1 and a null discount as 0; its cost is
    // 2.50 + 2.40 = 4.90. Position 51 has -1 piece from the delivery, so its purchase value is
    // -2.50 and its margin 4.50 + 2.50 = 7.00. Position 71: 5.50 less 10% is 4.95, 0.45 above
    // 4.50, and times the 4 pieces of position 21 that is 1.80.
    const std::vector<Row> expected = {
        {"11", "PZ 1", "P", 0, 10, 40, 10.00, 100.00, 0, 0},
        {"21", "WZ 1", "R", 0, 4, 4, 4.50, 18.00, 10.00, 8.00},
        // One of the two pieces from the delivery, the other at the issue's own purchase price.
        {"31", "WZ 2", "R", 0, 2, 2, 6.00, 12.00, 4.90, 7.10},
        {"51", "WZk 1", "R", 1, 1, 1, 4.50, 4.50, -2.50, 7.00},
        // The delivery of 10 (factor 4) repriced from 10,00 to 8,00 after one unit was issued.
        {"61", "PZk 1", "P", 2, 0, 0, -2.00, -20.00, -2.00, 2.00},
        {"71", "WZk 2", "R", 2, 0, 0, 0.45, 1.80, 0, 1.80}};
    for (const Row& row : expected) {
        // The position id is added to the message because a loop over rows would otherwise not
        // tell which one was not found.
        ASSERT_TRUE(cursor->next()) << row.position;
        EXPECT_EQ(cursor->text(0), row.position);
        EXPECT_EQ(cursor->text(2), row.number) << row.position;
        EXPECT_EQ(cursor->text(4), row.kind) << row.position;
        // The code is read as a number, so this check does not depend on whether the column is
        // shown as "1" or "1.0"; stoi stops at the decimal point.
        EXPECT_EQ(std::stoi(cursor->text(5)), row.correction) << row.position;
        // Gathers the fields in select order, so that index i here belongs to column 6 + i. A
        // change to the order of the select or of the struct has to be made in this list too.
        const double numbers[] = {row.quantity, row.counted,  row.price,
                                  row.value,    row.purchase, row.margin};
        for (int i = 0; i < 6; ++i) {
            // These values come from floating point products and differences, such as 4.95 - 4.50,
            // so they are compared with a tolerance well below a hundredth instead of as text.
            EXPECT_NEAR(std::stod(cursor->text(6 + i)), numbers[i], 0.00001)
                << row.position << " column " << 6 + i;
        }
    }
    // Position 41 is the same article received in warehouse 2, while the article belongs to
    // warehouse 1. The select filters by article only, so it is the view itself that must leave
    // this row out.
    EXPECT_FALSE(cursor->next()) << "the other warehouse's receipt is not the article's";
}

// The names the order printouts' sort orders and filters use, under their aliases: the
// position view as "a", the article as "b", the header view; own names and indexes fall back
// to the position's name and the article's catalogue index.
TEST_F(SchemaTest, OrderPositionViewAnswersToThePrintoutsNames) {
    // The article supplies the values that the position view has to fall back to, and the location
    // that the printouts sort by.
    db->executeNative(
        "insert into ARTYKUL (ID_ARTYKULU, NAZWA, INDEKS_KATALOGOWY, INDEKS_HANDLOWY, "
        "LOKALIZACJA) values (7, 'Wiertarka', 'KAT-7', 'H-7', 'A-01')");
    // Doubled quotes inside a SQL literal stand for one quote, so the first order's number is
    // stored as ZO '1'. Both orders use warehouse 2, which leaves the number as the only thing in
    // the filter that tells them apart.
    db->executeNative(
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_MAGAZYNU, RODZAJ, NUMER) values "
        "(1, 2, 'O', 'ZO ''1'''), (2, 2, 'D', 'ZD 1')");
    // Position 10 has its own name and index. Position 11 has none: its name is null, its
    // individual name is an empty string and its individual index is null, so both null and empty
    // must count as not set. Position 12 belongs to the other order and must be filtered out.
    db->executeNative(
        "insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, ID_ARTYKULU, TYP, "
        "NAZWA, NAZWA_INDYWIDUALNA, INDEKS_INDYWIDUALNY) values "
        "(10, 1, 7, 1, 'Wiertarka udarowa', 'Wiertarka klienta', 'KL-7'), "
        "(11, 1, 7, 1, null, '', null), (12, 2, 7, 2, null, null, null)");
    // The filter carries the doubled quotes through run, so the bridge must leave the contents of
    // a literal alone or the order would not be found. Both positions share one location, so the
    // id as second sort key is what fixes their order.
    auto cursor = db->run(
        "select a.id_pozycji_zamowienia, a.nazwa, a.nazwa_indywidualna, a.indeks_indywidualny, "
        "a.indeks_katalogowy, a.indeks_handlowy, b.lokalizacja, z.RODZAJ_TXT "
        "from POZYCJA_ZAMOWIENIA_V a inner join ARTYKUL b on (b.id_artykulu=a.id_artykulu) "
        "inner join ZAMOWIENIE_V z on (a.ID_ZAMOWIENIA=z.ID_ZAMOWIENIA) "
        "where z.NUMER='ZO ''1''' and z.ID_MAGAZYNU=2 order by b.lokalizacja,"
        "a.id_pozycji_zamowienia");
    // Position 11 shows the fallback in two steps: its null name becomes the article's Wiertarka,
    // and its empty individual name then takes that same result. Its individual index becomes
    // KAT-7 from the article's catalogue index. Kind 'O' in the header gives the text in the last
    // column.
    const std::vector<std::vector<std::string>> expected = {
        {"10", "Wiertarka udarowa", "Wiertarka klienta", "KL-7", "KAT-7", "H-7", "A-01",
         "od odbiorcy"},
        {"11", "Wiertarka", "Wiertarka", "KAT-7", "KAT-7", "H-7", "A-01", "od odbiorcy"},
    };
    for (const auto& row : expected) {
        ASSERT_TRUE(cursor->next());
        for (std::size_t column = 0; column < row.size(); ++column) {
            // The cursor takes an int column while the row is indexed by size_t, hence the cast.
            // The message names the position by its id, which is the first value of the expected
            // row.
            EXPECT_EQ(cursor->text(static_cast<int>(column)), row[column])
                << "position " << row[0] << ", column " << column;
        }
    }
    EXPECT_FALSE(cursor->next());
}

// The farmer and intra-EU invoices' statements as the database receives them (T-SQL, through
// the bridge): a price group glued to "and", the parcel column, the funds' view and tables,
// the costs and the other open documents of the farmer.
TEST_F(SchemaTest, RunsTheFarmerAndEuInvoiceStatements) {
    // These keep the T-SQL spelling on purpose. The two-argument isnull is not a SQLite function,
    // and SQLite's tokenizer rejects a number run together with a word, as in "ID_GRUPY=3and", so
    // the bridge has to handle both before SQLite sees the text. Rewriting them in tidier SQL
    // would take away what the test checks.
    const std::vector<std::string> statements = {
        "select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
        "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, "
        "a.PKWIU, SUM(p.ILOSC/p.PRZELICZNIK), p.JEDNOSTKA, p.cena_netto, p.cena_brutto, p.RABAT, "
        "p.KOD_VAT, a.INDEKS_HANDLOWY, a.NAZWA2, p.OPIS, p.RABAT2,MIN(p.ID_POZ_DOK_MAG) "
        "ID_POZ_DOK_MAG, p.nr_paczki from  POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a LEFT "
        "OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU=a.id_artykulu and ci.ID_GRUPY=3and "
        "ci.SPRZEDAZ_ZAKUP=1) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON "
        "(ck.ID_ARTYKULU=a.id_artykulu and ck.ID_KONTRAHENTA=7 and ck.SPRZEDAZ_ZAKUP=1)  where "
        "p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=1 group "
        "by case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
        "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, a.PKWIU, "
        "p.JEDNOSTKA, p.cena_netto, p.cena_brutto, p.RABAT, p.KOD_VAT, a.INDEKS_HANDLOWY, "
        "a.NAZWA2, p.OPIS, p.RABAT2, p.nr_paczki ",
        " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), "
        "ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select KOD_VAT, sum "
        "(round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_brutto * (1 + RABAT / 100) * (1 + "
        "RABAT2 / 100),2),2)) s_brutto  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where "
        "ID_DOK_HANDLOWEGO = 1 and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, STAWKA_VAT v  "
        "where p.KOD_VAT = v.KOD_VAT",
        "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
        "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=1 order by nazwa asc",
        "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_plat from "
        "dokument_handlowy where id_platnika = 7 and   typ_platnika = 'k' and   pozostalo > 0 "
        "and   pozostalo * rodzaj_plat > 0 and   id_dokumentu_handlowego <> 1 order by "
        "termin_plat",
        "select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto  from "
        "koszt_dok_handl where id_dokumentu_handlowego=1 and bez_wplywu_na_vat=0 order by "
        "id_kosztu",
        "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
        "a.data_wystawienia, i.WARTOSC_ODNIESIENIA, i.WARTOSC_POTRACENIA, a.numer, "
        "a.typ_dokumentu,  i.ID_FPROM,  f.NAZWA  from INTER_DOKH_FUNDUSZ_RR i INNER JOIN "
        "FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = f.ID_FPROM,  dokument_handlowy a INNER "
        "JOIN kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  where  a.id_firmy=1 and "
        "a.data_wystawienia between 1 and 99999 and a.dok_handlowy = 1 and "
        "i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO  order by i.ID_FPROM, "
        "a.data_wystawienia",
    };
    for (const auto& sql : statements) {
        // The tables are empty, so this shows that the statements are translated, compiled and
        // run, not that their sums are right. The text in the message is the statement as sent,
        // before the bridge changes it.
        EXPECT_NO_THROW(db->execute(sql)) << sql;
    }
}

// The deductions view gives each fund of a document by name, nothing of another document and
// no row for a fund id that names no fund.
TEST_F(SchemaTest, TheDeductionsViewJoinsEachDocumentsFundsByName) {
    // The second insert has no column list, so its values follow the table's declared order:
    // document, fund, base amount, deduction. Reordering the columns of INTER_DOKH_FUNDUSZ_RR
    // would silently move these values. Document 11 and fund 9 are there only to be left out: the
    // first belongs to another document and the second has no row in the fund table.
    db->executeNative(
        "insert into FUNDUSZ_PROMOCJI_ART_ROLNYCH (ID_FPROM, NAZWA, STAWKA) values "
        "(1, 'Fundusz Promocji Mleka', 0.1), (2, 'Fundusz Promocji Mięsa Wieprzowego', 0.1);"
        "insert into INTER_DOKH_FUNDUSZ_RR values (10, 2, 1500.00, 1.50), (10, 1, 820.40, 0.82), "
        "(11, 1, 100.00, 0.10), (10, 9, 5.00, 5.00)");
    // Asks for the deduction before the base amount, the reverse of the order they were inserted
    // in, so a view that swapped the two would be noticed.
    auto cursor = db->run(
        "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
        "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=10 order by nazwa asc");
    // Collects all rows before comparing, so an extra, absent or misplaced row appears in a single
    // failure message with the whole result.
    std::vector<std::string> rows;
    while (cursor->next()) {
        rows.push_back(cursor->text(0) + "|" + cursor->text(1) + "|" + cursor->text(2));
    }
    // The funds were inserted with Mleka first for document 10's sort to matter: by name, Mięsa
    // comes before Mleka. The amounts come back as numbers turned into text, so 1.50 reads as 1.5
    // and 1500.00 as 1500.0.
    EXPECT_EQ(rows, (std::vector<std::string>{"Fundusz Promocji Mięsa Wieprzowego|1.5|1500.0",
                                              "Fundusz Promocji Mleka|0.82|820.4"}));
}

// Covers two rules of text comparison in one row: letter case is ignored, also for Polish letters,
// and trailing blanks do not count. SQLite's plain comparison does neither, and its built-in
// NOCASE folds only the ASCII letters, so the columns need a collation of their own for this to
// hold.
TEST(SchemaApply, TextColumnsCompareAsTheServerDoes) {
    auto db = SqliteConnection::open(":memory:");
    applySchema(*db);
    // The stored name is in mixed case and ends in two blanks, while the select below asks for it
    // in capitals with no blanks.
    db->executeNative(
        "insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA) values (1, 'Łódzka Spółka  ')");
    auto cursor = db->run("select count(*) from KONTRAHENT where NAZWA = 'ŁÓDZKA SPÓŁKA'");
    // A count gives one row even when nothing matches, so a failed comparison shows as "0" in the
    // check below and not as a cursor without rows.
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->text(0), "1");
}

// Uses its own connection instead of the fixture, because the obstacle has to be in the database
// before the schema is first applied; the fixture would already have created the real table under
// that name.
TEST(SchemaApply, AFailingScriptIsReportedByNameAndLeavesNoPartOfItBehind) {
    auto db = SqliteConnection::open(":memory:");
    // A view in place of the table indexed last: the tables apply, its index cannot be made.
    db->executeNative(
        "create view TOVARIX_DOKUMENTY_DO_KONTROLI as select 1 as ID_ZAPISU_DZIENNIKA");
    try {
        applySchema(*db);
        // Reached only if applySchema returns normally. FAIL records the failure and returns from
        // the test, so the index count below is not run in that case.
        FAIL() << "the schema applied over a view that cannot be indexed";
    } catch (const Error& error) {
        // Only the script's name is looked for, so the rest of the message may change freely.
        // Renaming the script means changing this text as well.
        EXPECT_NE(std::string(error.what()).find("13_indexes.sql"), std::string::npos)
            << error.what();
    }
    // Names starting with sqlite_autoindex are left out because SQLite makes those by itself for
    // primary key and unique constraints, so they can come with the tables. What is counted is the
    // indexes that a script created by name.
    auto cursor = db->run(
        "select count(*) from sqlite_master where type = 'index' and name "
        "not like 'sqlite_autoindex%'");
    ASSERT_TRUE(cursor->next());
    // Zero means that the indexes made earlier in the failing script were undone along with the
    // one that could not be made.
    EXPECT_EQ(cursor->text(0), "0");
}

}  // namespace
}  // namespace qv::db
