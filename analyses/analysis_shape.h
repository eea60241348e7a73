#pragma once
// The shape of the analyses whose body comes from free SQL. Their process view holds exactly
// one record (the current warehouse or the logged-in user): the report runs its statement and
// prints every line and the totals while that record is processed, so nothing prints when the
// record cannot be read. Around that the shape gives what these analyses share: the option
// lines of the heading (labels and values side by side), the page footer's text, the choice
// between the report catalogue and a calling list, the user's warehouse-document access
// filter with its note, the right to see purchase values, and the contractor scope (its
// pickers before the run and its line in the heading).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"

namespace qv::analyses {

// The one record of the process view.
enum class ProcessRecord {
    Warehouse,  // MAGAZYN of GLO:ID_MAGAZYNU
    User,       // UZYTKOWNIK of GLO:ID_UZYTKOWNIKA
};

// The heading's line for a user limited by the warehouse-document access filter.
inline constexpr std::string_view kAccessNoteLabel = "UWAGA:";
inline constexpr std::string_view kAccessNote =
    "Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.";

// The option lines of a heading: two multi-line texts printed side by side, the labels
// (OPISPROMPT) and the values (OPISWARTOSC), one option per line, lines joined with CR LF.
// Each block is right-trimmed before a line is added. A line always counts, an empty one too,
// so a value stays beside its label. The blocks are held whole: the heading's fields wrap.
class HeaderBlocks {
  public:
    void appendLabel(std::string_view text) { append(labels_, labelLines_, text); }
    void appendValue(std::string_view text) { append(values_, valueLines_, text); }
    const std::string& labels() const { return labels_; }
    const std::string& values() const { return values_; }

  private:
    static void append(std::string& block, int& lines, std::string_view text);

    std::string labels_;
    std::string values_;
    int labelLines_ = 0;
    int valueLines_ = 0;
};

// Where the run was started and what that gives the statement. From the report catalogue (the
// launch context equals the report's catalogue symbol) the report builds its own selection and
// order. From a calling list: the list's FILTR (record prefix turned into the query's alias)
// and FILTRSQL (without its marker), joined with " and ", and the list's ORDER turned the same
// way.
struct LaunchSelection {
    bool catalogue = false;
    // List: " and " + the list's condition (right-trimmed); empty when there is none, and
    // always empty from the catalogue.
    std::string condition;
    // List: the list's order; empty when the list gave none, and always from the catalogue.
    std::string order;

    // The order to sort by: the list's, or the catalogue's when started from the catalogue or
    // when the list gave none (so a statement never ends in a bare " order by ").
    std::string orderOr(std::string_view catalogueOrder) const {
        return order.empty() ? std::string(catalogueOrder) : order;
    }
};
LaunchSelection launchSelection(std::string_view catalogue, std::string_view prefix,
                                std::string_view alias);

// The user's warehouse-document access filter (a condition on alias "a."), right-trimmed;
// empty when the user sees every document.
std::string warehouseAccessFilter();

using framework::WorkingDateRange;

// The contractor scope of an analysis's variant: 0 every contractor, 1 one contractor,
// 2 one contractor classification, 3 one price group.
struct ContractorScope {
    std::uint8_t mode = 0;
    std::uint8_t askContractor = 0;  // ZapytajOKontrahenta
    std::uint8_t askGroup = 0;       // ZapytajOGrupe
    double idKontrahenta = 0;
    double idGrupy = 0;
};

class AnalysisReport : public framework::ReportProcedure {
  public:
    AnalysisReport(std::uint8_t preview, ProcessRecord record)
        : ReportProcedure(preview), record_(record) {}

  protected:
    framework::ViewSpec viewSpec() const final;

    // The heading's option lines.
    void appendHeaderLabel(std::string_view text) { header_.appendLabel(text); }
    void appendHeaderValue(std::string_view text) { header_.appendValue(text); }
    // "UWAGA:" with the access note, when the user's access filter is not blank.
    void appendAccessNote();
    const HeaderBlocks& header() const { return header_; }
    // OPISPROMPT and OPISWARTOSC of the opened report.
    void setHeaderBlocks(report::Report& report) const;

    // The page footer: "Wydrukowano z programu Tovarix dla Windows (wersja …)" + " dnia " +
    // today.
    static std::string footerText();

    // The first column of a heading's name query; a failed query is shown with the driver's
    // text and the user may stop the run or go on with an empty name.
    std::string headingName(const std::string& sql);
    // The company's name (GLO:ID_FIRMY) for the "Firma:" line.
    std::string companyHeadingName();
    // The value line of the contractor scope: "Wszyscy kontrahenci", the contractor's name,
    // "Klasyfikacja kontrahenta (…)" or "Grupa cenowa kontrahenta (…)"; empty when the name
    // query finds no row.
    std::string contractorScopeText(const ContractorScope& scope);
    // The questions asked before the run: the classification (mode 2) or price group (mode 3)
    // when askGroup is 1, then the contractor when askContractor is 1. A picker that ends with
    // any response but 1 ends the run at once, printing nothing. The chosen ids serve this run.
    void askContractorScope(ContractorScope& scope);

    // The right "ArtykCenOZ" for the current warehouse: purchase prices and values may show.
    static bool purchaseValuesAllowed();

    // Sends the body's statement and hands every row to `line`. A statement the database
    // refuses, or a read that fails, shows the driver's text in the stop dialog; when the user
    // goes on the rows read so far stand. False when the statement was refused.
    bool forEachRow(const std::string& sql,
                    const std::function<void(const db::ResultChannel&)>& line);

  private:
    ProcessRecord record_;
    HeaderBlocks header_;
};

}  // namespace qv::analyses
