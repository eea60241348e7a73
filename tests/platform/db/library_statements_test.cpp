// The SQL texts of the report framework and the sales invoice printouts, with fixture
// values filled in, run on the embedded database with its real schema. Expected rows are
// written by hand from the fixture below.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// Several inserts, such as those into ADRESY_KONTRAHENTA and ZAZNACZONE, give no column list, so
// they depend on the column order of the schema; a column added or moved there has to be followed
// here. Some rows are decoys for the filters: types, classifications and price groups of company
// 2, or the mark of session 6. Amounts are tied together by hand: document 100 has net 520 + 480 =
// 1000 and gross 1000 + 119.6 + 38.4 = 1158, of which settlement 400 shows 230 paid and 928 left.
// One new row can change the expected rows of several tests.
constexpr const char* kFixture = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP) values
  (1, 'Hurtownia Alfa', 'Hurtownia Alfa Sp. z o.o.', '5250000001');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, REGON, SYM_KRAJU,
  KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO, ADRES_EMAIL, ID_KLASYFIKACJI, ID_GRUPY,
  ID_RACHUNKU, KOD_KONTRAHENTA, KOD_KRESKOWY) values
  (1, 1, 'Kowalski', 'Jan Kowalski Handel', '1111111111', 'R1', 'PL', '00-001', 'Warszawa',
   'Prosta 1', 'mazowieckie', '', 1, 1, 21, 'K001', '590001'),
  (2, 1, 'Nowak', 'Anna Nowak', '2222222222', 'R2', 'PL', '30-001', 'Kraków', 'Rynek 2',
   'małopolskie', 'anna@nowak.pl', 2, 1, null, 'K002', 'O''Reilly'),
  (3, 1, 'Żabka', 'Żabka Polska', '3333333333', null, 'PL', '60-001', 'Poznań', 'Wolna 3',
   'wielkopolskie', 'zabka@x.pl', 1, 2, null, 'K003', null);
insert into ADRESY_KONTRAHENTA values
  (1, 1, 81000, 'Jan Kowalski (dawny)', '1111111111', 'PL', '00-002', 'Radom', 'Stara 5',
   'mazowieckie');
insert into KONTAKT (ID_KONTAKTU, ID_KONTRAHENTA, IMIE, NAZWISKO, TYTUL, STANOWISKO, E_MAIL,
  DOMYSLNY) values
  (1, 1, 'Piotr', 'Zieliński', 'mgr', 'kierownik', 'piotr@k.pl', 1),
  (2, 1, 'Adam', 'Adamski', '', 'handlowiec', 'adam@k.pl', 0),
  (3, 1, 'Ewa', 'Ewa', '', '', '', 1),
  (4, 2, 'Zofia', 'Nowak', 'dr', 'prezes', 'zofia@n.pl', 1);
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (1, 1, 'Nowicki', 'Marek');
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY) values (5, 'Jan Admin  ', 'admin', 1);
insert into KLASYFIKACJA_KONTRAHENTA values (1, 1, 'Hurt'), (2, 1, 'Detal'), (3, 2, 'Obca');
insert into GRUPA_KONTRAHENTA values (1, 1, 'Podstawowa', 0), (2, 1, 'VIP', 5), (3, 2, 'Obca', 0);
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA, NAGLOWEK) values
  (1, 1, 'MG', 'Magazyn główny', 'Magazyn Główny, ul. Składowa 1'), (2, 1, 'M2', 'Magazyn 2', '');
insert into STAWKA_VAT values ('23', 23, 'VAT 23%', 1), ('8', 8, 'VAT 8%', 1), ('0', 0, 'VAT 0%', 1);
insert into TYP_DOKUMENTU_HANDLOWEGO values
  (1, 1, 'FV', 'Faktura VAT', 's', 0), (2, 1, 'FN', 'Faktura nieobrotowa', 's', 0),
  (3, 1, 'KFV', 'Korekta faktury', 'ks', 1), (4, 1, 'FZ', 'Faktura zakupu', 'z', 0),
  (5, 1, 'PR', 'Paragon', 's', 0), (6, 2, 'PR', 'Paragon obcy', 's', 0);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU,
  TYP_DOKUMENTU, NUMER, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, ID_KONTRAHENTA, TYP_PLATNIKA,
  ID_PLATNIKA, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL,
  TRYBREJESTRACJI, DOK_ZABLOKOWANY, SEMAFOR, FISKALNY_OK, ID_FZAL_ORG, ID_DOK_KORYGOWANEGO,
  ID_DOK_ORYGINALNEGO, DOK_KOREKTY) values
  (100, 1, 1, 1, 's', 'FV/1/2024', 81467, 81467, 1, 'k', 2, 1000, 1158, 250, 289.5, 0, 0, null, 0, 0, 0, 100, 0),
  (101, 1, 1, 2, 's', 'FV/2/2024', 81470, 81470, 2, 'k', 2, 500, 615, 0, 0, 3, 1, 7, 1, 0, 0, 101, 0),
  (102, 1, 1, 3, 'ks', 'KFV/1/2024', 81480, 81480, 1, 'k', 2, -100, -123, -25, -30.75, 0, 0, null, 0, 0, 100, 100, 1),
  (103, 1, 1, 4, 'z', 'FZ/1/2024', 81470, 81470, 3, 'k', 3, 300, 369, 0, 0, 0, 0, null, 0, 0, 0, 103, 0),
  (104, 1, 1, 3, 'ks', 'KFV/2/2024', 81490, 81490, 1, 'k', 2, -50, -61.5, 0, 0, 0, 0, null, 0, 0, 102, 100, 1),
  (105, 1, 1, 1, 's', 'FZAL/1/2024', 81300, 81300, 3, 'k', 3, 150, 177, 0, 0, 0, 0, null, 0, 105, 0, 105, 0),
  (106, 1, 1, 1, 's', 'FZAL/2/2024', 81310, 81310, 3, 'k', 3, 200, 246, 0, 0, 0, 0, null, 0, 105, 0, 106, 0);
insert into INTER_DOKH_VAT values
  (100, '23', 520, 119.6, 130, 29.9), (100, '8', 480, 38.4, 120, 9.6), (102, '23', -100, -23, -25, -5.75);
insert into INTER_DOKH_VAT_FZAL values
  (105, '23', 100, 23, 25, 5.75), (105, '8', 50, 4, null, null), (106, '23', 200, 46, 50, 11.5);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO values (1, 1, 'WZ', 'Wydanie zewnętrzne', 'W'),
  (2, 1, 'RO', 'Rezerwacja odbiorcy', 'R');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
  ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_RO, ID_FZAL_ORG, DOK_ZABLOKOWANY) values
  (200, 1, 1, 1, 'WZ/1/2024', 81467, 1, 100, 201, 0, 0),
  (201, 1, 1, 2, 'RO/1/2024', 81466, 1, 0, 0, 0, 0),
  (202, 1, 2, 1, 'WZ/2/2024', 81468, 1, 100, 0, 0, 0),
  (203, 1, 1, 1, 'WZ/3/2024', 81300, 3, 0, 0, 105, 0);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY) values
  (1, 1, 'Śruba M6', 'SR-6'), (2, 1, 'Gwóźdź 50', 'GW-50'), (3, 1, 'Skrzynka', 'SKR-1');
insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, SPRZEDAZ_ZAKUP,
  NAZWA_ARTYKULU, INDEKS) values
  (1, 1, 1, 0, 'Śruba klienta', 'K-SR'), (2, 2, 2, 0, 'Gwóźdź Nowaka', ''),
  (3, 1, 2, 1, 'Gwóźdź od dostawcy', 'Z-GW');
