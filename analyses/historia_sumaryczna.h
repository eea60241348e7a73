#pragma once
// The summary goods-receipt and goods-issue histories (QD 6/18 and 7/19, reached through their
// choosers): for every article received ("Historia przychodów towarów") or issued ("Historia
// rozchodów towarów") in the date range, its quantity (receipts also the part not yet issued),
// a price and the values, one line per article (level 1, optionally grouped by category) or one
// line per category (level 2). One core builds both; HistoryKind holds every difference.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/history_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// What tells the receipt history from the issue history.
struct HistoryKind {
    std::string_view procedureName;
    std::string_view title;
    bool receipts;
    // The price bases the variant's "ZakupSprzedaz" chooses among: receipts 0 purchase, any
    // other the catalogue; issues 0 purchase value, 1 catalogue, 2 the documents' real prices.
    bool realPrices;
    // The contractor tables of "Dostawca" 1 and of 2 and 3: the receipts' stand after
    // "  artykul a", the issues' before "  artykul a,".
    std::array<std::string_view, 2> contractorTables;
    // The order text when started from the stock catalogue ("STAN_MAG").
    std::string_view stockCatalogueOrder;
    // The warning when started from the warehouse-document list with nothing marked.
    std::string_view noMarkedDocument;
    bool keepsServices;
    // The registration-mode and invoiced conditions apply to every form (receipts: the
    // purchase form only).
    bool documentConditionsInEveryForm;
    // Columns of the receipts: remaining quantity and value in stock; of the issues: PKWiU.
    bool remainingColumns;
    bool pkwiuColumn;
    // The price is the value over the quantity when the quantity is not 0 (receipts: above 0).
    bool priceFromNonZeroQuantity;
    std::string_view contractorCaption;
};

inline constexpr HistoryKind kReceiptHistory{
    .procedureName = "PrzychodySumaryczne_Rap",
    .title = "Historia przychodów towarów",
    .receipts = true,
    .realPrices = false,
    .contractorTables = {", DOKUMENT_MAGAZYNOWY d", ", DOKUMENT_MAGAZYNOWY d, KONTRAHENT kon"},
    .stockCatalogueOrder = " art.nazwa",
    .noMarkedDocument = "Proszę zaznaczyć dokumenty przychodowe!",
    .keepsServices = false,
    .documentConditionsInEveryForm = false,
    .remainingColumns = true,
    .pkwiuColumn = false,
    .priceFromNonZeroQuantity = false,
    .contractorCaption = "Dostawca:",
};

inline constexpr HistoryKind kIssueHistory{
    .procedureName = "RozchodySumaryczne_Rap",
    .title = "Historia rozchodów towarów",
    .receipts = false,
    .realPrices = true,
    .contractorTables = {" DOKUMENT_MAGAZYNOWY d,", " DOKUMENT_MAGAZYNOWY d, KONTRAHENT kon,"},
    .stockCatalogueOrder = " art.nazwa,art.id_artykulu",
    .noMarkedDocument = "Proszę zaznaczyć dokumenty rozchodowe!",
    .keepsServices = true,
    .documentConditionsInEveryForm = true,
    .remainingColumns = false,
    .pkwiuColumn = true,
    .priceFromNonZeroQuantity = true,
    .contractorCaption = "Odbiorca:",
};

// The summary receipt history; preview 1 = the preview was asked for. Leaves the response in
// GLOBALRESPONSE. The chooser of ids 6 and 18 calls it when "Szczegoly" is not 0.
void PrzychodySumaryczne_Rap(std::uint8_t preview);
// The summary issue history, the same for ids 7 and 19.
void RozchodySumaryczne_Rap(std::uint8_t preview);

// What the statement is run in: the launch context with the calling list's filter and order,
// the current warehouse and user, the user's warehouse-document access filter (on the alias
// "a." of the documents, or blank) and the date range (an end of 0 is open).
struct HistoryContext {
    std::string kontekst;
    std::string filtr;
    std::string filtrSql;
    std::string order;
    std::int32_t idMagazynu = 0;
    std::int32_t idUzytkownika = 0;
    std::string accessFilter;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;
};

// The one statement of a run, for the variant as the run left it (the level's grouping set).
// From the warehouse-document list the marked documents (usage 1) choose the positions.
std::string historiaSumarycznaSql(const HistoryKind& kind, const framework::HistoryVariant& v,
                                  const HistoryContext& c);

// The printed layouts (A4 portrait).
const report::Layout& historiaSumarycznaLayout(const HistoryKind& kind);

}  // namespace qv::analyses
