// The report choice, the application's own entries and the launch context through the
// quorvane command line, end to end on a demo database: what the chosen report printed checked
// against the database by the sqlite3 library, the report server's INI file read by Python,
// the demo's fiscal, semaphore, invoice-for-receipt and RO cases.

#include <sqlite3.h>
#include <strings.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::contains;
using qv::testing::readWholeFile;
using qv::testing::runProgram;
using Result = qv::testing::ProgramResult;

// The work folder and the demo database in it are shared by the whole suite. A test that inserts
// or deletes rows therefore does so on a file from copyOfDatabase, because the other tests compare
// printed totals and ids with what database() holds.
class ChooseTest : public qv::testing::HostFixture {
  protected:
    // GoogleTest calls this once, before the first test of the class, so output of one test is
    // still on disk when the next one runs.
    static void SetUpTestSuite() { makeWork("qv_host_choose_test", "7"); }

    // The -layout switch keeps the columns of a printed row on one text line, which the patterns
    // in printedRanking rely on, and "-" sends the text to standard output. A failed conversion is
    // reported, but the test goes on with whatever text came out.
    static std::string pdfText(const fs::path& pdf) {
        const Result text = runProgram({"pdftotext", "-layout", pdf.string(), "-"}, work_);
        EXPECT_EQ(text.exitCode, 0) << text.err;
        return text.out;
    }
    // The folder passed as --out. Tests must not share a name: prints are looked up under fixed
    // names such as wydruk-0001.pdf, and the refusal test needs its folder not to exist.
    static std::string out(const std::string& name) { return (work_ / name).string(); }
};

// Text columns compare as the application's server compares them: case and trailing blanks
// ignored. Enough for the codes the ranking compares.
int compareTexts(void*, int leftSize, const void* left, int rightSize, const void* right) {
    // SQLite hands a collation byte counts and text that need not end in a zero byte, so blanks
    // are cut by shortening the size. "ks  " with size 4 becomes size 2; a text of blanks becomes
    // size 0.
    auto trimmed = [](const void* text, int size) {
        const char* bytes = static_cast<const char*>(text);
        while (size > 0 && bytes[size - 1] == ' ') {
            --size;
        }
        return size;
    };
    const int a = trimmed(left, leftSize);
    const int b = trimmed(right, rightSize);
    // Comparing no further than the shorter text keeps the read inside both buffers. Bytes are
    // compared without regard to case, so "KS" and "ks" give 0.
    const int common = strncasecmp(static_cast<const char*>(left), static_cast<const char*>(right),
                                   static_cast<std::size_t>(std::min(a, b)));
    // When the common part is equal the shorter text sorts first: "s" against "sk" gives 1 - 2 =
    // -1. "S  " against "s" gives 1 - 1 = 0, so the two count as one value.
    return common != 0 ? common : a - b;
}

// The turnover of the best `top` customers of company 1 in 2025, summed by the sqlite3 library
// itself on the database file, to the grosz ("107061.56").
std::string rankingTotal(const fs::path& database, int top) {
    // Failures here are EXPECTs, since GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value. The function runs on to its end and returns an empty text when the
    // statement could not be prepared.
    sqlite3* db = nullptr;
    // Opened read-only, so the check can neither change the database nor create an empty one when
    // the path is wrong.
    EXPECT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // A database file keeps just the name of a collation, not its function. It has to be
    // registered on this connection before the statement is prepared, or SQLite refuses a
    // statement that needs it with "no such collation sequence".
    sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr, compareTexts);
    // The limit sits in the inner query, so the customers are ranked and cut first and the outer
    // sum adds what is left. Day numbers 81819 and 82183 are 2025-01-01 and 2025-12-31, both
    // included: 82183 - 81819 + 1 = 365 days. They must stay in step with the --from and --to of
    // the ranking test.
    const std::string sql =
        "select sum(obrot) from (select sum(d.WARTOSC_NETTO) as obrot from DOKUMENT_HANDLOWY d "
        "join KONTRAHENT k on k.ID_KONTRAHENTA = d.ID_KONTRAHENTA where d.ID_FIRMY = 1 and "
        "d.DATA_SPRZEDAZY between 81819 and 82183 and d.TYP_DOKUMENTU in ('s', 'ks') and "
        "d.TRYBREJESTRACJI in (0, 3) group by d.ID_KONTRAHENTA order by obrot desc limit " +
        std::to_string(top) + ")";
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    char text[64] = "";
    // A sum over no rows still gives one row, holding NULL, which reads as 0.0 and returns "0.00".
    // An empty result therefore means that the query failed, not that there was no turnover.
    if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        // Two decimals, a point and no blanks between thousands: the form printedRanking builds
        // from the page, so that the two totals can be compared as texts.
        std::snprintf(text, sizeof text, "%.2f", sqlite3_column_double(statement, 0));
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is open. Finalizing a null statement does nothing, so the failed path may pass
    // here too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