insert into CENNIK_INDYWIDUALNY (ID_CENNIKA, ID_GRUPY, ID_ARTYKULU, SPRZEDAZ_ZAKUP, NAZWA_ARTYKULU,
  INDEKS) values
  (1, 1, 1, 0, 'Śruba grupy', 'G-SR'), (2, 1, 2, 0, 'Gwóźdź grupy', ''),
  (3, 2, 3, 0, 'Skrzynka VIP', '');
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_DOK_HANDLOWEGO,
  ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO,
  RABAT, WARTOSC_NETTO, WARTOSC_BRUTTO, RODZAJ_ARTYKULU, OPAKOWANIA_PRZYJETO, OPAKOWANIA_WYDANO,
  ID_POZ_ZAM) values
  (500, 200, 100, 1, 1, 1, 10, 'szt', 1, '23', 50, 61.5, 0, 500, 615, 'T', 0, 0, 900),
  (501, 200, 100, 1, 2, 2, 24, 'kg', 2, '8', 40, 43.2, 0, 480, 518.4, 'T', 0, 0, 901),
  (502, 202, 100, 2, 3, 3, 2, 'szt', 1, '23', 10, 12.3, 0, 20, 24.6, 'O', 1, 3, null);
insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA, ID_POZYCJI_ZAMOWIENIA)
values (1, 500, 'SN-2', 900), (2, 500, 'SN-1', 900), (3, 501, 'SN-9', null),
  (4, null, 'SN-7', 900), (5, null, 'SN-10', 900);
insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, NUMER, NR_ZAMOWIENIA_KLIENTA, DOK_ZABLOKOWANY) values
  (600, 1, 'ZO/1/2024', 'KL-77', 0);
insert into TABELA_POWIAZAN_ZAMOWIEN values (900, 600, 500), (901, 600, 501);
insert into BANKI (ID_BANKU, NAZWA) values (1, 'PKO BP'), (2, 'mBank');
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY,
                            DOMYSLNY)
values (11, 1, 1, '12345678901234567890123456', '12', 'PLN', 1);
insert into RACHUNEK_KONTRAHENTA values (21, 1, 2, '99887766554433221100998877', '99', 'PLN');
insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, ZNAK)
values (1, 1, 'KP', 'Kasa przyjmie', 1);
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA,
  TYP_PLATNIKA, ID_PLATNIKA, KWOTA, DOK_ZABLOKOWANY) values (300, 1, 1, 'KP/1/2024', 81460, 'k', 2, 50, 0);
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, DATA_WYSTAWIENIA,
  TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, RAZEM_ZAPLACONO, POZOSTALO) values
  (400, 1, 'h', 100, 'FV/1/2024', 81467, 81481, 'k', 2, 'N', 1158, 230, 928),
  (401, 1, 'h', 101, 'FV/2/2024', 81470, 81477, 'k', 2, 'N', 615, 0, 615),
  (402, 1, 'h', 103, 'FZ/1/2024', 81470, 81480, 'k', 3, 'Z', 369, 0, 369),
  (403, 1, 'f', 300, 'KP/1/2024', 81460, 81460, 'k', 2, 'N', 50, 0, 50);
insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA,
  CZY_POWSTAJE_ROZRACHUNEK) values (1, 300, 400, 230, 2);
insert into WARIANT values (1, 5, 'Zwykły'), (2, 5, 'Bez cen'), (3, 6, 'Inny');
insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL, PLIK) values
  (1, 'Faktura VAT', 0, ''), (3, 'Wydanie zewnętrzne', 0, ''), (500, 'Raport Crystal', 1, 'raport.rpt');
insert into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC) values
  ('QD_FV_S', 1, 2), ('QD_FV_S', 500, 1), ('QD_ZEST_DH', 3, 3), ('QD_ZEST_DH', 1, 4), ('QD_INNE', 3, 0);
insert into ZAZNACZONE values (120, 5, 1), (120, 5, 3), (121, 5, 100), (7, 5, 1), (7, 5, 2),
  (7, 5, 3), (8, 5, 1), (8, 5, 4), (120, 6, 2);
insert into TOVARIX_DZIENNIK_KONTROLI values (1, 'K', 5, '2024-01-15 13:45:10.000'),
  (2, 'N', 5, '2024-02-01 08:00:00.000');
insert into TOVARIX_KATEGORIA_KONTROLI values
  (1, '000000', 'Całość', '01', 3, 0), (2, '000000 1', 'Dokumenty', '0101', 3, 1),
  (3, '000000 1. 2', 'Magazyn', '010102', 3, 2), (4, '000000 2', 'Kontrahenci', '0102', 3, 1),
  (5, '000000 9', 'Inny program', '0101', 4, 1);
insert into TOVARIX_FUNKCJA_KONTROLI values (10, 2, 'Sprawdź WZ', 'spr_wz'), (11, 3, 'Sprawdź stany', 'spr_st');
insert into TOVARIX_ZAPIS_DZIENNIKA_KONTROLI values (100, 1, 11), (101, 1, 10), (102, 2, 10);
insert into TOVARIX_DOKUMENTY_DO_KONTROLI values
  (1000, 100, 'Ujemny stan', 'A1', 'artykuł', 'ARTYKUL', 1, 1),
  (1001, 101, 'Brak pozycji', 'WZ/1', 'dokument', 'DOKUMENT_MAGAZYNOWY', 1, 0),
  (1002, 102, 'Inny dziennik', 'X', 'x', 'X', 1, 0);
)sql";

// GoogleTest builds a new object of this class for each test, so each one starts from a freshly
// filled database. That lets LockAfterPrint and CataloguesMarksAndContractorList change rows
// without disturbing the flags and counts that other tests expect, in whatever order the tests
// run.
class LibraryStatements : public ::testing::Test {
  protected:
    void SetUp() override {
        // An SQLite ":memory:" database belongs to its connection and vanishes when that
        // connection closes, so no file is left behind and no state passes from one test to the
        // next.
        db = SqliteConnection::open(":memory:");
        // The schema has to come before the fixture, because the inserts need its tables.
        applySchema(*db);
        // The fixture is one string of many statements in SQLite's own dialect and goes in through
        // executeNative. The texts under test use server constructs that plain SQLite does not
        // know, such as select top, isnull with two arguments and with (nolock), and run through
        // readAll and execute instead. An error thrown here fails the test before its body starts.
        db->executeNative(kFixture);
    }
    // Owns the connection, and with it the data, for the length of one test; check and readAll
    // only borrow it by reference.
    std::unique_ptr<SqliteConnection> db;
};

// An aggregate filled by position in the tests' brace lists, so a new field belongs at the end and
// needs a default; otherwise the existing entries would shift or stop compiling.
struct Case {
    const char* where;  // the place of the library that runs the text
    // A std::string rather than a literal pointer, because many texts are joined at run time from
    // shared pieces such as period, joins or customerName.
    std::string sql;
    // Cells are compared as text, so the printed form matters as well as the value: a count is
    // "2", an amount that the fixture writes as 50 comes back as "50.0", and a null reads
    // "<null>", which differs from an empty string. An empty list means that the statement must
    // run and return no rows.
    Rows expected;
    // Set it for texts whose row order the engine is free to choose. Leaving it false also tests
    // the order by clause, since the rows must then arrive in exactly the listed sequence.
    bool anyOrder = false;  // the text has no order by: rows compare as a set
};

