// The farmer and intra-EU invoices' registration: the option windows with the routers and the
// printouts with the dispatchers.

#include "farmer_eu_invoices/registration.h"

namespace qv::farmer_eu_invoices {

void registerFarmerEuInvoices() {}

}  // namespace qv::farmer_eu_invoices
