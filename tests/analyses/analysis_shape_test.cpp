// The shape of the free-SQL analyses on a small company: the process view's one record (the
// warehouse or the user; nothing prints without it), the heading's option lines, the launch
// context (catalogue or calling list), the contractor scope's heading line and the rights.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analyses/analysis_shape.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/support/company_db_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

// The tests refer to these ids, and use 8, 9 and 99 as ids with no row. The blanks after 'Hurt'
// are deliberate: a case below expects them clipped.
constexpr const char* kFirma = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG');
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA) values (7, 'Kowalski');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (5, 1, 'Beta sp. z o.o.');
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values (3, 1, 'Hurt   ');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values (4, 1, 'Stali');
)sql";

// An analysis of the shape that prints one line per processed record, with the heading's
// blocks; its preparation is the test's.
class ShapeProbe final : public AnalysisReport {
  public:
    // The 1 asks for a preview. The using lines that follow make the base's members callable from
    // the tests' lambdas.
    ShapeProbe(ProcessRecord record, std::function<void(ShapeProbe&)> preparation)
        : AnalysisReport(1, record), preparation_(std::move(preparation)) {}

    using AnalysisReport::appendAccessNote;
    using AnalysisReport::appendHeaderLabel;
    using AnalysisReport::appendHeaderValue;
    using AnalysisReport::askContractorScope;
    using AnalysisReport::companyHeadingName;
    using AnalysisReport::contractorScopeText;
    using AnalysisReport::footerText;
    using AnalysisReport::header;
    using AnalysisReport::purchaseValuesAllowed;

  protected:
    std::string procedureName() const override { return "ShapeProbe_Rap"; }
    const report::Layout& layout() const override {
        // Static because layout() returns a reference, which has to stay valid after the call. The
        // lambda builds it once for the whole test program.
        static const report::Layout layout = [] {
            report::Layout l;
            l.bands = {
                report::Band{"LINIA",
                             300,
                             {report::String{"NAZWA", {0, 0, 3000, 180}, "@s50"},
                              report::Text{.use = "OPISPROMPT", .at = {0, 200, 2000, 90}},
                              report::Text{.use = "OPISWARTOSC", .at = {2000, 200, 4000, 90}}}}};
            return l;
        }();
        return layout;
    }
    // Calls the function unchecked, and an empty std::function would throw. For that reason run()
    // puts in a lambda that does nothing when a test gives none.
    void prepare() override { preparation_(*this); }
    void processRecord() override {
        report().set("NAZWA", field("NAZWA"));
        // Set before the band is printed, so that the line carries the blocks built during the
        // preparation.
        setHeaderBlocks(report());
        printBand("LINIA");
    }

  private:
    std::function<void(ShapeProbe&)> preparation_;
};

class AnalysisShapeTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_analysis_shape", kFirma);
        glo().WERSJABAZY = "3.1.8610";
        // The access filters are global and one test changes them, so they are cleared before each
        // test.
        temba::filtryDostepu() = {};
    }
    void TearDown() override { closeCompany(); }

    // Runs the probe as a preview; the response.
    int run(ProcessRecord record, std::function<void(ShapeProbe&)> preparation = {},
            const std::string& script = {}) {
        // Starts from no pages, so printed() shows the latest run and nothing from the one before.
        pages_ = warehouse_docs::testing::KeptPages{};
        auto screen = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        ShapeProbe(
            record, preparation ? preparation : [](ShapeProbe&) {})
            .run();
        // Steps left in the script mean that a window or message the test counted on did not
        // appear.
        EXPECT_EQ(screen->remaining(), 0u) << "the script was not used up";
        // Read after the report has finished, since the response is a global that the run leaves
        // behind.
        return temba::GLOBALRESPONSE;
    }
    Texts printed(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }

    warehouse_docs::testing::KeptPages pages_;
};