// The places of the ranking's rows and its printed total ("107 061,56" as "107061.56").
struct PrintedRanking {
    // Counted over the whole text, so a ranking that runs over several pages is still one count.
    int rows = 0;
    // Stays empty when no total line is found; with several such lines the last one wins.
    std::string total;
};

PrintedRanking printedRanking(const std::string& text) {
    // A row is blanks, a place, at least two blanks, a name, and two amounts at the end of the
    // line. "   3   Alfa   12 345,60   11,53" counts; a line with a single amount does not. The
    // last amount is matched without a sign or blanks between thousands.
    static const std::regex row(R"(^\s+\d+\s{2,}\S.*\d,\d\d\s+\d+,\d\d\s*$)");
    // The first group takes the sign, digits and plain blanks up to the comma, the second the two
    // decimals. "PODSUMOWANIE   -1 234,50" gives "-1 234" and "50", which become "-1234.50" once
    // the blanks are erased.
    static const std::regex total(R"(PODSUMOWANIE\s+(-?[\d ]+),(\d\d))");
    PrintedRanking printed;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, total)) {
            std::string units = match[1];
            std::erase(units, ' ');
            printed.total = units + "." + match[2].str();
        } else if (std::regex_match(line, row)) {
            // regex_match needs the whole line to fit the row pattern, while the total above is
            // searched for anywhere in its line.
            ++printed.rows;
        }
    }
    return printed;
}

TEST_F(ChooseTest, TheRankingChosenAtTheSalesAnalysesPrintsTheDatabasesTotal) {
    // One script answers both windows in the order they open: first the choice, then the print
    // window. The variant chosen there cuts the ranking to ten customers, which is where the 10 in
    // the row count and in rankingTotal comes from.
    const fs::path script = writeFile("ranking.txt",
                                      "window \"Wybór raportu\"\n"
                                      "choose ?List \"Najlepsi odbiorcy\"\n"
                                      "press ?Wybierz\n"
                                      "window Drukuj\n"
                                      "choose ?NAZWA_WARIANTU \"Pierwsza dziesiątka\"\n"
                                      "key F10\n");
    const Result result =
        host({"choose", "ANAL_SPRZ", "--db", database().string(), "--from", "2025-01-01", "--to",
              "2025-12-31", "--script", script.string(), "--out", out("ranking")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "Chosen: report 11 \"Najlepsi odbiorcy\" (built-in)\n"))
        << result.out;
    // The choice has closed before the run and the print window closes after it: no window is
    // re-armed.
    EXPECT_FALSE(contains(result.out, "re-armed")) << result.out;
    // The launch context of the place reaches the run.
    EXPECT_TRUE(contains(result.out,
                         "VORDEF:SLOTY_USTAWZMIENNA(\"XGWW1\", "
                         "\"$Raport_KontekstUruchomienia\", \"varchar(50)\", "
                         "\"ANAL_SPRZ\")"))
        << result.out;
    const fs::path pdf = work_ / "ranking" / "drukarka" / "wydruk-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << result.out;
    const PrintedRanking printed = printedRanking(pdfText(pdf));
    EXPECT_EQ(printed.rows, 10);
    // Without this stop, a total missing from the page and a query that failed would both be empty
    // texts and compare as equal.
    ASSERT_FALSE(printed.total.empty());
    EXPECT_EQ(printed.total, rankingTotal(database(), 10));
}

