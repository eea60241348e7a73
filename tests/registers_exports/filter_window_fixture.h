#pragma once
// The option windows with the contractor, group and warehouse filter (the VAT registers' and
// the register exports'): user 7 of company 1 signed in, and the rows the pickers list.

#include <functional>
#include <string>
#include <utility>

#include "platform/vorrun/context.h"
#include "tests/support/option_window_fixture.h"

namespace qv::testing {

// A check of the filter that refuses OK: the steps that lead to it, the warning, the control
// that gets the focus.
struct FilterCheck {
    const char* name;
    const char* steps;
    const char* message;
    const char* focus;
};

class FilterWindowFixture : public OptionWindowFixture {
  protected:
    explicit FilterWindowFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        openWork(prefix_);
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_UZYTKOWNIKA = 7;
        openDatabase();
        vorrun::setContext({7, 1});
        for (const char* sql : {
                 "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values (7, 'Ewa', "
                 "1)",
                 "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', "
                 "'Magazyn główny'), (3, 1, 'MB', 'Magazyn boczny')",
                 "insert into KLASYFIKACJA_KONTRAHENTA values (11, 1, 'Hurt')",
                 "insert into GRUPA_KONTRAHENTA values (21, 1, 'Grupa A', 0)",
                 "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (101, 1, "
                 "'Alfa'), (102, 1, 'Beta')",
             }) {
            db_->execute(sql);
        }
        vorrun::INICJUJWARIANT(0, 0);
    }

    // Runs a window under the check's steps and OK, the warning answered and the window closed;
    // the use of the control with the focus once the warning was shown.
    std::string focusAfterCheck(const FilterCheck& check, const std::function<void()>& window) {
        auto& screen = script(std::string(check.steps) + "press ?OK\nanswer Ok\nclose\n");
        std::string focused;
        screen.onWait = [&](win::Window& w) {
            if (focused.empty() && messageBoxes().find(check.message) != std::string::npos) {
                focused = w.control(w.focus()).use;
            }
        };
        window();
        return focused;
    }

  private:
    std::string prefix_;
};

}  // namespace qv::testing