// Each case sets the current warehouse and user. The user case names a missing warehouse and the
// missing-user case an existing one, which shows that the kind of record alone decides which id is
// looked up.
TEST_F(AnalysisShapeTest, TheProcessViewHoldsOneRecordOrNothingPrints) {
    struct Case {
        const char* name;
        ProcessRecord record;
        std::int32_t magazyn;
        std::int32_t uzytkownik;
        Texts lines;
    };
    const Case cases[] = {
        {"current warehouse", ProcessRecord::Warehouse, 1, 7, {"Magazyn główny"}},
        {"warehouse missing", ProcessRecord::Warehouse, 9, 7, {}},
        {"logged-in user", ProcessRecord::User, 9, 7, {"Kowalski"}},
        {"user missing", ProcessRecord::User, 1, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glo().ID_MAGAZYNU = c.magazyn;
        glo().ID_UZYTKOWNIKA = c.uzytkownik;
        // With no pages the kit says there is nothing to preview (the script's answer); the
        // preview is closed without printing either way.
        const std::string script = c.lines.empty() ? "answer OK\n" : "";
        // The same response is expected with and without pages, so the lines and the page count
        // below are what tells the cases apart.
        EXPECT_EQ(run(c.record, {}, script), temba::RequestCancelled);
        EXPECT_EQ(printed("NAZWA"), c.lines);
        EXPECT_EQ(pages_.pages.empty(), c.lines.empty());
    }
}

// Works on HeaderBlocks directly and needs no database, hence TEST and not the fixture.
TEST(HeaderBlocks, LinesStayBesideTheirLabelsAndAreHeldWhole) {
    HeaderBlocks blocks;
    blocks.appendLabel("Firma:");
    // The empty value must still take up a line, or the dates would move up beside "Firma:".
    blocks.appendValue("");  // a name query that found no row
    blocks.appendLabel("Zakres dat:   ");
    blocks.appendValue("od 01.12.2026 do 31.12.2026   ");
    // Long enough to show up a cut, as the expected text holds the full 250 characters.
    const std::string longName(250, 'N');
    blocks.appendLabel("Kontrahent:");
    blocks.appendValue(longName);
    blocks.appendLabel(kAccessNoteLabel);
    blocks.appendValue(kAccessNote);
    // Lines are joined with CR LF and none follows the last. The blanks after "Zakres dat:" are
    // gone, and the values open with a line break because the first one is empty.
    EXPECT_EQ(blocks.labels(), "Firma:\r\nZakres dat:\r\nKontrahent:\r\nUWAGA:");
    EXPECT_EQ(blocks.values(),
              "\r\nod 01.12.2026 do 31.12.2026\r\n" + longName + "\r\n" + std::string(kAccessNote));
}

TEST_F(AnalysisShapeTest, TheHeadingLinesNameTheCompanyTheScopeAndTheAccessNote) {
    struct Case {
        const char* name;
        ContractorScope scope;
        const char* value;
    };
    // The first number of a scope picks the wording, the last two are the contractor and the
    // group. The "all" case fills in both ids to show that they are ignored, and ids without a row
    // give an empty text.
    const Case cases[] = {
        {"all", {0, 0, 0, 5, 3}, "Wszyscy kontrahenci"},
        {"one contractor", {1, 0, 0, 5, 0}, "Beta sp. z o.o."},
        {"classification, clipped", {2, 0, 0, 0, 3}, "Klasyfikacja kontrahenta (Hurt)"},
        {"price group", {3, 0, 0, 0, 4}, "Grupa cenowa kontrahenta (Stali)"},
        {"group not found", {3, 0, 0, 0, 99}, ""},
        {"contractor not found", {1, 0, 0, 99, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value;
        // The text is fetched inside the preparation, while the report is running, and is compared
        // once run() has returned.
        run(ProcessRecord::Warehouse,
            [&](ShapeProbe& probe) { value = probe.contractorScopeText(c.scope); });
        EXPECT_EQ(value, c.value);
    }

    std::string company;
    std::string footer;
    Texts notes;
    // Runs first without and then with a warehouse filter. Each run makes a new probe, so the
    // second header does not contain lines of the first.
    for (const char* filter : {"", "a.id_magazynu in (1)"}) {
        temba::filtryDostepu().MAGAZYNOWE = filter;
        run(ProcessRecord::Warehouse, [&](ShapeProbe& probe) {
            company = probe.companyHeadingName();
            footer = probe.footerText();
            probe.appendAccessNote();
            notes.push_back(probe.header().labels() + "|" + probe.header().values());
        });
    }
    EXPECT_EQ(company, "Alfa");
    // Compares just the beginning, because the date that follows changes from day to day. The
    // 8.61.0 corresponds to the database version 3.1.8610 set in SetUp().
    EXPECT_EQ(footer.rfind("Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0) dnia ", 0),
              0u)
        << footer;
    // The "|" alone is the run without a filter: no label and no value. The second entry carries
    // the note because warehouse access was limited.
    EXPECT_EQ(notes, (Texts{"|", "UWAGA:|" + std::string(kAccessNote)}));
    // The printed blocks are the ones built.
    EXPECT_EQ(printed("OPISPROMPT").size(), 1u);
}

TEST_F(AnalysisShapeTest, TheLaunchContextChoosesTheCatalogueOrTheCallingList) {
    struct Case {
        const char* name;
        const char* kontekst;
        const char* filtr;
        const char* filtrSql;
        const char* order;
        bool catalogue;
        const char* condition;
        const char* orderBy;  // with "a.numer" as the catalogue's order
    };
    // From the catalogue the caller's filters and order are ignored. From a list,
    // "DOKMAG:ID_TYPU=3  " and "#a.rozchod=1" become " and a.ID_TYPU=3 and a.rozchod=1": blanks
    // clipped, the # dropped, the label replaced by the alias. Blank parts add nothing, and a
    // blank order falls back to the caller's own. The last case shows that letter case counts in
    // the context.
    const Case cases[] = {
        {"catalogue", "ANAL_SPRZ", "DOKMAG:ID_TYPU=3", "#a.rozchod=1", "DOKMAG:DATA", true, "",
         "a.numer"},
        {"list", "QD_LISTA_DM", "DOKMAG:ID_TYPU=3  ", "#a.rozchod=1", "DOKMAG:DATA,DOKMAG:NUMER",
         false, " and a.ID_TYPU=3 and a.rozchod=1", "a.DATA,a.NUMER"},
        {"list without a filter", "QD_LISTA_DM", "  ", "#  ", "DOKMAG:DATA", false, "", "a.DATA"},
        {"list SQL alone", "QD_LISTA_DM", "", "#a.rozchod=1", "DOKMAG:DATA", false,
         " and a.rozchod=1", "a.DATA"},
        {"list without an order", "QD_LISTA_DM", "", "", "  ", false, "", "a.numer"},
        {"context compared exactly", "anal_sprz", "", "", "", false, "", "a.numer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // launchSelection() takes its input from these global parameters, so all four are set anew
        // for each case.
        auto& p = temba::parametryRaportu();
        p.KONTEKST = c.kontekst;
        p.FILTR = c.filtr;
        p.FILTRSQL = c.filtrSql;
        p.ORDER = c.order;
        const LaunchSelection launch = launchSelection("ANAL_SPRZ", "DOKMAG:", "a.");
        EXPECT_EQ(launch.catalogue, c.catalogue);
        EXPECT_EQ(launch.condition, c.condition);
        EXPECT_EQ(launch.orderOr("a.numer"), c.orderBy);
    }
}

TEST_F(AnalysisShapeTest, TheQuestionsBeforeTheRunTakeAChoiceOrEndTheRun) {
    struct Case {
        const char* name;
        ContractorScope scope;
        const char* script;
        bool printed;
        double idGrupy;
    };
    // Choosing takes the one classification in the data, id 3. Esc ends the run before the view is
    // processed, so its script needs no answer to a message about an empty preview. A single
    // contractor raises no question, and an empty script proves it.
    const Case cases[] = {
        {"classification chosen",
         {2, 0, 1, 0, 0},
         "window \"Klasyfikacje kontrahentów\"\npress ?Select\n",
         true,
         3},
        {"price group cancelled",
         {3, 0, 1, 0, 0},
         "window \"Grupy cenowe kontrahentów\"\nkey Esc\n",
         false,
         0},
        {"nothing asked for one contractor", {1, 0, 1, 5, 0}, "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the case is constant and askContractorScope() writes the chosen id into
        // the scope it is given.
        ContractorScope scope = c.scope;
        run(
            ProcessRecord::Warehouse, [&](ShapeProbe& probe) { probe.askContractorScope(scope); },
            c.script);
        EXPECT_EQ(pages_.pages.empty(), !c.printed);
        EXPECT_EQ(scope.idGrupy, c.idGrupy);
    }
}

TEST_F(AnalysisShapeTest, PurchaseValuesFollowTheRightForTheCurrentWarehouse) {
    // Starts as false, so the first expectation also proves that the preparation was run.
    bool allowed = false;
    run(ProcessRecord::Warehouse,
        [&](ShapeProbe& probe) { allowed = probe.purchaseValuesAllowed(); });
    EXPECT_TRUE(allowed);
    // With no row for the code the right is granted. This row, with DOZWOLONE 0 for user 7, takes
    // it away, and the second run has to notice the change.
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    run(ProcessRecord::Warehouse,
        [&](ShapeProbe& probe) { allowed = probe.purchaseValuesAllowed(); });
    EXPECT_FALSE(allowed);
}

}  // namespace
}  // namespace qv::analyses
