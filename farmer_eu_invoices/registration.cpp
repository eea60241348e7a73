// The farmer and intra-EU invoices' registration: the option windows with the routers and the
// printouts with the dispatchers.

#include "farmer_eu_invoices/registration.h"

#include "farmer_eu_invoices/faktura_kor_wnt_rap.h"
#include "farmer_eu_invoices/faktura_vat_rr_kor_war.h"
#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/faktura_vat_rr_war.h"
#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "farmer_eu_invoices/farmer_correction.h"
#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"

namespace qv::farmer_eu_invoices {

// Binds procedure names to their functions in two registries, one for option windows and one for
// printouts; nothing is opened or printed here. The VAT-RR invoice, its correction and the list
// get both kinds of entry, the two WNT printouts just a printout entry.
void registerFarmerEuInvoices() {
    framework::registerOptionWindow("FakturaVAT_RR_War", &FakturaVAT_RR_War);
    framework::registerOptionWindow("FakturaVAT_RR_Kor_War", &FakturaVAT_RR_Kor_War);
    framework::registerReportProcedure("FakturaVAT_RR_Rap",
                                       framework::ReportPreviewDocument(&FakturaVAT_RR_Rap));
    framework::registerReportProcedure("FakturaWNT_Rap",
                                       framework::ReportPreviewDocument(&FakturaWNT_Rap));
    // Both corrections take their name from their own constants instead of a second literal, so a
    // rename there reaches the registry as well.
    framework::registerReportProcedure(
        kFakturaVatRrKorekta.invoice.procedure,
        framework::ReportPreviewDocument(&FakturaVAT_RR_korekta_Rap));
    framework::registerReportProcedure(kFakturaKorygujacaWnt.invoice.procedure,
                                       framework::ReportPreviewDocument(&FakturaKorygujacaWNT_Rap));
    framework::registerOptionWindow("WykazFak_RR_War", &WykazFak_RR_War);
    // The list's entry takes a preview flag and no document, hence ReportPreview here where the
    // invoices use ReportPreviewDocument.
    framework::registerReportProcedure("WykazFak_RR_Rap",
                                       framework::ReportPreview(&WykazFak_RR_Rap));
}

}  // namespace qv::farmer_eu_invoices
