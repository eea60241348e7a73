#pragma once
// The transfer and deposit form (reports 112 and 117): one bank document printed twice onto
// the two-part form "Polecenie przelewu / wpłata gotówkowa", on preprinted paper (the data in
// its boxes) or on blank paper (the whole form drawn in red). PrzelewWgTypu passes only the
// types "PW", "PO", "BP" and "BW" to Przelew_Rap; Przelew_War edits the report's variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::finance {

// The variant keys of the transfer form; a switch is on at 1. The margins are in millimetres.
namespace key {
using framework::KeyType;
using framework::VariantKey;
using framework::WholeRange;
inline constexpr VariantKey DrukujNaOryginale{.name = "DrukujNaOryginale", .type = KeyType::Long};
inline constexpr VariantKey IBAN{.name = "IBAN", .type = KeyType::Byte};
inline constexpr VariantKey MarginesGorny{
    .name = "Margines górny", .type = KeyType::Long, .range = WholeRange{0, 999}};
inline constexpr VariantKey MarginesBoczny{
    .name = "Margines boczny", .type = KeyType::Long, .range = WholeRange{0, 999}};
inline constexpr VariantKey ZnakiWypelnienia{.name = "ZnakiWypelnienia", .type = KeyType::Long};
inline constexpr VariantKey RachunkiwKratkach{.name = "RachunkiwKratkach", .type = KeyType::Long};
inline constexpr VariantKey OdstepOdcinkow{
    .name = "OdstepOdcinkow", .type = KeyType::Long, .range = WholeRange{-20, 20}};
inline constexpr VariantKey DrukujKontoZlec{.name = "DrukujKontoZlec", .type = KeyType::Long};
}  // namespace key

// The variant as the form reads it.
struct PrzelewVariant {
    std::int32_t DrukujNaOryginale = 0;
    std::uint8_t IBAN = 0;
    std::int32_t MarginesGorny = 0, MarginesBoczny = 0, ZnakiWypelnienia = 0, RachunkiwKratkach = 0,
                 OdstepOdcinkow = 0, DrukujKontoZlec = 0;
};
inline constexpr framework::VariantField<PrzelewVariant> PrzelewFields[] = {
    {key::DrukujNaOryginale, &PrzelewVariant::DrukujNaOryginale},
    {key::IBAN, &PrzelewVariant::IBAN},
    {key::MarginesGorny, &PrzelewVariant::MarginesGorny},
    {key::MarginesBoczny, &PrzelewVariant::MarginesBoczny},
    {key::ZnakiWypelnienia, &PrzelewVariant::ZnakiWypelnienia},
    {key::RachunkiwKratkach, &PrzelewVariant::RachunkiwKratkach},
    {key::OdstepOdcinkow, &PrzelewVariant::OdstepOdcinkow},
    {key::DrukujKontoZlec, &PrzelewVariant::DrukujKontoZlec},
};

// The keys in the order the option window saves them (the order of its controls).
inline constexpr const framework::VariantKey* PrzelewKeys[] = {
    &key::DrukujNaOryginale, &key::IBAN,
    &key::MarginesGorny,     &key::MarginesBoczny,
    &key::ZnakiWypelnienia,  &key::RachunkiwKratkach,
    &key::OdstepOdcinkow,    &key::DrukujKontoZlec};
static_assert(framework::savesEvery(PrzelewKeys, PrzelewFields));

void PrzelewWgTypu(std::uint8_t preview, double documentId);
void Przelew_Rap(std::uint8_t preview, double documentId);
std::string Przelew_War(double reportId, double& variantId, std::string_view variantName);

// Where the 26 boxed digits of an account stand from the field's left edge, in tenths of a
// millimetre: 4.0 mm after each of the first two digits, 4.5 mm after every later one, and
// 1.5 mm more after digits 2, 6, 10, 14, 18 and 22.
std::array<std::int32_t, 26> digitOffsets();
// The account's characters without blanks when they can go one to a box: 26 digits; nothing
// for a text with a letter (an IBAN with its country code) or of another length.
std::string boxedDigits(std::string_view account);

// The controls of the drawing printed on blank paper.
const std::vector<std::string>& drawingControls();

const report::Layout& przelewLayout();

}  // namespace qv::finance
