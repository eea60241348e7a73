#pragma once
// Server functions of the VAT registers, for the embedded database:
//   dbo.QF_Func_PodajWartoscZakupuDokHan(document id, 'Netto') → the document's purchase value
//     (WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO.WARTOSC_ZAKUPU_NETTO), 0 when none is recorded;
//   dbo.QD_Func_WartoscProporcjiRejestruVAT(document id, period start, period end, amount,
//     document gross, last settlement, settled flag, sale date) → the part of the amount that
//     belongs to the period by the cash method: amount × (payments of the document's settlement
//     dated in the period, up to the 90th day after the sale ÷ gross), plus amount × (the part
//     of the gross still unpaid on that 90th day ÷ gross) when the 90th day lies in the period;
//     rounded half away from zero to the grosz. 0 for a gross of 0;
//   dbo.QD_Func_PobierzSumeDH(document id, type, prices, 5, 'Netto' or 'Vat') → the net value
//     or the VAT (gross less net) of the document's service positions (RODZAJ_ARTYKULU 'U'),
//     to the grosz; 0 when it has none and for any kind other than 5.

#include <cstdint>

namespace qv::db {

// Days after the sale by which an unpaid cash-method document falls due anyway.
inline constexpr std::int32_t kCashMethodDays = 90;

// Adds them to the routine registry; called by registerServerRoutines.
void registerVatRegisterRoutines();

}  // namespace qv::db
