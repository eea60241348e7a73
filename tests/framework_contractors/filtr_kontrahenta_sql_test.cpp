// The contractor filter's SQL condition, piece by piece, each text checked to the character and
// run on the embedded database against a small set of contractors whose matches are listed by
// hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/contractors/fk.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/vorrun/classifiers.h"

namespace qv::framework {
namespace {

using Ids = std::set<int>;

// Seven contractors; the comments name what each one is there to show.
constexpr const char* kContractors = R"(
insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, NAZWA_PELNA, DOSTAWCA, ODBIORCA, PLATNIK_VAT,
    KONTRAHENTUE, BLOKOWANIE, ID_KLASYFIKACJI, ID_GRUPY, ID_PLATNIKA, ID_HANDLOWCA,
    KOD_POCZTOWY, WOJEWODZTWO, MIEJSCOWOSC, ULICA_LOKAL, SYM_KRAJU, LIMIT_KUPIECKI,
    TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN, WYROZNIK, UWAGI) values
-- a customer matching every piece of the full filter below
(1, 'Kowalski Jan', 'Kowalski Jan Handel', 0, 1, 1, 1, 0, 3, 2, 4, 9,
    '00-950', 'mazowieckie', 'Warszawa', 'ul. Polna 5', 'PL', 1500, 14, 30, 'KOW', 'stały klient'),
(2, 'Kowalczyk Sp. z o.o.', 'Kowalczyk Spółka', 1, 1, 1, 0, 0, 3, 4, 1, 9,
    '00-001', 'mazowieckie', 'Warszawa', 'Marszałkowska 10', 'PL', 1500.5, 0, 0, 'KOW2', null),
-- an apostrophe in the name, VAT payer flag missing
(3, 'O''Neil Ltd', 'O''Neil Limited', 1, 0, null, 1, 0, 5, null, null, null,
    'BT1 1AA', null, 'Belfast', 'Polna Road 1', 'GB', 0, 0, 60, 'ONE', 'płaci 100% z góry'),
-- blocked, not a VAT payer, a % in the name
(4, '100% Bio', 'Sto procent Bio', 0, 1, 0, 0, 1, null, 2, 1, 12,
    '30-001', 'małopolskie', 'Kraków', 'Długa 3', 'PL', 5000, 30, 0, 'BIO', 'O''Neil polecił'),
-- an underscore in the name, matched by the next one's X too
(5, 'Nowak_Hurt', 'Nowak Hurtownia', 1, 1, 1, 0, 0, 7, null, null, 12,
    '30-002', 'małopolskie', 'Kraków', 'Polna 7', 'PL', 0, 7, 14, 'NOW', null),
(6, 'NowakXHurt', 'NowakX', 0, 0, 0, 1, 0, null, null, null, null,
    '01-234', 'Mazowieckie', 'Warszawa-Wola', 'Okopowa 1', 'DE', null, null, null, null,
    '100 sztuk'),
-- blocking flag missing
(125, 'Zenon Zet', 'Zenon Zet Usługi', 0, 1, 1, 0, null, null, null, null, null,
    '00-125', null, 'Wąchock', 'Polna', 'PL', 250, 125, 125, 'ZET', 'uwaga: 50%');

insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU) values
(1, 1, '12 1020 0000 1111'), (2, 1, '55 1020 0000 2222'),
(3, 5, 'PL61 1090 1014 0000 0712 1981 2874'), (4, 4, '98 1140 2004 0000');

insert into KLASYFIKATOR_WARTOSC (RODZAJ, ID, NR, WARTOSC) values
('Kontrahent', 1, 1, 'czerwony'), ('Kontrahent', 4, 1, 'czerwony'),
('Kontrahent', 4, 3, 'hurt'), ('Kontrahent', 2, 3, 'hurt'),
('Kontrahent', 125, 10, 'ostatni'), ('Dokument_handlowy', 5, 1, 'czerwony');
)";

