#include "platform/vorrun/pickers.h"
#include "platform/runtime/values/text.h"

#include <optional>
#include <string>

#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/window.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

constexpr const char* kDatePicture = "@d17";

std::string dateText(std::int32_t day) {
    return day > 0 ? formatPicture(static_cast<std::int64_t>(day), kDatePicture) : std::string();
}

// The day number of a typed date: 0 for an empty text, nothing for a text that is no date.
std::optional<std::int32_t> typedDate(std::string_view text) {
    std::string_view clipped = qv::clippedView(text);
    while (!clipped.empty() && clipped.front() == ' ') {
        clipped.remove_prefix(1);
    }
    if (clipped.empty()) {
        return 0;
    }
    std::optional<std::string> day = tryDeformatPicture(clipped, kDatePicture);
    std::optional<std::int64_t> number = day ? detail::wholeNumber(*day) : std::nullopt;
    if (!number || *number <= 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

struct Buttons {
    int ok;
    int cancel;
};

Buttons addButtons(win::Window& window) {
    int ok = window.add(win::Kind::Button, "?OK", "Zatwierdź");
    window.control(ok).isDefault = true;
    window.control(ok).keyCode = win::key::F10;
    int cancel = window.add(win::Kind::Button, "?Cancel", "Anuluj");
    return {ok, cancel};
}

}  // namespace

std::int32_t KALENDARZ(std::int32_t x, std::int32_t y, std::int32_t date) {
    win::Window window("Kalendarz", "KALENDARZ");
    window.setGeometry({x, y, 0, 0});
    int entry = window.add(win::Kind::Entry, "?DATA");
    window.control(entry).picture = kDatePicture;
    window.setValue(entry, dateText(date));
    Buttons buttons = addButtons(window);
    std::int32_t chosen = date;
    window.open();
    while (window.accept()) {
        const win::Event& event = window.event();
        if (event.code != win::event::Accepted) {
            continue;
        }
        if (event.field == buttons.cancel) {
            window.close();
        } else if (event.field == buttons.ok) {
            std::optional<std::int32_t> typed = typedDate(window.value(entry));
            if (!typed || *typed == 0) {
                MSG_OSTRZEZENIE("Niepoprawna data.");
                window.select(entry);
                continue;
            }
            chosen = *typed;
            window.close();
        }
    }
    return chosen;
}

std::int32_t PYTAJOZAKRESDAT(std::uint8_t) {
    temba::GLO& globals = temba::glo();
    bool working = globals.DATA_OD_LOC != 0 || globals.DATA_DO_LOC != 0;
    win::Window window("Zakres dat", "PYTAJOZAKRESDAT");
    window.add(win::Kind::Prompt, "?PROMPT_OD", "Od dnia");
    int from = window.add(win::Kind::Entry, "?DATA_OD");
    window.add(win::Kind::Prompt, "?PROMPT_DO", "Do dnia");
    int to = window.add(win::Kind::Entry, "?DATA_DO");
    window.control(from).picture = kDatePicture;
    window.control(to).picture = kDatePicture;
    window.setValue(from, dateText(working ? globals.DATA_OD_LOC : globals.DATA_OD));
    window.setValue(to, dateText(working ? globals.DATA_DO_LOC : globals.DATA_DO));
    Buttons buttons = addButtons(window);
    std::int32_t result = 0;
    window.open();
    while (window.accept()) {
        const win::Event& event = window.event();
        if (event.code != win::event::Accepted) {
            continue;
        }
        if (event.field == buttons.cancel) {
            window.close();
        } else if (event.field == buttons.ok) {
            std::optional<std::int32_t> start = typedDate(window.value(from));
            std::optional<std::int32_t> end = typedDate(window.value(to));
            if (!start || !end) {
                MSG_OSTRZEZENIE("Niepoprawna data.");
                window.select(!start ? from : to);
                continue;
            }
            if (*end != 0 && *start > *end) {
                MSG_OSTRZEZENIE("Data początkowa jest późniejsza niż data końcowa!");
                window.select(from);
                continue;
            }
            globals.DATA_OD_LOC = *start;
            globals.DATA_DO_LOC = *end;
            result = 1;
            window.close();
        }
    }
    return result;
}

}  // namespace qv::vorrun
