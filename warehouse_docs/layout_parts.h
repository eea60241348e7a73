#pragma once
// The bands and helpers the warehouse document layouts have in common (with the layout kit's
// fonts and shade): the VAT table, order numbers, the quantity list, serial codes, the long
// text, the receipt signatures and the page footer. Each layout passes what its own copy of a
// band differs in (widths, control names, pictures); the geometry is otherwise the one all of
// them print.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/printout/layout_kit.h"
#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs::parts {

using framework::printout::arial;
using framework::printout::courier;
using framework::printout::kShade;

// The controls followed by more.
std::vector<report::Control> with(std::vector<report::Control> controls,
                                  const std::vector<report::Control>& more);

// The vertical rules LINE_<band><n> of a table band at the column borders, from top down to
// the band's height.
std::vector<report::Control> columnRules(const std::string& band,
                                         std::span<const std::int32_t> borders, std::int32_t height,
                                         std::int32_t top = 0);
// The cell of a column between its borders, 20 in from each.
report::Rect columnCell(std::span<const std::int32_t> borders, int column, std::int32_t y,
                        std::int32_t height);

// A column heading caption between the column's borders, 8 in from each.
report::Caption columnHeading(std::span<const std::int32_t> borders, const char* use, int column,
                              std::int32_t y, const char* text, std::int32_t height = 170,
                              report::Align align = report::Align::Center);

// The date of the document (dateField) at x and the hour under it, hidden until asked for.
std::vector<report::Control> dateAndTime(std::int32_t x, const char* dateField);
// NAGLOWEKDOKUMENTU: the document's title centred across the width.
report::Control documentTitle(std::int32_t width, const char* picture);

// NAGLOWEKFIRMY: the company's header text over the logo, which shows only when asked for.
report::Band companyHeader(std::int32_t width);

// The VAT table's heading and rate rows, the frame at boxLeft and boxWidth.
report::Band vatHeading(std::int32_t boxLeft, std::int32_t boxWidth);
report::Band vatRow();
// Its total line, after the controls that frame it.
report::Band vatTotal(std::vector<report::Control> frame);

// ZAMOWIENIA: one line of order numbers.
report::Band orderNumbers(std::int32_t width, const char* picture);

// The quantity list's heading, with the frame's name and the quantity column's caption.
report::Band quantityListHeading(const char* box, const char* columnName, const char* caption);
// Its row where the quantity is read from SPEC_ILOSC under the control name use.
report::Band quantityListRow(const char* use);
// Its row on a receipt: the quantity under its own name.
report::Band receiptQuantityListRow();
// Its total line, with the frame's name.
report::Band quantityListTotal(const char* box);

// The weight list's row, the number from numberX and the weight weightWidth wide.
report::Band weightListRow(std::int32_t numberX, std::int32_t weightWidth);
// The weight list's total line, its description printed with picture.
report::Band weightListTotal(const char* picture);

// KODY_EGZEMPLARZOWE: one serial code per line in a shaded frame.
report::Band serialCodes(std::int32_t width, const char* box, const char* numberPicture);

// BARDZODUZYTEKST: the long text printed over as many lines as it takes.
report::Band longText(std::int32_t width);

// PODPISY of a receipt: who made it out and who took the goods in at acceptedX.
report::Band receiptSignatures(std::int32_t acceptedX);

// PODPISY of an issue: the valuation note, the employee and four signatures in a row (received,
// issued, approved, made out), each a line and a caption under the names given.
struct SignatureNames {
    std::string line;
    std::string caption;
};
report::Band issueSignatures(const char* employeePicture,
                             const std::array<SignatureNames, 4>& names);

// STOPKA: the footer text, the document number and "Strona n / m". The number and the page
// controls start shift to the right of where the full-width footer has them.
struct FooterNames {
    const char* rule = "LINE_STOPKA";
    const char* number = "DOKMRAP:NUMER";
};
report::Band documentFooter(std::int32_t left, std::int32_t width, FooterNames names = {},
                            std::int32_t shift = 0, std::int32_t pagesWidth = 550);

}  // namespace qv::warehouse_docs::parts
