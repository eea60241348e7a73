// The best-customers ranking on the demo database, and the report-procedure shape it runs on:
// what is printed against an independent computation over the same tables, the output roads
// (preview, print, e-mail message, text mode) and how each fails, the cancel questions, the
// kit's notes and texts, variants that cannot be read or hold values out of range, and the
// current directory after a run.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/mail_output.h"
#include "app/output_state.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/report/email_prepared.h"
#include "framework/report/report_devices.h"
#include "framework/report/report_procedure.h"
#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/framework_report/recording_text_printer.h"
#include "tests/platform/kit/kit_test_util.h"
#include "tests/support/file_size_limit.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using temba::glo;

// Runs report procedures inside the test process, on a scripted screen and devices that record,
// and compares what they printed, mailed or refused with values worked out apart from them.
// ReportRunTest puts the process-wide state (globals, variant, output state, current connection)
// back to a known start before each test, and its run() calls the ranking and gives back the
// response. readPrintout turns the shown pages into rows and bands, which expectMatches holds
// against the plain SQL of independentRanking. Small report classes further down exercise the same
// procedure shape where the ranking cannot: cancelling over many rows, text mode, Outlook, and a
// body that prints nothing.
constexpr std::int32_t k2025 = 81819;  // 1 January 2025
// The last day of 2025: 81819 + 364. Both ends of a range count as inside, so the next year starts
// at 82184.
constexpr std::int32_t kEnd2025 = 82183;

// Holds a printed row as well as an expected one, so that the two lists can be compared index by
// index.
struct Ranked {
    std::string name;
    double turnover = 0;
};

// A printed amount ("-1 234,56") as a number.
double printed(const std::string& text) {
    // "-1 234,56" becomes "-1234.56": blanks that group the thousands are dropped and the comma
    // turns into a point. A blank text counts as 0, since std::stod would throw on it.
    std::string plain;
    for (char c : text) {
        if (c == ',') {
            plain += '.';
        } else if (c != ' ') {
            plain += c;
        }
    }
    return plain.empty() ? 0.0 : std::stod(plain);
}

// The whole demo database, made once for every test of this file.
class DemoDatabase {
  public:
    // The static is filled on the first call and lives to the end of the process. Tests share this
    // one connection, so they have to leave its rows alone; a test that needs other data opens a
    // database of its own and makes that the current one.
    static std::shared_ptr<db::SqliteConnection> get() {
        static std::shared_ptr<db::SqliteConnection> db = [] {
            std::shared_ptr<db::SqliteConnection> connection =
                db::SqliteConnection::open(":memory:");
            db::demo::generate(*connection, db::demo::Options{});
            return connection;
        }();
        return db;
    }
};

// The ranking computed straight from the tables with plain SQLite, apart from the report.
std::vector<Ranked> independentRanking(bool suppliers, std::int32_t from, std::int32_t to,
                                       const std::string& extra = {}) {
    // The document kinds that count: for suppliers z and kz in registration mode 0, for customers
    // s and ks in modes 0 and 3. lower() lets either letter case match.
    const std::string types = suppliers ? "lower(d.TYP_DOKUMENTU) in ('z','kz') and "
                                          "d.TRYBREJESTRACJI = 0"
                                        : "lower(d.TYP_DOKUMENTU) in ('s','ks') and "
                                          "d.TRYBREJESTRACJI in (0,3)";
    // The extra condition is appended as it stands, so it has to begin with " and " and call the
    // documents d. Grouping by the contractor's id keeps two contractors of the same name as two
    // rows.
    const std::string sql =
        "select k.NAZWA, sum(d.WARTOSC_NETTO) from DOKUMENT_HANDLOWY d join KONTRAHENT k on "
        "k.ID_KONTRAHENTA = d.ID_KONTRAHENTA where d.ID_FIRMY = 1 and d.DATA_SPRZEDAZY between " +
        std::to_string(from) + " and " + std::to_string(to) + " and " + types + extra +
        " group by d.ID_KONTRAHENTA";
    sqlite3_stmt* statement = nullptr;
    // An ASSERT cannot be used in a function that returns a value. If the statement does not
    // compile, it stays null, the first step answers something other than SQLITE_ROW, and the list
    // comes back empty.
    EXPECT_EQ(
        sqlite3_prepare_v2(DemoDatabase::get()->handle(), sql.c_str(), -1, &statement, nullptr),
        SQLITE_OK);
    std::vector<Ranked> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The name is copied into a std::string here, because SQLite's pointer is good only until
        // the next step or the finalize.
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        sqlite3_column_double(statement, 1)});
    }
    sqlite3_finalize(statement);
    // std::sort gives equal turnovers no fixed order, which is why expectMatches compares the
    // names apart from their places.
    std::sort(rows.begin(), rows.end(),
              [](const Ranked& a, const Ranked& b) { return a.turnover > b.turnover; });
    return rows;
}

// The whole that the percentages are shares of, also when the report prints just the top rows.
double total(const std::vector<Ranked>& rows) {
    double sum = 0;
    for (const auto& row : rows) {
        sum += row.turnover;
    }
    return sum;
}

// What a previewed run printed, read back from the shown pages.
struct Printout {
    std::vector<std::string> bands;  // detail bands in print order (each once per print)
    std::vector<Ranked> rows;
    // Runs parallel to rows: entry i is the percentage printed on row i.
    std::vector<double> percents;
    std::map<std::string, std::string> first;  // the first text of each control
    std::vector<std::string> pageOfPages;
    // Stays 0 when no summary was printed, so a test that expects 0 has to look at the text in
    // first as well.
    double summaryTurnover = 0;
    double summaryPercent = 0;
};

// Walks the texts in print order. A row starts at its name, and the turnover that follows is put
// on the row started last, so within the detail band the name must be printed before the turnover.
Printout readPrintout(const kit::HeadlessPreviewer::Showing& showing) {
    Printout out;
    for (const auto& page : showing.pages) {
        // Starts empty on each page, so a band that goes on over a page break is noted again on
        // the new page.
        std::string lastBand;
        for (const auto& text : page) {
            // emplace leaves an existing entry alone, which is what keeps the first text of each
            // control.
            out.first.emplace(text.control, text.text);
            if (text.control == "CPCSPGOFPGSTR") {
                out.pageOfPages.push_back(text.text);
            }
            // A band is noted when its name differs from that of the text before it. Texts of one
            // band thus give one entry, and so do bands of the same name that follow each other on
            // a page. The page footer is left out, which lets a test ask for the summary as the
            // last band.
            if (text.band != lastBand && text.band != "STOPKA_STRONY") {
                out.bands.push_back(text.band);
            }
            lastBand = text.band;
            if (text.control == "NAZWAKONTRAHENTA") {
                out.rows.push_back({text.text, 0});
            } else if (text.control == "OBROTKONTRAHENTA") {
                out.rows.back().turnover = printed(text.text);
            } else if (text.control == "PROCENTOBROTU") {
                out.percents.push_back(printed(text.text));
            } else if (text.control == "OBROT2") {
                out.summaryTurnover = printed(text.text);
            } else if (text.control == "PROCENT2") {
                out.summaryPercent = printed(text.text);
            }
        }
    }
    return out;
}

