#pragma once
// StanMagazynu_War, the option window of the stock level report (QD 21): the variant's name,
// one control per parameter of the report, the company's price lists in a drop list and the
// contractor picker. The controls follow one another as the report reads them (an offer has no
// stock columns, a price list only with the selling price, a contractor only with the
// contractor's prices, delivery lines only with the purchase value at real prices).
//
// A variant opens as the report reads it: a key never saved shows the report's default. On
// "Zatwierdź" the window refuses contractor prices without a contractor (unless the report is to
// ask for one) and a chosen stock day without a date; otherwise it saves the 30 keys in their
// order and the variant.

#include <string>
#include <string_view>

namespace qv::stock {

// (report id, variant id, the variant's present name) -> the variant's name. GLOBALRESPONSE is
// 1 when the variant was saved; variantId then holds the id saved. "Anuluj" saves nothing.
std::string StanMagazynu_War(double reportId, double& variantId, std::string_view previousName);

// Registers the window with the option-window router.
void registerStanMagazynuWar();

}  // namespace qv::stock
