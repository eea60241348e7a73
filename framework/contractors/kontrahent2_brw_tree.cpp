// The contractor list's tree panel and its filter: the three tabs of nodes, the node chosen,
// the conditions of the opening, the filter applied to the list, the contractor filter window
// and the clearing of the filters.

#include <algorithm>
#include <cstdlib>

#include "framework/contractors/filtr_kontrahenta.h"
#include "framework/contractors/fk.h"
#include "framework/contractors/kontrahent2_brw_window.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/request.h"

namespace qv::framework {
namespace {

constexpr std::string_view kFolderIcon = "~folder.ico";
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kGray = 0x808080;

}  // namespace

// The kinds list first, the other two after it (so these are read only when they need it).
void Kontrahent2Window::fillTree() {
    fillKindsList();
    fillClassificationList();
    fillPriceGroupList();
    showTab(tab_);
}

// The tree shows a tab's node list; a tab changed by the user applies the node at the tree's
// current row.
void Kontrahent2Window::showTab(int tab) {
    const bool changed = Opened && browse_ && tab != tab_;
    tab_ = tab >= 1 && tab <= 3 ? tab : 1;
    form().control(sheet_).value = std::to_string(tab_);
    shownNodes_ = nodeList(static_cast<TreeTab>(tab_));
    win::Control& tree = form().control(tree_);
    tree.rows.clear();
    for (const temba::TreeNode& node : shownNodes_) {
        tree.rows.push_back({win::Cell(node.text.str(), std::string(kFolderIcon))});
    }
    tree.current =
        std::clamp(tree.current, tree.rows.empty() ? 0 : 1, static_cast<int>(tree.rows.size()));
    if (changed) {
        chooseNode();
    }
}

void Kontrahent2Window::chooseNode() {
    const int row = form().control(tree_).current;
    if (row < 1 || row > static_cast<int>(shownNodes_.size())) {
        return;
    }
    conditions_.tree = shownNodes_[static_cast<std::size_t>(row - 1)].condition;
    applyFilter();
}

// Step 14 of the opening: the first node by the caller's context word, the contractor filter
// confirmed last in this process, the filter applied.
void Kontrahent2Window::openFilter() {
    win::Control& tree = form().control(tree_);
    const int node = firstKindsNode(contextWord_);
    conditions_.tree.clear();
    if (node > 0) {
        const std::vector<temba::TreeNode> kinds = nodeList(TreeTab::Kinds);
        conditions_.tree = kinds[static_cast<std::size_t>(node - 1)].condition;
        tree.current = std::min(node, static_cast<int>(tree.rows.size()));
    } else {
        tree.current = tree.rows.empty() ? 0 : 1;
    }
    conditions_.tree = conditions_.tree.empty()
                           ? std::string(kNotBlocked)
                           : conditions_.tree + " and " + std::string(kNotBlocked);
    conditions_.filter = FiltrKontrahentaSQL();
    applyFilter();
}

void Kontrahent2Window::applyFilter() {
    form().control(filterButton_).extra["icon"] =
        conditions_.filter.empty() ? "~filtrno.ico" : "~filtryes.ico";
    browse_->SetFilter(conditions_.listFilter());
    browse_->SetOrder(order_);
    browse_->ResetSort(true);
}

void Kontrahent2Window::filterWindow() {
    const std::string condition = FiltrKontrahenta();
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        conditions_.filter = condition;
        temba::GLOBALRESPONSE = 0;
        applyFilter();
    }
    form().select(list_);
}

void Kontrahent2Window::clearContractorFilter() {
    conditions_.filter.clear();
    clearFk();
    applyFilter();
}

// The rights and the chosen node stay.
void Kontrahent2Window::clearAllFilters() {
    conditions_.filter.clear();
    clearFk();
    if (conditions_.markedOnlySwitch != 0 && marks_.cache().empty()) {
        conditions_.markedOnly.clear();
        conditions_.markedOnlySwitch = 0;
        form().setValue(marksBox_, "0");
    }
    if (browse_->ClearLocator()) {
        browse_->ResetFromCurrent();
    }
    applyFilter();
}

void Kontrahent2Window::clearFiltersMenu() {
    switch (win::popup("Ctrl+F10 Kasuj wszystkie filtry|-|Ctrl+F8 Kasuj filtr kontrahenta")) {
        case 1:
            clearAllFilters();
            break;
        case 2:
            clearContractorFilter();
            break;
        default:
            break;
    }
}

// F5: the node lists read again, the tree shown anew, the list re-read from its current row.
void Kontrahent2Window::refresh() {
    refreshNodeLists();
    const int row = form().control(tree_).current;
    showTab(tab_);
    form().control(tree_).current =
        std::clamp(row, shownNodes_.empty() ? 0 : 1, static_cast<int>(shownNodes_.size()));
    browse_->ResetFromCurrent();
}

// The list that has the focus shows its selection in black, the other one in gray.
void Kontrahent2Window::focusMoved(int control) {
    if (control != list_ && control != tree_) {
        return;
    }
    const int other = control == list_ ? tree_ : list_;
    form().control(control).extra["selectedColor"] = std::to_string(kBlack);
    form().control(other).extra["selectedColor"] = std::to_string(kGray);
}

}  // namespace qv::framework
