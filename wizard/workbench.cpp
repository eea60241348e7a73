// The wizard's workbench.

#include "wizard/workbench.h"
#include "platform/runtime/values/text.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/output_state.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/window_shape.h"
#include "platform/db/result_channel.h"
#include "platform/os/os.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "wizard/export.h"
#include "wizard/field_chooser.h"
#include "wizard/generacja_raportu.h"
#include "wizard/option_rules.h"
#include "wizard/prompts.h"
#include "wizard/query.h"
#include "wizard/result_list.h"
#include "wizard/runner.h"
#include "wizard/statement_rows.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

using temba::Level;
using win::Kind;
using Byte = std::uint8_t QU1Group::*;

// Indexed by IKONA, which fieldIcon keeps within 0 to 5: none, the two sort directions, the sum,
// then the sum with each direction. A field with SORTOWANIE 2 and TOTAL 1 has IKONA 5 and gets the
// last name. The order here and the arithmetic in fieldIcon must change together.
constexpr std::array<const char*, 6> kIcons = {
    "", "~rosnaco1.ico", "~malejaco1.ico", "~suma2.ico", "~sumarosnaco.ico", "~sumamalejaco.ico"};

void stop(const std::string& text);

// Identifiers are held as double. The cast drops the fraction, so 12.0 goes into the SQL text as
// "12", where std::to_string on the double would give "12.000000".
std::string whole(double id) {
    return std::to_string(static_cast<long long>(id));
}

// An option of QU1 bound to a check box, or to a choice when it has captions.
struct BoundOption {
    // The control's name in the window. showValues looks some controls up by this text through
    // option(), so a renamed entry needs the same change there.
    const char* use;
    const char* caption;
    int tab;  // 0 … 5
    // A pointer to a member, so that one loop in takeValues and one in showValues can move every
    // option between QU1 and the window.
    Byte field;
    // Empty makes the option a check box with the values 0 and 1. Otherwise the position of the
    // chosen caption, from 0, is the value kept in the field.
    std::vector<const char*> choices = {};
};

// Built once, on the first call, and handed out by reference. options_ keeps pointers to these
// elements for as long as the window lives, so the vector must stay constant. The order of the
// entries is also the order in which buildTabs creates the controls.
const std::vector<BoundOption>& boundOptions() {
    // Caption order is part of the data: for GRUPUJ2 the third caption stores 2. Inserting or
    // reordering captions changes what an already stored number selects.
    static const std::vector<BoundOption> all = {
        {"?QU1:FILTR0",
         "Pokazuj artykuły",
         0,
         &QU1Group::FILTR0,
         {"Widoczne lub zazn w liście", "Z bieżącego mag.", "Ze wszystkich mag.",
          "Widoczne lub zazn w liście ze wszyst. mag."}},
        {"?QU1:FILTR5", "Towary", 0, &QU1Group::FILTR5},
        {"?QU1:FILTR6", "Usługi", 0, &QU1Group::FILTR6},
        {"?QU1:FILTR7", "Opakowania", 0, &QU1Group::FILTR7},
        {"?QU1:FILTR8", "Produkty", 0, &QU1Group::FILTR8},
        {"?QU1:FILTR9", "Materiały", 0, &QU1Group::FILTR9},
        {"?QU1:USUWAJPUSTENAGLOWKI", "Usuwaj artykuły bez pozycji dokumentów", 0,
         &QU1Group::USUWAJPUSTENAGLOWKI},
        {"?QU1:FILTR1",
         "Pokazuj pozycje",
         0,
         &QU1Group::FILTR1,
         {"Przychodowe i rozchodowe", "Przychodowe", "Rozchodowe"}},
        {"?QU1:FILTR3", "", 0, &QU1Group::FILTR3, {"Pierwotne i korekty", "Pierwotne", "Korekty"}},
        {"?QU1:FILTR4",
         "",
         0,
         &QU1Group::FILTR4,
         {"Dokumentów handl. i mag.", "Dokumentów handl", "Bez dokum.handl."}},
        {"?QU1:WYBORKONTR2", "Pokazuj pozycje z wybranych dokumentów handlowych", 1,
         &QU1Group::WYBORKONTR2},
        {"?QU1:KONTRWYBRANY2", "Dokumenty wybrane", 1, &QU1Group::KONTRWYBRANY2},
        {"?QU1:WYBORKONTR3", "Pokazuj pozycje z wybranych dokumentów magazynowych", 1,
         &QU1Group::WYBORKONTR3},
        {"?QU1:KONTRWYBRANY3", "Dokumenty wybrane", 1, &QU1Group::KONTRWYBRANY3},
        {"?QU1:WYBORKONTR1", "Pokazuj pozycje dokumentów dla wybranych kontrahentów", 1,
         &QU1Group::WYBORKONTR1},
        {"?QU1:KONTRWYBRANY1", "Kontrahenci wybrani", 1, &QU1Group::KONTRWYBRANY1},
        {"?QU1:GRUPUJ1", "Grupuj wg magazynu", 2, &QU1Group::GRUPUJ1},
        {"?QU1:PAGEGR1", "Zaczynaj magazyn od nowej strony (przy drukowaniu)", 2,
         &QU1Group::PAGEGR1},
        {"?QU1:LP1", "Licznik magazynów (przy drukowaniu)", 2, &QU1Group::LP1},
        {"?QU1:GRUPUJ2",
         "Grupowanie",
         2,
         &QU1Group::GRUPUJ2,
         {"brak", "wg kategorii asortymentowej", "wg kategorii wielopoziomowej"}},
        {"?QU1:PAGEGR2", "Zaczynaj kategorię od nowej strony (przy drukowaniu)", 2,
         &QU1Group::PAGEGR2},
        {"?QU1:LP2", "Licznik kategorii (przy drukowaniu)", 2, &QU1Group::LP2},
        {"?QU1:ZERUJLP2", "Zeruj przy nowym magazynie", 2, &QU1Group::ZERUJLP2},
        {"?QU1:GRUPUJ3", "Grupuj wg artykułu", 2, &QU1Group::GRUPUJ3},
        {"?QU1:POMINPOZYCJE3", "Pomiń pozycje, pokazuj podsumowania", 2, &QU1Group::POMINPOZYCJE3},
        {"?QU1:PAGEGR3", "Zaczynaj artykuł od nowej strony (przy drukowaniu)", 2,
         &QU1Group::PAGEGR3},
        {"?QU1:LP3", "Licznik artykułów (przy drukowaniu)", 2, &QU1Group::LP3},
        {"?QU1:ZERUJLP3", "Zeruj przy nowej kategorii", 2, &QU1Group::ZERUJLP3},
        {"?QU1:LP4", "Licznik pozycji  (przy drukowaniu)", 2, &QU1Group::LP4},
        {"?QU1:ZERUJLP4", "Zeruj przy nowym artykule", 2, &QU1Group::ZERUJLP4},
        {"?QU1:RODZAJRAPORTU",
         "Rodzaj raportu",
         3,
         &QU1Group::RODZAJRAPORTU,
         {"Raport", "Eksport do programu Excel (XLS)", "Eksport do programu Excel (CSV)",
          "Eksport do pliku tekstowego"}},
        {"?QU1:STYLRAPORTU",
         "Styl raportu",
         3,
         &QU1Group::STYLRAPORTU,
         {"Styl klasyczny", "Styl tablicowy"}},
        {"?QU1:ROZMIARNAGLOWKA",
         "Rozmiar nagłówka",
         3,
         &QU1Group::ROZMIARNAGLOWKA,
         {"1 linia", "2 linie"}},
        {"?QU1:EKSPORTUJNAGLOWKI", "Eksportuj nagłówki", 3, &QU1Group::EKSPORTUJNAGLOWKI},
        {"?QU1:OTWORZPROGRAM", "Podgląd wyniku", 3, &QU1Group::OTWORZPROGRAM},
        {"?QU1:ZAPYTAJID1", "Zapytaj przed wydrukiem", 4, &QU1Group::ZAPYTAJID1},
        {"?QU1:ZAPYTAJID3", "Zapytaj przed wydrukiem", 4, &QU1Group::ZAPYTAJID3},
        {"?QU1:DRUKUJNAGLOWEK",
         "Drukuj nagłówek i logo",
         4,
         &QU1Group::DRUKUJNAGLOWEK,
         {"brak", "nagłówek tekstowy", "graficzne logo ", "nagłówek i logo"}},
    };
    return all;
}

