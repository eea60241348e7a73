// The detailed histories and their choosers: the statements of three variants to the byte, each
// run through the bridge; which report each chooser runs for every detail level; and the runs on
// the demo database (its history and analysis cases): contractor grouping, two articles of one
// name, corrections that keep the quantity under each valuation, an open end date, signatures,
// the hidden purchase prices.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/historia_choosers.h"
#include "analyses/historia_szczegolowa.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using framework::HistoryVariant;
using temba::glo;
using Texts = std::vector<std::string>;
using Keys = std::map<std::string, std::string>;

// December 2026.
constexpr std::int32_t kOd = 82518;
// The last day of the month, 82518 + 30. It is part of the range, because the statements use
// between, which takes in both ends.
constexpr std::int32_t kDo = 82548;

// Only the grouping is set, so the statement comes out at its plainest: k.nazwa leads the columns
// and the order, price and value are the net purchase ones, and no filter follows the dates and
// the warehouse.
HistoryVariant receiptsAtPurchasePrices() {
    HistoryVariant v;
    v.GrupujWKategorie = 1;
    return v;
}

// Switches on many branches of the receipts statement at once. GrupujWKategorie 2 puts the
// contractor first in columns and order, and BruttoNetto 1 picks cena_brutto and WartoscBrutto.
// ZakupSprzedaz 1 with IdCeny 1 joins cena_artykulu_v on ID_CENY = 1 and drops korekta 2. Dostawca
// 3 makes IdGrupy the contractor filter, and Fakturowane 1 asks for a trade document.
HistoryVariant receiptsAtSalePrices() {
    HistoryVariant v;
    v.GrupujWKategorie = 2;
    v.BruttoNetto = 1;
    v.ZakupSprzedaz = 1;
    v.IdCeny = 1;
    v.Dostawca = 3;
    v.IdGrupy = 1;
    v.IdKategorii = 1;
    v.Fakturowane = 1;
    // Syg2 stays empty between two filled ones, so the list must close the gap without an empty
    // entry or a stray comma. The apostrophe must come out doubled: in ('PZ','P''Z').
    v.Syg1 = "PZ";
    v.Syg3 = "P'Z";
    return v;
}

// ZakupSprzedaz is left unset, so the value comes from HIST_MAG_POM, gross because of BruttoNetto
// 1. Dostawca 1 makes IdKontrahenta the contractor filter, where 3 would take the group. Only the
// third signature is filled, which must still give a well-formed list, in ('WZ').
HistoryVariant issuesAtPurchaseValue() {
    HistoryVariant v;
    v.GrupujWKategorie = 1;
    v.BruttoNetto = 1;
    v.Dostawca = 1;
    v.IdKontrahenta = 1;
    v.Syg3 = "WZ";
    return v;
}

// The dates and ids are passed in here and not read from the globals, so the statements under test
// depend on nothing a fixture sets. A dataDo of 0 means an open end.
DetailedHistoryContext context(const char* kontekst, std::int32_t dataDo) {
    DetailedHistoryContext c;
    c.kontekst = kontekst;
    c.idMagazynu = 1;
    c.idUzytkownika = 1;
    c.dataOd = kOd;
    c.dataDo = dataDo;
    return c;
}

// Expected for the context STAN_MAG with dataDo 0: the open end becomes 99999 in the between, and
// the warehouse filter stands on the article (a.id_magazynu), not on the history row.
const std::string kReceiptsGolden =
    "select   k.nazwa,  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  h.data_pozycji,  "
    "h.nazwa_kontrahenta,  h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,  h.pozostalo,  "
    "h.pozostalo2,  j.skrot,  h.korekta,  ps.pozostalo_bez_rezerwacji, h.cena_netto,  "
    "ps.WartoscNetto from ARTYKUL a  inner join KATEGORIA_ARTYKULU k on (a.id_kategorii = "
    "k.id_kategorii)  inner join JEDNOSTKA j on (a.id_jednostki = j.id_jednostki)  inner join "
    "HISTORIA_PRZYCHODOW h on (a.id_artykulu = h.id_artykulu)  inner join WIDOK_POZYCJASTANU PS "
    "on (PS.IDPOZYCJI = h.id_poz_dok_mag)  where  h.data_pozycji between 82518 and 99999 and "
    "a.id_magazynu=1 order by k.nazwa,  a.nazwa , h.data_pozycji";