// Takes off the blanks that pad a printed text to its width. The emptiness check comes first, so a
// text of blanks alone ends as an empty one.
std::string rtrim(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// The previewer, the printer and the OS recorder last for the whole test, so what several runs
// showed, printed or opened adds up in them. The screen is new for each run() and holds just that
// run's transcript.
class ReportRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run side by side apart. The name of a
        // parameterized test holds a slash, as in "PrintsWhatThePlainSqlComputes/customers2025",
        // so its folder lies one level deeper; create_directories makes both levels.
        dir_ = fs::temp_directory_path() /
               ("qv_report_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // Clears what a killed run with the same process id may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        fs::create_directories(dir_ / "local");
        // Undoes the connection an earlier test may have set for itself.
        db::setCurrentConnection(DemoDatabase::get());
        vorrun::INICJUJWARIANT(11, 0);
        // The globals outlive a test, so they are replaced whole before the values this fixture
        // needs are filled in; the other way round the values would be lost.
        temba::glo() = temba::GLO{};
        temba::filtryDostepu() = temba::FILTRYDOSTEPU{};
        auto& g = glo();
        g.ID_FIRMY = 1;
        g.DATA_OD = k2025;
        g.DATA_DO = kEnd2025;
        g.ZAKRESOPIS = "01.01.2025 - 31.12.2025";
        g.CUINSTANCE = (dir_ / "instance").string();
        g.LOCALPATH = (dir_ / "local").string();
        g.WERSJABAZY = "3.1.2105";
        g.ILOSCKOPII = 1;
        app::outputState() = app::OutputState{};
        // The setting for preview and printer. The e-mail tests switch it to false before they
        // run.
        app::outputState().setTrybWyjscia(true);
        app::outputState().NazwaPlikuRaportu = "raport";
        // A folder that is not the instance folder, so that finding CUINSTANCE here after a run
        // proves that the run changed the directory.
        os_.current = "/somewhere/else";
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the report with a script for the user; returns the response.
    int run(std::uint8_t preview, std::uint8_t suppliers, const std::string& script = {}) {
        // Kept in a member because the tests read the transcript after the run is over.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        // The screen, the OS services and the devices are in force while these three objects live,
        // that is until this function returns.
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        NAJLEPSIODBIORCY_RAP(preview, suppliers);
        // Each scripted step has to be used up. A question that was expected and did not come
        // leaves its answer behind and fails here.
        EXPECT_EQ(screen_->remaining(), 0u);
        // The procedure hands its answer back through this global, so it is read right after the
        // call, before another run can overwrite it.
        return temba::GLOBALRESPONSE;
    }

    // Looks at the transcript of the latest run; the text has to lie within a single line.
    bool transcriptHas(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path dir_;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

void expectMatches(const Printout& out, const std::vector<Ranked>& expected) {
    // The loops below index both lists by the same number. This ASSERT leaves only this function,
    // so the calling test goes on after a failure.
    ASSERT_EQ(out.rows.size(), expected.size());
    const double sum = total(expected);
    double percents = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        // Amounts are printed with two decimals, so a printed value may be off by half a unit of
        // the second one, 0.005. The small rest allows for floating-point error.
        EXPECT_NEAR(out.rows[i].turnover, expected[i].turnover, 0.0051);
        if (i > 0) {
            EXPECT_GE(out.rows[i - 1].turnover, out.rows[i].turnover);
        }
        // The share is worked out from the unrounded turnovers: 100 out of 600 gives 16.666...,
        // which prints as 16,67 and lies within the tolerance.
        EXPECT_NEAR(out.percents[i], expected[i].turnover / sum * 100, 0.0051);
        percents += out.percents[i];
    }
    // Names as a set: rows of equal turnover may come in either order.
    std::multiset<std::string> printedNames, expectedNames;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        printedNames.insert(rtrim(out.rows[i].name));
        // A longer name is compared by its first 50 bytes. The multiset keeps contractors of the
        // same name as separate entries, so a missing one is noticed.
        expectedNames.insert(expected[i].name.substr(0, 50));
    }
    EXPECT_EQ(printedNames, expectedNames);
    double turnovers = 0;
    for (const auto& row : out.rows) {
        turnovers += row.turnover;
    }
    // The summary has to agree with the rows a reader can add up, so it is compared with the sum
    // of the printed turnovers.
    EXPECT_NEAR(out.summaryTurnover, turnovers, 0.0051);
    // Rounded shares may add up to more than the whole, and then the summary stops at 100: six
    // times 16,67 makes 100,02. A sum below 100 is expected as it is.
    EXPECT_NEAR(out.summaryPercent, std::min(percents, 100.0), 0.0051);
}

// One ranking to print: its side, its range of days and the title it must carry.
struct RankingCase {
    const char* name;
    std::uint8_t suppliers;
    std::int32_t from;
    std::int32_t to;  // 0 = open end
    const char* title;
    bool file = false;  // the same demo database in a file (the total on its own connection)
};

class RankingTest : public ReportRunTest, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(RankingTest, PrintsWhatThePlainSqlComputes) {
    const RankingCase c = GetParam();
    // The file is generated with the same default options as the shared database in memory, so
    // independentRanking, which reads the one in memory, still gives the right expectation.
    if (c.file) {
        std::shared_ptr<db::SqliteConnection> file =
            db::SqliteConnection::open((dir_ / "demo.db").string());
        db::demo::generate(*file, db::demo::Options{});
        db::setCurrentConnection(file);
    }
    glo().DATA_OD = c.from;
    glo().DATA_DO = c.to;
    EXPECT_EQ(run(1, c.suppliers), temba::RequestCancelled);  // a preview answers 2

    ASSERT_EQ(previewer_.showings().size(), 1u);
    const auto& showing = previewer_.showings()[0];
    EXPECT_EQ(showing.settings.zoomPercent, 120);
    EXPECT_EQ(showing.settings.initialZoom, 100);
    const Printout out = readPrintout(showing);
    // An end of 0 leaves the range open. The report's SQL then writes 99999 as the last day, and
    // the independent query has to use the same bound.
    const auto expected = independentRanking(c.suppliers == 1, c.from, c.to == 0 ? 99999 : c.to);
    // Two empty lists would match each other, so the range must hold some documents for the
    // comparison to mean anything.
    ASSERT_FALSE(expected.empty());
    expectMatches(out, expected);

    EXPECT_EQ(rtrim(out.first.at("TYTUL")), c.title);
    EXPECT_EQ(rtrim(out.first.at("FIRMA")), "Hurtownia Mazur");
    EXPECT_EQ(out.bands.front(), "NAGLOWEK");
    EXPECT_EQ(out.bands.back(), "PODSUMOWANIE");
    // Without an access filter the note may be missing or blank; both are accepted.
    EXPECT_EQ(out.first.count("UWAGI") == 0 || rtrim(out.first.at("UWAGI")).empty(), true);
    // Every page says how many pages there are.
    ASSERT_EQ(out.pageOfPages.size(), showing.pageCount);
    for (const auto& text : out.pageOfPages) {
        EXPECT_EQ(text, std::to_string(showing.pageCount));
    }
    // rfind with position 0 looks at the start alone, so the version that follows the words may be
    // any.
    EXPECT_EQ(
        out.first.at("STOPKA").rfind("Wydrukowano z programu Tovarix dla Windows (wersja ", 0), 0u);
    EXPECT_EQ(os_.current, glo().CUINSTANCE);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// and underscores. The open-ended case starts on day 82184, right after the last day of the 2025
// cases.
INSTANTIATE_TEST_SUITE_P(
    Ranking, RankingTest,
    ::testing::Values(RankingCase{"customers2025", 0, k2025, kEnd2025, "Najlepsi odbiorcy"},
                      RankingCase{"suppliers2025", 1, k2025, kEnd2025, "Najlepsi dostawcy"},
                      RankingCase{"customersOpenEnd", 0, 82184, 0, "Najlepsi odbiorcy"},
                      RankingCase{"customersInAFile", 0, k2025, kEnd2025, "Najlepsi odbiorcy",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportRunTest, TopLimitsTheRowsToTheHighestTurnovers) {
    // Two parameters work together: TopOK switches the limit on, and Top says how many rows it
    // leaves.
    vorrun::ZAPISZWARTOSCPARAMETRU("TopOK", 1.0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Top", 10.0);
    run(1, 0);
    ASSERT_EQ(previewer_.showings().size(), 1u);
    const Printout out = readPrintout(previewer_.showings()[0]);
    auto expected = independentRanking(false, k2025, kEnd2025);
    // With ten contractors or fewer the limit would cut nothing and the test would show nothing.
    ASSERT_GT(expected.size(), 10u);
    ASSERT_EQ(out.rows.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(out.rows[i].turnover, expected[i].turnover, 0.0051);
        // The percentages stay shares of the turnover of all contractors, so those of the ten
        // printed rows need not reach 100.
        EXPECT_NEAR(out.percents[i], expected[i].turnover / total(expected) * 100, 0.0051);
    }
}

TEST_F(ReportRunTest, AccessFilterLimitsTheDocumentsAndPrintsTheNote) {
    // The filter calls the documents a and ends in blanks. The same conditions are written with
    // the alias d below, to suit the independent query.
    temba::filtryDostepu().HANDLOWE = "a.ID_MAGAZYNU = 1 and a.DATA_WYSTAWIENIA > 0  ";
    run(1, 0);
    ASSERT_EQ(previewer_.showings().size(), 1u);
    const Printout out = readPrintout(previewer_.showings()[0]);
    expectMatches(out, independentRanking(false, k2025, kEnd2025,
                                          " and d.ID_MAGAZYNU = 1 and d.DATA_WYSTAWIENIA > 0"));
    // Less than the full count plus one means at most the full count: the filter may leave each
    // contractor some document, and then no row disappears.
    EXPECT_LT(out.rows.size(), independentRanking(false, k2025, kEnd2025).size() + 1);
    EXPECT_EQ(rtrim(out.first.at("UWAGI")),
              "UWAGA: Raport bazuje jedynie na dokumentach handlowych, dostępnych dla obecnie "
              "zalogowanego użytkownika.");
}

TEST_F(ReportRunTest, ARangeWithoutDocumentsPrintsOnlyTheHeaders) {
    // The company exists, so the view has its record and the headers are printed; it is the
    // ranking below them that is empty. One page results, with neither rows nor summary.
    glo().DATA_OD = 40000;
    glo().DATA_DO = 40100;
    run(1, 0);
    ASSERT_EQ(previewer_.showings().size(), 1u);
    EXPECT_EQ(previewer_.showings()[0].pageCount, 1u);
    const Printout out = readPrintout(previewer_.showings()[0]);
    EXPECT_EQ(out.bands, (std::vector<std::string>{"NAGLOWEK", "NAGLOWEK2"}));
}

TEST_F(ReportRunTest, NoRowInTheViewIsNothingToPreviewWithTheKitsTexts) {
    // The kit's INI file is a Windows file: CP1250 on disk ("Tworzę raport: zażółć gęślą jaźń",
    // "Brak danych do podglądu.").
    std::ofstream(dir_ / "local" / "CPCSRPTS.INI", std::ios::binary)
        << "[DISPLAY STRINGS 2.0]\r\n"
           "ProgWinTitlePrvw=Tworz\xea raport: za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\n"
           "NothingToPrvwText=Brak danych do podgl\xb9"
           "du.\r\n";
    // With this company number the view finds no record, so unlike an empty range of dates the run
    // has not even headers to show.
    glo().ID_FIRMY = 999;
    EXPECT_EQ(run(1, 0, "answer Ok\n"), temba::RequestCancelled);
    EXPECT_TRUE(transcriptHas("open \"Tworzę raport: zażółć gęślą jaźń\""));
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(transcriptHas("Brak danych do podglądu."));
    EXPECT_TRUE(transcriptHas("NOTE..."));  // the title kept its default
    EXPECT_EQ(os_.current, glo().CUINSTANCE);

    // A file that cannot be read keeps the kit's own texts.
    fs::remove(dir_ / "local" / "CPCSRPTS.INI");
    // A folder in the place of the file cannot be read as one, not even by the superuser, whom
    // file permissions would not stop. The file has to be removed first, since its name must be
    // free.
    fs::create_directory(dir_ / "local" / "CPCSRPTS.INI");
    EXPECT_EQ(run(1, 0, "answer Ok\n"), temba::RequestCancelled);
    EXPECT_TRUE(transcriptHas("open \"Generating Report\""));
    EXPECT_TRUE(transcriptHas("Nothing to Preview."));
}

TEST_F(ReportRunTest, NothingToPrintWhenPrintingWithoutARow) {
    // The fixture's folder has no INI file in this test, so the window and the message carry the
    // kit's built-in texts.
    glo().ID_FIRMY = 999;
    EXPECT_EQ(run(0, 0, "answer Ok\n"), temba::RequestCancelled);
    EXPECT_TRUE(transcriptHas("open \"Printing Report\""));
    EXPECT_TRUE(transcriptHas("Nothing to Print."));
    EXPECT_TRUE(printer_->jobs().empty());
}

TEST_F(ReportRunTest, CancelledEmailRunPreparesNoMessage) {
    app::outputState().setTrybWyjscia(false);
    // The mark of a prepared message outlives a run. Without clearing it, one left by an earlier
    // test would make the check below fail.
    clearEmailPrepared();
    run(0, 0, "key Esc\nanswer Yes\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_FALSE(emailPrepared());
    // The message's name is built from the tag in the output state, here vh<tag>.eml in the
    // instance folder's VH.
    EXPECT_FALSE(fs::exists(
        dir_ / "instance" / "VH" /
        ("vh" + std::to_string(app::outputState().ZnacznikPlikowTymczasowych) + ".eml")));
}

TEST_F(ReportRunTest, CancelQuestionOfTheModel) {
    // The model prints its one row on the first tick, so Esc before it only has the first
    // question: No lets it finish, Yes ends it without a preview.
    run(1, 0, "key Esc\nanswer No\n");
    EXPECT_EQ(previewer_.showings().size(), 1u);
    run(1, 0, "key Esc\nanswer Yes\n");
    // Still 1: the showing of the first run stays in the previewer, and the cancelled run added
    // none.
    EXPECT_EQ(previewer_.showings().size(), 1u);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_FALSE(transcriptHas("Nothing to Preview."));
}

TEST_F(ReportRunTest, DatabaseFailuresAreShownAndTheUserDecides) {
    // A database with the company but without documents: both statements fail, the total
    // first. Going on prints the headers; stopping ends the run without a preview. In memory
    // the total runs before the rows; in a file it runs beside them on its own connection.
    for (const std::string& name : {std::string(":memory:"), (dir_ / "bare.db").string()}) {
        SCOPED_TRACE(name);
        std::shared_ptr<db::SqliteConnection> bare = db::SqliteConnection::open(name);
        bare->executeNative("create table FIRMA (ID_FIRMY INTEGER PRIMARY KEY, NAZWA TEXT)");
        bare->executeNative("insert into FIRMA values (1, 'Firma testowa')");
        db::setCurrentConnection(bare);
        // Starts the count of showings afresh for each database, so that one showing means one
        // from this pass.
        previewer_ = kit::HeadlessPreviewer{};
        // One answer for each failing statement. No means do not break off, so the run goes on and
        // ends in a preview of the headers.
        run(1, 0, "answer No\nanswer No\n");
        const auto lines = screen_->transcript();
        // Finds the first transcript line that names the missing table. The places of two such
        // lines can be compared, and that is how the order of the two messages is checked.
        const auto failure = [&](const std::string& table) {
            return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find("no such table: " + table) != std::string::npos;
            });
        };
        EXPECT_LT(failure("dokument_handlowy"), failure("kontrahent"));
        EXPECT_NE(failure("kontrahent")->find("message box \"TOVARIX: Błąd\""), std::string::npos);
        EXPECT_NE(failure("kontrahent")->find("Przerwać raport?\", buttons [Tak] [Nie] -> Nie"),
                  std::string::npos)
            << *failure("kontrahent");
        ASSERT_EQ(previewer_.showings().size(), 1u);
        EXPECT_EQ(readPrintout(previewer_.showings()[0]).bands,
                  (std::vector<std::string>{"NAGLOWEK", "NAGLOWEK2"}));

        // Yes to the first question has to end the run: there is one answer in the script, so a
        // second question would find none. The count stays at the one showing made above.
        EXPECT_EQ(run(1, 0, "answer Yes\n"), temba::RequestCancelled);
        EXPECT_EQ(previewer_.showings().size(), 1u);
    }

    // Without the view's table: the view cannot open, and there is nothing to preview.
    db::setCurrentConnection(db::SqliteConnection::open(":memory:"));
    // The two answers are for the two boxes checked below: the failed opening of the view and the
    // message that there is nothing to preview.
    run(1, 0, "answer\nanswer\n");
    EXPECT_TRUE(transcriptHas("View Open Error"));
    EXPECT_TRUE(transcriptHas("Nothing to Preview."));
    EXPECT_EQ(os_.current, glo().CUINSTANCE);
}

TEST_F(ReportRunTest, PercentagesOfSmallFixtures) {
    // Six equal customers in 2025: each 16,67 %, which add up to 100,02; the summary prints
    // 100. In 2026 two customers whose turnovers cancel out: the total is 0 and every percent
    // prints 0.
    std::shared_ptr<db::SqliteConnection> small = db::SqliteConnection::open(":memory:");
    db::applySchema(*small);
    small->executeNative("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Mała firma')");
    for (int id = 1; id <= 6; ++id) {
        small->executeNative("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (" +
                             std::to_string(id) + ", 1, 'Odbiorca " + std::to_string(id) + "')");
    }
    // Adds a sales document of the kind the customers' ranking counts: type s, registration mode
    // 0. The value is passed as SQL text, so "-250.5" goes into the statement unchanged.
    const auto document = [&](int id, int contractor, int day, const char* value) {
        small->executeNative(
            "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, TYP_DOKUMENTU, "
            "DATA_SPRZEDAZY, ID_KONTRAHENTA, WARTOSC_NETTO, TRYBREJESTRACJI) values (" +
            std::to_string(id) + ", 1, 's', " + std::to_string(day) + ", " +
            std::to_string(contractor) + ", " + value + ", 0)");
    };
    for (int id = 1; id <= 6; ++id) {
        document(id, id, k2025 + 10, "100");
    }
    // Day 82200 lies after 82183, so the first run does not see this pair. The second run starts
    // at 82184 and does not see the six documents above.
    document(7, 1, 82200, "250.5");
    document(8, 2, 82200, "-250.5");
    db::setCurrentConnection(small);

    run(1, 0);
    Printout out = readPrintout(previewer_.showings().at(0));
    // Exact equality works here because both sides come from the same decimal text: "16,67" is
    // read as 16.67, the very number written in the test.
    EXPECT_EQ(out.percents, std::vector<double>(6, 16.67));
    EXPECT_EQ(out.summaryPercent, 100.0);
    EXPECT_EQ(out.summaryTurnover, 600.0);

    // From the first day of 2026 with no end: the turnovers 250.5 and -250.5 add up to 0, a total
    // that no share can be divided by.
    glo().DATA_OD = 82184;
    glo().DATA_DO = 0;
    run(1, 0);
    out = readPrintout(previewer_.showings().at(1));
    ASSERT_EQ(out.rows.size(), 2u);
    EXPECT_EQ(out.rows[0].turnover, 250.5);
    EXPECT_EQ(out.rows[1].turnover, -250.5);
    EXPECT_EQ(out.percents, std::vector<double>(2, 0.0));
    // Read as text, because printed() would turn a blank field into 0 as well.
    EXPECT_EQ(out.first.at("OBROT2"), "0,00");
}

TEST_F(ReportRunTest, PrintGoesToThePrinterWithTheCopies) {
    glo().ILOSCKOPII = 2;
    // A finished print answers completed, while a finished preview answers cancelled; the ranking
    // cases check the latter.
    EXPECT_EQ(run(0, 0), temba::RequestCompleted);
    EXPECT_TRUE(previewer_.showings().empty());
    ASSERT_EQ(printer_->jobs().size(), 1u);
    EXPECT_EQ(printer_->jobs()[0].copies, 2);
    EXPECT_GT(printer_->jobs()[0].pages, 1u);
    EXPECT_TRUE(fs::exists(printer_->jobs()[0].file));
    EXPECT_EQ(os_.current, glo().CUINSTANCE);
}

TEST_F(ReportRunTest, PrintingFromThePreviewFlushesThePages) {
    // The previewer is told in advance which button the user will press.
    previewer_.script(kit::PreviewChoice::Print);
    EXPECT_EQ(run(1, 0), temba::RequestCancelled);
    ASSERT_EQ(printer_->jobs().size(), 1u);
    // The printer has to get the same pages the preview showed. The response stays that of a
    // preview.
    EXPECT_EQ(printer_->jobs()[0].pages, previewer_.showings()[0].pageCount);
}

// The .eml as an independent reader (Python's email package) sees it.
std::string readMessage(const fs::path& eml, const fs::path& out) {
    // get_payload(decode=True) undoes the transfer encoding first, so the count is of \pict groups
    // in the RTF itself. Each attachment gives one line with its name, type and that count, which
    // the tests search for as text.
    const std::string script = R"(
import email, sys
from email import policy
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)
print('unsent', m['X-Unsent'])
for part in m.iter_attachments():
    data = part.get_payload(decode=True)
    print('attachment', part.get_filename(), part.get_content_type(), data.count(b'\\pict'))
)";
    // The recording services of the fixture would only note the call; here Python really has to
    // run.
    os::SystemOs system;
    EXPECT_EQ(system.startProgram({{"python3", "-c", script, eml.string()}, true, out.string()}),
              0);
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(ReportRunTest, EmailRunLeavesOnlyTheUnsentMessage) {
    app::outputState().setTrybWyjscia(false);
    app::outputState().NazwaPlikuRaportu = "ranking";
    clearEmailPrepared();
    EXPECT_EQ(run(0, 0), temba::RequestCancelled);
    EXPECT_TRUE(emailPrepared());  // the dispatcher may lock after this run
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(printer_->jobs().empty());

    const fs::path vh = dir_ / "instance" / "VH";
    std::vector<fs::path> files;
    // The folder must end up with the message alone: a page picture or an RTF left beside it would
    // raise the count.
    for (const auto& entry : fs::directory_iterator(vh)) {
        files.push_back(entry.path());
    }
    // The run chose this two-digit tag itself, so the test reads it back and builds the expected
    // file name from it.
    const int tag = app::outputState().ZnacznikPlikowTymczasowych;
    EXPECT_GE(tag, 11);
    EXPECT_LE(tag, 99);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string(), "vh" + std::to_string(tag) + ".eml");
    EXPECT_EQ(os_.openedDocuments, std::vector<std::string>{files[0].string()});

    const std::string message = readMessage(files[0], dir_ / "message.txt");
    EXPECT_NE(message.find("unsent 1"), std::string::npos) << message;
    const std::string attachment = "attachment ranking.rtf application/rtf ";
    const std::size_t at = message.find(attachment);
    ASSERT_NE(at, std::string::npos) << message;
    // The picture count follows the attachment's name and type; std::stoi stops at the end of that
    // number.
    const int pictures = std::stoi(message.substr(at + attachment.size()));
    EXPECT_EQ(os_.current, glo().CUINSTANCE);

    // One picture per page: as many as the same ranking shows in a preview.
    app::outputState().setTrybWyjscia(true);
    run(1, 0);
    ASSERT_EQ(previewer_.showings().size(), 1u);
    EXPECT_GT(pictures, 1);
    EXPECT_EQ(static_cast<std::size_t>(pictures), previewer_.showings()[0].pageCount);
}

TEST(NajlepsiOdbiorcySql, TextsAsTheReportSendsThem) {
    // The end 0 becomes 99999. The filter brings its own leading " and ", and the top clause is
    // put in right after select. Blanks are part of the comparison, down to the run of 30 before
    // the filter in the rows' statement.
    const auto customers =
        najlepsiOdbiorcySql(false, 1, 81819, 0, "top 10", " and ID_MAGAZYNU = 1");
    EXPECT_EQ(customers.total,
              "select sum(wartosc_netto)  from dokument_handlowy  where id_firmy = 1  and   "
              "DATA_SPRZEDAZY between 81819 and 99999  and   (TYP_DOKUMENTU = 's' or "
              "TYP_DOKUMENTU = 'ks') and (TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3) and "
              "ID_MAGAZYNU = 1");
    EXPECT_EQ(customers.rows,
              "select top 10 k.nazwa, o.obrot from kontrahent k, (select sum(wartosc_netto) "
              "obrot, id_kontrahenta  from dokument_handlowy  where id_firmy = 1  and   "
              "DATA_SPRZEDAZY between 81819 and 99999  and   (TYP_DOKUMENTU = 's' or "
              "TYP_DOKUMENTU = 'ks')  and   (TRYBREJESTRACJI = 0 or TRYBREJESTRACJI = 3)" +
                  std::string(30, ' ') +
                  " and ID_MAGAZYNU = 1  group by id_kontrahenta) o where k.id_kontrahenta = "
                  "o.id_kontrahenta order by o.obrot DESC");
    // Empty top and filter texts leave their blanks behind: "select  k.nazwa" has two, one from
    // each side of the missing clause.
    const auto suppliers = najlepsiOdbiorcySql(true, 2, 100, 200, "", "");
    EXPECT_EQ(suppliers.total,
              "select sum(wartosc_netto)  from dokument_handlowy  where id_firmy = 2  and   "
              "DATA_SPRZEDAZY between 100 and 200  and   (TYP_DOKUMENTU = 'z' or "
              "TYP_DOKUMENTU = 'kz') and TRYBREJESTRACJI = 0");
    EXPECT_EQ(suppliers.rows,
              "select  k.nazwa, o.obrot from kontrahent k, (select sum(wartosc_netto) obrot, "
              "id_kontrahenta  from dokument_handlowy  where id_firmy = 2  and   DATA_SPRZEDAZY "
              "between 100 and 200  and   (TYP_DOKUMENTU = 'z' or TYP_DOKUMENTU = 'kz')  and   "
              "TRYBREJESTRACJI = 0" +
                  std::string(30, ' ') +
                  "  group by id_kontrahenta) o where k.id_kontrahenta = o.id_kontrahenta order "
                  "by o.obrot DESC");
}

// A report of the shape over many rows: one band per contractor, so that pages are made while
// the progress window runs and the cancel questions can offer them.
class ListingReport final : public ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;
    // Grows by one with each row band, so it can be held against the names found in the preview.
    int printed = 0;
    bool closesAlways = false;  // the closing band prints also after a cancel

  protected:
    std::string procedureName() const override { return "Listing_Rap"; }
    const report::Layout& layout() const override {
        // layout() hands out a reference, so the object has to outlive the call. A static also
        // means that it is built once for all reports of this class.
        static const report::Layout layout = [] {
            report::Layout l;
            l.bands = {
                report::Band{"WIERSZ", 500, {report::String{"NAZWA", {0, 0, 5000, 180}, "@s50"}}},
                report::Band{"KONIEC", 500, {report::String{"RAZEM", {0, 0, 5000, 180}, "@s50"}}},
                report::pageFooter("STOPKA", {500, 11000, 7000, 200},
                                   {report::String{"CPCSPGOFPGSTR", {0, 0, 600, 180}, "@s10"}})};
            return l;
        }();
        return layout;
    }
    ViewSpec viewSpec() const override { return {"KONTRAHENT", "ID_KONTRAHENTA", "ID_FIRMY = 1"}; }
    void processRecord() override {
        // The value has to be in the report before the band is printed, since the band shows what
        // its control holds at that moment.
        report().set("NAZWA", field("NAZWA"));
        printBand("WIERSZ");
        ++printed;
    }
    void afterLastRecord() override {
        // The row count is taken here, at the close, so a cancelled run closes with the rows it
        // got to, such as "Razem: 51".
        if (closesAlways) {
            report().set("RAZEM", "Razem: " + std::to_string(printed));
            printBand("KONIEC");
        }
    }
    // With true, the closing band is printed after a cancelled loop too; with false a cancel
    // leaves it out.
    bool closesAfterCancel() const override { return closesAlways; }
};

// Pairs a script for the progress window with what has to be left once it closes: the rows
// printed, the previews shown and the closing text, whose row count the test adds itself.
struct CancelCase {
    const char* name;
    const char* script;
    int printedRows;       // rows printed when the window closed (-1: every row)
    std::size_t previews;  // previews shown
    bool closesAlways = false;
    const char* closing = "";  // the closing band in the preview ("": none)
};

class CancelTest : public ReportRunTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, QuestionsAnsweredByTheUser) {
    const CancelCase c = GetParam();
    // run() is tied to the ranking, so the screen, the services and the devices are set up here in
    // the same way for the listing.
    screen_ = std::make_shared<win::ScriptedScreen>(c.script);
    win::ScreenScope screen(screen_);
    os::ScopedOsServices os(os_);
    ScopedReportDevices devices({&previewer_, printer_.get(), {}});
    ListingReport report(1);
    report.closesAlways = c.closesAlways;
    report.run();
    EXPECT_EQ(screen_->remaining(), 0u);

