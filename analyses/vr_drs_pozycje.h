#pragma once
// The cash-register sales-buffer reports (VR 301-303): what the registers sold, read out into
// DRSPAR (one row per read-out) and POZYCJA_DRSPAR (the lines read). One family on one shape:
// the lines of one read-out summed into shortages (Rap2, the model), the same over the
// read-outs of the calling list (Rap1), every line of one read-out as read (Rap3), and the
// sales per read-out and name read of the list's lines (Rap4). The members differ only by the
// row of kBufferReports: title, scope line, statements, columns and the total band.
//
// Rap4 is registered but no command reaches it: the VR table compares 303 twice and the first
// comparison runs Rap3.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// Exported entries: preview 1 = the preview was asked for; the read-out id for Rap2 and Rap3,
// ignored by Rap1 and Rap4. Each leaves the response in GLOBALRESPONSE.
void VR_drs_pozycje_Rap1(std::uint8_t preview, double documentId);
void VR_drs_pozycje_Rap2(std::uint8_t preview, double documentId);
void VR_drs_pozycje_Rap3(std::uint8_t preview, double documentId);
void VR_drs_pozycje_Rap4(std::uint8_t preview, double documentId);

// What the calling list and the dispatcher give a run.
struct BufferSelection {
    double readOut = 0;  // the read-out id (Rap2, Rap3)
    std::string filtr;   // PARAMETRYRPORTUG's FILTR, FILTRSQL and ORDER
    std::string filtrSql;
    std::string order;
};

// The three statements of a run: the lines (with their order), and the count and total over
// the lines without their order (no total: the member has no total band).
struct BufferStatements {
    std::string lines;
    std::string count;
    std::string total;
};

// One printed column: its caption, the picture its value prints with and, for the numbers, the
// decimal places the value is read with (0: the value prints as text).
struct BufferColumn {
    std::string_view caption;
    std::string_view picture;
    int places = -1;  // -1 text, 0 a whole number, 2 or 4 a decimal
};

// The scope line of the heading box: the read-out's label or the list's scope note.
enum class BufferScope {
    ReadOut,   // "Odczytano z kasy:" with the read-out label (CECRINFO)
    ListNote,  // "Zakres dat:" with "pełny" or "ograniczony poprzez filtr" (CFILTRINFO)
};

// A member of the family: how it differs from the model.
struct BufferReport {
    std::string_view procedure;
    std::string_view title;
    BufferScope scope;
    BufferStatements (*statements)(const BufferSelection&);
    std::array<BufferColumn, 6> columns;
    bool totalBand;  // PODSUMOWANIE with SUMA after the last line
};

enum class BufferMember { Rap1, Rap2, Rap3, Rap4 };
const BufferReport& bufferReport(BufferMember member);

// The read-out label of read-out `drs` as a statement expression: "KASA1/2009-03-05 14:07".
std::string readOutLabelExpression();
// The statement reading the label of one read-out.
std::string readOutLabelSql(double readOut);
// The read-out condition of a list (Rap1 without the line prefix, Rap4 with it): FILTR's
// prefixes turned into the aliases, FILTRSQL joined with " and ", "1 = 1" when both are blank.
std::string listReadOutCondition(const BufferSelection& selection, bool withLines);
// The scope note of that condition.
std::string listScopeNote(std::string_view condition);

// The printed layout of a member.
const report::Layout& bufferLayout(BufferMember member);

}  // namespace qv::analyses