// A list without an order sorts as the stock catalogue does.
const std::string kSalePricesGolden =
    "select   h.nazwa_kontrahenta,  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  "
    "h.data_pozycji,  k.nazwa,  h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,  h.pozostalo,  "
    "h.pozostalo2,  j.skrot,  h.korekta,  ps.pozostalo_bez_rezerwacji, ca.cena_brutto,  "
    "ps.WartoscBrutto from ARTYKUL a  inner join KATEGORIA_ARTYKULU k on (a.id_kategorii = "
    "k.id_kategorii)  inner join JEDNOSTKA j on (a.id_jednostki = j.id_jednostki)  inner join "
    "HISTORIA_PRZYCHODOW h on (a.id_artykulu = h.id_artykulu)  inner join WIDOK_POZYCJASTANU PS "
    "on (PS.IDPOZYCJI = h.id_poz_dok_mag)  LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON "
    "(ca.ID_ARTYKULU = h.ID_ARTYKULU and ca.ID_CENY = 1) where  h.data_pozycji between 82518 and "
    "82548and a.id_kategorii=1and h.id_dokumentu_handlowego is not null and h.sygnatura in "
    "('PZ','P''Z') and h.korekta <> 2 and h.ID_GRUPY_KONTR=1 and a.nazwa like 'K%' and "
    "h.id_dok_magazynowego in (select a.id_dok_magazynowego from dokument_magazynowy a where "
    "a.id_firmy=1) order by h.nazwa_kontrahenta,  a.nazwa , h.data_pozycji";

// Expected for the context QD_ZEST_DM, which limits the issues to the documents marked in
// zaznaczone. The warehouse filter is on the history row here, rows with ilosc2 of 0 are left out,
// and a korekta 2 row keeps its place with a value of 0.
const std::string kIssuesGolden =
    "select   k.nazwa,  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  h.data_pozycji,  "
    "h.nazwa_kontrahenta,  h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,  j.skrot,  h.korekta, "
    "case when h.KOREKTA = 0        then isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)      when h.KOREKTA "
    "= 2        then 0      else isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)      end wartosc ,a.pkwiu  "
    "from ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA j, HISTORIA_ROZCHODOW h, HIST_MAG_POM hp "
    "where h.id_magazynu=1 and   a.id_artykulu = h.id_artykulu and   a.id_kategorii = "
    "k.id_kategorii and   a.id_jednostki = j.id_jednostki and h.ilosc2<>0  and   "
    "h.data_pozycji between 82518 and 82548 and h.sygnatura in ('WZ') and "
    "(h.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and id_sesji=1)) and "
    "h.ID_POW_KOREKTY=hp.ID_POZ and h.ID_KONTRAHENTA=1 order by k.nazwa,  a.nazwa , "
    "h.data_pozycji";

