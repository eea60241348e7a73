// The settlement printouts run on a small fixture (company 1, user 7, today day 1020): the
// demand letter and its marks, currencies and interest table, the interest note's lines, the
// settlement lists, the balances' page ends, the CRM task list and the contractor list's
// columns, read back from the previewed pages and their logs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "settlements/list_condition.h"
#include "settlements/listy.h"
#include "settlements/nota.h"
#include "settlements/rozrachunki.h"
#include "settlements/saldo.h"
#include "settlements/wezwanie.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::settlements {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using Texts = std::map<std::string, std::vector<std::string>>;

// Runs the settlement reports over a small in-memory database and compares what they print with
// amounts worked out from its rows. The fixture fills the database and resets the global state
// that the reports read. A test then stores a variant and marks where it needs them, starts a
// report through run() with the answers to its questions, and reads the pages back by control
// name. The helpers look at the last run only, so a second run() in a test replaces the pages and
// the transcript of the first. One test goes through a PDF instead, to check page headings.
constexpr DayNumber kToday = 1020;

// Strips blanks only, at both ends, since printed amounts can be padded to their picture. Blanks
// inside, as in "1 000,00", and line breaks stay. A text of blanks alone becomes empty.
std::string clip(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    while (!text.empty() && text.front() == ' ') {
        text.erase(text.begin());
    }
    return text;
}

