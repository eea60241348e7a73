#pragma once
// The quantity-value statement (QD 8 and 20, "Zestawienie ilościowo-wartościowe"): for every
// article of the current warehouse, or of the article list it was started from, the stock at
// the start of the date range, every receipt and issue inside it, and the stock at its end, in
// quantity and in value at purchase prices, issues also at their sale value with the margin.
// Part A (article, opening stock, receipts) prints for every article, then part B (receipt
// values, issues, margin, closing stock) from the same rows kept in memory, then the turnover
// summary. ZestIloscWart_War edits its variant.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The variant keys; a key never saved reads as 0.
namespace zestawienie {
using framework::VariantKey;
// 1 = the articles grouped by category.
inline constexpr VariantKey GrupujWKategorie{.name = "GrupujWKategorie"};
// 0 categories, articles and document rows; 1 categories and one line per article; 2 categories
// only (grouping forced for the run); 3 the turnover summary only.
inline constexpr VariantKey Szczegoly{.name = "Szczegoly"};
// 1 = services are included.
inline constexpr VariantKey CzyUsluga{.name = "CzyUsługa"};
}  // namespace zestawienie

// The variant as the statement reads it.
struct ZestawienieVariant {
    std::uint8_t GrupujWKategorie = 0;
    std::uint8_t Szczegoly = 0;
    std::uint8_t CzyUsluga = 0;
};
inline constexpr framework::VariantField<ZestawienieVariant> ZestawienieFields[] = {
    {zestawienie::GrupujWKategorie, &ZestawienieVariant::GrupujWKategorie},
    {zestawienie::Szczegoly, &ZestawienieVariant::Szczegoly},
    {zestawienie::CzyUsluga, &ZestawienieVariant::CzyUsluga},
};
// The order in which the option window saves them.
inline constexpr const framework::VariantKey* ZestawienieKeys[] = {
    &zestawienie::GrupujWKategorie, &zestawienie::Szczegoly, &zestawienie::CzyUsluga};
static_assert(framework::savesEvery(ZestawienieKeys, ZestawienieFields));

// Exported entry of ids 8 and 20: preview 1 = the preview was asked for. Leaves the response in
// GLOBALRESPONSE.
void ZestawienieIloscWartosc_Rap(std::uint8_t preview);

// The option window of ids 8 and 20: edits the variant `variantId` (0 = a new one); returns the
// variant's name. GLOBALRESPONSE is 1 when the variant was saved; the caller's id then holds
// the saved id.
std::string ZestIloscWart_War(double reportId, double& variantId, std::string_view previousName);

// Which articles the statement covers and in which order, by the launch context: from the
// stock catalogue ("STAN_MAG") the current warehouse's articles by name; from an article list
// its filter (FILTR with "ART:" as "a.", and FILTRSQL after its marker character) and order.
// Services are left out unless asked for.
struct ArticleSelection {
    std::string condition;  // " and ..." pieces, or empty
    std::string order;      // the article order, never empty
};
ArticleSelection zestawienieArticles(std::string_view kontekst, std::string_view filtr,
                                     std::string_view filtrSql, std::string_view order,
                                     std::int32_t idMagazynu, bool uslugi);

// The statement of the run, sent once.
struct ZestawienieQuery {
    bool grupuj = false;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;  // 0 = an open end
    ArticleSelection articles;
    // The user's warehouse-document access filter (on the alias "a." of the documents), or
    // blank. It limits the movements inside the join, so that an article whose movements it
    // hides still shows its opening stock.
    std::string accessFilter;
};
std::string zestawienieIloscWartoscSql(const ZestawienieQuery& query);

// The printed layout (A4 landscape).
const report::Layout& zestawienieIloscWartoscLayout();

}  // namespace qv::analyses