// The demo database is generated once for the suite and shared by its tests, while the globals,
// parameters, output state and work directory are set afresh for each test. A test that changes
// database rows therefore has to put them back itself.
class HistoriaSzczegolowaTest : public ::testing::Test {
  protected:
    static std::filesystem::path file() {
        // The process id keeps test processes that run at the same time from sharing one database
        // file.
        return std::filesystem::temp_directory_path() /
               ("qv_historia_szczeg_" + std::to_string(::getpid()) + ".db");
    }
    static void SetUpTestSuite() {
        // A file left by an earlier process with the same id would otherwise be opened with its
        // old rows, and the demo would be generated on top of them.
        std::filesystem::remove(file());
        demo_ = db::SqliteConnection::open(file().string());
        db::demo::generate(*demo_, db::demo::Options{});
    }
    static void TearDownTestSuite() {
        // The suite's hold on the connection goes before the file is deleted. Each TearDown has
        // already withdrawn it as the current connection.
        demo_.reset();
        std::filesystem::remove(file());
    }

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_historia_szczeg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        db::setCurrentConnection(demo_);
        vorrun::setContext({1, 1});
        // The tests move DATA_OD and DATA_DO, so the globals start from a blank structure each
        // time and no date range leaks into the next test.
        temba::glo() = temba::GLO{};
        auto& g = glo();
        g.ID_FIRMY = 1;
        g.ID_MAGAZYNU = 1;
        g.ID_UZYTKOWNIKA = 1;
        g.ILOSCKOPII = 1;
        g.DATA_OD = kOd;
        g.DATA_DO = kDo;
        g.CUINSTANCE = dir_.string();
        g.LOCALPATH = dir_.string();
        temba::parametryRaportu().clear();
        // The choosers run as if called from the stock catalogue. The other contexts are covered
        // only by the statement test, which passes its own.
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
    }
    void TearDown() override {
        // The open result is closed while its connection is still the current one; the connection
        // is withdrawn two steps later.
        db::VAX().close();
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        // Should a run have left the working directory inside dir_, removing it would leave the
        // process without a valid one, so it moves out first.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(dir_);
    }

    // Runs a chooser as a preview with the variant's keys (none saved: "Szczegoly" unset).
    void run(bool receipts, const Keys& keys) {
        // Variant 6 belongs to the receipts chooser and 7 to the issues chooser. The call comes
        // before the keys are saved, and the tests rely on it to start without the keys of the
        // previous run: after a run with Syg2 "PZ", a run with only Syg1 "P'Z" must find nothing.
        vorrun::INICJUJWARIANT(receipts ? 6 : 7, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        // One test may call run several times. Emptying the pages first makes every later check
        // see the last run only.
        pages_ = warehouse_docs::testing::KeptPages{};
        kit::FilePrinter printer(dir_ / "printer");
        win::ScreenScope screen(std::make_shared<win::ScriptedScreen>());
        // The devices hold pointers to pages_ and to the local printer. Being declared last, they
        // are taken down first, before the screen and the printer go.
        framework::ScopedReportDevices devices({&pages_, &printer, {}});
        if (receipts) {
            // Despite its name the chooser also leads to the detailed report, when the saved level
            // is 0 or missing.
            PRZYCHODYSUMARYCZNE_PRE(1);
        } else {
            ROZCHODYSUMARYCZNE_PRE(1);
        }
    }
    // One entry for each time the control was printed, in print order. A control printed blank
    // gives an entry "", while one that was not printed gives none, and the tests depend on this
    // difference.
    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    bool holds(std::string_view control, std::string_view text) const {
        const Texts all = texts(control);
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    // An answer that is not a number makes std::stol throw, so it fails the test and cannot pass
    // for a count of 0.
    static long count(const std::string& sql) { return std::stol(vorrun::FUNCSQL(sql)); }

    std::filesystem::path dir_;
    warehouse_docs::testing::KeptPages pages_;
    static inline std::shared_ptr<db::SqliteConnection> demo_;
};

TEST_F(HistoriaSzczegolowaTest, ThreeVariantsToTheByteAndEachRuns) {
    DetailedHistoryContext list = context("ListaArt", kDo);
    // The list context brings its own condition and access filter, and these stand in the
    // statement where the warehouse filter would be: the expected text has no id_magazynu.
    list.listCondition = " and a.nazwa like 'K%'";
    list.accessFilter = "a.id_firmy=1";
    DetailedHistoryContext marked = context("QD_ZEST_DM", kDo);
    const struct {
        std::string sql;
        const std::string& golden;
    } cases[] = {
        {historiaPrzychodowSzczegSql(receiptsAtPurchasePrices(), context("STAN_MAG", 0)),
         kReceiptsGolden},
        {historiaPrzychodowSzczegSql(receiptsAtSalePrices(), list), kSalePricesGolden},
        {historiaRozchodowSzczegSql(issuesAtPurchaseValue(), marked), kIssuesGolden},
    };
    for (const auto& c : cases) {
        // Spacing counts as well, since the whole text is compared. These are EXPECT checks, so
        // one differing statement does not keep the others from being compared and run.
        EXPECT_EQ(c.sql, c.golden);
        // Closes the result at the end of each pass, so the next statement starts with none open.
        vorrun::CloseSqlAtEnd closeSql;
        EXPECT_TRUE(vorrun::EXECSQL(c.sql)) << vorrun::FILEERRORMSG() << "\n" << c.sql;
    }
}

// Which report runs for each detail level: the detailed one prints document numbers, the
// summary's level 1 an article line, its level 2 a category line.
TEST_F(HistoriaSzczegolowaTest, TheChoosersRunTheReportOfTheLevel) {
    const struct {
        const char* level;  // nullptr: never saved
        const char* control;
    } cases[] = {
        {nullptr, "NUMERDM"},
        {"0", "NUMERDM"},
        {"1", "IDXKATALOGOWY"},
        {"2", "POPKATEGORIA"},
    };
    for (bool receipts : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(receipts ? "receipts, " : "issues, ") +
                         (c.level ? c.level : "unset"));
            // A null level becomes an empty key set, which tests the missing key itself and not a
            // key with an empty value.
            run(receipts, c.level ? Keys{{"Szczegoly", c.level}} : Keys{});
            EXPECT_FALSE(texts(c.control).empty());
            // Each control is printed by just one of the three reports, so finding the other two
            // absent shows that no second report ran and that the level was not misread.
            for (const char* other : {"NUMERDM", "IDXKATALOGOWY", "POPKATEGORIA"}) {
                if (std::string(other) != c.control) {
                    EXPECT_TRUE(texts(other).empty()) << other;
                }
            }
        }
    }
    // A never-saved level groups by category.
    run(true, {});
    EXPECT_TRUE(holds("OPISWARTOSC", "Kategorii asortymentowych"));
}

