// Row colours, the status display and the barcode entries of the contractor list.

#include "framework/contractors/contractor_colours.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/siblings/mervant.h"
#include "platform/siblings/vrscan.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/list_columns.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {
namespace {

// Colours are written 0x00BBGGRR, so the low byte is red and the third byte blue: 0x0000FF is red,
// 0xFF0000 blue, and 0xFF8000 full blue with half green.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kLightBlue = 0xFF8000;
constexpr std::int32_t kGray = 0x808080;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kNone = win::color::None;
constexpr int kScannerReads = 5;

// True for the empty text too, since find_first_not_of then also answers npos.
bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// The lists that hold the scanner, oldest first: the last one receives the scans.
struct ScannerClaims {
    std::mutex mutex;
    // Tokens only count up, so a closing list finds its own claim even when several lists were
    // opened on the same thread.
    std::uint64_t nextToken = 1;
    std::vector<std::pair<std::uint64_t, std::int32_t>> claims;  // token, thread
};

ScannerClaims& scannerClaims() {
    static ScannerClaims instance;
    return instance;
}

}  // namespace

// The order of the rules matters. A record whose SEMAFOR is 7 is red for user 7 and blue for user
// 9, because the first rule is tried before the wider second one. A blocked contractor gets the
// grey of the third rule only when neither semaphore rule holds.
const std::vector<ColourRule>& colourTable() {
    static const std::vector<ColourRule> table = {
        {"KON:SEMAFOR = GLO:ID_UZYTKOWNIKA",
         [](const RowState& s, std::int32_t user) { return s.semafor == user; },
         {kRed, kNone, kRed, kNone}},
        {"KON:SEMAFOR > 0",
         [](const RowState& s, std::int32_t) { return s.semafor > 0; },
         {kBlue, kNone, kLightBlue, kNone}},
        {"KON:ZABLOKOWANY = 1 or KON:BLOKOWANIE = 1",
         [](const RowState& s, std::int32_t) { return s.zablokowany == 1 || s.blokowanie == 1; },
         {kGray, kNone, kBlack, kGray}},
    };
    return table;
}

RowColours rowColours(const RowState& state, std::int32_t user) {
    for (const ColourRule& rule : colourTable()) {
        if (rule.holds(state, user)) {
            return rule.colours;
        }
    }
    // With no rule matched, all four colours stay None, the list's default.
    return {};
}

void applyRowColours(win::Row& row, const RowColours& colours) {
    for (win::Cell& cell : row) {
        cell.foreground = colours.text;
        cell.background = colours.background;
        cell.selectedForeground = colours.selectedText;
        cell.selectedBackground = colours.selectedBackground;
    }
}

void showContractorStatus(const temba::KONTRAHENT& contractor) {
    vorrun::POKAZSTATUSDOK("Kontrahent", contractor.SEMAFOR, contractor.FLAGA_STANU, 0, 0);
}

std::string kodKreskowySql(std::int32_t company, const std::string& code) {
    return "select id_kontrahenta from kontrahent where ID_FIRMY=" + std::to_string(company) +
           " and KOD_KRESKOWY=" + vorrun::sqlText(code);
}

bool findBarcode(const std::string& code, const StandOnContractor& standOn) {
    // Only the first row is read, and the statement has no order, so of several contractors with
    // one code the server's first row is taken. nextRow is not called when EXECSQL fails.
    bool found =
        vorrun::EXECSQL(kodKreskowySql(temba::glo().ID_FIRMY, code)) && vorrun::nextRow(db::VAX());
    if (found) {
        // The id must be taken before CLOSESQL below ends the reading. When nothing is found, the
        // id already in the buffer stays as it was.
        temba::kontrahent().ID_KONTRAHENTA = std::strtod(db::VAX().value(0).c_str(), nullptr);
    }
    vorrun::CLOSESQL();
    // Called after CLOSESQL because standing on the contractor reads the list again. An empty
    // function is allowed and skipped.
    if (found && standOn) {
        standOn();
    }
    return found;
}

BarcodeEntry wprowadzKodKreskowy(const StandOnContractor& standOn) {
    std::string code;
    if (siblings::OKNOKODUKRESKOWEGO(code, 1) != 1) {
        return BarcodeEntry::NotEntered;
    }
    // One lookup per entry: unlike the scanner's path, an unknown code here ends with a message
    // instead of going back to the window.
    if (!findBarcode(code, standOn)) {
        vorrun::MSG_OSTRZEZENIE("Kontrahent o wprowadzonym kodzie kreskowym " + code +
                                " nie został znaleziony!");
        return BarcodeEntry::NotFound;
    }
    return BarcodeEntry::Found;
}

bool zdarzenieSkanera(const StandOnContractor& standOn) {
    std::string code;
    bool read = false;
    // The loop stops at the first successful read, so five is the limit and not the usual number.
    for (int n = 0; n < kScannerReads && !read; ++n) {
        read = siblings::GETBARCODE(code) != 0;
    }
    if (!read || blank(code)) {
        return false;
    }
    // The window gets the code that was not found and hands back the corrected one in the same
    // variable, which the next turn looks up. A result other than 1 ends the loop.
    while (!findBarcode(code, standOn)) {
        if (siblings::OKNOKODUKRESKOWEGO(code, 0) != 1) {
            return false;
        }
    }
    return true;
}

ScannerClaim::ScannerClaim() {
    const std::int32_t thread = win::currentThread();
    {
        std::lock_guard lock(scannerClaims().mutex);
        token_ = scannerClaims().nextToken++;
        scannerClaims().claims.emplace_back(token_, thread);
    }
    siblings::SETTHREADBARCODE(thread);
}

ScannerClaim::~ScannerClaim() {
    std::int32_t handBackTo = 0;
    {
        std::lock_guard lock(scannerClaims().mutex);
        auto& claims = scannerClaims().claims;
        auto mine = std::find_if(claims.begin(), claims.end(),
                                 [this](const auto& claim) { return claim.first == token_; });
        // Worked out before the erase, which invalidates the iterator. With list A on thread 3 and
        // then B on thread 5, closing A first changes nothing for B, while closing B first hands
        // the scanner back to thread 3.
        const bool last = mine != claims.end() && std::next(mine) == claims.end();
        if (mine != claims.end()) {
            claims.erase(mine);
        }
        if (!last) {
            return;  // a list opened later has the scanner and keeps it
        }
        // Thread 0 is passed when no list is left. The value is copied under the lock, and
        // SETTHREADBARCODE is called after the lock is released.
        handBackTo = claims.empty() ? 0 : claims.back().second;
    }
    siblings::SETTHREADBARCODE(handBackTo);
}

}  // namespace qv::framework
