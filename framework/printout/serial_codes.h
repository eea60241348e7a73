#pragma once
// The serial-code specification the document printouts print after their positions: the
// positions printed are queued in KOL, and for each one that has serial codes its index and
// name print in KODY_EGZEMPLARZOWE and its codes in BARDZODUZYTEKST. Which codes belong to a
// position is the caller's statement (the invoices read them by the warehouse position, the
// orders by the order position, delivered or not); how the specification is headed is the
// caller's too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/report.h"

namespace qv::framework {

// One entry of the queue KOL: a printed position.
struct KolEntry {
    double idPozDokMag = 0;  // KOL:ID_POZ_DOK_MAG: the position id, 0 for a grouped row
    std::string nazwart;     // KOL:NAZWART, the printed name (at most 100 characters)
    std::string indeks;      // KOL:INDEKS, the index column as printed
};

// Where the list prints: the report, and how a band is printed (in text mode the caller hands
// each band to the text copy first, with its own flags).
struct SerialCodePrint {
    report::Report& report;
    std::function<void(std::string_view band)> printBand;
};

// Most characters of one position's codes (DUZYTEKST).
inline constexpr std::size_t kSerialCodesText = 60000;

// "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k." & column & "=" & id & " " & the
// further condition (blank-terminated, or empty) & "order by k.kod_egzemplarza".
std::string serialCodesSql(std::string_view column, double positionId,
                           std::string_view furtherCondition = {});

// The codes the statement gives, each left-justified and clipped, joined with ",  " in the
// statement's order, cut to kSerialCodesText characters. A statement that fails, when it runs
// or while its rows are read, is told with the driver's text (MSG_OSTRZEZENIE) and gives
// nothing.
std::optional<std::string> serialCodesText(const std::string& sql);

// With drukujIKat 0 the index cell KOL:INDEKS is hidden and KOL:NAZWART takes its place.
void hideSerialIndexColumn(report::Report& report, std::uint8_t drukujIKat);

// The position's line: KOL:INDEKS, KOL:NAZWART and, when `numberField` is named, the entry's
// number, in KODY_EGZEMPLARZOWE.
void printSerialEntryLine(const SerialCodePrint& druk, const KolEntry& entry,
                          std::string_view numberField = {}, std::int64_t number = 0);
// The codes in DUZYTEKST, printed in BARDZODUZYTEKST.
void printSerialCodes(const SerialCodePrint& druk, const std::string& codes);

// How one list is made: the statement of a position's codes, the heading printed once before
// the first entry with codes, and the field that shows the entry's number (1, 2, … by its place
// in KOL, so a position without codes leaves a gap), or none.
struct SerialCodeList {
    std::function<std::string(double positionId)> statement;
    std::function<void()> heading;
    std::string numberField;
};

// The specification: the index column hidden as hideSerialIndexColumn says, then for each KOL
// entry whose codes are not blank, its line and its codes, the heading before the first.
// Entries whose statement failed print nothing; the list goes on with the next.
void printSerialCodeList(const SerialCodePrint& druk, const std::vector<KolEntry>& kol,
                         std::uint8_t drukujIKat, const SerialCodeList& list);
// The same with the index column left as the layout has it (the warehouse documents).
void printSerialCodeList(const SerialCodePrint& druk, const std::vector<KolEntry>& kol,
                         const SerialCodeList& list);

}  // namespace qv::framework
