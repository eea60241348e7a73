#pragma once
// Server functions of the VAT-RR printouts, for the embedded database:
//   dbo.QZ_Func_PotraceniaPoKorekcieRR(initial invoice id, document id) → rows NAZWA,
//     WARTOSC_POTRACENIA, WARTOSC_ODNIESIENIA: the fund deductions of a VAT-RR invoice as they
//     stand after a document of its chain. Per fund, the INTER_DOKH_FUNDUSZ_RR rows of every
//     document of the chain (the invoice itself and every document whose ID_DOK_ORYGINALNEGO
//     names it) with an id not above the given document, summed in exact decimals to the
//     grosz: an invoice's rows are its deductions, a correction's rows their differences. The
//     fund's name comes from FUNDUSZ_PROMOCJI_ART_ROLNYCH (a fund it lacks gives no row, as in
//     the view POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V); rows in the funds' id order, sums of 0
//     and below included. For an invoice without corrections it gives the view's rows of the
//     invoice.

namespace qv::db {

// Adds them to the routine registry; called by registerServerRoutines.
void registerFarmerRoutines();

}  // namespace qv::db
