// Export files: typed names, the overwrite question, the finished file put in place, the
// file-name prompt and the progress window; the stop box, the writer's transaction and the
// posted marks.

#include "registers_exports/export_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "app/output_state.h"
#include "framework/window_shape.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/events.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::registers {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPromptTitle = "Eksport dokumentów do programu RAKS";
// Documents marked by one update statement.
constexpr std::size_t kMarkedPerStatement = 500;
// Tries of a writer's start, each waiting the connection's busy wait (5 s): about a minute.
constexpr int kWriterTries = 12;

// On a server, the writer's transaction of an export holds this lock to its end.
constexpr const char* kExportLock =
    "declare @wynik int; exec @wynik = sp_getapplock @Resource = 'qv_oznaczenia_ksiegowania', "
    "@LockMode = 'Exclusive', @LockOwner = 'Transaction'; if @wynik < 0 raiserror('Eksport "
    "innego użytkownika nie zakończył się w czasie oczekiwania.', 16, 1)";

// The documents of a table marked as posted, a batch of ids to a statement.
void markTable(db::Connection& db, std::string_view tabela, std::string_view klucz,
               const std::vector<long long>& dokumenty) {
    // With 1200 ids the loop runs three statements, for positions 0-499, 500-999 and 1000-1199; an
    // empty list runs none. The table and key names are put into the SQL as they stand, so they
    // must come from constants, as in markBoth().
    for (std::size_t od = 0; od < dokumenty.size(); od += kMarkedPerStatement) {
        std::string sql = "update ";
        sql.append(tabela).append(" set DOK_ZAKSIEGOWANY=1 where ").append(klucz).append(" in (");
        const std::size_t koniec = std::min(dokumenty.size(), od + kMarkedPerStatement);
        for (std::size_t i = od; i < koniec; ++i) {
            if (i != od) {
                sql += ',';
            }
            sql += std::to_string(dokumenty[i]);
        }
        sql += ')';
        db.execute(sql);
    }
}

// Opens no transaction of its own. Several statements may run, so the caller must hold one;
// otherwise a failure midway would leave some documents marked and others not.
void markBoth(db::Connection& db, const std::vector<long long>& handlowe,
              const std::vector<long long>& finansowe) {
    markTable(db, "DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO", handlowe);
    markTable(db, "DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO", finansowe);
}

}  // namespace

void showStop(std::string_view text, std::string_view title) {
    win::message(text, title, win::Icon::Hand, win::button::Ok);
}

// The caller owns the returned transaction and must commit it, for instance through
// markPostedAndCommit().
std::unique_ptr<db::Transaction> writerTransaction(db::Connection& db) {
    std::unique_ptr<db::Transaction> t;
    try {
        t = std::make_unique<db::Transaction>(db, kWriterTries);
    } catch (const db::Error& e) {
        // An error other than a busy database passes on unchanged. A busy one keeps its code, and
        // just its text is replaced by one the user can act on.
        if (!db::isBusy(e)) {
            throw;
        }
        throw db::Error(e.code(),
                        "Baza danych jest zajęta przez innego użytkownika. Spróbuj ponownie za "
                        "chwilę.");
    }
    if (!t->embedded()) {
        // The lock belongs to the transaction, so it can be requested only after the transaction
        // has begun, and it is released when that ends. A negative result from the server is
        // raised as an SQL error, which leaves this function as an exception instead of a
        // transaction without the lock.
        db.execute(kExportLock);
    }
    return t;
}

// For callers that have no transaction open for the marks; markPostedAndCommit() serves those that
// do.
void markPosted(const std::vector<long long>& handlowe, const std::vector<long long>& finansowe) {
    if (handlowe.empty() && finansowe.empty()) {
        return;
    }
    auto db = db::currentConnection();
    db::Transaction t(*db);
    markBoth(*db, handlowe, finansowe);
    // Reached only when both tables were updated; an exception before it leaves the transaction
    // uncommitted.
    t.commit();
}

// `t` must be a transaction on the current connection, because the updates run there. With both
// lists empty it still commits, since the transaction was opened by the caller and has to be
// ended.
void markPostedAndCommit(db::Transaction& t, const fs::path& plik,
                         const std::vector<long long>& handlowe,
                         const std::vector<long long>& finansowe) {
    try {
        markBoth(*db::currentConnection(), handlowe, finansowe);
        t.commit();
    } catch (const std::exception& e) {
        std::string tekst = "Plik ";
        tekst.append(plik.string())
            .append(" został zapisany, ale dokumentów nie oznaczono jako zaksięgowane.|")
            .append(e.what());
        // StoppedExport does not derive from std::exception, so a caller needs a separate catch
        // for it to show this text.
        throw StoppedExport{std::move(tekst)};
    }
}

std::string amountOutOfRangeText(std::string_view numer, const std::exception& e) {
    std::string tekst = "Dokument ";
    tekst.append(clipped(numer)).append(": kwota poza zakresem liczb (").append(e.what());
    return tekst.append(").");
}

