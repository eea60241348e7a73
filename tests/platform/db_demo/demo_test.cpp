// The demo database: the same seed gives the same content, the content is consistent (every
// row belongs where it says), and it holds what the reports need.

#include "platform/db/demo/demo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"

namespace qv::db::demo {
namespace {

std::unique_ptr<SqliteConnection> makeDemo(const Options& options) {
    auto db = SqliteConnection::open(":memory:");
    generate(*db, options);
    return db;
}

std::string single(SqliteConnection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    EXPECT_TRUE(cursor->next()) << sql;
    return cursor->text(0);
}

long long count(SqliteConnection& db, const std::string& sql) {
    return std::stoll(single(db, sql));
}

// A hash of every value of every row of the main tables, in key order.
std::uint64_t contentHash(SqliteConnection& db) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char* table : {"FIRMA", "KONTRAHENT", "ADRESY_KONTRAHENTA", "KONTAKT", "ARTYKUL",
                              "CENA", "DOKUMENT_HANDLOWY", "INTER_DOKH_VAT", "DOKUMENT_MAGAZYNOWY",
                              "POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "DOKUMENT_FINANSOWY", "ROZRACHUNEK",
                              "INTER_FIN_ROZRACH", "ZAMOWIENIE", "RAPORT_KAS_BANK"}) {
        auto cursor = db.run(std::string("select * from ") + table + " order by 1, 2");
        while (cursor->next()) {
            for (int i = 0; i < cursor->columnCount(); ++i) {
                for (unsigned char c : cursor->text(i) + '\x1f') {
                    hash = (hash ^ c) * 1099511628211ULL;
                }
            }
        }
    }
    return hash;
}

class DemoContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { db_ = makeDemo(Options{}).release(); }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static SqliteConnection* db_;
};

SqliteConnection* DemoContent::db_ = nullptr;

TEST(DemoGenerator, SameSeedGivesTheSameDatabaseAndAnotherSeedAnotherOne) {
    const auto first = makeDemo(Options{1, 7});
    const auto second = makeDemo(Options{1, 7});
    const auto other = makeDemo(Options{1, 8});
    EXPECT_EQ(contentHash(*first), contentHash(*second));
    EXPECT_NE(contentHash(*first), contentHash(*other));
}

TEST(DemoGenerator, GrowsWithTheScale) {
    const auto small = makeDemo(Options{1, 3});
    const auto larger = makeDemo(Options{3, 3});
    const std::string positions = "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO";
    const long long one = count(*small, positions);
    EXPECT_GT(one, 2000);
    EXPECT_LT(one, 6000);
    EXPECT_GT(count(*larger, positions), 2 * one);
}

TEST(DemoGenerator, RefusesAFilledDatabaseAndABadScale) {
    auto db = makeDemo(Options{});
    const long long documents = count(*db, "select count(*) from DOKUMENT_HANDLOWY");
    EXPECT_THROW(generate(*db, Options{}), Error);
    EXPECT_EQ(count(*db, "select count(*) from DOKUMENT_HANDLOWY"), documents);

    auto empty = SqliteConnection::open(":memory:");
    EXPECT_THROW(generate(*empty, Options{0, 1}), Error);
}

TEST_F(DemoContent, HasTwoCompaniesEachWithItsOwnData) {
    auto& db = *db_;
    EXPECT_EQ(count(db, "select count(*) from FIRMA"), 2);
    for (const char* table : {"KONTRAHENT", "MAGAZYN", "ARTYKUL", "DOKUMENT_HANDLOWY",
                              "DOKUMENT_MAGAZYNOWY", "DOKUMENT_FINANSOWY", "ROZRACHUNEK"}) {
        EXPECT_EQ(count(db, std::string("select count(distinct ID_FIRMY) from ") + table), 2)
            << table;
    }
    // A document never names a contractor, warehouse or type of the other company.
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY d "
                    "join KONTRAHENT k on k.ID_KONTRAHENTA = d.ID_KONTRAHENTA "
                    "join MAGAZYN m on m.ID_MAGAZYNU = d.ID_MAGAZYNU "
                    "join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU "
                    "where k.ID_FIRMY <> d.ID_FIRMY or m.ID_FIRMY <> d.ID_FIRMY "
                    "or t.ID_FIRMY <> d.ID_FIRMY"),
              0);
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY d where not exists (select 1 "
                    "from KONTRAHENT k where k.ID_KONTRAHENTA = d.ID_KONTRAHENTA)"),
              0);
}

TEST_F(DemoContent, EveryRowBelongsToAnExistingParent) {
    struct Orphans {
        const char* what;
        const char* sql;
    };
    const std::vector<Orphans> checks = {
        {"positions without a warehouse document",
         "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where not exists (select 1 "
         "from DOKUMENT_MAGAZYNOWY d where d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO)"},
        {"positions naming a missing trade document",
         "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO <> 0 "
         "and not exists (select 1 from DOKUMENT_HANDLOWY d where "
         "d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO)"},
        {"positions of a missing article",
         "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where not exists (select 1 "
         "from ARTYKUL a where a.ID_ARTYKULU = p.ID_ARTYKULU)"},
        {"trade documents without positions",
         "select count(*) from DOKUMENT_HANDLOWY d where not exists (select 1 from "
         "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
         "d.ID_DOKUMENTU_HANDLOWEGO)"},
        // A settlement brought in without its document (ID_DOKUMENTU 0) names none.
        {"settlements of a missing trade document",
         "select count(*) from ROZRACHUNEK r where r.TYP_DOK = 'h' and r.ID_DOKUMENTU <> 0 and "
         "not exists (select 1 "
         "from DOKUMENT_HANDLOWY d where d.ID_DOKUMENTU_HANDLOWEGO = r.ID_DOKUMENTU)"},
        {"payments of a missing settlement or financial document",
         "select count(*) from INTER_FIN_ROZRACH i where not exists (select 1 from ROZRACHUNEK "
         "r where r.ID_ROZRACHUNKU = i.ID_ROZRACHUNKU) or not exists (select 1 from "
         "DOKUMENT_FINANSOWY f where f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO)"},
        {"financial documents in a missing cash or bank report",
         "select count(*) from DOKUMENT_FINANSOWY f where not exists (select 1 from "
         "RAPORT_KAS_BANK r where r.ID_RAPORTU_KB = f.ID_RAPORTU_KB)"},
        {"corrections of a missing position",
         "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.POZ_KOREKTY = 1 and "
         "not exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO o where o.ID_POZ_DOK_MAG = "
         "p.ID_POZ_KORYGOWANEJ)"},
        {"order links to a missing order, order line or position",
         "select count(*) from TABELA_POWIAZAN_ZAMOWIEN t where not exists (select 1 from "
         "ZAMOWIENIE z where z.ID_ZAMOWIENIA = t.ID_ZAMOWIENIA) or not exists (select 1 from "
         "POZYCJA_ZAMOWIENIA o where o.ID_POZYCJI_ZAMOWIENIA = t.ID_POZYCJI_ZAMOWIENIA) or not "
         "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_POZ_DOK_MAG = "
         "t.ID_POZ_DOK_MAG)"},
        {"report attachments of a missing report",
         "select count(*) from INTER_RAPORTMENU i where not exists (select 1 from RAPORT r "
         "where r.ID_RAPORTU = i.ID_RAPORTU)"},
    };
    for (const auto& check : checks) {
        EXPECT_EQ(count(*db_, check.sql), 0) << check.what;
    }
}

