#include "platform/runtime/windows/screen.h"

#include <mutex>

#include "platform/runtime/windows/scripted_screen.h"

namespace qv::win {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<Screen> screen;
};

Installed& installed() {
    static Installed instance;
    return instance;
}

thread_local Cursor threadCursor = Cursor::Arrow;

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

int showBox(MessageBox box) {
    if (box.captions.empty()) {
        box.captions.push_back(buttonCaption(button::Ok));
        box.results.push_back(button::Ok);
    }
    if (box.defaultIndex < 0 || box.defaultIndex >= static_cast<int>(box.captions.size())) {
        box.defaultIndex = 0;
    }
    int index = screen()->message(box);
    if (index < 0 || index >= static_cast<int>(box.results.size())) {
        throw std::out_of_range("the screen answered message box \"" + box.title +
                                "\" with a button it does not have");
    }
    return box.results[index];
}

MessageBox boxOf(std::string_view text, std::string_view title, Icon icon) {
    MessageBox box;
    box.title = std::string(title);
    box.lines = split(text, '|');
    box.icon = icon;
    return box;
}

}  // namespace

std::string MessageBox::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i ? "\n" : "") + lines[i];
    }
    return out;
}

std::shared_ptr<Screen> screen() {
    std::lock_guard lock(installed().mutex);
    if (!installed().screen) {
        installed().screen = std::make_shared<ScriptedScreen>();
    }
    return installed().screen;
}

std::shared_ptr<Screen> installScreen(std::shared_ptr<Screen> next) {
    std::lock_guard lock(installed().mutex);
    std::swap(installed().screen, next);
    return next;
}

std::string buttonCaption(int button) {
    switch (button) {
        case button::Ok:
            return "OK";
        case button::Yes:
            return "&Tak";
        case button::No:
            return "&Nie";
        case button::Abort:
            return "&Przerwij";
        case button::Retry:
            return "&Ponów próbę";
        case button::Ignore:
            return "&Ignoruj";
        case button::Cancel:
            return "Anuluj";
        case button::Help:
            return "Pomoc";
        default:
            return {};
    }
}

int message(std::string_view text, std::string_view title, Icon icon, int buttons,
            int defaultButton) {
    MessageBox box = boxOf(text, title, icon);
    for (int b = button::Ok; b <= button::Help; b <<= 1) {
        if (buttons & b) {
            if (b == defaultButton) {
                box.defaultIndex = static_cast<int>(box.captions.size());
            }
            box.captions.push_back(buttonCaption(b));
            box.results.push_back(b);
        }
    }
    return showBox(std::move(box));
}

int message(std::string_view text, std::string_view title, Icon icon, std::string_view buttons,
            int defaultButton) {
    MessageBox box = boxOf(text, title, icon);
    for (auto& caption : split(buttons, '|')) {
        box.captions.push_back(std::move(caption));
        box.results.push_back(static_cast<int>(box.captions.size()));
    }
    box.defaultIndex = defaultButton > 0 ? defaultButton - 1 : 0;
    return showBox(std::move(box));
}

PopupMenu parsePopup(std::string_view items) {
    PopupMenu menu;
    int number = 0;
    for (std::string entry : split(items, '|')) {
        // Submenu brackets may stand at either end of an entry: "Name{", "item}", "}".
        while (!entry.empty() && entry.front() == '}') {
            entry.erase(0, 1);
        }
        while (!entry.empty() && entry.back() == '}') {
            entry.pop_back();
        }
        if (entry.empty() || entry == "-") {
            continue;
        }
        if (entry.back() == '{') {
            continue;  // a submenu's name opens it and is not an item
        }
        PopupItem item;
        while (!entry.empty()) {
            if (entry.front() == '~') {
                item.enabled = false;
                entry.erase(0, 1);
            } else if (entry.front() == '+' || entry.front() == '-') {
                item.checked = entry.front() == '+';
                entry.erase(0, 1);
            } else if (entry.front() == '[') {
                std::size_t close = entry.find(']');
                entry.erase(0, close == std::string::npos ? entry.size() : close + 1);
            } else {
                break;
            }
        }
        item.text = entry;
        item.number = ++number;
        menu.items.push_back(std::move(item));
    }
    return menu;
}

int popup(std::string_view items) {
    PopupMenu menu = parsePopup(items);
    int chosen = screen()->popup(menu);
    if (chosen < 0 || chosen > static_cast<int>(menu.items.size())) {
        throw std::out_of_range("the screen chose item " + std::to_string(chosen) +
                                " of a pop-up menu with " + std::to_string(menu.items.size()));
    }
    if (chosen > 0 && !menu.items[chosen - 1].enabled) {
        throw std::out_of_range("the screen chose the disabled pop-up item \"" +
                                menu.items[chosen - 1].text + "\"");
    }
    return chosen;
}

std::optional<std::string> fileDialog(const FileDialog& dialog) {
    return screen()->fileDialog(dialog);
}

void setCursor(Cursor cursor) {
    threadCursor = cursor;
    screen()->cursor(cursor);
}

Cursor currentCursor() {
    return threadCursor;
}

}  // namespace qv::win
