#pragma once
// What the accounting exports share: the name the user typed turned into a path, the question
// before an existing file is replaced, the file (written under a temporary name beside its
// target, files::TemporaryFile) put into place only when complete; the file-name prompt of the RAKS
// exports and their progress window; the stop box of a failed export, the transaction and the
// posted marks.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/runtime/files/temporary_file.h"
#include "platform/runtime/windows/window.h"

namespace qv::registers {

// The title of the stop box.
inline constexpr std::string_view kStopTitle = "TOVARIX";

// A failure that ends an export: the text its stop box shows, under which title.
// The text of an amount out of the decimal range met on a document:
// "Dokument FV 1/2026: kwota poza zakresem liczb (…)."
std::string amountOutOfRangeText(std::string_view numer, const std::exception& e);

struct StoppedExport {
    std::string text;
    std::string title{kStopTitle};
};

// The stop box of a failed export: the text under the title, the Hand icon, OK alone.
void showStop(std::string_view text, std::string_view title = kStopTitle);
inline void showStop(const StoppedExport& p) {
    showStop(p.text, p.title);
}

// The writer's transaction of an export that marks documents, from its selection to its marks
// (a db::Transaction): it starts as the database's only writer, so that a second export waits
// for the first and then selects what the first left unmarked. On the embedded database a
// start that finds another writer is tried again for about a minute, and a database still busy
// then is told in the system's words; on a server an exclusive lock of the posting exports is
// held to its end.
std::unique_ptr<db::Transaction> writerTransaction(db::Connection& db);

// The documents marked as posted (DOK_ZAKSIEGOWANY=1) on the current connection in one
// transaction, all or none: trade documents and financial documents by id, a few hundred ids
// to a statement. Nothing is run when there are none. Throws db::Error.
void markPosted(const std::vector<long long>& handlowe,
                const std::vector<long long>& finansowe = {});

// The end of an export in its writer's transaction, once its file is at its name: the documents
// marked as posted and the transaction committed. A failure then (a read-only database, a
// commit refused) throws StoppedExport saying that the file was written, naming it, and that
// the documents were not marked, with the driver's text below.
void markPostedAndCommit(db::Transaction& t, const std::filesystem::path& plik,
                         const std::vector<long long>& handlowe,
                         const std::vector<long long>& finansowe = {});

// Where a typed name leads: "\" read as "/", a name without a folder under GLO:CUDOCUMENTS
// (the host's output folder; the current folder when it is blank), another relative name in
// the current folder. Nothing for a blank name, a name with ".." parts or a name that ends in
// a folder.
std::optional<std::filesystem::path> exportFilePath(std::string_view typed);

// A name with no folder ("\" or "/") under GLO:CUDOCUMENTS; any other name, or any name when
// that is blank, as it stands.
std::string inDocumentsFolder(std::string_view nazwa);

// The path to write for a typed name, asked of the user: a refused name is told with a
// warning, an existing file is replaced only after "Plik … już istnieje.|Czy zastąpić?" is
// answered Yes (No the default). Nothing when the name is refused or the answer is No.
// `zastapic`, when given, tells whether the user agreed to replace a file of that name.
std::optional<std::filesystem::path> exportTarget(std::string_view typed, bool* zastapic = nullptr);

// A finished file put at its name by an export that marks what it wrote (in its writer's
// transaction): over an older file only when the user agreed to replace it (`zastapic`); a file
// that took the name since the user was asked is asked about again ("Plik … już istnieje.|Czy
// zastąpić?"). False, nothing put in place, when the answer is No. A file put in place is the
// module's NazwaPlikuEksportu.
bool placeFile(files::TemporaryFile& plik, bool zastapic);
// A finished file put at its name, over an older one, and made the module's NazwaPlikuEksportu.
void commitExportFile(files::TemporaryFile& plik);

// Tests: called by placeFile before the name is taken, so that a test can hold an export at
// that point, its file complete and its transaction open. When nothing is set here and the
// environment names a FIFO in QV_EXPORT_TEST_PAUSE, the export opens it and reads one byte.
std::function<void()>& pauseBeforePlacing();

// The warning of an export that takes the trade-document list's condition, run from the list
// with a blank one.
inline constexpr std::string_view kListConditionMissing =
    "Eksport wymaga listy dokumentów z warunkiem: bez niego nie zostanie wykonany.";

// The condition of an export run from the trade-document list: " and " and its filter with
// "DOKH:" read as "a." (trailing blanks aside), then " and " and its ready SQL condition without
// the marker character; each only when not blank.
std::string listCondition(std::string_view filtr, std::string_view filtrSql);

// The file-name prompt "Eksport dokumentów do programu RAKS" under a procedure name (its
// position is kept under it): GLOBALRESPONSE 1 with the name written back on "Zatwierdź",
// 2 with the name unchanged on "Rezygnuj".
void fileNamePrompt(std::string_view procedura, std::string& nazwa);

// REJESTRDORAKSA_PRE (RejestrDoRAKSA_Pre) and RejestrDoRAKSA_PreHURT.
void REJESTRDORAKSA_PRE(std::string& nazwa);
void RejestrDoRAKSA_PreHURT(std::string& nazwa);

// The progress window of the exports (P1$INFWIN): "TOVARIX", "Generuje plik wymiany .....",
// a bar, the pass caption and the counter of the pass; no cancel. Open while the object lives.
class ProgressWindow {
  public:
    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // A new pass: its caption, its rows added to the bar's range, the counter from 0.
    void stage(std::string_view caption, long rows);
    void step();
    const win::Window& window() const { return window_; }

  private:
    void showCounter();

    win::Window window_;
    int bar_ = 0, caption_ = 0, counter_ = 0;
    long row_ = 0, rows_ = 0;
};

}  // namespace qv::registers
