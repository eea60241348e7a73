/*
 * Keeps a process-wide list of printer names and lets the user pick one of them in a modal-style
 * window. setPrinterList replaces the list and printerList hands out a copy, both under one mutex;
 * DRUKARKA_BRW fills its rows from such a copy, so names set later don't reach a window already
 * built. The choice comes back as the return value, the outcome in GLOBALRESPONSE.
 */
#include "framework/execrap/sibling_entries.h"

#include <mutex>

#include "framework/dispatch/dispatch.h"
#include "platform/runtime/windows/window.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/request.h"

namespace qv::framework {

namespace {

struct SiblingState {
    std::mutex mutex;
    std::vector<std::string> printers;
};

SiblingState& state() {
    static SiblingState instance;
    return instance;
}

void record(std::string library, std::string entry, std::vector<std::string> arguments) {
    siblings::recordSiblingCall({.library = std::move(library),
                                 .entry = std::move(entry),
                                 .arguments = std::move(arguments)});
}

}  // namespace

void setPrinterList(std::vector<std::string> printers) {
    SiblingState& s = state();
    std::lock_guard lock(s.mutex);
    s.printers = std::move(printers);
}

std::vector<std::string> printerList() {
    SiblingState& s = state();
    std::lock_guard lock(s.mutex);
    return s.printers;
}

std::string DRUKARKA_BRW() {
    // Must precede the reset below, or the logged argument would always be 0.
    record("TEXPRIN", "DRUKARKA_BRW", {std::to_string(temba::GLOBALREQUEST)});
    temba::GLOBALREQUEST = 0;
    win::Window window("Wybór drukarki", "Drukarka_Brw");
    const int list = window.add(win::Kind::List, "?Drukarki");
    const int choose = window.add(win::Kind::Button, "?Wybierz", "Wybierz");
    const int cancel = window.add(win::Kind::Button, "?Anuluj", "Anuluj");
    window.control(choose).isDefault = true;
    for (const std::string& printer : printerList()) {
        window.control(list).rows.push_back({win::Cell(printer)});
    }
    // Rows count from 1, so an empty list keeps its current row unset here.
    if (!window.control(list).rows.empty()) {
        window.control(list).current = 1;
    }
    window.select(list);
    // Both start as a cancel, so any ending without a pick returns an empty name and
    // RequestCancelled.
    std::string chosen;
    int response = temba::RequestCancelled;
    window.open(win::topWindow());
    while (window.accept()) {
        const win::Event& e = window.event();
        if (e.code != win::event::Accepted) {
            continue;
        }
        const win::Control& rows = window.control(list);
        // Accepting the list itself counts like the button. With current = 3 the name is read from
        // rows[2]; without a current row nothing happens and the window stays open.
        if ((e.field == choose || e.field == list) && rows.current > 0) {
            chosen = rows.rows[rows.current - 1][0].text;
            response = temba::RequestCompleted;
            window.close();
        } else if (e.field == cancel) {
            window.close();
        }
    }
    temba::GLOBALRESPONSE = response;
    return chosen;
}

}  // namespace qv::framework