TEST_F(DemoContent, DocumentTotalsMatchTheirPositionsAndVatRows) {
    auto& db = *db_;
    // Invoices and receipts: net = the positions' net and the costs in the tax base (in złoty:
    // at the document's rate unless they are stated in złoty); net and gross = the VAT rows.
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY d where d.TYP_DOKUMENTU in ('s','z') "
                    "and abs(d.WARTOSC_NETTO - (select isnull(sum(p.WARTOSC_NETTO), 0) from "
                    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
                    "d.ID_DOKUMENTU_HANDLOWEGO) - (select isnull(sum(case when d.DOK_WAL = 1 and "
                    "isnull(d.KOSZTY_W_PLN, 0) = 0 then round(k.WARTOSC_NETTO * d.KURS_WAL, 2) "
                    "else k.WARTOSC_NETTO end), 0) from KOSZT_DOK_HANDL k where "
                    "k.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
                    "k.BEZ_WPLYWU_NA_VAT = 0)) > 0.001"),
              0);
    EXPECT_GT(count(db, "select count(*) from KOSZT_DOK_HANDL where BEZ_WPLYWU_NA_VAT = 0"), 0);
    EXPECT_EQ(
        count(db,
              "select count(*) from DOKUMENT_HANDLOWY d where abs(d.WARTOSC_BRUTTO - "
              "(select isnull(sum(v.NETTO + v.VAT), 0) from INTER_DOKH_VAT v where "
              "v.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)) > 0.001 or "
              "abs(d.WARTOSC_NETTO - (select isnull(sum(v.NETTO), 0) from INTER_DOKH_VAT v where "
              "v.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)) > 0.001"),
        0);
    // The VAT of a rate is the rate applied to the rate's net sum, to the grosz (for a
    // correction it is the change of that VAT, checked below through the totals).
    EXPECT_EQ(count(db,
                    "select count(*) from INTER_DOKH_VAT v join STAWKA_VAT s on s.KOD_VAT = "
                    "v.KOD_VAT join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = "
                    "v.ID_DOKUMENTU_HANDLOWEGO where d.TYP_DOKUMENTU in ('s','z') and "
                    "abs(v.VAT - round(v.NETTO * s.STAWKA / 100, 2)) > 0.0051"),
              0);
    // A correction holds the change: after-state positions less the corrected ones.
    EXPECT_GT(count(db, "select count(*) from DOKUMENT_HANDLOWY where TYP_DOKUMENTU = 'ks'"), 0);
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY k where k.TYP_DOKUMENTU = 'ks' and "
                    "abs(k.WARTOSC_NETTO - ((select isnull(sum(p.WARTOSC_NETTO), 0) from "
                    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
                    "k.ID_DOKUMENTU_HANDLOWEGO) - (select isnull(sum(p.WARTOSC_NETTO), 0) from "
                    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
                    "k.ID_DOK_KORYGOWANEGO))) > 0.001"),
              0);
}

// A position states its unit price before the discount and the discount signed (below 0 off
// the price, above it a mark-up; a second discount on top of the first); its value is the price
// after the discounts, rounded to the grosz, times its quantity in its own unit, to the grosz,
// in złoty and in the document's currency alike. A position taken back counts negative.
TEST_F(DemoContent, PositionValuesArePricesAfterTheirDiscountsTimesTheQuantities) {
    auto& db = *db_;
    const auto mismatches = [&db](const std::string& price, const std::string& value) {
        const std::string discount =
            "(100 + isnull(RABAT, 0) + isnull(RABAT2, 0) + isnull(RABAT, 0) * isnull(RABAT2, 0) "
            "/ 100)";
        return count(db, "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where " + price +
                             " is not null and abs(abs(" + value + ") - abs(round(round(" + price +
                             " * " + discount +
                             " / 100, 2) * ILOSC / isnull(nullif(PRZELICZNIK, "
                             "0), 1), 2))) > 0.0051");
    };
    EXPECT_EQ(mismatches("CENA_NETTO", "WARTOSC_NETTO"), 0);
    EXPECT_EQ(mismatches("CENA_NETTO_WAL", "WARTOSC_NETTO_WAL"), 0);
    // The sales of the main stream and the invoice cases give discounts: each of them has its
    // price after the discount below the price it states.
    EXPECT_GT(count(db,
                    "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RABAT < 0 and "
                    "WARTOSC_NETTO < CENA_NETTO * ILOSC - 0.005"),
              500);
    EXPECT_EQ(count(db, "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RABAT > 0"), 0);
    // The gross price before the discount is the net one with its VAT.
    EXPECT_EQ(count(db,
                    "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join STAWKA_VAT s on "
                    "s.KOD_VAT = p.KOD_VAT where p.RABAT < 0 and abs(p.CENA_BRUTTO - "
                    "round(p.CENA_NETTO * (100 + s.STAWKA) / 100, 2)) > 0.0051"),
              0);
}

// The total discount of a document, as the invoice printout asks the server for it: the net
// invoice of the cases sells ten packs of tea at 12.00 less 10 %.
TEST_F(DemoContent, TheTotalDiscountOfADiscountedInvoiceIsBelowZero) {
    auto& db = *db_;
    const std::string invoice =
        single(db,
               "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d where "
               "d.ID_PLATNIKA <> d.ID_KONTRAHENTA and d.BRUTTO_NETTO = 'Netto' and "
               "d.DATA_WYSTAWIENIA = " +
                   std::to_string(dayNumber(2026, 12, 1)));
    EXPECT_EQ(
        std::stod(single(db, "call QF_PodajKwoteRabatuDokHandlowego(" + invoice + ",0,'Netto')")),
        -12.0);
    EXPECT_EQ(
        std::stod(single(db, "call QF_PodajKwoteRabatuDokHandlowego(" + invoice + ",0,'Brutto')")),
        -14.76);
}

// Returnable packaging sold is handed out less what the customer brings back: its quantity is
// the crates issued less those received, as the invoice's packaging list values it.
TEST_F(DemoContent, PackagingSoldIsTheCratesHandedOutLessThoseTakenBack) {
    auto& db = *db_;
    const std::string sold =
        "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_HANDLOWY d on "
        "d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO where p.RODZAJ_ARTYKULU = 'O' and "
        "d.TYP_DOKUMENTU = 's' and d.DOK_KOREKTY is null";
    EXPECT_GT(count(db, sold), 0);
    EXPECT_EQ(count(db, sold + " and (p.OPAKOWANIA_WYDANO is null or p.OPAKOWANIA_PRZYJETO is "
                               "null or abs(p.OPAKOWANIA_WYDANO - p.OPAKOWANIA_PRZYJETO - p.ILOSC) "
                               "> 0.0001)"),
              0);
    EXPECT_GE(count(db, sold + " and p.OPAKOWANIA_PRZYJETO > 0 and d.DATA_WYSTAWIENIA >= " +
                            std::to_string(dayNumber(2026, 12, 1))),
              2);
}

TEST_F(DemoContent, SettlementsAgreeWithTheirDocumentsAndPayments) {
    auto& db = *db_;
    // A trade document's settlement is the document's value; in an advance chain, what its
    // advance rows take.
    EXPECT_EQ(count(db,
                    "select count(*) from ROZRACHUNEK r join DOKUMENT_HANDLOWY d on "
                    "r.TYP_DOK = 'h' and d.ID_DOKUMENTU_HANDLOWEGO = r.ID_DOKUMENTU where "
                    "abs(r.WARTOSC_BRUTTO - "
                    "isnull((select sum(f.NETTO + f.VAT) from INTER_DOKH_VAT_FZAL f where "
                    "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO), d.WARTOSC_BRUTTO)) "
                    "> 0.001 or r.ID_PLATNIKA <> d.ID_PLATNIKA"),
              0);
    EXPECT_EQ(count(db,
                    "select count(*) from ROZRACHUNEK r where abs(r.RAZEM_ZAPLACONO - (select "
                    "isnull(sum(i.KWOTA), 0) from INTER_FIN_ROZRACH i where i.ID_ROZRACHUNKU = "
                    "r.ID_ROZRACHUNKU)) > 0.001 or abs(r.POZOSTALO - (r.WARTOSC_BRUTTO - "
                    "r.RAZEM_ZAPLACONO)) > 0.001"),
              0);
    // Open, partly paid and paid settlements all occur.
    EXPECT_GT(count(db,
                    "select count(*) from ROZRACHUNEK where RAZEM_ZAPLACONO = 0 and "
                    "POZOSTALO > 0"),
              0);
    EXPECT_GT(count(db,
                    "select count(*) from ROZRACHUNEK where RAZEM_ZAPLACONO > 0 and "
                    "POZOSTALO > 0"),
              0);
    EXPECT_GT(count(db, "select count(*) from ROZRACHUNEK where POZOSTALO = 0"), 0);
    // Each month's report of a cash desk or bank account opens with the previous month's
    // closing balance.
    EXPECT_EQ(count(db,
                    "select count(*) from RAPORT_KAS_BANK a join RAPORT_KAS_BANK b on "
                    "b.ID_FIRMY = a.ID_FIRMY and b.RODZAJ = a.RODZAJ and b.ID_RACHUNKU_KASY = "
                    "a.ID_RACHUNKU_KASY and b.DATA_OD = a.DATA_DO + 1 where abs(b.SALDO_POCZATKOWE "
                    "- a.SALDO_KONCOWE) > 0.001"),
              0);
}