// Holds the database, the devices and the results of the last run. The reports take their input
// from process-wide globals, so SetUp has to put each of those it uses back to a known state
// before a test.
class SettlementReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the test's name, so that tests running side by side do not delete
        // each other's files.
        dir_ = fs::temp_directory_path() /
               ("qv_set_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off leaves its folder behind, because TearDown did not get to it.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        // The database lives in memory and belongs to one test, which may therefore update or
        // delete the rows below without putting them back.
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        // The rows differ in just what the reports select by: settlement 5 and task 6 belong to
        // company 2, settlements 8 and 9 to an employee and a tax office, 11 and 12 are payments,
        // and 3 is in euro. Many expected totals are sums over these rows, so a row added here
        // changes results in several tests.
        for (const char* sql : {
                 "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA) values (1, 'Mazur', "
                 "'Hurtownia Mazur'), (2, 'Druga', 'Druga firma')",
                 "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY, ADMINISTRATOR) "
                 "values (7, 'Ewa', 'ewa', 1, 1)",
                 "insert into BANKI (ID_BANKU, NAZWA) values (1, 'Bank Testowy')",
                 "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, "
                 "DOMYSLNY) values (1, 1, 1, '102010260000142202751234', '61', 1)",
                 "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, "
                 "KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, ID_TABELI_ODSETEK, NIP, "
                 "KOD_KONTRAHENTA) values (101, 1, 'Alfa', 'Alfa Sp. z o.o.', '10-001', "
                 "'Olsztyn', 'ul. Długa 1', 2, '1111111111', 11), (102, 1, 'Beta', '', '10-002', "
                 "'Olsztyn', 'ul. Krótka 2', 0, '2222222222', 12)",
                 "insert into KONTAKT (ID_KONTAKTU, ID_KONTRAHENTA, TEL, TEL_KOM) values (1, 101, "
                 "'89 1', '600 1'), (2, 101, '89 2', ''), (3, 102, '', '600 3')",
                 "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL) values "
                 "(1, 1, 'Nowak', 'Jan', '80010112345')",
                 "insert into URZEDY (ID_URZEDU, NAZWA) values (1, 'Urząd Skarbowy')",
                 "insert into TABELA_ODSETEK (ID_TABELI, NAZWA) values (1, 'Ustawowe'), (2, "
                 "'Handlowe')",
                 // 36.5 % a year is 0.1 % a day; 73 % is 0.2 %.
                 "insert into TABELA_ODSETEK_STOPA values (1, 900, 36.5), (2, 900, 73)",
                 "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
                 "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, "
                 "WARTOSC_BRUTTO, RAZEM_ZAPLACONO, POZOSTALO, SYM_WAL, PRZELICZNIK_WAL, "
                 "WARTOSC_BRUTTO_WAL, RAZEM_ZAPLACONO_WAL, POZOSTALO_WAL, SUMA_ODSETEK) values "
                 "(1, 1, 'h', 0, 'FV 1', 990, 1000, 'k', 101, 'N', 1000, 0, 1000, '', 1, 0, 0, "
                 "0, 0), "
                 "(2, 1, 'h', 0, 'FV 2', 995, 1005, 'k', 101, 'N', 2000, 1500, 500, '', 1, 0, 0, "
                 "0, 0), "
                 "(3, 1, 'h', 0, 'FE 3', 996, 1006, 'k', 101, 'N', 4300, 0, 4300, 'EUR', 4.3, "
                 "1000, 0, 1000, 0), "
                 "(4, 1, 'h', 0, 'FV 4', 997, 1007, 'k', 102, 'N', 700, 0, 700, '', 1, 0, 0, 0, "
                 "0), "
                 "(5, 2, 'h', 0, 'FV 5', 998, 1008, 'k', 101, 'N', 800, 0, 800, '', 1, 0, 0, 0, "
                 "0), "
                 "(6, 1, 'n', 0, 'NO 6', 1012, 1026, 'k', 101, 'N', 12.34, 0, 12.34, '', 1, 0, 0, "
                 "0, 0), "
                 "(7, 1, 'n', 0, 'NO 7', 1013, 1027, 'k', 102, 'N', 3, 0, 3, '', 1, 0, 0, 0, 0), "
                 "(8, 1, 'h', 0, 'ZAL 8', 999, 1009, 'p', 1, 'N', 150, 50, 100, '', 1, 0, 0, 0, "
                 "0), "
                 "(9, 1, 'h', 0, 'VAT 9', 999, 1009, 'u', 1, 'Z', 90, 0, 90, '', 1, 0, 0, 0, 0), "
                 "(10, 1, 'h', 0, 'FZ 10', 999, 1029, 'k', 102, 'Z', 600, 0, 600, '', 1, 0, 0, 0, "
                 "0), "
                 "(11, 1, 'f', 1, 'BP 1', 1005, 1005, 'k', 101, 'P', 500, 500, 0, '', 1, 0, 0, 0, "
                 "0), "
                 "(12, 1, 'f', 2, 'BP 2', 1010, 1010, 'k', 101, 'P', 1000, 1000, 0, '', 1, 0, 0, "
                 "0, 0)",
                 "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, NUMER, DATA) "
                 "values (1, 1, 'BP 1', 1005), (2, 1, 'BP 2', 1010), (3, 1, 'KP 3', 1009)",
                 // Settlement 2: paid on its due date and five days later, both on note 6.
                 "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, "
                 "ID_ROZRACHUNKU, KWOTA, KWOTA_WAL, SUMA_ODSETEK, ID_NOTY) values (1, 1, 2, 500, "
                 "0, 0, 6), (2, 2, 2, 1000, 0, 5, 6), (3, 3, 8, 50, 0, 0, 0)",
                 "insert into CRM_ZADANIE_TYP values (1, 'Telefon'), (2, 'Spotkanie')",
                 "insert into CRM_ZADANIE (ID_ZADANIA, ID_FIRMY, ID_TYPU, TEMAT, DATA, STATUS) "
                 "values (1, 1, 1, 'Bez statusu', 1001, ''), (2, 1, 2, 'Częściowe', 1002, 'c'), "
                 "(3, 1, 1, 'Nowe', 1003, 'n'), (4, 1, 99, 'Nieznany typ', 1004, 'z'), (5, 1, 2, "
                 "'Zrobione', 1005, 'z'), (6, 2, 1, 'Inna firma', 1006, 'n')",
             }) {
            db_->execute(sql);
        }
        // The reports are not handed a connection; they find it through this global.
        db::setCurrentConnection(db_);
        // User 7 comes first, then company 1. The marks are stored under the same 7.
        vorrun::setContext({7, 1});
        // These globals outlive a test. They go back to their defaults first, so that a text mode,
        // filter or launch context set by the test before does not carry over.
        temba::glo() = temba::GLO{};
        temba::filtryDostepu() = temba::FILTRYDOSTEPU{};
        temba::parametryRaportu().clear();
        auto& g = glo();
        g.ID_FIRMY = 1;
        g.ID_UZYTKOWNIKA = 7;
        g.WAL_BAZOWA = "PLN";
        // FV 1 was issued on day 990, before this range, while the other settlements lie inside
        // it. That is what gives the balance an opening amount when the range applies.
        g.DATA_OD = 995;
        g.DATA_DO = 1015;
        // The text matters beyond what is printed: under "pełny zakres" the balance counts FV 1
        // among its documents, and under this one it does not.
        g.ZAKRESOPIS = "dowolny zakres";
        g.CUINSTANCE = (dir_ / "instance").string();
        g.LOCALPATH = (dir_ / "instance").string();
        g.ILOSCKOPII = 1;
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        // Holds today at day 1020 for as long as the object lives. The delays and the interest up
        // to today are counted to this day, so FV 1, due on day 1000, is 20 days late.
        now_ = std::make_unique<ScopedNow>(kToday, 1);
    }
    void TearDown() override {
        // Taken out of the global before the fixture lets go of its own reference, so that the
        // next test cannot reach this database.
        db::setCurrentConnection(nullptr);
        fs::remove_all(dir_);
    }

    // ZAPISZWARTOSCPARAMETRU names no variant, so INICJUJWARIANT has to come first to say where
    // the keys go. A second call in a test starts afresh: keys of the earlier call that are not
    // repeated no longer apply.
    void variant(double report, const std::vector<std::pair<std::string, std::string>>& keys) {
        vorrun::INICJUJWARIANT(report, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
    }

    // The usage number tells the lists apart: 5 serves the letter, 500 the task list and 120 the
    // contractor list. Marks add up over several calls until the rows are deleted.
    void mark(int usage, std::initializer_list<int> ids) {
        for (int id : ids) {
            db_->execute("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (" +
                         std::to_string(usage) + ", 7, " + std::to_string(id) + ")");
        }
    }

    // Runs one report with the screen, the operating system services and the devices replaced for
    // the length of the call, and returns the response it left. The scopes end with the function,
    // while the members they point to keep the results for texts(), pages() and saw().
    template <class F>
    int run(F report, const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        // Emptied by assignment, not by making another object, since the devices above already
        // hold its address. Without this the pages of an earlier run would pass for those of a
        // report that printed nothing.
        previewer_ = kit::HeadlessPreviewer{};
        report();
        // A step left over means that a question the test expected was not asked, so an "answer"
        // in the script also checks that its question came.
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }

    // Runs a previewed report with the host's previewer: the pages as a PDF in the test's
    // folder, whose path is returned ("" when none was written).
    template <class F>
    fs::path runToPdf(F report) {
        // Takes the messages of the previewer, which no test reads, and keeps them out of the test
        // output.
        std::ostringstream said;
        kit::HostPreviewer host(dir_ / "preview", said);
        // The script is empty, so only a report that asks nothing can be run this way.
        screen_ = std::make_shared<win::ScriptedScreen>(std::string());
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&host, printer_.get(), {}});
        report();
        return host.files().empty() ? fs::path() : host.files().back();
    }

    // Collects the texts of the last showing by control name, page after page in print order. A
    // control that prints in five rows has five entries, one that did not print has no key, and
    // without a showing the map is empty. The band is lost here, so tests that depend on it read
    // the pages themselves.
    Texts texts() const {
        Texts out;
        if (previewer_.showings().empty()) {
            return out;
        }
        for (const auto& page : previewer_.showings().back().pages) {
            for (const auto& t : page) {
                out[t.control].push_back(clip(t.text));
            }
        }
        return out;
    }

    // Zero when nothing was previewed, which is how a refused launch shows.
    std::size_t pages() const {
        return previewer_.showings().empty() ? 0 : previewer_.showings().back().pages.size();
    }

    // How often a band printed on one page.
    int bandsOnPage(std::size_t page, const std::string& band, const std::string& control) const {
        // The control has to be one that prints once in its band; the number is then the number of
        // printed bands, that is, of rows.
        int n = 0;
        for (const auto& t : previewer_.showings().back().pages.at(page)) {
            n += t.band == band && t.control == control ? 1 : 0;
        }
        return n;
    }

    // A box's or line's geometry in the first page's log: x, y, width or x2, ...
    std::vector<int> geometry(const std::string& control) const {
        // A log line is split at "|": the second field is the control's name and the fourth its
        // numbers, separated by commas. A fourth field of "500,0,5000" gives {500, 0, 5000}. The
        // first line that names the control decides.
        std::istringstream log(previewer_.showings().back().logs.front());
        std::string line;
        while (std::getline(log, line)) {
            std::vector<std::string> parts;
            std::stringstream fields(line);
            std::string part;
            while (std::getline(fields, part, '|')) {
                parts.push_back(part);
            }
            // Lines with fewer than four fields have no numbers to read and are passed over.
            if (parts.size() >= 4 && parts[1] == control) {
                std::vector<int> out;
                std::stringstream numbers(parts[3]);
                while (std::getline(numbers, part, ',')) {
                    out.push_back(std::stoi(part));
                }
                return out;
            }
        }
        ADD_FAILURE() << "no " << control << " in the page log";
        return {};
    }

    // A part of a transcript line is enough. The transcript is that of the last run, since each
    // run makes its own screen.
    bool saw(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path dir_;
    std::shared_ptr<db::SqliteConnection> db_;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
    std::unique_ptr<kit::FilePrinter> printer_;
    // Kept after the run, because saw() reads its transcript when the screen scope has already
    // ended.
    std::shared_ptr<win::ScriptedScreen> screen_;
    std::unique_ptr<ScopedNow> now_;
};