// Runs the cases in order on one connection and reports each mismatch without stopping, so a
// single run shows every case that differs. The cases share the database, so a statement that
// changes data would be seen by the cases after it; the tests that write do so through execute,
// outside this function.
void check(SqliteConnection& db, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // Adds the case's label to any failure reported in this loop pass. Without it a failure
        // would point only at the shared lines below, not at the case that caused it.
        SCOPED_TRACE(c.where);
        // The try block sits inside the loop, so a statement that the database rejects costs only
        // its own case and the remaining ones still run. Only Error is caught; another kind of
        // exception leaves check and is reported by GoogleTest as a failure of the whole test.
        try {
            Rows rows = readAll(db, c.sql);
            // A copy, because the cases are const and the sort below needs to reorder the expected
            // rows.
            Rows expected = c.expected;
            // Both sides are sorted the same way, so only the order of rows is ignored. The order
            // of columns still counts, and so do duplicates: two equal rows do not match one.
            if (c.anyOrder) {
                std::sort(rows.begin(), rows.end());
                std::sort(expected.begin(), expected.end());
            }
            // EXPECT rather than ASSERT, so the loop goes on to the next case after a mismatch.
            // The statement is printed too, since parts of it may have been joined at run time and
            // cannot be found in the source as one piece.
            EXPECT_EQ(rows, expected) << c.sql;
        } catch (const Error& e) {
            // The message of the database is shown with the full text, which tells a statement
            // that could not run from one that ran and returned other rows.
            ADD_FAILURE() << c.sql << "\n" << e.what();
        }
    }
}

// The variant query takes the first name, not the lowest id: report 5 has variant 1 "Zwykły" and
// variant 2 "Bez cen", and sorting by name puts "Bez cen" first, so the answer is 2. The lock
// tests answer by the presence of a row: document 101 has dok_zablokowany = 1 and gives one row,
// while document 100 has 0 and gives none, not a row holding 0.
TEST_F(LibraryStatements, PrintConfigurationAndDispatch) {
    check(*db,
          {
              {"first variant of a report",
               "select top 1 id_wariantu from wariant where id_raportu=5 order by id_raportu,nazwa",
               {{"2"}}},
              {"locked document test",
               "select 1 from dokument_handlowy where id_dokumentu_handlowego=101 and "
               "dok_zablokowany=1",
               {{"1"}}},
              {"locked document test, unlocked",
               "select 1 from dokument_handlowy where id_dokumentu_handlowego=100 and "
               "dok_zablokowany=1",
               {}},
              {"company name", "select nazwa from firma where id_firmy=1", {{"Hurtownia Alfa"}}},
          });
}

// Each update both tests and sets the flag: its condition dok_zablokowany=0 makes it touch a row
// only while the document is still unlocked. The number of changed rows thus tells whether this
// call did the locking, 1 the first time and 0 after that. The four entries cover trade, warehouse
// and financial documents and orders, whose fixture rows 100, 200, 300 and 600 start unlocked.
TEST_F(LibraryStatements, LockAfterPrint) {
    // Pairs an update with the query that reads the same row's flag back; the two must name the
    // same table and key, or the last expectation below would look at an unrelated row.
    struct Lock {
        std::string update;
        std::string check;
    };
    const Lock locks[] = {
        {"update dokument_handlowy with (rowlock) set dok_zablokowany=1  where "
         "id_dokumentu_handlowego=100 and dok_zablokowany=0",
         "select dok_zablokowany from dokument_handlowy where id_dokumentu_handlowego=100"},
        {"update dokument_magazynowy with (rowlock) set dok_zablokowany=1  where "
         "id_dok_magazynowego=200 and dok_zablokowany=0",
         "select dok_zablokowany from dokument_magazynowy where id_dok_magazynowego=200"},
        {"update dokument_finansowy with (rowlock) set dok_zablokowany=1  where "
         "id_dokumentu_finansowego=300 and dok_zablokowany=0",
         "select dok_zablokowany from dokument_finansowy where id_dokumentu_finansowego=300"},
        {"update zamowienie with (rowlock) set dok_zablokowany=1  where id_zamowienia=600 and "
         "dok_zablokowany=0",
         "select dok_zablokowany from zamowienie where id_zamowienia=600"},
    };
    for (const auto& lock : locks) {
        // The first run must find the fixture row unlocked and change exactly it. A result of 0
        // here would mean that the fixture row is missing or already locked.
        EXPECT_EQ(db->execute(lock.update), 1) << lock.update;
        // The same text again now finds dok_zablokowany = 1, so its condition matches nothing. If
        // the condition were dropped, this run would report 1 and a caller could no longer tell a
        // fresh lock from an old one.
        EXPECT_EQ(db->execute(lock.update), 0) << "a locked document stays as it is";
        // Reads the flag back, because the counts alone show that a row was matched, not which
        // value was stored.
        EXPECT_EQ(readAll(*db, lock.check), (Rows{{"1"}}));
    }
}

// Turnover sums net values over documents of company 1 sold between 81400 and 81500, both ends
// included. Sales invoices and their corrections count together: 1000 + 500 - 100 - 50 = 1350.
// Purchase document 103 gives the suppliers' 300. Advance invoices 105 and 106 carry sale days
// 81300 and 81310 and stay out. The ranking groups by id_kontrahenta, not by payer: contractor 1
// gets 1000 - 100 - 50 = 850 although payer 2 stands on those documents, and contractor 2 gets
// 500.
TEST_F(LibraryStatements, BestCustomersRanking) {
    // Shared by the four texts so that the totals and the ranking cover the same documents; the
    // ranking's 850 + 500 must add up to the customers' total of 1350. It starts with the where
    // keyword, so whatever is appended has to begin with "and" or "group by".
    const std::string period = "  where id_firmy = 1  and   DATA_SPRZEDAZY between 81400 and 81500";
    // Modes 0 and 3 are both needed for customers: document 101 is registered with mode 3, and
    // without that value its 500 would be missing from the total and from the ranking. The
    // suppliers' text accepts mode 0 alone.
    std::string customers = "  and   (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks')" +
                            std::string("  and   (TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3)");
    // Pads the condition with blanks to at least 82 characters. The max matters because resize
    // also shortens: the text is 105 characters long here, and a plain resize to 82 would cut it
    // in the middle of the second condition. With max it stays as it is, and only a shorter text
    // would gain trailing blanks.
    customers.resize(std::max<std::size_t>(customers.size(), 82), ' ');
    // The ranking appears twice so that the row limit is seen to act after the sort: top 10
    // returns both contractors with turnover, and top 1 keeps the one with 850. The contractor
    // table is joined to the grouped subquery, so contractor 3, who has no sales in the period,
    // does not appear.
    check(*db,
          {
              {"customers total",
               "select sum(wartosc_netto)  from dokument_handlowy " + period +
                   "  and   (TYP_DOKUMENTU = 's' or TYP_DOKUMENTU = 'ks') and (TRYBREJESTRACJI = "
                   "0 or TRYBREJESTRACJI = 3)",
               {{"1350.0"}}},
              {"suppliers total",
               "select sum(wartosc_netto)  from dokument_handlowy " + period +
                   "  and   (TYP_DOKUMENTU = 'z' or TYP_DOKUMENTU = 'kz') and TRYBREJESTRACJI = 0",
               {{"300.0"}}},
              {"customers ranking",
               "select top 10 k.nazwa, o.obrot from kontrahent k, (select sum(wartosc_netto) "
               "obrot, id_kontrahenta  from dokument_handlowy " +
                   period + customers +
                   "  group by id_kontrahenta) o where k.id_kontrahenta = o.id_kontrahenta order "
                   "by o.obrot DESC",
               {{"Kowalski", "850.0"}, {"Nowak", "500.0"}}},
              {"customers ranking, top 1",
               "select top 1 k.nazwa, o.obrot from kontrahent k, (select sum(wartosc_netto) "
               "obrot, id_kontrahenta  from dokument_handlowy " +
                   period + customers +
                   "  group by id_kontrahenta) o where k.id_kontrahenta = o.id_kontrahenta order "
                   "by o.obrot DESC",
               {{"Kowalski", "850.0"}}},
          });
}

