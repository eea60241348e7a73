#pragma once
// The contractor list's row colours (edited by the user, by another user, blocked), the current
// row's state in the status display, and finding a contractor by its barcode: typed into the
// customer library's barcode window (F11) or read by the scanner, whose library sends the
// window's thread an event.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/windows/window.h"
#include "platform/temba/contractor_buffers.h"

namespace qv::framework {

// The four colours of every column of a row (0x00BBGGRR; -1 the list's default).
struct RowColours {
    std::int32_t text = win::color::None;
    std::int32_t background = win::color::None;
    std::int32_t selectedText = win::color::None;
    std::int32_t selectedBackground = win::color::None;
    friend bool operator==(const RowColours&, const RowColours&) = default;
};

// The row's state as the colours read it.
struct RowState {
    double semafor = 0;            // KON:SEMAFOR, the user editing the record
    std::uint8_t zablokowany = 0;  // KON:ZABLOKOWANY
    std::uint8_t blokowanie = 0;   // KON:BLOKOWANIE
};

// One line of the colour table: the first whose condition holds gives the row its colours.
struct ColourRule {
    const char* condition;
    std::function<bool(const RowState&, std::int32_t user)> holds;
    RowColours colours;
};
const std::vector<ColourRule>& colourTable();

RowColours rowColours(const RowState& state, std::int32_t user);
// Every cell of the row gets the colours.
void applyRowColours(win::Row& row, const RowColours& colours);

// The current row's state to the status display: POKAZSTATUSDOK("Kontrahent", SEMAFOR,
// FLAGA_STANU, 0, 0).
void showContractorStatus(const temba::KONTRAHENT& contractor);

// The lookup of a barcode in the current company, the code's apostrophes doubled.
std::string kodKreskowySql(std::int32_t company, const std::string& code);

// Stands the list on a found contractor: the window fetches it by its primary key (its id is in
// KON:ID_KONTRAHENTA) and reads the list again from it.
using StandOnContractor = std::function<void()>;

// The lookup of a code: true when a contractor of the current company has it (its id then in
// KON:ID_KONTRAHENTA and the list stood on it). A failed statement counts as not found.
bool findBarcode(const std::string& code, const StandOnContractor& standOn);

enum class BarcodeEntry { NotEntered, NotFound, Found };
// F11: the barcode window, then the lookup; an unknown code is told with the code inside. On
// Found a window opened to choose presses Wybierz.
BarcodeEntry wprowadzKodKreskowy(const StandOnContractor& standOn);

// The scanner's event: up to five reads of the code; a code not found goes to the barcode
// window for correction until it is found or the user gives up. True when the list stands on a
// contractor.
bool zdarzenieSkanera(const StandOnContractor& standOn);

// The scanner for the list's window: the window's thread receives the scans while it is open;
// on closing the scanner goes back to the thread that had it before (among the lists still
// open, the one opened last). One per opening of the list.
class ScannerClaim {
  public:
    ScannerClaim();
    ~ScannerClaim();
    ScannerClaim(const ScannerClaim&) = delete;
    ScannerClaim& operator=(const ScannerClaim&) = delete;

  private:
    std::uint64_t token_;
};

}  // namespace qv::framework
