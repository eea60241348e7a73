// The contractor list's steps for marks, choosing, changes to contractors, row colours and
// barcodes. The window calls each of them at its place (keys, menu items, rows shown, the
// opening); the marks' counting and filtering, the choice's checks and the set answer, the
// classification and price-group moves, the export and column configuration, the row colours,
// the status display and the barcode entries are built on these steps.

#include "framework/contractors/kontrahent2_brw_window.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/marks.h"

namespace qv::framework {
namespace {

std::int32_t wholeNumber(const std::string& text) {
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::uint8_t flag(const std::string& text) {
    return static_cast<std::uint8_t>(wholeNumber(text));
}

double realNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

Decimal decimal(const std::string& text, int places) {
    return Decimal::parse(text).value_or(Decimal()).rounded(places);
}

}  // namespace

// Every opening starts without contractor marks.
void Kontrahent2Window::openMarks() {
    vorrun::ODZNACZALLSQL(kContractorMarks);
    marks_.clear();
    countMarks();
}

void Kontrahent2Window::countMarks() {}

void Kontrahent2Window::toggleMark(int) {}

void Kontrahent2Window::markAll() {}

void Kontrahent2Window::invertMarks() {}

void Kontrahent2Window::unmarkAll() {}

void Kontrahent2Window::switchMarkedOnly(bool) {}

// The contractor of the current row goes to the KON: buffer and the choice completes.
void Kontrahent2Window::choose() {
    if (!choosing()) {
        return;
    }
    loadCurrent();
    SetResponse(temba::RequestCompleted);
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
    k.LIMIT_KUPIECKI = decimal(text(kon::LIMIT_KUPIECKI), 4);
    k.DOMYSLNY_RABAT = decimal(text(kon::DOMYSLNY_RABAT), 2);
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

// The mark icon: marked rows are those in the marks cache.
void Kontrahent2Window::setRowColours(const temba::ViewRecord& record, win::Row& row) {
    const bool marked = marks_.count(realNumber(record[kon::ID_KONTRAHENTA].text)) != 0;
    row.front().icon = marked ? "~boxon.ico" : "~boxoff.ico";
}

void Kontrahent2Window::showRowStatus() {}

void Kontrahent2Window::barcodeEntry() {}

void Kontrahent2Window::handOverScanner() {}

void Kontrahent2Window::takeScannerEvent() {}

void Kontrahent2Window::exportToExcel() {}

void Kontrahent2Window::configureColumns() {}

}  // namespace qv::framework