// Findings reach their category through a chain: finding, journal entry, check function, category.
// The join limits entries to journal 1, so finding 1002 of journal 2 drops out and two remain, one
// of them with status 1. The list is sorted by the category's kolejnosc first: finding 1001 in
// category 2 comes before 1000 in category 3 although its id is higher.
TEST_F(LibraryStatements, CheckJournal) {
    // The journal number is fixed inside a join condition and not in a where clause, so a text can
    // append its own " where ..." or "order by ..." directly. The trailing blank keeps the
    // appended words apart from the last bracket.
    const std::string joins =
        " from TOVARIX_DOKUMENTY_DO_KONTROLI ZDDK inner join TOVARIX_ZAPIS_DZIENNIKA_KONTROLI ZZDK "
        "on (ZDDK.ID_ZAPISU_DZIENNIKA=ZZDK.ID_ZAPISU_DZIENNIKA) inner join "
        "TOVARIX_FUNKCJA_KONTROLI ZFK on (ZZDK.ID_FUNKCJI_KONTROLI=ZFK.ID_FUNKCJI_KONTROLI and "
        "ZZDK.ID_DZIENNIKA=1) inner join TOVARIX_KATEGORIA_KONTROLI ZKK on "
        "(ZFK.ID_KATEGORII=ZKK.ID_KATEGORII) ";
    // The last case turns the like operator round: the code of category 3, '010102', is matched
    // against each row's own kod_tree plus '%', so '0101' and '010102' match as ancestor and self,
    // and '0102' does not. The root also matches but has poziom 0, and category 5 shares '0101'
    // but belongs to prgkod 4. The printed number drops the first six characters of kolejnosc and
    // then the blanks: '000000 1. 2' becomes ' 1. 2' and then '1.2'. In the journal heading, rtrim
    // removes the blanks stored after the user's name.
    check(*db,
          {
              {"findings count", "select count(*)" + joins, {{"2"}}},
              {"findings count with a condition",
               "select count(*)" + joins + " where ZDDK.status=1  ",
               {{"1"}}},
              {"performed by",
               "select case when ZDK.RODZAJ='K' then 'Kontrola' else 'Naprawa' end+' wykonana "
               "przez '+rtrim(u.nazwa) from UZYTKOWNIK u inner join TOVARIX_DZIENNIK_KONTROLI ZDK "
               "on (ZDK.ID_UZYTKOWNIKA=U.ID_UZYTKOWNIKA)  where ZDK.ID_DZIENNIKA=1",
               {{"Kontrola wykonana przez Jan Admin"}}},
              {"title with the date and time",
               "select case when RODZAJ='K' then 'Raport kontroli' else 'Raport naprawy' end+' "
               "danych Tovarix dla Windows z dnia '+rtrim(convert(varchar(50),DATAICZAS,120)) from "
               "TOVARIX_DZIENNIK_KONTROLI where ID_DZIENNIKA = 2",
               {{"Raport naprawy danych Tovarix dla Windows z dnia 2024-02-01 08:00:00"}}},
              {"findings",
               "select ZFK.ID_KATEGORII,ZFK.ID_FUNKCJI_KONTROLI,ZFK.NAZWA,ZFK.NAZWA_PROCEDURY,"
               "ZDDK.opis,ZDDK.nr_identyf,ZDDK.opis_identyf,ZDDK.tablica,ZDDK.firma,ZDDK.status" +
                   joins + "order by ZKK.kolejnosc,ZFK.NAZWA,ZDDK.ID_ZAPISU",
               {{"2", "10", "Sprawdź WZ", "spr_wz", "Brak pozycji", "WZ/1", "dokument",
                 "DOKUMENT_MAGAZYNOWY", "1", "0"},
                {"3", "11", "Sprawdź stany", "spr_st", "Ujemny stan", "A1", "artykuł", "ARTYKUL",
                 "1", "1"}}},
              {"category and its ancestors",
               "select id_kategorii,rtrim(replace(right(kolejnosc,len(kolejnosc)-6),' ','')) as "
               "numer,nazwa from tovarix_kategoria_kontroli where  (select kod_tree from "
               "tovarix_kategoria_kontroli where id_kategorii=3) like kod_tree+'%'  and prgkod=3 "
               "and poziom >0 order by kolejnosc",
               {{"2", "1", "Dokumenty"}, {"3", "1.2", "Magazyn"}}},
          });
}

// Many of these texts are yes-or-no questions answered by a row or by none. The semaphore test
// finds document 101, whose semafor is 7, because that is neither null nor the 5 asked about;
// document 100 has null and counts as free. Documents 200 and 201 are linked by id_ro, and the
// pair of RO queries follows that link in both directions. Marks are read by purpose and session
// together, so purpose 121 of session 5 yields only document 100.
TEST_F(LibraryStatements, GroupPrintingAndReportChoice) {
    // In the attached reports, distinct covers KOLEJNOSC too, so report 1 is listed twice, at
    // place 2 from one menu and at place 4 from the other; the row of QD_INNE is left out. The
    // variant with 'QD_O''X' must run and find nothing: the doubled apostrophe stays inside the
    // literal, where a single one would end it early and break the statement.
    check(
        *db,
        {
            {"warehouse document kind",
             "select t.rodzaj from dokument_magazynowy d, typ_dokumentu_magazynowego t where "
             "t.id_typu=d.id_typu and d.id_dok_magazynowego=200",
             {{"W"}}},
            {"financial document signature",
             "select t.sygnatura from dokument_finansowy d, typ_dokumentu_finansowego t where "
             "t.id_typu=d.id_typu and d.id_dokumentu_finansowego=300",
             {{"KP"}}},
            {"trade document signature",
             "select t.sygnatura from dokument_handlowy d, typ_dokumentu_handlowego t where "
             "t.id_typu=d.id_typu and d.id_dokumentu_handlowego=100",
             {{"FV"}}},
            {"settlement kind and remainder",
             "select typ_dok,pozostalo from rozrachunek_v where id_rozrachunku=400",
             {{"h", "928.0"}}},
            {"marked ids", "select id from zaznaczone where uzycie=121 and id_sesji=5", {{"100"}}},
            {"RO of a goods-issue note",
             "select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_ro=201",
             {{"200"}}},
            {"goods-issue note of an RO",
             "select id_ro from dokument_magazynowy with (nolock) where id_dok_magazynowego=200",
             {{"201"}}},
            {"semaphore test",
             "select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=101 "
             "and (semafor is not null) AND (semafor <> 5)",
             {{"1"}}},
            {"semaphore test, free document",
             "select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=100 "
             "and (semafor is not null) AND (semafor <> 5)",
             {}},
            {"fiscal test",
             "select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=101 "
             "and fiskalny_ok=1",
             {{"1"}}},
            {"warehouse documents of a trade document",
             "select id_dok_magazynowego from dokument_magazynowy with (nolock) where "
             "id_dokumentu_handlowego=100",
             {{"200"}, {"202"}},
             true},
            {"invoice test",
             "select 1 from dokument_handlowy dh, typ_dokumentu_handlowego tdh  where "
             "dh.id_typu=tdh.id_typu and tdh.sygnatura='FN' and dh.id_dokumentu_handlowego=101",
             {{"1"}}},
            {"attached reports",
             "select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik  from "
             "INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON "
             "(i.ID_RAPORTU = r.ID_RAPORTU) where i.ID_MENU='QD_FV_S' or i.ID_MENU='QD_ZEST_DH' "
             "order by i.KOLEJNOSC",
             {{"500", "Raport Crystal", "1", "1", "raport.rpt"},
              {"1", "Faktura VAT", "2", "0", ""},
              {"3", "Wydanie zewnętrzne", "3", "0", ""},
              {"1", "Faktura VAT", "4", "0", ""}}},
            {"attached reports, context with an apostrophe",
             "select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik  from "
             "INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON "
             "(i.ID_RAPORTU = r.ID_RAPORTU) where i.ID_MENU='QD_O''X' or i.ID_MENU='' order by "
             "i.KOLEJNOSC",
             {}},
        });
}

