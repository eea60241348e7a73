// The scripted user's reader on any script, and the script played against a small window with
// every kind of control and its dialogs. Reading refuses a bad line with ScriptError; playing
// ends with the window closed, or refuses a step that does not fit (ScriptError, UnscriptedWait,
// InputRefused). Nothing crashes, hangs or throws anything else.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/runtime/windows/window.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace win = qv::win;
using win::Kind;

// Events one played script may take: "ticks 1000000" ends here, not in a hang.
constexpr int kEventLimit = 2000;

struct Fields {
    int ok = 0;
    int cancel = 0;
    int ask = 0;
    int menu = 0;
    int file = 0;
};

Fields addControls(win::Window& w) {
    Fields f;
    int amount = w.add(Kind::Entry, "?Ilosc", "");
    w.control(amount).picture = "n3";
    w.add(Kind::Entry, "?Nazwa", "");
    int text = w.add(Kind::Text, "?Uwagi", "");
    w.control(text).readOnly = true;
    int list = w.add(Kind::List, "?Lista");
    w.control(list).rows = {{win::Cell("PLN")}, {win::Cell("EUR")}, {win::Cell("Złoty")}};
    int drop = w.add(Kind::DropList, "?Waluta");
    w.control(drop).rows = {{win::Cell("PLN")}, {win::Cell("USD")}};
    w.control(list).dragIds = {"wiersz"};
    w.control(drop).dropIds = {"wiersz"};
    int option = w.add(Kind::Option, "?Tryb");
    w.add(Kind::Radio, "?Tryb:Druk", "Druk", option);
    int hidden = w.add(Kind::Radio, "?Tryb:Plik", "Plik", option);
    w.hide(hidden);
    w.add(Kind::Check, "?Podglad", "Podgląd");
    int sheet = w.add(Kind::Sheet, "?Arkusz");
    w.add(Kind::Tab, "?Tab1", "Ogólne", sheet);
    w.add(Kind::Tab, "?Tab2", "Inne", sheet);
    f.ask = w.add(Kind::Button, "?Pytaj", "Pytaj");
    f.menu = w.add(Kind::Button, "?Menu", "Menu");
    f.file = w.add(Kind::Button, "?Plik", "Plik");
    f.ok = w.add(Kind::Button, "?OK", "OK");
    w.control(f.ok).isDefault = true;
    w.control(f.ok).keyCode = win::key::F10;
    f.cancel = w.add(Kind::Button, "?Anuluj", "Anuluj");
    w.control(f.cancel).keyCode = win::key::Esc;
    int disabled = w.add(Kind::Button, "?Zablokowany", "Zablokowany");
    w.disable(disabled);
    w.alert(win::key::F1 + 4);
    w.setTimer(10);
    return f;
}

void answer(win::Window& w, const Fields& f, int field) {
    if (field == f.ok || field == f.cancel) {
        w.close();
    } else if (field == f.ask) {
        win::message("Zapisać zmiany?|Druga linia", "Pytanie", win::Icon::None,
                     win::button::Yes + win::button::No + win::button::Cancel, win::button::No);
        win::message("Waluta", "Wybór", win::Icon::None, "&PLN|&EUR", 2);
    } else if (field == f.menu) {
        win::popup("Eksport|~Wyłączony|-|+Zaznaczony|Więcej{|Pod|}");
    } else if (field == f.file) {
        win::fileDialog({"Zapisz", "raport.xls", "Pliki XLS|*.xls|Wszystkie pliki|*.*", true});
    }
}

void play(const std::string& script) {
    auto screen =
        std::make_shared<win::ScriptedScreen>(script, win::ScriptedScreen::WhenDone::Fail);
    screen->setIdleTickLimit(50);
    win::ScreenScope scope(screen);
    win::Window w("Konfiguracja wydruku", "FuzzWindow");
    Fields f = addControls(w);
    w.open();
    for (int events = 0; events < kEventLimit && w.accept(); ++events) {
        if (w.event().code == win::event::Accepted) {
            answer(w, f, w.event().field);
        }
    }
}

bool waitsLong(const std::vector<win::Step>& steps) {
    for (const win::Step& step : steps) {
        if (step.kind == win::Step::Kind::Wait && step.number > 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string script(qv::fuzz::asText(data, size));
    std::vector<win::Step> steps;
    try {
        steps = win::parseScript(script);
    } catch (const win::ScriptError&) {
        return 0;
    }
    for (const win::Step& step : steps) {
        qv::fuzz::check(step.line >= 1, "a step without its line: " + qv::fuzz::shown(step.source));
    }
    // A wait lasts what the script says; the fuzzer does not sit through long ones.
    if (waitsLong(steps)) {
        return 0;
    }
    try {
        play(script);
    } catch (const win::ScriptError&) {
    } catch (const win::UnscriptedWait&) {
    } catch (const win::InputRefused&) {
    }
    return 0;
}