TEST_F(ChooseTest, TheReportServerReportLeavesItsFilterAndSaysItsProgramCannotStart) {
    // TMPDIR points the run here, so the INI file it leaves lands in the work folder, where the
    // Python reader below looks for it.
    const fs::path temporary = work_ / "tmp-rs";
    fs::create_directories(temporary);
    const fs::path script = writeFile("server.txt",
                                      "choose ?List \"Analiza sprzedaży (serwer raportów)\"\n"
                                      "press ?Wybierz\n");
    // Two filters are given in different forms, and both must end up in one condition.
    // "DOKH:FORMA_PLATNOSCI" becomes "a.FORMA_PLATNOSCI", and the leading "+" of the SQL filter
    // becomes " and ". The dates reach the program as day numbers 81819 and 82183.
    const Result result =
        host({"choose", "ANAL_SPRZ", "--list", "QD_ZEST_DH", "--db", database().string(), "--from",
              "2025-01-01", "--to", "2025-12-31", "--filter", "DOKH:FORMA_PLATNOSCI = 'przelew'",
              "--filtersql", "+a.UWAGI <> 'zwrot ręczny'", "--script", script.string(), "--out",
              out("server")},
             {"TMPDIR=" + temporary.string()});
    // A program that cannot be started is told to the user in a message box; the run itself still
    // ends with 0.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path program = work_ / "server" / "Brelvox.exe";
    // The third argument ends with an empty "Filtr=", since the filter travels in the INI file and
    // not on the command line. The last line is checked just up to "not started: ", leaving out
    // the reason that follows.
    for (const std::string& expected : {
             std::string("message box \"TOVARIX: Ostrzeżenie\": \"Nie udało się uruchomić "
                         "programu Brelvox.exe.\n"),
             std::string("Chosen: report 503 \"Analiza sprzedaży (serwer raportów)\""),
             "Program: " + program.string() +
                 "\n"
                 "  argument 1: \"dh.FORMA_PLATNOSCI <> 'gotówka'\"\n"
                 "  argument 2: \"AnalizaSprzedazy.rdl\"\n"
                 "  argument 3: \"&id_firmy=1&id_magazynu=0&id_obiektu=0&zakres_od=81819"
                 "&zakres_do=82183&opis_zakresu=01.01.2025 - 31.12.2025&Filtr=\"\n"
                 "  not started: ",
         }) {
        EXPECT_TRUE(contains(result.out, expected)) << expected << "\n" << result.out;
    }
    // The INI file as the report server's runner reads it: a Windows file in CP1250.
    const fs::path reader = writeFile("read_ini.py",
                                      "import configparser, sys\n"
                                      "ini = configparser.RawConfigParser()\n"
                                      "ini.optionxform = str\n"
                                      "ini.read(sys.argv[1], encoding='cp1250')\n"
                                      "for section in ini.sections():\n"
                                      "    for key, value in ini.items(section):\n"
                                      "        print(section + '|' + key + '|' + value)\n");
    // Setting optionxform to str keeps the case of "Filtr", which configparser would otherwise
    // turn into "filtr". The "ę" in the filter makes the encoding count: read as CP1250, a file
    // written in UTF-8 would show other letters.
    const Result ini =
        runProgram({"python3", reader.string(), (temporary / "TovarixRS.ini").string()}, work_);
    ASSERT_EQ(ini.exitCode, 0) << ini.err;
    EXPECT_EQ(ini.out,
              "AnalizaSprzedazy.rdl|Filtr|dh.ID_DOKUMENTU_HANDLOWEGO in (select "
              "a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a where a.FORMA_PLATNOSCI = "
              "'przelew' and a.UWAGI <> 'zwrot ręczny')\n");
}