TEST_F(SettlementReportTest, LetterWithoutInterestHidesItsColumnAndEndsTheBoxesAt5000) {
    // No keys are stored, so the options have their defaults, and by default the letter charges no
    // interest.
    variant(102, {});
    run([] { Wezwanie_Rap(1, 1); });
    Texts t = texts();
    // Nothing is marked, so the letter lists only the settlement it was started for.
    EXPECT_EQ(t["H:NUMER"], std::vector<std::string>{"FV 1"});
    EXPECT_EQ(t["RAZEM"], std::vector<std::string>{"1 000,00"});
    EXPECT_EQ(t.count("ODSETKI_ROZRACH"), 0u);
    EXPECT_EQ(t["NAZWA_PLATNIK"].front(), "Alfa Sp. z o.o.\n10-001 Olsztyn\nul. Długa 1");
    // The letter puts the control digits before the number as it is stored; the note prints the
    // same account in groups of four.
    EXPECT_EQ(t["KONTO_BANKU"], std::vector<std::string>{"61 102010260000142202751234"});
    // The left edge and the width together give the right edge of the box, here 5500.
    const std::vector<int> box = geometry("BOX1");
    EXPECT_EQ(box[0] + box[2], 5000 + 500);  // the detail area starts 500 from the edge
    EXPECT_EQ(t["STRING_7DNI"].size(), 1u);
}

TEST_F(SettlementReportTest, TextModePrintsGraphically) {
    // Text printing is asked for, yet each of the three reports has to draw its pages. The texts
    // checked come from the previewer, so any text found shows that pages were drawn.
    glo().DRUKUJTEKSTOWO = 2;
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    variant(102, {});
    run([] { Wezwanie_Rap(1, 1); });
    EXPECT_EQ(texts()["H:NUMER"], std::vector<std::string>{"FV 1"});
    run([] { Rozrachunki_skrocone_Rap(1); });
    EXPECT_FALSE(texts()["NUMER"].empty());
    variant(104, {});
    run([] { Saldo_rozliczen_Rap(1); });
    EXPECT_FALSE(texts()["CNAZWAKONTRAHENTA1"].empty());
}

TEST_F(SettlementReportTest, LetterListsOnlyTheMarksOfItsPayerAndCompany) {
    variant(102, {});
    // Of the four marks, settlement 4 belongs to Beta and 5 to company 2. FV 1 with 1000 and FV 2
    // with 500 remain, 1 500,00 together.
    mark(5, {1, 2, 4, 5});
    run([] { Wezwanie_Rap(1, 1); });
    EXPECT_EQ(texts()["H:NUMER"], (std::vector<std::string>{"FV 1", "FV 2"}));
    EXPECT_EQ(texts()["RAZ_POZ"], std::vector<std::string>{"1 500,00"});
    // In group printing the letter is its own settlement's only.
    app::outputState().TrybWydrukuGrupowego = 1;
    // The marks are still stored, but only the settlement passed in may print now.
    run([] { Wezwanie_Rap(1, 2); });
    EXPECT_EQ(texts()["H:NUMER"], std::vector<std::string>{"FV 2"});
}

TEST_F(SettlementReportTest, LetterOfMixedCurrenciesPrintsInTheBaseCurrencyWithoutAsking) {
    variant(102, {});
    // FV 1 has no symbol and FE 3 is in euro. With no common currency, FE 3 prints its base
    // amount, 4300, which is 1000 euro at 4.3.
    mark(5, {1, 3});
    run([] { Wezwanie_Rap(1, 1); });
    EXPECT_FALSE(saw("W jakiej walucie"));
    EXPECT_EQ(texts()["H:POZOSTALO"], (std::vector<std::string>{"1 000,00", "4 300,00"}));
    // One settlement in euro asks, and its currency gives the "_wal" columns and the words.
    db_->execute("delete from ZAZNACZONE");
    run([] { Wezwanie_Rap(1, 3); }, "answer EUR\n");
    EXPECT_TRUE(saw("W jakiej walucie drukować dokument?"));
    // This is the amount remaining in euro; the base column would give 4 300,00.
    EXPECT_EQ(texts()["H:POZOSTALO"], std::vector<std::string>{"1 000,00"});
    EXPECT_NE(texts()["SLOWNIE_TEKST"].front().find("EUR"), std::string::npos);
}

