// The wizard's start window and its entry.

#include "wizard/kreator.h"
#include "platform/runtime/values/text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "framework/window_shape.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "wizard/model.h"
#include "wizard/templates.h"
#include "wizard/texts.h"
#include "wizard/workbench.h"

namespace qv::wizard {
namespace {

using temba::Level;
using win::Kind;

// Runs a four-step window that gathers a report name, a style or one of the other templates, a
// range of articles and a check box. Moving between steps and choosing a style copy the controls
// into members, and confirm reads them once more. It then puts the name into the shared raport
// record, applies the template and saves with ZAPISZRAPORT, which writes Q1 and QU1 as they stand.
// KREATORZESTAWIEN therefore empties both before the window opens, and goes on to the editor only
// when GLOBALRESPONSE says the window was completed.
constexpr int kSteps = 4;
// Equals the zero-based position of the last choice in buildStyle, whose radio value is "5". A
// choice inserted before it has to move this number too, or takeStyle enables the list for the
// wrong radio.
constexpr std::uint8_t kOtherTemplates = 5;

class KreatorZestawienOkno : public framework::WindowShape {
  public:
    KreatorZestawienOkno() : WindowShape("KreatorZestawienOkno", "Kreator zestawień ") {}

    std::uint8_t showEditor() const { return showEditor_; }

    // Events are told apart by the control numbers that the build methods stored. Every path ends
    // in the base method, even after a refused name.
    Level TakeAccepted() override {
        const int field = event().field;
        if (field == next_ || field == back_) {
            takeValues();
            // The step may run past either end here, because showStep clamps it: Next on step 4
            // asks for 5 and stays on 4.
            showStep(step_ + (field == next_ ? 1 : -1));
        } else if (field == styl_) {
            takeStyle();
        } else if (field == name_) {
            if (nameRefused()) {
                form().select(name_);
            }
        } else if (field == editor_) {
            takeValues();
        } else if (field == ok_) {
            confirm();
        }
        return WindowShape::TakeAccepted();
    }

    Level TakeNewSelection() override {
        if (event().field == list_) {
            takeTemplate();
        } else if (event().field == sheet_) {
            // The sheet's value is the step number as text, as showStep writes it. Text that is no
            // number gives 0, which showStep turns into step 1.
            showStep(std::atoi(form().value(sheet_).c_str()));
        }
        return WindowShape::TakeNewSelection();
    }

  protected:
    std::string HelpTopic() const override { return "rap_obrstanmag_kreator.htm"; }

    // The order matters: the sheet and its tabs come first because the build methods hang their
    // controls on tabs_, and showStep comes last because it uses the sheet and both step buttons.
    Level LoadWindow() override {
        win::Window& w = form();
        w.add(Kind::String, "?Naglowek", "Kreator zestawień asortymentowych");
        picture_ = w.add(Kind::Image, "?Obraz", "kreator.jpg");
        if (vorrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") {
            w.hide(picture_);
        }
        sheet_ = w.add(Kind::Sheet, "?Sheet");
        for (int step = 0; step < kSteps; ++step) {
            tabs_[static_cast<std::size_t>(step)] =
                w.add(Kind::Tab, "?Tab" + std::to_string(step + 1), {}, sheet_);
        }
        buildWelcome(w);
        buildStyle(w);
        buildRange(w);
        buildEnd(w);
        buildButtons(w);
        showStep(1);
        return Level::Benign;
    }

  private:
    void buildWelcome(win::Window& w) {
        const int tab = tabs_[0];
        w.add(Kind::String, "?Witamy", "Witamy w kreatorze zestawień asortymentowych !", tab);
        w.add(Kind::String, "?Wstep1",
              "Kreator umożliwi Ci utworzenie w prosty sposób zestawienia asortymentowego, "
              "jakiego będziesz",
              tab);
        w.add(Kind::String, "?Wstep2",
              "potrzebował. Po określeniu zawartości zestawienia i sposobu jego prezentacji", tab);
        w.add(Kind::String, "?Wstep3",
              "będziesz mógł je zapamiętać  i używać jak zwykłego raportu.", tab);
        w.add(Kind::String, "?Pomin", "Żeby pominąć kroki kreatora naciśnij klawisz [Zatwierdź]",
              tab);
        w.add(Kind::String, "?NazwaPrompt", "Proszę wprowadzić nazwę raportu", tab);
        w.add(Kind::Prompt, "?NazwaRaportu:Prompt", "Nazwa Raportu", tab);
        name_ = w.add(Kind::Entry, "?NazwaRaportu", {}, tab);
        w.control(name_).picture = "s100";
    }

