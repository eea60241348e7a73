#pragma once
// The farmer and intra-EU invoices' registration.

namespace qv::farmer_eu_invoices {

// Registers the printouts with the dispatchers and their option windows with the routers;
// registerAll() calls it after the sales invoices'.
void registerFarmerEuInvoices();

}  // namespace qv::farmer_eu_invoices
