#pragma once
// The stocktaking printouts of one stocktaking document (the rows of REM_ARTYKUL): the priced
// sheet "Spis z natury" and the counting sheet "Arkusz spisowy" (123, chosen by the dispatcher
// by "Ceny"), the inventory report (121) and the inventory report after stocktaking (122).
// They read one variant, one header and one row selection and price rule; what sets them apart
// is their row of the table of differences (StocktakingKind). Remanent_War edits their variant.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"
#include "platform/runtime/values/decimal.h"

namespace qv::stock {

// Exported entries: preview 1 = the preview was asked for; the stocktaking document's id.
void SpisZNatury_Rap(std::uint8_t preview, double documentId);
void SpisArkusz_Rap(std::uint8_t preview, double documentId);
void Inwentaryzacyjny_Rap(std::uint8_t preview, double documentId);
void InwentaryzacyjnyPo_Rap(std::uint8_t preview, double documentId);

// The option window of the three ids; the id ZAPISZWARIANT returns goes back into variantId.
std::string Remanent_War(double reportId, double& variantId, std::string_view variantName);

// The variant of the stocktaking printouts.
namespace stocktaking_key {
using framework::Clip;
using framework::KeyType;
using framework::VariantKey;
inline constexpr VariantKey Ceny{.name = "Ceny",
                                 .type = KeyType::Text,
                                 .cut = 9,
                                 .clip = Clip::AfterCut,
                                 .defaultValue = "netto"};
inline constexpr VariantKey Identyfikator{.name = "Identyfikator",
                                          .type = KeyType::Text,
                                          .cut = 19,
                                          .clip = Clip::AfterCut,
                                          .defaultValue = "brak"};
inline constexpr VariantKey ZakupuSprzedazy{.name = "ZakupuSprzedazy",
                                            .type = KeyType::Text,
                                            .cut = 19,
                                            .clip = Clip::AfterCut,
                                            .defaultValue = "zakupu"};
inline constexpr VariantKey StanyPo0{.name = "StanyPo0"};
inline constexpr VariantKey StanyPoRozne{.name = "StanyPoRozne"};
inline constexpr VariantKey ZerujStanPrzed{.name = "ZerujStanPrzed"};
inline constexpr VariantKey StanPrzedPo{.name = "StanPrzedPo"};
}  // namespace stocktaking_key

struct StocktakingVariant {
    std::string Ceny = "netto";
    std::string Identyfikator = "brak";
    std::string ZakupuSprzedazy = "zakupu";
    std::uint8_t StanyPo0 = 0;
    std::uint8_t StanyPoRozne = 0;
    std::uint8_t ZerujStanPrzed = 0;
    std::uint8_t StanPrzedPo = 0;
};

// The keys every printout reads, and the one only the sheets read.
inline constexpr framework::VariantField<StocktakingVariant> kStocktakingFields[] = {
    {stocktaking_key::Ceny, &StocktakingVariant::Ceny},
    {stocktaking_key::Identyfikator, &StocktakingVariant::Identyfikator},
    {stocktaking_key::ZakupuSprzedazy, &StocktakingVariant::ZakupuSprzedazy},
    {stocktaking_key::StanyPo0, &StocktakingVariant::StanyPo0},
    {stocktaking_key::StanyPoRozne, &StocktakingVariant::StanyPoRozne},
    {stocktaking_key::ZerujStanPrzed, &StocktakingVariant::ZerujStanPrzed},
};
inline constexpr framework::VariantField<StocktakingVariant> kSheetFields[] = {
    {stocktaking_key::StanPrzedPo, &StocktakingVariant::StanPrzedPo},
};

// The window's save order: the six keys, then "StanPrzedPo" (for 123 only).
inline constexpr const framework::VariantKey* kRemanentKeyOrder[] = {
    &stocktaking_key::Ceny,
    &stocktaking_key::Identyfikator,
    &stocktaking_key::ZakupuSprzedazy,
    &stocktaking_key::StanyPo0,
    &stocktaking_key::StanyPoRozne,
    &stocktaking_key::ZerujStanPrzed,
    &stocktaking_key::StanPrzedPo};
static_assert(framework::savesEvery(kRemanentKeyOrder, kStocktakingFields, kSheetFields));

// Empty texts take their defaults ("netto", "brak", "zakupu").
void applyDefaults(StocktakingVariant& v);

// ---- The table of differences ----

enum class StocktakingRows {
    View,     // the rows of the document's view, one line per row
    Grouped,  // one line per name, unit (and identifier) of the grouped statement
};
// What "ZerujStanPrzed" sets to 0.
enum class ZeroedStocks {
    BeforeAndAfter,  // STAN and STAN_PO
    GroupedSum,      // the grouped statement sums 0
    Before,          // STAN
};
enum class StocktakingClosing {
    InWords,          // "Słownie:" and the total in words
    GroupedNote,      // "Arkusz spisowy z pozycjami zgrupowanymi."
    Committee,        // the total, then the committee band KONIEC
    TotalsCommittee,  // totals before and after, difference, shortages, surpluses; KONIEC
};

struct StocktakingKind {
    std::string_view procedure;
    std::string_view title;  // REM_NUMER is the title followed by the document number
    StocktakingRows rows;
    bool readsStanPrzedPo;
    ZeroedStocks zeroes;
    // Names wrap into lines of 24 characters (30 in text mode) on POZYCJE and POZYCJE2, and
    // the identifier prints on a POZYCJE2 line of its own; otherwise one line.
    bool wrapsNames;
    // The identifier caption for a value other than the five listed.
    std::string_view otherIdentifierCaption;
    bool headerWithoutLocks;
    StocktakingClosing closing;
    // The table the retrieval warning names.
    std::string_view warningTable;
    const report::Layout& (*layout)();
};

const report::Layout& spisZNaturyLayout();
const report::Layout& spisArkuszLayout();
const report::Layout& inwentaryzacyjnyLayout();
const report::Layout& inwentaryzacyjnyPoLayout();

inline constexpr StocktakingKind kSpisZNatury{
    .procedure = "SpisZNatury_Rap",
    .title = "Spis z natury: ",
    .rows = StocktakingRows::View,
    .readsStanPrzedPo = true,
    .zeroes = ZeroedStocks::BeforeAndAfter,
    .wrapsNames = false,
    .otherIdentifierCaption = "Brak identyfikatora",
    .headerWithoutLocks = false,
    .closing = StocktakingClosing::InWords,
    .warningTable = "REM_ARTYKUL",
    .layout = &spisZNaturyLayout,
};
inline constexpr StocktakingKind kSpisArkusz{
    .procedure = "SpisArkusz_Rap",
    .title = "Arkusz spisowy: ",
    .rows = StocktakingRows::Grouped,
    .readsStanPrzedPo = true,
    .zeroes = ZeroedStocks::GroupedSum,
    .wrapsNames = false,
    .otherIdentifierCaption = "Brak identyfikatora",
    .headerWithoutLocks = false,
    .closing = StocktakingClosing::GroupedNote,
    .warningTable = "DOKUMENT_MAGAZYNOWY",
    .layout = &spisArkuszLayout,
};
inline constexpr StocktakingKind kInwentaryzacyjny{
    .procedure = "Inwentaryzacyjny_Rap",
    .title = "Wydruk inwentaryzacyjny:",
    .rows = StocktakingRows::View,
    .readsStanPrzedPo = false,
    .zeroes = ZeroedStocks::Before,
    .wrapsNames = true,
    .otherIdentifierCaption = "",
    .headerWithoutLocks = false,
    .closing = StocktakingClosing::Committee,
    .warningTable = "REM_ARTYKUL",
    .layout = &inwentaryzacyjnyLayout,
};
inline constexpr StocktakingKind kInwentaryzacyjnyPo{
    .procedure = "InwentaryzacyjnyPo_Rap",
    .title = "Raport inwentaryzacyjny:",
    .rows = StocktakingRows::View,
    .readsStanPrzedPo = false,
    .zeroes = ZeroedStocks::Before,
    .wrapsNames = true,
    .otherIdentifierCaption = "",
    .headerWithoutLocks = true,
    .closing = StocktakingClosing::TotalsCommittee,
    .warningTable = "REM_ARTYKUL",
    .layout = &inwentaryzacyjnyPoLayout,
};

// Runs the printout of a kind on a stocktaking document.
void printStocktaking(const StocktakingKind& kind, std::uint8_t preview, double documentId);

// ---- What the four share ----

// The description of the rows taken, by "StanyPoRozne"; empty for another value.
std::string stocktakingOpis(std::uint8_t stanyPoRozne);
// The header statement: the warehouse's name, the document's date, the warehouse's symbol and
// the document's number.
std::string stocktakingHeaderSql(const StocktakingKind& kind, double documentId);
// The rows of the document, for the progress.
std::string stocktakingCountSql(double documentId);

// The view of the rows: REM_ARTYKUL A, ARTYKUL B and the article's default price
// CENA_ARTYKULU_V C (a row without one is kept, its sale prices 0).
std::string stocktakingViewTable();
std::string stocktakingViewColumns();
// The view's filter in the view's labels (REMA:, ART:): the document (the bound name "idr"),
// the zero-stock and changed-stock conditions and the calling list's condition (FILTRSQL
// turned from the list's aliases "A." and "B." into the labels).
std::string stocktakingFilterLabels(const StocktakingVariant& v, std::string_view filtrSql);
// The labels' text on the view's SQL aliases, the document id in place of "idr".
std::string stocktakingFilterSql(std::string_view labels, double documentId);
// The view's order by the list's saved sort ("Artykul_Remanentu_Brw", "sortowanie"): empty for
// a sort the list does not have.
std::string stocktakingOrder(std::string_view sortowanie);

// The counting sheet's grouped statement. The stocks are summed in the article's unit (divided
// by the row's factor, 0 counting as 1); the lines come by name, or by the index the list
// sorts by when that index is also the printed identifier.
std::string spisArkuszSql(const StocktakingVariant& v, double documentId,
                          std::string_view sortowanie);

// The identifier's caption on the column heading, by "Identyfikator".
std::string identifierCaption(const StocktakingKind& kind, std::string_view identyfikator);

// The prices of one row as the price rule reads them.
struct RowPrices {
    Decimal purchaseNet;  // the row's purchase prices
    Decimal purchaseGross;
    Decimal saleNet;  // the article's default price
    Decimal saleGross;
    std::string currency;  // its currency symbol; blank in the base currency
    Decimal rate;          // its conversion rate
    Decimal factor;        // the row's unit conversion factor
};
// The row's price (two places) by "Ceny" and "ZakupuSprzedazy"; without the right to see
// purchase prices the row's purchase prices count as 0.
Decimal stocktakingPrice(const StocktakingVariant& v, bool seesPurchasePrices,
                         const RowPrices& prices);
// The row's unit conversion factor; 0 counts as 1.
Decimal rowFactor(const Decimal& factor);
// A stored stock in the article's unit: divided by the factor, to 0.0001.
Decimal stockInUnit(const Decimal& stock, const Decimal& factor);

}  // namespace qv::stock
