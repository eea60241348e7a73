// The grouped rankings and the activity register on a small journal of their own: the statements
// by the variant (the fixed kind order, the blocks' conditions, the directions and the article
// only where a kind takes them), each form run on the database; the counts and values per
// person and kind for both measures, a record whose latest modification falls after the range,
// an entry at 23:59:59 on the range's last day, another company's entries; the two groupings
// with "Lp." restarting; two employees of one name; an open end; a failed statement; no kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/aktywnosc.h"
#include "analyses/ranking_rap.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

// Day numbers count whole days, so both bounds can be used in an inclusive between. 1 March 2026
// is 82243 and 31 March is 82273, the two numbers written out in the expected statements below.
// The journal's document dates 82250, 82255 and 82260 are 8, 13 and 18 March, so they lie inside
// this range.
const std::int32_t kOd = *toDayNumber(2026, 3, 1);
const std::int32_t kDo = *toDayNumber(2026, 3, 31);

// Company 1: users 7 "jan" and 8 "ewa", employees 1 and 2 both "Kowal Jan", employee 3 "Nowak
// Ewa". Warehouse document 1 (a receipt with two positions of article 50) was added by jan,
// modified by ewa in March and by jan in April; document 2 (an issue) was added by ewa and
// modified by her at 23:59:59 on 31 March; trade document 20 (a sale) and contractor 30 were
// added by jan. Company 2's user 9 added document 1 too (another company's entry).
constexpr const char* kJournal = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa'), (2, 'Beta');
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY)
values (7, 'Jan Kowal', 'jan', 1), (8, 'Ewa Nowak', 'ewa', 1), (9, 'Obcy', 'obcy', 2);
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1)
values (1, 1, 'Kowal', 'Jan'), (2, 1, 'Kowal', 'Jan'), (3, 1, 'Nowak', 'Ewa');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (30, 1, 'Klient');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA, PRZYCHOD,
    ROZCHOD, WARTOSC_NETTO, WARTOSC_BRUTTO, TRYBREJESTRACJI, ID_PRACOWNIKA)
values (1, 1, 1, 'PZ 1', 82250, 1, 0, 100, 123, 0, 1),
       (2, 1, 1, 'WZ 1', 82260, 0, 1, 10, 12.30, 0, 2);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU)
values (1, 1, 50), (2, 1, 50), (3, 2, 51);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, DATA_WYSTAWIENIA,
    TYP_DOKUMENTU, WARTOSC_NETTO, WARTOSC_BRUTTO, RODZAJ_PLAT, TRYBREJESTRACJI, ID_PRACOWNIKA)
values (20, 1, 'FV 1', 82255, 's', 200, 246, 1, 0, 3);
insert into AKTYWNOSC_UZYTKOWNIKA (ID_AKTYWNOSC, ID_FIRMY, ID_UZYTKOWNIKA, DOKUMENT, OPERACJA,
    ID_ZAPISU, IDENTYFIKATOR_OPISOWY, DATAICZAS)
values (1, 1, 7, 'Magazynowy', 'dodanie', 1, 'PZ 1', '2026-03-05 10:00:00.000'),
       (2, 1, 8, 'Magazynowy', 'dodanie', 2, 'WZ 1', '2026-03-06 11:00:00.000'),
       (3, 1, 7, 'Kontrahent', 'dodanie', 30, 'Klient', '2026-03-07 12:00:00.000'),
       (4, 1, 8, 'Magazynowy', 'modyfikacja', 1, 'PZ 1', '2026-03-10 09:00:00.000'),
       (5, 1, 7, 'Magazynowy', 'modyfikacja', 1, 'PZ 1', '2026-04-02 08:00:00.000'),
       (6, 1, 8, 'Magazynowy', 'modyfikacja', 2, 'WZ 1', '2026-03-31 23:59:59.000'),
       (7, 2, 9, 'Magazynowy', 'dodanie', 1, 'PZ 1', '2026-03-05 10:00:00.000'),
       (8, 1, 7, 'Handlowy', 'dodanie', 20, 'FV 1', '2026-03-08 13:00:00.000');
)sql";

// The order matters here: the order test searches a statement for each word starting from the
// place of the previous one. The words carry their Polish letters because they are compared with
// the register's DOKUMENT values, while the variants' field names are written without them.
const char* const kAllKinds[] = {"Magazynowy",  "Zamówienie", "Handlowy",   "Finansowy",
                                 "Rozrachunek", "Zlecenie",   "Kontrahent", "Artykuł"};