    if (c.printedRows >= 0) {
        // Two ticks of 25 rows make 50. When the second question is answered Cancel the run goes
        // on, and its next tick prints one row, which makes 51. A case with -1 leaves the number
        // open and is checked through the preview alone.
        EXPECT_EQ(report.printed, c.printedRows);
    }
    ASSERT_EQ(previewer_.showings().size(), c.previews);
    if (c.previews == 1) {
        std::size_t rows = 0;
        for (const auto& page : previewer_.showings()[0].pages) {
            rows += std::count_if(page.begin(), page.end(),
                                  [](const kit::ShownText& t) { return t.control == "NAZWA"; });
        }
        // Each printed row has to be in the preview once, so none is lost or doubled at a page
        // break or by the cancel.
        EXPECT_EQ(rows, static_cast<std::size_t>(report.printed));
        std::vector<std::string> closings;
        for (const auto& page : previewer_.showings()[0].pages) {
            for (const kit::ShownText& t : page) {
                if (t.control == "RAZEM") {
                    closings.push_back(t.text);
                }
            }
        }
        // "Razem: " and 51 printed rows give "Razem: 51". An empty prefix means that no closing
        // band may appear at all; comparing whole lists also catches one printed twice.
        const std::string expected =
            *c.closing == '\0' ? "" : std::string(c.closing) + std::to_string(report.printed);
        EXPECT_EQ(closings, expected.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{expected});
    }
    EXPECT_EQ(os_.current, glo().CUINSTANCE);
}