// An address can depend on the day. Contractor 1 has a dated entry at 81000: asked for 81467 the
// function returns that entry, the one in Radom, and asked for 80000, which lies before it, the
// function returns the address in the contractor's own row. Documents printed for different days
// can therefore show different names and addresses for the same contractor.
TEST_F(LibraryStatements, SharedLookups) {
    // The e-mail texts skip empty addresses with isnull(e_mail,'')<>'', which treats null and ''
    // alike. Contact 3 is also marked as default but has an empty address, so only contact 1
    // answers the default query. Without the domyslny condition contact 2 joins the list, and
    // sorting by id_kontaktu decides which address comes first.
    check(*db,
          {
              {"contractor's own e-mail",
               "select adres_email from kontrahent where  id_kontrahenta=2",
               {{"anna@nowak.pl"}}},
              {"default contact's e-mail",
               "select e_mail from kontakt where  id_kontrahenta=1 and domyslny=1 and "
               "isnull(e_mail,'')<>'' order by id_kontaktu ",
               {{"piotr@k.pl"}}},
              {"any contact's e-mail",
               "select e_mail from kontakt where  id_kontrahenta=1 and isnull(e_mail,'')<>'' order "
               "by id_kontaktu ",
               {{"piotr@k.pl"}, {"adam@k.pl"}}},
              {"warehouse header",
               "select naglowek from magazyn where id_magazynu=1",
               {{"Magazyn Główny, ul. Składowa 1"}}},
              {"contractor address on a date",
               "select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,WOJEWODZTWO "
               "from dbo.QF_Func_AdresKontrahenta(1,81467)",
               {{"Jan Kowalski (dawny)", "1111111111", "PL", "00-002", "Radom", "Stara 5",
                 "mazowieckie"}}},
              {"contractor address before any dated one",
               "select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,WOJEWODZTWO "
               "from dbo.QF_Func_AdresKontrahenta(1,80000)",
               {{"Jan Kowalski Handel", "1111111111", "PL", "00-001", "Warszawa", "Prosta 1",
                 "mazowieckie"}}},
          });
}

// A write test followed by queries: a report is added to user 5's own catalogue, read back and
// removed, and only then does check run, whose first case expects that catalogue to be empty. The
// marks belong to a purpose and a session: purpose 120 in session 5 holds contractors 1 and 3,
// while contractor 2 is marked in session 6 only and must not show up.
TEST_F(LibraryStatements, CataloguesMarksAndContractorList) {
    // The leading blank and the missing space before the column list are part of the text as it is
    // run. The result is the number of inserted rows, and the select below relies on this row
    // being there.
    EXPECT_EQ(
        db->execute(" insert into raport_uzytkownika(id_raportu,id_uzytkownika)  values(3,5)"), 1);
    EXPECT_EQ(readAll(*db, "select id_raportu from raport_uzytkownika where id_uzytkownika=5"),
              (Rows{{"3"}}));
    // The server dialect allows delete without from, a form that plain SQLite does not parse, so
    // this also tests that the connection accepts it. The count of 1 shows that just the row
    // inserted above was removed.
    EXPECT_EQ(db->execute("delete raport_uzytkownika where id_raportu=3 and id_uzytkownika=5"), 1);
    // The function QZ_Func_CzyZaznaczony takes purpose, session and id in that order: (120,5,3)
    // gives 1, and (120,5,2) gives 0 because that mark sits in session 6. The condition on the
    // contractor list uses the same marks through a subquery. In the barcode case the doubled
    // apostrophe stands for the single one stored with contractor 2. Classification and price
    // group 3 belong to company 2 and stay out of the lists.
    check(
        *db,
        {
            {"own catalogue emptied again",
             "select count(*) from raport_uzytkownika where id_uzytkownika=5",
             {{"0"}}},
            {"marks count",
             "select count(*) from zaznaczone where uzycie=120 and id_sesji=5",
             {{"2"}}},
            {"first mark",
             "select top 1 id from zaznaczone where uzycie=120 and id_sesji=5",
             {{"1"}},
             true},
            {"marks condition",
             "select nazwa from kontrahent where id_kontrahenta in (select id from zaznaczone "
             "where uzycie=120 and id_sesji=5) order by nazwa",
             {{"Kowalski"}, {"Żabka"}}},
            {"is marked", "select dbo.QZ_Func_CzyZaznaczony(120,5,3)", {{"1"}}},
            {"is not marked", "select dbo.QZ_Func_CzyZaznaczony(120,5,2)", {{"0"}}},
            {"contractor by barcode with an apostrophe",
             "select id_kontrahenta from kontrahent where ID_FIRMY=1 and KOD_KRESKOWY='O''Reilly'",
             {{"2"}}},
            {"classifications",
             "select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy=1",
             {{"1", "Hurt"}, {"2", "Detal"}},
             true},
            {"price groups",
             "select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=1",
             {{"1", "Podstawowa"}, {"2", "VIP"}},
             true},
            {"payer name", "select nazwa from kontrahent where id_kontrahenta=2", {{"Nowak"}}},
            {"salesman name",
             "select nazwisko+' '+imie_1 from pracownik where id_pracownika=1",
             {{"Nowicki Marek"}}},
            {"order's employee",
             "select imie_1+' '+nazwisko from pracownik where id_pracownika=1",
             {{"Marek Nowicki"}}},
        });
}

