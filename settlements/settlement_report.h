#pragma once
// What the settlement printouts share: statements read whole, with the driver's text shown
// and the run ended when one fails; amounts and day numbers of the database; the payer's
// address block and the company account of a letter; the logo beside the header text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/report/report_procedure.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"

namespace qv::settlements {

// Leading and trailing blanks removed.
std::string trimmed(std::string_view text);

// The payer's address block of a letter: three lines joined by CR LF. "k" the contractor's
// full name (its short name when that is empty), postcode and town, street; "p" the employee's
// names and the address valid on `day` (the warning of a missing address, and the name
// alone); "u" the tax office. A payer that does not exist gives an empty block.
std::string payerBlock(std::string_view kind, std::int64_t id, std::int64_t day);

// The company account a letter asks to pay into: the company's default one, or `account`
// when above 0; both lines empty when the company or the account does not exist.
struct BankLines {
    std::string nazwaBanku;
    std::string kontoBanku;
    std::string lk;       // the account's check digits
    std::string numer;    // and number
    std::string prefiks;  // printed before the account where a printout asks for it
    bool found = false;
};
BankLines bankLines(std::int64_t company, std::int64_t account);

class SettlementReport : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    using Row = std::vector<std::string>;

    // The rows of a statement. A failed statement shows the driver's text in a warning and
    // ends the run with nothing printed.
    std::vector<Row> rows(const std::string& sql);
    // The first column of the first row; empty without a row.
    std::string first(const std::string& sql);

    // The current company's logo in IMAGE1 (natural size × 5208 ÷ 6667, the header text
    // right-aligned) when the company names a logo file; hidden otherwise.
    void showLogo(report::Report& report, const std::string& logoFile);
    // Boxes print without their fill unless the user's "DrukujTlo" is "Tak".
    static void shadeBoxes(report::Report& report, std::initializer_list<std::string_view> boxes);
};

}  // namespace qv::settlements