TEST_F(ChooseTest, TheDemosDocumentsTakeTheirRoadsThroughTheChoice) {
    // SEMAFOR holds the number of the user who has the document open. The first two cases use this
    // same invoice: it is refused to the default user and handed over with --user 2.
    const std::string held = value(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY "
        "where SEMAFOR = 2");
    // Ordering by the id makes "top 1" pick the same invoice on every run.
    const std::string invoiceForReceipt = value(
        "select top 1 d.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY d join "
        "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'FN' order by 1");
    const std::string ro = value(
        "select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
        "ID_RO <> 0");
    // The link is stored on the RO document and points at its goods issue. The case starts from
    // that issue and expects the run to find its way back to the RO document, so ro has to be read
    // first.
    const std::string issue = value(
        "select ID_RO from DOKUMENT_MAGAZYNOWY where "
        "ID_DOK_MAGAZYNOWEGO = " +
        ro);
    const fs::path roScript =
        writeFile("ro.txt", "choose ?List \"Dokument RO\"\npress ?Wybierz\nkey F9\npress ?CLOSE\n");
    const fs::path crystalScript =
        writeFile("crystal.txt", "choose ?List \"Marża wg grup towarowych\"\npress ?Wybierz\n");
    // One launch of "quorvane choose": the arguments without the database and output folder, which
    // the loop adds, then texts the output must hold and texts it must not.
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> expected;
        std::vector<std::string> unexpected;
    };
    // Without a script the windows are answered by default, so "default ?Wybierz" in the output
    // shows that the choice window opened. Its absence beside a "Chosen:" line shows that a single
    // report ran without the window. QF_RapKAS and QF_RapKas differ just in case, and the pair
    // shows that the place's name is compared exactly.
    const std::vector<Case> cases = {
        {"an invoice held by another user is not handed to the fiscal printer",
         {"QD_FV_S", "--list", "QD_ZEST_DH", "--document", held},
         {"Dokument został zablokowany przez innego użytkownika - brak możliwości fiskalizacji "
          "dokumentu!"},
         {"XPRINTFISCALINVOICE", "SLOTY_RUN"}},
        {"the user holding it hands it to the fiscal printer, which does not print it",
         {"QD_FV_S", "--list", "QD_ZEST_DH", "--document", held, "--user", "2"},
         {"VRFPRN:XPRINTFISCALINVOICE(0, " + held + ")",
          "VORDEF:SLOTY_RUN(\"XGWW1\", 1, 0, " + held + ")"},
         {"zablokowany"}},
        {"an invoice for a receipt is offered no goods issue: its one report runs unseen",
         {"QD_FV_S", "--document", invoiceForReceipt},
         {"Chosen: report 1 \"Faktura VAT\"",
          "VORDEF:SLOTY_RUN(\"XGWW1\", 1, 0, " + invoiceForReceipt + ")"},
         {"default ?Wybierz"}},
        {"an ordinary invoice at the same place is offered both",
         {"QD_FV_S", "--document", held, "--user", "2"},
         {"  default ?Wybierz\n"},
         {}},
        {"the RO printout at a goods issue prints the RO document linked to it",
         {"QD_WZ", "--document", issue, "--script", roScript.string()},
         {"VORDEF:SLOTY_RUN(\"XGWW1\", 54, 0, " + ro + ")"},
         {"Nie znaleziono"}},
        {"the cash-report place shows its one report in the window",
         {"QF_RapKAS"},
         {"  default ?Wybierz\n", "Chosen: report 115 \"Raport kasowy\""},
         {}},
        {"the place written otherwise is any other place: its one report runs unseen",
         {"QF_RapKas"},
         {"Chosen: report 115 \"Raport kasowy\""},
         {"default ?Wybierz"}},
        {"a Crystal report without its file still goes to the Crystal runner",
         {"ANAL_SPRZ", "--script", crystalScript.string()},
         {"Program: Lumrex.exe\n  argument 1: \"\\\"SQLite,", "\\\",502,0,1,0,\\\"",
          "Nie udało się uruchomić programu Lumrex.exe."},
         {}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"choose"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The number is raised before use, so the folders run from case-1 to case-8 and no case
        // finds the prints of another.
        arguments.insert(arguments.end(), {"--db", database().string(), "--out",
                                           out("case-" + std::to_string(++number))});
        const Result result = host(arguments);
        // Even the refused fiscal printing and the Crystal program that does not start end with 0;
        // what happened is told by the output alone.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        for (const std::string& text : c.expected) {
            EXPECT_TRUE(contains(result.out, text)) << text << "\n" << result.out;
        }
        for (const std::string& text : c.unexpected) {
            EXPECT_FALSE(contains(result.out, text)) << text << "\n" << result.out;
        }
    }
}

