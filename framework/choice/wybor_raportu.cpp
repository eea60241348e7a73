// The choice window "Wybór raportu": the reports attached to the place's and the list's launch
// contexts, with their kind's icon, sorted as the user last chose.

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "framework/choice/choice.h"
#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/variant_window.h"
#include "framework/window_shape.h"
#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/vordef.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"

namespace qv::framework {

namespace {

using temba::Level;
using win::Kind;

// Names the window and also the place where the sort order is stored, so a change here makes
// POBIERZPARAMETROKNA look for the user's saved order under another name.
constexpr std::string_view kProcedure = "WyborRaportu";
// The keys of the window beyond those the run time names.
constexpr int kF2 = win::key::F1 + 1;
// Counted from F1 because the function keys have consecutive codes: F1 + 5 is F6.
constexpr int kF6 = win::key::F1 + 5;
constexpr int kSlotEditorKey = win::key::Ctrl + win::key::Shift + win::key::F12;
constexpr std::string_view kSortKey = "sortowanie";
// The cut is applied both when the saved order is read and when a new one is picked, so a sort
// name longer than 49 would no longer equal its constant in sortRows.
constexpr std::size_t kSortLength = 49;
constexpr std::string_view kNoReports =
    "Brak zdefiniowanych raportów dla danego kontekstu wywołania.|Proszę wejść w opcję "
    "Administracja->Definicje->Raporty|i podłączyć odpowiedni raport.";

// Colours of a row whose Crystal file is missing (0x00BBGGRR).
constexpr std::int32_t kGrey = 0xC0C0C0;
constexpr std::int32_t kRed = 0x0000FF;

// One offered report (the list's queue LISRAP).
struct LISRAP {
    std::string NAZWA;
    std::int32_t K1 = 0;   // text colour
    std::int32_t K2 = -1;  // background
    std::int32_t K3 = -1;  // selected text colour
    std::int32_t K4 = -1;  // selected background
    // Counts from 1 into kIcons and must stay within 1 to 4, because listRow subtracts 1 to find
    // the icon.
    std::uint8_t IKONKA = 1;
    std::int32_t IDRAPORTU = 0;
    std::int32_t KOLEJNOSC = 0;
};

// The positions are fixed by the numbers setKind gives: IKONKA 2 is the second entry, the Crystal
// icon. Reordering this array changes the icons of the rows.
constexpr std::array<std::string_view, 4> kIcons = {kIconBuiltIn, kIconCrystal, kIconWizard,
                                                    kIconServer};

// The cast drops a fraction, so 2.9 would become 2, and the value has to fit into 32 bits.
std::int32_t wholeNumber(const std::string& text) {
    return static_cast<std::int32_t>(parameterValue(text));
}

// The report file of a Crystal row as the workstation finds it: a file with a drive is taken
// as it is, any other lies in the local program directory.
std::filesystem::path crystalFilePath(std::string_view file) {
    // Only a colon as the second character counts as a drive: C:\rap\fv.rpt is used unchanged,
    // while rap\fv.rpt becomes rap/fv.rpt below LOCALPATH.
    if (file.size() > 1 && file[1] == ':') {
        return std::filesystem::path(std::string(file));
    }
    std::string relative(file);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return std::filesystem::path(temba::glo().LOCALPATH) / relative;
}

// Icon and colours by the report's kind (compared as text) and its file.
void setKind(LISRAP& row, std::string_view kind, std::string_view file) {
    // The comparison is exact, so an empty or unknown kind falls through to the last branch and
    // gets the built-in icon.
    if (kind == "1") {
        row.IKONKA = 2;
        // Clipped before the test so that a column holding only blanks counts as no file and
        // leaves the row in its normal colours.
        file = clippedView(file);
        std::error_code error;
        // This overload reports trouble through the error code and returns false instead of
        // throwing, so a path that cannot be examined is coloured like a missing file and the list
        // still loads.
        if (!file.empty() && !std::filesystem::exists(crystalFilePath(file), error)) {
            // A missing file only colours the row; it stays selectable.
            row.K1 = kGrey;
            row.K2 = kRed;
            row.K3 = kRed;
        }
    } else if (kind == "3") {
        row.IKONKA = 3;
    } else if (kind == "4") {
        row.IKONKA = 4;
    } else {
        row.IKONKA = 1;
    }
}

win::Row listRow(const LISRAP& row) {
    win::Cell cell(row.NAZWA, std::string(kIcons.at(row.IKONKA - 1)));
    cell.foreground = row.K1;
    cell.background = row.K2;
    cell.selectedForeground = row.K3;
    cell.selectedBackground = row.K4;
    return {cell};
}

// LoadWindow reads the reports and may settle the answer without opening the window; otherwise the
// event methods work on rows_ and the list control together. Both must hold the same reports in
// the same order, since highlighted() turns the list's line number straight into an index of
// rows_. After each sort, showRows therefore has to follow.
class WyborRaportuWindow : public WindowShape {
  public:
    WyborRaportuWindow(std::string_view context, std::string_view listContext)
        : WindowShape(std::string(kProcedure), "Wybór raportu"),
          context_(clippedView(context)),
          listContext_(clippedView(listContext)) {
        enterNavigation = false;
    }

