// The option window of the VAT-RR invoice printout: its controls in tab order over the window
// the invoice printouts share. It has the Enter navigation but no focus highlight.

#include "farmer_eu_invoices/faktura_vat_rr_war.h"

#include <span>

#include "framework/invoice_option_window.h"

namespace qv::farmer_eu_invoices {

namespace {

using framework::OptionControl;
using namespace framework::option_window;
namespace key = framework::invoice_key;

// Each of these names is used twice in Controls: as the group's own name and as the parent of the
// controls inside it. Sharing the constant keeps a control from pointing to a group that is not
// there.
constexpr std::string_view Kopie = "?GrupaKopie";
constexpr std::string_view Drukuj = "?GrupaDrukuj";
// The group holds one control, the order list. rrSortClause compares the chosen text word for
// word, so a changed wording in the list would silently sort by position.
constexpr std::string_view Sortuj = "?GrupaSortuj";

// The window in tab order.
constexpr auto Controls = joinControls(
    std::to_array<OptionControl>({layout(Kind::Sheet, Sheet, "", ""),
                                  layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet)}),
    orderNumbersOption("Numery zamówień zrealizownych dokumentem", Tab1),
    std::to_array<OptionControl>(
        {layout(Kind::Group, Kopie, "", Tab1),
         check("?PAR:NapisKopiaOrg", key::NapisKopiaOrg, "Drukuj \"kopia | oryginał | duplikat\"",
               Kopie),
         check("?PAR:DrukujPracownika", key::DrukujPracownika,
               "Drukuj pracownika jako upoważnionego", Kopie),
         layout(Kind::String, "?PAR:DrukujPracownika:Linia2", "do wystawienia dokumentu", Kopie),
         layout(Kind::Group, Drukuj, "", Tab1),
         check("?PAR:DrukujDM", key::DrukujDM, "Drukuj numery dokumentów przyjęcia", Drukuj),
         check("?PAR:DrukujIdKlienta", key::DrukujIdKlienta, "Drukuj identyfikator kontrahenta",
               Drukuj),
         check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Drukuj specyfikację ilościową",
               Drukuj)}),
    boldListGroup(Tab1),
    std::to_array<OptionControl>(
        {layout(Kind::Group, Sortuj, "Sortuj pozycje", Tab1),
         framework::parameter({.kind = Kind::DropList, .use = "?PAR:Sortowanie", .parent = Sortuj},
                              key::Sortowanie)}),
    marginEntry(Kind::Entry, Tab1), indexOption(Tab1),
    std::to_array<OptionControl>({layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet)}),
    classifierFields(Tab2));

// The order list offers the first four orders (not "wg lokalizacji").
constexpr WindowDescription kVatRrWindow{.nazwa = "FakturaVAT_RR_War",
                                         .kontrolki = Controls,
                                         .klucze = FakturaVATRRKeys,
                                         .sortowanie = std::span(SortLines).first<4>(),
                                         .zakladkaBold = "1",
                                         .podswietlenie = false,
                                         .nazwaPoAnulowaniu = true};

}  // namespace

// Holds no state of its own: what sets this window apart is in the constant kVatRrWindow, and the
// editing is done by the shared editVariant. variantId is passed on by reference, so the caller
// may find another variant in it afterwards, and the returned text is editVariant's result
// unchanged. previousName is a view, so its text must outlive the call.
std::string FakturaVAT_RR_War(double reportId, double& variantId, std::string_view previousName) {
    return editVariant(kVatRrWindow, reportId, variantId, previousName);
}

}  // namespace qv::farmer_eu_invoices
