#pragma once
// The variant of the goods-receipt and goods-issue histories (QD 6, 18, 7, 19) and of the state
// of deliveries (QD 59): one set of keys, written by the two history option windows and read by
// the summaries, the detailed histories and the state of deliveries.

#include <cstdint>
#include <string>

#include "framework/variant_keys.h"

namespace qv::framework {

namespace history {
// 0 articles with document positions, 1 one line per article, 2 one line per category.
inline constexpr VariantKey Szczegoly{.name = "Szczegoly"};
// 1 articles grouped by category, 2 (detailed level) by contractor, 0 none.
inline constexpr VariantKey GrupujWKategorie{.name = "GrupujWKategorie"};
// Never changed by a window: always 0.
inline constexpr VariantKey GrupujCenami{.name = "GrupujCenami"};
// 1 gross, 0 net.
inline constexpr VariantKey BruttoNetto{.name = "BruttoNetto"};
// The price basis: 0 purchase prices; otherwise the catalogue price "IdCeny" (the issues also
// 2, the prices of the documents).
inline constexpr VariantKey ZakupSprzedaz{.name = "ZakupSprzedaz"};
inline constexpr VariantKey ZapytajOKontrahenta{.name = "ZapytajOKontrahenta"};
inline constexpr VariantKey ZapytajOGrupe{.name = "ZapytajOGrupe", .type = KeyType::Long};
// The contractor limit: 0 all, 1 "IdKontrahenta", 2 the classification "IdGrupy", 3 the price
// group "IdGrupy".
inline constexpr VariantKey Dostawca{.name = "Dostawca"};
inline constexpr VariantKey IdKontrahenta{.name = "IdKontrahenta", .type = KeyType::Whole};
inline constexpr VariantKey IdGrupy{.name = "IdGrupy", .type = KeyType::Whole};
inline constexpr VariantKey IdCeny{.name = "IdCeny", .type = KeyType::Whole};
inline constexpr VariantKey ZapytajOCene{.name = "ZapytajOCene"};
// Above 0: the articles of this category only.
inline constexpr VariantKey IdKategorii{.name = "IdKategorii", .type = KeyType::Long};
// 1: only positions that have a trade document.
inline constexpr VariantKey Fakturowane{.name = "Fakturowane"};
// Warehouse-document signatures, CSTRING(5) each.
inline constexpr VariantKey Syg1{.name = "Syg1", .type = KeyType::Text, .cut = 4};
inline constexpr VariantKey Syg2{.name = "Syg2", .type = KeyType::Text, .cut = 4};
inline constexpr VariantKey Syg3{.name = "Syg3", .type = KeyType::Text, .cut = 4};
inline constexpr VariantKey Syg4{.name = "Syg4", .type = KeyType::Text, .cut = 4};
}  // namespace history

// The variant as the reports read it.
struct HistoryVariant {
    std::uint8_t Szczegoly = 0;
    std::uint8_t GrupujWKategorie = 0;
    std::uint8_t GrupujCenami = 0;
    std::uint8_t BruttoNetto = 0;
    std::uint8_t ZakupSprzedaz = 0;
    std::uint8_t ZapytajOKontrahenta = 0;
    std::int32_t ZapytajOGrupe = 0;
    std::uint8_t Dostawca = 0;
    double IdKontrahenta = 0;
    double IdGrupy = 0;
    double IdCeny = 0;
    std::uint8_t ZapytajOCene = 0;
    std::int32_t IdKategorii = 0;
    std::uint8_t Fakturowane = 0;
    std::string Syg1;
    std::string Syg2;
    std::string Syg3;
    std::string Syg4;
};

// The keys in the order the reports read them.
inline constexpr VariantField<HistoryVariant> HistoryFields[] = {
    {history::Szczegoly, &HistoryVariant::Szczegoly},
    {history::GrupujWKategorie, &HistoryVariant::GrupujWKategorie},
    {history::GrupujCenami, &HistoryVariant::GrupujCenami},
    {history::BruttoNetto, &HistoryVariant::BruttoNetto},
    {history::ZakupSprzedaz, &HistoryVariant::ZakupSprzedaz},
    {history::ZapytajOKontrahenta, &HistoryVariant::ZapytajOKontrahenta},
    {history::ZapytajOGrupe, &HistoryVariant::ZapytajOGrupe},
    {history::Dostawca, &HistoryVariant::Dostawca},
    {history::IdKontrahenta, &HistoryVariant::IdKontrahenta},
    {history::IdGrupy, &HistoryVariant::IdGrupy},
    {history::IdCeny, &HistoryVariant::IdCeny},
    {history::ZapytajOCene, &HistoryVariant::ZapytajOCene},
    {history::IdKategorii, &HistoryVariant::IdKategorii},
    {history::Fakturowane, &HistoryVariant::Fakturowane},
    {history::Syg1, &HistoryVariant::Syg1},
    {history::Syg2, &HistoryVariant::Syg2},
    {history::Syg3, &HistoryVariant::Syg3},
    {history::Syg4, &HistoryVariant::Syg4},
};

}  // namespace qv::framework
