#pragma once
// Przecena_Rap: the protocol of one price change (report 190). For every article of the change
// its stock, unit, old and new price, the stock's value at both and the difference, an
// optional identifier line, a line per price list when every price list prints, then the
// totals and the committee's signature lines. Its variant is edited by Przecena_War.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"

namespace qv::stock {

// The variant keys of the protocol, in the order its window saves them.
inline constexpr framework::VariantKey KluczCeny{
    .name = "Ceny", .type = framework::KeyType::Text, .cut = 9, .defaultValue = "netto"};
inline constexpr framework::VariantKey KluczSortowanie{
    .name = "Sortowanie", .type = framework::KeyType::Text, .cut = 49, .defaultValue = "nazwa"};
inline constexpr framework::VariantKey KluczDomyslna{.name = "Domyslna"};
inline constexpr framework::VariantKey KluczIdCeny{.name = "Id_ceny",
                                                   .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey KluczIdentyfikator{
    .name = "Identyfikator", .type = framework::KeyType::Text, .cut = 19, .defaultValue = "brak"};

inline constexpr const framework::VariantKey* PrzecenaKeyOrder[] = {
    &KluczCeny, &KluczSortowanie, &KluczDomyslna, &KluczIdCeny, &KluczIdentyfikator};

// The variant as the protocol reads it, before its defaults are applied.
struct PrzecenaVariant {
    std::string Ceny;
    std::string Sortowanie;
    std::uint8_t Domyslna = 0;
    double Id_ceny = 0;
    std::string Identyfikator;
};
inline constexpr framework::VariantField<PrzecenaVariant> PrzecenaKeys[] = {
    {KluczCeny, &PrzecenaVariant::Ceny},
    {KluczSortowanie, &PrzecenaVariant::Sortowanie},
    {KluczDomyslna, &PrzecenaVariant::Domyslna},
    {KluczIdCeny, &PrzecenaVariant::Id_ceny},
    {KluczIdentyfikator, &PrzecenaVariant::Identyfikator},
};
static_assert(framework::savesEvery(PrzecenaKeyOrder, PrzecenaKeys));

// The identifier printed under each article: the caption of its header cell and the column
// the line statement selects for it.
struct PrzecenaIdentifier {
    std::string_view caption;
    std::string_view column;
};
PrzecenaIdentifier przecenaIdentifier(std::string_view identyfikator);

// The order of the lines for a "Sortowanie" value.
std::string_view przecenaOrder(std::string_view sortowanie);

// The three statements of the protocol. The lines end with the article id, on which the
// article lines break.
std::string przecenaWarehouseSql(double priceChangeId);
std::string przecenaCountSql(double priceChangeId);
std::string przecenaLinesSql(double priceChangeId, std::string_view identifierColumn,
                             std::uint8_t domyslna, double idCeny, std::string_view order);

// Exported entry of QF report 190: preview 1 = the preview was asked for. Leaves the response
// in GLOBALRESPONSE.
void Przecena_Rap(std::uint8_t preview, double priceChangeId);

// The option window of report 190: (report id, variant id, the variant's present name) -> the
// name as edited. A saved variant closes it with GLOBALRESPONSE 1 and the saved id in
// variantId; a refused save keeps it open on the name.
std::string Przecena_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::stock