// In contractor grouping an article received from two contractors is listed under each: one
// article heading per contractor and article.
TEST_F(HistoriaSzczegolowaTest, ContractorGroupingListsAnArticlePerContractor) {
    run(true, {{"GrupujWKategorie", "2"}});
    // Counts distinct pairs of contractor name and article, with the same joins, warehouse and
    // dates as the report. An article received three times from A and once from B counts as 2.
    const long pairs = count(
        "select count(*) from (select distinct h.nazwa_kontrahenta, h.id_artykulu from "
        "HISTORIA_PRZYCHODOW h, ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA j where a.id_artykulu "
        "= h.id_artykulu and k.id_kategorii = a.id_kategorii and j.id_jednostki = a.id_jednostki "
        "and a.id_magazynu = 1 and h.data_pozycji between 82518 and 82548) x");
    // Guards the test against proving nothing: were each article received from one contractor
    // only, pairs would equal the number of articles, and a report that ignored the contractor
    // would pass too.
    EXPECT_GT(pairs, count("select count(distinct h.id_artykulu) from HISTORIA_PRZYCHODOW h, "
                           "ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA j where a.id_artykulu = "
                           "h.id_artykulu and k.id_kategorii = a.id_kategorii and j.id_jednostki "
                           "= a.id_jednostki and a.id_magazynu = 1 and h.data_pozycji between "
                           "82518 and 82548"))
        << "the demo holds an article received from two contractors";
    EXPECT_EQ(static_cast<long>(texts("NAZWA").size()), pairs);
    EXPECT_EQ(static_cast<long>(texts("POPINDEKS").size()), pairs);
    EXPECT_TRUE(holds("OPISWARTOSC", "Nazw kontrahentów"));
    EXPECT_TRUE(holds("STRING_PODSUMOWANIEGRUPY", "PODSUMOWANIE KONTRAHENTA:"));
}

