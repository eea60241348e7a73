#pragma once
// POLECENIEPRZELEWU: the payment-order window "Polecenie przelewu". It turns an open settlement
// into a bank document ("BP" for a receivable, "PW" for a payable) on the database server and,
// when asked, prints it on the transfer form (report 117 or 112). GLOBALRESPONSE is 1 when a
// document was created, the cancelled response otherwise.

#include <cstdint>

namespace qv::finance {

// settlementId: the settlement paid; count 1 or more asks the server for the count-th of the
// user's marked settlements instead.
void POLECENIEPRZELEWU(double settlementId, std::int32_t count = 0);

}  // namespace qv::finance
