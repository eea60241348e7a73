#include "platform/vorrun/messages.h"

#include <string>

#include "platform/runtime/windows/events.h"
#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/window.h"

namespace qv::vorrun {

void MSG_OSTRZEZENIE(std::string_view text) {
    win::message(text, kTitleOstrzezenie, win::Icon::Exclamation, win::button::Ok);
}

void MSG_INFORMACJA(std::string_view text) {
    win::message(text, kTitleInformacja, win::Icon::Information, win::button::Ok);
}

int MSG_PYTANIE(std::string_view question, std::string_view title) {
    int pressed = win::message(question, title.empty() ? kTitlePytanie : title, win::Icon::Question,
                               win::button::Yes | win::button::No, win::button::Yes);
    return pressed == win::button::Yes ? win::button::Yes : win::button::No;
}

void ERRORWIN(std::string_view text, std::string_view caption) {
    win::Window window{std::string(caption), "ERRORWIN"};
    int body = window.add(win::Kind::Text, "?TEKST");
    window.control(body).readOnly = true;
    window.setValue(body, std::string(text));
    int close = window.add(win::Kind::Button, "?Zamknij", "&Zamknij");
    window.control(close).isDefault = true;
    window.control(close).keyCode = win::key::Esc;
    window.open();
    while (window.accept()) {
        if (window.event().code == win::event::Accepted && window.event().field == close) {
            window.close();
        }
    }
}

}  // namespace qv::vorrun