TEST_F(SettlementReportTest, LetterAsksForTheCurrencyOfAForeignSymbolOnly) {
    variant(102, {});
    // A blank symbol and the base one (as the database compares it) print in the base currency
    // without a question; a foreign one offers the base currency and its own.
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"PLN", false}, {"pln ", false}, {"EUR", true}};
    for (const auto& [symbol, asked] : cases) {
        // Only the symbol changes. Settlement 1 keeps 1000 in the base currency, and the foreign
        // case answers PLN, so all four cases print the same amount.
        db_->execute(std::string("update ROZRACHUNEK set SYM_WAL='") + symbol +
                     "' where ID_ROZRACHUNKU=1");
        // The cases without a question get an empty script, and in the foreign case run() fails if
        // the answer is not used.
        run([] { Wezwanie_Rap(1, 1); }, asked ? "answer PLN\n" : "");
        EXPECT_EQ(saw("W jakiej walucie drukować dokument?"), asked) << symbol;
        EXPECT_EQ(saw("buttons [PLN] [EUR]"), asked) << symbol;
        EXPECT_EQ(texts()["H:POZOSTALO"], std::vector<std::string>{"1 000,00"}) << symbol;
    }
    // Marks all in the base currency: no question either.
    db_->execute("update ROZRACHUNEK set SYM_WAL='PLN' where ID_ROZRACHUNKU=1");
    // One mark has the symbol PLN and the other a blank one. Both mean the base currency, so they
    // do not count as mixed.
    mark(5, {1, 2});
    run([] { Wezwanie_Rap(1, 1); });
    EXPECT_FALSE(saw("W jakiej walucie"));
    EXPECT_EQ(texts()["RAZ_POZ"], std::vector<std::string>{"1 500,00"});
    // Group printing leaves the marks aside and still asks for a foreign settlement only.
    app::outputState().TrybWydrukuGrupowego = 1;
    // Settlements 1 and 2 are still marked. Had the marks counted, the letter would have listed
    // them in the base currency without asking.
    run([] { Wezwanie_Rap(1, 3); }, "answer EUR\n");
    EXPECT_TRUE(saw("W jakiej walucie drukować dokument?"));
    EXPECT_EQ(texts()["H:POZOSTALO"], std::vector<std::string>{"1 000,00"});
    EXPECT_NE(texts()["SLOWNIE_TEKST"].front().find("EUR"), std::string::npos);
    run([] { Wezwanie_Rap(1, 1); });
    EXPECT_FALSE(saw("W jakiej walucie"));
    EXPECT_EQ(texts()["H:POZOSTALO"], std::vector<std::string>{"1 000,00"});
}

TEST_F(SettlementReportTest, LetterDecidesItsInterestTableOnce) {
    // The contractor's own table (2, 0.2 % a day) serves without a question: settlement 1 is
    // 20 days late on 1000 (40.00), settlement 2 15 days on 500 (15.00).
    variant(102, {{"DrukujOdsetki", "1"}});
    mark(5, {1, 2});
    run([] { Wezwanie_Rap(1, 1); });
    EXPECT_EQ(texts()["ODSETKI_ROZRACH"], (std::vector<std::string>{"40,00", "15,00"}));
    // The remaining 1500 plus the interest of 55.
    EXPECT_EQ(texts()["RAZEM"], std::vector<std::string>{"1 555,00"});
    // Another table in the variant asks once for the letter, not once per row; yes takes it.
    variant(102, {{"DrukujOdsetki", "1"}, {"IdTabeliOdsetek", "1"}, {"DataOdsetek", "1010"}});
    run([] { Wezwanie_Rap(1, 1); }, "answer Yes\n");
    // Table 1 takes 0.1 % a day, and DataOdsetek ends the count on day 1010 instead of today: 10
    // days on 1000 give 10,00 and 5 days on 500 give 2,50.
    EXPECT_EQ(texts()["ODSETKI_ROZRACH"], (std::vector<std::string>{"10,00", "2,50"}));
    EXPECT_EQ(texts()["SUMA_ODSETEK"], std::vector<std::string>{"12,50"});
    // No ends the run with nothing printed.
    previewer_ = kit::HeadlessPreviewer{};
    // The response tells the caller that the letter was given up; run() also checks that the
    // question was asked.
    EXPECT_EQ(run([] { Wezwanie_Rap(1, 1); }, "answer No\n"), temba::RequestCancelled);
}

TEST_F(SettlementReportTest, NoteListsPaymentsAfterTheDueDateOnly) {
    variant(101, {});
    // The second argument is the note's own settlement. Its lines are the clearing entries whose
    // ID_NOTY is 6.
    run([] { Nota_Rap(1, 6); });
    Texts t = texts();
    // The payment on the due date (1005) is not listed; the one of day 1010 is, from 1006.
    EXPECT_EQ(t["F:NUMER"], std::vector<std::string>{"BP 2"});
    EXPECT_EQ(t["DATA_OD"], std::vector<std::string>{formatPicture(std::int64_t{1006}, "@d17")});
    // The interest stored with the clearing entry, which is 5 in the fixture.
    EXPECT_EQ(t["I:SUMA_ODSETEK"], std::vector<std::string>{"5,00"});
    // The stored note amount, not the lines' sum, in figures and words.
    EXPECT_EQ(t["SUMA_NOTY"].front(), "12,34");
    EXPECT_EQ(t["SLOWNIE_TEKST"].front(), "dwanaście złotych trzydzieści cztery grosze");
    EXPECT_EQ(t["ROZ:NUMER"], std::vector<std::string>{"NO 6"});
    EXPECT_EQ(t["KONTO_BANKU"], std::vector<std::string>{"61 1020 1026 0000 1422 0275 1234"});
}

TEST_F(SettlementReportTest, NotePrintsItsTotalAsTheBareAmount) {
    variant(101, {});
    // The base-currency note prints its amount, a foreign one its amount in that currency:
    // neither with a symbol after it, in the sentence or in the total.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"", "0", "12,34"},
                                                                       {"EUR", "2.87", "2,87"}};
    // The base amount stays 12.34 in both rounds, so 2,87 can come only from the currency column.
    for (const auto& [symbol, inCurrency, printed] : cases) {
        db_->execute(std::string("update ROZRACHUNEK set SYM_WAL='") + symbol +
                     "', WARTOSC_BRUTTO_WAL=" + inCurrency + " where ID_ROZRACHUNKU=6");
        run([] { Nota_Rap(1, 6); });
        std::vector<std::string> sentence;
        std::vector<std::string> total;
        // Read straight from the page, because the check is about which text follows which, and
        // texts() keeps no order between controls.
        for (const auto& t : previewer_.showings().back().pages.front()) {
            if (t.band == "RPT:D1") {
                sentence.push_back(clip(t.text));
            } else if (t.band == "RPT:D4") {
                total.push_back(clip(t.text));
            }
        }
        // Returns the two texts that follow a caption: the amount and whatever prints next. A
        // symbol printed after the amount would take the second place and fail the comparison. A
        // caption that is absent or has fewer than two texts after it gives an empty list.
        const auto after = [](const std::vector<std::string>& texts, const std::string& caption) {
            const auto at = std::find(texts.begin(), texts.end(), caption);
            return at == texts.end() || at + 2 >= texts.end()
                       ? std::vector<std::string>{}
                       : std::vector<std::string>(at + 1, at + 3);
        };
        EXPECT_EQ(after(sentence, "sumy:"),
                  (std::vector<std::string>{printed, "według podanego niżej zestawienia."}))
            << symbol;
        EXPECT_EQ(after(total, "Suma odsetek:"), (std::vector<std::string>{printed, "SŁOWNIE:"}))
            << symbol;
    }
}