TEST_F(DemoContent, DatesLieOnWorkingDaysOf2025And2026) {
    auto& db = *db_;
    const int first = dayNumber(2025, 1, 1);
    const int last = dayNumber(2026, 12, 31);
    EXPECT_EQ(first, 81819);
    // But for the farmer's purchase of 30 June and 1 July 2009 (the day before the funds'
    // deductions began and their first day), and the invoice of 30 June corrected that day and
    // the next, with their goods receipts.
    const std::string farmer =
        std::to_string(dayNumber(2009, 6, 30)) + ", " + std::to_string(dayNumber(2009, 7, 1));
    EXPECT_EQ(count(db, "select count(*) from DOKUMENT_HANDLOWY where DATA_WYSTAWIENIA in (" +
                            farmer + ")"),
              5);
    for (const std::string& sql :
         {"select min(DATA_WYSTAWIENIA), max(DATA_WYSTAWIENIA) from DOKUMENT_HANDLOWY where "
          "DATA_WYSTAWIENIA not in (" +
              farmer + ")",
          "select min(DATA), max(DATA) from DOKUMENT_MAGAZYNOWY where DATA not in (" + farmer + ")",
          std::string("select min(DATA), max(DATA) from DOKUMENT_FINANSOWY")}) {
        auto cursor = db.run(sql);
        ASSERT_TRUE(cursor->next());
        EXPECT_GE(std::stoi(cursor->text(0)), first) << sql;
        EXPECT_LE(std::stoi(cursor->text(1)), last) << sql;
    }
    auto cursor = db.run("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY");
    while (cursor->next()) {
        ASSERT_LT(weekday(std::stoi(cursor->text(0))), 5) << cursor->text(0);
    }
}

