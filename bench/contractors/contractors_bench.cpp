// The contractor list on a large demo database (QV_BENCH_DB, made by compare.sh): the window
// opened in the order by name and closed at once, as a caller opens it to choose (every
// opening step, the first page read and shown), the list's first page alone (the statement
// through the T-SQL bridge, every row read and put into the list control), and "Zaznacz
// wszystko" over the list by name (the user's contractor marks removed, every row of the list's
// statement marked, the marks counted).
//
// With "--sqlite-form FILE [MARKS_FILE]" the program writes the first page's statement as the
// bridge gives it to SQLite, and the statements of marking everything, for the sqlite3 shell to
// run, and ends.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/module.h"
#include "framework/contractors/contractor_tree.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/browse_class.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/marks.h"

namespace {

using namespace qv;

constexpr std::int32_t kUser = 1;
constexpr std::int32_t kCompany = 1;

std::shared_ptr<db::SqliteConnection> database() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        const char* path = std::getenv("QV_BENCH_DB");
        if (path == nullptr) {
            std::cerr << "QV_BENCH_DB names no database\n";
            std::exit(2);
        }
        return std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(path));
    }();
    return db;
}

void setContext() {
    db::setCurrentConnection(database());
    vorrun::setContext({kUser, kCompany});
    temba::glo().ID_UZYTKOWNIKA = kUser;
    temba::glo().ID_FIRMY = kCompany;
}

// The list's view in the order by name, as the window sets it up, with the opening's filter
// (the first node of the tree and nothing else).
std::unique_ptr<temba::BrowseClass> listByName(win::Window& window, int list) {
    temba::ViewDefinition view;
    view.table = "KONTRAHENT";
    view.alias = "A";
    view.joins = {{"KONTRAHENT3", "B", "B.ID_KONTRAHENTA = A.ID_PLATNIKA"}};
    for (const char* column : {"A.ID_KONTRAHENTA",
                               "A.ID_FIRMY",
                               "A.NAZWA",
                               "A.NIP",
                               "A.MIEJSCOWOSC",
                               "A.KOD_POCZTOWY",
                               "A.ULICA_LOKAL",
                               "A.SYM_KRAJU",
                               "A.WYROZNIK",
                               "A.KOD_KONTRAHENTA",
                               "A.KOD_KRESKOWY",
                               "A.RAKS_KOD_KONTRAHENTA",
                               "A.POLE1",
                               "A.POLE2",
                               "A.POLE3",
                               "A.POLE4",
                               "A.POLE5",
                               "A.POLE6",
                               "A.POLE7",
                               "A.POLE8",
                               "A.POLE9",
                               "A.POLE10",
                               "B.NAZWA",
                               "A.UWAGI",
                               "A.ID_GRUPY",
                               "A.POKAZUJ_OSTRZEZENIE",
                               "A.FORMA_PLATNOSCI",
                               "A.TERMIN_NALEZNOSCI",
                               "A.TERMIN_ZOBOWIAZAN",
                               "A.ID_PLATNIKA",
                               "A.LIMIT_KUPIECKI",
                               "A.DOMYSLNY_RABAT",
                               "A.BLOKOWANIE",
                               "A.SEMAFOR",
                               "A.FLAGA_STANU",
                               "A.ZABLOKOWANY",
                               "A.ULICA_LOKAL_KOR",
                               "A.KOD_POCZTOWY_KOR",
                               "A.MIEJSCOWOSC_KOR"}) {
        view.columns.push_back({column, false});
    }
    view.columns[0].numeric = view.columns[1].numeric = true;
    auto browse = std::make_unique<temba::BrowseClass>(view, 20);
    browse->AddRange(1, std::to_string(kCompany));
    browse->AddSortOrder({{1}, {2}});
    browse->AddLocator(1, temba::LocatorKind::Incremental, 2);
    browse->Init(window, list);
    browse->SetFilter("+" + std::string(framework::kNotBlocked));
    return browse;
}