// The position is the index used by BoundOption::tab and tabs_. No bound option uses 5; that tab
// gets its record limit controls directly in buildTabs.
constexpr std::array<const char*, 6> kTabs = {
    "Filtrowanie", "Filtrowanie cd.", "Grupowanie", "Raport", "Inne", "Wyświetlanie"};

// The editor of one statement. The settings live in shared state: QU1 for the options, Q1 for the
// chosen fields in column order, LIS for the loaded rows and the report's record buffer for its
// name. The controls hold only a copy, read by takeValues and written back by showValues, so a
// handler works on the shared state between these two calls.
class AnalizatorWindow : public framework::WindowShape {
  public:
    explicit AnalizatorWindow(std::uint8_t mode)
        : WindowShape("Analizator", "Generator zestawień asortymentowych"), mode_(mode) {}

    // Stays 0 until save has stored the statement, so closing the window any other way reports 0.
    std::uint8_t result() const { return result_; }

    // Each accepted control takes the same path: the window's values go into the shared state, one
    // handler acts on them, and the state goes back to the window. The base class gets the event
    // last, after the handler has finished.
    Level TakeAccepted() override {
        const int field = event().field;
        takeValues();
        // Bound options are tried first because they are found by table; what matches none of the
        // controls named here falls through to buttonAccepted.
        if (const auto option = optionOf(field)) {
            optionAccepted(*option);
        } else if (field == up_ || field == down_) {
            move(field == up_ ? -1 : 1);
        } else if (field == ascending_ || field == descending_) {
            sortMark(field == ascending_ ? 1 : 2);
        } else if (field == sum_) {
            sumMark();
        } else if (field == choose_) {
            chooseFields();
        } else if (field == configure_ || field == fieldList_) {
            editField(field == configure_);
        } else {
            buttonAccepted(field);
        }
        // Rules and handlers change QU1 and Q1 behind the controls. Without this write-back the
        // next takeValues would read the old control values and undo those changes.
        showValues();
        // Columns must follow the order of Q1 before the next event, because takeColumnWidths
        // assigns widths to fields purely by position.
        layOutColumns();
        return WindowShape::TakeAccepted();
    }

    Level TakeNewSelection() override {
        // The sheet's value counts tabs from 1, as the "1" set in buildTabs, so "3" is the
        // grouping tab. The grouping rules run on entry because options on other tabs may have
        // changed since.
        if (event().field == sheet_ && form().value(sheet_) == "3") {
            takeValues();
            ruleR1();
            ruleR2();
            // False because no option was accepted here; optionAccepted passes true when the user
            // has just changed GRUPUJ3.
            ruleR3(false);
            showValues();
        }
        return WindowShape::TakeNewSelection();
    }

  protected:
    std::string HelpTopic() const override { return "rap_obrstanmag_edytor.htm"; }

    Level LoadWindow() override {
        // A statement opened with mode 0 runs no query by itself; in the other modes refresh works
        // from the start.
        active_ = mode_ != 0;
        // Must come first: the control numbers used below are 0 until build has stored them.
        build();
        loadNames();
        // The mark for chosen contractors is cleared at every opening, while KONTRWYBRANY2 and
        // KONTRWYBRANY3 keep their values.
        QU1().KONTRWYBRANY1 = 0;
        if (Q1().empty()) {
            // Starting values only for a statement without fields. One that has fields keeps its
            // own filters, even when all five are 0.
            QU1().FILTR5 = QU1().FILTR6 = QU1().FILTR7 = QU1().FILTR8 = QU1().FILTR9 = 1;
            QU1().ROZMIARNAGLOWKA = 1;
        }
        status_ = Q1().empty()
                      ? "Wynik zapytania [Proszę wybrać pola do wyświetlania], [F5 - Odśwież listę]"
                      : "Wynik zapytania [F5 - Odśwież listę]";
        // The check box has no field of its own in QU1: TOP equal to 0 means no limit, so the tick
        // is worked out from it.
        locTop_ = QU1().TOP != 0 ? 1 : 0;
        // The same two positions that toggleFullScreen restores when it leaves full screen; change
        // them in both places.
        form().control(status_ctl_).y = 172;
        form().control(resultList_).y = 184;
        layOutColumns();
        showValues();
        // Posted instead of called, so the first query starts from TakeEvent once the window is
        // loaded and filled.
        if (mode_ == 2) {
            form().post(win::event::User + 1);
        }
        return Level::Benign;
    }