// The issues from the stock catalogue keep two articles of one name apart: one heading each.
TEST_F(HistoriaSzczegolowaTest, TwoArticlesOfOneNameStayApartInTheIssues) {
    // Moves the start back 699 days, to 1 January 2025, because the case needs more of the demo's
    // history than one month.
    glo().DATA_OD = 81819;
    run(false, {});
    // Looks up such a name with the conditions of the purchase valuation, including the
    // HIST_MAG_POM join, so both articles are sure to have rows in the report.
    const std::string name = vorrun::FUNCSQL(
        "select a.nazwa from ARTYKUL a, HISTORIA_ROZCHODOW h, HIST_MAG_POM hp where "
        "a.id_artykulu = h.id_artykulu and h.ID_POW_KOREKTY = hp.ID_POZ and h.id_magazynu = 1 "
        "and h.ilosc2 <> 0 and h.data_pozycji >= 81819 group by a.nazwa having count(distinct "
        "a.id_artykulu) > 1");
    ASSERT_FALSE(name.empty()) << "the demo holds two articles of one name";
    const Texts names = texts("NAZWA");
    // Breaking on the name alone would print one heading for both articles, and mixing their rows
    // by date would print more than two.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 2) << name;
}

// Corrections that keep the quantity (korekta 2): at purchase value listed with value 0 and no
// quantity; at a sale price left out; the receipts at a sale price leave them out too.
TEST_F(HistoriaSzczegolowaTest, CorrectionsKeepingTheQuantityPerValuation) {
    glo().DATA_OD = 81819;
    const std::string issues =
        "select count(*) from HISTORIA_ROZCHODOW h, ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA j "
        "where a.id_artykulu = h.id_artykulu and k.id_kategorii = a.id_kategorii and "
        "j.id_jednostki = a.id_jednostki and h.id_magazynu = 1 and h.ilosc2 <> 0 and "
        "h.data_pozycji between 81819 and 82548";
    // The purchase valuation joins HIST_MAG_POM through ID_POW_KOREKTY, so an issue without a row
    // there is not listed. The expected count has to carry the same condition.
    const std::string withValue =
        issues + " and exists (select 1 from HIST_MAG_POM hp where hp.ID_POZ = h.ID_POW_KOREKTY)";
    ASSERT_GT(count(withValue + " and h.korekta = 2"), 0) << "the demo holds such corrections";
    run(false, {});
    EXPECT_EQ(static_cast<long>(texts("NUMERDM").size()), count(withValue));
    const Texts quantities = texts("ILOSC");
    // A korekta 2 row is printed with a blank quantity, not skipped. The equal counts also show
    // that no other row has a blank one.
    EXPECT_EQ(std::count(quantities.begin(), quantities.end(), ""),
              count(withValue + " and h.korekta = 2"));
    run(false, {{"ZakupSprzedaz", "1"}, {"IdCeny", "1"}});
    // Compared with issues and not withValue: at a sale price the value does not come from
    // HIST_MAG_POM, so issues without a row there are listed too.
    EXPECT_EQ(static_cast<long>(texts("NUMERDM").size()), count(issues + " and h.korekta <> 2"));
    const std::string receipts =
        "select count(*) from HISTORIA_PRZYCHODOW h, ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA "
        "j where a.id_artykulu = h.id_artykulu and k.id_kategorii = a.id_kategorii and "
        "j.id_jednostki = a.id_jednostki and a.id_magazynu = 1 and h.data_pozycji between 81819 "
        "and 82548";
    run(true, {{"ZakupSprzedaz", "1"}, {"IdCeny", "1"}});
    EXPECT_EQ(static_cast<long>(texts("NUMERDM").size()), count(receipts + " and h.korekta <> 2"));
    // Back at purchase prices the same corrections return, so it is the valuation that leaves them
    // out.
    run(true, {});
    EXPECT_EQ(static_cast<long>(texts("NUMERDM").size()), count(receipts));
}

// A summary whose quantity sums to 0 or less has an average price of 0, not an earlier set's
// (the demo's returnable crate: a contractor's issues and returns cancel out).
TEST_F(HistoriaSzczegolowaTest, NoAveragePriceWithoutAQuantityAboveZero) {
    glo().DATA_OD = 81819;
    run(false, {{"ZakupSprzedaz", "2"}, {"GrupujWKategorie", "2"}});
    const Texts sums = texts("A_ILOSC");
    const Texts averages = texts("A_SREDNIA");
    // The sums and averages are matched by position, so a differing number of them has to stop the
    // test before the loop.
    ASSERT_EQ(sums.size(), averages.size());
    int notAboveZero = 0;
    for (std::size_t k = 0; k < sums.size(); ++k) {
        // Issues of 5 and returns of 5 sum to 0, which leaves nothing to divide by; the printed
        // average must then be 0,00 and not the figure of the set before.
        if (warehouse_docs::testing::amount(sums[k]) <= 0) {
            ++notAboveZero;
            EXPECT_EQ(averages[k], "0,00") << sums[k];
        }
    }
    EXPECT_GT(notAboveZero, 0) << "the demo holds an article whose issues sum to 0 or less";
}

