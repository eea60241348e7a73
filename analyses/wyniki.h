#pragma once
// The turnover summary (QD 17, "PODSUMOWANIE OBROTU HANDLOWEGO"): the current company's trade
// and warehouse turnover in the date range as up to eight short tables, each a grouped sum of
// the values stored on the documents with its total line: sales and purchases by trade-document
// type and by payment form, financial operations by document type, the receivables and
// liabilities that arose in the range, and the current warehouse's receipts and issues by
// document type (issues at sale or at purchase prices). The variant chooses the tables.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The variant keys; a key never saved reads as 0 or blank.
namespace wyniki {
using framework::KeyType;
using framework::VariantKey;
// 1 = the sales and the purchase table by trade-document type.
inline constexpr VariantKey FakturyKorekty{.name = "FakturyKorekty"};
// 1 = the sales and the purchase table by payment form.
inline constexpr VariantKey SprzedazWgRodzajow{.name = "SprzedazWgRodzajow"};
// 1 = the financial operations table.
inline constexpr VariantKey OperacjeFinansowe{.name = "OperacjeFinansowe"};
// 1 = the receivables and liabilities table.
inline constexpr VariantKey OperacjeRozrachunkowe{.name = "OperacjeRozrachunkowe"};
// 1 = the warehouse receipts and issues tables.
inline constexpr VariantKey DokumentyMagazynowe{.name = "DokumentyMagazynowe"};
// Issues valued at sale prices ("s", also blank) or at purchase prices (any other character).
inline constexpr VariantKey WJakichCenach{.name = "WJakichCenach", .type = KeyType::Text, .cut = 1};
// 1 = warehouse document types signed "SU" or "ZU" (services) are left out.
inline constexpr VariantKey BezUslug{.name = "BezUslug"};
// 1 = only warehouse documents tied to a trade document.
inline constexpr VariantKey DokMagHandlowe{.name = "DokMagHandlowe"};
}  // namespace wyniki

// The variant as the summary reads it.
struct WynikiVariant {
    std::uint8_t FakturyKorekty = 0;
    std::uint8_t SprzedazWgRodzajow = 0;
    std::uint8_t OperacjeFinansowe = 0;
    std::uint8_t OperacjeRozrachunkowe = 0;
    std::uint8_t DokumentyMagazynowe = 0;
    std::string WJakichCenach;
    std::uint8_t BezUslug = 0;
    std::uint8_t DokMagHandlowe = 0;
};
inline constexpr framework::VariantField<WynikiVariant> WynikiFields[] = {
    {wyniki::FakturyKorekty, &WynikiVariant::FakturyKorekty},
    {wyniki::SprzedazWgRodzajow, &WynikiVariant::SprzedazWgRodzajow},
    {wyniki::OperacjeFinansowe, &WynikiVariant::OperacjeFinansowe},
    {wyniki::OperacjeRozrachunkowe, &WynikiVariant::OperacjeRozrachunkowe},
    {wyniki::DokumentyMagazynowe, &WynikiVariant::DokumentyMagazynowe},
    {wyniki::WJakichCenach, &WynikiVariant::WJakichCenach},
    {wyniki::BezUslug, &WynikiVariant::BezUslug},
    {wyniki::DokMagHandlowe, &WynikiVariant::DokMagHandlowe},
};

// The procedure registered as "Wyniki_Rap" (QD 17), also exported under this name: preview 1 =
// the preview was asked for. Leaves the response in GLOBALRESPONSE; the e-mail globals
// (recipient, subject) are as it found them.
void WYNIKI_RAP(std::uint8_t preview);

// What the statements of one run are built from.
struct WynikiQuery {
    std::int32_t company = 0;
    std::int32_t warehouse = 0;
    std::int32_t from = 0;
    std::int32_t to = 0;  // 0 = an open end
    // The access conditions: " and " with the user's trade- and warehouse-document filter
    // (wynikiAccessCondition), or empty.
    std::string tradeCondition = {};
    std::string warehouseCondition = {};
    bool tiedToTrade = false;  // DokMagHandlowe
    bool noServices = false;   // BezUslug
    bool salePrices = true;    // WJakichCenach "s"
};

// The nine statements of the summary, in the order the tables print.
struct WynikiStatements {
    std::string salesByType;
    std::string salesByPayment;
    std::string purchasesByType;
    std::string purchasesByPayment;
    std::string financialOperations;
    std::string receivables;
    std::string liabilities;
    std::string receipts;
    std::string issues;
};
WynikiStatements wynikiStatements(const WynikiQuery& query);

// " and " followed by a user's access filter with its alias "a." removed where it starts a name
// ("a.data" becomes "data", "data." stays), or empty for a blank filter.
std::string wynikiAccessCondition(std::string_view filter);

// The range text as the header prints it (CSTRING(100)): the description left-aligned and
// clipped; when it holds "dowolny zakres" (in any case) at character p, the part from character
// p + 16 that is 17 characters shorter than the whole (cut at the text's end).
std::string wynikiZakresOpis(std::string_view zakresOpis);

// The printed layout (A4 portrait).
const report::Layout& wynikiLayout();

}  // namespace qv::analyses
