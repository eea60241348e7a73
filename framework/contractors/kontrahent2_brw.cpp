// The contractor list window: its controls, the list over KONTRAHENT with the payer joined,
// the orders with their locators, bold column and direction, the keys and the pop-up menu,
// the splitter and the column layout, the settings kept per user, opening and closing.

#include "framework/contractors/kontrahent2_brw.h"

#include <algorithm>
#include <cstdlib>

#include "app/module.h"
#include "framework/contractors/kontrahent2_brw_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/vrscan.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/list_columns.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"

namespace qv::framework {
namespace {

using temba::Level;
using win::Kind;
namespace key = win::key;

constexpr std::string_view kTitle = "Kontrahenci";
constexpr std::string_view kNoAccess = "Brak uprawnień na dostęp do kontrahentów!";
// The four names below are both read at opening and written at closing; renaming one drops what
// users have saved under it.
constexpr std::string_view kSortKey = "sortowanie";
constexpr std::string_view kDirectionKey = "porządek";
constexpr std::string_view kSplitKey = "split";
constexpr std::string_view kTreeKey = "drzewko";
constexpr std::size_t kOrderTextLength = 30;  // STRING(30)
constexpr std::size_t kPageRows = 20;

// Keys beyond those the run time names.
constexpr int kF5 = key::F1 + 4;
constexpr int kF6 = key::F1 + 5;
constexpr int kF7 = key::F1 + 6;
constexpr int kF8 = key::F1 + 7;
constexpr int kF11 = key::F1 + 10;
constexpr int kKeypadStar = 0x6A;
constexpr int kKeypadPlus = 0x6B;
constexpr int kKeypadMinus = 0x6D;

// The list's styles: 1 to 10 carry the order columns, 11 is reset with them.
constexpr int kStyleCount = 11;
constexpr int kBold = 700;
constexpr int kNormal = 400;

// One column of the list: its heading, the view column it shows, its width in characters,
// its style (0: none) and whether it holds a number.
struct ListColumn {
    std::string_view heading;
    std::size_t column;
    int characters;
    int style;
    bool number = false;
};

// The position in this table is a key: entry k (from 0) fills cell k of a row and is column k + 1
// of the saved layout. Inserting or moving an entry would therefore give users' kept formats and
// widths to other columns.
const std::array<ListColumn, kListColumns>& listColumns() {
    static const std::array<ListColumn, kListColumns> columns = {{
        {"", kon::ID_KONTRAHENTA, 1, 1},
        {"Nazwa kontrahenta", kon::NAZWA, 50, 1},
        {"NIP", kon::NIP, 13, 2},
        {"Miasto", kon::MIEJSCOWOSC, 50, 3},
        {"Kod", kon::KOD_POCZTOWY, 6, 4},
        {"Ulica, nr lokalu", kon::ULICA_LOKAL, 50, 10},
        {"Kraj", kon::SYM_KRAJU, 3, 0},
        {"Nr kontrahenta", kon::ID_KONTRAHENTA, 20, 5, true},
        {"Wyróżnik", kon::WYROZNIK, 50, 6},
        {"Konto FK", kon::KOD_KONTRAHENTA, 20, 7, true},
        {"Kod kreskowy", kon::KOD_KRESKOWY, 20, 8},
        {"Konto Raksa", kon::RAKS_KOD_KONTRAHENTA, 70, 9},
        {"POLE 1", kon::POLE1, 100, 0},
        {"POLE 2", kon::POLE1 + 1, 100, 0},
        {"POLE 3", kon::POLE1 + 2, 100, 0},
        {"POLE 4", kon::POLE1 + 3, 100, 0},
        {"POLE 5", kon::POLE1 + 4, 100, 0},
        {"POLE 6", kon::POLE1 + 5, 100, 0},
        {"POLE 7", kon::POLE1 + 6, 100, 0},
        {"POLE 8", kon::POLE1 + 7, 100, 0},
        {"POLE 9", kon::POLE1 + 8, 100, 0},
        {"POLE 10", kon::POLE1 + 9, 100, 0},
        {"Płatnik", kon::PLATNIK, 50, 0},
        {"Uwagi", kon::UWAGI, 255, 0},
    }};
    return columns;
}

// One order: its key column after the company, its locator and the style drawn bold.
struct OrderDefinition {
    std::size_t field;
    temba::LocatorKind locator;
    int boldStyle;  // 0: none
};

// Entry n - 1 describes order n, and the same number picks the text in kOrderTexts and the order
// registered in setUpList. The tables must keep the same sequence. Style 0 in the last entry
// leaves every column in normal weight.
const std::array<OrderDefinition, kOrderCount>& orderDefinitions() {
    using temba::LocatorKind;
    static const std::array<OrderDefinition, kOrderCount> orders = {{
        {kon::NAZWA, LocatorKind::Incremental, 1},
        {kon::NAZWA, LocatorKind::Filter, 1},
        {kon::NIP, LocatorKind::Incremental, 2},
        {kon::MIEJSCOWOSC, LocatorKind::Incremental, 3},
        {kon::KOD_POCZTOWY, LocatorKind::Incremental, 4},
        {kon::ID_KONTRAHENTA, LocatorKind::Incremental, 5},
        {kon::WYROZNIK, LocatorKind::Entry, 6},
        {kon::KOD_KONTRAHENTA, LocatorKind::Incremental, 7},
        {kon::KOD_KRESKOWY, LocatorKind::Incremental, 8},
        {kon::RAKS_KOD_KONTRAHENTA, LocatorKind::Incremental, 9},
        {kon::ULICA_LOKAL, LocatorKind::Filter, 10},
        {kon::NAZWA, LocatorKind::Incremental, 0},
    }};
    return orders;
}

// Builds the query's column list. The kon constants index a record by position, so the columns
// must be pushed in exactly the sequence those constants number them; a column added in the middle
// shifts every one after it.
temba::ViewDefinition contractorView() {
    temba::ViewDefinition view;
    view.table = "KONTRAHENT";
    view.alias = "A";
    view.joins = {{"KONTRAHENT3", "B", "B.ID_KONTRAHENTA = A.ID_PLATNIKA"}};
    auto column = [&view](std::string expression, bool numeric = false) {
        view.columns.push_back({std::move(expression), numeric});
    };
    column("A.ID_KONTRAHENTA", true);
    column("A.ID_FIRMY", true);
    for (const char* name :
         {"NAZWA", "NIP", "MIEJSCOWOSC", "KOD_POCZTOWY", "ULICA_LOKAL", "SYM_KRAJU", "WYROZNIK"}) {
        column(std::string("A.") + name);
    }
    column("A.KOD_KONTRAHENTA", true);
    column("A.KOD_KRESKOWY");
    column("A.RAKS_KOD_KONTRAHENTA");
    // The ten must stay next to each other, because the list reaches them as kon::POLE1 + 0 to
    // kon::POLE1 + 9.
    for (int k = 1; k <= 10; ++k) {
        column("A.POLE" + std::to_string(k));
    }
    // The payer's name from the joined table, shown in the "Płatnik" column.
    column("B.NAZWA");
    column("A.UWAGI");
    for (const char* name :
         {"ID_GRUPY", "POKAZUJ_OSTRZEZENIE", "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI",
          "TERMIN_ZOBOWIAZAN", "ID_PLATNIKA", "LIMIT_KUPIECKI", "DOMYSLNY_RABAT", "BLOKOWANIE",
          "SEMAFOR", "FLAGA_STANU", "ZABLOKOWANY", "ULICA_LOKAL_KOR", "KOD_POCZTOWY_KOR",
          "MIEJSCOWOSC_KOR"}) {
        column(std::string("A.") + name);
    }
    view.uniqueColumn = kon::ID_KONTRAHENTA;
    for (const ListColumn& c : listColumns()) {
        view.shownColumns.push_back(c.column);
    }
    return view;
}

// Names a style property in the list's extra map, for example "style2.weight" for style 2.
std::string styleKey(int style, std::string_view property) {
    return "style" + std::to_string(style) + "." + std::string(property);
}

// Columns count from 1 here, so "column3.width" belongs to listColumns()[2].
std::string columnKey(int column, std::string_view property) {
    return "column" + std::to_string(column) + "." + std::string(property);
}

// A list column's format as the list declares it: width, alignment, style, heading, picture.
std::string designFormat(const ListColumn& c) {
    // Four width units per character. The NIP column, with 13 characters and style 2, comes out as
    // "52L(2)|MZ(2)~NIP~@s13@".
    std::string format = std::to_string(c.characters * 4) + "L(2)|M";
    // Compares addresses, not contents, so c must be a reference into listColumns() itself; a copy
    // of the first entry would lose its icon.
    if (&c == &listColumns().front()) {
        format += "I";  // the mark column shows an icon
    }
    if (c.style != 0) {
        format += "Z(" + std::to_string(c.style) + ")";
    }
    format += "~" + std::string(c.heading) + "~";
    format += (c.number ? "@n" : "@s") + std::to_string(c.characters) + "@";
    return format;
}

std::int32_t numberValue(const std::string& text) {
    return static_cast<std::int32_t>(db::wholeValue(text));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The list.

ContractorBrowse::ContractorBrowse(Kontrahent2Window& owner, std::size_t pageSize)
    : temba::BrowseClass(contractorView(), pageSize), owner_(owner) {}

// Filling a row is left to the window, because the colours and marks depend on state kept there
// and not in the browse.
void ContractorBrowse::SetQueueRecord(const temba::ViewRecord& record, win::Row& row) {
    owner_.formatRow(record, row);
}

void ContractorBrowse::TakeNewSelection() {
    owner_.currentRowChanged();
}

// Turns a view record into the cells of one list row. Resizing keeps cells the row already has, so
// icon and colours are cleared first; otherwise a reused row could show those of the contractor it
// held before. setRowColours must come last, or the clearing would undo it.
void Kontrahent2Window::formatRow(const temba::ViewRecord& record, win::Row& row) {
    row.resize(kListColumns);
    for (std::size_t k = 0; k < row.size(); ++k) {
        win::Cell& cell = row[k];
        // Cell 0 is the mark column: it stands on ID_KONTRAHENTA in the table but must not show
        // the number, which has its own column further on.
        cell.text = k == 0 ? std::string() : record[listColumns()[k].column].text;
        cell.icon.clear();
        cell.foreground = cell.background = win::color::None;
        cell.selectedForeground = cell.selectedBackground = win::color::None;
    }
    setRowColours(record, row);
}

void Kontrahent2Window::currentRowChanged() {
    showRowStatus();
}

// ---------------------------------------------------------------------------------------------
// Opening.

Kontrahent2Window::Kontrahent2Window()
    : WindowShape(std::string(kListProcedure), std::string(kTitle)) {
    enterNavigation = false;
}

Kontrahent2Window::~Kontrahent2Window() = default;

// Steps 2 to 6: the caller's record and context kept, the buttons set by the request, the
// right asked before anything is shown.
Level Kontrahent2Window::LoadWindow() {
    temba::GLO& g = temba::glo();
    // Taken from the shared contractor record before this window reads any rows; Init uses it to
    // place the list on the contractor the caller had.
    entryContractor_ = temba::kontrahent().ID_KONTRAHENTA;
    contextWord_ = g.KONTEKST;
    // The context word is moved into the window and removed from the globals, so that it is not
    // found there again by whatever opens next.
    g.KONTEKST.clear();
    // Emptied at the start, so that an answer left by an earlier window cannot be taken for this
    // one's.
    g.KONTRAHENT_RESPONSE = "";
    buildControls();
    // Needs the id that buildControls has just assigned. Leaving with "Zamknij" counts as a
    // cancelled request when a contractor was to be chosen, and as a completed one when the list
    // was merely being viewed.
    AddItem(closeButton_, choosing() ? temba::RequestCancelled : temba::RequestCompleted);
    if (!choosing()) {
        form().hide(chooseButton_);
    }
    if (vorrun::POBIERZUPRAWNIENIE("Kontr") == 0) {
        vorrun::MSG_OSTRZEZENIE(kNoAccess);
        Response = temba::RequestCancelled;
        return Level::Notify;
    }
    conditions_.rights = contractorRightsCondition();
    return Level::Benign;
}

// Opens the window in an order that matters: the settings come first because the look, the list
// and the tab depend on order_, direction_ and tab_. The list must exist before the filter is
// opened and before it is placed on the caller's contractor.
Level Kontrahent2Window::Init() {
    Level level = WindowShape::Init();
    // Leaves before setUpList, so browse_ stays empty; TakeEvent tests for that.
    if (level != Level::Benign) {
        return level;
    }
    readSettings();
    setOrderLook();
    openMarks();
    form().control(tree_).extra["icon"] = "~folder.ico";
    setUpList();
    readColumnLayout();
    applyDisplaySettings();
    fillTree();
    placeSplitter();
    openFilter();
    // An id of 0 means the caller had no current contractor, and the list keeps the position it
    // opened with.
    if (entryContractor_ > 0) {
        browse_->ResetFromKey(std::to_string(static_cast<long long>(entryContractor_)));
    }
    if (direction_ == kDescending) {
        sortAgain();
    }
    handOverScanner();
    temba::glo().BRWOPENING = 0;
    return Level::Benign;
}

void Kontrahent2Window::buildControls() {
    win::Window& w = form();
    list_ = w.add(Kind::List, "?Browse");
    splitter_ = w.add(Kind::Region, "?Splitter");
    tree_ = w.add(Kind::List, "?Drzewo");
    // Added before the three tabs, which name it as their parent.
    sheet_ = w.add(Kind::Sheet, "?Sheet");
    tabs_[0] = w.add(Kind::Tab, "?Tab1", "Wszyscy", sheet_);
    tabs_[1] = w.add(Kind::Tab, "?Tab2", "Klasyfikacje", sheet_);
    tabs_[2] = w.add(Kind::Tab, "?Tab3", "Grupy cenowe", sheet_);
    header_ = w.add(Kind::Panel, "?Naglowek", "Kartoteka kontrahentów");
    orderList_ = w.add(Kind::DropList, "?Sortowanie");
    directionButton_ = w.add(Kind::Button, "?Porzadek");
    locator_ = w.add(Kind::Entry, "?Lokator");
    filterButton_ = w.add(Kind::Button, "?Filtr");
    clearAllButton_ = w.add(Kind::Button, "?KasujFiltry");
    clearMenuButton_ = w.add(Kind::Button, "?KasujWariantowo");
    refreshButton_ = w.add(Kind::Button, "?Odswiez");
    marksBox_ = w.add(Kind::Check, "?IloscZaznaczonych", "Ilość zaznaczonych kontrahentów : 0");
    chooseButton_ = w.add(Kind::Button, "?Wybierz", "Wybierz");
    closeButton_ = w.add(Kind::Button, "?Zamknij", "Zamknij");

    w.control(tree_).x = 0;
    w.control(tree_).width = 120;
    w.control(sheet_).width = 120;
    // The three parts adjoin: the tree covers 0 to 120, the splitter 120 to 124, and the list
    // starts at 124. Changing one width means moving what lies to its right.
    w.control(splitter_).x = 120;
    w.control(splitter_).width = 4;
    w.control(list_).x = 124;
    w.control(list_).width = 480;
    w.control(sheet_).value = "1";
    // Rows go in by order number, so the drop list's current row, counted from 1, can be passed to
    // chooseOrder as it is.
    for (std::string_view text : kOrderTexts) {
        w.control(orderList_).rows.push_back({win::Cell(std::string(text))});
    }
    w.control(filterButton_).tip = "F8 Filtr kontrahenta.";
    w.control(filterButton_).extra["icon"] = "~filtrno.ico";
    w.control(clearAllButton_).tip = "Ctrl+F10 Kasuj wszystkie filtry.";
    w.control(clearMenuButton_).tip = "Kasuj filtry wariantowo.";
    w.control(refreshButton_).tip = "Odswieżenie kartoteki.";
    w.control(marksBox_).extra["icon"] = "boxoff.ico";
    w.control(chooseButton_).isDefault = true;
    // The list's drag id and the tree's drop id must be the same text for contractors to be
    // dropped on a node; TakeEvent passes the drop on to dropOnTree.
    w.control(list_).dragIds = {"kon_drag"};
    w.control(tree_).dropIds = {"kon_drag"};
    // Each column's format is kept under its own key besides the joined text, so that setColumn
    // can replace one and put the whole together again.
    std::string format;
    for (int k = 1; k <= kListColumns; ++k) {
        const ListColumn& c = listColumns()[static_cast<std::size_t>(k - 1)];
        w.control(list_).extra[columnKey(k, "format")] = designFormat(c);
        w.control(list_).extra[columnKey(k, "width")] = std::to_string(c.characters * 4);
        format += designFormat(c);
    }
    w.control(list_).format = format;
    w.select(list_);
}

// Step 7: order, tab and direction as the user left them.
void Kontrahent2Window::readSettings() {
    // The order is remembered by its text. Cut to 30 characters before the comparison, so an order
    // text longer than that would never be recognised.
    const std::string saved =
        temba::cutString(vorrun::POBIERZPARAMETROKNA(kListSettings, kSortKey), kOrderTextLength);
    // The order used when nothing is saved or the saved text matches none of the present ones.
    order_ = 1;
    for (std::size_t k = 0; k < kOrderTexts.size(); ++k) {
        if (saved == kOrderTexts[k]) {
            order_ = static_cast<int>(k) + 1;
        }
    }
    orderText_ = std::string(kOrderTexts[static_cast<std::size_t>(order_ - 1)]);
    win::Control& orders = form().control(orderList_);
    orders.current = order_;
    orders.value = orderText_;

    const std::string tab = vorrun::POBIERZPARAMETROKNA(kListSettings, kTreeKey);
    // Anything but "2" or "3", an empty setting included, opens the first tab.
    tab_ = tab == "2" ? 2 : tab == "3" ? 3 : 1;
    form().control(sheet_).value = std::to_string(tab_);

    // Only the exact descending text counts; a missing or unknown value means ascending.
    direction_ = vorrun::POBIERZPARAMETROKNA(kListSettings, kDirectionKey) == kDescending
                     ? std::string(kDescending)
                     : std::string(kAscending);
    form().control(directionButton_).extra["icon"] =
        direction_ == kDescending ? "~malejaco.ico" : "~rosnaco.ico";
}

// The bold column of the order and the locator's picture.
void Kontrahent2Window::setOrderLook() {
    win::Control& list = form().control(list_);
    // All weights go back to normal first, so that the previous order's column does not stay bold.
    // Order 3, for example, then sets "style2.weight" to 700, which is the NIP column.
    for (int style = 1; style <= kStyleCount; ++style) {
        list.extra[styleKey(style, "weight")] = std::to_string(kNormal);
    }
    const int bold = orderDefinitions()[static_cast<std::size_t>(order_ - 1)].boldStyle;
    if (bold != 0) {
        list.extra[styleKey(bold, "weight")] = std::to_string(kBold);
    }
    // Order 7 sorts by WYROZNIK and is the one with an Entry locator; its picture is built around
    // the configured mask, while the others take plain text of 20 characters.
    form().control(locator_).picture =
        order_ == 7 ? "K" + vorrun::POBIERZPARAMKONF("s", "MaskaWyrKontr") + "KB" : "s20";
}

// Step 9: the twelve orders, each within the company, with their locators.
void Kontrahent2Window::setUpList() {
    browse_ = std::make_unique<ContractorBrowse>(*this, kPageRows);
    // The range is fixed to the company at opening and applies under every order, which is why
    // each key below also begins with ID_FIRMY.
    browse_->AddRange(kon::ID_FIRMY, std::to_string(temba::glo().ID_FIRMY));
    for (const OrderDefinition& order : orderDefinitions()) {
        // The returned number ties the locator to its order. Orders are later addressed through
        // order_, so they must be registered in the sequence of the table.
        const int n = browse_->AddSortOrder({{kon::ID_FIRMY}, {order.field}});
        browse_->AddLocator(n, order.locator, order.field);
    }
    browse_->Init(form(), list_, locator_, &app::errorManager());
    // The orders are registered without a direction; this puts the saved one on the active order
    // and selects it.
    applyDirection();
    win::Window& w = form();
    // These are alerted for the list alone, so that Space, Insert and Delete keep their usual
    // effect while another control, such as the locator, has the focus. The keys in the second
    // loop work anywhere in the window.
    for (int k : {key::Space, key::MouseLeft, key::MouseRight, key::Insert, key::Delete,
                  key::Ctrl + key::Enter}) {
        w.alert(list_, k);
    }
    for (int k :
         {kF5, kF6, key::Ctrl + key::Up, key::Ctrl + kF7, kF8, key::Ctrl + kF8,
          key::Ctrl + key::F10, key::Shift + kF5, kF11, kKeypadStar, kKeypadPlus, kKeypadMinus}) {
        w.alert(k);
    }
}

// Step 10: the columns the user configured.
void Kontrahent2Window::readColumnLayout() {
    // Starts as the full range, which stands if the call below leaves the values alone.
    firstColumn_ = 1;
    lastColumn_ = kListColumns;
    vorrun::POBIERZZAKRESKOLUMNBROWSERA(kListSettings, firstColumn_, lastColumn_);
    // The range is clipped to the columns that exist: a kept range of 0 to 1000 still walks from 1
    // to kListColumns.
    for (std::int32_t column = std::max(firstColumn_, 1);
         column <= std::min<std::int32_t>(lastColumn_, kListColumns); ++column) {
        setColumn(column, vorrun::POBIERZKOLUMNEFORMAT(kListSettings, column),
                  vorrun::POBIERZKOLUMNEROZMIAR(kListSettings, column));
    }
}

// A kept format or width replaces the design's; nothing kept leaves the column as it is.
void Kontrahent2Window::setColumn(int column, const std::string& format, std::int32_t width) {
    win::Control& list = form().control(list_);
    if (!format.empty()) {
        list.extra[columnKey(column, "format")] = format;
    }
    if (width > 0) {
        list.extra[columnKey(column, "width")] = std::to_string(width);
    }
    // The list draws from one joined format, so it is rebuilt from all the pieces even when a
    // single column changed.
    std::string whole;
    for (int k = 1; k <= kListColumns; ++k) {
        whole += columnFormat(k);
    }
    list.format = whole;
}

std::string Kontrahent2Window::columnFormat(int column) const {
    const win::Control& list = form().control(list_);
    // Looks the key up without creating it; a column without a format gives an empty text, which
    // setColumn treats as nothing kept.
    auto it = list.extra.find(columnKey(column, "format"));
    return it == list.extra.end() ? std::string() : it->second;
}

// Step 11: the user's font and row height for both lists and the order columns' styles.
void Kontrahent2Window::applyDisplaySettings() {
    const temba::GLO& g = temba::glo();
    for (int control : {tree_, list_}) {
        win::Control& c = form().control(control);
        c.font.face = g.CONTR_LIST_FONT;
        c.font.size = g.CONTR_LIST_FONT_SIZE;
        c.extra["lineHeight"] = std::to_string(g.CONTR_LIST_HEIGHT);
    }
    win::Control& list = form().control(list_);
    // Sets font and size but not weight, so the bold column chosen by setOrderLook is kept.
    for (int style = 1; style <= 10; ++style) {
        list.extra[styleKey(style, "font")] = g.CONTR_LIST_FONT;
        list.extra[styleKey(style, "size")] = std::to_string(g.CONTR_LIST_FONT_SIZE);
    }
}

// Step 13: the splitter where the user left it; the tab sheet follows it.
void Kontrahent2Window::placeSplitter() {
    // Must be read before USTAWSPLIT moves the splitter. What is saved is the distance from this
    // point, not the position: opened at 120 and left at 150, the splitter saves 30.
    splitAtOpening_ = form().control(splitter_).x;
    const std::int32_t offset = numberValue(vorrun::POBIERZPARAMETROKNA(kListSettings, kSplitKey));
    vorrun::USTAWSPLIT(form(), tree_, splitter_, list_, offset);
    form().control(sheet_).width = form().control(tree_).width;
}

// ---------------------------------------------------------------------------------------------
// Orders and direction.

// The key of the active order rewritten for the direction: going down, every column after the
// company descends.
void Kontrahent2Window::applyDirection() {
    auto& key = browse_->Order(order_).key;
    // Starts at 1 to skip ID_FIRMY, which is the same in every row of the range.
    for (std::size_t k = 1; k < key.size(); ++k) {
        key[k].descending = direction_ == kDescending;
    }
    // Selects the order after its key has changed; sortAgain follows this with ResetSort to
    // rebuild the list.
    browse_->SetOrder(order_);
}

void Kontrahent2Window::sortAgain() {
    applyDirection();
    browse_->ResetSort(true);
}

// Makes an order active and reloads the list. A number outside the table, such as 0 from a drop
// list with no current row, changes nothing. order_ is set before setOrderLook and sortAgain, as
// both read it.
void Kontrahent2Window::chooseOrder(int order) {
    if (order < 1 || order > static_cast<int>(kOrderTexts.size())) {
        return;
    }
    order_ = order;
    orderText_ = std::string(kOrderTexts[static_cast<std::size_t>(order - 1)]);
    setOrderLook();
    sortAgain();
}

void Kontrahent2Window::switchDirection() {
    direction_ = direction_ == kDescending ? std::string(kAscending) : std::string(kDescending);
    form().control(directionButton_).extra["icon"] =
        direction_ == kDescending ? "~malejaco.ico" : "~rosnaco.ico";
    sortAgain();
}

// ---------------------------------------------------------------------------------------------
// Events.

Level Kontrahent2Window::TakeEvent() {
    // browse_ is empty until setUpList has run, and events may arrive before that.
    if (browse_ && browse_->TakeEvent()) {
        if (focusHighlight) {
            highlight.TakeEvent();
        }
        return Level::Notify;
    }
    const win::Event& e = event();
    if (e.code == win::event::AlertKey && takeKey(e.key)) {
        return Level::Notify;
    }
    if (e.code == win::event::Drop && e.field == tree_) {
        dropOnTree(e.dragId);
        return Level::Notify;
    }
    if (e.code == siblings::kBarcodeEvent) {
        takeScannerEvent();
        return Level::Notify;
    }
    return WindowShape::TakeEvent();
}

// Carries out a hot key and answers whether it was used up. Keys that belong to the list answer
// onList, so that pressed elsewhere they go on to the base class with no effect here.
bool Kontrahent2Window::takeKey(int k) {
    const bool onList = event().field == list_;
    // While a locator text is being typed, Space and the keypad signs must not change marks by
    // accident. They are still reported as used: with "jan" in the locator, keypad + marks nothing
    // and goes no further.
    const bool locatorEmpty = browse_->LocatorText().empty();
    switch (k) {
        case kF5:
            refresh();
            return true;
        case kF6:
            form().select(orderList_);
            return true;
        case key::Ctrl + key::Up:
        case key::Ctrl + kF7:
            switchDirection();
            return true;
        case kF8:
            filterWindow();
            return true;
        case key::Ctrl + kF8:
            clearContractorFilter();
            return true;
        case key::Ctrl + key::F10:
            clearAllFilters();
            return true;
        case key::Shift + kF5:
            // A click changes the box before TakeAccepted runs; the key does not, so the value is
            // turned over by hand and the same call follows.
            form().setValue(marksBox_, form().value(marksBox_) == "1" ? "0" : "1");
            switchMarkedOnly(false);
            return true;
        case kF11:
            barcodeEntry();
            return true;
        case key::MouseRight:
            if (onList) {
                listPopupMenu();
            }
            return onList;
        case key::MouseLeft:
            if (onList) {
                // The control counts rows from 1 and toggleMark from 0: a click on the third row
                // gives current 3 and toggles row 2.
                toggleMark(form().control(list_).current - 1);
            }
            return onList;
        case key::Space:
            if (onList && locatorEmpty) {
                toggleMark(browse_->CurrentRow());
            }
            return onList;
        // The list's own update keys: the contractor form of the application, or the delete.
        case key::Insert:
        case key::Ctrl + key::Enter:
        case key::Delete:
            if (onList) {
                updateRecord(k == key::Insert   ? temba::InsertRecord
                             : k == key::Delete ? temba::DeleteRecord
                                                : temba::ChangeRecord);
            }
            return onList;
        case kKeypadPlus:
            if (locatorEmpty) {
                markAll();
            }
            return true;
        case kKeypadStar:
            if (locatorEmpty) {
                invertMarks();
            }
            return true;
        case kKeypadMinus:
            if (locatorEmpty) {
                unmarkAll();
            }
            return true;
        default:
            return false;
    }
}

// Sends an accepted control to its action. The close button is absent on purpose: it was
// registered with AddItem and is left to the base class.
Level Kontrahent2Window::TakeAccepted() {
    const int field = event().field;
    if (field == orderList_) {
        chooseOrder(form().control(orderList_).current);
    } else if (field == directionButton_) {
        switchDirection();
    } else if (field == filterButton_) {
        filterWindow();
    } else if (field == clearAllButton_) {
        clearAllFilters();
    } else if (field == clearMenuButton_) {
        clearFiltersMenu();
    } else if (field == refreshButton_) {
        refresh();
    } else if (field == marksBox_) {
        switchMarkedOnly(false);
    } else if (field == tree_) {
        // Accepting a list row, by double click or Enter, chooses it only when the window was
        // opened for choosing; otherwise it goes to the base class.
        chooseNode();
    } else if (field == chooseButton_ || (field == list_ && choosing())) {
        choose();
    } else {
        return WindowShape::TakeAccepted();
    }
    return Level::Benign;
}

Level Kontrahent2Window::TakeNewSelection() {
    if (event().field == sheet_) {
        // The sheet's value is the tab's number as text; the base class is still told of the
        // selection afterwards.
        showTab(std::atoi(form().value(sheet_).c_str()));
    }
    return WindowShape::TakeNewSelection();
}

Level Kontrahent2Window::TakeSelected() {
    focusMoved(event().field);
    return WindowShape::TakeSelected();
}

// The list's pop-up menu; the numbers are the items' places, separators and the submenu's
// name not counted.
void Kontrahent2Window::listPopupMenu() {
    // The cases below depend on the sequence of this text. "Filtr kontrahenta" is 6, the submenu's
    // name takes no number, its two items are 7 and 8, and the export follows as 9. An item added
    // in the middle moves every later case.
    const int chosen = win::popup(
        "[PROP:Icon(~pusta.ico)]Wybierz|-|"
        "[PROP:Icon(~_zaznall.ico)]Zaznacz wszystko|"
        "[PROP:Icon(~_odznall.ico)]Odznacz wszystko|"
        "[PROP:Icon(~_odznacz.ico)]Odwróć zaznaczone|"
        "[PROP:Icon(~pokaz_zaznaczone.ico)]Pokaż zaznaczone <Shift+F5>|-|"
        "Filtr kontrahenta <F8>|"
        "[PROP:Icon(~kasuj_filtry.ico)]Kasuj filtr{|Kasuj wszystkie filtry <Ctrl+F10>|-|"
        "Kasuj filtr kontrahenta <Ctrl+F8>}|-|"
        "[PROP:Icon(~export.ico)]Eksport do Excela|"
        "[PROP:Icon(~_konfkol.ico)]Konfiguracja kolumn");
    switch (chosen) {
        case 1:
            // The menu offers "Wybierz" even when the window was not opened for choosing; the
            // button is hidden then, and its visibility decides here too.
            if (form().visible(chooseButton_)) {
                choose();
            }
            break;
        case 2:
            markAll();
            break;
        case 3:
            unmarkAll();
            break;
        case 4:
            invertMarks();
            break;
        case 5:
            switchMarkedOnly(true);
            break;
        case 6:
            filterWindow();
            break;
        case 7:
            clearAllFilters();
            break;
        case 8:
            clearContractorFilter();
            break;
        case 9:
            exportToExcel();
            break;
        case 10:
            configureColumns();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Closing.

Level Kontrahent2Window::Kill() {
    // A window that never opened, for instance because the right was refused, has no settings of
    // the user's to keep, and saving would overwrite the stored ones with the defaults.
    if (Opened) {
        vorrun::SKASUJOKNO("Kontr");
        app::iniManager().Update(procedureName(), form());
        // Runs before the base class closes the window, because widths, formats and the splitter's
        // place are read from the live controls.
        saveSettings();
        marks_.release();
    }
    scanner_.reset();
    return WindowShape::Kill();
}

// Writes back what readSettings, readColumnLayout and placeSplitter read at the next opening, so
// both sides must agree on names and units. The column loop covers the same clipped range that was
// read.
void Kontrahent2Window::saveSettings() {
    const win::Control& list = form().control(list_);
    for (std::int32_t column = std::max(firstColumn_, 1);
         column <= std::min<std::int32_t>(lastColumn_, kListColumns); ++column) {
        auto width = list.extra.find(columnKey(column, "width"));
        // A missing width is stored as 0, which setColumn later ignores, leaving the design width
        // in force.
        vorrun::USTAWKOLUMNE(kListSettings, column, columnFormat(column),
                             width == list.extra.end() ? 0 : numberValue(width->second));
    }
    // Saved as text rather than number: moving an order within the table keeps the user's choice,
    // while rewording it sends the user back to order 1.
    vorrun::ZAPISZPARAMETROKNA(kListSettings, kSortKey, orderText_);
    vorrun::ZAPISZPARAMETROKNA(kListSettings, kDirectionKey, direction_);
    vorrun::ZAPISZPARAMETROKNA(kListSettings, kSplitKey,
                               std::to_string(form().control(splitter_).x - splitAtOpening_));
    vorrun::ZAPISZPARAMETROKNA(kListSettings, kTreeKey, std::to_string(tab_));
}

void Kontrahent2_Brw() {
    Kontrahent2Window window;
    window.Run();
}

}  // namespace qv::framework
