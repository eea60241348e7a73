// The window "Zestawienia i analizy" in its two forms: the task panel with a splitter
// (Zestawienia2) and the explorer panel (Zestawienia2_old). Both load, run, configure and keep
// the own list alike; they differ in how a category is chosen, in the tab captions and in the
// window's parts.

#include "framework/zestawienia/zestawienia.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/runners/runners.h"
#include "framework/window_shape.h"
#include "framework/zestawienia/katalog.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"

namespace qv::framework {

namespace {

using katalog::Category;
using katalog::ListRow;
using temba::Level;
using win::Kind;

// Each caption serves both the button and the right-click menu, so the two read alike for the same
// action.
constexpr std::string_view kTitle = "Zestawienia i analizy";
constexpr std::string_view kAdd = "Dodaj do Moich zestawień";
constexpr std::string_view kRemove = "Usuń z Moich zestawień";
// The window the catalogue takes off the host's register when it closes.
constexpr std::string_view kRegisteredWindow = "RAPWYDRZEST";

// F2 is taken as the code right after F1, and Ctrl+M as the letter's code with the Ctrl value
// added to it.
constexpr int kF2 = win::key::F1 + 1;
constexpr int kCtrlM = win::key::Ctrl + 'M';
// The run time's event after the user resized the window.
constexpr int kSized = 0x230;

// The CRYSTALR values that runRow sends to an outside runner; a row with any other value goes to
// EXECRAP.
constexpr std::uint8_t kCrystal = 1;
constexpr std::uint8_t kReportServer = 4;

// What tells the two forms apart.
struct Form {
    std::string_view procedure;
    std::string_view firstTab;
    std::string_view secondTab;
    bool taskPanel;  // else the explorer panel, without a splitter
};

constexpr Form kTaskPanelForm{"Zestawienia2", "&1) Zestawienia", "&2) Moje zestawienia", true};
constexpr Form kExplorerForm{"Zestawienia2_old", "Zestawienia", "Moje zestawienia", false};

// One class serves both forms: form_ tells which parts to build, while form() is the run time's
// window holding the controls. LoadWindow fills queues_ once, and choosing a category afterwards
// only filters queues_.all in memory. The list controls hold display copies: row n of a control
// stands for element n-1 of its queue. A change to a queue therefore needs showLists before the
// highlight is read again, or the user would act on a different row than the one shown.
class ZestawieniaWindow : public WindowShape {
  public:
    explicit ZestawieniaWindow(const Form& form)
        : WindowShape(std::string(form.procedure), std::string(kTitle)), form_(form) {
        // Enter is the print button's key in this window, so the base's Enter navigation is
        // switched off.
        enterNavigation = false;
    }

    Level Init() override;
    Level Kill() override;
    Level TakeAccepted() override;
    Level TakeNewSelection() override;
    Level TakeFieldEvent() override;
    Level TakeCloseEvent() override;
    Level TakeWindowEvent() override;

  protected:
    Level LoadWindow() override;
    std::string HelpTopic() const override { return "rap_drukzes.htm"; }

  private:
    void buildTaskPanel();
    void buildExplorerPanel();
    void buildListsAndButtons();
    void showLists();
    // The sheet's value is the tab's number as text: buildListsAndButtons starts it at "1", and
    // "2" is the own list.
    bool onOwnTab() const { return form().value(sheet_) == "2"; }
    int visibleList() const { return onOwnTab() ? ownList_ : categoryList_; }
    const ListRow* highlighted(int list) const;
    void chooseCategory(std::string_view context);
    void explorerChoice();
    void runRow();
    void configureRow();
    void addToOwnList();
    void removeFromOwnList();
    void addOrRemove();
    void followTab();
    void foldTasks();
    void count(std::string_view what);

