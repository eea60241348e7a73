#pragma once
// What the cash and bank printouts share: the direction of a financial document and its two
// amount columns, the payer's name by payer kind, word wrap into fixed-width lines, the
// company's logo, and statements that never pass for empty ones when they fail.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/report/report_procedure.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"

namespace qv::finance {

// The receipt and payment columns of a document by the direction of its type: "w" receipt,
// "y" payment, "k" moves no money (both 0); any other code shows the amount in both.
struct Columns {
    Decimal wplata;
    Decimal wyplata;
};
Columns columnsOf(std::string_view kierunek, const Decimal& kwota);

// The text without its CR LF pairs.
std::string withoutCrLf(std::string_view text);

// Upper case of ASCII and the Polish letters.
std::string upperCase(std::string_view text);
// Characters (not bytes) of a UTF-8 text.
std::size_t characterCount(std::string_view text);

// Word wrap through PODZIELLINIE: line 1 first, then further lines while more follow.
class Wrap {
  public:
    Wrap(std::string text, std::int32_t width) : text_(std::move(text)), width_(width) {}
    // The next line; blank once the text is exhausted.
    std::string next();
    bool more() const { return line_ > 0; }

  private:
    std::string text_;
    std::int32_t width_;
    std::int32_t line_ = 1;
};

// A printout of the cash and bank documents.
class FinanceReport : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    using Row = std::vector<std::string>;

    // The rows of a statement. A statement that fails shows the driver's text in a warning
    // and ends the run with nothing printed (response 2).
    std::vector<Row> rows(const std::string& sql);
    // The rows of a statement whose failure the printout survives: the driver's text in a
    // warning, and no rows.
    std::vector<Row> rowsOrWarn(const std::string& sql);
    // The first column of the first row; empty without a row. Fails as rows() does.
    std::string first(const std::string& sql);

    // The payer's name by kind: "k" the contractor's full name when `fullName` and it is not
    // blank, else its short name; "u" the tax office; "p" first name, one blank, surname.
    // Another kind or a record not found gives an empty name.
    std::string payerName(std::string_view kind, std::int64_t id, bool fullName);

    // The payer's name of a listing (contractors by their short name): each payer is read once,
    // and the company's contractors or employees are read in one statement once more than a few
    // of them were asked for.
    std::string listedPayer(std::string_view kind, std::int64_t id);

    // The company's logo in the picture control: shown at its natural size × 5208 ÷ 6667 and
    // the header text right-aligned when the company names a logo file; hidden otherwise.
    void showLogo(report::Report& report, const std::string& logoFile, std::string_view image,
                  std::string_view header);

    // The company GLO:ID_FIRMY into the FIRMA buffer and, when found, its header text (through
    // PODAJNAGLOWEKMAGAZYNU with GLO:ID_MAGAZYNU) into NAGLOWEKFIRMOWY and its logo into IMAGE1.
    // False when the company is not found.
    bool companyHeader(report::Report& report);

    // The user's access filter of financial documents (a condition on alias "a"), clipped.
    static std::string accessFilter();
    // Shaded boxes print unshaded unless the user's "DrukujTlo" is "Tak".
    static void shadeBoxes(report::Report& report, std::initializer_list<std::string_view> boxes);

  private:
    // The listed payers of one kind: those read, whether the company's were read in one
    // statement, and how many were read one by one.
    struct ListedPayers {
        std::unordered_map<std::int64_t, std::string> names;
        bool whole = false;
        int read = 0;
    };
    void readWholeKind(char kind, ListedPayers& payers);
    std::unordered_map<char, ListedPayers> listed_;
};

// The note of a printout limited by the access filter.
inline constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
    "użytkownika.";

}  // namespace qv::finance