// With CUDOCUMENTS "/srv/out", "a.dbf" gives "/srv/out/a.dbf", while "x\a.dbf" becomes "x/a.dbf"
// below the current folder. An absolute name is returned as it is.
std::optional<fs::path> exportFilePath(std::string_view typed) {
    std::string name = clipped(typed);
    // Must precede the splitting into parts: on a POSIX system a backslash is an ordinary
    // character, so "..\a.dbf" would otherwise be a single part and pass the test for "..".
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.back() == '/') {
        return std::nullopt;
    }
    const fs::path path(name);
    // Whole parts are compared: "x/../a.dbf" is refused, but "a..b.dbf" is a valid file name.
    for (const fs::path& part : path) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    // A lone "." or a name such as "x/." denotes a folder, although the path has a last part.
    if (!path.has_filename() || path.filename() == ".") {
        return std::nullopt;
    }
    if (path.is_absolute()) {
        return path;
    }
    const fs::path pod(inDocumentsFolder(name));
    // The result is still relative when the name brought its own folder, or when CUDOCUMENTS is
    // blank or relative itself; the current folder then completes it.
    return pod.is_absolute() ? pod : fs::current_path() / pod;
}

std::string inDocumentsFolder(std::string_view nazwa) {
    std::string folder = clipped(temba::glo().CUDOCUMENTS);
    // Both separators are tested because callers may pass a name that has not been normalised.
    // Returning on an empty folder also keeps folder.back() below valid.
    if (nazwa.find_first_of("\\/") != std::string::npos || folder.empty() || nazwa.empty()) {
        return std::string(nazwa);
    }
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + (folder.back() == '/' ? "" : "/") + std::string(nazwa);
}

namespace {

// "Plik … już istnieje.|Czy zastąpić?", No the default: true when answered Yes.
bool userAgreesToReplace(const fs::path& path) {
    std::string pytanie = "Plik ";
    pytanie.append(path.string()).append(" już istnieje.|Czy zastąpić?");
    return win::message(pytanie, vorrun::kTitlePytanie, win::Icon::Question,
                        win::button::Yes | win::button::No, win::button::No) == win::button::Yes;
}

// The test pause of the environment: the FIFO it names opened and one byte read.
void pauseFromEnvironment() {
    // Unset and empty both mean no pause, which is the normal run.
    const char* fifo = std::getenv("QV_EXPORT_TEST_PAUSE");
    if (fifo == nullptr || *fifo == '\0') {
        return;
    }
    // Opening a FIFO for reading blocks until something opens it for writing, and the read then
    // waits for a byte or for the writer to close. If the open fails, the export goes on without a
    // pause.
    const int fd = ::open(fifo, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char bajt = 0;
        [[maybe_unused]] const ssize_t przeczytane = ::read(fd, &bajt, 1);
        ::close(fd);
    }
}

}  // namespace

std::optional<fs::path> exportTarget(std::string_view typed, bool* zastapic) {
    auto path = exportFilePath(typed);
    if (!path) {
        vorrun::MSG_OSTRZEZENIE("Nieprawidłowa nazwa pliku: " + clipped(typed));
        return std::nullopt;
    }
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as not existing,
    // so no question is asked here. placeFile() still asks if the name turns out to be taken.
    const bool istnieje = fs::exists(*path, ec);
    if (istnieje && !userAgreesToReplace(*path)) {
        return std::nullopt;
    }
    // At this point an existing file means that the user answered Yes. On the earlier returns the
    // caller's flag is left untouched.
    if (zastapic != nullptr) {
        *zastapic = istnieje;
    }
    return path;
}

// Returns a reference to the one stored function, so a test assigns to the result to set the hook
// and assigns an empty function to clear it.
std::function<void()>& pauseBeforePlacing() {
    static std::function<void()> pauza;
    return pauza;
}

// Without prior agreement the file is placed only if its name is free. If the name has been taken
// since exportTarget() looked, the user is asked again, and Yes leads to the same replacing commit
// as an agreement given earlier.
bool placeFile(files::TemporaryFile& plik, bool zastapic) {
    if (const auto& pauza = pauseBeforePlacing()) {
        pauza();
    } else {
        pauseFromEnvironment();
    }
    if (!zastapic) {
        if (plik.commitIfFree()) {
            app::outputState().NazwaPlikuEksportu = plik.target().string();
            return true;
        }
        if (!userAgreesToReplace(plik.target())) {
            return false;
        }
    }
    commitExportFile(plik);
    return true;
}

// The name is recorded after the commit, so a commit that throws leaves the previous
// NazwaPlikuEksportu in place.
void commitExportFile(files::TemporaryFile& plik) {
    plik.commit();
    app::outputState().NazwaPlikuEksportu = plik.target().string();
}

