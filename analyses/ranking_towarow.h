#pragma once
// The goods ranking (VR 310, "Ranking towarów / produktów"): the deliveries (receipt positions
// of the warehouse history) of the chosen warehouses with what was delivered, what is left,
// what was sold from them and the profit, ranked by storage period (one row per delivery with
// something left), by sales value or by profit (grouped by article, supplier and purchase
// price, over the sales of the last days). RankingTowarow_War edits its variant.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The variant keys; a key never saved reads as 0.
namespace ranking_towarow {
using framework::KeyType;
using framework::VariantKey;
// 1 sales value, 2 profit from sales, anything else the storage period.
inline constexpr VariantKey WariantRaportu{.name = "WariantRaportu", .type = KeyType::Long};
// The days of sales counted by kinds 1 and 2.
inline constexpr VariantKey LiczbaDni{.name = "LiczbaDni", .type = KeyType::Long};
// 0 the current warehouse, 1 every warehouse of the company, 2 the warehouse IdMagazynu.
inline constexpr VariantKey Magazyny{.name = "Magazyny"};
inline constexpr VariantKey IdMagazynu{.name = "IdMagazynu", .type = KeyType::Whole};
// 0 all, 1 one contractor or the marked ones (IdKontrahenta -1), 2 a classification, 3 a price
// group (IdGrupy).
inline constexpr VariantKey Dostawca{.name = "Dostawca"};
inline constexpr VariantKey IdKontrahenta{.name = "IdKontrahenta", .type = KeyType::Whole};
inline constexpr VariantKey IdGrupy{.name = "IdGrupy", .type = KeyType::Whole};
// 0 or less: every category.
inline constexpr VariantKey IdKategorii{.name = "IdKategorii", .type = KeyType::Long};
// 2 = 20, 3 = 50, 4 = 100, 5 = no limit, anything else 10.
inline constexpr VariantKey MaxPozycji{.name = "MaxPozycji", .type = KeyType::Long};
// Sort code 0-7, plus 100 for the descending order.
inline constexpr VariantKey Sortowanie{.name = "Sortowanie"};
inline constexpr VariantKey PominPozycjeZerowe{.name = "PominPozycjeZerowe"};
// 1 = zero amounts print as blanks.
inline constexpr VariantKey ZamienZeraNaSpacje{.name = "ZamienZeraNaSpacje"};
}  // namespace ranking_towarow

// The variant as the report reads it.
struct RankingVariant {
    std::int32_t WariantRaportu = 0;
    std::int32_t LiczbaDni = 0;
    std::uint8_t Magazyny = 0;
    double IdMagazynu = 0;
    std::uint8_t Dostawca = 0;
    double IdKontrahenta = 0;
    double IdGrupy = 0;
    std::int32_t IdKategorii = 0;
    std::int32_t MaxPozycji = 0;
    std::uint8_t Sortowanie = 0;
    std::uint8_t ZamienZeraNaSpacje = 0;
};
inline constexpr framework::VariantField<RankingVariant> RankingFields[] = {
    {ranking_towarow::WariantRaportu, &RankingVariant::WariantRaportu},
    {ranking_towarow::LiczbaDni, &RankingVariant::LiczbaDni},
    {ranking_towarow::Magazyny, &RankingVariant::Magazyny},
    {ranking_towarow::IdMagazynu, &RankingVariant::IdMagazynu},
    {ranking_towarow::Dostawca, &RankingVariant::Dostawca},
    {ranking_towarow::IdKontrahenta, &RankingVariant::IdKontrahenta},
    {ranking_towarow::IdGrupy, &RankingVariant::IdGrupy},
    {ranking_towarow::IdKategorii, &RankingVariant::IdKategorii},
    {ranking_towarow::MaxPozycji, &RankingVariant::MaxPozycji},
    {ranking_towarow::Sortowanie, &RankingVariant::Sortowanie},
    {ranking_towarow::ZamienZeraNaSpacje, &RankingVariant::ZamienZeraNaSpacje},
};
// The order in which the option window saves them.
inline constexpr const framework::VariantKey* RankingKeys[] = {&ranking_towarow::Dostawca,
                                                               &ranking_towarow::IdKontrahenta,
                                                               &ranking_towarow::IdGrupy,
                                                               &ranking_towarow::Magazyny,
                                                               &ranking_towarow::IdMagazynu,
                                                               &ranking_towarow::IdKategorii,
                                                               &ranking_towarow::MaxPozycji,
                                                               &ranking_towarow::Sortowanie,
                                                               &ranking_towarow::PominPozycjeZerowe,
                                                               &ranking_towarow::ZamienZeraNaSpacje,
                                                               &ranking_towarow::LiczbaDni,
                                                               &ranking_towarow::WariantRaportu};
static_assert(framework::savesEvery(RankingKeys, RankingFields));

// Exported entry of VR 310: preview 1 = the preview was asked for. Leaves the response in
// GLOBALRESPONSE.
void RankingTowarow_Rap(std::uint8_t preview);

// The option window of 310, the variant id by value: returns the variant's name.
std::string RankingTowarow_War(double reportId, double variantId, std::string_view previousName);

// Pieces of the statement.
// The order of a sort code ("wg" the ranking kind), each text beginning with a blank.
std::string rankingSortText(std::int32_t wariant, std::uint8_t sortowanie);
// "top 10 " and the like; empty without a limit.
std::string rankingLimitText(std::int32_t maxPozycji);
// The caption of a sort code on the parameter line.
std::string rankingSortCaption(std::uint8_t sortowanie);
// The title by ranking kind.
std::string rankingTitle(std::int32_t wariant);

// What the statement is built from.
struct RankingQuery {
    std::int32_t wariant = 0;
    std::int32_t liczbaDni = 0;
    std::string limit;                // rankingLimitText
    std::string warehouseCondition;   // " and a.ID_MAGAZYNU..." or empty
    std::string contractorCondition;  // " and k...." or empty
    std::string categoryCondition;    // " and a.id_kategorii=..." or empty
    std::string listFilter;           // " and ..." from the calling list, or a blank
    std::string order;                // the sort text, never empty
};
// The conditions of a variant (the marks of the user `user` for IdKontrahenta -1).
std::string rankingContractorCondition(const RankingVariant& v, std::int32_t user);
std::string rankingWarehouseCondition(const RankingVariant& v, std::int32_t company,
                                      std::int32_t warehouse);
std::string rankingCategoryCondition(const RankingVariant& v);
// The statement the run sends: the grouped sales ranking for kinds above 0, the view of the
// deliveries with something left otherwise.
std::string rankingTowarowSql(const RankingQuery& query);

// The printed layout.
const report::Layout& rankingTowarowLayout();

}  // namespace qv::analyses