    Level TakeEvent() override {
        // The window's own event, posted by LoadWindow in mode 2. It is still passed on to the
        // base class afterwards.
        if (event().code == win::event::User + 1) {
            refresh();
        }
        return WindowShape::TakeEvent();
    }

  private:
    // Stores the number of each control for the comparisons in TakeAccepted and buttonAccepted. A
    // new button needs a member here, a branch there and, if it depends on the chosen fields, a
    // place in showValues.
    void build() {
        win::Window& w = form();
        name_ = w.add(Kind::Entry, "?RAP:NAZWA");
        // The same length of 50 at which takeValues cuts the name.
        w.control(name_).picture = "s50";
        fieldList_ = w.add(Kind::List, "?ListaPol", "Lista pól");
        w.control(fieldList_).format = "20L(2)|MI~Nazwa Pola~@s100@#2#100L(2)|M~Tabela~@s50@";
        w.control(fieldList_).extra["icons"] =
            "~rosnaco1.ico|~malejaco1.ico|~suma2.ico|"
            "~sumarosnaco.ico|~sumamalejaco.ico";
        up_ = w.add(Kind::Button, "?Gora");
        down_ = w.add(Kind::Button, "?Dol");
        ascending_ = w.add(Kind::Button, "?Rosnaco");
        descending_ = w.add(Kind::Button, "?Malejaco");
        sum_ = w.add(Kind::Button, "?Suma");
        choose_ = w.add(Kind::Button, "?WyborPol", "Wybór  pól");
        configure_ = w.add(Kind::Button, "?KonfiguracjaPola", "Konfiguracja pola");
        buildTabs(w);
        status_ctl_ = w.add(Kind::String, "?Status");
        resultList_ = w.add(Kind::List, "?Wynik");
        fullScreen_ = w.add(Kind::Button, "?PelnyEkran", "Wynik na pełny ekran");
        generate_ = w.add(Kind::Button, "?Generuj", "Generuj raport");
        refresh_ = w.add(Kind::Button, "?Odswiez", "Odśwież");
        // Four keys after F1, which is the F5 named in the status text.
        w.control(refresh_).keyCode = win::key::F1 + 4;
        sqlPreview_ = w.add(Kind::Button, "?PodgladSQL", "Podgląd SQL");
        showResult_ = w.add(Kind::Button, "?PokazWynik", "Pokaż wynik zapytania");
        ok_ = w.add(Kind::Button, "?OK", "Zatwierdz");
        w.control(ok_).keyCode = win::key::F10;
        w.control(ok_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Cancel", "Rezygnuj");
        w.control(cancelButton).keyCode = win::key::Esc;
        // buttonAccepted has no branch for this button; its response is registered with the base
        // class here instead.
        AddItem(cancelButton, temba::RequestCancelled);
    }

    // The sheet comes first, then the tabs, then their contents, since each control is added with
    // the number of its parent.
    void buildTabs(win::Window& w) {
        sheet_ = w.add(Kind::Sheet, "?Sheet");
        w.setValue(sheet_, "1");
        for (std::size_t i = 0; i < kTabs.size(); ++i) {
            tabs_[i] = w.add(Kind::Tab, "?Tab" + std::to_string(i + 1), kTabs[i], sheet_);
        }
        for (const BoundOption& option : boundOptions()) {
            addOption(w, option);
        }
        chooseTrade_ = w.add(Kind::Button, "?WybierzDH", "Wybierz dokumenty handlowe", tabs_[1]);
        chooseWarehouse_ =
            w.add(Kind::Button, "?WybierzDM", "Wybierz dokumenty magazynowe", tabs_[1]);
        chooseContractors_ =
            w.add(Kind::Button, "?WybierzKontrahentow", "Wybierz kontrahentów", tabs_[1]);
        title_ = w.add(Kind::Entry, "?QU1:NAGLOWEKRAPORTU", "Tytuł raportu", tabs_[3]);
        texts_ = w.add(Kind::Button, "?Opisy", "Opisy nagłówka i podsumowania raportu", tabs_[3]);
        file_ = w.add(Kind::Entry, "?QU1:NAZWAPLIKU", "Nazwa pliku", tabs_[3]);
        fileButton_ = w.add(Kind::Button, "?WybierzPlik", "...", tabs_[3]);
        w.add(Kind::Prompt, "?NAZWA1:Prompt", "Kontrahent, dla nazw, indeksów i cen indywidualnych",
              tabs_[4]);
        name1_ = w.add(Kind::Entry, "?NAZWA1", {}, tabs_[4]);
        // Disabled because the user does not type here: the text comes from name1, which follows
        // the contractor chosen with the button beside it. The price entry below works the same
        // way with name2.
        w.disable(name1_);
        contractorButton_ = w.add(Kind::Button, "?WybierzKontrahenta", "...", tabs_[4]);
        w.add(Kind::Prompt, "?NAZWA2:Prompt", "Rubryka cenowa dla cen sprzedaży", tabs_[4]);
        name2_ = w.add(Kind::Entry, "?NAZWA2", {}, tabs_[4]);
        w.disable(name2_);
        priceButton_ = w.add(Kind::Button, "?WybierzCene", "...", tabs_[4]);
        // Not in boundOptions, as it is backed by locTop_ and not by a field of QU1.
        locTopCtl_ = w.add(Kind::Check, "?LOC_TOP",
                           "Ograniczaj podgląd do wybranej ilości rekordów", tabs_[5]);
        topPrompt_ = w.add(Kind::Prompt, "?QU1:TOP:Prompt", "Ilość rekordów", tabs_[5]);
        top_ = w.add(Kind::Entry, "?QU1:TOP", {}, tabs_[5]);
    }

    // Registers one control per option in options_. For a choice that is the group and not its
    // radio buttons, so optionOf and takeValues deal with a single number.
    void addOption(win::Window& w, const BoundOption& option) {
        const int parent = tabs_[static_cast<std::size_t>(option.tab)];
        if (option.choices.empty()) {
            options_.push_back({w.add(Kind::Check, option.use, option.caption, parent), &option});
            return;
        }
        const int group = w.add(Kind::Option, option.use, option.caption, parent);
        for (std::size_t i = 0; i < option.choices.size(); ++i) {
            const int radio =
                w.add(Kind::Radio, std::string(option.use) + ":Radio" + std::to_string(i + 1),
                      option.choices[i], group);
            // The radio's value is its caption's position, so choosing "wg kategorii
            // wielopoziomowej" gives the GRUPUJ2 group the value "2".
            w.control(radio).radioValue = std::to_string(i);
        }
        options_.push_back({group, &option});
    }

    // Nothing found means the control is not a bound option, and TakeAccepted goes on to compare
    // it with the buttons.
    std::optional<const BoundOption*> optionOf(int field) const {
        for (const auto& [control, option] : options_) {
            if (control == field) {
                return option;
            }
        }
        return std::nullopt;
    }

    // The window's values into their fields.
    void takeValues() {
        win::Window& w = form();
        for (const auto& [control, option] : options_) {
            // atoi turns an empty or non-numeric value into 0, so an unset control counts as
            // switched off or as the first choice.
            QU1().*(option->field) = static_cast<std::uint8_t>(std::atoi(w.value(control).c_str()));
        }
        // The three texts are cut to 50, 200 and 260 characters. chooseFile uses the same 260 for
        // the file name.
        temba::raport().NAZWA = temba::cutString(clipped(w.value(name_)), 50);
        QU1().NAGLOWEKRAPORTU = temba::cutString(w.value(title_), 200);
        QU1().NAZWAPLIKU = temba::cutString(w.value(file_), 260);
        locTop_ = w.value(locTopCtl_) == "1" ? 1 : 0;
        QU1().TOP = std::atoi(w.value(top_).c_str());
        takeColumnWidths();
    }

    // Widths the user gave the result list's columns: "Lp" into QU1:SZEROKOSCLP, the fields'
    // into their entries.
    void takeColumnWidths() {
        // The list's format string is the only place where a width dragged by the user can be read
        // back.
        const std::vector<std::int32_t> widths =
            listColumnWidths(form().control(resultList_).format);
        // One width for "Lp" and one for each of the kListColumns columns that layOutColumns
        // writes, used or not. Any other count, including the empty result for a format that
        // cannot be read, leaves the stored widths alone.
        if (widths.size() != kListColumns + 1) {
            return;
        }
        QU1().SZEROKOSCLP = widths[0];
        // The "Lp" column takes widths[0], so the first field reads widths[1]. Columns beyond the
        // last field have no entry in Q1 and are passed over.
        for (std::size_t i = 0; i < Q1().size() && i < kListColumns; ++i) {
            Q1()[i].SZEROKOSCKOLUMNY = widths[i + 1];
        }
    }

    // The fields into the window, with the control states.
    void showValues() {
        win::Window& w = form();
        // Taken once from the state before any control is touched, so all the switches below
        // follow the same picture.
        const DependentStates s = dependentStates();
        for (const auto& [control, option] : options_) {
            w.setValue(control, std::to_string(QU1().*(option->field)));
        }
        w.setValue(name_, clipped(temba::raport().NAZWA.str()));
        w.setValue(title_, QU1().NAGLOWEKRAPORTU);
        w.setValue(file_, QU1().NAZWAPLIKU);
        w.setValue(name1_, name1);
        w.setValue(name2_, name2);
        w.setValue(locTopCtl_, std::to_string(locTop_));
        w.setValue(top_, std::to_string(QU1().TOP));
        w.setValue(status_ctl_, status_);
        // The limit can be edited only while its box is ticked.
        enable(top_, locTop_ == 1);
        enable(topPrompt_, locTop_ == 1);
        enable(option("?QU1:PAGEGR1"), s.warehouseOptions);
        enable(option("?QU1:LP1"), s.warehouseOptions);
        enable(option("?QU1:PAGEGR2"), s.categoryOptions);
        enable(option("?QU1:LP2"), s.categoryOptions);
        enable(option("?QU1:PAGEGR3"), s.articleOptions);
        enable(option("?QU1:LP4"), s.positionCounter);
        for (int c : {contractorButton_, option("?QU1:ZAPYTAJID1")}) {
            enable(c, s.contractorRow);
        }
        for (int c : {priceButton_, option("?QU1:ZAPYTAJID3")}) {
            enable(c, s.priceRow);
        }
        enable(chooseContractors_, QU1().WYBORKONTR1 == 1);  // S1
        enable(chooseTrade_, QU1().WYBORKONTR2 == 1);
        enable(chooseWarehouse_, QU1().WYBORKONTR3 == 1);
        // These all need at least one chosen field. With Q1 empty the tabs are disabled below as
        // well.
        for (int c : {generate_, sqlPreview_, refresh_, configure_, up_, down_, ascending_,
                      descending_, sum_}) {  // S2
            enable(c, s.anyField);
        }
        for (int tab : tabs_) {
            enable(tab, s.anyField);
        }
        // With the tabs and most buttons off, the focus goes to the button that leads on: choosing
        // fields.
        if (!s.anyField) {
            w.select(choose_);
        }
        reportKindStates();
        showFieldList();
    }

    // S3: the tab "Raport" by the kind of result.
    void reportKindStates() {
        // 0 is the printed report, which needs a title and style. The other kinds write a file, so
        // they show the file name and export options instead. The choice of kind itself is in
        // neither list and stays visible.
        const bool printout = QU1().RODZAJRAPORTU == 0;
        for (int c : {title_, option("?QU1:STYLRAPORTU"), option("?QU1:ROZMIARNAGLOWKA"), texts_}) {
            show(c, printout);
        }
        for (int c :
             {file_, fileButton_, option("?QU1:EKSPORTUJNAGLOWKI"), option("?QU1:OTWORZPROGRAM")}) {
            show(c, !printout);
        }
    }

    void showFieldList() {
        win::Control& list = form().control(fieldList_);
        // Remembered because the rows are rebuilt from nothing; otherwise each accepted control
        // would lose the user's place.
        const int current = list.current;
        list.rows.clear();
        for (Q1Entry& f : Q1()) {
            // Worked out again at every display, so the icon follows SORTOWANIE and TOTAL and no
            // handler has to set it. Row n always shows Q1 entry n - 1, which selected relies on.
            f.IKONA = fieldIcon(f.SORTOWANIE, f.TOTAL);
            list.rows.push_back({win::Cell({}, kIcons[static_cast<std::size_t>(f.IKONA)]),
                                 win::Cell(f.NAZWAPOLA), win::Cell(f.TABELA)});
        }
        // After fields are removed the old position may lie past the end: 5 with three rows left
        // becomes 3, and with no rows it becomes 0.
        list.current = std::min(current, static_cast<int>(list.rows.size()));
        if (list.current == 0 && !list.rows.empty()) {
            list.current = 1;
        }
    }

    void enable(int control, bool on) { on ? form().enable(control) : form().disable(control); }
    void show(int control, bool on) { on ? form().unhide(control) : form().hide(control); }

    // Finds a control by its name, for options whose numbers are kept only in options_.
    int option(std::string_view use) const { return form().feq(use); }

    // The selected field, from 0; nothing when none.
    std::optional<std::size_t> selected() const {
        // The list counts rows from 1 and uses 0 for no selection. The check against Q1 guards the
        // index that callers use without testing it again.
        const int row = form().control(fieldList_).current;
        if (row < 1 || row > static_cast<int>(Q1().size())) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(row - 1);
    }

    // Called after takeValues, so the rules already see the new value in QU1. The option is
    // recognised by the field it is bound to; options without a branch need nothing beyond being
    // stored.
    void optionAccepted(const BoundOption* o) {
        if (o->field == &QU1Group::GRUPUJ1 || o->field == &QU1Group::PAGEGR1) {
            ruleR1();
        } else if (o->field == &QU1Group::GRUPUJ2) {
            ruleR2();
        } else if (o->field == &QU1Group::GRUPUJ3) {
            ruleR3(true);
        } else if (o->field == &QU1Group::POMINPOZYCJE3) {
            ruleR4();
        } else if (o->field == &QU1Group::USUWAJPUSTENAGLOWKI || o->field == &QU1Group::LP4) {
            ruleR5();
        } else if (o->field == &QU1Group::WYBORKONTR2 || o->field == &QU1Group::WYBORKONTR3) {
            ruleR5();
            // Switching the filter off also drops the mark that documents were chosen, so
            // switching it on again starts without a selection.
            if (QU1().WYBORKONTR2 == 0) {
                QU1().KONTRWYBRANY2 = 0;
            }
            if (QU1().WYBORKONTR3 == 0) {
                QU1().KONTRWYBRANY3 = 0;
            }
        } else if (o->field == &QU1Group::WYBORKONTR1) {
            if (QU1().WYBORKONTR1 == 0) {
                QU1().KONTRWYBRANY1 = 0;
            }
        } else if (o->field == &QU1Group::FILTR1 || o->field == &QU1Group::FILTR3 ||
                   o->field == &QU1Group::FILTR4) {
            // The rule is told which of the three filters the user has just changed.
            ruleR6(o->field);
        } else if (o->field == &QU1Group::RODZAJRAPORTU) {
            // Keeps the extension in step with the kind: "lista.xls" becomes "lista.csv" when CSV
            // is chosen. For the printed report the name comes back unchanged.
            QU1().NAZWAPLIKU =
                exportFileName(QU1().NAZWAPLIKU, QU1().RODZAJRAPORTU, temba::glo().CUDOCUMENTS);
        }
    }

    void move(int by) {
        const auto at = selected();
        if (!at) {
            return;
        }
        // Signed on purpose: moving the first field up gives -1, which the next test rejects,
        // where an unsigned index would wrap round to a huge number.
        const auto to = static_cast<long>(*at) + by;
        if (to < 0 || to >= static_cast<long>(Q1().size())) {
            return;
        }
        // The whole entries change places, so sorting, sum, filter and width travel with the
        // field. The order of Q1 is also the order of the result columns.
        std::swap(Q1()[*at], Q1()[static_cast<std::size_t>(to)]);
        // The selection follows the moved field, so it can be moved several places by repeated
        // presses. From row 3 upwards, to is 1 and the new row is 2.
        form().control(fieldList_).current = static_cast<int>(to) + 1;
    }

    void sortMark(std::uint8_t direction) {
        const auto at = selected();
        if (!at) {
            return;
        }
        Q1Entry& f = Q1()[*at];
        if (f.PODLEGA_WARUNKOM == 0) {
            vorrun::MSG_INFORMACJA(
                "Pole to jest obliczane dynamicznie|i nie może być użyte jako warunek "
                "sortujący!");
            return;
        }
        // A second press of the same direction clears the mark, and the other direction replaces
        // it: 1 with 2 pressed gives 2, and 2 with 2 pressed gives 0.
        f.SORTOWANIE = f.SORTOWANIE == direction ? 0 : direction;
        form().select(fieldList_);
    }

    void sumMark() {
        const auto at = selected();
        if (!at) {
            return;
        }
        Q1Entry& f = Q1()[*at];
        if (f.PODLEGA_WARUNKOM == 0) {
            vorrun::MSG_INFORMACJA(
                "Pole to jest obliczane dynamicznie|i nie może być użyte w warunku sumującym !");
            return;
        }
        // Reached only by fields that may take part in conditions; of those, only the types "dec"
        // and "int" can carry a sum.
        if (f.TYPDANYCH != "dec" && f.TYPDANYCH != "int") {
            vorrun::MSG_OSTRZEZENIE("Sumować można jedynie pola numeryczne!");
            return;
        }
        // Works as a switch. Fields that isAveragedField accepts get 10 and others 1; fieldIcon
        // tests only for non-zero, so both show the sum icon.
        f.TOTAL = f.TOTAL != 0 ? 0 : (isAveragedField(f.KOD) ? 10 : 1);
        form().select(fieldList_);
    }

    void chooseFields() {
        WYBIERZPOLA(1, QU1().ZRODLO);
        availabilityAfterChoice(name1, name2);
        refresh();
    }

    void editField(bool configuration) {
        const auto at = selected();
        if (!at) {
            return;
        }
        // The dialog works on a copy, so a cancelled edit leaves the entry in Q1 as it was.
        Q1Entry f = Q1()[*at];
        if (configuration) {
            // Apostrophes in the filter are swapped for backquotes while the dialog is open and
            // swapped back after it is accepted: ='A' is edited as =`A`. A backquote typed by the
            // user therefore also ends up as an apostrophe.
            std::replace(f.FILTR.begin(), f.FILTR.end(), '\'', '`');
        }
        if (EdycjaPola(f) != temba::RequestCompleted) {
            return;
        }
        if (configuration) {
            std::replace(f.FILTR.begin(), f.FILTR.end(), '`', '\'');
        }
        Q1()[*at] = std::move(f);
        // Needed after an accepted edit, as the width, alignment, heading or picture of the column
        // may have changed.
        layOutColumns();
    }

    void buttonAccepted(int field) {
        if (field == refresh_) {
            // An explicit request ends the waiting state of a statement opened with mode 0. From
            // then on the pickers and the field chooser reload the list too.
            active_ = true;
            refresh();
        } else if (field == showResult_) {
            refresh();
        } else if (field == sqlPreview_) {
            active_ = true;
            vorrun::ERRORWIN(GENERATEQUERY(), "Podgląd zapytanie");
        } else if (field == generate_) {
            active_ = true;
            generate();
        } else if (field == fullScreen_) {
            toggleFullScreen();
        } else if (field == texts_) {
            NAGLOWEKSTOPKARAPORTU();
        } else if (field == fileButton_) {
            chooseFile();
        } else if (field == contractorButton_) {
            pickContractor();
        } else if (field == priceButton_) {
            pickPrice();
        } else if (field == chooseContractors_) {
            markContractors();
        } else if (field == chooseTrade_ || field == chooseWarehouse_) {
            pickDocuments(field == chooseTrade_);
        } else if (field == locTopCtl_) {
            // Ticking the box proposes 10 records and unticking it writes 0, the value for no
            // limit. takeValues has already updated locTop_ by this point.
            QU1().TOP = locTop_ == 1 ? 10 : 0;  // S4
        } else if (field == ok_) {
            save();
        }
    }

    // The result list over the whole window, or back under the upper controls.
    void toggleFullScreen() {
        fullScreen_on_ = !fullScreen_on_;
        win::Window& w = form();
        for (int c : {name_, fieldList_, up_, down_, ascending_, descending_, sum_, choose_,
                      configure_, sheet_}) {
            show(c, !fullScreen_on_);
        }
        w.control(status_ctl_).y = fullScreen_on_ ? 24 : 172;
        win::Control& list = w.control(resultList_);
        list.y = fullScreen_on_ ? 36 : 184;
        // The list fills the space down to 18 units above the bottom edge: in a window 400 high
        // that is 346 in full screen and 198 otherwise. max keeps a very low window from giving a
        // negative height.
        list.height = std::max(0, w.geometry().height - list.y - 18);
    }

    void loadNames() {
        // Only the identifiers belong to the statement, so the names shown are read again at
        // opening. An identifier of 0 means nothing is chosen and leaves the name empty.
        if (QU1().ID1 > 0) {
            name1 = vorrun::FUNCSQL("select nazwa from kontrahent where id_kontrahenta=" +
                                    whole(QU1().ID1));
        }
        if (QU1().ID3 > 0) {
            name2 = vorrun::FUNCSQL("select nazwa from cena where id_ceny=" + whole(QU1().ID3));
        }
    }

    // The result list's columns from Q1: the row number, then one per field, hidden beyond.
    void layOutColumns() {
        std::string format = std::to_string(QU1().SZEROKOSCLP) + "R(2)|M~Lp~";
        // All kListColumns columns are written each time, an unused one as "0L(2)|M~~@@". The
        // fixed count is what lets takeColumnWidths recognise its own format.
        for (std::size_t i = 0; i < kListColumns; ++i) {
            const bool used = i < Q1().size();
            const Q1Entry* f = used ? &Q1()[i] : nullptr;
            const char justification = !used                ? 'L'
                                       : f->WYROWNANIE == 1 ? 'C'
                                       : f->WYROWNANIE == 2 ? 'R'
                                                            : 'L';
            // Width, alignment, heading between tildes, picture between at signs: listColumnWidths
            // reads this back, so both must change together.
            format += std::to_string(used ? f->SZEROKOSCKOLUMNY : 0) + justification + "(2)|M~" +
                      (used ? f->NAZWAPOLA : std::string()) + "~@" +
                      (used ? f->MASKA : std::string()) + "@";
        }
        form().control(resultList_).format = format;
    }

    // The refresh of the result list; false when it did not load.
    bool refresh() {
        // Lets handlers call refresh freely: until the window is active it does nothing and
        // reports that nothing was loaded.
        if (!active_) {
            return false;
        }
        // 1 means a contractor is needed and 2 a price. The press of the matching button is posted
        // as if the user had made it, and its handler calls refresh again once a record is chosen.
        // Any non-zero answer ends this attempt.
        const std::uint8_t check = KONTROLAPRZEDGENERACJA();
        if (check == 1) {
            form().post(win::event::Accepted, contractorButton_);
        } else if (check == 2) {
            form().post(win::event::Accepted, priceButton_);
        }
        if (check != 0) {
            return false;
        }
        const ClockTime started = clockNow();
        layOutColumns();
        const bool loaded = loadResultList();
        // Shown whether or not loading succeeded, so the list on screen always matches what LIS
        // holds now.
        showResultRows();
        const long long elapsed = clockNow() - started;
        // Only the text is prepared here; showValues puts it on the window.
        status_ =
            "Wynik zapytania [Ilość rekordów: " + std::to_string(LIS().size()) +
            "], [Czas wykonania: " + Picture("@t4").format(static_cast<std::int64_t>(elapsed)) +
            "], [F5 - Odśwież listę]";
        return loaded;
    }

    void showResultRows() {
        win::Control& list = form().control(resultList_);
        list.rows.clear();
        for (const LisRow& row : LIS()) {
            // A row with LP 0 gets an empty number cell.
            win::Row cells{win::Cell(row.LP == 0 ? std::string() : std::to_string(row.LP))};
            // Stops at the number of fields or of columns, whichever is smaller, so row.P is not
            // read past the columns in use.
            for (std::size_t i = 0; i < Q1().size() && i < kListColumns; ++i) {
                cells.emplace_back(row.P[i]);
            }
            list.rows.push_back(std::move(cells));
        }
    }

    void generate() {
        switch (QU1().RODZAJRAPORTU) {
            case 0:
                // Each generated report starts from one copy, whatever an earlier print left in
                // the shared setting.
                temba::glo().ILOSCKOPII = 1;
                GeneracjaRaportu(1);
                break;
            case 1:
            case 2:
            case 3:
                exportResult();
                break;
            default:
                break;
        }
    }

    void exportResult() {
        // The export writes the loaded result list, so it is reloaded first to match the current
        // options. A refused check or a failed load ends the export here.
        if (!refresh()) {
            return;
        }
        const std::uint8_t kind = QU1().RODZAJRAPORTU;
        // A blank name is replaced by one made from the clock reading: for kind 1 and a reading of
        // 4512345 it is "exc4512345.xls" in the documents folder. It is stored in QU1, so the user
        // sees it afterwards.
        if (clipped(QU1().NAZWAPLIKU).empty()) {
            const std::string stamp = std::to_string(clockNow());
            const char* name = kind == 3 ? "txt" : "exc";
            const char* ext = kind == 1 ? ".xls" : kind == 2 ? ".csv" : ".txt";
            QU1().NAZWAPLIKU = (std::filesystem::path(temba::glo().CUDOCUMENTS) /
                                (std::string(name) + stamp + ext))
                                   .string();
        }
        if (!exportResultList(kind == 1)) {
            return;
        }
        if (QU1().OTWORZPROGRAM != 1) {
            vorrun::MSG_OSTRZEZENIE("Zakończono eksportowanie danych!");
            return;
        }
        // The file is the user's: it is opened with the desktop's program and kept.
        try {
            // Opens the path recorded in the output state, not the one typed in the window. A
            // failure here only shows a message, as the export itself is already done.
            os::osServices().openDocument(clipped(app::outputState().NazwaPlikuEksportu.str()));
        } catch (const std::system_error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
        }
    }

    void chooseFile() {
        const std::uint8_t kind = QU1().RODZAJRAPORTU;
        // The printed report has no file to choose; the filter below covers just the three export
        // kinds.
        if (kind < 1 || kind > 3) {
            return;
        }
        const char* filter = kind == 1   ? "Pliki XLS|*.xls"
                             : kind == 2 ? "Pliki CSV|*.csv"
                                         : "Pliki tekstowe|*.txt";
        const auto file = win::fileDialog({.title = "Zapisz plik jako",
                                           .file = QU1().NAZWAPLIKU,
                                           .filter = filter,
                                           .save = true});
        if (file) {
            QU1().NAZWAPLIKU = temba::cutString(*file, 260);
        }
    }

    void pickContractor() {
        // The browse takes its task from GLOBALREQUEST and answers in GLOBALRESPONSE, so the
        // request is set right before the call and the answer read right after it. The chosen
        // record is then taken from the contractor buffer.
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            QU1().ID1 = temba::kontrahent().ID_KONTRAHENTA;
            name1 = temba::cutString(temba::kontrahent().NAZWA, 100);
            refresh();
        }
    }