// The user who closes the list as soon as it shows: the time from the call to the list waiting
// for him with its first page is the opening's.
class ClosingScreen : public win::ScriptedScreen {
  public:
    ClosingScreen() : win::ScriptedScreen("close") {}
    win::Input nextEvent(win::Window& window) override {
        if (shownAt == Clock::time_point{}) {
            shownAt = Clock::now();
            rows = window.control("?Browse").rows.size();
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point shownAt{};
    std::size_t rows = 0;
};

void BM_OpenListByName(benchmark::State& state) {
    setContext();
    app::LoadedModule module;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto screen = std::make_shared<ClosingScreen>();
        win::ScreenScope scope(screen);
        temba::kontrahent() = temba::KONTRAHENT{};
        temba::GLOBALREQUEST = temba::SelectRecord;
        const auto start = ClosingScreen::Clock::now();
        framework::Kontrahent2_Brw();
        state.SetIterationTime(std::chrono::duration<double>(screen->shownAt - start).count());
        rows = screen->rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_FirstPageByName(benchmark::State& state) {
    setContext();
    win::Window window("Kontrahenci");
    const int list = window.add(win::Kind::List, "?Browse");
    auto browse = listByName(window, list);
    for (auto _ : state) {
        browse->First();
        benchmark::DoNotOptimize(window.control(list).rows.size());
    }
    state.counters["rows"] = static_cast<double>(window.control(list).rows.size());
}

constexpr std::int32_t kContractorMarks = 120;

// The statements of marking everything, as the marks layer sends them.
void markEverything(const temba::BrowseClass& browse) {
    vorrun::ODZNACZALLSQL(kContractorMarks);
    vorrun::ZAZNACZALLSQL(kContractorMarks, browse.Sql(), "A.ID_KONTRAHENTA");
    benchmark::DoNotOptimize(vorrun::ILEZAZNACZONYCH(kContractorMarks));
}

void BM_MarkAllByName(benchmark::State& state) {
    setContext();
    win::Window window("Kontrahenci");
    const int list = window.add(win::Kind::List, "?Browse");
    auto browse = listByName(window, list);
    browse->First();
    for (auto _ : state) {
        markEverything(*browse);
    }
    state.counters["marked"] = vorrun::ILEZAZNACZONYCH(kContractorMarks);
    vorrun::ODZNACZALLSQL(kContractorMarks);
}

// The user who marks every row of the list from its pop-up menu as soon as it shows, and closes
// it: the time from the list waiting with its first page to its waiting again with the marks is
// the window's "Zaznacz wszystko" (the list read again, the marks, the count, the rows shown
// with their marks).
class MarkingScreen : public win::ScriptedScreen {
  public:
    MarkingScreen() : win::ScriptedScreen("key MouseRight\nmenu \"Zaznacz wszystko\"\nclose") {}
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Kontrahenci") {
            waits.push_back(Clock::now());
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> waits;
};

void BM_MarkAllInWindow(benchmark::State& state) {
    setContext();
    app::LoadedModule module;
    for (auto _ : state) {
        auto screen = std::make_shared<MarkingScreen>();
        win::ScreenScope scope(screen);
        temba::kontrahent() = temba::KONTRAHENT{};
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (screen->waits.size() < 2) {
            state.SkipWithError("the list did not wait again after marking");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(screen->waits[1] - screen->waits[0]).count());
    }
    state.counters["marked"] = vorrun::ILEZAZNACZONYCH(kContractorMarks);
    vorrun::ODZNACZALLSQL(kContractorMarks);
}

BENCHMARK(BM_OpenListByName)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_FirstPageByName)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_MarkAllByName)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_MarkAllInWindow)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);

// The database with every statement written down as it is sent.
class RecordingConnection : public db::Connection {
  public:
    std::unique_ptr<db::Cursor> run(std::string_view sql) override {
        sent.emplace_back(sql);
        return database()->run(sql);
    }
    long long execute(std::string_view sql) override {
        sent.emplace_back(sql);
        return database()->execute(sql);
    }
    std::vector<std::string> sent;
};

int writeSqliteForm(const std::string& file, const std::string& marksFile) {
    setContext();
    win::Window window("Kontrahenci");
    const int list = window.add(win::Kind::List, "?Browse");
    auto browse = listByName(window, list);
    browse->First();
    std::ofstream out(file);
    out << database()->rewrite(browse->PageSql()) << ";\n";
    if (!marksFile.empty()) {
        auto recording = std::make_shared<RecordingConnection>();
        db::setCurrentConnection(recording);
        markEverything(*browse);
        db::setCurrentConnection(database());
        vorrun::ODZNACZALLSQL(kContractorMarks);
        std::ofstream marks(marksFile);
        for (const std::string& sql : recording->sent) {
            marks << database()->rewrite(sql) << ";\n";
        }
        if (!marks) {
            return 1;
        }
    }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--sqlite-form") {
        return writeSqliteForm(argv[2], argc == 4 ? argv[3] : "");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
