// The contractor list's steps for marks, choosing, changes to contractors, row colours and
// barcodes. The window calls each of them at its place (keys, menu items, rows shown, drops on
// the tree, the scanner's event, the opening); what they do is built in
// contractor_marks.h, contractor_changes.h and contractor_colours.h.

#include <charconv>

#include "framework/contractors/contractor_changes.h"
#include "framework/contractors/contractor_colours.h"
#include "framework/contractors/kontrahent2_brw_window.h"
#include "platform/db/result_channel.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/list_columns.h"

namespace qv::framework {
namespace {

constexpr std::string_view kMarkedIcon = "~boxon.ico";
constexpr std::string_view kUnmarkedIcon = "~boxoff.ico";

std::int32_t wholeNumber(const std::string& text) {
    return static_cast<std::int32_t>(db::wholeValue(text));
}

std::uint8_t flag(const std::string& text) {
    return static_cast<std::uint8_t>(wholeNumber(text));
}

double realNumber(const std::string& text) {
    return db::amountValue(text, db::kAsWritten).toDouble();
}

// An id as the list's key value: a plain number.
std::string idText(double id) {
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, id, std::chars_format::fixed);
    return ec == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

// Every opening starts without contractor marks.
void Kontrahent2Window::openMarks() {
    marks_.showCountIn(form(), marksBox_);
    marks_.open();
}

void Kontrahent2Window::countMarks() {
    marks_.count();
}

// A row of the page (0-based): its mark changes, its icon follows; Space then goes down.
void Kontrahent2Window::toggleMark(int row) {
    const auto& rows = browse_->Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    const bool marked =
        marks_.toggle(realNumber(rows[static_cast<std::size_t>(row)][kon::ID_KONTRAHENTA].text));
    win::Control& list = form().control(list_);
    if (row < static_cast<int>(list.rows.size()) &&
        !list.rows[static_cast<std::size_t>(row)].empty()) {
        list.rows[static_cast<std::size_t>(row)].front().icon =
            std::string(marked ? kMarkedIcon : kUnmarkedIcon);
    }
    if (event().code == win::event::AlertKey && event().key == win::key::Space) {
        browse_->Down();
    }
}

// The list's statement is made fresh first, so that it carries the whole present condition.
void Kontrahent2Window::markAll() {
    browse_->ResetFromCurrent();
    marks_.markAll(browse_->Sql());
    browse_->ResetFromCurrent();
}

void Kontrahent2Window::invertMarks() {
    browse_->ResetFromCurrent();
    marks_.invert(browse_->Sql());
    browse_->ResetFromCurrent();
}

void Kontrahent2Window::unmarkAll() {
    marks_.unmarkAll();
    browse_->ResetFromCurrent();
}

// The count box (clicked, or Shift+F5) or the menu entry switches; on, the tree and the filters
// make room for the marked contractors alone.
void Kontrahent2Window::switchMarkedOnly(bool fromMenu) {
    const std::uint8_t on = fromMenu ? przelaczPokazZaznaczone(conditions_.markedOnlySwitch, marks_)
                                     : (form().value(marksBox_) == "1" ? 1 : 0);
    const MarkedOnlyView view = showMarked(on, marks_, temba::glo().ID_UZYTKOWNIKA);
    if (view.clearFilters) {
        conditions_.tree.clear();
        conditions_.markedOnly.clear();
        conditions_.markedOnlySwitch = 0;
        clearAllFilters();
        win::Control& tree = form().control(tree_);
        tree.current = tree.rows.empty() ? 0 : 1;
    }
    conditions_.markedOnlySwitch = view.on;
    conditions_.markedOnly = view.condition;
    form().setValue(marksBox_, view.on != 0 ? "1" : "0");
    applyFilter();
    form().select(list_);
}

// The marked set, or the current row's contractor after its checks; a refusal keeps the window
// open with the focus on the list.
void Kontrahent2Window::choose() {
    if (!choosing()) {
        return;
    }
    loadCurrent();
    showRowStatus();
    const Choice choice = chooseContractor({contextWord_, order_, browse_->LocatorText()}, marks_);
    if (choice == Choice::Refused) {
        form().select(list_);
        return;
    }
    SetResponse(temba::RequestCompleted);
}

// Insert, change or delete through the list: the current row's contractor for a change or a
// delete, the rights, the form or the delete, the semaphore and the audit entry; then the
// list is read again from its current row.
void Kontrahent2Window::updateRecord(int request) {
    if (request != temba::InsertRecord) {
        if (browse_->Current() == nullptr) {
            return;
        }
        loadCurrent();
    }
    edytujKontrahenta(request);
    browse_->ResetFromCurrent();
}

void Kontrahent2Window::loadCurrent() {
    const temba::ViewRecord* row = browse_->Current();
    temba::KONTRAHENT& k = temba::kontrahent();
    k = temba::KONTRAHENT{};
    if (row == nullptr) {
        return;
    }
    auto text = [row](std::size_t column) -> const std::string& { return (*row)[column].text; };
    k.ID_KONTRAHENTA = realNumber(text(kon::ID_KONTRAHENTA));
    k.ID_FIRMY = wholeNumber(text(kon::ID_FIRMY));
    k.NAZWA = text(kon::NAZWA);
    k.NIP = text(kon::NIP);
    k.MIEJSCOWOSC = text(kon::MIEJSCOWOSC);
    k.KOD_POCZTOWY = text(kon::KOD_POCZTOWY);
    k.ULICA_LOKAL = text(kon::ULICA_LOKAL);
    k.SYM_KRAJU = text(kon::SYM_KRAJU);
    k.WYROZNIK = text(kon::WYROZNIK);
    k.KOD_KONTRAHENTA = wholeNumber(text(kon::KOD_KONTRAHENTA));
    k.KOD_KRESKOWY = text(kon::KOD_KRESKOWY);
    k.RAKS_KOD_KONTRAHENTA = text(kon::RAKS_KOD_KONTRAHENTA);
    for (std::size_t n = 0; n < k.POLE.size(); ++n) {
        k.POLE[n] = text(kon::POLE1 + n);
    }
    k.UWAGI = text(kon::UWAGI);
    k.ID_GRUPY = realNumber(text(kon::ID_GRUPY));
    k.POKAZUJ_OSTRZEZENIE = flag(text(kon::POKAZUJ_OSTRZEZENIE));
    k.FORMA_PLATNOSCI = text(kon::FORMA_PLATNOSCI);
    k.TERMIN_NALEZNOSCI = wholeNumber(text(kon::TERMIN_NALEZNOSCI));
    k.TERMIN_ZOBOWIAZAN = wholeNumber(text(kon::TERMIN_ZOBOWIAZAN));
    k.ID_PLATNIKA = realNumber(text(kon::ID_PLATNIKA));
    k.LIMIT_KUPIECKI = db::amountValue(text(kon::LIMIT_KUPIECKI), 4);
    k.DOMYSLNY_RABAT = db::amountValue(text(kon::DOMYSLNY_RABAT), 2);
    k.BLOKOWANIE = flag(text(kon::BLOKOWANIE));
    k.SEMAFOR = realNumber(text(kon::SEMAFOR));
    k.FLAGA_STANU = flag(text(kon::FLAGA_STANU));
    k.ZABLOKOWANY = flag(text(kon::ZABLOKOWANY));
    k.ULICA_LOKAL_KOR = text(kon::ULICA_LOKAL_KOR);
    k.KOD_POCZTOWY_KOR = text(kon::KOD_POCZTOWY_KOR);
    k.MIEJSCOWOSC_KOR = text(kon::MIEJSCOWOSC_KOR);
    temba::kontrahent3() = temba::KONTRAHENT{};
    temba::kontrahent3().ID_KONTRAHENTA = k.ID_PLATNIKA;
    temba::kontrahent3().NAZWA = text(kon::PLATNIK);
}

// The mark icon (the cache, or the database while marks exist), then the row's colours.
void Kontrahent2Window::setRowColours(const temba::ViewRecord& record, win::Row& row) {
    const bool marked = marks_.rowMarked(realNumber(record[kon::ID_KONTRAHENTA].text));
    applyRowColours(
        row, rowColours({realNumber(record[kon::SEMAFOR].text), flag(record[kon::ZABLOKOWANY].text),
                         flag(record[kon::BLOKOWANIE].text)},
                        temba::glo().ID_UZYTKOWNIKA));
    row.front().icon = std::string(marked ? kMarkedIcon : kUnmarkedIcon);
}

void Kontrahent2Window::showRowStatus() {
    const temba::ViewRecord* row = browse_ ? browse_->Current() : nullptr;
    if (row == nullptr) {
        return;
    }
    temba::KONTRAHENT state;
    state.SEMAFOR = realNumber((*row)[kon::SEMAFOR].text);
    state.FLAGA_STANU = flag((*row)[kon::FLAGA_STANU].text);
    showContractorStatus(state);
}

// F11: a found contractor is chosen at once when the window was opened to choose.
void Kontrahent2Window::barcodeEntry() {
    const BarcodeEntry entry = wprowadzKodKreskowy(
        [this] { browse_->ResetFromKey(idText(temba::kontrahent().ID_KONTRAHENTA)); });
    if (entry == BarcodeEntry::Found && choosing()) {
        choose();
    }
}

void Kontrahent2Window::handOverScanner() {
    scanner_.emplace();
}

void Kontrahent2Window::takeScannerEvent() {
    zdarzenieSkanera([this] { browse_->ResetFromKey(idText(temba::kontrahent().ID_KONTRAHENTA)); });
}

// A contractor dragged from the list onto a classification or price group of the tree.
void Kontrahent2Window::dropOnTree(const std::string& dragId) {
    const auto target = dropTarget(tab_, form().control(tree_).current, dragId, shownNodes_);
    if (!target) {
        return;
    }
    loadCurrent();
    if (przeniesKontrahenta(*target, temba::kontrahent().ID_KONTRAHENTA)) {
        browse_->ResetFromCurrent();
    }
}

void Kontrahent2Window::exportToExcel() {
    vorrun::EXPORTBROWSERTOEXCEL(form(), list_, 1);
}

void Kontrahent2Window::configureColumns() {
    if (konfiguracjaKolumn()) {
        readColumnLayout();
    }
}

}  // namespace qv::framework
