// registerAll(): every subsystem's registration, in one call at module start.

#include "farmer_eu_invoices/registration.h"
#include "analyses/analyses.h"
#include "finance/finance.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "invoices/faktura_vat_rap.h"
#include "library/quorvane.h"
#include "orders/orders.h"
#include "registers_exports/rejestr_vat.h"
#include "settlements/settlements.h"
#include "stock/stock.h"
#include "warehouse_docs/wz_rap.h"
#include "wizard/runner.h"

namespace qv {

// Hands control to each subsystem's own registration function in turn, from the framework reports
// to the wizard. The function keeps no state and no guard of its own, so a repeated call is
// harmless only as long as every function called here tolerates one. A new subsystem becomes
// reachable by adding its call.
void registerAll() {
    framework::registerNajlepsiOdbiorcy();
    framework::registerRaportKontroliSystemu();
    invoices::registerInvoices();
    farmer_eu_invoices::registerFarmerEuInvoices();
    warehouse_docs::registerWarehouseDocuments();
    orders::registerOrders();
    stock::registerStock();
    analyses::registerAnalyses();
    registers::registerRegisterReports();
    finance::registerFinanceReports();
    settlements::registerSettlementReports();
    wizard::registerWizard();
}

}  // namespace qv