// 25 rows a tick; after a cancel was asked for, one row a tick.
INSTANTIATE_TEST_SUITE_P(
    Shape, CancelTest,
    ::testing::Values(
        CancelCase{"yesThenPreviewWhatWasMade",
                   "ticks 2\nkey Esc\nanswer Yes\nanswer Cancel\nticks 1\nkey Esc\nanswer Yes\n"
                   "answer Yes\n",
                   51, 1},
        // A report that closes however its loop ends closes the preview of what was made, with
        // the rows printed so far.
        CancelCase{"previewOfWhatWasMadeClosed",
                   "ticks 2\nkey Esc\nanswer Yes\nanswer Cancel\nticks 1\nkey Esc\nanswer Yes\n"
                   "answer Yes\n",
                   51, 1, true, "Razem: "},
        CancelCase{"yesThenNoPreview", "ticks 2\nkey Esc\nanswer Yes\nanswer No\n", 50, 0},
        CancelCase{"noGoesOn", "ticks 1\nkey Esc\nanswer No\n", -1, 1},
        CancelCase{"noGoesOnAndClosesOnce", "ticks 1\nkey Esc\nanswer No\n", -1, 1, true,
                   "Razem: "},
        CancelCase{"cancelOnTheSecondLetsItFinish", "ticks 2\nkey Esc\nanswer Yes\nanswer Cancel\n",
                   -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A preview on a previewer that writes a document takes each page as it is made: the document
// shows the count of the pages the run made on its first and its last page, and a run
// cancelled without a preview leaves no file, not even a part of one.
struct StreamedCase {
    const char* name;
    const char* script;
    // False for a run cancelled without a preview: then neither a file nor a line about one may be
    // left.
    bool shown;
};

class StreamedPreviewTest : public ReportRunTest,
                            public ::testing::WithParamInterface<StreamedCase> {};

// The footer's count on a page of the document (the footer band at 0.5 by 11 inches).
std::string footerCount(const fs::path& pdf, int page) {
    const std::string number = std::to_string(page);
    // concat changes the path it is called on, so it works on a copy. The page number in the name
    // keeps the texts of the first and the last page in separate files.
    const fs::path out = fs::path(pdf).concat("." + number + ".stopka");
    // pdftotext measures in points, 72 to the inch by default, so the footer at 0.5 by 11 inches
    // starts at 36 by 792. The box from 30 to 90 across and from 785 to 805 down takes it in and
    // leaves the rows above it out.
    kit::testing::runTool({"pdftotext", "-f", number, "-l", number, "-x", "30", "-y", "785", "-W",
                           "60", "-H", "20", pdf.string(), out.string()},
                          out.string() + ".log");
    std::istringstream words(kit::testing::readFile(out));
    std::string count;
    // Reads the first word and skips blanks and the form feed around it. With nothing in the box
    // the count stays empty and the comparison in the test fails.
    words >> count;
    return count;
}

TEST_P(StreamedPreviewTest, TheDocumentHasEveryPageAndItsCountOrNothingAtAll) {
    const StreamedCase c = GetParam();
    screen_ = std::make_shared<win::ScriptedScreen>(c.script);
    win::ScreenScope screen(screen_);
    os::ScopedOsServices os(os_);
    std::ostringstream told;
    // Writes real files, unlike the headless previewer, and tells the path of each on the stream
    // that is checked below.
    kit::HostPreviewer host(dir_ / "podglad", told);
    ScopedReportDevices devices({&host, printer_.get(), {}});
    ListingReport report(1);
    report.run();
    EXPECT_EQ(screen_->remaining(), 0u);

    std::vector<std::string> names;
    // The iterator throws when the folder is missing, so the folder is expected to exist even
    // after a run that showed nothing.
    for (const auto& entry : fs::directory_iterator(dir_ / "podglad")) {
        names.push_back(entry.path().filename().string());
    }
    if (!c.shown) {
        // names.front() is evaluated only when the check fails, and then the list has an entry.
        EXPECT_TRUE(names.empty()) << names.front();
        EXPECT_TRUE(told.str().empty());
        return;
    }
    ASSERT_EQ(names, std::vector<std::string>{"podglad-0001.pdf"});
    const fs::path pdf = dir_ / "podglad" / names.front();
    EXPECT_EQ(told.str(), pdf.string() + "\n");
    // Written as the pages were made: the count drawn from one form.
    EXPECT_NE(kit::testing::readFile(pdf).find("/Subtype /Form"), std::string::npos);
    const std::string info = kit::testing::toolOutput("pdfinfo", pdf);
    const auto at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // "Pages:" is six characters long; std::stoi skips the blanks between it and the number.
    const int pages = std::stoi(info.substr(at + 6));
    // With a single page, the first and the last footer would be the same one, and the two checks
    // below would test one thing twice.
    EXPECT_GT(pages, 1);
    EXPECT_EQ(footerCount(pdf, 1), std::to_string(pages));
    EXPECT_EQ(footerCount(pdf, pages), std::to_string(pages));
    std::size_t rows = 0;
    std::istringstream text(kit::testing::pdfText(pdf));
    for (std::string line; std::getline(text, line);) {
        // Adds 1 for a line that holds something besides blanks and digits. A contractor's name
        // does; a footer line such as "12" or an empty line does not.
        rows += line.find_first_not_of(" \f") != std::string::npos &&
                line.find_first_not_of(" \f0123456789") != std::string::npos;
    }
    EXPECT_EQ(rows, static_cast<std::size_t>(report.printed));
}

// The scripts follow the three ways out of the cancel questions: going on after No, a preview of
// the pages made so far, and leaving without one.
INSTANTIATE_TEST_SUITE_P(
    Shape, StreamedPreviewTest,
    ::testing::Values(StreamedCase{"completed", "ticks 1\nkey Esc\nanswer No\n", true},
                      StreamedCase{"cancelledWithWhatWasMade",
                                   "ticks 2\nkey Esc\nanswer Yes\nanswer Cancel\nticks 1\nkey Esc\n"
                                   "answer Yes\nanswer Yes\n",
                                   true},
                      StreamedCase{"cancelledWithoutPreview",
                                   "ticks 2\nkey Esc\nanswer Yes\nanswer No\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

using testing::RecordingTextPrinter;

// A document printout with the additions switched on: text mode, the Outlook route and the
// document's title and attachment name.
class DocumentReport final : public ReportProcedure {
  public:
    // The report keeps a reference, so the text printer has to outlive it. That lets a test read
    // the recorded calls after the report is gone.
    DocumentReport(std::uint8_t preview, RecordingTextPrinter& text)
        : ReportProcedure(preview), text_(text) {}

  protected:
    std::string procedureName() const override { return "Dokument_Rap"; }
    const report::Layout& layout() const override {
        static const report::Layout layout = [] {
            report::Layout l;
            l.bands = {report::Band{
                "NAGLOWEK", 300, {report::String{"NUMER", {0, 0, 3000, 180}, "@s30"}}}};
            return l;
        }();
        return layout;
    }
    ViewSpec viewSpec() const override { return {"FIRMA", "ID_FIRMY", "ID_FIRMY = 1"}; }
    void prepare() override {}
    void customizeReport(report::Report&) override {
        // The title ends up in the mail subject, and the second text names the attachment. Slashes
        // cannot stay in a file name, so FV/12/2025 becomes FV_12_2025.
        setDocumentTitle("Faktura VAT FV/12/2025", "FV/12/2025");
    }
    void processRecord() override {
        report().set("NUMER", std::string("FV/12/2025"));
        // The settings for the text printer go along with the band. The recorded call "ANALIZUJ
        // NAGLOWEK 140 300 10" shows this 140 and the band's height of 300.
        printBand("NAGLOWEK", {140, 1, 0});
    }
    bool hasOutlookRoute() const override { return true; }
    TextModePrinter* textModePrinter() override { return &text_; }
    // The address the tests find again in the call that prints the text and, on the Outlook route,
    // in EMAILADRESS.
    std::string outlookRecipient() override { return "biuro@example.com"; }

  private:
    RecordingTextPrinter& text_;
};

TEST_F(ReportRunTest, TextModeHandsTheBandsToTheTextPrinter) {
    // Switches the run to text mode, in which the bands go to the text printer and the graphic
    // previewer gets nothing.
    glo().DRUKUJTEKSTOWO = 2;
    RecordingTextPrinter text;
    screen_ = std::make_shared<win::ScriptedScreen>("");
    win::ScreenScope screen(screen_);
    os::ScopedOsServices os(os_);
    ScopedReportDevices devices({&previewer_, printer_.get(), {}});

    // Preview: the text is shown, not printed; the completed run answers 1.
    EXPECT_EQ(DocumentReport(1, text).run(), temba::RequestCompleted);
    EXPECT_EQ(text.calls,
              (std::vector<std::string>{"INICJUJ", "ANALIZUJ NAGLOWEK 140 300 10", "VIEW 0"}));
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_EQ(glo().SUBJECT, "Faktura VAT FV/12/2025");
    EXPECT_EQ(rtrim(app::outputState().NazwaPlikuRaportu.str()), "FV_12_2025");

    // The recorder adds each run's calls to the list, so it is emptied before the next run.
    text.calls.clear();
    EXPECT_EQ(DocumentReport(0, text).run(), temba::RequestCompleted);  // printed as it closes
    EXPECT_EQ(text.calls.back(), "DRUKUJ Faktura VAT FV/12/2025 1 biuro@example.com");

    text.calls.clear();
    // The closing call stays the same but for its middle number, which changes from 1 for the
    // printer to 3 for e-mail.
    glo().EMAILRAPORT = 1;  // the text is e-mailed when the run closes: a prepared message
    clearEmailPrepared();
    EXPECT_EQ(DocumentReport(0, text).run(), temba::RequestCompleted);
    EXPECT_EQ(text.calls.back(), "DRUKUJ Faktura VAT FV/12/2025 3 biuro@example.com");
    EXPECT_TRUE(emailPrepared());

    text.calls.clear();
    text.refuse = 1;  // the text printer refuses: the report ends before any window
    // The answer is checked through the global below. The directory has to be the instance folder
    // even though the run ended this early.
    DocumentReport(1, text).run();
    EXPECT_EQ(text.calls, std::vector<std::string>{"INICJUJ"});
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(os_.current, glo().CUINSTANCE);
}

TEST_F(ReportRunTest, OutlookRouteHandsThePagesToTheMailProgram) {
    RecordingTextPrinter text;
    screen_ = std::make_shared<win::ScriptedScreen>("");
    win::ScreenScope screen(screen_);
    os::ScopedOsServices os(os_);
    ScopedReportDevices devices({&previewer_, printer_.get(), {}});
    auto& state = app::outputState();
    // The Outlook route needs the three settings together. The second half of the test clears only
    // the last of them and gets the ordinary message.
    state.setTrybWyjscia(false);
    state.WyslijEmailem = 1;
    state.KlientPocztyOutlook = 1;
    // The fixture does not reset this state, so what an earlier test left in it is cleared here.
    app::mailOutput() = app::MailOutput{};
    glo().CUTEMP = (dir_ / "temp").string();

    clearEmailPrepared();
    DocumentReport(0, text).run();
    EXPECT_TRUE(emailPrepared());
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(glo().EMAILADRESS, "biuro@example.com");
    // The Outlook route works in the temporary folder and must not make the VH folder in the
    // instance folder.
    EXPECT_FALSE(fs::exists(dir_ / "instance" / "VH"));
    // The mail program's new message, beside its body in the temporary folder's VH.
    const std::string tag = std::to_string(app::mailOutput().RandNo);
    ASSERT_EQ(os_.openedDocuments.size(), 1u);
    EXPECT_EQ(os_.openedDocuments[0], (dir_ / "temp" / "VH" / ("vh" + tag + ".eml")).string());
    EXPECT_TRUE(fs::exists(dir_ / "temp" / "VH" / ("vh" + tag + ".html")));
    std::string message = readMessage(os_.openedDocuments[0], dir_ / "message.txt");
    EXPECT_NE(message.find("attachment FV_12_2025.rtf application/rtf 1"), std::string::npos)
        << message;

    // Another mail program: the unsent message, addressed to the document's contractor.
    state.KlientPocztyOutlook = 0;
    DocumentReport(0, text).run();
    // The recorder still holds the document opened by the first run, so the new one is second.
    ASSERT_EQ(os_.openedDocuments.size(), 2u);
    EXPECT_EQ(fs::path(os_.openedDocuments[1]).parent_path(), dir_ / "instance" / "VH");
    message = readMessage(os_.openedDocuments[1], dir_ / "message.txt");
    EXPECT_NE(message.find("attachment FV_12_2025.rtf application/rtf 1"), std::string::npos)
        << message;
}

// A report whose body prints nothing.
class SilentReport final : public ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    std::string procedureName() const override { return "Cichy_Rap"; }
    const report::Layout& layout() const override {
        static const report::Layout layout = [] {
            report::Layout l;
            l.bands = {report::Band{"WIERSZ", 300, {}}};
            return l;
        }();
        return layout;
    }
    ViewSpec viewSpec() const override { return {"FIRMA", "ID_FIRMY", "ID_FIRMY = 1"}; }
    // The view does deliver a record, but no band is printed for it. That sets this report apart
    // from a run without records, though both end in the same messages.
    void processRecord() override {}
};

TEST_F(ReportRunTest, ARunThatMadeNoPageAnswersNothingPrinted) {
    // One answer for each of the two runs. They share this screen, so its transcript holds both
    // messages.
    screen_ = std::make_shared<win::ScriptedScreen>("answer Ok\nanswer Ok\n");
    win::ScreenScope screen(screen_);
    os::ScopedOsServices os(os_);
    ScopedReportDevices devices({&previewer_, printer_.get(), {}});
    EXPECT_EQ(SilentReport(1).run(), temba::RequestCancelled);
    EXPECT_EQ(SilentReport(0).run(), temba::RequestCancelled);
    EXPECT_TRUE(transcriptHas("Nothing to Preview."));
    EXPECT_TRUE(transcriptHas("Nothing to Print."));
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(printer_->jobs().empty());
}

TEST_F(ReportRunTest, AVariantThatCannotBeReadPrintsNothing) {
    std::shared_ptr<db::SqliteConnection> small = db::SqliteConnection::open(":memory:");
    db::applySchema(*small);
    small->executeNative("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Mała firma')");
    // The variant itself exists; it is the table of its parameters that is dropped next. Reading
    // them then fails with an SQL error instead of finding nothing.
    small->executeNative(
        "insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (4, 11, 'Dziesięć')");
    small->executeNative("drop table WARIANT_PARAMETR");
    db::setCurrentConnection(small);
    // The failure is answered here and also remembered: the runs below get no other sign of it,
    // yet they refuse to start.
    ASSERT_FALSE(vorrun::INICJUJWARIANT(11, 4));
    for (const std::uint8_t preview : {1, 0}) {
        SCOPED_TRACE(int(preview));
        EXPECT_EQ(run(preview, 0, "answer Ok\n"), temba::RequestCancelled);
        EXPECT_TRUE(transcriptHas("Nie można odczytać parametrów wariantu raportu."));
        EXPECT_TRUE(transcriptHas("no such table: WARIANT_PARAMETR"));
        // The run has to stop before its progress window opens, so the message box is all the user
        // sees.
        EXPECT_FALSE(transcriptHas("open \"")) << "no progress window";
        EXPECT_EQ(os_.current, glo().CUINSTANCE);
    }
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(printer_->jobs().empty());

    // The empty variant reads nothing from the table: the ranking prints its headers.
    vorrun::INICJUJWARIANT(11, 0);
    EXPECT_EQ(run(1, 0), temba::RequestCancelled);
    EXPECT_EQ(previewer_.showings().size(), 1u);
}

TEST_F(ReportRunTest, VariantValuesOutsideTheirTypeStopTheRun) {
    struct Case {
        const char* key;
        const char* value;
        const char* told;
    };
    // Top has to fit a signed 32-bit number and TopOK a byte. The values next to the limits are
    // tried as well as 1e300, which is beyond every integer type. The first entry checks the full
    // wording with both bounds.
    const Case refused[] = {
        {"Top", "99999999999",
         "\"Top\" (99999999999) jest poza zakresem od -2147483648 do 2147483647"},
        {"Top", "2147483648", "\"Top\" (2147483648) jest poza zakresem"},
        {"Top", "-2147483649", "\"Top\" (-2147483649) jest poza zakresem"},
        {"Top", "1e300", "\"Top\" (1e300) jest poza zakresem"},
        {"TopOK", "256", "\"TopOK\" (256) jest poza zakresem od 0 do 255"},
        {"TopOK", "-1", "\"TopOK\" (-1) jest poza zakresem od 0 do 255"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Starts each case from the empty variant, so that a refused value does not carry over to
        // the next one.
        vorrun::INICJUJWARIANT(11, 0);
        // Switches the limit on, so that Top counts. In the cases about TopOK itself the next line
        // overwrites this value.
        vorrun::ZAPISZWARTOSCPARAMETRU("TopOK", "1");
        vorrun::ZAPISZWARTOSCPARAMETRU(c.key, c.value);
        EXPECT_EQ(run(0, 0, "answer Ok\n"), temba::RequestCancelled);
        EXPECT_TRUE(transcriptHas(c.told));
        EXPECT_FALSE(transcriptHas("open \"")) << "no progress window";
    }
    EXPECT_TRUE(printer_->jobs().empty());

    // The edges of LONG are values like any other; a fraction is cut off.
    const std::size_t all = independentRanking(false, k2025, kEnd2025).size();
    struct Accepted {
        const char* top;
        std::size_t rows;
    };
    for (const Accepted& a : {Accepted{"2147483647", all}, Accepted{"3.9", 3}}) {
        SCOPED_TRACE(a.top);
        vorrun::INICJUJWARIANT(11, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("TopOK", "1");
        vorrun::ZAPISZWARTOSCPARAMETRU("Top", a.top);
        // A fresh previewer, so that showing 0 below is the one of this pass.
        previewer_ = kit::HeadlessPreviewer{};
        run(1, 0);
        ASSERT_EQ(previewer_.showings().size(), 1u);
        EXPECT_EQ(readPrintout(previewer_.showings()[0]).rows.size(), a.rows);
    }
}

// A report that only fills a variant from a key table.
struct ProbeVariant {
    // One text and one number, so that a single key table has to fill members of different types.
    std::string text;
    double id = 0;
};
class VariantProbe final : public ReportProcedure {
  public:
    // The probe is made to call readVariant, which the using declaration below opens to the test.
    // It is not run, so its layout can stay empty and its record step does nothing.
    VariantProbe() : ReportProcedure(0) {}
    using ReportProcedure::readVariant;

  protected:
    std::string procedureName() const override { return "Probe_Rap"; }
    const report::Layout& layout() const override {
        static const report::Layout layout;
        return layout;
    }
    ViewSpec viewSpec() const override { return {"FIRMA", "ID_FIRMY", ""}; }
    void processRecord() override {}
};

TEST_F(ReportRunTest, AKeyTableFillsTextsAsTheirKeysCutAndClipThem) {
    struct Case {
        const char* stored;
        std::size_t cut;
        Clip clip;
        const char* text;
    };
    // The order of cutting and clipping decides the result. "ab  x  " clipped first is "ab  x",
    // and cut to 4 it keeps two blanks; "ab  x" cut first is "ab  ", which clipping shortens to
    // "ab". A cut of 0 leaves the length alone.
    const Case cases[] = {
        {"ab  x", 4, Clip::None, "ab  "},
        {"ab  x", 4, Clip::AfterCut, "ab"},
        {"ab  x  ", 4, Clip::BeforeCut, "ab  "},
        {"ab    ", 0, Clip::BeforeCut, "ab"},
        {" a", 1, Clip::AfterCut, ""},
        {" a", 1, Clip::BeforeCut, " "},
        {"Łódź", 2, Clip::None, "Łó"},  // characters, not bytes
        {"", 3, Clip::AfterCut, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + std::to_string(c.cut));
        const VariantKey text{.name = "Tekst", .type = KeyType::Text, .cut = c.cut, .clip = c.clip};
        const VariantKey id{.name = "IdCeny", .type = KeyType::Whole};
        // Each entry ties a key to the member it fills, through a pointer to that member.
        const VariantField<ProbeVariant> fields[] = {
            {text, &ProbeVariant::text},
            {id, &ProbeVariant::id},
        };
        vorrun::INICJUJWARIANT(11, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Tekst", c.stored);
        vorrun::ZAPISZWARTOSCPARAMETRU("IdCeny", "-12.7");
        ProbeVariant read;
        VariantProbe().readVariant(std::span<const VariantField<ProbeVariant>>(fields), read);
        EXPECT_EQ(read.text, c.text);
        // Cutting goes towards zero: -12.7 gives -12, where rounding down would give -13.
        EXPECT_EQ(read.id, -12);  // the fraction is cut off
    }
}

// What is in a folder: each name with its content ("<folder>" for a folder).
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // A missing folder counts as empty, and so does a plain file of that name. The failure case
    // that puts a file in the place of VH can thus compare before and after like the others.
    if (!fs::is_directory(folder)) {
        return out;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        // A subfolder is noted by this mark alone; its content is not looked into.
        std::string content = "<folder>";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        out[entry.path().filename().string()] = content;
    }
    return out;
}

using testing_support::FileSizeLimit;

// Covers the whole range from which a run takes its tag, 89 values, so that a prepared obstacle is
// met whichever tag is drawn.
void eachTag(const std::function<void(const std::string& tag)>& make) {
    for (int tag = 11; tag <= 99; ++tag) {
        make(std::to_string(tag));
    }
}

// The preparation is a plain function pointer, so a lambda given here may capture nothing; it gets
// the VH folder as its argument.
struct MailFailureCase {
    const char* name;
    void (*prepare)(const fs::path& vh);  // the real condition, made in the VH folder
    double sizeLimit;                     // the largest file, as a share of the message; 0: none
    const char* why;                      // part of the reason told
};

TEST_F(ReportRunTest, AFailedEmailRunLeavesNothingBehind) {
    app::outputState().setTrybWyjscia(false);
    const fs::path vh = dir_ / "instance" / "VH";
    // The message of this run, written once to learn its size. Its RTF holds the page
    // pictures as hex text, and the message holds the RTF in base64: each picture is under
    // half the message, the RTF about three quarters.
    run(0, 0);
    const auto first = folderContents(vh);
    ASSERT_EQ(first.size(), 1u);
    const double messageSize = static_cast<double>(first.begin()->second.size());

    // The limits follow from the sizes given above. At 0.5 a page picture still fits and the RTF,
    // at about 0.75, does not; at 0.9 the RTF fits and the message does not. So each limit stops
    // the run at the step its case names.
    std::vector<MailFailureCase> cases = {
        {"the folder cannot be made", [](const fs::path& vh) { std::ofstream(vh) << "plik"; }, 0,
         "VH"},
        {"a page picture cannot be written",
         [](const fs::path& vh) {
             // A folder stands where a picture would go, such as 112.png for tag 11. Creating
             // these also creates VH itself.
             eachTag([&](const std::string& tag) { fs::create_directories(vh / (tag + "2.png")); });
         },
         0, "cannot write PNG"},
        {"the disk fills while the RTF is written", [](const fs::path&) {}, 0.5,
         "cannot write RTF"},
        {"the disk fills while the message is written", [](const fs::path&) {}, 0.9,
         "could not be written"},
        {"every message name is taken",
         [](const fs::path& vh) {
             fs::create_directories(vh);
             eachTag([&](const std::string& tag) {
                 std::ofstream(vh / ("vh" + tag + ".eml")) << "niewysłana " << tag;
             });
         },
         0, "są zajęte przez niewysłane wiadomości"},
    };
    if (geteuid() != 0) {  // the superuser writes into a read-only folder
        cases.push_back({"the folder is read-only",
                         [](const fs::path& vh) {
                             fs::create_directories(vh);
                             // Reading stays allowed, so that the folder can still be listed for
                             // the comparison, while creating a file in it fails.
                             fs::permissions(vh, fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         0, "Permission denied"});
    }
    for (const MailFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (fs::exists(vh)) {
            // A case may have left the folder without write permission, and then its entries could
            // not be deleted on the next line.
            fs::permissions(vh, fs::perms::owner_all, fs::perm_options::add);
        }
        fs::remove_all(vh);
        c.prepare(vh);
        // Taken after the preparation, so the obstacles are part of the picture and only what the
        // run itself adds or removes shows as a difference.
        const auto before = folderContents(vh);
        clearEmailPrepared();
        os_.openedDocuments.clear();
        {
            // The limit holds for the process as long as this object lives. The inner block ends
            // it right after the run, before the folder is read and the next case prepared.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0) {
                limit.emplace(static_cast<rlim_t>(messageSize * c.sizeLimit));
            }
            EXPECT_EQ(run(0, 0, "answer Ok\n"), temba::RequestCancelled);
        }
        EXPECT_EQ(folderContents(vh), before);
        EXPECT_FALSE(emailPrepared());
        // The reason is read through the optional below, so it must be there first.
        ASSERT_TRUE(emailFailure().has_value());
        EXPECT_NE(emailFailure()->find(c.why), std::string::npos) << *emailFailure();
        EXPECT_TRUE(transcriptHas("Nie można zapisać wiadomości e-mail."));
        EXPECT_TRUE(os_.openedDocuments.empty());
    }
    // Gives write permission back after the last case, so that TearDown can delete the folder.
    fs::permissions(vh, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(ReportRunTest, ANewMessageNeverReplacesAnUnsentOne) {
    app::outputState().setTrybWyjscia(false);
    const fs::path vh = dir_ / "instance" / "VH";
    fs::create_directories(vh);
    eachTag([&](const std::string& tag) {
        // Leaves 57 as the one free name, so the run has to arrive at it whatever tag it tries
        // first.
        if (tag != "57") {
            std::ofstream(vh / ("vh" + tag + ".eml")) << "niewysłana " << tag;
        }
    });
    const auto before = folderContents(vh);
    clearEmailPrepared();
    EXPECT_EQ(run(0, 0), temba::RequestCancelled);
    EXPECT_TRUE(emailPrepared());
    EXPECT_FALSE(emailFailure().has_value());
    EXPECT_EQ(app::outputState().ZnacznikPlikowTymczasowych, 57);
    auto after = folderContents(vh);
    ASSERT_EQ(after.count("vh57.eml"), 1u);
    EXPECT_NE(after["vh57.eml"].find("X-Unsent: 1"), std::string::npos);
    // With the new message taken out, the rest has to match the earlier picture name by name and
    // byte by byte.
    after.erase("vh57.eml");
    EXPECT_EQ(after, before);
    EXPECT_EQ(os_.openedDocuments, std::vector<std::string>{(vh / "vh57.eml").string()});
}

}  // namespace
}  // namespace qv::framework
