/*
 * Shows the rows of one statement in a window and returns the row the user picked. runLookup logs
 * the call, reads all the rows, and only then builds a LookupWindow and runs it, so a refused
 * statement opens no window. The request and the answer travel in the globals GLOBALREQUEST and
 * GLOBALRESPONSE, which Init reads or resets at the start. Under the select request, choose()
 * stores the row and marks the run completed, and runLookup hands that row back.
 */
#include "platform/siblings/lookup_window.h"
#include "platform/runtime/values/text.h"

#include <memory>

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/window.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/request.h"
#include "platform/temba/window_manager.h"

namespace qv::siblings::detail {
namespace {

using temba::Level;
using win::Kind;

// Every row of the statement, on a cursor of its own so the caller's channels stay as they are.
std::vector<LookupRow> readRows(const std::string& statement) {
    std::vector<LookupRow> rows;
    auto cursor = db::currentConnection()->run(statement);
    while (cursor->next()) {
        LookupRow row;
        for (int k = 0; k < cursor->columnCount(); ++k) {
            row.push_back(cursor->text(k));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

class LookupWindow : public temba::WindowManager {
  public:
    using temba::WindowManager::Open;
    using temba::WindowManager::Run;

    LookupWindow(const LookupList& list, std::vector<LookupRow> rows)
        : rows_(std::move(rows)), window_(list.title, list.entry) {
        list_ = window_.add(Kind::List, "?Browse");
        win::Control& control = window_.control(list_);
        // The control gets only the visible columns, while rows_ keeps the full rows in the same
        // order, so list position n is rows_[n - 1]. With hiddenColumns 1, a row of "5" and "Kasa"
        // shows just "Kasa".
        for (const LookupRow& row : rows_) {
            win::Row shown;
            for (std::size_t k = list.hiddenColumns; k < row.size(); ++k) {
                shown.emplace_back(row[k]);
            }
            control.rows.push_back(std::move(shown));
        }
        control.current = locatedRow(rows_, list.locateColumn, list.start);
        select_ = window_.add(Kind::Button, "?Select", "&Wybierz");
        window_.control(select_).isDefault = true;
        close_ = window_.add(Kind::Button, "?Close", "&Zamknij");
    }

    Level Init() override {
        // Copied before the global is cleared below, because TakeAccepted still needs to know the
        // request while the window runs.
        Request = temba::GLOBALREQUEST;
        Level level = WindowManager::Init();
        temba::GLOBALREQUEST = 0;
        temba::GLOBALRESPONSE = 0;
        if (level != Level::Benign) {
            return level;
        }
        // Only a caller that asks for a record is offered the choice.
        if (Request != temba::SelectRecord) {
            window_.hide(select_);
        }
        AddItem(close_, temba::RequestCancelled);
        window_.select(list_);
        Open(window_);
        return Level::Benign;
    }

    // Accepting a list row counts as pressing the select button. Without the select request both
    // go to the base class, and no row is stored.
    Level TakeAccepted() override {
        const int field = event().field;
        if ((field == list_ || field == select_) && Request == temba::SelectRecord) {
            choose();
            return Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }

    const std::optional<LookupRow>& chosen() const { return chosen_; }

  private:
    void choose() {
        const int current = window_.control(list_).current;
        if (current < 1 || current > static_cast<int>(rows_.size())) {
            return;  // an empty list has nothing to choose
        }
        // The control counts from 1 and the vector from 0: current 3 copies rows_[2]. The copy is
        // made before the completed answer is set, so a run completed here has a row to return.
        chosen_ = rows_[static_cast<std::size_t>(current - 1)];
        SetResponse(temba::RequestCompleted);
    }

    std::vector<LookupRow> rows_;
    win::Window window_;
    int list_ = 0;
    int select_ = 0;
    int close_ = 0;
    std::optional<LookupRow> chosen_;
};

}  // namespace

// Scans in list order, so the result is meaningful only when the statement sorts by the same
// column. With rows A, C, E the text D stops at E and gives 3; the text F matches nothing and
// gives 3 as well.
int locatedRow(const std::vector<LookupRow>& rows, std::size_t column, const std::string& text) {
    if (rows.empty()) {
        return 0;
    }
    if (qv::clippedView(text).empty()) {
        return 1;
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (column < rows[k].size() && db::compareText(rows[k][column], text) >= 0) {
            return static_cast<int>(k + 1);
        }
    }
    return static_cast<int>(rows.size());
}

std::optional<LookupRow> runLookup(const LookupList& list) {
    // The request has to be read here, before Init or the error path below sets it to 0.
    std::vector<std::string> arguments{std::to_string(temba::GLOBALREQUEST)};
    arguments.insert(arguments.end(), list.arguments.begin(), list.arguments.end());
    recordSiblingCall({.library = list.library, .entry = list.entry, .arguments = arguments});
    std::vector<LookupRow> rows;
    try {
        rows = readRows(list.statement);
    } catch (const db::Error& error) {
        // No window runs on this path, so the request is cleared here in place of Init; otherwise
        // it would stay set for the next window.
        temba::GLOBALREQUEST = 0;
        temba::GLOBALRESPONSE = temba::RequestCancelled;
        win::message(error.what(), list.title, win::Icon::Exclamation);
        return std::nullopt;
    }
    LookupWindow window(list, std::move(rows));
    if (window.Run() != temba::RequestCompleted) {
        return std::nullopt;
    }
    // chosen() refers to a member of the local window; returning by value copies the row before
    // the window is destroyed.
    return window.chosen();
}

}  // namespace qv::siblings::detail