    Level Init() override;
    Level Kill() override;
    Level TakeEvent() override;
    Level TakeAccepted() override;
    Level TakeCloseEvent() override;
    Level TakeWindowEvent() override;

  protected:
    Level LoadWindow() override;
    std::string HelpTopic() const override { return "obs_dru.htm"; }

  private:
    bool invoiceOfTypeFN() const;
    void readReports(bool withoutInvoicePrintouts);
    bool offeredUnseen() const;
    void buildControls();
    void sortRows();
    void showRows(std::int32_t highlighted);
    const LISRAP* highlighted() const;
    void saveSortOrder() const { vorrun::ZAPISZPARAMETROKNA(kProcedure, kSortKey, sortOrder_); }
    void choose();
    void configure();

    // Kept clipped because the contexts are compared exactly with names such as QD_FV_S, which
    // trailing blanks would defeat.
    const std::string context_;
    const std::string listContext_;
    // The text of the chosen sort entry, used unchanged as the drop list's value, the test in
    // sortRows and the saved setting.
    std::string sortOrder_;
    std::vector<LISRAP> rows_;
    int rearms_ = 0;

    // Control numbers, 0 until buildControls has run; code that uses them must not be reached when
    // LoadWindow ended early.
    int picture_ = 0, list_ = 0, sortList_ = 0, chooseButton_ = 0, configureButton_ = 0;
};

// Steps 1 to 4: the list is read before the window opens; with no row or one row it never
// opens.
Level WyborRaportuWindow::LoadWindow() {
    // Read before anything else because the early exits below save sortOrder_ again; without this
    // step they would overwrite the user's setting with an empty text.
    sortOrder_ = temba::cutString(vorrun::POBIERZPARAMETROKNA(kProcedure, kSortKey), kSortLength);
    bool withoutInvoicePrintouts = false;
    if (context_ == "QD_FV_S" && invoiceOfTypeFN()) {
        // Reset only after invoiceOfTypeFN has put the number into its query; done earlier, the
        // query would ask about document 0.
        IdDokumentuWyboru() = 0;
        withoutInvoicePrintouts = true;
    }
    readReports(withoutInvoicePrintouts);
    if (rows_.empty()) {
        Response = temba::RequestCancelled;
        saveSortOrder();
        vorrun::MSG_OSTRZEZENIE(kNoReports);
        return Level::Notify;
    }
    if (offeredUnseen()) {
        // A report that went from the catalogue meanwhile is no choice.
        Response = temba::fetchRaport(rows_.front().IDRAPORTU) ? temba::RequestCompleted
                                                               : temba::RequestCancelled;
        saveSortOrder();
        return Level::Notify;
    }
    // The default is set before buildControls, which shows sortOrder_ in the drop list. The early
    // exits above store a blank order back as blank.
    if (clippedView(sortOrder_).empty()) {
        sortOrder_ = kSortByOrder;
    }
    buildControls();
    // Sorting comes first because showRows copies rows_ in its present order. The 0 names no
    // report, so the first row is highlighted.
    sortRows();
    showRows(0);
    return Level::Benign;
}

// The query yields the constant 1 when the document's type has the signature FN; any other answer
// counts as no.
bool WyborRaportuWindow::invoiceOfTypeFN() const {
    const std::string answer = vorrun::FUNCSQL(
        "select 1 from dokument_handlowy dh, typ_dokumentu_handlowego tdh  where "
        "dh.id_typu=tdh.id_typu and tdh.sygnatura='FN' and dh.id_dokumentu_handlowego=" +
        db::sqlNumber(IdDokumentuWyboru()));
    return parameterValue(answer) == 1;
}

void WyborRaportuWindow::readReports(bool withoutInvoicePrintouts) {
    rows_.clear();
    const std::string sql =
        "select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik  from "
        "INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON (i.ID_RAPORTU "
        "= r.ID_RAPORTU) where i.ID_MENU=" +
        vorrun::sqlText(context_) + " or i.ID_MENU=" + vorrun::sqlText(listContext_) +
        " order by i.KOLEJNOSC";
    db::ResultChannel& vax = db::VAX();
    if (vorrun::ESQL(sql)) {
        while (vorrun::nextRow(vax)) {
            const std::int32_t id = wholeNumber(vax.value(0));
            // For an FN invoice, reports 3 and 5 are dropped before the access check, which then
            // is not called for them. A report the user has no access to gets no row, so it
            // doesn't count in offeredUnseen either.
            if ((withoutInvoicePrintouts && (id == 3 || id == 5)) ||
                vorrun::DOSTEPDORAPORTUOK(id) == vorrun::kReportAccessNone) {
                continue;
            }
            LISRAP row;
            row.NAZWA = temba::cutString(vax.value(1), 100);
            row.KOLEJNOSC = wholeNumber(vax.value(2));
            row.IDRAPORTU = id;
            setKind(row, vax.value(3), vax.value(4));
            rows_.push_back(std::move(row));
        }
    }
    // Runs whether or not the query succeeded. A failed query leaves rows_ empty, and LoadWindow
    // then answers as if no report were attached.
    vorrun::CLOSESQL();
}

// One report is taken unseen, except at the cash and bank report places, which always show
// the list.
bool WyborRaportuWindow::offeredUnseen() const {
    // The count is taken after the access check: with three reports attached and two refused, the
    // remaining one is taken without showing the list.
    return rows_.size() == 1 && context_ != "QF_RapKAS" && context_ != "QF_RapBank";
}

void WyborRaportuWindow::buildControls() {
    win::Window& w = form();
    w.add(Kind::String, "?Naglowek", "Wybór raportu");
    picture_ = w.add(Kind::Image, "?Image1", "Drukowanie.jpg");
    list_ = w.add(Kind::List, "?List");
    w.control(list_).format = "400L(2)|*J@s100@";
    w.control(list_).width = 400;
    sortList_ = w.add(Kind::DropList, "?Sortowanie", "&Sortowanie");
    // These texts must be the same constants sortRows and LoadWindow use, because the picked text
    // itself becomes sortOrder_.
    w.control(sortList_).rows = {{win::Cell(std::string(kSortByOrder))},
                                 {win::Cell(std::string(kSortByName))}};
    w.control(sortList_).tip = "Sortowanie <F6>";
    w.setValue(sortList_, sortOrder_);
    chooseButton_ = w.add(Kind::Button, "?Wybierz", "Wybierz");
    // Enter works as the choice here, which is why the constructor turns enterNavigation off.
    w.control(chooseButton_).keyCode = win::key::Enter;
    w.control(chooseButton_).isDefault = true;
    w.add(Kind::String, "?WybierzKlawisz", "Enter");
    configureButton_ = w.add(Kind::Button, "?Konfiguracja", "Konfiguracja");
    w.control(configureButton_).keyCode = kF2;
    w.control(configureButton_).extra["icon"] = "rapkonf.ico";
    w.add(Kind::String, "?KonfiguracjaKlawisz", "F2");
    cancelButton = w.add(Kind::Button, "?Anuluj", "Anuluj");
    w.add(Kind::String, "?AnulujKlawisz", "Esc");
    // Without these two alerts the keys would not reach TakeEvent as AlertKey events.
    w.alert(kF6);
    w.alert(kSlotEditorKey);
    w.select(list_);
}

// "Alfabetycznie" by name; any other order by the order within the context, then the id.
void WyborRaportuWindow::sortRows() {
    if (sortOrder_ == kSortByName) {
        // Names are compared by the database collation, not byte by byte. Equal names keep the
        // relative order they had before the sort.
        std::stable_sort(rows_.begin(), rows_.end(), [](const LISRAP& a, const LISRAP& b) {
            return db::compareText(a.NAZWA, b.NAZWA) < 0;
        });
        return;
    }
    std::stable_sort(rows_.begin(), rows_.end(), [](const LISRAP& a, const LISRAP& b) {
        // The id settles ties: two reports with KOLEJNOSC 5 and ids 20 and 12 are listed as 12,
        // then 20.
        return a.KOLEJNOSC != b.KOLEJNOSC ? a.KOLEJNOSC < b.KOLEJNOSC : a.IDRAPORTU < b.IDRAPORTU;
    });
}

// The rows into the list; the given report stays highlighted, else the first row is.
void WyborRaportuWindow::showRows(std::int32_t highlightedId) {
    win::Control& list = form().control(list_);
    list.rows.clear();
    // List lines count from 1, and 0 means that no line is current.
    list.current = rows_.empty() ? 0 : 1;
    for (const LISRAP& row : rows_) {
        list.rows.push_back(listRow(row));
        if (row.IDRAPORTU == highlightedId && highlightedId != 0) {
            // The row has just been appended, so the list's size is its line number. If the id
            // occurs twice, the later row is highlighted.
            list.current = static_cast<int>(list.rows.size());
        }
    }
}

// The pointer leads into rows_ and names another report once the rows are sorted, so take what is
// needed from it before calling sortRows. Null means that no line is current.
const LISRAP* WyborRaportuWindow::highlighted() const {
    const int current = form().control(list_).current;
    if (current < 1 || current > static_cast<int>(rows_.size())) {
        return nullptr;
    }
    return &rows_[current - 1];
}

Level WyborRaportuWindow::Init() {
    Level level = WindowShape::Init();
    // When LoadWindow has ended early there are no controls, so the picture must not be touched.
    if (level != Level::Benign) {
        return level;
    }
    if (vorrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") {
        form().hide(picture_);
    }
    return Level::Benign;
}

Level WyborRaportuWindow::Kill() {
    // The early exits of LoadWindow have saved the order themselves, so only an opened window
    // saves it here.
    if (Opened) {
        saveSortOrder();
    }
    return WindowShape::Kill();
}

Level WyborRaportuWindow::TakeEvent() {
    const win::Event& e = event();
    if (e.code == win::event::AlertKey) {
        if (e.key == kF6) {
            // The sort list takes the focus and drops down.
            form().select(sortList_);
            // The key press acts on the control in focus, so the sort list has to be selected
            // first.
            form().pressKey(win::key::Ctrl + win::key::Down);
            return Level::Notify;
        }
        if (e.key == kSlotEditorKey) {
            siblings::EDYTUJSLOTY("WYDRUKI", "XGW");
            return Level::Notify;
        }
    }
    return WindowShape::TakeEvent();
}

Level WyborRaportuWindow::TakeWindowEvent() {
    const win::Event& e = event();
    if (e.code == kRearmEvent) {
        // Back from a report run: this window is the active one again, its help topic with it.
        form().extra()["rearmed"] = std::to_string(++rearms_);
        return Level::Benign;
    }
    return WindowShape::TakeWindowEvent();
}

Level WyborRaportuWindow::TakeAccepted() {
    const int field = event().field;
    // Accepting a line of the list does the same as the button Wybierz.
    if (field == list_ || field == chooseButton_) {
        choose();
    } else if (field == configureButton_) {
        configure();
    } else if (field == sortList_) {
        const LISRAP* row = highlighted();
        // The id is copied before sorting because row points at a place in rows_, not at a
        // particular report; showRows then finds the report again by this id.
        const std::int32_t id = row ? row->IDRAPORTU : 0;
        sortOrder_ = temba::cutString(form().value(sortList_), kSortLength);
        sortRows();
        showRows(id);
    }
    return WindowShape::TakeAccepted();
}

Level WyborRaportuWindow::TakeCloseEvent() {
    // Response is still 0 when the window closes without a choice. The answer set by choose() is
    // left alone.
    if (Response == 0) {
        Response = temba::RequestCancelled;
    }
    return WindowShape::TakeCloseEvent();
}

void WyborRaportuWindow::choose() {
    const LISRAP* row = highlighted();
    if (row == nullptr) {
        return;
    }
    saveSortOrder();
    // Loads the chosen report's record into the shared buffer. If it can't be fetched, the window
    // stays open and no answer is set.
    if (!temba::fetchRaport(row->IDRAPORTU)) {
        return;
    }
    // The stocktaking printouts do not take the warehouse list's ready condition.
    const std::int32_t id = row->IDRAPORTU;
    // Both contexts and the id must match: report 122 started from QD_ZEST_DM for QD_REM loses the
    // filter, report 120 keeps it.
    if (context_ == "QD_REM" && listContext_ == "QD_ZEST_DM" && (id >= 121 && id <= 123)) {
        temba::parametryRaportu().FILTRSQL = "";
    }
    SetResponse(temba::RequestCompleted);
}

void WyborRaportuWindow::configure() {
    const LISRAP* row = highlighted();
    if (row == nullptr) {
        return;
    }
    temba::fetchRaport(row->IDRAPORTU);
    EXECRAP(row->IDRAPORTU, 0, 1, 0);
    // The focus goes back to the list, so the user can go on choosing after the configuration.
    form().select(list_);
}

}  // namespace

// Returns a reference to the one number shared by the whole process. A caller sets it before
// WYBORRAPORTU, and LoadWindow uses it only for the context QD_FV_S.
double& IdDokumentuWyboru() {
    static double id = 0;
    return id;
}

// The window copies both contexts, so the views need to stay valid only while it is being
// constructed.
void WYBORRAPORTU(std::string_view context, std::string_view listContext) {
    WyborRaportuWindow window(context, listContext);
    window.Run();
}

}  // namespace qv::framework
