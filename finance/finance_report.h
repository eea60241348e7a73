#pragma once
// What the cash and bank printouts share: the direction of a financial document and its two
// amount columns, the payer's name by payer kind, word wrap into fixed-width lines and the
// company header. Statements, the logo and the shaded boxes are the report procedure's.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/printout_texts.h"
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

// Word wrap through PODZIELLINIE, shared by every printout.
using framework::Wrap;

// A printout of the cash and bank documents.
class FinanceReport : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    // The payer's name by kind: "k" the contractor's full name when `fullName` and it is not
    // blank, else its short name; "u" the tax office; "p" first name, one blank, surname.
    // Another kind or a record not found gives an empty name.
    std::string payerName(std::string_view kind, std::int64_t id, bool fullName);

    // The payer's name of a listing (contractors by their short name): each payer is read once,
    // and the company's contractors or employees are read in one statement once more than a few
    // of them were asked for.
    std::string listedPayer(std::string_view kind, std::int64_t id);

    // The company GLO:ID_FIRMY into the FIRMA buffer and, when found, its header text (through
    // PODAJNAGLOWEKMAGAZYNU with GLO:ID_MAGAZYNU) into NAGLOWEKFIRMOWY and its logo into IMAGE1.
    // False when the company is not found.
    bool companyHeader(report::Report& report);

    // The user's access filter of financial documents (a condition on alias "a"), clipped.
    static std::string accessFilter();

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