// Every id that kContractors inserts, so it is what an empty condition must select. A row added to
// the fixture has to be added here too.
const Ids kEveryone = {1, 2, 3, 4, 5, 6, 125};
// The rows with ODBIORCA = 1. The country case reuses this set because the same five rows have
// SYM_KRAJU 'PL', so changing either column of a row affects both uses.
const Ids kCustomers = {1, 2, 4, 5, 125};

// Gives each test its own database, while the filter group set through setFk is shared by all of
// them and has to be put back afterwards.
class FiltrKontrahentaSql : public ::testing::Test {
  protected:
    void SetUp() override {
        // Opening ":memory:" creates a new empty database, so no test sees another's rows; the
        // schema must then be applied before the inserts can run.
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        db_->executeNative(kContractors);
    }
    // The group outlives the fixture object. Without this reset, a later test calling
    // FiltrKontrahentaSQL() with no argument could start from this test's filter.
    void TearDown() override { setFk(defaultFk()); }

    // The contractors a condition selects, as the list's query would.
    Ids selected(const std::string& condition) {
        // The alias must be A, because the conditions name their columns as A.NAZWA, A.PLATNIK_VAT
        // and so on.
        std::string sql = "select A.ID_KONTRAHENTA from KONTRAHENT A";
        // An empty condition means no filtering, and a "where" with nothing after it would be a
        // syntax error.
        if (!condition.empty()) {
            sql += " where " + condition;
        }
        // A set makes the comparison independent of row order, but it also means a contractor
        // returned twice would look the same as one returned once.
        Ids ids;
        auto cursor = db_->run(sql);
        while (cursor->next()) {
            ids.insert(std::stoi(cursor->text(0)));
        }
        return ids;
    }

    std::unique_ptr<db::SqliteConnection> db_;
};

// Packs classifier values given by their number, counted from 1, so {3, "hurt"} lands at index 2.
// Numbers must lie between 1 and the size of ClassifierValues, as the index is used unchecked.
std::string tabUse(std::initializer_list<std::pair<int, std::string>> values) {
    vorrun::ClassifierValues all;
    for (const auto& [number, value] : values) {
        all[number - 1] = value;
    }
    return vorrun::packClassifierValues(all);
}

// The expected classifier text is generated, not written out, so comparing it shows only that the
// filter yields the same text. Whether that text picks the right rows is shown by the ids:
// contractor 5 has 'czerwony' under Dokument_handlowy only and must stay out.
std::string classifierSql(const std::string& packed) {
    return vorrun::KLASYFIKATORY_UTWORZSQL("Kontrahent", vorrun::classifierValues(packed));
}

// One change to a default group with the exact condition and the contractors it must give. An
// empty sql means the change adds no piece, so everyone is selected.
struct Case {
    const char* what;
    std::function<void(FK&)> set;
    std::string sql;
    Ids ids;
};

