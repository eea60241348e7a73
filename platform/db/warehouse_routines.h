#pragma once
// Server functions of the warehouse document printouts, for the embedded database:
//   dbo.QF_Func_PodajTabVatuMag(warehouse document id, 'Netto' or 'Brutto') → rows KOD_VAT,
//     NETTO, VAT: the document's positions summed per VAT code in code order. 'Netto' sums the
//     net values and puts the rate on the sum; 'Brutto' sums the gross values, takes the VAT
//     out of the sum (gross × rate ÷ (100 + rate)) and leaves the rest as net; each rounded
//     half away from zero to the grosz. A position's value is its stored value, or its price
//     times its quantity in its own unit when none is stored. No row for a document without
//     positions.

namespace qv::db {

// Adds them to the routine registry; called by registerServerRoutines.
void registerWarehouseRoutines();

}  // namespace qv::db