// Switches on the eight kinds and leaves sorting, direction and article at their defaults, so a
// test sets only what it examines.
UserRankingVariant allKinds() {
    UserRankingVariant v;
    for (std::string* k : {&v.Magazynowy, &v.Zamowienie, &v.Handlowy, &v.Finansowy, &v.Rozrachunek,
                           &v.Zlecenie, &v.Kontrahent, &v.Artykul}) {
        *k = "1";
    }
    return v;
}

// The turnover variant is given five kinds. Work orders, contractors and articles are missing
// because its statement sums documents by employee.
ObrotPracownikaVariant allDocuments() {
    ObrotPracownikaVariant v;
    for (std::string* k :
         {&v.Magazynowy, &v.Zamowienie, &v.Handlowy, &v.Finansowy, &v.Rozrachunek}) {
        *k = "1";
    }
    return v;
}

// zakresPos 2 makes the two dates count. Tests copy this context and change one field: zakresPos 1
// drops the date condition, and dataDo 0 leaves the range open at its end.
RankingContext march() {
    return {.idFirmy = 1, .idMagazynu = 1, .zakresPos = 2, .dataOd = kOd, .dataDo = kDo};
}

// Opens a company database filled with the journal for each test. A test then either runs a built
// statement through rows(), or runs a whole report through run() and reads the result with
// printed() and seen().
class RankingTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_ranking", kJournal);
        auto& g = glo();
        g.ZAKRESOPIS = "od 01.03.2026 do 31.03.2026";
        g.WERSJABAZY = "3.1.8610";
    }
    void TearDown() override {
        // The result channel is closed before the company database that its statements ran on.
        db::VAX().close();
        closeCompany();
    }

    // The statement's rows, every column as text.
    static std::vector<Texts> rows(const std::string& sql) {
        std::vector<Texts> out;
        vorrun::CloseSqlAtEnd closeSql;
        // An EXPECT is used because a fatal ASSERT cannot stand in a function that returns a
        // value. A failed statement is therefore reported with its text, and the function still
        // goes on to return whatever rows it got.
        EXPECT_TRUE(vorrun::EXECSQL(sql)) << vorrun::FILEERRORMSG() << "\n" << sql;
        while (vorrun::nextRow(db::VAX())) {
            Texts row;
            // The five columns are the person, the kind, the count, the net sum and the gross sum.
            // The turnover statement also selects id_pracownika as a sixth column, which is not
            // read here.
            for (std::size_t i = 0; i < 5; ++i) {
                row.push_back(db::VAX().value(i));
            }
            out.push_back(row);
        }
        return out;
    }

    // Saves the variant's keys and runs the report as a preview.
    int run(int id, void (*report)(std::uint8_t),
            std::initializer_list<std::pair<const char*, const char*>> keys,
            const std::string& script = {}) {
        // The variant is initialised first, then the test's keys are written to it, and only then
        // is the report started, since the report takes its choices from the saved variant and not
        // from arguments.
        vorrun::INICJUJWARIANT(id, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, std::string(value));
        }
        // A test may call run() several times. Fresh pages and a fresh screen make printed() and
        // seen() speak of the latest run alone.
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        // The scripted screen and the report devices stay installed until run() returns. The
        // devices hold a pointer to pages_, so the pages have to outlive them, which they do as a
        // member of the fixture.
        win::ScreenScope scope(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        report(1);
        // An answer left in the script means that an expected question was never asked, so this
        // check catches a missing dialog as well as a superfluous answer.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    Texts printed(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }

    // What the user saw, one line each.
    std::string seen() const {
        // Needs an earlier run(), because screen_ is null until then.
        std::string all;
        for (const std::string& line : screen_->transcript()) {
            all += line + "\n";
        }
        return all;
    }

    warehouse_docs::testing::KeptPages pages_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

TEST_F(RankingTest, TheBlocksFollowTheKindTables) {
    UserRankingVariant v;
    v.Magazynowy = "1";
    v.PrzychodRozchod = "p";
    v.IdArtykulu = 50;
    // Direction "p" becomes PRZYCHOD=1. The article is tested with an "in" subquery and not with a
    // join to the positions, so a document with several positions of the article still gives one
    // row to count and sum.
    EXPECT_EQ(buildCreationQuery(v, march()).sql,
              " select sel.identyfikator,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b from ( "
              "select a.identyfikator as identyfikator,a.DOKUMENT as dokument,count(*) as ilosc,"
              "sum(v.WARTOSC_NETTO) as suma_n,sum(v.WARTOSC_BRUTTO) as suma_b from "
              "AKTYWNOSC_UZYTKOWNIKA_V a, DOKUMENT_MAGAZYNOWY v where a.ID_FIRMY = 1 and "
              "a.OPERACJA = 'dodanie' and a.DOKUMENT = 'Magazynowy' and v.ID_DOK_MAGAZYNOWEGO = "
              "a.id_zapisu and (a.datasys between 82243 and 82273) and v.PRZYCHOD=1 and "
              "a.ID_ZAPISU in (select p.ID_DOK_MAGAZYNOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
              "where p.ID_ARTYKULU=50) group by a.identyfikator,a.dokument,a.OPERACJA ) sel  "
              "order by sel.identyfikator,sel.dokument");
    // The article stays at 50 and the direction is set to "r", yet neither appears in the expected
    // text: the modification statement for Rozrachunek takes no notice of them.
    v.Magazynowy = "";
    v.Rozrachunek = "1";
    v.PrzychodRozchod = "r";
    v.Sortowanie = "w";
    const RankingStatement s = buildModificationQuery(v, march());
    // Mode 2 goes with an order that begins with the kind. Sorting "w" then orders the people
    // within a kind by the gross sum.
    EXPECT_EQ(s.mode, 2);
    // The inner "top 1" looks for the latest modification of the record with no date condition,
    // and the range is applied outside it. A record modified in March and again in April therefore
    // drops out of March instead of counting with its March entry.
    EXPECT_EQ(s.sql,
              " select sel.identyfikator,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b from ( "
              "select a.identyfikator as identyfikator,a.DOKUMENT as dokument,count(*) as ilosc,"
              "0 as suma_n,sum(abs(v.WARTOSC_BRUTTO)) as suma_b from AKTYWNOSC_UZYTKOWNIKA_V a, "
              "DOKUMENT_HANDLOWY v where a.ID_FIRMY = 1 and (a.datasys between 82243 and 82273) "
              "and v.ID_DOKUMENTU_HANDLOWEGO = a.id_zapisu and a.id_aktywnosc in (select top 1 "
              "u.id_aktywnosc from aktywnosc_uzytkownika_v u where u.OPERACJA='modyfikacja' and "
              "u.DOKUMENT='Rozrachunek' and u.id_zapisu=a.id_zapisu  order by u.dataiczas desc) "
              "group by a.identyfikator,a.dokument,a.OPERACJA ) sel  order by "
              "sel.dokument,sel.suma_b");
    ObrotPracownikaVariant t;
    t.Handlowy = "1";
    t.PrzychodRozchod = "r";
    t.IdPracownika = 3;
    t.IdArtykulu = 50;
    // The turnover does not read the register: it takes the documents' own dates and leaves out
    // TRYBREJESTRACJI 2. Direction "r" becomes TYP_DOKUMENTU='s' for this kind. The employee's id
    // is in both the grouping and the order, which keeps people of the same name apart.
    EXPECT_EQ(buildTurnoverQuery(t, march()).sql,
              " select sel.nazwa,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b,sel.id_pracownika "
              "from ( select a.NAZWISKO+' '+a.IMIE_1 as nazwa,'Handlowy' as dokument,count(*) as "
              "ilosc,sum(v.WARTOSC_NETTO) as suma_n,sum(v.WARTOSC_BRUTTO) as suma_b,"
              "a.id_pracownika as id_pracownika from pracownik a, DOKUMENT_HANDLOWY v where "
              "a.ID_FIRMY = 1 and v.TRYBREJESTRACJI<>2 and v.DATA_WYSTAWIENIA between 82243 and "
              "82273 and v.ID_PRACOWNIKA = a.id_pracownika and v.id_pracownika=3 and "
              "v.TYP_DOKUMENTU='s' and v.ID_DOKUMENTU_HANDLOWEGO in (select p.ID_DOK_HANDLOWEGO "
              "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU=50) group by "
              "a.nazwisko,a.imie_1,a.id_pracownika ) sel  order by "
              "sel.nazwa,sel.id_pracownika,sel.dokument");
}

TEST_F(RankingTest, EveryKindInItsOrderAndEachFormRuns) {
    // Three sortings by three directions give nine rounds, each running a creation, a modification
    // and a turnover statement, 27 in all.
    for (const char* sort : {"u", "i", "w"}) {
        for (const char* direction : {"p", "r", "w"}) {
            UserRankingVariant v = allKinds();
            v.Sortowanie = sort;
            v.PrzychodRozchod = direction;
            v.IdArtykulu = 50;
            for (const RankingStatement& s :
                 {buildCreationQuery(v, march()), buildModificationQuery(v, march())}) {
                std::size_t at = 0;
                for (const char* kind : kAllKinds) {
                    // The search starts at the previous kind's position, so a kind that is present
                    // but too early counts as not found. The quotes are part of the search text,
                    // so only the complete literal matches.
                    const std::size_t found = s.sql.find("'" + std::string(kind) + "'", at);
                    // Fatal on purpose: going on with npos as the starting position would make the
                    // searches for the remaining kinds fail as well.
                    ASSERT_NE(found, std::string::npos) << kind << " after " << at;
                    at = found;
                }
                EXPECT_LT(s.sql.size(), 4999u);
                // The rows are thrown away. What is tested is the check inside rows() that the
                // database accepts the statement.
                rows(s.sql);
            }
            ObrotPracownikaVariant t = allDocuments();
            t.Sortowanie = sort;
            t.PrzychodRozchod = direction;
            t.IdArtykulu = 50;
            t.IdPracownika = 1;
            const std::string sql = buildTurnoverQuery(t, march()).sql;
            rows(sql);
        }
    }
}

// Where the direction has no effect and where the article narrows: the kind's block is the
// same with and without it.
TEST_F(RankingTest, DirectionAndArticleOnlyWhereTheKindTakesThem) {
    // One expectation for one kind: modified picks the builder, while direction and article say
    // whether setting that choice must change the statement's text.
    struct Case {
        const char* kind;
        bool modified;
        bool direction;
        bool article;
    };
    // Rozrachunek is listed twice because the two measures differ: the direction changes its
    // creation statement but not its modification statement.
    const Case cases[] = {
        {"Magazynowy", false, true, true},   {"Zamówienie", false, true, true},
        {"Handlowy", false, true, true},     {"Finansowy", false, false, false},
        {"Rozrachunek", false, true, false}, {"Rozrachunek", true, false, false},
        {"Zlecenie", false, false, true},    {"Kontrahent", false, false, false},
        {"Artykuł", true, false, true},
    };
    for (const Case& c : cases) {
        UserRankingVariant plain;
        // Pairs each register word with its variant field through a member pointer, so that
        // exactly the one kind named by the case is switched on in plain.
        for (auto [word, field] : {std::pair{"Magazynowy", &UserRankingVariant::Magazynowy},
                                   {"Zamówienie", &UserRankingVariant::Zamowienie},
                                   {"Handlowy", &UserRankingVariant::Handlowy},
                                   {"Finansowy", &UserRankingVariant::Finansowy},
                                   {"Rozrachunek", &UserRankingVariant::Rozrachunek},
                                   {"Zlecenie", &UserRankingVariant::Zlecenie},
                                   {"Kontrahent", &UserRankingVariant::Kontrahent},
                                   {"Artykuł", &UserRankingVariant::Artykul}}) {
            if (std::string_view(word) == c.kind) {
                plain.*field = "1";
            }
        }
        // The three variants of a case go through the same builder, so a difference in text can
        // come only from the one field that was changed.
        const auto build = [&](const UserRankingVariant& v) {
            return c.modified ? buildModificationQuery(v, march()).sql
                              : buildCreationQuery(v, march()).sql;
        };
        UserRankingVariant directed = plain;
        directed.PrzychodRozchod = "p";
        UserRankingVariant narrowed = plain;
        narrowed.IdArtykulu = 50;
        // The comparison yields whether the text changed, and that is matched with the expected
        // flag. For Finansowy both texts must equal the plain one; for Zlecenie only the narrowed
        // one may differ. Printing c.modified tells the two Rozrachunek cases apart.
        EXPECT_EQ(build(directed) != build(plain), c.direction) << c.kind << c.modified;
        EXPECT_EQ(build(narrowed) != build(plain), c.article) << c.kind << c.modified;
    }
    // The inner pair holds the direction first and the article second, the same meaning as the
    // flags in Case.
    const std::pair<std::string ObrotPracownikaVariant::*, std::pair<bool, bool>> documents[] = {
        {&ObrotPracownikaVariant::Magazynowy, {true, true}},
        {&ObrotPracownikaVariant::Zamowienie, {true, true}},
        {&ObrotPracownikaVariant::Handlowy, {true, true}},
        {&ObrotPracownikaVariant::Finansowy, {false, false}},
        {&ObrotPracownikaVariant::Rozrachunek, {true, false}},
    };
    for (const auto& [field, takes] : documents) {
        ObrotPracownikaVariant plain;
        plain.*field = "1";
        ObrotPracownikaVariant directed = plain;
        directed.PrzychodRozchod = "p";
        ObrotPracownikaVariant narrowed = plain;
        narrowed.IdArtykulu = 50;
        const std::string base = buildTurnoverQuery(plain, march()).sql;
        EXPECT_EQ(buildTurnoverQuery(directed, march()).sql != base, takes.first) << base;
        EXPECT_EQ(buildTurnoverQuery(narrowed, march()).sql != base, takes.second) << base;
    }
}

TEST_F(RankingTest, CountsAndValuesPerPersonAndKind) {
    UserRankingVariant v = allKinds();
    // Creation over the whole journal: another company's entry is out.
    RankingContext all = march();
    // Without the date condition the company's four "dodanie" entries count. Entry 7 concerns the
    // same document 1 but belongs to company 2, and would show up as a row for "obcy".
    all.zakresPos = 1;
    // The default order is by person and then by kind. A contractor has no value, so its row
    // carries a count with zero sums.
    EXPECT_EQ(rows(buildCreationQuery(v, all).sql),
              (std::vector<Texts>{{"ewa", "Magazynowy", "1", "10.0", "12.3"},
                                  {"jan", "Handlowy", "1", "200.0", "246.0"},
                                  {"jan", "Kontrahent", "1", "0", "0"},
                                  {"jan", "Magazynowy", "1", "100.0", "123.0"}}));
    // Last update in March: document 1's latest modification is April's, so it counts for
    // nobody; document 2's at 23:59:59 on the last day counts for ewa.
    EXPECT_EQ(rows(buildModificationQuery(v, march()).sql),
              (std::vector<Texts>{{"ewa", "Magazynowy", "1", "10.0", "12.3"}}));
    // Two positions of the article: the document counts once, its value once.
    v.IdArtykulu = 50;
    // Joined to its two positions, document 1 would give a count of 2 and a net sum of 200. Ewa's
    // document 2 holds article 51 and the sale has no positions, so both drop out, while the
    // contractor row stays because the article does not narrow that kind.
    EXPECT_EQ(rows(buildCreationQuery(v, all).sql),
              (std::vector<Texts>{{"jan", "Kontrahent", "1", "0", "0"},
                                  {"jan", "Magazynowy", "1", "100.0", "123.0"}}));
    // An open end reaches to the last day.
    ObrotPracownikaVariant t = allDocuments();
    t.IdArtykulu = 50;
    RankingContext open = march();
    open.dataDo = 0;
    // Document 1 is the only one with article 50, and it belongs to employee 1. His namesake,
    // employee 2, issued document 2 with article 51 and so gives no row.
    EXPECT_EQ(rows(buildTurnoverQuery(t, open).sql),
              (std::vector<Texts>{{"Kowal Jan", "Magazynowy", "1", "100.0", "123.0"}}));
}

TEST_F(RankingTest, PrintsGroupsWithSubtotalsInBothModes) {
    glo().ZAKRESPOS = 1;
    run(152, Ranking_Rap, {{"Magazynowy", "1"}, {"Handlowy", "1"}, {"Kontrahent", "1"}});
    EXPECT_EQ(printed("STRING_GRUPA"), (Texts{"Użytkownik:", "Użytkownik:"}));
    EXPECT_EQ(printed("V1"), (Texts{"ewa", "jan"}));
    // The numbering restarts with each group: ewa has the single row 1, jan has rows 1 to 3.
    EXPECT_EQ(printed("LP"), (Texts{"1", "1", "2", "3"}));
    EXPECT_EQ(printed("V2"), (Texts{"Magazynowy", "Handlowy", "Kontrahent", "Magazynowy"}));
    // Jan's subtotal is 246,00 for the sale, 0 for the contractor and 123,00 for the receipt,
    // together 369,00. With ewa's 12,30 this makes the grand total of 381,30 below.
    EXPECT_EQ(printed("SUMA_WART_BRUTTO"), (Texts{"12,30", "369,00"}));
    EXPECT_EQ(printed("G_SUMA_ILOSC"), (Texts{"4"}));
    EXPECT_EQ(printed("G_SUMA_WART_BRUTTO"), (Texts{"381,30"}));
    EXPECT_EQ(printed("STRING_ZAPISY"), (Texts{"Zapisy według daty utworzenia"}));

    // By count: a group per kind, the users from the smallest count up.
    run(152, Ranking_Rap,
        {{"Magazynowy", "1"},
         {"Kontrahent", "1"},
         {"Sortowanie", "i"},
         {"Dodanie_Aktualizacja", "a"}});
    // Sorting by count turns the grouping round: the kind moves into the group heading V1 and the
    // users into the rows V2, and the captions change with them.
    EXPECT_EQ(printed("STRING_GRUPA"), (Texts{"Dokument:"}));
    EXPECT_EQ(printed("STRING_KOLUMNA"), (Texts{"Użytkownik"}));
    EXPECT_EQ(printed("STRING_RAZEM_GRUPY"), (Texts{"Razem dla dokumentu:"}));
    EXPECT_EQ(printed("STRING_ZAPISY"), (Texts{"Zapisy według daty ostatniej aktualizacji"}));
    // The journal has no "modyfikacja" entry for a contractor, so that kind gives no group
    // although it is switched on.
    EXPECT_EQ(printed("V1"), (Texts{"Magazynowy"}));
    // Over the full range the latest modification of document 1 is jan's in April and that of
    // document 2 is ewa's, so each of them has one document. Ewa's earlier change to document 1
    // does not count.
    EXPECT_EQ(printed("V2"), (Texts{"ewa", "jan"}));
}

TEST_F(RankingTest, NamesakesAreTwoGroups) {
    glo().ZAKRESPOS_LOC = 2;
    glo().DATA_OD_LOC = kOd;
    // A zero end date leaves the range open, so the documents of 8, 13 and 18 March are all in.
    glo().DATA_DO_LOC = 0;
    run(153, Obrot_Pracownika_Rap, {{"Magazynowy", "1"}, {"Handlowy", "1"}});
    EXPECT_EQ(printed("STRING_GRUPA"), (Texts{"Pracownik:", "Pracownik:", "Pracownik:"}));
    // Two groups with the same heading are correct here: the employees differ only by id. Merged
    // by name they would show one group with 110,00 instead of 100,00 and 10,00.
    EXPECT_EQ(printed("V1"), (Texts{"Kowal Jan", "Kowal Jan", "Nowak Ewa"}));
    EXPECT_EQ(printed("LP"), (Texts{"1", "1", "1"}));
    EXPECT_EQ(printed("SUMA_WART"), (Texts{"100,00", "10,00", "200,00"}));
    EXPECT_EQ(printed("G_SUMA_WART"), (Texts{"310,00"}));
}

TEST_F(RankingTest, NoKindAndAFailedStatement) {
    // With no kind switched on the run ends in a warning, which the script has to answer, and the
    // report returns as cancelled before a page is made.
    EXPECT_EQ(run(152, Ranking_Rap, {}, "answer\n"), temba::RequestCancelled);
    EXPECT_NE(seen().find(std::string(kNoKindWarning)), std::string::npos);
    EXPECT_TRUE(pages_.pages.empty());

    // The register statements read this view, so dropping it makes the next one fail in the
    // database itself.
    sqlite_->executeNative("drop view AKTYWNOSC_UZYTKOWNIKA_V");
    // The script answers Yes to the question whether to break off the report, and so the run comes
    // back as cancelled.
    EXPECT_EQ(run(152, Ranking_Rap, {{"Kontrahent", "1"}}, "answer Yes\n"),
              temba::RequestCancelled);
    EXPECT_NE(seen().find("Przerwać raport?"), std::string::npos);
}

TEST_F(RankingTest, ActivityListAndCatalogue) {
    // A leading minus marks a descending column and is turned into DESC after the name, for each
    // column of the list separately.
    EXPECT_EQ(descendingOrder("-A.DATAICZAS"), "A.DATAICZAS DESC");
    EXPECT_EQ(descendingOrder("A.DOKUMENT,-A.DATAICZAS"), "A.DOKUMENT,A.DATAICZAS DESC");
    // A filter beginning with "#" is passed on without that mark, and the list's prefix "AKT:"
    // becomes the statement's alias "A.".
    EXPECT_EQ(aktywnoscListSelection("", "#A.OPERACJA='dodanie'", "-AKT:DATAICZAS").condition,
              "A.OPERACJA='dodanie'");
    const AktywnoscSelection list =
        aktywnoscListSelection("AKT:DOKUMENT='Magazynowy'", "", "AKT:NAZWA,-AKT:DATAICZAS");
    EXPECT_EQ(list.condition, "A.DOKUMENT='Magazynowy'");
    EXPECT_EQ(list.order, "A.NAZWA,A.DATAICZAS DESC");

    const AktywnoscSelection catalogue = aktywnoscCatalogueSelection(1, 2, kOd, kDo);
    // The timestamps are compared as date and time, so the end of the range is spelled out to
    // 23:59:59. A bare date would stop at midnight and lose the entries of the last day.
    EXPECT_EQ(catalogue.condition,
              "A.ID_FIRMY=1 and A.DATAICZAS between '20260301 00:00:00' and '20260331 23:59:59'");
    // The range: the entry at 23:59:59 on its last day is in, April's and another company's
    // are out.
    {
        // The braces end the life of closeSql before the next statement is started on the same
        // channel.
        std::vector<std::string> inRange;
        vorrun::CloseSqlAtEnd closeSql;
        ASSERT_TRUE(vorrun::EXECSQL(aktywnoscSql(catalogue))) << vorrun::FILEERRORMSG();
        while (vorrun::nextRow(db::VAX())) {
            inRange.push_back(db::VAX().value(3));
        }
        // Six of the company's seven entries remain, newest first. Entry 7 of company 2 has the
        // same time as entry 1, so if it got in, the last line would appear twice.
        EXPECT_EQ(inRange,
                  (std::vector<std::string>{"2026-03-31 23:59:59", "2026-03-10 09:00:00",
                                            "2026-03-08 13:00:00", "2026-03-07 12:00:00",
                                            "2026-03-06 11:00:00", "2026-03-05 10:00:00"}));
    }
    // Without a range: all of the company's entries, newest first.
    std::vector<std::string> ids;
    {
        vorrun::CloseSqlAtEnd closeSql;
        // The second argument is 1 here, so the two dates are passed but have no effect, and
        // April's entry joins the six from March.
        ASSERT_TRUE(vorrun::EXECSQL(aktywnoscSql(aktywnoscCatalogueSelection(1, 1, kOd, kDo))))
            << vorrun::FILEERRORMSG();
        while (vorrun::nextRow(db::VAX())) {
            ids.push_back(db::VAX().value(3));
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"2026-04-02 08:00:00", "2026-03-31 23:59:59",
                                             "2026-03-10 09:00:00", "2026-03-08 13:00:00",
                                             "2026-03-07 12:00:00", "2026-03-06 11:00:00",
                                             "2026-03-05 10:00:00"}));

    // The context tells the report that it was called from the catalogue, and ZAKRESPOS_LOC 1 asks
    // for the full range.
    temba::parametryRaportu().KONTEKST = std::string(kAktywnoscCatalogue);
    glo().ZAKRESPOS_LOC = 1;
    glo().EMAILADRESS = "szef@example.com";
    vorrun::INICJUJWARIANT(151, 0);
    pages_ = warehouse_docs::testing::KeptPages{};
    screen_ = std::make_shared<win::ScriptedScreen>("");
    win::ScreenScope scope(screen_);
    framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
    Aktywnosc_Rap(1);
    // The list has no groups, so the numbering runs through all seven entries of company 1 without
    // restarting.
    EXPECT_EQ(printed("LP"), (Texts{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(printed("DATAICZAS").front(), "2026-04-02 08:00:00");
    // The run read the working copies as it found them and left them so.
    EXPECT_EQ(glo().ZAKRESPOS_LOC, 1);
}

}  // namespace
}  // namespace qv::analyses
