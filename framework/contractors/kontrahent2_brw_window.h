#pragma once
// The contractor list window's class, shared by the files that build it:
// kontrahent2_brw.cpp (the window, its list, orders, keys, menu, settings, opening and
// closing), kontrahent2_brw_tree.cpp (the tree panel and the list filter) and
// kontrahent2_brw_marks.cpp (marks, choosing, changes, row colours and barcodes: the steps the
// window calls at those places).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/contractors/contractor_colours.h"
#include "framework/contractors/contractor_marks.h"
#include "framework/contractors/contractor_tree.h"
#include "framework/window_shape.h"
#include "platform/temba/browse_class.h"
#include "platform/temba/kontr_drzewko.h"

namespace qv::framework {

// The view's columns, in the order of its select list.
namespace kon {
enum Column : std::size_t {
    ID_KONTRAHENTA,
    ID_FIRMY,
    NAZWA,
    NIP,
    MIEJSCOWOSC,
    KOD_POCZTOWY,
    ULICA_LOKAL,
    SYM_KRAJU,
    WYROZNIK,
    KOD_KONTRAHENTA,
    KOD_KRESKOWY,
    RAKS_KOD_KONTRAHENTA,
    POLE1,                 // ... POLE10
    PLATNIK = POLE1 + 10,  // KON3:NAZWA, the payer's name
    UWAGI,
    ID_GRUPY,
    POKAZUJ_OSTRZEZENIE,
    FORMA_PLATNOSCI,
    TERMIN_NALEZNOSCI,
    TERMIN_ZOBOWIAZAN,
    ID_PLATNIKA,
    LIMIT_KUPIECKI,
    DOMYSLNY_RABAT,
    BLOKOWANIE,
    SEMAFOR,
    FLAGA_STANU,
    ZABLOKOWANY,
    ULICA_LOKAL_KOR,
    KOD_POCZTOWY_KOR,
    MIEJSCOWOSC_KOR,
    ColumnCount
};
}  // namespace kon

// The window's settings and names.
inline constexpr std::string_view kListSettings = "Kontrahent_Brw";
inline constexpr std::string_view kListProcedure = "Kontrahent2_Brw";
inline constexpr std::string_view kAscending = "rosnąco";
inline constexpr std::string_view kDescending = "malejąco";
inline constexpr std::int32_t kContractorMarks = 120;  // usage code of the contractor marks
inline constexpr int kListColumns = 24;
inline constexpr int kOrderCount = 12;  // the eleven of the order list and the default one

// The order list's texts, orders 1 to 11.
inline constexpr std::array<std::string_view, 11> kOrderTexts = {
    "nazwa",    "nazwa (intuicja)", "nip",          "miejscowość", "kod pocztowy", "numer",
    "wyróżnik", "konto FK",         "kod kreskowy", "konto raks",  "ulica"};

class Kontrahent2Window;

// The contractor list: its rows get the mark icon and the row colours.
class ContractorBrowse : public temba::BrowseClass {
  public:
    ContractorBrowse(Kontrahent2Window& owner, std::size_t pageSize);

  protected:
    void SetQueueRecord(const temba::ViewRecord& record, win::Row& row) override;
    void TakeNewSelection() override;

  private:
    Kontrahent2Window& owner_;
};

class Kontrahent2Window : public WindowShape {
  public:
    Kontrahent2Window();
    ~Kontrahent2Window() override;

    temba::Level Init() override;
    temba::Level Kill() override;
    temba::Level TakeEvent() override;
    temba::Level TakeAccepted() override;
    temba::Level TakeNewSelection() override;
    temba::Level TakeSelected() override;

    bool choosing() const { return Request == temba::SelectRecord; }
    ContractorBrowse& browse() { return *browse_; }

    // The row steps the list calls.
    void formatRow(const temba::ViewRecord& record, win::Row& row);
    void currentRowChanged();

  protected:
    temba::Level LoadWindow() override;
    std::string HelpTopic() const override { return "kar_kon.htm"; }

  private:
    // kontrahent2_brw.cpp
    void buildControls();
    void setUpList();
    void readSettings();
    void setOrderLook();
    void applyDirection();
    void sortAgain();
    void chooseOrder(int order);
    void switchDirection();
    void readColumnLayout();
    void applyDisplaySettings();
    void placeSplitter();
    void saveSettings();
    void listPopupMenu();
    bool takeKey(int key);
    std::string columnFormat(int column) const;
    void setColumn(int column, const std::string& format, std::int32_t width);

    // kontrahent2_brw_tree.cpp: the tree panel and the list filter.
    void fillTree();
    void showTab(int tab);
    void chooseNode();
    void openFilter();
    void applyFilter();
    void filterWindow();
    void clearContractorFilter();
    void clearAllFilters();
    void clearFiltersMenu();
    void refresh();
    void focusMoved(int control);

    // kontrahent2_brw_marks.cpp: marks, choosing, changes, colours, barcodes.
    void openMarks();
    void countMarks();
    void toggleMark(int row);
    void markAll();
    void invertMarks();
    void unmarkAll();
    void switchMarkedOnly(bool fromMenu);
    void choose();
    void loadCurrent();
    void updateRecord(int request);
    void setRowColours(const temba::ViewRecord& record, win::Row& row);
    void showRowStatus();
    void barcodeEntry();
    void handOverScanner();
    void takeScannerEvent();
    void dropOnTree(const std::string& dragId);
    void exportToExcel();
    void configureColumns();

    std::unique_ptr<ContractorBrowse> browse_;

    // Window state of one opening.
    int order_ = 1;
    std::string orderText_ = "nazwa";
    std::string direction_ = std::string(kAscending);
    double entryContractor_ = 0;
    std::string contextWord_;
    int splitAtOpening_ = 0;
    std::int32_t firstColumn_ = 1;
    std::int32_t lastColumn_ = kListColumns;
    ContractorListConditions conditions_;
    int tab_ = 1;
    std::vector<temba::TreeNode> shownNodes_;  // the node list of the tab shown
    ContractorMarks marks_;                    // the marks cache and count
    std::optional<ScannerClaim> scanner_;      // the scanner, while the window is open

    // Controls (the list, the splitter and the tree are 1, 2 and 3).
    int list_ = 0, splitter_ = 0, tree_ = 0, sheet_ = 0;
    std::array<int, 3> tabs_{};
    int header_ = 0, orderList_ = 0, directionButton_ = 0, locator_ = 0;
    int filterButton_ = 0, clearAllButton_ = 0, clearMenuButton_ = 0, refreshButton_ = 0;
    int marksBox_ = 0, chooseButton_ = 0, closeButton_ = 0;
};

}  // namespace qv::framework
