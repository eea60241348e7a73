#pragma once
// KPKW_Rap: the cash voucher (report 111) of one cash document, a receipt "KP" ("DOWÓD
// WPŁATY") or a payment "KW" ("DOWÓD WYPŁATY"): the payer with the address valid on the
// document's date, optionally its positions, the total in the chosen currency and in words, the
// title, the chosen classifier columns and the signatures. KPKW_War edits its variants.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/classifier_checklist.h"
#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::finance {

// The variant keys of the voucher; a switch is on at 1.
namespace key {
using framework::KeyType;
using framework::VariantKey;
inline constexpr VariantKey DrukujPozycjeKPKW{.name = "DrukujPozycjeKPKW", .type = KeyType::Long};
inline constexpr VariantKey PolaDodatkowe{.name = framework::kPolaDodatkoweKey,
                                          .type = KeyType::Text};
inline constexpr VariantKey DrukujWWalucie{.name = "DrukujWWalucie", .type = KeyType::Long};
inline constexpr VariantKey DrukujPracownika{.name = "DrukujPracownika", .type = KeyType::Long};
inline constexpr VariantKey BezPodpisow{.name = "BezPodpisow", .type = KeyType::Long};
}  // namespace key

// The variant as the voucher reads it.
struct KpkwVariant {
    std::string PolaDodatkowe;
    std::int32_t DrukujPozycjeKPKW = 0;
    std::int32_t DrukujWWalucie = 0;
    std::int32_t DrukujPracownika = 0;
    std::int32_t BezPodpisow = 0;
};
inline constexpr framework::VariantField<KpkwVariant> KPKWFields[] = {
    {key::PolaDodatkowe, &KpkwVariant::PolaDodatkowe},
    {key::DrukujPozycjeKPKW, &KpkwVariant::DrukujPozycjeKPKW},
    {key::DrukujWWalucie, &KpkwVariant::DrukujWWalucie},
    {key::DrukujPracownika, &KpkwVariant::DrukujPracownika},
    {key::BezPodpisow, &KpkwVariant::BezPodpisow},
};

// The keys in the order the option window saves them.
inline constexpr const framework::VariantKey* KPKWKeys[] = {
    &key::DrukujPozycjeKPKW, &key::PolaDodatkowe, &key::DrukujWWalucie, &key::DrukujPracownika,
    &key::BezPodpisow};
static_assert(framework::savesEvery(KPKWKeys, KPKWFields));

void KPKW_Rap(std::uint8_t preview, double documentId);
std::string KPKW_War(double reportId, double& variantId, std::string_view variantName);

const report::Layout& kpkwLayout();

}  // namespace qv::finance