    void pickPrice() {
        // The same exchange as in pickContractor, with the price list's own buffer.
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::CENA_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            QU1().ID3 = siblings::cena().ID_CENY;
            name2 = temba::cutString(siblings::cena().NAZWA, 100);
            refresh();
        }
    }

    void markContractors() {
        if (chooseContractors()) {
            refresh();
        }
    }

    void pickDocuments(bool trade) {
        // The same request and response exchange again. Only a completed choice sets the mark for
        // the trade or the warehouse documents; a cancelled one leaves mark and list as they were.
        temba::GLOBALREQUEST = temba::SelectRecord;
        WYBIERZDOKUMENTY(trade);
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            return;
        }
        (trade ? QU1().KONTRWYBRANY2 : QU1().KONTRWYBRANY3) = 1;
        refresh();
    }

    // "Zatwierdz": a new statement asks for its name; a refused save keeps the window open.
    void save() {
        if (mode_ == 1) {
            NAZWARAPORTU();
            if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
                return;
            }
        }
        // True only for the first successful save of a new statement. It decides both how
        // ZAPISZRAPORT stores the record and whether access rows are written.
        const bool created = mode_ == 1 && !saved_;
        if (ZAPISZRAPORT(created ? 1 : 0) != 1) {
            return;
        }
        // Comes after the save because the access rows are built on ID_RAPORTU from the report
        // buffer, which prepareMode had emptied for a new statement.
        if (created) {
            vorrun::MSG_OSTRZEZENIE(
                "Raport został zapisany i jest dostępny pod klawiszem [Wydruki]");
            writeNewReportAccess();
        }
        saved_ = true;
        result_ = 1;
        SetResponse(temba::RequestCompleted);
    }

    std::uint8_t mode_;
    std::uint8_t result_ = 0;
    // While false, refresh returns at once. Set from the mode at opening, then by refreshing,
    // previewing the SQL or generating.
    bool active_ = false;
    bool saved_ = false;
    bool fullScreen_on_ = false;
    std::uint8_t locTop_ = 0;
    // Texts on display: name1 for the contractor and name2 for the price. The similar name1_ and
    // name2_ below are the numbers of the controls that show them.
    std::string name1, name2, status_;
    // Control number with its option; the pointers lead into the static table of boundOptions.
    std::vector<std::pair<int, const BoundOption*>> options_;
    std::array<int, 6> tabs_{};
    // Control numbers given out by the window in build and buildTabs, 0 before that.
    int name_ = 0, fieldList_ = 0, up_ = 0, down_ = 0, ascending_ = 0, descending_ = 0, sum_ = 0;
    int choose_ = 0, configure_ = 0, sheet_ = 0, status_ctl_ = 0, resultList_ = 0;
    int fullScreen_ = 0, generate_ = 0, refresh_ = 0, sqlPreview_ = 0, showResult_ = 0, ok_ = 0;
    int chooseTrade_ = 0, chooseWarehouse_ = 0, chooseContractors_ = 0, title_ = 0, texts_ = 0;
    int file_ = 0, fileButton_ = 0, name1_ = 0, contractorButton_ = 0, name2_ = 0;
    int priceButton_ = 0, locTopCtl_ = 0, topPrompt_ = 0, top_ = 0;
};