    void buildStyle(win::Window& w) {
        const int tab = tabs_[1];
        w.add(Kind::String, "?Krok1",
              "W pierwszym kroku proszę określić ogólną strukturę zestawienia", tab);
        styl_ = w.add(Kind::Option, "?STYL", "Zestawienie będzie zawierało:", tab);
        w.setValue(styl_, "0");
        // A choice's position is the value that ends up in styl, so reordering these rows changes
        // which template number confirm passes on. A null description means that no explanatory
        // line is added.
        const std::array<std::pair<const char*, const char*>, 6> choices = {{
            {"Listę towarów i usług", "zawierającą dane towarowe, ceny itd."},
            {"Ofertę handlową ogólną",
             "zestawienie zawiera ceny sprzedaży obowiązujące dla wszystkich kontrahentów"},
            {"Ofertę handlową dla konkretnego kontrahenta",
             "zestawienie zawiera ceny sprzedaży obowiązujące dla wybranego kontrahenta"},
            {"Zestawienie przychodowe",
             "zestawienie zawiera dane towarowe wraz z pozycjami dokumentów przychodowych"},
            {"Zestawienie rozchodowe",
             "zestawienie zawiera dane towarowe wraz z pozycjami dokumentów rozchodowych"},
            {"Inne szablony", nullptr},
        }};
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            const int radio = w.add(Kind::Radio, "?STYL:Radio" + n, choices[i].first, styl_);
            // Values count from 0 while control names count from 1: the fifth choice is
            // "?STYL:Radio5" with the value "4".
            w.control(radio).radioValue = std::to_string(i);
            if (choices[i].second != nullptr) {
                w.add(Kind::String, "?STYL:Opis" + n, choices[i].second, tab);
            }
        }
        list_ = w.add(Kind::List, "?NAZWASZABLONU", {}, tab);
        w.control(list_).format = "400L(2)@s100@";
        // Rows keep the order of otherTemplates(), because takeTemplate goes back from a row
        // number to the template by position.
        for (const TemplateChoice& choice : otherTemplates()) {
            w.control(list_).rows.push_back({win::Cell(std::string(choice.name))});
        }
        // Stays disabled until takeStyle sees the style kOtherTemplates; the window starts with
        // style 0.
        w.disable(list_);
    }

    void buildRange(win::Window& w) {
        const int tab = tabs_[2];
        w.add(Kind::String, "?Krok2", "Krok drugi to określenie zakresów prezentowanych danych",
              tab);
        zakres_ = w.add(Kind::Option, "?ZAKRES", "Wybierz zakres wyświetlanych danych", tab);
        w.setValue(zakres_, "0");
        const std::array<std::pair<const char*, const char*>, 3> choices = {{
            {"Drukuj artykuły aktualnie wyświetlane lub zaznaczone",
             "Zestawienie zawierać będzie artykuły widoczne na liście lub artykuły zaznaczone"},
            {"Drukuj wszystkie artykuły z bieżącego magazynu",
             "Zestawienie będzie zawierać pełną listę artykułów w ramach bieżącego magazynu"},
            {"Drukuj artykuły ze wszystkich magazynów",
             "Zestawienie będzie zawierać pełną listę artykułów pogrupowanych po magazynach"},
        }};
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            const int radio = w.add(Kind::Radio, "?ZAKRES:Radio" + n, choices[i].first, zakres_);
            w.control(radio).radioValue = std::to_string(i);
            w.add(Kind::String, "?ZAKRES:Opis" + n, choices[i].second, tab);
        }
    }

    void buildEnd(win::Window& w) {
        const int tab = tabs_[3];
        w.add(Kind::String, "?Gratulacje", "Gratulacje !!!", tab);
        w.add(Kind::String, "?Koniec",
              "Po naciśnięciu [Zatwierdź] raport zostanie zapamiętany i od razu będzie gotowy do "
              "użytku spod klawisza [Wydruki].",
              tab);
        editor_ = w.add(Kind::Check, "?POKAZEDYTORZESTAWIENIA",
                        "Pokaz edytor zestawienia w celu bardziej precyzyjnej konfiguracji", tab);
        // Ticked at the start, in agreement with the initial 1 of showEditor_.
        w.setValue(editor_, "1");
    }