TEST_F(DemoContent, ContractorsHaveValidTaxNumbersAndPolishData) {
    auto& db = *db_;
    // EU contractors carry their VAT number with the country's prefix.
    auto cursor = db.run("select NIP from KONTRAHENT where NIP <> '' and SYM_KRAJU = 'PL'");
    const int weights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int checked = 0;
    while (cursor->next()) {
        const std::string nip = cursor->text(0);
        ASSERT_EQ(nip.size(), 10u) << nip;
        int sum = 0;
        for (int i = 0; i < 9; ++i) {
            sum += (nip[i] - '0') * weights[i];
        }
        ASSERT_EQ(sum % 11, nip[9] - '0') << nip;
        ++checked;
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(count(db,
                    "select count(*) from KONTRAHENT where NAZWA_PELNA like '%ł%' or "
                    "MIEJSCOWOSC like '%ó%' or MIEJSCOWOSC like '%ź%'"),
              0);
    // Some contractors moved: a later address, valid from a day inside the period.
    EXPECT_GT(count(db,
                    "select count(*) from ADRESY_KONTRAHENTA a join KONTRAHENT k on "
                    "k.ID_KONTRAHENTA = a.ID_KONTRAHENTA where a.MIEJSCOWOSC <> '' and "
                    "a.DATA > 81819"),
              0);
    EXPECT_GT(count(db, "select count(*) from KONTAKT where DOMYSLNY = 1 and E_MAIL like '%@%'"),
              0);
}

TEST_F(DemoContent, HoldsTheContractorListsCasesInBothCompanies) {
    auto& db = *db_;
    struct Case {
        const char* what;
        const char* condition;  // on KONTRAHENT k
    };
    const Case cases[] = {
        {"trade blocked", "k.ZABLOKOWANY = 1 and k.BLOKOWANIE = 1"},
        {"only flagged", "k.BLOKOWANIE = 1 and k.ZABLOKOWANY = 0"},
        {"EU", "k.KONTRAHENTUE = 1 and k.SYM_KRAJU <> 'PL'"},
        {"supplier only", "k.DOSTAWCA = 1 and k.ODBIORCA = 0"},
        {"customer only", "k.DOSTAWCA = 0 and k.ODBIORCA = 1"},
        {"both", "k.DOSTAWCA = 1 and k.ODBIORCA = 1"},
        {"paid by another",
         "exists (select 1 from KONTRAHENT p where p.ID_KONTRAHENTA = k.ID_PLATNIKA and "
         "p.ID_FIRMY = k.ID_FIRMY and p.ID_KONTRAHENTA <> k.ID_KONTRAHENTA)"},
        {"salesman",
         "exists (select 1 from PRACOWNIK e where e.ID_PRACOWNIKA = k.ID_HANDLOWCA "
         "and e.ID_FIRMY = k.ID_FIRMY and e.STANOWISKO = 'Przedstawiciel handlowy')"},
        {"long classification",
         "exists (select 1 from KLASYFIKACJA_KONTRAHENTA c where c.ID_KLASYFIKACJI = "
         "k.ID_KLASYFIKACJI and c.ID_FIRMY = k.ID_FIRMY and len(c.NAZWA) > 29)"},
        {"long price group",
         "exists (select 1 from GRUPA_KONTRAHENTA g where g.ID_GRUPY = "
         "k.ID_GRUPY and g.ID_FIRMY = k.ID_FIRMY and len(g.NAZWA) > 29)"},
        {"barcode with an apostrophe", "k.KOD_KRESKOWY like '%''%'"},
        {"warning", "k.POKAZUJ_OSTRZEZENIE = 1"},
        {"bank account",
         "exists (select 1 from RACHUNEK_KONTRAHENTA r where r.ID_RACHUNKU = "
         "k.ID_RACHUNKU and r.ID_KONTRAHENTA = k.ID_KONTRAHENTA)"},
        {"credit limit", "k.LIMIT_KUPIECKI > 0"},
        {"payment terms", "k.TERMIN_NALEZNOSCI > 0 and k.TERMIN_ZOBOWIAZAN > 0"},
    };
    for (const Case& c : cases) {
        for (int company : {1, 2}) {
            EXPECT_GT(
                count(db, std::string("select count(*) from KONTRAHENT k where k.ID_FIRMY = ") +
                              std::to_string(company) + " and " + c.condition),
                0)
                << c.what << ", company " << company;
        }
    }
    // One contractor is held by another user (user 2's semaphore), the others are free.
    EXPECT_EQ(count(db, "select count(*) from KONTRAHENT where SEMAFOR > 0"), 2);
    EXPECT_EQ(single(db, "select min(SEMAFOR) from KONTRAHENT where SEMAFOR > 0"), "2");
    // A correspondence address that differs from the seat in street, postcode and town.
    EXPECT_GT(count(db,
                    "select count(*) from KONTRAHENT where ULICA_LOKAL_KOR <> ULICA_LOKAL and "
                    "KOD_POCZTOWY_KOR <> KOD_POCZTOWY and MIEJSCOWOSC_KOR <> MIEJSCOWOSC"),
              0);
    // Every contractor has its RAKS account code; classifier values are in POLE1..POLE10 and in
    // the classifier store alike, and one contractor has all ten (the last one 100 characters).
    EXPECT_EQ(
        count(db, "select count(*) from KONTRAHENT where isnull(RAKS_KOD_KONTRAHENTA, '') = ''"),
        0);
    EXPECT_EQ(count(db, "select count(*) from KLASYFIKATOR_KOLUMNA where RODZAJ = 'Kontrahent'"),
              10);
    EXPECT_EQ(count(db,
                    "select count(*) from KONTRAHENT where POLE1 <> '' and POLE2 <> '' and "
                    "POLE3 <> '' and POLE4 <> '' and POLE5 <> '' and POLE6 <> '' and "
                    "POLE7 <> '' and POLE8 <> '' and POLE9 <> '' and len(POLE10) = 100"),
              1);
    std::string mismatches = "select count(*) from KONTRAHENT k where 0";
    for (int n = 1; n <= 10; ++n) {
        const std::string pole = "k.POLE" + std::to_string(n);
        mismatches += " or isnull(" + pole +
                      ", '') <> isnull((select v.WARTOSC from KLASYFIKATOR_WARTOSC v where "
                      "v.RODZAJ = 'Kontrahent' and v.ID = k.ID_KONTRAHENTA and v.NR = " +
                      std::to_string(n) + "), '')";
    }
    EXPECT_EQ(count(db, mismatches), 0);
}

TEST(DemoGenerator, FirstCompanyGetsOneHundredFiftyContractorsAScale) {
    // The contractor list's benchmark needs at least 50,000 contractors in the first company:
    // scale 340 gives 51,030 (the bulk, the retail customer, eighteen cases, six farmers, three
    // EU suppliers and the VAT-RR list's two farmers).
    auto db = SqliteConnection::open(":memory:");
    generate(*db, Options{2, 5});
    EXPECT_EQ(count(*db, "select count(*) from KONTRAHENT where ID_FIRMY = 1"),
              2 * 150 + 1 + 18 + 6 + 3 + 2);
}

TEST_F(DemoContent, CatalogueOffersTheModelReportsAndUsersHoldEveryRight) {
    auto& db = *db_;
    EXPECT_EQ(single(db, "select NAZWA from RAPORT where ID_RAPORTU = 11"), "Najlepsi odbiorcy");
    EXPECT_EQ(single(db, "select NAZWA from RAPORT where ID_RAPORTU = 52"), "Najlepsi dostawcy");
    // Built-in printouts have the fixed ids 1 to 400; reports the users added come after them.
    EXPECT_EQ(count(db,
                    "select count(*) from RAPORT where (CRYSTAL = 0 and (ID_RAPORTU < 1 or "
                    "ID_RAPORTU > 400)) or (CRYSTAL <> 0 and ID_RAPORTU <= 400)"),
              0);
    EXPECT_GT(count(db,
                    "select count(*) from INTER_RAPORTMENU where ID_MENU = 'ANAL_SPRZ' and "
                    "ID_RAPORTU = 11"),
              0);
    // Every user holds every right but the warehouse cases' one, who may not see purchase
    // prices.
    EXPECT_EQ(count(db,
                    "select count(*) from UZYTKOWNIK where ADMINISTRATOR <> 1 and LOGIN <> "
                    "'jmagazynier'"),
              0);
    EXPECT_EQ(count(db,
                    "select count(*) from UZYTKOWNIK u join UPRAWNIENIE r on r.ID_UZYTKOWNIKA = "
                    "u.ID_UZYTKOWNIKA where u.LOGIN = 'jmagazynier' and r.KOD = 'ArtykCenOZ' and "
                    "r.DOZWOLONE = 0"),
              1);
    EXPECT_EQ(count(db,
                    "select count(*) from RAPORT r where not exists (select 1 from "
                    "DOSTEPDORAPORTOW a join UZYTKOWNIKGRUPY g on g.ID_GRUPY = a.ID_GRUPY "
                    "where a.ID_RAPORTU = r.ID_RAPORTU and g.ID_UZYTKOWNIKA = 2)"),
              0);
    EXPECT_EQ(single(db,
                     "select p.WARTOSC from WARIANT w join WARIANT_PARAMETR p on "
                     "p.ID_WARIANTU = w.ID_WARIANTU where w.ID_RAPORTU = 11 and p.KLUCZ = "
                     "'Top'"),
              "10");
}

// What the report choice needs: Crystal, report-server and wizard reports where the lists
// offer them, invoices for receipts, an invoice already printed on the fiscal printer, one held
// by another user, and an RO document linked to its goods issue.
TEST_F(DemoContent, OffersTheCasesOfTheReportChoice) {
    auto& db = *db_;
    struct Case {
        const char* what;
        const char* sql;
        long long expected;
    };
    const std::vector<Case> cases = {
        {"Crystal reports, one file installed and one not",
         "select count(*) from RAPORT where CRYSTAL = 1 and PLIK in "
         "('Raporty\\SprzedazRegiony.rpt', 'Raporty\\MarzaGrupy.rpt')",
         2},
        {"a report-server report with every flag, a condition with an apostrophe and a key",
         "select count(*) from RAPORT where CRYSTAL = 4 and PAR_FIRMA = 1 and PAR_MAGAZYN = 1 "
         "and PAR_OBIEKT = 1 and PAR_ZAKRES_DO = 1 and PAR_ZAKRES_OD = 1 and PAR_FILTR = 1 and "
         "PAR_OPIS_ZAKRESU = 1 and WARUNEK like '%''%' and KLUCZ <> '' and PLIK <> ''",
         1},
        {"a wizard report of the catalogue, besides the wizard's own saved ones",
         "select count(*) from RAPORT where CRYSTAL = 3 and OPIS not like 'Generator%'", 1},
        {"outside reports offered at the sales analyses",
         "select count(*) from INTER_RAPORTMENU i join RAPORT r on r.ID_RAPORTU = i.ID_RAPORTU "
         "where i.ID_MENU = 'ANAL_SPRZ' and r.CRYSTAL in (1, 3, 4)",
         4},
        {"outside reports offered at the trade documents",
         "select count(*) from INTER_RAPORTMENU i join RAPORT r on r.ID_RAPORTU = i.ID_RAPORTU "
         "where i.ID_MENU = 'QD_ZEST_DH' and r.CRYSTAL in (1, 4)",
         2},
        {"one report at the cash-report place",
         "select count(*) from INTER_RAPORTMENU where ID_MENU = 'QF_RapKAS'", 1},
        {"invoices for receipts of type FN, no turnover, each with positions",
         "select count(*) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU "
         "= d.ID_TYPU where t.SYGNATURA = 'FN' and d.TRYBREJESTRACJI = 2 and exists (select 1 "
         "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
         "d.ID_DOKUMENTU_HANDLOWEGO)",
         5},
        {"one sales invoice printed on the fiscal printer",
         "select count(*) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU "
         "= d.ID_TYPU where t.SYGNATURA = 'FV' and d.FISKALNY_OK = 1",
         1},
        {"two trade documents held, one by user 2, one by user 3 (the Vemor export's case)",
         "select count(*) from DOKUMENT_HANDLOWY where SEMAFOR is not null", 2},
        {"the held one", "select count(*) from DOKUMENT_HANDLOWY where SEMAFOR = 2", 1},
        {"an RO document linked to the goods issue of a sales invoice",
         "select count(*) from DOKUMENT_MAGAZYNOWY r join TYP_DOKUMENTU_MAGAZYNOWEGO t on "
         "t.ID_TYPU = r.ID_TYPU join DOKUMENT_MAGAZYNOWY w on w.ID_DOK_MAGAZYNOWEGO = r.ID_RO "
         "join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = w.ID_DOKUMENTU_HANDLOWEGO where "
         "t.SYGNATURA = 'RO' and d.FISKALNY_OK = 1",
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(count(db, c.sql), c.expected) << c.what;
    }
    // Written as the choice compares it, case and all.
    EXPECT_EQ(single(db, "select ID_MENU from INTER_RAPORTMENU where ID_MENU = 'QF_RapKAS'"),
              "QF_RapKAS");
    // The choice's own lookups find the RO document from its goods issue and back.
    const std::string ro =
        single(db, "select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where ID_RO <> 0");
    const std::string wz = single(
        db, "select id_ro from dokument_magazynowy with (nolock) where id_dok_magazynowego=" + ro);
    EXPECT_EQ(single(db,
                     "select id_dok_magazynowego from dokument_magazynowy with (nolock) where "
                     "id_ro=" +
                         wz),
              ro);
}

TEST(DemoGenerator, WritesTheInstalledReportFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv_demo_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    writeReportFiles(folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Raporty" / "SprzedazRegiony.rpt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Raporty" / "MarzaGrupy.rpt"));
    std::filesystem::remove_all(folder);
}

// The ranking of best customers, as the model report asks for it, for each company: both
// companies have their own customers and turnover.
TEST_F(DemoContent, BestCustomersDifferByCompany) {
    std::vector<std::vector<std::string>> rankings;
    for (int company : {1, 2}) {
        auto cursor = db_->run(
            "select top 10 k.nazwa, o.obrot, k.id_firmy from kontrahent k, (select "
            "sum(wartosc_netto) obrot, id_kontrahenta  from dokument_handlowy  where id_firmy = " +
            std::to_string(company) +
            "  and   DATA_SPRZEDAZY between 81819 and 82548  and   (TYP_DOKUMENTU = 's' or "
            "TYP_DOKUMENTU = 'ks')  and   (TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3)  group "
            "by id_kontrahenta) o where k.id_kontrahenta = o.id_kontrahenta order by o.obrot "
            "DESC");
        std::vector<std::string> names;
        double previous = 1e300;
        while (cursor->next()) {
            EXPECT_EQ(cursor->text(2), std::to_string(company));
            const double turnover = std::stod(cursor->text(1));
            EXPECT_LE(turnover, previous);
            previous = turnover;
            names.push_back(cursor->text(0));
        }
        EXPECT_EQ(names.size(), 10u) << "company " << company;
        rankings.push_back(names);
    }
    EXPECT_NE(rankings[0], rankings[1]);
}

TEST_F(DemoContent, HoldsTheInvoicePrintoutsCases) {
    auto& db = *db_;
    // On the sales documents of the first company: DOKUMENT_HANDLOWY d, its type t.
    const std::string invoices =
        "select count(*) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = "
        "d.ID_TYPU where d.ID_FIRMY = 1 and ";
    // The rates present on one document.
    const std::string rates =
        "(select count(distinct v.KOD_VAT) from INTER_DOKH_VAT v where "
        "v.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)";
    const std::string positions =
        "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join ARTYKUL a on a.ID_ARTYKULU "
        "= p.ID_ARTYKULU where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and ";
    struct Case {
        const char* what;
        std::string sql;
    };
    const Case cases[] = {
        {"net invoice with all five rates",
         invoices + "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and " + rates + " = 5"},
        {"gross invoice with packaging and several rates",
         invoices + "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Brutto' and " + rates + " >= 3 and " +
             positions + "p.RODZAJ_ARTYKULU = 'O')"},
        {"serial codes on an invoice",
         invoices + "t.SYGNATURA = 'FV' and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
                    "join KOD_EGZEMPLARZA e on e.ID_POZYCJI_DOK_MAG = p.ID_POZ_DOK_MAG where "
                    "p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)"},
        {"lot and expiry on an invoice",
         invoices + "d.DATA_WYSTAWIENIA >= " + std::to_string(dayNumber(2026, 12, 1)) + " and " +
             positions + "p.NR_SERII <> '' and p.DATA_WAZNOSCI > d.DATA_WYSTAWIENIA)"},
        {"FW in EUR, zero-rated",
         invoices + "t.SYGNATURA = 'FW' and d.SYM_WAL = 'EUR' and d.DOK_WAL = 1 and "
                    "d.KURS_WAL > 1 and d.DATA_KURSU < d.DATA_WYSTAWIENIA and d.WARTOSC_NETTO = "
                    "d.WARTOSC_BRUTTO and d.WARTOSC_NETTO_WAL > 0"},
        {"FW in USD with taxed positions",
         invoices + "t.SYGNATURA = 'FW' and d.SYM_WAL = 'USD' and d.WARTOSC_BRUTTO_WAL > "
                    "d.WARTOSC_NETTO_WAL"},
        {"FUE to an EU contractor",
         invoices +
             "t.SYGNATURA = 'FUE' and d.TROJSTRONNY_UE = 0 and exists (select 1 from "
             "KONTRAHENT k where k.ID_KONTRAHENTA = d.ID_KONTRAHENTA and k.KONTRAHENTUE = 1)"},
        {"simplified FUE", invoices + "t.SYGNATURA = 'FUE' and d.TROJSTRONNY_UE = 1"},
        {"domestic invoice in a currency",
         invoices + "t.SYGNATURA = 'FV' and d.KRAJOWY_W_WALUCIE = 1 and d.SYM_WAL = 'EUR'"},
        {"MP invoice", invoices + "d.MP = 1"},
        {"grouped invoice with an article on several positions",
         invoices + "d.GRUPOWANIE = 1 and exists (select p.ID_ARTYKULU from "
                    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
                    "d.ID_DOKUMENTU_HANDLOWEGO group by p.ID_ARTYKULU having count(*) > 1)"},
        {"payer other than the recipient",
         invoices + "t.SYGNATURA = 'FV' and d.ID_PLATNIKA <> d.ID_KONTRAHENTA"},
        {"receipt of a customer, nothing issued for it",
         invoices + "t.SYGNATURA = 'PR' and isnull(d.NUMER_PARAGONU, '') = '' and exists (select "
                    "1 from KONTRAHENT k where k.ID_KONTRAHENTA = d.ID_KONTRAHENTA and k.NAZWA <> "
                    "'Sprzedaż detaliczna')"},
        {"receipt whose document begins with P",
         invoices + "t.SYGNATURA = 'PR' and d.NUMER_PARAGONU like 'P%'"},
        {"receipt with another document",
         invoices + "t.SYGNATURA = 'PR' and d.NUMER_PARAGONU like 'FV%'"},
        {"FN invoice with the receipts that point at it",
         invoices + "t.SYGNATURA = 'FN' and d.TRYBREJESTRACJI = 2 and (select count(*) from "
                    "DOKUMENT_HANDLOWY r where r.ID_FIRMY = d.ID_FIRMY and r.NUMER_PARAGONU = "
                    "d.NUMER) = 2"},
        {"customer's own names and indexes on an invoiced article",
         invoices + "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join "
                    "CENNIK_KONTRAHENTA c on c.ID_ARTYKULU = p.ID_ARTYKULU and c.ID_KONTRAHENTA = "
                    "d.ID_KONTRAHENTA where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
                    "c.NAZWA_ARTYKULU <> '' and c.INDEKS <> '')"},
        {"KGO price and certificate on an invoice",
         invoices + positions + "a.CENA_KGO > 0) and " + positions + "a.NAZWA_CERTYFIKATU <> '')"},
        {"PKWiU 00.00.00-00.00 and a second name",
         invoices + positions + "a.PKWIU = '00.00.00-00.00') and " + positions + "a.NAZWA2 <> '')"},
        {"position description", invoices + positions + "p.OPIS <> '')"},
        {"trade-document classifier values",
         invoices + "exists (select 1 from KLASYFIKATOR_WARTOSC w where w.RODZAJ = "
                    "'Dokument_handlowy' and w.ID = d.ID_DOKUMENTU_HANDLOWEGO)"},
    };
    for (const Case& c : cases) {
        EXPECT_GT(count(db, c.sql), 0) << c.what;
    }
    // The invoiced articles' weight units, each one; "KG" apart from "kg" by its first letter's
    // code, as texts compare without case.
    for (const std::string unit : {"g", "dkg", "kg", "t", "KG"}) {
        EXPECT_GT(count(db, invoices + positions + "a.WAGA > 0 and a.JED_WAGI = '" + unit +
                                "' and ascii(a.JED_WAGI) = ascii('" + unit + "'))"),
                  0)
            << unit;
    }
    // Classifier columns of trade documents, for the option windows' checklist.
    EXPECT_GE(count(db,
                    "select count(*) from KLASYFIKATOR_KOLUMNA where RODZAJ = "
                    "'Dokument_handlowy' and UZYWANY = 1"),
              2);
    // Configuration the printout reads, the headers and a warehouse header.
    for (const char* setting : {"NagDokMag|Tak", "IBAN|Tak", "TermPlatOdDaty|Wystawienia"}) {
        const std::string text(setting);
        const auto bar = text.find('|');
        EXPECT_EQ(single(db, "select WARTOSC from PARAMETR_KONFIGURACJI where KLUCZ = '" +
                                 text.substr(0, bar) + "'"),
                  text.substr(bar + 1));
    }
    EXPECT_GT(count(db, "select count(*) from FIRMA where NAGLOWEK1 <> '' and NAGLOWEK2 <> ''"), 0);
    EXPECT_GT(count(db, "select count(*) from MAGAZYN where NAGLOWEK <> ''"), 0);
    EXPECT_GT(count(db, "select count(*) from KONTAKT where E_MAIL <> ''"), 0);
    EXPECT_GT(count(db, "select count(*) from KONTAKT where isnull(E_MAIL, '') = ''"), 0);
}

// A day number as the date it stands for, worked out apart from the generator's calendar: day 0
// is 28 December 1800 (day 36163 is 1 January 1900).
std::string dateOf(long long day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{year{1800} / December / 28} + days{day}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The rows of a statement, the columns of each joined by "|".
std::vector<std::string> lines(SqliteConnection& db, const std::string& sql) {
    std::vector<std::string> out;
    auto cursor = db.run(sql);
    while (cursor->next()) {
        std::string line;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            if (i > 0) {
                line += '|';
            }
            line += cursor->text(i);
        }
        out.push_back(line);
    }
    return out;
}

// The interest tables' rate periods start on the days the rates changed.
// The order printouts' cases: both kinds, an order in euro, long and edited names, the
// customer's own names, descriptions over several lines, discounts and mark-ups, a long order,
// one number twice in a warehouse and again in another, serial codes delivered and to deliver,
// classifier values and an employee.
// The orders (z) and the order positions with their articles (a, b) that meet a condition.
const std::string kOrdersWhere = "select count(*) from ZAMOWIENIE_V z where ";
const std::string kPositionsWhere =
    "select count(*) from POZYCJA_ZAMOWIENIA_V a join ARTYKUL b on b.ID_ARTYKULU = a.ID_ARTYKULU "
    "where ";

// A case the demo must hold: at least so many rows of a count.
struct DemoCase {
    const char* what;
    std::string sql;
    long long atLeast = 1;
};

void expectCases(SqliteConnection& db, const std::vector<DemoCase>& cases) {
    for (const DemoCase& c : cases) {
        EXPECT_GE(count(db, c.sql), c.atLeast) << c.what;
    }
}

TEST_F(DemoContent, HoldsTheOrderPrintoutsCases) {
    auto& db = *db_;
    const std::string& orders = kOrdersWhere;
    const std::string& positions = kPositionsWhere;
    expectCases(
        db,
        {
            {"customer order with an employee and a customer's number",
             orders + "z.RODZAJ_TXT = 'od odbiorcy' and z.ID_PRACOWNIKA > 0 and "
                      "z.NR_ZAMOWIENIA_KLIENTA <> '' and z.ZALICZKA > 0"},
            {"supplier order", orders + "z.RODZAJ = 'D' and z.RODZAJ_TXT = 'do dostawcy'"},
            {"customer order in euro",
             orders + "z.RODZAJ = 'O' and z.SYM_WAL = 'EUR' and z.DOK_WAL = 1 and "
                      "z.WARTOSC_NETTO > 3 * z.WARTOSC_NETTO_WAL"},
            {"supplier order in euro", orders + "z.RODZAJ = 'D' and z.DOK_WAL = 1"},
            {"order of 40 positions and more",
             orders + "(select count(*) from POZYCJA_ZAMOWIENIA p where p.ID_ZAMOWIENIA = "
                      "z.ID_ZAMOWIENIA) >= 40"},
            {"number twice in a warehouse",
             orders +
                 "exists (select 1 from ZAMOWIENIE o where o.NUMER = z.NUMER and o.ID_MAGAZYNU "
                 "= z.ID_MAGAZYNU and o.ID_ZAMOWIENIA > z.ID_ZAMOWIENIA)"},
            {"number in two warehouses",
             orders +
                 "exists (select 1 from ZAMOWIENIE o where o.NUMER = z.NUMER and o.ID_MAGAZYNU "
                 "<> z.ID_MAGAZYNU)"},
            {"number with an apostrophe", orders + "z.NUMER like '%''%'"},
            {"classifier values", orders + "exists (select 1 from KLASYFIKATOR_WARTOSC k where "
                                           "k.RODZAJ = 'Zamowienie' and k.ID = z.ID_ZAMOWIENIA)"},
            {"name over 120 characters", positions + "len(a.NAZWA) > 120"},
            {"edited name over 35 characters",
             positions + "len(a.NAZWA) between 36 and 50 and a.NAZWA <> b.NAZWA"},
            {"own name differing from the article's",
             positions + "a.NAZWA_INDYWIDUALNA <> b.NAZWA and a.INDEKS_INDYWIDUALNY <> "
                         "a.INDEKS_KATALOGOWY"},
            {"own name equal to the article's", positions + "a.NAZWA_INDYWIDUALNA = b.NAZWA"},
            {"description over lines", positions + "charindex(char(13) + char(10), a.OPIS) > 0"},
            {"discount", positions + "a.NARZUT < 0 and a.CENA_Z_RABATEM < a.CENA_NETTO"},
            {"mark-up", positions + "a.NARZUT > 0 and a.CENA_Z_RABATEM > a.CENA_NETTO"},
            {"quantity with a fraction", positions + "a.ZAMOWIONO = 2.5"},
            {"price with four decimals kept after NARZUT",
             positions + "a.CENA_NETTO = 12.3456 and a.CENA_Z_RABATEM = 12.3456"},
            {"price after a discount with four decimals",
             positions +
                 "a.NARZUT <> 0 and a.CENA_Z_RABATEM * 100 <> round(a.CENA_Z_RABATEM * 100, 0)"},
            {"partly delivered and reserved",
             positions + "a.ZREALIZOWANO > 0 and a.ZREALIZOWANO < a.ZAMOWIONO"},
            {"reserved", positions + "a.ZAREZERWOWANO > 0 and a.TYP = 1"},
            {"barcode", positions + "a.KOD_KRESKOWY <> ''"},
            {"serial codes delivered and to deliver on one position",
             positions + "exists (select 1 from KOD_EGZEMPLARZA k where k.ID_POZYCJI_ZAMOWIENIA = "
                         "a.ID_POZYCJI_ZAMOWIENIA and k.ID_POZYCJI_DOK_MAG > 0) and exists (select "
                         "1 from KOD_EGZEMPLARZA k where k.ID_POZYCJI_ZAMOWIENIA = "
                         "a.ID_POZYCJI_ZAMOWIENIA and k.ID_POZYCJI_DOK_MAG is null)"},
            {"serial codes to deliver only",
             positions + "exists (select 1 from KOD_EGZEMPLARZA k where k.ID_POZYCJI_ZAMOWIENIA = "
                         "a.ID_POZYCJI_ZAMOWIENIA) and not exists (select 1 from KOD_EGZEMPLARZA k "
                         "where k.ID_POZYCJI_ZAMOWIENIA = a.ID_POZYCJI_ZAMOWIENIA and "
                         "k.ID_POZYCJI_DOK_MAG > 0)"},
        });
    EXPECT_EQ(count(db, "select count(*) from KLASYFIKATOR_KOLUMNA where RODZAJ = 'Zamowienie'"),
              3);
    // A position's kind follows its order's.
    EXPECT_EQ(count(db,
                    "select count(*) from POZYCJA_ZAMOWIENIA_V a where a.TYP <> case a.RODZAJ "
                    "when 'O' then 1 else 2 end"),
              0);
}

// What the order list and the article order reports must find besides the printouts' cases.
TEST_F(DemoContent, HoldsTheOrderReportsCases) {
    auto& db = *db_;
    const std::string& orders = kOrdersWhere;
    const std::string& positions = kPositionsWhere;
    expectCases(
        db,
        {
            {"article ordered by customers and from suppliers in one warehouse",
             "select count(*) from ARTYKUL b where exists (select 1 from POZYCJA_ZAMOWIENIA_V a "
             "where a.ID_ARTYKULU = b.ID_ARTYKULU and a.TYP = 1 and a.ID_MAGAZYNU = 1) and exists "
             "(select 1 from POZYCJA_ZAMOWIENIA_V a where a.ID_ARTYKULU = b.ID_ARTYKULU and a.TYP "
             "= 2 "
             "and a.ID_MAGAZYNU = 1)",
             1},
            {"another registration mode", positions + "a.TRYBREJESTRACJI <> 0", 1},
            {"service", positions + "b.RODZAJ = 'Usługa'", 1},
            {"article listed twice on an order",
             "select count(*) from (select a.ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA a group by "
             "a.ID_ZAMOWIENIA, a.ID_ARTYKULU having count(*) > 1) t",
             1},
            {"alternative unit of the article",
             positions +
                 "exists (select 1 from JEDNOSTKA j where j.ID_ARTYKULU = a.ID_ARTYKULU and "
                 "j.SKROT = a.JEDNOSTKA and j.PRZELICZNIK > 1)",
             1},
            {"customer abroad in the EU ordering in euro",
             orders +
                 "z.DOK_WAL = 1 and exists (select 1 from KONTRAHENT k where k.ID_KONTRAHENTA = "
                 "z.ID_KONTRAHENTA and k.SYM_KRAJU <> 'PL' and k.KONTRAHENTUE = 1)",
             1},
            {"values below zero and an advance above them",
             orders + "z.WARTOSC_BRUTTO < 0 and z.ZALICZKA > z.WARTOSC_BRUTTO", 1},
            {"advances", orders + "z.ZALICZKA > 0", 5},
            {"fulfilled and open orders of one warehouse",
             "select count(distinct STAN_ZAM) from ZAMOWIENIA_ARTYKULU_V where ID_MAGAZYNU = 1", 2},
            {"orders in many months", "select count(distinct DATA / 30) from ZAMOWIENIE", 12},
            {"original names", "select count(*) from ARTYKUL where NAZWA_ORYG <> ''", 1},
            {"company's default account at a bank with a SWIFT code",
             "select count(*) from FIRMA f join RACHUNEK_FIRMY r on r.ID_RACHUNKU = f.ID_RACHUNKU "
             "and "
             "r.ID_FIRMY = f.ID_FIRMY join BANKI b on b.ID_BANKU = r.ID_BANKU where b.SWIFT <> ''",
             2},
        });
}

// The last step states each article's warehouse, kind, stock, reservations and base unit: none
// is left empty, and an article of the main stream's has them as its rows make them.
TEST_F(DemoContent, ArticlesStateTheirWarehouseKindStockAndBaseUnit) {
    auto& db = *db_;
    EXPECT_EQ(count(db,
                    "select count(*) from ARTYKUL a left join JEDNOSTKA j on j.ID_JEDNOSTKI = "
                    "a.ID_JEDNOSTKI where a.ID_MAGAZYNU is null or a.RODZAJ is null or a.STAN "
                    "is null or a.ZAREZERWOWANO is null or a.ILOSC_EDYTOWANA is null or "
                    "j.ID_JEDNOSTKI is null or j.ID_ARTYKULU is not null or j.PRZELICZNIK <> 1 "
                    "or j.ID_FIRMY <> a.ID_FIRMY"),
              0);
    EXPECT_EQ(count(db,
                    "select count(*) from ARTYKUL a where a.RODZAJ_ARTYKULU = 'U' and "
                    "a.RODZAJ <> 'Usługa'"),
              0);
    const std::string busy =
        single(db, "select min(ID_ARTYKULU) from ARTYKUL where NAZWA_ORYG <> ''");
    EXPECT_EQ(count(db, "select count(*) from ARTYKUL a where a.ID_ARTYKULU = " + busy +
                            " and a.ID_MAGAZYNU = 1 and a.STAN = (select round(sum(case "
                            "p.RODZAJ_POZYCJI when 'P' then p.ILOSC else -p.ILOSC end), 4) from "
                            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU = a.ID_ARTYKULU "
                            "and p.ID_MAGAZYNU = a.ID_MAGAZYNU)"),
              1);
    // The sums of binary fractions keep a quantity's four places, not their rounding noise.
    EXPECT_EQ(
        count(db,
              "select count(*) from ARTYKUL where abs(STAN * 10000 - round(STAN * 10000, 0)) > "
              "0.000001 or abs(ZAREZERWOWANO * 10000 - round(ZAREZERWOWANO * 10000, 0)) > "
              "0.000001"),
        0);
    const double reserved = std::stod(
        single(db,
               "select sum(p.ZAREZERWOWANO) from POZYCJA_ZAMOWIENIA p join ZAMOWIENIE z on "
               "z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA where p.TYP = 1 and p.TRYBREJESTRACJI = 0 and "
               "z.ID_MAGAZYNU = 1 and p.ID_ARTYKULU = " +
                   busy));
    EXPECT_GT(reserved, 0);
    EXPECT_DOUBLE_EQ(
        std::stod(single(db, "select ZAREZERWOWANO from ARTYKUL where ID_ARTYKULU = " + busy)),
        reserved);
}

// Every order's position values are its prices after NARZUT times its quantity, to the grosz,
// in złoty and in the order's currency; the order's values are their sums; the printouts' orders
// price in both currencies, the gross value at the gross price after NARZUT.
TEST_F(DemoContent, OrderValuesArePositionPricesAfterNarzutTimesQuantities) {
    auto& db = *db_;
    const auto positionMismatches = [&db](const std::string& price, const std::string& value,
                                          const std::string& which) {
        return count(db, "select count(*) from POZYCJA_ZAMOWIENIA_V a where " + which + " and " +
                             price + " is not null and abs(" + value + " - round(" + price +
                             " * a.ZAMOWIONO, 2)) > 0.001");
    };
    EXPECT_EQ(positionMismatches("a.CENA_Z_RABATEM", "a.WARTOSC_NETTO", "1 = 1"), 0);
    const std::string cases = "a.NUMER like 'Z_/W/%'";
    EXPECT_GT(count(db, "select count(*) from POZYCJA_ZAMOWIENIA_V a where " + cases), 50);
    EXPECT_EQ(positionMismatches("a.CENA_Z_RABATEM_BRUTTO", "a.WARTOSC_BRUTTO", cases), 0);
    EXPECT_EQ(positionMismatches("a.CENA_Z_RABATEM_WAL", "a.WARTOSC_NETTO_WAL", cases), 0);
    EXPECT_EQ(positionMismatches("a.CENA_Z_RABATEM_BRUTTO_WAL", "a.WARTOSC_BRUTTO_WAL", cases), 0);
    for (const char* value : {"WARTOSC_NETTO", "WARTOSC_BRUTTO"}) {
        EXPECT_EQ(count(db, std::string("select count(*) from ZAMOWIENIE z where abs(isnull(z.") +
                                value + ", 0) - (select isnull(sum(p." + value +
                                "), 0) from POZYCJA_ZAMOWIENIA p where p.ID_ZAMOWIENIA = "
                                "z.ID_ZAMOWIENIA)) > 0.001"),
                  0)
            << value;
    }
    for (const char* value : {"WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL"}) {
        EXPECT_EQ(count(db, std::string("select count(*) from ZAMOWIENIE z where z.NUMER like "
                                        "'Z_/W/%' and abs(z.") +
                                value + " - (select sum(p." + value +
                                ") from POZYCJA_ZAMOWIENIA p where p.ID_ZAMOWIENIA = "
                                "z.ID_ZAMOWIENIA)) > 0.001"),
                  0)
            << value;
    }
}

TEST_F(DemoContent, InterestRatePeriodsStartOnTheirDates) {
    std::vector<std::string> periods;
    for (const std::string& row :
         lines(*db_,
               "select ID_TABELI, DATA_OD, STOPA from TABELA_ODSETEK_STOPA order by "
               "ID_TABELI, DATA_OD")) {
        const auto bar = row.find('|');
        const auto rate = row.rfind('|');
        periods.push_back(row.substr(0, bar) + " " +
                          dateOf(std::stoll(row.substr(bar + 1, rate - bar - 1))) + " " +
                          row.substr(rate + 1));
    }
    EXPECT_EQ(periods, (std::vector<std::string>{"1 2023-10-05 11.25", "1 2025-07-03 10.75",
                                                 "1 2025-10-09 10.25", "2 2024-01-01 15.75",
                                                 "2 2025-07-01 15.25", "2 2026-01-01 14.75"}));
    EXPECT_EQ(dateOf(std::stoll(single(*db_,
                                       "select DATA_OD from TABELA_ODSETEK where "
                                       "ID_TABELI = 1"))),
              "2023-10-05");
}

// What the registers, the exports and the collective issue read from every document, the main
// stream's as well as the cases'.
TEST_F(DemoContent, DocumentsStateWhatTheRegistersAndExportsRead) {
    auto& db = *db_;
    // A street is stored without its "ul." (or "al.", "pl."): the exports add the word.
    for (const char* table : {"KONTRAHENT", "ADRESY_KONTRAHENTA"}) {
        EXPECT_EQ(count(db, std::string("select count(*) from ") + table +
                                " where ULICA_LOKAL like 'ul.%' or ULICA_LOKAL like 'al.%' or "
                                "ULICA_LOKAL like 'pl.%'"),
                  0)
            << table;
    }
    EXPECT_GT(count(db, "select count(*) from KONTRAHENT where ULICA_LOKAL like 'Mickiewicza %'"),
              0);
    // A warehouse document of a trade document prices as that document does.
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_MAGAZYNOWY m join DOKUMENT_HANDLOWY h on "
                    "h.ID_DOKUMENTU_HANDLOWEGO = m.ID_DOKUMENTU_HANDLOWEGO where m.BRUTTO_NETTO "
                    "is null or m.BRUTTO_NETTO <> h.BRUTTO_NETTO"),
              0);
    // A purchase document states the day it came in.
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY where TYP_DOKUMENTU in ('z', "
                    "'kz') and DATA_WPLYWU is null"),
              0);
    // Only a document of a correction's type carries the correction mark.
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on "
                    "t.ID_TYPU = d.ID_TYPU where (t.DOK_KOREKTY = 1) <> (d.DOK_KOREKTY is not "
                    "null) or d.DOK_KOREKTY = 0"),
              0);
    EXPECT_GT(count(db, "select count(*) from DOKUMENT_HANDLOWY where DOK_KOREKTY is null"), 600);
}