// The id in a mark means whatever its purpose says: under purpose 7 the ids are contractors, under
// purpose 8 they are contacts. So the id 1 marked under both stands once for contractor 1 and once
// for contact 1, and each text has to join the marks to the matching table.
TEST_F(LibraryStatements, MailToContacts) {
    // Nine columns shared by both contact texts, with the aliases k for the contact and kon for
    // the contractor; each text must use these aliases in its joins. The list ends without a
    // blank, so what follows starts with blanks or with a comma, as in the last text, which adds
    // domyslny as a tenth column.
    const std::string contactColumns =
        "select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, kon.nazwa_pelna, "
        "kon.id_kontrahenta, kon.adres_email";
    // The form in which readAll returns a database null; it keeps a contractor without contacts
    // apart from a contact whose fields are empty strings.
    const std::string null = "<null>";
    // The first text drops contractor 1, whose own address is empty, and fills the four contact
    // columns with ''. The second uses a left outer join, so contractor 3, who has no contact,
    // still gives one row with five nulls, and it comes first because nulls sort before text.
    // Contact 3 stays in that list despite its empty e-mail, since this text does not filter on
    // addresses. A caller thus has to expect rows with no usable contact address.
    check(*db,
          {
              {"marked contractors' addresses",
               "select k.adres_email,'','','','', k.nazwa, k.nazwa_pelna from kontrahent k inner "
               "join zaznaczone z on (k.id_kontrahenta=z.id and z.uzycie=7 and z.id_sesji=5) where "
               "k.adres_email<>'' order by k.nazwa",
               {{"anna@nowak.pl", "", "", "", "", "Nowak", "Anna Nowak"},
                {"zabka@x.pl", "", "", "", "", "Żabka", "Żabka Polska"}}},
              {"contacts of the marked contractors",
               contactColumns +
                   "  from kontrahent kon inner join  zaznaczone z on (kon.id_kontrahenta=z.id and "
                   "z.uzycie=7 and z.id_sesji=5)  left outer join kontakt k on "
                   "(kon.id_kontrahenta=k.id_kontrahenta) order by k.nazwisko, k.imie",
               {{null, null, null, null, null, "Żabka", "Żabka Polska", "3", "zabka@x.pl"},
                {"adam@k.pl", "Adam", "Adamski", "", "handlowiec", "Kowalski",
                 "Jan Kowalski Handel", "1", ""},
                {"", "Ewa", "Ewa", "", "", "Kowalski", "Jan Kowalski Handel", "1", ""},
                {"zofia@n.pl", "Zofia", "Nowak", "dr", "prezes", "Nowak", "Anna Nowak", "2",
                 "anna@nowak.pl"},
                {"piotr@k.pl", "Piotr", "Zieliński", "mgr", "kierownik", "Kowalski",
                 "Jan Kowalski Handel", "1", ""}}},
              {"marked contacts",
               contactColumns +
                   ", k.domyslny  from kontakt k  left outer join kontrahent kon on "
                   "(k.id_kontrahenta=kon.id_kontrahenta)  inner join  zaznaczone z on "
                   "(k.id_kontaktu=z.id and z.uzycie=8 and z.id_sesji=5) order by k.nazwisko, "
                   "k.imie",
               {{"zofia@n.pl", "Zofia", "Nowak", "dr", "prezes", "Nowak", "Anna Nowak", "2",
                 "anna@nowak.pl", "1"},
                {"piotr@k.pl", "Piotr", "Zieliński", "mgr", "kierownik", "Kowalski",
                 "Jan Kowalski Handel", "1", "", "1"}}},
          });
}

