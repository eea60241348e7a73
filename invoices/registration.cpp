// The invoices' registration: the option windows with the routers and the printouts (VAT
// invoice, correction, receipt) with the dispatchers.

#include "framework/dispatch/report_registry.h"
#include "invoices/faktura_vat_kor_rap.h"
#include "invoices/faktura_vat_rap.h"
#include "invoices/faktura_vat_war.h"
#include "invoices/paragon_rap.h"

namespace qv::invoices {

void registerInvoices() {
    registerInvoiceWindows();
    framework::registerReportProcedure("FakturaVAT_Rap",
                                       framework::ReportPreviewDocument(&FakturaVAT_Rap));
    registerParagon();
    registerFakturaKorygujaca();
}

}  // namespace qv::invoices