// Opening: the statement the mode asks for.
void prepareMode(std::uint8_t mode) {
    // The statement to read is the one whose identifier is already in the report buffer, so the
    // caller must have positioned it.
    if (mode == 0) {
        ODCZYTRAPORTU(static_cast<std::int32_t>(temba::raport().ID_RAPORTU));
    } else if (mode == 1) {
        // A new statement starts with no fields, rows or options left over from the one opened
        // before, since this state is shared and outlives the window.
        Q1().clear();
        LIS().clear();
        QU1() = QU1Group{};
        temba::raport() = temba::RAPORT{};
        temba::raport().NAZWA = "Nowy raport";
        QU1().NAGLOWEKRAPORTU = "Nowy raport";
        QU1().SZEROKOSCLP = 21;
    } else {
        // Any other mode works on the fields and options already in memory and sets only the width
        // of the "Lp" column.
        QU1().SZEROKOSCLP = 21;
    }
    // Set after the reading, so it replaces any source the statement brought along. chooseFields
    // passes it to the field chooser.
    QU1().ZRODLO = "Artykuł";
}

void stop(const std::string& text) {
    win::message(text, "TOVARIX: Błąd", win::Icon::Hand);
}

// Replaces every occurrence. The search goes on behind the inserted text, so a replacement that
// contains the searched text cannot loop. from must not be empty, as an empty text would be found
// again without end.
std::string swapped(std::string name, std::string_view from, std::string_view to) {
    for (std::size_t at = name.find(from); at != std::string::npos;
         at = name.find(from, at + to.size())) {
        name.replace(at, from.size(), to);
    }
    return name;
}

}  // namespace