    // A reference is enough because both Form constants live as long as the program.
    const Form& form_;
    katalog::Queues queues_;
    // Control numbers, 0 until the control is added. In the explorer form header_ stays 0, which
    // TakeAccepted has to allow for.
    int panel_ = 0, header_ = 0, sheet_ = 0, categoryList_ = 0, ownList_ = 0;
    int printButton_ = 0, configureButton_ = 0, addButton_ = 0, closeButton_ = 0;
    // In the order of katalog::tasks(): TakeAccepted uses a button's position here as the index of
    // its task. Empty in the explorer form.
    std::vector<int> taskButtons_;
    bool folded_ = false;
};

// The catalogue is read before any control is added, so a failed read leaves with Notify and an
// empty window. The panel comes before the lists, and showLists comes last because it writes into
// the list controls.
Level ZestawieniaWindow::LoadWindow() {
    std::optional<katalog::Queues> queues = katalog::load();
    if (!queues) {
        // The message is built from the error state the failed statement left, so it is shown
        // before the free SQL is closed.
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        vorrun::CLOSESQL();
        return Level::Notify;
    }
    queues_ = std::move(*queues);
    form().extra().insert_or_assign("resizable", std::string(1, '1'));
    if (form_.taskPanel) {
        buildTaskPanel();
    } else {
        buildExplorerPanel();
    }
    buildListsAndButtons();
    showLists();
    return Level::Benign;
}

// The task panel: its header folds and unfolds the eight tasks.
void ZestawieniaWindow::buildTaskPanel() {
    win::Window& w = form();
    panel_ = w.add(Kind::Panel, "?PanelZadan");
    win::Control& panel = w.control(panel_);
    panel.font.face = "MS Sans Serif";
    panel.extra["application"] = "Quorvane.DLL";
    panel.extra["tooltipType"] = std::to_string(temba::glo().TOOLTIPTYPE);
    header_ = w.add(Kind::Button, "?PanelZadanNaglowek", "Zestawienia", panel_);
    int n = 0;
    for (const Category& task : katalog::tasks()) {
        // The counter is raised before use, so the names run from ?Zadanie1 upwards.
        const int feq = w.add(Kind::Button, "?Zadanie" + std::to_string(++n),
                              std::string(task.caption), panel_);
        win::Control& c = w.control(feq);
        c.extra["text2"] = std::string(task.secondText);
        c.extra["icon"] = std::string(task.icon);
        c.extra["context"] = std::string(task.context);
        taskButtons_.push_back(feq);
    }
    const int splitter = w.add(Kind::Region, "?Splitter");
    w.control(splitter).extra["orientation"] = "vertical";
    // The neighbours are given by name, not by number: ?Sheet is added only later, by
    // buildListsAndButtons.
    w.control(splitter).extra["left"] = "?PanelZadan";
    w.control(splitter).extra["right"] = "?Sheet";
}

// The explorer panel: the group line "Zestawienia", then its eight items.
void ZestawieniaWindow::buildExplorerPanel() {
    win::Window& w = form();
    panel_ = w.add(Kind::List, "?PanelEksploratora");
    win::Control& panel = w.control(panel_);
    panel.rows.push_back({win::Cell("Zestawienia")});
    for (const Category& item : katalog::explorerItems()) {
        panel.rows.push_back({win::Cell(std::string(item.caption), std::string(item.icon))});
    }
    // The group line is current at first, and it chooses no category, so the list opens with every
    // report, as load() left it.
    panel.current = 1;
    // The count must start as a number: TakeWindowEvent passes this text to std::stoi, which
    // throws on an empty one.
    panel.extra.insert_or_assign("layouts", std::string(1, '0'));
}

void ZestawieniaWindow::buildListsAndButtons() {
    win::Window& w = form();
    sheet_ = w.add(Kind::Sheet, "?Sheet");
    w.setValue(sheet_, "1");
    const int firstTab = w.add(Kind::Tab, "?Tab1", std::string(form_.firstTab), sheet_);
    categoryList_ = w.add(Kind::List, "?ListaZestawien", "", firstTab);
    const int secondTab = w.add(Kind::Tab, "?Tab2", std::string(form_.secondTab), sheet_);
    ownList_ = w.add(Kind::List, "?ListaMoich", "", secondTab);
    for (int list : {categoryList_, ownList_}) {
        w.control(list).format = "400L(2)|MJY@s100@";
        w.control(list).width = 400;
        // Double click and right click reach the window as AlertKey events of the list, which
        // TakeFieldEvent handles; without the alerts that branch would have nothing to act on.
        w.alert(list, win::key::MouseLeft2);
        w.alert(list, win::key::MouseRight);
    }
    printButton_ = w.add(Kind::Button, "?Drukuj", "Drukuj");
    w.control(printButton_).keyCode = win::key::Enter;
    w.control(printButton_).isDefault = true;
    w.add(Kind::String, "?DrukujKlawisz", "Enter");
    configureButton_ = w.add(Kind::Button, "?Konfiguracja", "Konfiguracja");
    w.control(configureButton_).keyCode = kF2;
    w.control(configureButton_).extra["icon"] = "rapkonf.ico";
    w.add(Kind::String, "?KonfiguracjaKlawisz", "F2");
    // Starts with the add caption to match the first tab; followTab changes it when the tab
    // changes.
    addButton_ = w.add(Kind::Button, "?Dodaj", std::string(kAdd));
    w.control(addButton_).keyCode = kCtrlM;
    w.add(Kind::String, "?DodajKlawisz", "Ctrl+M");
    closeButton_ = w.add(Kind::Button, "?Zamknij", "Zamknij");
    w.control(closeButton_).keyCode = win::key::Esc;
    w.add(Kind::String, "?ZamknijKlawisz", "Esc");
    w.select(categoryList_);
}

Level ZestawieniaWindow::Init() {
    Level level = WindowShape::Init();
    // The opening mark is cleared only after a successful start; any other level is handed on with
    // BRWOPENING untouched.
    if (level == Level::Benign) {
        temba::glo().BRWOPENING = 0;
    }
    return level;
}

Level ZestawieniaWindow::Kill() {
    // LoadWindow closes the free SQL itself only when the read failed, so it is closed here for
    // the other runs, before the base takes the window down.
    vorrun::CLOSESQL();
    return WindowShape::Kill();
}

// Keeps a counter as decimal text among the window's extra values. Asking for a new name creates
// an empty text, which becomes "1"; the next call makes it "2".
void ZestawieniaWindow::count(std::string_view what) {
    std::string& counter = form().extra()[std::string(what)];
    counter = std::to_string(counter.empty() ? 1 : std::stoi(counter) + 1);
}

// Both lists into their controls, each keeping its highlighted row where it still can.
void ZestawieniaWindow::showLists() {
    auto fill = [this](int feq, const std::vector<ListRow>& rows) {
        win::Control& list = form().control(feq);
        list.rows.clear();
        for (const ListRow& row : rows) {
            list.rows.push_back(katalog::displayRow(row));
        }
        const int size = static_cast<int>(rows.size());
        // Row numbers start at 1, and 0 means no row. With 3 rows a highlight of 5 becomes 3 and
        // one of 0 becomes 1. The empty list is handled apart because std::clamp is undefined when
        // its upper bound, 0, lies below its lower bound, 1.
        list.current = size == 0 ? 0 : std::clamp(list.current, 1, size);
    };
    fill(categoryList_, queues_.category);
    fill(ownList_, queues_.own);
    count("redisplayed");
}

// The queue element behind a list's current row, or null when the list is empty or has no current
// row. The pointer leads into the queue's vector, so it must not be used after that vector has
// been changed or replaced.
const ListRow* ZestawieniaWindow::highlighted(int list) const {
    const std::vector<ListRow>& rows = list == ownList_ ? queues_.own : queues_.category;
    const int current = form().control(list).current;
    if (current < 1 || current > static_cast<int>(rows.size())) {
        return nullptr;
    }
    return &rows[current - 1];
}

void ZestawieniaWindow::chooseCategory(std::string_view context) {
    queues_.category = katalog::categoryList(queues_.all, context);
    // Goes back to the top, since the old position belonged to another category's rows. The
    // control still holds the old rows, so the caller must follow with showLists.
    form().control(categoryList_).current = queues_.category.empty() ? 0 : 1;
}

// A field event of the explorer panel: the current item's caption chooses the category; the
// group line (or anything else) leaves the list as it is. The lists are shown again either way.
void ZestawieniaWindow::explorerChoice() {
    const win::Control& panel = form().control(panel_);
    if (panel.current >= 1 && panel.current <= static_cast<int>(panel.rows.size())) {
        const std::string& caption = panel.rows[panel.current - 1].at(0).text;
        for (const Category& item : katalog::explorerItems()) {
            // The panel's rows carry no context, so the item is found again by its caption. The
            // first match wins: two items with the same caption would both give the first one's
            // context.
            if (caption == item.caption) {
                chooseCategory(item.context);
                break;
            }
        }
    }
    showLists();
}

// The highlighted row of the visible tab runs with cleared report parameters and its own
// launch context: an outside report through its runner, any other through the
// print-configuration window.
void ZestawieniaWindow::runRow() {
    const int list = visibleList();
    const ListRow* row = highlighted(list);
    if (row == nullptr) {
        return;
    }
    // A copy, so the run works on the row as it was chosen and not through a pointer into the
    // queue.
    const ListRow chosen = *row;
    temba::PARAMETRYRPORTUG& parameters = temba::parametryRaportu();
    parameters.clear();
    // Set after clear(), which would otherwise wipe it.
    parameters.KONTEKST = chosen.KONTEKSTR;
    if (chosen.CRYSTALR == kCrystal || chosen.CRYSTALR == kReportServer) {
        // The whole row: the Crystal runner reads the filter flag from the buffer, and a row
        // left there by an earlier choice would give it another report's flag.
        if (!temba::fetchRaport(chosen.IDR)) {
            // Without a fetched row the buffer still gets the chosen report's id, so it does not
            // go on naming the report chosen before.
            temba::raport().ID_RAPORTU = chosen.IDR;
        }
        if (chosen.CRYSTALR == kCrystal) {
            WYKONAJRAPORTCRYSTALA(0, chosen.KONTEKSTR);
        } else {
            WYKONAJRAPORTRS(0, chosen.KONTEKSTR);
        }
    } else {
        EXECRAP(chosen.IDR, 0, 0, 1);
    }
    form().select(list);
}

void ZestawieniaWindow::configureRow() {
    const int list = visibleList();
    if (const ListRow* row = highlighted(list)) {
        // The same entry as in runRow with the last two arguments swapped: 0, 1, 0 configures
        // where 0, 0, 1 runs. The kind of report makes no difference here, and the report
        // parameters are left as they are.
        EXECRAP(row->IDR, 0, 1, 0);
    }
    form().select(list);
}

void ZestawieniaWindow::addToOwnList() {
    const ListRow* row = highlighted(categoryList_);
    if (row == nullptr) {
        return;
    }
    const bool added = vorrun::EXECSQL(katalog::insertStatement(row->IDR));
    vorrun::CLOSESQL();
    if (added) {
        // Only after the statement succeeded, so the list shows no row the table did not take. The
        // row goes to the end; sorting by name happens in load(), at the next opening. The pointer
        // stays good because it leads into the category queue, not the one that grows.
        queues_.own.push_back(*row);
    }
    showLists();
}

void ZestawieniaWindow::removeFromOwnList() {
    const ListRow* row = highlighted(ownList_);
    if (row == nullptr) {
        return;
    }
    const bool removed = vorrun::EXECSQL(katalog::deleteStatement(row->IDR));
    vorrun::CLOSESQL();
    if (removed) {
        // The pointer's distance from the start of the vector is the row's index: the third row
        // gives 2. showLists then pulls the highlight back if the last row was the one removed.
        queues_.own.erase(queues_.own.begin() + (row - queues_.own.data()));
    }
    showLists();
}

// Decides by the same test as followTab, so the button does what its caption says.
void ZestawieniaWindow::addOrRemove() {
    if (onOwnTab()) {
        removeFromOwnList();
    } else {
        addToOwnList();
    }
}

// The button's caption follows the tab.
void ZestawieniaWindow::followTab() {
    form().control(addButton_).text = std::string(onOwnTab() ? kRemove : kAdd);
}

// The header is not among taskButtons_, so it stays visible and can unfold the tasks again.
void ZestawieniaWindow::foldTasks() {
    folded_ = !folded_;
    for (int task : taskButtons_) {
        form().control(task).hidden = folded_;
    }
}

Level ZestawieniaWindow::TakeAccepted() {
    const int field = event().field;
    if (field == printButton_ || field == categoryList_ || field == ownList_) {
        runRow();
    } else if (field == configureButton_) {
        configureRow();
    } else if (field == addButton_) {
        addOrRemove();
    } else if (field == closeButton_) {
        form().post(win::event::CloseWindow);
    } else if (field == header_ && header_ != 0) {
        // Reached only in the task panel form: the test against 0 keeps an event without a field
        // from matching the explorer form's unset header_.
        foldTasks();
    } else {
        for (std::size_t k = 0; k < taskButtons_.size(); ++k) {
            if (field == taskButtons_[k]) {
                // The button's position gives the task, as both follow the order of
                // katalog::tasks().
                chooseCategory(katalog::tasks()[k].context);
                showLists();
            }
        }
    }
    return WindowShape::TakeAccepted();
}

Level ZestawieniaWindow::TakeNewSelection() {
    if (event().field == sheet_) {
        followTab();
    }
    return WindowShape::TakeNewSelection();
}

Level ZestawieniaWindow::TakeFieldEvent() {
    const win::Event& e = event();
    if (!form_.taskPanel && e.field == panel_) {
        explorerChoice();
    } else if (e.code == win::event::AlertKey &&
               (e.field == categoryList_ || e.field == ownList_)) {
        if (e.key == win::key::MouseLeft2) {
            runRow();
        } else if (e.key == win::key::MouseRight) {
            // The list that was clicked decides between adding and removing, not the sheet's
            // value. The menu has a single item, so 1 means it was picked and any other answer
            // changes nothing.
            const bool own = e.field == ownList_;
            if (win::popup(own ? kRemove : kAdd) == 1) {
                own ? removeFromOwnList() : addToOwnList();
            }
        }
    }
    return WindowShape::TakeFieldEvent();
}

Level ZestawieniaWindow::TakeCloseEvent() {
    vorrun::SKASUJOKNO(kRegisteredWindow);
    return WindowShape::TakeCloseEvent();
}

Level ZestawieniaWindow::TakeWindowEvent() {
    const win::Event& e = event();
    // Ends here without the base class; the other window events are counted where needed and then
    // passed on to it.
    if (e.code == kRearmEvent) {
        // Back from a report run: the catalogue is the active window again, its help topic
        // with it.
        count("rearmed");
        return Level::Benign;
    }
    if (e.code == win::event::GainFocus) {
        count("helpTopicSet");
    }
    // Only the explorer panel has a "layouts" entry; in the other form the entry would be created
    // empty and std::stoi would throw.
    if (e.code == kSized && !form_.taskPanel) {
        std::string& layouts = form().control(panel_).extra["layouts"];
        layouts = std::to_string(std::stoi(layouts) + 1);
    }
    return WindowShape::TakeWindowEvent();
}

// Each call makes a new window that reads the catalogue again, so changes to the rights or the own
// list show at the next opening.
void runCatalogue(const Form& form) {
    ZestawieniaWindow window(form);
    window.Run();
}

}  // namespace

void ZESTAWIENIA2() {
    runCatalogue(kTaskPanelForm);
}

void ZESTAWIENIA2_OLD() {
    runCatalogue(kExplorerForm);
}

}  // namespace qv::framework
