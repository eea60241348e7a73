#pragma once
// The register of issue documents with profit (QD 24, "Rejestr dokumentów rozchodowych"): one
// line per issue document of the date range with its number and date, the trade document's
// number and date, its purchase value, its sale value three ways (before any discount, after
// the positions' discounts, after every discount), its net profit and margin, and the totals.
// The values come per document from the view ZESTAWIENIE_DOKUMENTOW_WYDANIA. ZestawDokMag_War
// edits its variant.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/analysis_shape.h"
#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The variant keys, in the order the window saves them; a key never saved reads as 0.
namespace zestaw_dok_mag {
using framework::KeyType;
using framework::VariantKey;
inline constexpr VariantKey ZapytajOKontrahenta{.name = "ZapytajOKontrahenta"};
inline constexpr VariantKey ZapytajOGrupe{.name = "ZapytajOGrupe"};
// 0 all contractors, 1 one contractor, 2 one classification, 3 one price group.
inline constexpr VariantKey Kontrahent{.name = "Kontrahent"};
inline constexpr VariantKey IdKontrahenta{.name = "IdKontrahenta", .type = KeyType::Whole};
inline constexpr VariantKey IdGrupy{.name = "IdGrupy", .type = KeyType::Whole};
// 1 = only the chosen document types (Syg1 … Syg5).
inline constexpr VariantKey Dokumenty{.name = "Dokumenty"};
// 0 any document, 1 without a trade document, 2 with one.
inline constexpr VariantKey Status{.name = "Status"};
// 1 by date, otherwise by number (from the report catalogue only).
inline constexpr VariantKey Sortowanie{.name = "Sortowanie"};
// The warehouse document types (id_typu); 0 = an empty slot.
inline constexpr VariantKey Syg1{.name = "Syg1", .type = KeyType::Long};
inline constexpr VariantKey Syg2{.name = "Syg2", .type = KeyType::Long};
inline constexpr VariantKey Syg3{.name = "Syg3", .type = KeyType::Long};
inline constexpr VariantKey Syg4{.name = "Syg4", .type = KeyType::Long};
inline constexpr VariantKey Syg5{.name = "Syg5", .type = KeyType::Long};
// 1 = a service sale's ("SU") profit is its net sale value before discounts.
inline constexpr VariantKey ZerujZyskUslug{.name = "ZerujZyskUslug"};
}  // namespace zestaw_dok_mag

// The variant as the register reads it.
struct ZestawDokMagVariant {
    std::uint8_t ZapytajOKontrahenta = 0;
    std::uint8_t ZapytajOGrupe = 0;
    std::uint8_t Kontrahent = 0;
    double IdKontrahenta = 0;
    double IdGrupy = 0;
    std::uint8_t Dokumenty = 0;
    std::uint8_t Status = 0;
    std::uint8_t Sortowanie = 0;
    std::int32_t Syg1 = 0;
    std::int32_t Syg2 = 0;
    std::int32_t Syg3 = 0;
    std::int32_t Syg4 = 0;
    std::int32_t Syg5 = 0;
    std::uint8_t ZerujZyskUslug = 0;
};
inline constexpr framework::VariantField<ZestawDokMagVariant> ZestawDokMagFields[] = {
    {zestaw_dok_mag::ZapytajOKontrahenta, &ZestawDokMagVariant::ZapytajOKontrahenta},
    {zestaw_dok_mag::ZapytajOGrupe, &ZestawDokMagVariant::ZapytajOGrupe},
    {zestaw_dok_mag::Kontrahent, &ZestawDokMagVariant::Kontrahent},
    {zestaw_dok_mag::IdKontrahenta, &ZestawDokMagVariant::IdKontrahenta},
    {zestaw_dok_mag::IdGrupy, &ZestawDokMagVariant::IdGrupy},
    {zestaw_dok_mag::Dokumenty, &ZestawDokMagVariant::Dokumenty},
    {zestaw_dok_mag::Status, &ZestawDokMagVariant::Status},
    {zestaw_dok_mag::Sortowanie, &ZestawDokMagVariant::Sortowanie},
    {zestaw_dok_mag::Syg1, &ZestawDokMagVariant::Syg1},
    {zestaw_dok_mag::Syg2, &ZestawDokMagVariant::Syg2},
    {zestaw_dok_mag::Syg3, &ZestawDokMagVariant::Syg3},
    {zestaw_dok_mag::Syg4, &ZestawDokMagVariant::Syg4},
    {zestaw_dok_mag::Syg5, &ZestawDokMagVariant::Syg5},
    {zestaw_dok_mag::ZerujZyskUslug, &ZestawDokMagVariant::ZerujZyskUslug},
};
// The order in which the option window saves them.
inline constexpr const framework::VariantKey* ZestawDokMagKeys[] = {
    &zestaw_dok_mag::ZapytajOKontrahenta,
    &zestaw_dok_mag::ZapytajOGrupe,
    &zestaw_dok_mag::Kontrahent,
    &zestaw_dok_mag::IdKontrahenta,
    &zestaw_dok_mag::IdGrupy,
    &zestaw_dok_mag::Dokumenty,
    &zestaw_dok_mag::Status,
    &zestaw_dok_mag::Sortowanie,
    &zestaw_dok_mag::Syg1,
    &zestaw_dok_mag::Syg2,
    &zestaw_dok_mag::Syg3,
    &zestaw_dok_mag::Syg4,
    &zestaw_dok_mag::Syg5,
    &zestaw_dok_mag::ZerujZyskUslug,
};
static_assert(framework::savesEvery(ZestawDokMagKeys, ZestawDokMagFields));

// Exported entry of id 24: preview 1 = the preview was asked for. Leaves the response in
// GLOBALRESPONSE.
void ZestawDokMag_Rap(std::uint8_t preview);

// The option window of id 24: edits the variant `variantId` (0 = a new one); returns the
// variant's name. GLOBALRESPONSE is 1 when the variant was saved; the caller's id then holds
// the saved id.
std::string ZestawDokMag_War(double reportId, double& variantId, std::string_view previousName);

// What the register's statement is built from.
struct ZestawDokMagQuery {
    ZestawDokMagVariant variant;
    LaunchSelection launch;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;  // 0 = an open end
    std::int32_t idMagazynu = 0;
    std::string accessFilter;  // the user's warehouse-document filter, or blank
};
// The statement: one row per issue document of the range that has rows in the view, with
// numbers, dates, the eight sums and the type's signature, in the register's order.
std::string zestawDokMagSql(const ZestawDokMagQuery& query);

// The printed layout (A4 landscape).
const report::Layout& zestawDokMagLayout();

}  // namespace qv::analyses