// A sale's purchase value is what its positions cost at their purchase prices (each sale whose
// positions state them, one base unit to a unit); a correction's is the change, as its values
// are. The registers print it as the own cost.
TEST_F(DemoContent, SalesStateTheirPurchaseValues) {
    auto& db = *db_;
    const std::string cost =
        "select ID_DOK_HANDLOWEGO ID, sum(round(ILOSC * CENA_ZAKUPU, 2)) KOSZT, "
        "min(coalesce(CENA_ZAKUPU, 0)) NAJNIZSZA, max(PRZELICZNIK) PRZELICZNIK from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RODZAJ_POZYCJI = 'R' group by ID_DOK_HANDLOWEGO";
    const std::string value =
        "select count(*) from DOKUMENT_HANDLOWY d join (" + cost +
        ") c on c.ID = d.ID_DOKUMENTU_HANDLOWEGO left join WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO w "
        "on w.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO where d.TYP_DOKUMENTU = 's' and "
        "d.DOK_KOREKTY is null and c.NAJNIZSZA > 0 and c.PRZELICZNIK = 1 and ";
    EXPECT_GT(count(db, value + "w.WARTOSC_ZAKUPU_NETTO > 0"), 500);
    EXPECT_EQ(count(db, value + "(w.WARTOSC_ZAKUPU_NETTO is null or abs(w.WARTOSC_ZAKUPU_NETTO - "
                                "c.KOSZT) > 0.005) and not exists (select 1 from "
                                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
                                "d.ID_DOKUMENTU_HANDLOWEGO and p.RODZAJ_POZYCJI = 'P')"),
              0);
    // The main stream's corrections: the cost after less the cost before.
    EXPECT_EQ(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY d join "
                    "WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO w on w.ID_DOK_HANDLOWEGO = "
                    "d.ID_DOKUMENTU_HANDLOWEGO join (" +
                        cost + ") po on po.ID = d.ID_DOKUMENTU_HANDLOWEGO join (" + cost +
                        ") przed on przed.ID = d.ID_DOK_KORYGOWANEGO where d.TYP_DOKUMENTU = "
                        "'ks' and abs(w.WARTOSC_ZAKUPU_NETTO - (po.KOSZT - przed.KOSZT)) > 0.005"),
              0);
    EXPECT_GT(count(db,
                    "select count(*) from DOKUMENT_HANDLOWY d join "
                    "WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO w on w.ID_DOK_HANDLOWEGO = "
                    "d.ID_DOKUMENTU_HANDLOWEGO where d.TYP_DOKUMENTU = 'ks' and "
                    "w.WARTOSC_ZAKUPU_NETTO < 0"),
              5);
}

