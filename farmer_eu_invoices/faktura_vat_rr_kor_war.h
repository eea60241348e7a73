#pragma once
// The option window of the VAT-RR correction printout (report 46): the variant's name and its
// eighteen options on three tabs, the document's classifier columns to print on the third, and
// the seller-buyer swap after the buttons.

#include <string>
#include <string_view>

#include "framework/invoice_keys.h"
#include "framework/variant_keys.h"

namespace qv::farmer_eu_invoices {

// The keys in the order the window saves them (the order it reads them in too).
// DrukujDM, DrukujNaleznosci, DrukujPKW_SWW and DrukujTylkoPozKor have no control and are
// written back as read (0 in a new variant).
inline constexpr const framework::VariantKey* FakturaVATRRKorKeys[] = {
    &framework::invoice_key::DrukujDM,          &framework::invoice_key::DrukujNaleznosci,
    &framework::invoice_key::DrukujIKat,        &framework::invoice_key::DrukujPKW_SWW,
    &framework::invoice_key::DrukujPracownika,  &framework::invoice_key::NapisKopiaOrg,
    &framework::invoice_key::DrukujSpecZamKli,  &framework::invoice_key::DrukujSpecIlosci,
    &framework::invoice_key::DrukujTylkoPozKor, &framework::invoice_key::ZmianaSprzedawcyOdb,
    &framework::invoice_key::DrukujIdKlienta,   &framework::invoice_key::DrukujKodyEgz,
    &framework::invoice_key::KolumnaBold,       &framework::invoice_key::PolaDodatkowe,
    &framework::invoice_key::PrzedPoPozycjach,  &framework::invoice_key::MarginesGorny,
    &framework::invoice_key::PozPrzedKorekta,   &framework::invoice_key::PozPoKorekcie,
};

// Edits the variant `variantId` (0 = a new one) of report 46; returns the variant's name when it
// was saved, the previous name otherwise. GLOBALRESPONSE is 1 when the variant was saved;
// variantId then holds the id saved (0 after a refused save).
std::string FakturaVAT_RR_Kor_War(double reportId, double& variantId,
                                  std::string_view previousName);

}  // namespace qv::farmer_eu_invoices