TEST_F(SettlementReportTest, NotePrintsTheAccountPrefixByItsSwitch) {
    variant(101, {});
    db_->execute("update RACHUNEK_FIRMY set PREFIKS='PL' where ID_RACHUNKU=1");
    const std::string account = "61 1020 1026 0000 1422 0275 1234";
    // The switch has three states in the database, and null counts as off.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"1", "PL" + account}, {"0", account}, {"null", account}};
    for (const auto& [czyPrefiks, expected] : cases) {
        db_->execute(std::string("update ROZRACHUNEK set CZY_PREFIKS=") + czyPrefiks +
                     " where ID_ROZRACHUNKU=6");
        run([] { Nota_Rap(1, 6); });
        EXPECT_EQ(texts()["KONTO_BANKU"], std::vector<std::string>{expected}) << czyPrefiks;
    }
    // An account without a prefix prints alone whatever the switch.
    db_->execute("update RACHUNEK_FIRMY set PREFIKS=null where ID_RACHUNKU=1");
    db_->execute("update ROZRACHUNEK set CZY_PREFIKS=1 where ID_ROZRACHUNKU=6");
    run([] { Nota_Rap(1, 6); });
    EXPECT_EQ(texts()["KONTO_BANKU"], std::vector<std::string>{account});
}

TEST_F(SettlementReportTest, NoteListsAPaymentOfTheDayAfterTheDueDate) {
    variant(101, {});
    // Day 1006 is the first day past the due date of FV 2, so this is the shortest delay that
    // gives a line.
    db_->execute("update DOKUMENT_FINANSOWY set DATA=1006 where ID_DOKUMENTU_FINANSOWEGO=2");
    run([] { Nota_Rap(1, 6); });
    EXPECT_EQ(texts()["F:NUMER"], std::vector<std::string>{"BP 2"});
    // Both payments now fall on the due date, and no line is left.
    db_->execute("update DOKUMENT_FINANSOWY set DATA=1005 where ID_DOKUMENTU_FINANSOWEGO=2");
    run([] { Nota_Rap(1, 6); });
    EXPECT_EQ(texts().count("F:NUMER"), 0u);
}

TEST_F(SettlementReportTest, NoteWithoutLinesPrintsItsTotalOnly) {
    variant(101, {});
    run([] { Nota_Rap(1, 7); });
    Texts t = texts();
    EXPECT_EQ(t.count("ROZ:NUMER"), 0u);  // RPT:D1 prints with the first line only
    // Note 7 has no clearing entries, so the total can come only from the settlement's stored
    // amount.
    EXPECT_EQ(t["SUMA_NOTY2"], std::vector<std::string>{"3,00"});
}

TEST_F(SettlementReportTest, DetailedListShowsDelaysAndClearingEntries) {
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    run([] { Rozrachunki_bilansowka_szczeg_Rap(1); });
    Texts t = texts();
    // FV 1 remains and is 20 days past due; FV 2 15 days; the employee's settlement 11.
    EXPECT_EQ(t["NUMER"][0], "FV 1");
    EXPECT_EQ(t["DNI_PO"][0], "20");
    // The clearing entries of FV 2: on the due date nothing, five days later the delay and
    // the note.
    EXPECT_EQ(t["R:NR_DOK"], (std::vector<std::string>{"BP 1", "BP 2"}));
    EXPECT_EQ(t["PRZET"], (std::vector<std::string>{"", "po term.(5 dni)"}));
    EXPECT_EQ(t["NOTA"], (std::vector<std::string>{"", "Nota: NO 6"}));
    // The telephone and mobile numbers are those of Alfa's first contact; the second one, with 89
    // 2, is left out.
    EXPECT_EQ(t["NAZWA_Z_TEL"].front(), "Alfa Sp. z o.o. tel. 89 1 600 1");
    EXPECT_EQ(t["ADRES"][2], "80010112345");  // the employee's PESEL on the address line
}

TEST_F(SettlementReportTest, ShortListPaidIsGrossLessRemaining) {
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    run([] { Rozrachunki_skrocone_Rap(1); });
    Texts t = texts();
    EXPECT_EQ(t["NUMER"].front(), "FV 1");
    // FV 2: 2000 less 500.
    EXPECT_EQ(t["ZAPLACONO_TEMP"][1], "1 500,00");
    // The total paid is the gross total less the remaining total.
    EXPECT_EQ(t["SUM_ZAPLACONO"].front(), "1 550,00");  // 8 855,34 less 7 305,34
}

TEST_F(SettlementReportTest, ListLaunchWithoutFilterIsRefused) {
    // The context is that of a list, while SetUp has left the filter empty.
    temba::parametryRaportu().KONTEKST = "QF_Rozrachunki";
    EXPECT_EQ(run([] { Rozrachunki_bilansowka_RapOld(1); }, "answer Ok\n"),
              temba::RequestCancelled);
    EXPECT_TRUE(saw("Lista nie przekazała filtra"));
    // The refusal comes before anything is printed.
    EXPECT_EQ(pages(), 0u);
}