std::int32_t fieldIcon(std::uint8_t sort, std::uint8_t total) {
    // A sort value above 2 counts as unsorted, which keeps the result within 0 to 5. Sort 1 with
    // total 10 gives 4.
    const std::int32_t s = sort <= 2 ? sort : 0;
    return total == 0 ? s : s + 3;
}

std::string exportFileName(std::string name, std::uint8_t kind, const std::string& documents) {
    static constexpr std::array<std::string_view, 3> kExtensions = {".xls", ".csv", ".txt"};
    // Kinds outside the three exports have no extension here, and kind - 1 below would miss the
    // table.
    if (kind < 1 || kind > 3) {
        return name;
    }
    const std::string_view ext = kExtensions[kind - 1];
    // A blank name gets a default in the documents folder, such as "eksport.csv" for kind 2.
    if (clipped(name).empty()) {
        return (std::filesystem::path(documents) / ("eksport" + std::string(ext))).string();
    }
    // Only the other two known extensions are exchanged, wherever they stand in the name and with
    // letter case respected. A name with neither of them comes back as typed.
    for (std::string_view other : kExtensions) {
        if (other != ext) {
            name = swapped(std::move(name), other, ext);
        }
    }
    return name;
}

void writeNewReportAccess() {
    const std::string id = whole(temba::raport().ID_RAPORTU);
    // Run in this order: old rows for the report go first, then each user group of the current
    // company gets one row with access kind 1. Deleting first keeps a repeated call from doubling
    // the rows.
    for (const std::string& sql :
         {"delete from DOSTEPDORAPORTOW where id_raportu=" + id,
          "insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) select " + id +
              ", id_grupy, 1 from GRUPAUZYTKOWNIKOW where id_firmy=" +
              std::to_string(temba::glo().ID_FIRMY)}) {
        const bool ok = vorrun::EXECSQL(sql);
        // Closed after each statement, also after a failed one; the outcome is kept in ok
        // beforehand. A failure ends the work before the rights are reloaded.
        vorrun::CLOSESQL();
        if (!ok) {
            stop(vorrun::FILEERRORMSG());
            return;
        }
    }
    // The rights held by the program are loaded anew so that the rows just written count at once.
    vorrun::LADUJUPRAWNIENIARAPORTU();
}