// A trade document paid in full is settled (ROZLICZONY 1) on the day of its last payment; one
// with something left is not.
TEST_F(DemoContent, PaidDocumentsAreSettledOnTheirLastPayment) {
    auto& db = *db_;
    const std::string payments =
        "select r.ID_DOKUMENTU ID, r.POZOSTALO POZOSTALO, max(f.DATA) OSTATNIA from ROZRACHUNEK r "
        "join INTER_FIN_ROZRACH i on i.ID_ROZRACHUNKU = r.ID_ROZRACHUNKU join DOKUMENT_FINANSOWY "
        "f on f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO where r.TYP_DOK = 'h' "
        "group by r.ID_ROZRACHUNKU, r.ID_DOKUMENTU, r.POZOSTALO";
    const std::string purchases =
        "select count(*) from DOKUMENT_HANDLOWY d join (" + payments +
        ") p on p.ID = d.ID_DOKUMENTU_HANDLOWEGO where d.TYP_DOKUMENTU in ('z', 'kz') and ";
    EXPECT_GT(count(db, purchases + "p.POZOSTALO = 0"), 40);
    EXPECT_EQ(count(db, purchases + "p.POZOSTALO = 0 and (coalesce(d.ROZLICZONY, 0) <> 1 or "
                                    "coalesce(d.DATA_OST_ROZLICZENIA, 0) <> p.OSTATNIA)"),
              0);
    EXPECT_EQ(count(db, purchases + "p.POZOSTALO <> 0 and d.ROZLICZONY = 1"), 0);
    // The same on the sales side.
    EXPECT_EQ(
        count(db, "select count(*) from DOKUMENT_HANDLOWY d join (" + payments +
                      ") p on p.ID = d.ID_DOKUMENTU_HANDLOWEGO where d.TYP_DOKUMENTU = 's' and "
                      "p.POZOSTALO = 0 and (coalesce(d.ROZLICZONY, 0) <> 1 or "
                      "coalesce(d.DATA_OST_ROZLICZENIA, 0) <> p.OSTATNIA)"),
        0);
}

