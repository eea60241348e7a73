#pragma once
// The order printouts: the customer order (201), the supplier order (202), the named offer
// (204) and the fulfilment specification (207), on one core (order_printout.h). Each reads its
// options from OpcjeWydrukuQZ and prints the order whose number is in ID_STRING of
// PARAMETRYRPORTUG, in the current warehouse.

#include <cstdint>

namespace qv::orders {

// Exported entries: preview 1 = the preview was asked for. Leave the response in
// GLOBALRESPONSE: 1 printed, 2 cancelled, nothing printed or e-mailed.
void Zamowienie_od_odbiorcy(std::uint8_t preview);
void Zamowienie_do_dostawcy(std::uint8_t preview);
void Oferta_imienna_rap(std::uint8_t preview);
void Specyfikacja_realizacji_rap(std::uint8_t preview);
// The pro-forma invoice (203) and the order confirmation (205), by FAKTURA of the options block.
void FakturaPROForma_Rap(std::uint8_t preview);

// Registers the order printouts with the dispatchers; whatever starts the library calls it.
void registerOrders();

}  // namespace qv::orders
