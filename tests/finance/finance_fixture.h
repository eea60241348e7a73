/*
 * Each test gets a fresh in-memory SQLite database, reset global state and its own temporary
 * directory, and SetUp registers the finance reports against them. A test then passes a call to
 * run, which puts the scripted screen, the recording OS services and the report devices in place
 * just for that call. Previewed pages are copied into kept_, where tests look up texts by control
 * name or read the band sequence. A derived fixture that overrides SetUp has to call the base one
 * first, because sql needs the open connection and extra rows may refer to the base rows.
 */
#pragma once
// A small database of one company for the cash and bank printouts, the scripted user, a
// preview that keeps the pages, and the helpers the printout tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/module.h"
#include "app/output_state.h"
#include "finance/finance.h"
#include "framework/dispatch/report_registry.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"

namespace qv::finance::testing {

namespace fs = std::filesystem;
using temba::glo;

// The pages a preview showed.
class KeptPages final : public kit::Previewer {
  public:
    // Copies each page out of the source, so tests can read them after the printing call has
    // returned. The parameter hides the member of the same name, hence this->pages.
    bool show(const kit::PageSource& pages, const kit::PreviewSettings& settings) override {
        titles.push_back(settings.title);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            this->pages.push_back(pages.at(i));
        }
        return false;
    }
    void showText(const std::string&) override {}
    // Matches come back in page order, then item order within a page, so an index such as
    // texts("H_NUMER")[1] means the second one printed. Items that are not text are passed over,
    // and an unknown control gives an empty list.
    std::vector<report::TextItem> texts(std::string_view control) const {
        std::vector<report::TextItem> found;
        for (const report::Page& page : pages) {
            for (const auto& item : page.items) {
                if (const auto* text = std::get_if<report::TextItem>(&item);
                    text != nullptr && text->control == control) {
                    found.push_back(*text);
                }
            }
        }
        return found;
    }
    std::vector<std::string> textsOf(std::string_view control) const {
        std::vector<std::string> found;
        for (const auto& item : texts(control)) {
            found.push_back(item.text);
        }
        return found;
    }
    // The bands in print order, each once per print (its first item).
    std::vector<std::string> bands() const {
        std::vector<std::string> out;
        for (const report::Page& page : pages) {
            // Starting again on each page lists a band that continues over a page break once per
            // page. Within a page only a change of name adds an entry: items of bands A, A, B, A
            // give A, B, A, so two prints of A in a row count once.
            std::string last;
            for (const auto& item : page.items) {
                const std::string band = std::visit([](const auto& i) { return i.band; }, item);
                if (band != last) {
                    out.push_back(band);
                    last = band;
                }
            }
        }
        return out;
    }
    std::string log() const {
        std::string out;
        for (const report::Page& page : pages) {
            out += report::pageLog(page);
        }
        return out;
    }
    // Nothing here empties this list, so a second run in the same test appends its pages after
    // those of the first.
    std::vector<report::Page> pages;
    std::vector<std::string> titles;
};

// The company, its user, the financial document types and a cash desk and account.
inline constexpr const char* kBaseRows = R"SQL(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NAGLOWEK1, SYM_WAL) values
  (1, 'Hurtownia Test', 'Hurtownia Test Sp. z o.o.', 'Hurtownia Test, ul. Prosta 1', 'PLN');
insert into ADRESY_FIRMY (ID_ADRESU, ID_FIRMY, DATA, RODZAJ_ADRESU, ULICA, NR_DOMU, NR_LOKALU,
  KOD_POCZTOWY, MIEJSCOWOSC) values (1, 1, 40000, 'S', 'ul. Prosta', '1', '', '00-001', 'Warszawa');
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY, ADMINISTRATOR) values
  (1, 'Admin', 'admin', 1, 1);
insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, ZNAK) values
  (1, 1, 'KP', 'Kasa przyjmie', 1), (2, 1, 'KW', 'Kasa wyda', -1), (3, 1, 'BP', 'Bank wpłata', 1),
  (4, 1, 'BW', 'Bank wypłata', -1), (5, 1, 'PW', 'Przelew wychodzący', -1),
  (6, 1, 'PO', 'Wpłata gotówkowa', 1), (7, 1, 'K', 'Kompensata', 0);
insert into KASY_FIRMY (ID_KASY, ID_FIRMY, NAZWA, SYMBOL, SYM_WALUTY) values
  (1, 1, 'Kasa główna', 'KG', 'PLN');