// The VAT rows of every invoice and receipt, recomputed per rate from its positions alone: the
// net sum at the rate, the VAT from the net sum for net-priced documents and from the gross
// sum for gross-priced ones; in the currency too.
TEST_F(DemoContent, VatRowsAgreeWithARecomputationFromThePositions) {
    auto& db = *db_;
    const std::string recomputed =
        "select p.ID_DOK_HANDLOWEGO ID, p.KOD_VAT KOD, s.STAWKA STAWKA, sum(p.WARTOSC_NETTO) N, "
        "sum(p.WARTOSC_BRUTTO) B, sum(p.WARTOSC_NETTO_WAL) NW from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
        "p join STAWKA_VAT s on s.KOD_VAT = p.KOD_VAT group by p.ID_DOK_HANDLOWEGO, p.KOD_VAT, "
        "s.STAWKA";
    const std::string invoices =
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.BRUTTO_NETTO from DOKUMENT_HANDLOWY d where "
        "d.TYP_DOKUMENTU = 's' and d.DOK_KOREKTY is null";
    // Every rate of the positions has its VAT row with the same net and VAT.
    EXPECT_EQ(
        count(db, "select count(*) from (" + invoices + ") d join (" + recomputed +
                      ") r on r.ID = d.ID_DOKUMENTU_HANDLOWEGO left join INTER_DOKH_VAT v on "
                      "v.ID_DOKUMENTU_HANDLOWEGO = r.ID and v.KOD_VAT = r.KOD where v.KOD_VAT "
                      "is null or abs(v.NETTO - r.N) > 0.001 or abs(v.NETTO_WAL - r.NW) > "
                      "0.001 or abs(v.VAT - round(r.N * r.STAWKA / 100, 2)) > 0.001 or "
                      "abs(v.VAT_WAL - round(r.NW * r.STAWKA / 100, 2)) > 0.001"),
        0);
    // And no VAT row stands without positions at its rate.
    EXPECT_EQ(count(db, "select count(*) from (" + invoices +
                            ") d join INTER_DOKH_VAT v on v.ID_DOKUMENTU_HANDLOWEGO = "
                            "d.ID_DOKUMENTU_HANDLOWEGO where not exists (select 1 from "
                            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
                            "v.ID_DOKUMENTU_HANDLOWEGO and p.KOD_VAT = v.KOD_VAT)"),
              0);
    // Gross-priced invoices (receipts are not invoices): the VAT taken out of the gross sum is
    // the same.
    const std::string grossInvoices =
        invoices +
        " and d.BRUTTO_NETTO = 'Brutto' and d.ID_TYPU not in (select ID_TYPU from "
        "TYP_DOKUMENTU_HANDLOWEGO where SYGNATURA = 'PR')";
    EXPECT_GT(count(db, "select count(*) from (" + grossInvoices + ") d"), 0);
    EXPECT_EQ(count(db, "select count(*) from (" + grossInvoices + ") d join (" + recomputed +
                            ") r on r.ID = d.ID_DOKUMENTU_HANDLOWEGO join INTER_DOKH_VAT v on "
                            "v.ID_DOKUMENTU_HANDLOWEGO = r.ID and v.KOD_VAT = r.KOD where "
                            "abs(v.VAT - (r.B - round(r.B * 100 / (100 + r.STAWKA), 2))) > 0.001"),
              0);
}

}  // namespace
}  // namespace qv::db::demo