// Reads the widths from a list format. "21R(2)|M~Lp~80L(2)|M~Nazwa~@s100@" gives 21 and 80. The
// digits in "(2)" and "@s100@" are not mistaken for widths, because the scan jumps from the width
// to the end of the heading and picture.
std::vector<std::int32_t> listColumnWidths(std::string_view format) {
    std::vector<std::int32_t> widths;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t digits = format.find_first_not_of("0123456789", at);
        // A column must begin with digits followed by something else. A format that breaks this
        // gives an empty result, not a partial one, so widths cannot land on the wrong columns.
        if (digits == at || digits == std::string_view::npos) {
            return {};
        }
        // The digits are copied into a string because atoi needs a terminated text, which a
        // string_view does not promise.
        widths.push_back(std::atoi(std::string(format.substr(at, digits - at)).c_str()));
        // The header between tildes, then the picture between at signs when there is one.
        const std::size_t open = format.find('~', digits);
        // A missing opening tilde is carried over into close, so the single test below covers both
        // tildes.
        const std::size_t close =
            open == std::string_view::npos ? open : format.find('~', open + 1);
        if (close == std::string_view::npos) {
            return {};
        }
        at = close + 1;
        // The picture is optional: the "Lp" column has none, so the next width follows its heading
        // directly.
        if (at < format.size() && format[at] == '@') {
            const std::size_t end = format.find('@', at + 1);
            if (end == std::string_view::npos) {
                return {};
            }
            at = end + 1;
        }
    }
    return widths;
}

std::uint8_t ANALIZATOR(std::uint8_t mode) {
    temba::glo().EMAILRAPORT = 0;
    // Runs before the rights check, so the shared statement is already loaded or reset even when
    // the user is then turned away.
    prepareMode(mode);
    if (vorrun::POBIERZUPRAWNIENIE("RapObrStanMagKreator") != 1) {
        vorrun::MSG_OSTRZEZENIE("Brak uprawnień do kreatora zestawień!");
        return 0;
    }
    AnalizatorWindow window(mode);
    // Run returns when the window has closed; only then does result tell whether a save took
    // place.
    window.Run();
    return window.result();
}

}  // namespace qv::wizard