// An end date of 0 reads to day 99999; only non-empty signatures count, an apostrophe in one is
// quoted.
TEST_F(HistoriaSzczegolowaTest, OpenEndAndSignatures) {
    glo().DATA_DO = 0;
    // Has only the lower bound, so it also counts receipts dated after December, which a report
    // still ending at 82548 would miss.
    const std::string receipts =
        "select count(*) from HISTORIA_PRZYCHODOW h, ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA "
        "j where a.id_artykulu = h.id_artykulu and k.id_kategorii = a.id_kategorii and "
        "j.id_jednostki = a.id_jednostki and a.id_magazynu = 1 and h.data_pozycji >= 82518";
    run(true, {});
    EXPECT_EQ(static_cast<long>(texts("NUMERDM").size()), count(receipts));
    // Only the middle signature is filled, so the filter must not depend on the first one being
    // present.
    run(true, {{"Syg2", "PZ"}});
    EXPECT_EQ(static_cast<long>(texts("NUMERDM").size()),
              count(receipts + " and h.sygnatura = 'PZ'"));
    run(true, {{"Syg1", "P'Z"}});
    EXPECT_TRUE(texts("NUMERDM").empty());
    // An empty list alone could also come from a statement broken by the apostrophe. The printed
    // title tells the two apart.
    EXPECT_FALSE(texts("STRING_TYTUL").empty()) << "the statement ran";
}

// Without the right to purchase prices no price or value shows at purchase valuation; at the
// documents' prices everything does.
TEST_F(HistoriaSzczegolowaTest, WithoutTheRightPurchasePricesAreHidden) {
    // The demo's first user is an administrator, who holds every right: here he is not.
    demo_->executeNative(
        "update UZYTKOWNIK set ADMINISTRATOR = 0 where ID_UZYTKOWNIKA = 1; insert into "
        "UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, PARAMETR1, DOZWOLONE) values ('ArtykCenOZ', 1, 1, 0)");
    run(true, {});
    // Shows that the report did print rows, so the empty controls below are hidden prices and not
    // an empty report.
    EXPECT_FALSE(texts("POZOSTALO").empty());
    for (const char* hidden :
         {"CENA", "WARTOSCBYLO", "WARTOSCPOZOSTALO", "A_SREDNIA", "A_WARTOSCBYLO",
          "G_WARTOSCPOZOSTALO", "S_SREDNIA", "S_WARTOSCBYLO"}) {
        EXPECT_TRUE(texts(hidden).empty()) << hidden;
    }
    run(false, {});
    EXPECT_TRUE(texts("WARTOSCBYLO").empty());
    EXPECT_TRUE(texts("S_WARTOSCBYLO").empty());
    // ZakupSprzedaz 2 values the issues at the documents' own prices, which the missing right does
    // not cover, so both line and total values appear again.
    run(false, {{"ZakupSprzedaz", "2"}});
    EXPECT_FALSE(texts("WARTOSCBYLO").empty());
    EXPECT_FALSE(texts("S_WARTOSCBYLO").empty());
    // Puts the shared database back for the tests that follow. The checks above are all EXPECT,
    // which lets a failed one still reach this point; an ASSERT would return early and leave the
    // user without his rights.
    demo_->executeNative(
        "delete from UPRAWNIENIE where KOD = 'ArtykCenOZ' and DOZWOLONE = 0; update UZYTKOWNIK "
        "set ADMINISTRATOR = 1 where ID_UZYTKOWNIKA = 1");
}

}  // namespace
}  // namespace qv::analyses