// Goods-issue notes 200 and 202 both belong to trade document 100, so its positions 500 to 502
// come from two warehouses and are gathered by id_dok_handlowego. Position 502 has kind 'O',
// packaging, and most position and VAT texts leave it out. That explains two different bases at
// 23%: the summary without packaging gives 500 and 115, while the stored VAT rows include the
// packaging's 20 and give 520 and 119.6.
TEST_F(LibraryStatements, SalesInvoice) {
    // Stands for the columns that the fixture leaves unset, such as p.opis or a.PKWIU; the
    // position rows are expected to carry them as nulls, not as empty strings.
    const std::string null = "<null>";
    // Picks the article's name in three steps: the contractor's own name (ck), else the price
    // group's (ci), else the article's. Null and '' both count as missing, which also covers a
    // left join that found no row. For contractor 1 and group 1, article 1 becomes "Śruba klienta"
    // over "Śruba grupy"; article 2 has no sales name of the contractor and becomes "Gwóźdź
    // grupy". The select, group by and order by must repeat exactly the same expression, hence one
    // shared string.
    const std::string customerName =
        "case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
        "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end";
    // The index falls back by the same steps but independently of the name, so the two may come
    // from different levels. Article 2 takes its name from the group, yet the group's index is ''
    // and the printed one is the article's own GW-50.
    const std::string customerIndex =
        "case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' "
        "then a.INDEKS_KATALOGOWY else ci.indeks end end";
    // From gross prices the VAT is taken out of the total: 615 * 23 / 123 = 115 leaves 500, the
    // same as from net prices. Quantities are divided by PRZELICZNIK: 24 kg by 2 prints as 12.
    // Serial codes sort as text, so SN-10 precedes SN-2. Earlier advances share id_fzal_org 105
    // and have an id below the current 106, which leaves document 105 alone. A null currency
    // amount becomes 0 and prints as "0", not "0.0". Other receivables leave out document 101
    // itself and list settlement 403 before 400 by due day.
    check(
        *db,
        {
            {"trade document of a goods-issue note",
             "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where "
             "ID_DOK_MAGAZYNOWEGO=200",
             {{"100"}}},
            {"advance chain of a goods-issue note",
             "select ID_FZAL_ORG from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO=203",
             {{"105"}}},
            {"settlement of the document",
             "select id_rozrachunku from rozrachunek_mag_v with (nolock) where id_firmy=1 and "
             "id_nag_dok_m=100 and typ_dok='h'",
             {{"400"}}},
            {"taxed-currency flag",
             "select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=100 "
             "and kod_vat<>'0'",
             {{"3"}}},
            {"cash payment at issue",
             "select count(*) from inter_fin_rozrach where id_rozrachunku=400 and "
             "czy_powstaje_rozrachunek=2",
             {{"1"}}},
            {"payer block",
             " select a.nazwa_pelna,a.ULICA_LOKAL,a.KOD_POCZTOWY,a.MIEJSCOWOSC,a.NIP,k.REGON,"
             "a.SYM_KRAJU  from dbo.QF_Func_AdresKontrahenta(2,81467) a inner join kontrahent k "
             "on (a.id_kontrahenta=k.id_kontrahenta)  where k.id_kontrahenta=2",
             {{"Anna Nowak", "Rynek 2", "30-001", "Kraków", "2222222222", "R2", "PL"}}},
            {"payer code",
             "select kod_kontrahenta from kontrahent where id_kontrahenta=2",
             {{"K002"}}},
            {"issuing documents",
             "select d.NUMER, d.DATA, d.MAGAZYN from DOKUMENT_MAGAZYNOWY_V d with (nolock) where "
             "d.ID_DOKUMENTU_HANDLOWEGO=100",
             {{"WZ/1/2024", "81467", "Magazyn główny"}, {"WZ/2/2024", "81468", "Magazyn 2"}},
             true},
            {"positions count",
             "select count(*) from pozycja_dokumentu_magazynowego with (nolock) where "
             "id_dok_handlowego=100 and RODZAJ_ARTYKULU<>'O'",
             {{"2"}}},
            {"packaging count",
             "select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=100 "
             "and rodzaj_artykulu='O'",
             {{"1"}}},
            {"VAT summary without packaging, net priced",
             " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select "
             "pf.KOD_VAT, sum (pf.wartosc_netto) s_netto  from POZYCJA_FAKTURY_V pf  where "
             "pf.ID_DOK_HANDLOWEGO = 100 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, "
             "STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc",
             {{"23", "500.0", "115.0"}, {"8", "480.0", "38.4"}}},
            {"VAT summary without packaging, gross priced",
             " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), "
             "ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum "
             "(pf.wartosc_brutto) s_brutto  from POZYCJA_FAKTURY_V pf  where "
             "pf.ID_DOK_HANDLOWEGO = 100 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, "
             "STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc",
             {{"23", "500.0", "115.0"}, {"8", "480.0", "38.4"}}},
            {"stored VAT rows",
             " select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat s "
             "on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = 100 order by s.stawka "
             "desc,s.kod_vat asc",
             {{"23", "520.0", "119.6"}, {"8", "480.0", "38.4"}}},
            {"stored VAT rows in currency",
             " select p.KOD_VAT, p.netto_wal, p.vat_wal, p.vat from inter_dokh_vat p inner join "
             "stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = 100 order "
             "by s.stawka desc,s.kod_vat asc",
             {{"23", "130.0", "29.9", "119.6"}, {"8", "120.0", "9.6", "38.4"}}},
            {"positions, article names, by name",
             "select a.NAZWA,p.opis, pf.ilosc, p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, "
             "pf.RABAT, p.KOD_VAT, a.INDEKS_KATALOGOWY, a.NAZWA2, a.PKWIU, 0,p.ID_POZ_DOK_MAG , "
             "p.data_waznosci, p.nr_serii, pf.wartosc_netto,pf.wartosc_brutto,pf.wartosc_netto,"
             "pf.wartosc_brutto,a.nazwa_certyfikatu,a.jed_wagi,a.waga from "
             "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a where "
             "p.ID_ARTYKULU=a.ID_ARTYKULU and  p.id_poz_dok_mag=pf.id_poz_dok_mag and "
             "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=100 order by "
             "a.nazwa,p.id_poz_dok_mag",
             {{"Gwóźdź 50", null,    "12.0",  "kg", "40.0", "43.2", "0.0", "8",
               "GW-50",     null,    null,    "0",  "501",  null,   null,  "480.0",
               "518.4",     "480.0", "518.4", null, null,   null},
              {"Śruba M6", null,    "10.0",  "szt", "50.0", "61.5", "0.0", "23",
               "SR-6",     null,    null,    "0",   "500",  null,   null,  "500.0",
               "615.0",    "500.0", "615.0", null,  null,   null}}},
            {"positions, customer's names, grouped",
             "select " + customerName +
                 ",p.opis, sum(pf.ILOSC), p.JEDNOSTKA,pf.cena_netto,"
                 "pf.cena_brutto, pf.RABAT, p.KOD_VAT, " +
                 customerIndex +
                 ", a.NAZWA2, a.PKWIU, "
                 "0,0 , p.data_waznosci, p.nr_serii, sum(pf.wartosc_netto),sum(pf.wartosc_brutto),"
                 "sum(pf.wartosc_netto),sum(pf.wartosc_brutto),a.nazwa_certyfikatu,a.jed_wagi,"
                 "a.waga from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p , pozycja_faktury_v pf, ARTYKUL a "
                 "LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and "
                 "ci.ID_GRUPY = 1 and ci.sprzedaz_zakup=0) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck "
                 "ON "
                 "(ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 1 and "
                 "ck.sprzedaz_zakup=0)  where p.ID_ARTYKULU=a.ID_ARTYKULU and "
                 "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU<>'O' and "
                 "p.ID_DOK_HANDLOWEGO=100 group by " +
                 customerName +
                 ", a.PKWIU,p.JEDNOSTKA,"
                 "pf.cena_netto,pf.cena_brutto, pf.RABAT, p.KOD_VAT, " +
                 customerIndex +
                 ", "
                 "a.NAZWA2, p.OPIS, p.data_waznosci, p.nr_serii,a.nazwa_certyfikatu ,a.jed_wagi,"
                 "a.waga order by " +
                 customerName,
             {{"Gwóźdź grupy", null,    "12.0",  "kg", "40.0", "43.2", "0.0", "8",
               "GW-50",        null,    null,    "0",  "0",    null,   null,  "480.0",
               "518.4",        "480.0", "518.4", null, null,   null},
              {"Śruba klienta", null,    "10.0",  "szt", "50.0", "61.5", "0.0", "23",
               "K-SR",          null,    null,    "0",   "0",    null,   null,  "500.0",
               "615.0",         "500.0", "615.0", null,  null,   null}}},
            {"serial codes",
             "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_dok_mag=500 "
             "order by k.kod_egzemplarza",
             {{"SN-1"}, {"SN-2"}}},
            {"serial codes ordered",
             "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=900 "
             "order by k.kod_egzemplarza",
             {{"SN-1"}, {"SN-10"}, {"SN-2"}, {"SN-7"}}},
            {"serial codes ordered and delivered",
             "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=900 "
             "and k.id_pozycji_dok_mag>0 order by k.kod_egzemplarza",
             {{"SN-1"}, {"SN-2"}}},
            {"serial codes ordered, still to deliver",
             "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=900 "
             "and k.id_pozycji_dok_mag is null order by k.kod_egzemplarza",
             {{"SN-10"}, {"SN-7"}}},
            {"earlier advances' VAT",
             " select f.kod_vat, sum(f.netto), sum(f.vat)  from inter_dokh_vat_fzal f,stawka_vat "
             "v,dokument_handlowy d  where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO "
             "and d.ID_DOKUMENTU_HANDLOWEGO < 106 and d.id_fzal_org = 105 and f.KOD_VAT = "
             "v.KOD_VAT group by f.kod_vat,v.stawka  order by v.stawka desc",
             {{"23", "100.0", "23.0"}, {"8", "50.0", "4.0"}}},
            {"earlier advances' VAT in currency",
             " select f.kod_vat, sum(isnull(f.netto_wal,0)), sum(isnull(f.vat_wal,0)), "
             "sum(f.vat)  from inter_dokh_vat_fzal f,stawka_vat v,dokument_handlowy d  where "
             "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
             "d.ID_DOKUMENTU_HANDLOWEGO < 106 and d.id_fzal_org = 105 and f.KOD_VAT = v.KOD_VAT "
             "group by f.kod_vat,v.stawka  order by v.stawka desc",
             {{"23", "25.0", "5.75", "23.0"}, {"8", "0", "0", "4.0"}}},
            {"advance gross total",
             "select sum(netto+vat) from inter_dokh_vat_fzal where "
             "id_dokumentu_handlowego = 105",
             {{"177.0"}}},
            {"advance gross total in currency",
             "select sum(isnull(netto_wal,0)+isnull(vat_wal,0)) from inter_dokh_vat_fzal where "
             "id_dokumentu_handlowego = 105",
             {{"30.75"}}},
            {"advance VAT rows",
             " select f.kod_vat, f.netto, f.vat  from inter_dokh_vat_fzal f,stawka_vat v  where "
             "f.ID_DOKUMENTU_HANDLOWEGO = 105 and f.KOD_VAT = v.KOD_VAT order by v.stawka desc",
             {{"23", "100.0", "23.0"}, {"8", "50.0", "4.0"}}},
            {"advance VAT rows in currency",
             " select f.kod_vat, isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0)  "
             "from inter_dokh_vat_fzal f,stawka_vat v  where f.ID_DOKUMENTU_HANDLOWEGO = 105 and "
             "f.KOD_VAT = v.KOD_VAT order by v.stawka desc",
             {{"23", "25.0", "5.75", "23.0"}, {"8", "0", "0", "4.0"}}},
            {"returnable packaging",
             " select a.NAZWA, a.INDEKS_KATALOGOWY,p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, "
             "p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, pf.cena_netto from "
             "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a where "
             "p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
             "p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=100",
             {{"Skrzynka", "SKR-1", "1.0", "3.0", "10.0"}}},
            {"returnable packaging, customer's names, grouped",
             " select case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else "
             "ci.nazwa_artykulu end,  case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY "
             "else ci.indeks end,  sum(p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK), "
             "sum(p.OPAKOWANIA_WYDANO/p.PRZELICZNIK) , pf.cena_netto from "
             "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join POZYCJA_FAKTURY_V pf on "
             "(p.id_poz_dok_mag=pf.id_poz_dok_mag) inner join ARTYKUL a on "
             "(p.ID_ARTYKULU=a.ID_ARTYKULU) left outer join CENNIK_INDYWIDUALNY ci ON "
             "(ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 2)  where "
             "p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=100 group by case when "
             "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end,  case "
             "when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end, "
             "pf.cena_netto",
             {{"Skrzynka VIP", "SKR-1", "1.0", "3.0", "10.0"}}},
            {"order numbers",
             "select distinct z.numer,z.nr_zamowienia_klienta from zamowienie "
             "z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm where "
             "tpz.id_pozycji_zamowienia=pdm.id_poz_zam and         "
             "z.id_zamowienia=tpz.id_zamowienia "
             "and         pdm.id_dok_handlowego=100 order by z.numer,z.nr_zamowienia_klienta",
             {{"ZO/1/2024", "KL-77"}}},
            {"quantities by unit",
             "select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from "
             "pozycja_dokumentu_magazynowego p                  where p.id_dok_handlowego=100 "
             "group by p.jednostka ",
             {{"kg", "12.0"}, {"szt", "12.0"}},
             true},
            {"other receivables",
             "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_platnosci from "
             "rozrachunek_v where id_platnika = 2 and   typ_platnika = 'k' and   pozostalo > 0 "
             "and data_wystawienia<81490 and   not (typ_dok='h' and id_dokumentu=101) and   "
             "rodzaj='N' order by termin_platnosci",
             {{"KP/1/2024", "81460", "50.0", "50.0", "81460"},
              {"FV/1/2024", "81467", "1158.0", "928.0", "81481"}}},
        });
}