// The column is found only when written in capitals, but its value may be in either case: 'eur' is
// read as EUR. A blank symbol gives PLN without the currency columns, and a condition without the
// column gives no result.
TEST(ListCurrency, IsReadFromTheUpperCaseFilter) {
    struct Case {
        const char* condition;
        bool found;
        const char* waluta;
        bool currency;
    } cases[] = {
        {"A.ID_FIRMY=1", false, "", false},
        {"A.ID_FIRMY=1 and A.SYM_WAL='EUR'", true, "EUR", true},
        {"A.SYM_WAL='eur'", true, "EUR", true},
        {"A.SYM_WAL='PLN'", true, "PLN", false},
        {"A.SYM_WAL=''", true, "PLN", false},
        {"a.sym_wal='EUR'", false, "", false},
    };
    for (const Case& c : cases) {
        const auto got = listCurrency(c.condition);
        // Absence is itself an expected result, so it is compared first and the fields are read
        // only when there is something to read.
        ASSERT_EQ(got.has_value(), c.found) << c.condition;
        if (got) {
            EXPECT_EQ(got->waluta, c.waluta) << c.condition;
            EXPECT_EQ(got->currencyColumns, c.currency) << c.condition;
        }
    }
    // The first number is today and the second the due date. One day past gives 1 and the due date
    // itself 0; with false the result is 0 although 20 days have passed.
    EXPECT_EQ(dniPo(1020, 1019, true), 1);
    EXPECT_EQ(dniPo(1020, 1000, false), 0);
    EXPECT_EQ(dniPo(1020, 1020, true), 0);
}

TEST_F(SettlementReportTest, BalancePagesEndAfter30And36CountedLines) {
    // With Alfa and Beta this makes 122 payers, enough for three pages. The ids start at 1000 to
    // stay clear of those in the fixture.
    for (int i = 0; i < 120; ++i) {
        const std::string id = std::to_string(1000 + i);
        db_->execute("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (" + id +
                     ", 1, 'K" + id + "')");
        db_->execute(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, DATA_WYSTAWIENIA, "
            "TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, SYM_WAL) values (" +
            id + ", 1, 'h', 1000, 'k', " + id + ", 'N', 10, '')");
    }
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    variant(104, {});
    run([] { Saldo_rozliczen_Rap(1); });
    // Stops the test here, since the counts below ask for pages by index.
    ASSERT_GE(pages(), 3u);
    // A payer's row prints in either of two bands, so the rows of a page are the sum of both.
    EXPECT_EQ(bandsOnPage(0, "RPT:D2A", "CNAZWAKONTRAHENTA1") +
                  bandsOnPage(0, "RPT:D2B", "CNAZWAKONTRAHENTA2"),
              30);
    EXPECT_EQ(bandsOnPage(1, "RPT:D2A", "CNAZWAKONTRAHENTA1") +
                  bandsOnPage(1, "RPT:D2B", "CNAZWAKONTRAHENTA2"),
              36);
    EXPECT_EQ(bandsOnPage(2, "RPT:D2A", "CNAZWAKONTRAHENTA1"), 36);
    // The customer balance: 45, then 51 (122 payers in all).
    variant(104, {{"OdbiorcaDostawca", "1"}});
    run([] { Saldo_rozliczen_Rap(1); });
    // As in the contractor balance, the first page holds six rows fewer than the next.
    EXPECT_EQ(bandsOnPage(0, "RPT:D2A", "CNAZWAKONTRAHENTA1"), 45);
    EXPECT_EQ(bandsOnPage(1, "RPT:D2A", "CNAZWAKONTRAHENTA1"), 51);
    // By currency one line less on the first page: 44, and 29 in the contractor balance.
    variant(104, {{"OdbiorcaDostawca", "1"}, {"SaldoWalutowe", "1"}});
    run([] { Saldo_rozliczen_Rap(1); });
    EXPECT_EQ(bandsOnPage(0, "RPT:D2A", "CNAZWAKONTRAHENTA1"), 44);
    // (one currency group, so that no other group's lines share the page)
    db_->execute("update ROZRACHUNEK set SYM_WAL='' where ID_ROZRACHUNKU=3");
    variant(104, {{"SaldoWalutowe", "1"}});
    run([] { Saldo_rozliczen_Rap(1); });
    EXPECT_EQ(bandsOnPage(0, "RPT:D2A", "CNAZWAKONTRAHENTA1") +
                  bandsOnPage(0, "RPT:D2B", "CNAZWAKONTRAHENTA2"),
              29);
}

// The landscape balance by currency over several pages: the EUR group ends on the first page,
// which the PLN rows then fill before the line count ends it; the engine breaks that page
// itself, the line count ends the next ones, and the USD group starts on the last. Every page,
// read from the PDF, starts with the currency line of the rows it goes on with and the column
// headings. A failing page is drawn as a picture whose path the failure names.
TEST_F(SettlementReportTest, BalanceByCurrencyHeadsEveryPage) {
    // The fixture's settlements would add rows to the groups and move the page breaks.
    db_->execute("delete from ROZRACHUNEK");
    const std::vector<std::pair<std::string, int>> groups = {{"EUR", 10}, {"PLN", 75}, {"USD", 5}};
    int id = 1000;
    for (const auto& [symbol, count] : groups) {
        // The id runs on through all three groups, from 1000 to 1089, so each row has a contractor
        // of its own.
        for (int k = 1; k <= count; ++k, ++id) {
            // The zero in front of one-digit numbers makes the order by name the order by number:
            // "PLN 09" comes before "PLN 10".
            const std::string name = symbol + (k < 10 ? " 0" : " ") + std::to_string(k);
            db_->execute("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (" +
                         std::to_string(id) + ", 1, '" + name + "')");
            db_->execute(
                "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, DATA_WYSTAWIENIA, "
                "TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, SYM_WAL) "
                "values (" +
                std::to_string(id) + ", 1, 'h', 1000, 'k', " + std::to_string(id) +
                ", 'N', 40, 10, '" + symbol + "')");
        }
    }
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    // The second key leaves out payers with a zero balance. Each of the 90 has sold without being
    // paid, so none of them drops out.
    variant(104, {{"SaldoWalutowe", "1"}, {"PominPozycjeZerowe", "1"}});
    const fs::path pdf = runToPdf([] { Saldo_rozliczen_Rap(1); });
    ASSERT_FALSE(pdf.empty());

    const std::string info = kit::testing::toolOutput("pdfinfo", pdf);
    const auto pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    // The six characters of "Pages:" are skipped, and stoi passes over the blanks before the
    // number.
    const int pageCount = std::stoi(info.substr(pagesAt + 6));
    std::vector<std::string> firstRows;
    int rows = 0;
    for (int page = 1; page <= pageCount; ++page) {
        const std::string text = kit::testing::pdfPageText(pdf, page);
        std::istringstream lines(text);
        std::string waluta, first;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word, symbol;
            // The first two words tell what a line is: "Waluta: PLN" is a currency line and "PLN
            // 13" begins a row. A symbol standing alone on its line is not counted as a row.
            words >> word >> symbol;
            // Only the first currency line counts. Page 3 also has one for USD further down, which
            // says nothing about the rows at its top.
            if (word == "Waluta:" && waluta.empty()) {
                waluta = symbol;
            } else if ((word == "EUR" || word == "PLN" || word == "USD") && !symbol.empty()) {
                first = first.empty() ? word + " " + symbol : first;
                ++rows;
            }
        }
        firstRows.push_back(first);
        // A page that goes on with "PLN 13" has to name PLN in its first currency line, besides
        // carrying the three headings.
        const bool headed = waluta == first.substr(0, 3) &&
                            text.find("Transakcje handlowe") != std::string::npos &&
                            text.find("Rozliczenie transakcji") != std::string::npos &&
                            text.find("Kontrahent:") != std::string::npos;
        // What is streamed here is evaluated only when the expectation fails, so a passing page
        // draws no picture.
        EXPECT_TRUE(headed) << "page " << page << " (first row \"" << first
                            << "\", currency line \"" << waluta << "\"), drawn as "
                            << kit::testing::pdfPagePicture(
                                   pdf, page,
                                   fs::temp_directory_path() /
                                       ("qv_saldo_page_" + std::to_string(page) + ".png"))
                            << ":\n"
                            << text;
    }
    // 10, 75 and 5 rows: none is lost or printed twice at a page break.
    EXPECT_EQ(rows, 90);
    // Page 1: 29 counted lines would end it, but the EUR total and the PLN headings fill it
    // after 22 rows; page 2 holds 36 counted lines; page 3 ends the PLN group, starts the USD
    // group and fills after its second row.
    EXPECT_EQ(firstRows, (std::vector<std::string>{"EUR 01", "PLN 13", "PLN 49", "USD 03"}));
}

