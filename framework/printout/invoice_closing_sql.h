#pragma once
// The statements of the lists an invoice prints after its positions, shared by the sales and
// correction invoices and the farmer and intra-EU invoices: the orders the document settles and
// its quantities by unit. Ids enter as whole numbers.

#include <cstdint>
#include <string>

namespace qv::framework::printout {

// Order numbers settled by the document's positions, distinct and ordered: 1 the customer's,
// 2 own, 3 both. With pozycjeZaliczki the positions' advance-invoice order links
// (id_poz_zam_zal) instead of their own (id_poz_zam).
std::string orderNumbersSql(double dokument, std::uint8_t drukujSpecZamKli,
                            bool pozycjeZaliczki = false);

// The document's quantities by unit (each position's quantity in its unit, to four places).
std::string quantitiesByUnitSql(double dokument);

}  // namespace qv::framework::printout