// An empty result means that both parts were blank, which callers can use to detect a missing
// condition. Each part brings its own leading " and ", so the result is meant to follow an
// existing condition.
std::string listCondition(std::string_view filtr, std::string_view filtrSql) {
    std::string warunek;
    const std::string filtrBez = clipped(filtr);
    if (!filtrBez.empty()) {
        warunek += " and " + vorrun::PRZYGOTUJFILTR(filtrBez, "DOKH:", "", "a.", "");
    }
    // The first character is dropped whatever it is: "*a.x=1" yields "a.x=1". A text of one
    // character or none has nothing after the marker and counts as blank.
    const std::string reszta = filtrSql.size() > 1 ? clipped(filtrSql.substr(1)) : std::string();
    if (reszta.find_first_not_of(' ') != std::string::npos) {
        warunek += " and " + reszta;
    }
    return warunek;
}

namespace {

// Holds a reference to the caller's string, which must outlive the prompt. The string changes on
// confirmation alone; until then both typing and the folder dialog affect just the entry.
class FileNamePrompt final : public framework::WindowShape {
  public:
    FileNamePrompt(std::string_view procedura, std::string& nazwa)
        : WindowShape(std::string(procedura), std::string(kPromptTitle)), nazwa_(nazwa) {
        win::Window& w = form();
        w.add(win::Kind::String, "?Naglowek", std::string(kPromptTitle));
        w.add(win::Kind::Prompt, "?NazwaPliku:Prompt", "Nazwa pliku");
        wpis_ = w.add(win::Kind::Entry, "?NazwaPliku");
        w.control(wpis_).picture = "s100";
        w.setValue(wpis_, clipped(nazwa));
        folder_ = w.add(win::Kind::Button, "?Folder", "...");
        zatwierdz_ = w.add(win::Kind::Button, "?Zatwierdz", "Zatwierdź");
        w.control(zatwierdz_).keyCode = win::key::F10;
        w.control(zatwierdz_).isDefault = true;
        rezygnuj_ = w.add(win::Kind::Button, "?Rezygnuj", "Rezygnuj");
        w.control(rezygnuj_).keyCode = win::key::Esc;
        cancelButton = rezygnuj_;
        w.select(wpis_);
    }

  protected:
    temba::Level Init() override {
        const temba::Level level = WindowShape::Init();
        // 2 is the response of a cancelled prompt and 1, set in TakeAccepted(), that of a
        // confirmed one; fileNamePrompt() passes it on in GLOBALRESPONSE.
        AddItem(rezygnuj_, 2);
        return level;
    }
    temba::Level TakeAccepted() override {
        const int field = event().field;
        if (field == folder_) {
            win::FileDialog dialog{"Zapisz plik jako", form().value(wpis_), "Pliki wymiany|*.dbf",
                                   true, false};
            if (auto chosen = win::fileDialog(dialog)) {
                form().setValue(wpis_, *chosen);
            }
        } else if (field == zatwierdz_) {
            nazwa_ = form().value(wpis_);
            SetResponse(1);
        }
        return WindowShape::TakeAccepted();
    }

  private:
    std::string& nazwa_;
    int wpis_ = 0, folder_ = 0, zatwierdz_ = 0, rezygnuj_ = 0;
};

}  // namespace

void fileNamePrompt(std::string_view procedura, std::string& nazwa) {
    FileNamePrompt okno(procedura, nazwa);
    temba::GLOBALRESPONSE = okno.Run();
}

void REJESTRDORAKSA_PRE(std::string& nazwa) {
    fileNamePrompt("RejestrDoRAKSA_Pre", nazwa);
}

void RejestrDoRAKSA_PreHURT(std::string& nazwa) {
    fileNamePrompt("RejestrDoRAKSA_PreHURT", nazwa);
}

// The bar starts with an empty range, because the number of rows is not known until stage() is
// called.
ProgressWindow::ProgressWindow() : window_("TOVARIX", "P1$INFWIN") {
    window_.add(win::Kind::String, "?Tekst", "Generuje plik wymiany .....");
    bar_ = window_.add(win::Kind::Progress, "?Postep");
    window_.control(bar_).low = 0;
    window_.control(bar_).high = 0;
    window_.setValue(bar_, "0");
    caption_ = window_.add(win::Kind::String, "?Etap");
    counter_ = window_.add(win::Kind::String, "?Licznik");
    window_.open();
}

ProgressWindow::~ProgressWindow() {
    if (window_.isOpen()) {
        window_.close();
    }
}

// The bar runs on through the passes while the counter restarts. After stage(…, 40) and its 40
// steps, stage(…, 10) raises the upper end to 50, leaves the bar at 40 and shows "0/10".
void ProgressWindow::stage(std::string_view caption, long rows) {
    window_.setValue(caption_, std::string(caption));
    window_.control(bar_).high += rows;
    row_ = 0;
    rows_ = rows;
    showCounter();
}

void ProgressWindow::step() {
    ++row_;
    // The leading zero lets std::stol read a blank value, on which it would throw: "" becomes "0"
    // and gives 1, while "41" becomes "041", read as decimal, and gives 42.
    std::string value = "0";
    value.append(window_.value(bar_));
    window_.setValue(bar_, std::to_string(std::stol(value) + 1));
    showCounter();
}

void ProgressWindow::showCounter() {
    window_.setValue(counter_, std::to_string(row_) + "/" + std::to_string(rows_));
}

}  // namespace qv::registers