TEST_F(SettlementReportTest, BalanceSumsBothSidesOfTheFixture) {
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    // With the full range FV 1 of day 990 counts among the sales and not in an opening balance.
    glo().ZAKRESOPIS = "pełny zakres";
    variant(104, {});
    run([] { Saldo_rozliczen_Rap(1); });
    Texts t = texts();
    // Alfa: sale documents 1000 + 2000 + 4300 + 12.34, payments 1500; Beta: 700 + 3 sold,
    // 600 bought. Employees and tax offices are not in a catalogue launch (payer kind "k").
    EXPECT_EQ(t["CNAZWAKONTRAHENTA1"], (std::vector<std::string>{"Alfa Sp. z o.o.", "Beta"}));
    EXPECT_EQ(t["d_sprzedaz"], (std::vector<std::string>{"7 312,34", "703,00"}));
    EXPECT_EQ(t["r_sprzedaz"], (std::vector<std::string>{"1 500,00", "0,00"}));
    EXPECT_EQ(t["d_zakup"], (std::vector<std::string>{"0,00", "600,00"}));
    // Alfa: 7312.34 sold less 1500 paid. Beta: 703 sold less 600 bought.
    EXPECT_EQ(t["NSALDO"], (std::vector<std::string>{"5 812,34", "103,00"}));
    EXPECT_EQ(t["NSUMSALDO"], std::vector<std::string>{"5 915,34"});
    EXPECT_EQ(t["OPIS_SALDA_POCZ"], std::vector<std::string>{"Saldo poczatkowe"});
    // A list of every payer kind prints employees and tax offices with their own balances.
    temba::parametryRaportu().KONTEKST = "QF_Rozrachunki";
    temba::parametryRaportu().FILTR = "ROZ:ID_FIRMY=1";
    run([] { Saldo_rozliczen_Rap(1); });
    t = texts();
    EXPECT_EQ(t["CAPTION_SEKCJI"], (std::vector<std::string>{"Pracownik:", "Urząd:"}));
    // Alfa and Beta take the first two places. The employee owes 150 less 50 paid, and the 90 owed
    // to the tax office counts as negative.
    EXPECT_EQ(t["NSALDO"].at(2), "100,00");
    EXPECT_EQ(t["NSALDO"].at(3), "-90,00");
}

TEST_F(SettlementReportTest, BalanceParameterLinesFollowTheLaunch) {
    struct Case {
        const char* what;
        const char* kontekst;
        const char* filtr;
        const char* pomin;
        std::vector<std::string> lines;
    } cases[] = {
        {"catalogue", "ZEST_FIN", "", "0", {}},
        {"catalogue leaving out zero balances",
         "ZEST_FIN",
         "",
         "1",
         {"Pominięto kontrahentów z saldem rozliczeń równym zero"}},
        {"list on the company and payer only", "QF_Rozrachunki", "ROZ:ID_FIRMY=1", "0", {}},
        {"list on another column",
         "QF_Rozrachunki",
         "ROZ:ID_FIRMY=1 and ROZ:NUMER='FV 1'",
         "0",
         {"Uwaga! Ustawiono filtry danych w programie."}},
    };
    for (const Case& c : cases) {
        temba::parametryRaportu().KONTEKST = c.kontekst;
        temba::parametryRaportu().FILTR = c.filtr;
        // Stored again for each case, so that the zero-balance switch of the case before does not
        // stay on.
        variant(104, {{"PominPozycjeZerowe", c.pomin}});
        run([] { Saldo_rozliczen_Rap(1); });
        EXPECT_EQ(texts()["STRINGPARAMETRVALUE"], c.lines) << c.what;
    }
    // The widened list: every settlement of the payer of FV 1 in the range (995 to 1015), and
    // FV 1 itself (day 990) before it.
    EXPECT_EQ(texts()["CNAZWAKONTRAHENTA1"], std::vector<std::string>{"Alfa Sp. z o.o."});
    // The loop leaves the pages of its last case in the previewer. The sales inside the range are
    // 2000, 4300 and 12.34.
    EXPECT_EQ(texts()["d_sprzedaz"], std::vector<std::string>{"6 312,34"});
    EXPECT_EQ(texts()["saldo_sprze_dn_suma"], std::vector<std::string>{"1 000,00"});
}