// Corrections form a chain: document 104 corrects 102, which corrects 100, and each of the three
// carries 100 as its original, the first invoice pointing at itself. Because of that
// self-reference a single sum over ID_DOK_ORYGINALNEGO = 100 takes in the invoice and its
// corrections. Limiting it to ids up to 102 gives the state before 104: net 1000 - 100 = 900 and
// gross 1158 - 123 = 1035, a difference of 135.
TEST_F(LibraryStatements, CorrectingInvoiceAndReceipt) {
    // The earlier corrections are found by joining the table to itself: b corrects a, a belongs to
    // original 100, and b has an id below 104, which leaves only 102. The receipt type is looked
    // up by company as well as signature, because company 2 also has a 'PR' type with id 6. The
    // payer's account follows ID_RACHUNKU in the contractor's row, which is 21 for contractor 1.
    check(
        *db,
        {
            {"corrected and original document",
             "select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where "
             "ID_DOKUMENTU_HANDLOWEGO = 104",
             {{"102", "100"}}},
            {"advance link of the original",
             "select id_fzal_org from dokument_handlowy where id_dokumentu_handlowego = 100",
             {{"0"}}},
            {"earlier corrections",
             "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY,b.trybrejestracji,"
             "b.id_fzal_org,b.dok_korekty from dokument_handlowy a,dokument_handlowy b where "
             "a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=100 and "
             "b.id_dokumentu_handlowego<104 order by b.id_dokumentu_handlowego",
             {{"KFV/1/2024", "81480", "81480", "0", "0", "1"}}},
            {"type signature",
             "select sygnatura from typ_dokumentu_handlowego where id_typu=3",
             {{"KFV"}}},
            {"referred invoice's signature",
             "select t.sygnatura from typ_dokumentu_handlowego t,dokument_handlowy d where "
             "t.id_typu=d.id_typu and d.id_dokumentu_handlowego=100",
             {{"FV"}}},
            {"company account",
             "select r.numer_rachunku, b.nazwa , r.lk, r.sym_waluty from rachunek_firmy r INNER "
             "JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku = 11",
             {{"12345678901234567890123456", "PKO BP", "12", "PLN"}}},
            {"payer's default account",
             "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r "
             "INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku in (select "
             "id_rachunku from kontrahent where id_kontrahenta=1)",
             {{"99887766554433221100998877", "mBank", "99", "PLN"}}},
            {"value before the correction",
             "select sum(WARTOSC_NETTO), sum(WARTOSC_BRUTTO),  "
             "sum(WARTOSC_BRUTTO)-sum(WARTOSC_NETTO)  "
             "from DOKUMENT_HANDLOWY where ID_DOK_ORYGINALNEGO = 100 and ID_DOKUMENTU_HANDLOWEGO "
             "<= 102",
             {{"900.0", "1035.0", "135.0"}}},
            {"value before the correction in currency",
             "select sum(WARTOSC_NETTO_WAL), sum(WARTOSC_BRUTTO_WAL),  "
             "sum(WARTOSC_BRUTTO)-sum(WARTOSC_NETTO)  from DOKUMENT_HANDLOWY where "
             "ID_DOK_ORYGINALNEGO = 100 and ID_DOKUMENTU_HANDLOWEGO <= 102",
             {{"225.0", "258.75", "135.0"}}},
            {"VAT of the correction",
             "select KOD_VAT, NETTO, VAT,vat from INTER_DOKH_VAT  where ID_DOKUMENTU_HANDLOWEGO "
             "= 102",
             {{"23", "-100.0", "-23.0", "-23.0"}}},
            {"receipt type of the company",
             "select id_typu from typ_dokumentu_handlowego where id_firmy=1 and sygnatura='PR'",
             {{"5"}}},
            {"article name for the buyer",
             "select a.ID_ARTYKULU, case when isnull(ck.nazwa_artykulu,'')<>'' then "
             "ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA "
             "else ci.nazwa_artykulu end end from  ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY "
             "ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 1) LEFT OUTER JOIN "
             "CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 1) "
             " where a.ID_ARTYKULU in (1, 2, 3) order by 1",
             // This text does not look at the sale/purchase flag: the contractor's purchase
             // name of article 2 wins.
             {{"1", "Śruba klienta"}, {"2", "Gwóźdź od dostawcy"}, {"3", "Skrzynka"}}},
        });
}

// A server routine the embedded database does not have: the statement fails with the
// routine's name, never runs something else. (Every routine the library's texts call is there:
// card_procedures_test.cpp, invoice_routines_test.cpp, advance_routines_test.cpp.)
TEST_F(LibraryStatements, MissingServerRoutinesAreNamed) {
    // One statement for each way a text can reach a routine: a function used as a table, a called
    // procedure and a scalar function in a select list. The second member is the name that must
    // appear in the message, without the dbo prefix, so the expectation does not depend on how the
    // prefix is reported.
    const std::pair<const char*, const char*> missing[] = {
        {"select * from dbo.QX_Func_BrakujacaFunkcja(106,105,0)", "QX_Func_BrakujacaFunkcja"},
        {"call QX_BrakujacaProcedura(100,0,'Brutto')", "QX_BrakujacaProcedura"},
        {"select dbo.QX_Func_BrakujacySkalar(1)", "QX_Func_BrakujacySkalar"},
    };
    for (const auto& [sql, name] : missing) {
        try {
            // Has to throw; a normal return, even with an empty result, reaches the failure on the
            // next line. An empty result would otherwise look like a document without data.
            readAll(*db, sql);
            ADD_FAILURE() << sql << ": no error";
        } catch (const Error& e) {
            // Looks for the name anywhere in the message, so the rest of the wording may change.
            // An error that does not name the routine, for example a plain syntax error, fails
            // here, and its text is printed.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qv::db
