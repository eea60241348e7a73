// The option window of the VAT-RR correction printout: its controls in tab order over the window
// the invoice printouts share. It has the Enter navigation but no focus highlight.

#include "farmer_eu_invoices/faktura_vat_rr_kor_war.h"

#include "framework/invoice_option_window.h"

namespace qv::farmer_eu_invoices {

namespace {

using framework::OptionControl;
using namespace framework::option_window;
namespace key = framework::invoice_key;

// The window in tab order.
constexpr auto Controls = joinControls(
    std::to_array<OptionControl>({layout(Kind::Sheet, Sheet, "", ""),
                                  layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet)}),
    orderNumbersOption("Numery zamówień zrealizownych fakturą", Tab1),
    std::to_array<OptionControl>(
        {check("?PAR:DrukujPracownika", key::DrukujPracownika,
               "Drukuj pracownika jako upoważnionego do wyst.faktury"),
         layout(Kind::String, "?PAR:DrukujPracownika:Linia2",
                "upoważnionego do wystawienia faktury", Tab1),
         check("?PAR:NapisKopiaOrg", key::NapisKopiaOrg, "Drukuj \"kopia | oryginał | duplikat\""),
         check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Drukuj specyfikację ilościową"),
         check("?PAR:DrukujIdKlienta", key::DrukujIdKlienta, "Drukuj identyfikator kontrahenta"),
         check("?PAR:DrukujKodyEgz", key::DrukujKodyEgz, "Drukuj specyfikację egzemplarzową")}),
    boldListGroup(Tab1), indexOption(Tab1), marginEntry(Kind::Entry, Tab1),
    std::to_array<OptionControl>({layout(Kind::Tab, Tab2, "&2) Inne", Sheet)}),
    beforeCorrectionOption(Tab2), afterCorrectionOption(Tab2),
    std::to_array<OptionControl>({layout(Kind::Tab, Tab3, "&3) Pola dodatkowe", Sheet)}),
    classifierFields(Tab3));

// The swap stands on the window itself, after the buttons.
constexpr OptionControl AfterButtons[] = {check(
    "?PAR:ZmianaSprzedawcyOdb", key::ZmianaSprzedawcyOdb, "Zamień dane sprzedawcy z odbiorcą", "")};

// Controls and klucze are two separate lists: Controls gives the tab order, FakturaVATRRKorKeys
// the order of saving. An option the user can edit therefore needs an entry in both, while a key
// without a control is only carried along. ZmianaSprzedawcyOdb is in the key list like the rest,
// but its check box comes from AfterButtons, so it is missing from Controls on purpose.
constexpr WindowDescription kVatRrKorWindow{.nazwa = "FakturaVAT_RR_Kor_War",
                                            .kontrolki = Controls,
                                            .klucze = FakturaVATRRKorKeys,
                                            .poPrzyciskach = AfterButtons,
                                            .zakladkaBold = "1",
                                            .podswietlenie = false};

}  // namespace

// The report id comes from the caller and is handed on as given; nothing here ties the window to
// report 46, so the caller must pass the id under which the variants are kept.
std::string FakturaVAT_RR_Kor_War(double reportId, double& variantId,
                                  std::string_view previousName) {
    // All the editing is done by the shared editVariant; only the description is this window's
    // own. variantId goes on by reference, so the id set during editing reaches the caller
    // directly.
    return editVariant(kVatRrKorWindow, reportId, variantId, previousName);
}

}  // namespace qv::farmer_eu_invoices