TEST_F(SettlementReportTest, BalanceByCurrencyGroupsTheBaseSymbolOnce) {
    // Alfa's other base-currency settlements have a blank symbol, so its PLN group now has to join
    // two spellings.
    db_->execute("update ROZRACHUNEK set SYM_WAL='PLN' where ID_ROZRACHUNKU=2");
    db_->execute(
        "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, DATA_WYSTAWIENIA, "
        "TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, SYM_WAL) values "
        "(20, 1, 'h', 1000, 'k', 102, 'N', 400, 100, 'USD')");
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    glo().ZAKRESOPIS = "pełny zakres";
    variant(104, {{"SaldoWalutowe", "1"}});
    run([] { Saldo_rozliczen_Rap(1); });
    Texts t = texts();
    EXPECT_EQ(t["WALUTA"], (std::vector<std::string>{"EUR", "PLN", "USD"}));
    // Alfa once under PLN (its '' and 'PLN' entries together), Beta under PLN and USD.
    EXPECT_EQ(t["CNAZWAKONTRAHENTA1"],
              (std::vector<std::string>{"Alfa Sp. z o.o.", "Alfa Sp. z o.o.", "Beta", "Beta"}));
    // By currency, the EUR and USD groups print the amounts in that currency: 1000 and not 4300,
    // 100 and not 400. Under PLN Alfa has 1000, 2000 and 12.34.
    EXPECT_EQ(t["d_sprzedaz"],
              (std::vector<std::string>{"1 000,00", "3 012,34", "703,00", "100,00"}));
    // PLN: Alfa 3012.34 sold less 1500 paid, Beta 703 sold less 600 bought.
    EXPECT_EQ(t["NSUMSALDO"], (std::vector<std::string>{"1 000,00", "1 615,34", "100,00"}));
}

TEST_F(SettlementReportTest, CrmListPrintsStatusWordsAndSkipsUnknownTypes) {
    temba::parametryRaportu().KONTEKST = "QF_CrmZest";
    // This launch has to ignore the mark, so the other tasks are expected as well.
    mark(500, {1});
    run([] { crm_listazadan(1); });
    Texts t = texts();
    // Task 4 is missing because its type 99 is not in the table of types, and task 6 because it
    // belongs to company 2.
    EXPECT_EQ(t["TEMAT"],
              (std::vector<std::string>{"Bez statusu", "Częściowe", "Nowe", "Zrobione"}));
    EXPECT_EQ(t["STATUS_F"], (std::vector<std::string>{"", "cześciowo zrealizowane",
                                                       "nie zrealizowane", "zrealizowane"}));
    // From the list the marks count, with the list's filter and order.
    temba::parametryRaportu().KONTEKST = "QF_Crm";
    temba::parametryRaportu().FILTR = "CRMZ:ID_FIRMY=1";
    temba::parametryRaportu().ORDER = "CRMZ:DATA desc";
    // Added to the mark on task 1 from above. The filter on the company drops task 6, and the
    // descending date puts task 3 before task 1.
    mark(500, {3, 6});
    run([] { crm_listazadan(1); });
    EXPECT_EQ(texts()["TEMAT"], (std::vector<std::string>{"Nowe", "Bez statusu"}));
}

TEST_F(SettlementReportTest, ContractorListTakesTheMarksOfTheCallingListOnly) {
    variant(154, {});
    // Beta is marked before both launches. The first context prints both contractors all the same;
    // only the second one takes the mark.
    mark(120, {102});
    temba::parametryRaportu().KONTEKST = "QF_KontrahentRR";
    run([] { ListaKontrahentow_Rap(1); });
    EXPECT_EQ(texts()["NAZWA"], (std::vector<std::string>{"Alfa", "Beta"}));
    temba::parametryRaportu().KONTEKST = "QF_Kontrahent";
    temba::parametryRaportu().FILTR = "KON:ID_FIRMY=1";
    temba::parametryRaportu().ORDER = "KON:NAZWA desc";
    run([] { ListaKontrahentow_Rap(1); });
    EXPECT_EQ(texts()["NAZWA"], std::vector<std::string>{"Beta"});
    // Beta's contact has only a mobile number, which prints without a comma before it.
    EXPECT_EQ(texts()["TELEFON"], std::vector<std::string>{"600 3"});
}

TEST_F(SettlementReportTest, ContractorListClosesUpHiddenColumns) {
    temba::parametryRaportu().KONTEKST = "QF_KontrahentRR";
    variant(154, {{"Nazwa", "1"}});
    run([] { ListaKontrahentow_Rap(1); });
    Texts t = texts();
    EXPECT_EQ(t["NAZWA"], (std::vector<std::string>{"Alfa", "Beta"}));
    EXPECT_EQ(t.count("NIP"), 0u);
    EXPECT_EQ(geometry("BOX1")[2], 1726);
    // The line that closes the table follows the width of the columns left, so its distance from
    // the first column's line shrinks with them. The difference leaves out where the page area
    // starts.
    EXPECT_EQ(geometry("LINE_KONIEC")[0] - geometry("LINE_R_LP")[0], 1865 - 146);
    EXPECT_EQ(geometry("BOX1")[0] + geometry("BOX1")[2] < 3000, true);
    // Four columns stay landscape; the contractor with two contacts prints once, with both
    // numbers of its first.
    variant(154, {{"Nazwa", "1"}, {"Nip", "1"}, {"Telefon", "1"}, {"Adres", "1"}});
    run([] { ListaKontrahentow_Rap(1); });
    t = texts();
    EXPECT_EQ(t["NAZWA"], (std::vector<std::string>{"Alfa", "Beta"}));
    // Both numbers of one contact are joined by a comma; 89 2 of Alfa's second contact does not
    // appear.
    EXPECT_EQ(t["TELEFON"].front(), "89 1,600 1");
    // Kept from the landscape run as the reference for the next one, because each run replaces the
    // page log.
    const int landscapeX = geometry("STRING_STRONA")[0];
    // Three columns turn the page: the page numbers move 3000 to the left.
    variant(154, {{"Nazwa", "1"}, {"Nip", "1"}, {"Telefon", "1"}});
    run([] { ListaKontrahentow_Rap(1); });
    EXPECT_EQ(geometry("STRING_STRONA")[0], landscapeX - 3000);
    // An empty first number leaves the second one alone, without the comma seen in "89 1,600 1".
    EXPECT_EQ(telefon("", "600 3"), "600 3");
}

}  // namespace
}  // namespace qv::settlements