insert into BANKI (ID_BANKU, NAZWA) values (1, 'Bank Testowy S.A.');
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY,
  DOMYSLNY) values (1, 1, 1, '123456789012345678901234', '12', 'PLN', 1);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, KOD_POCZTOWY, MIEJSCOWOSC,
  ULICA_LOKAL) values (1, 1, 'Alfa', 'Alfa Spółka Akcyjna', '10-100', 'Olsztyn', 'ul. Długa 5'),
  (2, 1, 'Beta', '', '20-200', 'Lublin', 'ul. Krótka 7');
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (1, 1, 'Nowak', 'Anna');
insert into URZEDY (ID_URZEDU, NAZWA, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL) values
  (1, 'Urząd Skarbowy Test', '30-300', 'Kraków', 'ul. Podatkowa 2');
insert into WALUTY (SYM_WALUTY, NAZWA, PRZELICZNIK, BAZOWA) values ('PLN', 'złoty', 1, 1),
  ('EUR', 'euro', 4.3, 0), ('USD', 'dolar', 4.0, 0);
)SQL";

class FinanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does so
        // within one program. Removing the directory first clears what an interrupted run with the
        // same id may have left.
        dir_ = fs::temp_directory_path() /
               ("qv_finance_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        sql(kBaseRows);
        // These objects outlive a single test, so they are replaced whole before the fields are
        // set; otherwise values from the previous test would carry over. Assigning the fields
        // earlier would lose them.
        glo() = temba::GLO{};
        temba::parametryRaportu() = temba::PARAMETRYRPORTUG{};
        temba::filtryDostepu() = temba::FILTRYDOSTEPU{};
        glo().ID_FIRMY = 1;
        glo().ID_UZYTKOWNIKA = 1;
        glo().WAL_BAZOWA = "PLN";
        glo().CUINSTANCE = (dir_ / "instance").string();
        glo().LOCALPATH = (dir_ / "instance").string();
        glo().ILOSCKOPII = 1;
        glo().PATH_INI = (dir_ / "quorvane.ini").string();
        module_ = std::make_unique<app::LoadedModule>();
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        // Registration runs again for every test, so the registry is emptied first.
        framework::clearReportRegistry();
        registerFinanceReports();
        siblings::clearSiblingCalls();
    }
    void TearDown() override {
        // The module goes first, while the connection is still current and the directory exists.
        // Left to member destruction it would outlast db_, which is declared after it and so
        // destroyed before it.
        module_.reset();
        db::setCurrentConnection(nullptr);
        fs::remove_all(dir_);
    }

    // Statements separated by ";" at line ends, through the T-SQL bridge.
    void sql(const std::string& text) {
        std::size_t start = 0;
        while (start < text.size()) {
            // Only a semicolon directly before a line break ends a statement, so one inside a line
            // stays in the text. "a;\nb" runs "a" and then "b": the last piece needs no
            // terminator, and its start of size + 2 ends the loop. Blank pieces are skipped.
            std::size_t end = text.find(";\n", start);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string statement = text.substr(start, end - start);
            if (statement.find_first_not_of(" \n") != std::string::npos) {
                db_->execute(statement);
            }
            start = end + 2;
        }
    }
    std::vector<std::vector<std::string>> rows(const std::string& text) {
        std::vector<std::vector<std::string>> out;
        // Every column is read as text, so expected values are written as strings. A query without
        // rows gives an empty list.
        auto cursor = db_->run(text);
        while (cursor->next()) {
            std::vector<std::string> row;
            for (int i = 0; i < cursor->columnCount(); ++i) {
                row.push_back(cursor->text(i));
            }
            out.push_back(row);
        }
        return out;
    }
    // A variant parameter of the current variant (INICJUJWARIANT made it the report's).
    void option(std::string_view key, double value) { vorrun::ZAPISZWARTOSCPARAMETRU(key, value); }

    // Runs a call with the scripted user; every step must be taken. Returns the response.
    int run(const std::function<void()>& call, const std::string& script = {}) {
        // The screen is kept in a member so that told can search its transcript after the call;
        // each run replaces it. The scopes below end in reverse order on return.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&kept_, printer_.get(), {}});
        call();
        // Steps left over mean that the call ended before the script did. The check does not stop
        // the test, and the response is still returned; a call that leaves GLOBALRESPONSE alone
        // yields its earlier value.
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }

    bool told(const std::string& text) const {
        // Looks at the latest run only, and needs one to have been made, since screen_ is null
        // before that.
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    os::RecordingOs os_;
    KeptPages kept_;
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

}  // namespace qv::finance::testing