// Runs each case twice: first through the shared group with the overload that takes no argument,
// then as a group passed in with the customer kind added, which must put "A.odbiorca=1 and " in
// front of the same text.
TEST_F(FiltrKontrahentaSql, EachPieceAloneAndAfterAnother) {
    // The classifier cases capture these strings by reference, so they must be declared before the
    // table and live as long as it does.
    const std::string red = tabUse({{1, "czerwony"}});
    const std::string redAndHurt = tabUse({{1, "czerwony"}, {3, "hurt"}});
    const std::string tenth = tabUse({{10, "ostatni"}});
    // Several id lists rest on SQL rules. A typed % or _ stays a wildcard, so 'Nowak_%' also finds
    // NowakXHurt. SQLite's LIKE ignores ASCII case, so 'mazow%' finds 'Mazowieckie' in row 6. A
    // missing VAT flag counts as 0 through isnull, which brings in row 3, while a missing blocking
    // flag satisfies neither =1 nor =0, so 125 is absent from both blocking cases.
    const Case cases[] = {
        {"default", [](FK&) {}, "", kEveryone},
        {"cleared (VAT payer 0)", [](FK& g) { g = FK{}; }, "", kEveryone},
        {"suppliers", [](FK& g) { g.DOST_ODB = 1; }, "A.dostawca=1", {2, 3, 5}},
        {"customers", [](FK& g) { g.DOST_ODB = 2; }, "A.odbiorca=1", kCustomers},
        {"both", [](FK& g) { g.DOST_ODB = 3; }, "A.odbiorca=1 and A.dostawca=1", {2, 5}},
        {"unknown kind", [](FK& g) { g.DOST_ODB = 4; }, "", kEveryone},
        {"id 125", [](FK& g) { g.ID_KONTRAHENTA = "125"; }, "A.ID_KONTRAHENTA = 125", {125}},
        {"id 0", [](FK& g) { g.ID_KONTRAHENTA = "0"; }, "", kEveryone},
        {"id not digits", [](FK& g) { g.ID_KONTRAHENTA = "abc"; }, "", kEveryone},
        {"name", [](FK& g) { g.NAZWA = "Kow"; }, "A.NAZWA LIKE 'Kow%'", {1, 2}},
        {"name trailing blanks", [](FK& g) { g.NAZWA = "Kow   "; }, "A.NAZWA LIKE 'Kow%'", {1, 2}},
        {"name blank", [](FK& g) { g.NAZWA = "   "; }, "", kEveryone},
        {"O'Neil", [](FK& g) { g.NAZWA = "O'Neil"; }, "A.NAZWA LIKE 'O''Neil%'", {3}},
        {"% in the name", [](FK& g) { g.NAZWA = "%Hurt"; }, "A.NAZWA LIKE '%Hurt%'", {5, 6}},
        {"_ in the name", [](FK& g) { g.NAZWA = "Nowak_"; }, "A.NAZWA LIKE 'Nowak_%'", {5, 6}},
        {"mark", [](FK& g) { g.WYROZNIK = "KOW"; }, "A.WYROZNIK LIKE 'KOW%'", {1, 2}},
        {"VAT payers", [](FK& g) { g.PLATNIKVAT = 1; }, "A.PLATNIK_VAT=1", {1, 2, 5, 125}},
        {"VAT all", [](FK& g) { g.PLATNIKVAT = 2; }, "", kEveryone},
        {"VAT others", [](FK& g) { g.PLATNIKVAT = 3; }, "isnull(A.PLATNIK_VAT,0)<>1", {3, 4, 6}},
        {"EU", [](FK& g) { g.KONTRAHENTUE = 1; }, "A.kontrahentue=1", {1, 3, 6}},
        {"blocked", [](FK& g) { g.ZABLOKOWANY = 1; }, "A.BLOKOWANIE=1", {4}},
        {"not blocked", [](FK& g) { g.ZABLOKOWANY = 2; }, "A.BLOKOWANIE=0", {1, 2, 3, 5, 6}},
        {"classification", [](FK& g) { g.ID_KLAS = 3; }, "A.ID_KLASYFIKACJI=3", {1, 2}},
        {"price group", [](FK& g) { g.ID_GRUP = 4.0; }, "A.ID_GRUPY=4", {2}},
        {"payer", [](FK& g) { g.ID_PLATNIKA = 1; }, "A.ID_PLATNIKA=1", {2, 4}},
        // An id enters the statement as the server converts it into an id column: cut.
        {"fractional id", [](FK& g) { g.ID_PLATNIKA = 1500.5; }, "A.ID_PLATNIKA=1500", {}},
        {"salesman", [](FK& g) { g.ID_HANDLOWCA = 12; }, "A.ID_HANDLOWCA=12", {4, 5}},
        {"postcode", [](FK& g) { g.KOD = "00-"; }, "A.KOD_POCZTOWY LIKE '00-%'", {1, 2, 125}},
        {"province",
         [](FK& g) { g.WOJEWODZTWO = "mazow"; },
         "A.WOJEWODZTWO LIKE 'mazow%'",
         {1, 2, 6}},
        {"town", [](FK& g) { g.MIASTO = "Warszawa"; }, "A.MIEJSCOWOSC LIKE 'Warszawa%'", {1, 2, 6}},
        {"street",
         [](FK& g) { g.ULICA = "Polna"; },
         "A.ULICA_LOKAL LIKE '%Polna%'",
         {1, 3, 5, 125}},
        {"country", [](FK& g) { g.KRAJ = "PL"; }, "A.SYM_KRAJU LIKE 'PL%'", kCustomers},
        {"limit",
         [](FK& g) {
             // The bounds lose their trailing zeros in the text: 1500.00 becomes 1500 and 1500.50
             // becomes 1500.5. BETWEEN includes both ends, so rows 1 and 2 match with limits
             // exactly on them.
             g.CZY_LIMIT = 1;
             g.LIMIT = Decimal::fromText("1500.00");
             g.LIMIT_DO = Decimal::fromText("1500.50");
         },
         "A.LIMIT_KUPIECKI BETWEEN 1500 and 1500.5",
         {1, 2}},
        {"limit 0-0", [](FK& g) { g.CZY_LIMIT = 1; }, "A.LIMIT_KUPIECKI BETWEEN 0 and 0", {3, 5}},
        {"limit inverted",
         [](FK& g) {
             // Inverted bounds are written as given and select nothing. Swapping them to 250 and
             // 5000 would have brought in 1, 2, 4 and 125.
             g.CZY_LIMIT = 1;
             g.LIMIT = Decimal::fromText("5000.00");
             g.LIMIT_DO = Decimal::fromText("250.00");
         },
         "A.LIMIT_KUPIECKI BETWEEN 5000 and 250",
         {}},
        {"limit box off",
         [](FK& g) {
             // Bounds without CZY_LIMIT set add no piece, whatever their values.
             g.LIMIT = Decimal::fromText("1.00");
             g.LIMIT_DO = Decimal::fromText("2.00");
         },
         "", kEveryone},
        {"receivables term",
         [](FK& g) {
             // Both ends match: contractor 5 has 7 and contractor 4 has 30. Row 6 has a null term,
             // which no BETWEEN accepts.
             g.CZY_TERMINNAL = 1;
             g.TERMINNAL = 7;
             g.TERMINNAL_DO = 30;
         },
         "A.TERMIN_NALEZNOSCI BETWEEN 7 and 30",
         {1, 4, 5}},
        {"receivables term 0-0",
         [](FK& g) { g.CZY_TERMINNAL = 1; },
         "A.TERMIN_NALEZNOSCI BETWEEN 0 and 0",
         {2, 3}},
        {"liabilities term",
         [](FK& g) {
             g.CZY_TERMINZOB = 1;
             g.TERMINZOB = 60;
             g.TERMINZOB_DO = 125;
         },
         "A.TERMIN_ZOBOWIAZAN BETWEEN 60 and 125",
         {3, 125}},
        {"liabilities term inverted",
         [](FK& g) {
             // As with the limit, the order is kept; swapped bounds would have matched contractors
             // 1 and 5.
             g.CZY_TERMINZOB = 1;
             g.TERMINZOB = 30;
             g.TERMINZOB_DO = 14;
         },
         "A.TERMIN_ZOBOWIAZAN BETWEEN 30 and 14",
         {}},
        {"account",
         [](FK& g) { g.NUMER_KONTA = "1020"; },
         "A.ID_KONTRAHENTA in (select r.id_kontrahenta from rachunek_kontrahenta r where "
         "r.numer_rachunku LIKE '%1020%')",
         {1}},
        {"full name",
         [](FK& g) { g.NAZWA_PELNA = "Kowalczyk Spół"; },
         "A.NAZWA_PELNA LIKE 'Kowalczyk Spół%'",
         {2}},
        {"remarks with %", [](FK& g) { g.UWAGI = "100%"; }, "A.UWAGI LIKE '%100%%'", {3, 6}},
        {"remarks O'Neil", [](FK& g) { g.UWAGI = "O'Neil"; }, "A.UWAGI LIKE '%O''Neil%'", {4}},
        {"classifier", [&](FK& g) { g.TAB_USE = red; }, classifierSql(red), {1, 4}},
        {"two classifiers", [&](FK& g) { g.TAB_USE = redAndHurt; }, classifierSql(redAndHurt), {4}},
        {"tenth classifier", [&](FK& g) { g.TAB_USE = tenth; }, classifierSql(tenth), {125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a fresh default keeps one case's fields out of the next.
        FK group = defaultFk();
        c.set(group);
        setFk(group);
        std::string sql = FiltrKontrahentaSQL();
        EXPECT_EQ(sql, c.sql);
        EXPECT_EQ(selected(sql), c.ids) << sql;
        // A case that sets its own kind would have it overwritten below, and an empty piece leaves
        // nothing to join.
        if (group.DOST_ODB != 0 || c.sql.empty()) {
            continue;
        }
        // After another piece: joined with " and ", matching the customers among them.
        group.DOST_ODB = 2;
        // The shared group still has kind 0 here, so the customer prefix can appear only if this
        // overload reads its argument.
        std::string joined = FiltrKontrahentaSQL(group);
        EXPECT_EQ(joined, "A.odbiorca=1 and " + c.sql);
        Ids customers;
        // Joining with "and" must keep just the rows in both sets; for the EU case, {1, 3, 6} and
        // the customers leave {1}. The algorithm needs sorted input, which std::set provides.
        std::ranges::set_intersection(c.ids, kCustomers,
                                      std::inserter(customers, customers.begin()));
        EXPECT_EQ(selected(joined), customers) << joined;
    }
}

TEST_F(FiltrKontrahentaSql, KindFirstThenOthersAndTheExample) {
    FK group = defaultFk();
    group.DOST_ODB = 3;
    group.ZABLOKOWANY = 2;
    // Kind 3 writes the customer test before the supplier test, and both come before the blocking
    // piece.
    EXPECT_EQ(FiltrKontrahentaSQL(group), "A.odbiorca=1 and A.dostawca=1 and A.BLOKOWANIE=0");
    EXPECT_EQ(selected(FiltrKontrahentaSQL(group)), (Ids{2, 5}));

    FK example = defaultFk();
    example.DOST_ODB = 2;
    example.NAZWA = "Kow";
    example.ULICA = "Polna";
    std::string sql = FiltrKontrahentaSQL(example);
    EXPECT_EQ(sql, "A.odbiorca=1 and A.NAZWA LIKE 'Kow%' and A.ULICA_LOKAL LIKE '%Polna%'");
    // 'Kow%' leaves 1 and 2, and of these only 1 has Polna in the street. The street pattern
    // starts with %, so it matches inside 'ul. Polna 5'.
    EXPECT_EQ(selected(sql), (Ids{1}));
}

// Sets each piece to something contractor 1 satisfies, so changing that row in kContractors can
// break this test. The order of the pieces is fixed by the expected text, not by the order of
// these assignments.
TEST_F(FiltrKontrahentaSql, EveryPieceInItsOrder) {
    FK g = defaultFk();
    g.DOST_ODB = 2;
    g.ID_KONTRAHENTA = "1";
    g.NAZWA = "Kow";
    g.WYROZNIK = "KOW";
    g.PLATNIKVAT = 1;
    g.KONTRAHENTUE = 1;
    g.ZABLOKOWANY = 2;
    g.ID_KLAS = 3;
    g.ID_GRUP = 2;
    g.ID_PLATNIKA = 4;
    g.ID_HANDLOWCA = 9;
    g.KOD = "00-9";
    g.WOJEWODZTWO = "mazow";
    g.MIASTO = "Warsz";
    g.ULICA = "Polna";
    g.KRAJ = "P";
    g.CZY_LIMIT = 1;
    g.LIMIT = Decimal::fromText("1000.00");
    g.LIMIT_DO = Decimal::fromText("2000.00");
    g.CZY_TERMINNAL = 1;
    // A range of one value still matches, because contractor 1's term is exactly 14.
    g.TERMINNAL = 14;
    g.TERMINNAL_DO = 14;
    g.CZY_TERMINZOB = 1;
    g.TERMINZOB = 0;
    g.TERMINZOB_DO = 30;
    g.NUMER_KONTA = "1020";
    g.NAZWA_PELNA = "Kowalski";
    g.UWAGI = "stały";
    g.TAB_USE = tabUse({{1, "czerwony"}});
    std::string sql = FiltrKontrahentaSQL(g);
    EXPECT_EQ(sql,
              "A.odbiorca=1 and A.ID_KONTRAHENTA = 1 and A.NAZWA LIKE 'Kow%' and "
              "A.WYROZNIK LIKE 'KOW%' and A.PLATNIK_VAT=1 and A.kontrahentue=1 and "
              "A.BLOKOWANIE=0 and A.ID_KLASYFIKACJI=3 and A.ID_GRUPY=2 and A.ID_PLATNIKA=4 and "
              "A.ID_HANDLOWCA=9 and A.KOD_POCZTOWY LIKE '00-9%' and A.WOJEWODZTWO LIKE 'mazow%' "
              "and A.MIEJSCOWOSC LIKE 'Warsz%' and A.ULICA_LOKAL LIKE '%Polna%' and "
              "A.SYM_KRAJU LIKE 'P%' and A.LIMIT_KUPIECKI BETWEEN 1000 and 2000 and "
              "A.TERMIN_NALEZNOSCI BETWEEN 14 and 14 and A.TERMIN_ZOBOWIAZAN BETWEEN 0 and 30 "
              "and A.ID_KONTRAHENTA in (select r.id_kontrahenta from rachunek_kontrahenta r "
              "where r.numer_rachunku LIKE '%1020%') and A.NAZWA_PELNA LIKE 'Kowalski%' and "
              "A.UWAGI LIKE '%stały%' and " +
                  classifierSql(g.TAB_USE));
    // The id piece alone already narrows the result to contractor 1, so this shows that no other
    // piece wrongly rejects it and that the whole statement runs.
    EXPECT_EQ(selected(sql), (Ids{1}));
}

// Texts full of apostrophes at their widths and ten long classifier values give a condition
// far over 3,999 characters; it stays whole and runs.
TEST_F(FiltrKontrahentaSql, LongConditionIsNeverCut) {
    // Each apostrophe is doubled inside its SQL literal, so these 49 take up 98 characters of the
    // condition.
    FK g = defaultFk();
    g.NAZWA = std::string(49, '\'');
    g.WYROZNIK = std::string(50, '\'');
    g.KOD = std::string(6, '\'');
    g.WOJEWODZTWO = std::string(30, '\'');
    g.MIASTO = std::string(29, '\'');
    g.ULICA = std::string(29, '\'');
    g.KRAJ = std::string(4, '\'');
    g.NAZWA_PELNA = std::string(100, '\'');
    g.UWAGI = std::string(99, '\'');
    g.NUMER_KONTA = std::string(49, '\'');
    vorrun::ClassifierValues values;
    for (std::string& value : values) {
        value = std::string(100, '\'');
    }
    g.TAB_USE = vorrun::packClassifierValues(values);
    std::string sql = FiltrKontrahentaSQL(g);
    EXPECT_GT(sql.size(), 3999u);
    std::string classifiers = classifierSql(g.TAB_USE);
    // Ten values of 100 apostrophes double to 2,000 characters before any SQL wording, so a
    // shorter text would mean the values had been cut.
    ASSERT_GT(classifiers.size(), 2000u);
    // Stops the test before the subtraction below could wrap around and make substr throw.
    ASSERT_GE(sql.size(), classifiers.size());
    // The classifier piece comes last, so a condition cut at its end would fail here.
    EXPECT_EQ(sql.substr(sql.size() - classifiers.size()), classifiers);
    // No contractor matches such texts; the point is that the statement parses and runs with all
    // its quotes balanced.
    EXPECT_EQ(selected(sql), Ids{});
}

TEST_F(FiltrKontrahentaSql, ReadsTheGroupWithoutChangingIt) {
    FK g = defaultFk();
    g.MIASTO = "Kraków";
    setFk(g);
    EXPECT_EQ(FiltrKontrahentaSQL(), "A.MIEJSCOWOSC LIKE 'Kraków%'");
    EXPECT_EQ(selected(FiltrKontrahentaSQL()), (Ids{4, 5}));
    // Checked after two calls, so a builder that altered the shared group while reading it would
    // show up here.
    EXPECT_EQ(fk(), g);
}

}  // namespace
}  // namespace qv::framework