    void buildButtons(win::Window& w) {
        back_ = w.add(Kind::Button, "?Wstecz", "<< Wstecz");
        next_ = w.add(Kind::Button, "?Dalej", "Dalej >>>");
        ok_ = w.add(Kind::Button, "?OK", "Zatwierdź");
        w.control(ok_).keyCode = win::key::F10;
        w.control(ok_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Cancel", "Rezygnuj");
        w.control(cancelButton).keyCode = win::key::Esc;
        AddItem(cancelButton, temba::RequestCancelled);
    }

    // Steps count from 1, and the first and last step disable the button that would lead outside.
    // It also sets the sheet's value, so the buttons and the tabs show the same step.
    void showStep(int step) {
        step_ = std::clamp(step, 1, kSteps);
        win::Window& w = form();
        w.setValue(sheet_, std::to_string(step_));
        step_ == 1 ? w.disable(back_) : w.enable(back_);
        step_ == kSteps ? w.disable(next_) : w.enable(next_);
    }

    void takeValues() {
        showEditor_ = form().value(editor_) == "1" ? 1 : 0;
        zakres = static_cast<std::uint8_t>(std::atoi(form().value(zakres_).c_str()));
        styl = static_cast<std::uint8_t>(std::atoi(form().value(styl_).c_str()));
    }

    // Going back to an ordinary style clears both the list's row and chosen_. Without that, a
    // template picked earlier would still win over the style in confirm.
    void takeStyle() {
        takeValues();
        if (styl == kOtherTemplates) {
            form().enable(list_);
            return;
        }
        form().disable(list_);
        form().control(list_).current = 0;
        chosen_ = 0;
    }

    void takeTemplate() {
        const int row = form().control(list_).current;
        // List rows count from 1, so row 1 reads element 0. Row 0 or a row past the end leaves
        // chosen_ as it was.
        if (row >= 1 && row <= static_cast<int>(otherTemplates().size())) {
            chosen_ = otherTemplates()[static_cast<std::size_t>(row - 1)].number;
        }
    }

    std::string name() const { return clipped(form().value(name_)); }

    // Shows the warning itself, so callers only have to move the focus. The empty name is tested
    // first, which spares the query.
    bool nameRefused() const {
        const std::string typed = name();
        if (typed.empty()) {
            vorrun::MSG_OSTRZEZENIE("Proszę wprowadzić nazwę raportu!");
            return true;
        }
        if (vorrun::FUNCSQL("select 1 from raport where nazwa=" + vorrun::sqlText(typed)) == "1") {
            vorrun::MSG_OSTRZEZENIE(
                "Raport o podanej nazwie już istnieje!|Proszę zmienić nazwę raportu.");
            return true;
        }
        return false;
    }

    // The name is checked again because the button can be pressed without the name field ever
    // having been accepted. Each early return leaves the response unset, so a refused name or a
    // failed save does not complete the window.
    void confirm() {
        if (nameRefused()) {
            form().select(name_);
            return;
        }
        takeValues();
        // The check above saw the whole typed name, while the record takes 50 characters.
        // ZAPISZRAPORT repeats the check on the shortened name, which may match an existing report
        // when the longer one did not.
        temba::raport().NAZWA = temba::cutString(name(), 50);
        // Has to precede the save, which takes its contents from Q1 and QU1. A template picked in
        // the list goes before the style; with chosen_ at 0 the style's own number is used.
        zastosujSzablon(chosen_ != 0 ? chosen_ : styl, zakres);
        if (ZAPISZRAPORT(1) == 0) {
            return;
        }
        writeNewReportAccess();
        SetResponse(temba::RequestCompleted);
    }

    // Zero-based radio values: styl runs from 0 to 5 and zakres from 0 to 2.
    std::uint8_t styl = 0, zakres = 0;
    // The number carried by the chosen entry of otherTemplates(), not its row; 0 means that none
    // is picked.
    std::int32_t chosen_ = 0;
    std::uint8_t showEditor_ = 1;
    int step_ = 1;
    // Control numbers handed out by the window's add; they mean nothing before LoadWindow has run.
    int picture_ = 0, sheet_ = 0, name_ = 0, styl_ = 0, list_ = 0, zakres_ = 0, editor_ = 0;
    int back_ = 0, next_ = 0, ok_ = 0;
    std::array<int, kSteps> tabs_{};
};

}  // namespace

std::uint8_t KREATORZESTAWIENOKNO() {
    KreatorZestawienOkno window;
    // Any ending other than completion is reported as cancelled. The check box state is returned
    // in both cases, so the caller must look at GLOBALRESPONSE first.
    if (window.Run() != temba::RequestCompleted) {
        temba::GLOBALRESPONSE = temba::RequestCancelled;
    }
    return window.showEditor();
}

void KREATORZESTAWIEN() {
    if (vorrun::POBIERZUPRAWNIENIE("RapObrStanMagKreator") != 1) {
        vorrun::MSG_OSTRZEZENIE("Brak uprawnień do kreatora zestawień!");
        return;
    }
    // Both globals outlive the window, so fields and options of a statement handled earlier would
    // otherwise be mixed into the new report.
    Q1().clear();
    QU1() = QU1Group{};
    const std::uint8_t showEditor = KREATORZESTAWIENOKNO();
    if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
        return;
    }
    if (showEditor == 1) {
        // The report is already saved by now, so the closing message follows whatever was done in
        // ANALIZATOR.
        ANALIZATOR(2);
    }
    vorrun::MSG_INFORMACJA(
        "Raport został pomyślnie utworzony i jest dostępny pod klawiszem [Wydruki]");
}

}  // namespace qv::wizard
