#pragma once
// The statements of returns (report 22). ZwrotyDoOdbiorcow lists the returns from customers
// in the date range ("Zestawienie zwrotów od odbiorców"): one line per returned item with its
// sale and purchase price and value, an optional identifier line, and the totals of both
// values. A variant asking for the returns to suppliers hands the whole run to
// ZwrotyDoDostawcow instead.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

namespace zwroty {
using framework::VariantKey;
// "Zwroty od odbiorców" (also blank, and any other text): this statement; "Zwroty do
// dostawców": the returns to suppliers.
inline constexpr VariantKey RodzajZwrotu{
    .name = "RodzajZwrotu", .type = framework::KeyType::Text, .cut = 30};
// 1 = services are left out.
inline constexpr VariantKey PomijajUslugi{.name = "PomijajUslugi"};
// The identifier under each line: 0 none, 1 catalogue index, 2 trade index, 3 barcode.
inline constexpr VariantKey DrukujIndeks{.name = "DrukujIndeks"};

inline constexpr std::string_view kOdOdbiorcow = "Zwroty od odbiorców";
inline constexpr std::string_view kDoDostawcow = "Zwroty do dostawców";
}  // namespace zwroty

struct ZwrotyVariant {
    std::string RodzajZwrotu;
    std::uint8_t PomijajUslugi = 0;
    std::uint8_t DrukujIndeks = 0;
};
inline constexpr framework::VariantField<ZwrotyVariant> ZwrotyFields[] = {
    {zwroty::RodzajZwrotu, &ZwrotyVariant::RodzajZwrotu},
    {zwroty::PomijajUslugi, &ZwrotyVariant::PomijajUslugi},
    {zwroty::DrukujIndeks, &ZwrotyVariant::DrukujIndeks},
};

// The identifier a "DrukujIndeks" value prints: the column selected and the caption of its
// column ("''" and "Brak indeksu" for 0; 3 and above the barcode, which the returns to
// suppliers caption only for 3).
struct ZwrotyIdentifier {
    std::string_view column;
    std::string_view caption;
};
ZwrotyIdentifier zwrotyIdentifier(std::uint8_t drukujIndeks);

// Which articles' returns are listed and in which order. From the stock catalogue
// ("STAN_MAG") the current warehouse's by name; from a list its condition (FILTR with "ART:"
// as "a.", FILTRSQL after its marker) and order. A list without a condition lists the current
// warehouse's, as the catalogue does; without an order they go by name.
struct ZwrotyArticles {
    std::string condition;  // " and ..." pieces
    std::string order;      // never empty
};
ZwrotyArticles zwrotyArticles(std::string_view kontekst, std::string_view filtr,
                              std::string_view filtrSql, std::string_view order,
                              std::int32_t idMagazynu);

// The statement of a run.
struct ZwrotyQuery {
    std::uint8_t pomijajUslugi = 0;
    std::uint8_t drukujIndeks = 0;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;  // 0 = an open end
    ZwrotyArticles articles;
    std::string accessFilter;  // the warehouse-document access filter (alias "a."), or blank
};
std::string zwrotyDoOdbiorcowSql(const ZwrotyQuery& query);
std::string zwrotyDoDostawcowSql(const ZwrotyQuery& query);

// The printed layouts (A4 landscape).
const report::Layout& zwrotyDoOdbiorcowLayout();
const report::Layout& zwrotyDoDostawcowLayout();

// Exported entry of QD report 22: preview 1 = the preview was asked for. Leaves the response
// in GLOBALRESPONSE: this statement's, or that of the returns to suppliers it handed over to.
void ZwrotyDoOdbiorcow(std::uint8_t preview);
// The same with the hand-over to the returns to suppliers named (the exported entry names
// ZwrotyDoDostawcow).
void ZwrotyDoOdbiorcow(std::uint8_t preview, const std::function<void(std::uint8_t)>& toSuppliers);

// The statement of returns to suppliers ("Zestawienie zwrotów do dostawców"), run with the
// preview flag ZwrotyDoOdbiorcow received while report 22's variant is current: one line per
// position given back in the working date range as the application left it (the working copies
// are read, never filled), an optional identifier line, and the total purchase value. Leaves
// the response in GLOBALRESPONSE.
void ZwrotyDoDostawcow(std::uint8_t preview);

// The option window of report 22 (router name "Zwroty_Rap"): which statement runs, services
// left out, the identifier. The saved variant's id goes back through variantId.
std::string Zwroty_Rap(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::analyses