TEST_F(ChooseTest, EachPrintWindowOfTheChoiceIsAnsweredForTheMode) {
    // A trade document with two goods issues, and the goods-issue printout the only report of
    // the trade documents' list: it runs once per issue, each through its own print window.
    const fs::path db = copyOfDatabase("two-issues.db");
    const std::string invoice = value(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY "
        "where SEMAFOR = 2");
    // The new goods issue is copied from the invoice's existing one, so the invoice must have
    // exactly one: with none the select inserts nothing, with two it would give 900001 twice.
    // Emptying the menu first leaves report 3 as the single choice.
    ASSERT_EQ(host({"sql", "--db", db.string(),
                    "delete from INTER_RAPORTMENU where ID_MENU = 'QD_ZEST_DH'; insert into "
                    "INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC, AKTYWNY) values "
                    "('QD_ZEST_DH', 3, 1, 1); insert into DOKUMENT_MAGAZYNOWY "
                    "(ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_DOKUMENTU_HANDLOWEGO, ID_TYPU, NUMER) "
                    "select 900001, ID_FIRMY, ID_DOKUMENTU_HANDLOWEGO, ID_TYPU, 'WZ 99/12/2025' "
                    "from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                        invoice})
                  .exitCode,
              0);
    // Read from the shared database, which lacks the added row, so this is the id of the issue the
    // invoice had from the start.
    const std::string first = value(
        "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY "
        "where ID_DOKUMENTU_HANDLOWEGO = " +
        invoice);
    const Result result = host({"choose", "QD_ZEST_DH", "--list", "QD_ZEST_DH", "--document",
                                invoice, "--db", db.string(), "--out", out("two-issues")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Each print window is re-armed by its preview's run.
    EXPECT_TRUE(contains(result.out,
                         "  key F9\n  close\n  re-armed \"Drukuj\" after 1 run(s)\n  key F9\n  "
                         "close\n  re-armed \"Drukuj\" after 1 run(s)\n"))
        << result.out;
    for (const std::string& issue : {first, std::string("900001")}) {
        EXPECT_TRUE(contains(result.out, "VORDEF:SLOTY_RUN(\"XGWW1\", 3, 0, " + issue + ")"))
            << issue << "\n"
            << result.out;
    }
}

TEST_F(ChooseTest, TheLaunchContextReachesTheReport) {
    const fs::path db = copyOfDatabase("launch.db");
    // Handed to the run as its configuration home but not created here, so that its absence at the
    // end shows that nothing was written to the user's settings.
    const fs::path config = work_ / "config";
    const std::string marks =
        "select ID from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1 order by ID";
    // Mark 9 belongs to the usage and session that --mark sets, so it must be replaced. The other
    // two rows differ from it in session or in usage, and both must survive.
    ASSERT_EQ(host({"sql", "--db", db.string(),
                    "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (120, 1, 9), (120, 2, "
                    "8), (4, 1, 7)"})
                  .exitCode,
              0);
    // The marks are given out of order as 3,1,2, and the query for them sorts by id, so the check
    // below does not depend on the order of insertion.
    const Result result = host({"report",
                                "11",
                                "--db",
                                db.string(),
                                "--mode",
                                "print",
                                "--from",
                                "2025-01-01",
                                "--to",
                                "2025-12-31",
                                "--out",
                                out("launch"),
                                "--context",
                                "ANAL_SPRZ",
                                "--access-filter",
                                "handlowe=a.FORMA_PLATNOSCI = 'przelew'",
                                "--glo",
                                "GLO:ZAKRESOPIS=Rok 2025, przelewy",
                                "--mark",
                                "120=3,1,2",
                                "--mail-client",
                                "Microsoft Outlook"},
                               {"XDG_CONFIG_HOME=" + config.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.out,
                         "\"$Raport_KontekstUruchomienia\", \"varchar(50)\", "
                         "\"ANAL_SPRZ\")"))
        << result.out;
    const std::string text = pdfText(work_ / "launch" / "drukarka" / "wydruk-0001.pdf");
    for (const char* printed :
         {"UWAGA: Raport bazuje jedynie na dokumentach handlowych", "Rok 2025, przelewy"}) {
        EXPECT_TRUE(contains(text, printed)) << printed << "\n" << text;
    }
    // The user's marks of usage 120 are the ones given; other users' and usages' stay.
    EXPECT_EQ(rows(db, marks), "1\n2\n3\n");
    // Counts the two bystander rows, (120, 2, 8) and (4, 1, 7).
    EXPECT_EQ(rows(db,
                   "select count(*) from ZAZNACZONE where UZYCIE in (120, 4) and not (UZYCIE = "
                   "120 and ID_SESJI = 1)"),
              "2\n");
    // The mail program is the run's own; the user's registry is left alone.
    EXPECT_TRUE(contains(readWholeFile(work_ / "launch" / "registry.ini"), "@=Microsoft Outlook"));
    EXPECT_FALSE(fs::exists(config));

    // An empty list after "120=" clears the marks of that usage instead of leaving them. It runs
    // on the same copy, so there are marks 1, 2 and 3 to remove.
    const Result cleared =
        host({"report", "12", "--db", db.string(), "--out", out("launch-2"), "--mark", "120="});
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err;
    EXPECT_EQ(rows(db, marks), "");
}

TEST_F(ChooseTest, CallRunsTheEntriesOnlyTheApplicationCalls) {
    // The Crystal runner leaves the calling list's filter in the product INI file of the
    // instance; FILTRRAPORTU merges it into another statement of the same report.
    const fs::path script =
        writeFile("regions.txt", "choose ?List \"Sprzedaż wg regionów\"\npress ?Wybierz\n");
    // The choice below and the later calls share this folder as their instance. The filter left by
    // the choice is found again just because --out stays the same, so the choice has to come
    // first.
    const std::string instance = out("call");
    ASSERT_EQ(host({"choose", "ANAL_SPRZ", "--list", "QD_ZEST_DH", "--filter",
                    "DOKH:FORMA_PLATNOSCI = 'przelew'", "--db", database().string(), "--script",
                    script.string(), "--out", instance})
                  .exitCode,
              0);
    const Result merged =
        host({"call", "FILTRRAPORTU",
              "select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 order by 1", "--report",
              "501", "--db", database().string(), "--out", instance});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    // The filter goes in before "order by", not at the end of the statement. The two blanks before
    // "and" are part of the expected text.
    EXPECT_TRUE(contains(merged.out,
                         "where ID_FIRMY = 1  and ID_DOKUMENTU_HANDLOWEGO in (select "
                         "a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a where "
                         "a.FORMA_PLATNOSCI = 'przelew') order by 1\n"))
        << merged.out;
    // The printed statement is run as it stands, final newline included. It must count the same
    // documents as the condition written directly, which shows that the merged text is valid SQL
    // and not just similar.
    EXPECT_EQ(rows(database(), merged.out),
              rows(database(),
                   "select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and "
                   "FORMA_PLATNOSCI = 'przelew'"));

    // Here the whole output is compared, so an extra line is a failure too.
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"MIEJSCEWYWOLANIA", "QD_HistMag"},
         "Raporty/Stany i obroty magazynowe/Historia artykułu\n"},
        {{"MIEJSCEWYWOLANIA", "QD_HisMag"}, "*** Wywołanie systemowe ***\n"},
        {{"KodKontekstuRaportu", "QD_PRODUKCJA"}, "49\n"},
        {{"FILTRBROWSERA", "QF_Kontrahent", "--report", "503", "--filter", "KON:NIP <> ''"},
         "dh.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_KONTRAHENTA from KONTRAHENT a where "
         "a.NIP <> '')\n"},
        {{"WYBORRAPORTU", "QF_RapKAS"},
         "  default ?Wybierz\nChosen: report 115 \"Raport kasowy\" (built-in)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"call"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"--db", database().string(), "--out", instance});
        const Result result = host(arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments[0] << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.arguments[0];
    }
}

TEST_F(ChooseTest, LaunchContextMistakesAreRefusedBeforeAnythingIsWritten) {
    const std::string db = database().string();
    // No case may create this folder, so all of them can share it. If one did, the cases after it
    // would fail as well; look at the first failure.
    const std::string folder = out("refused");
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // Some values lie just past a limit: "QD_ZEST_DH_ZA_DLUGIEE" has 21 characters where 20 are
    // allowed, and 3 is one above the highest DRUKUJTEKSTOWO. The options added in the loop do not
    // stand in for a missing argument, so "choose" alone still gets its usage line.
    const std::vector<Case> cases = {
        {{"report", "11", "--glo", "GLO:NIEMA=1"}, "--glo: unknown GLO field \"GLO:NIEMA\""},
        {{"report", "11", "--glo", "MP"}, "--glo needs NAME=VALUE, not \"MP\" (missing '=')"},
        {{"report", "11", "--glo", "GLO:DRUKUJTEKSTOWO=3"},
         "GLO:DRUKUJTEKSTOWO must be a whole number from 0 to 2, not \"3\""},
        {{"report", "11", "--glo", "GLO:ID_FIRMY=2"}, "comes from --company"},
        {{"report", "11", "--mark", "4"}, "--mark needs USAGE=ID,..., not \"4\" (missing '=')"},
        {{"report", "11", "--mark", "4=1,x"}, "--mark's record id must be a whole number"},
        {{"report", "11", "--access-filter", "KASOWE=a.X = 1"}, "no document class \"KASOWE\""},
        {{"report", "11", "--context", "QD_ZEST_DH_ZA_DLUGIEE"}, "--context holds at most 20"},
        {{"report", "11", "--id-long", "jeden"}, "--id-long needs a number"},
        {{"options", "11", "--glo", "GLO:NIEMA=1"}, "unknown GLO field"},
        {{"choose", "QD_ZEST_DH_ZA_DLUGIEE"}, "the launch context holds at most 20"},
        {{"choose"}, "usage: quorvane choose CONTEXT"},
        {{"call", "NIEMA"}, "call: no entry \"NIEMA\"; entries: FILTRRAPORTU"},
        {{"call", "MIEJSCEWYWOLANIA"}, "usage: quorvane call MIEJSCEWYWOLANIA CONTEXT"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--db", db, "--out", folder});
        const Result result = host(arguments);
        // Exit code 2 marks a command line that was refused, unlike the 0 of runs that started and
        // then told the user about a problem.
        EXPECT_EQ(result.exitCode, 2) << c.says;
        EXPECT_TRUE(contains(result.err, c.says)) << c.says << ": " << result.err;
        EXPECT_FALSE(fs::exists(folder)) << c.says;
    }
}

}  // namespace
