#pragma once
// The option window of the VAT invoice printout (reports 1 and 23, the bill, and 48, the
// intra-EU acquisition invoice): the variant's name and its 39 options, with the document's
// classifier columns to print on the third tab.

#include <string>
#include <string_view>

#include "framework/invoice_keys.h"
#include "framework/variant_keys.h"

namespace qv::invoices {

// The variant keys of the invoice printouts (framework/invoice_keys.h), declared once for
// the windows and the printouts of the sales, farmer and intra-EU invoices.
namespace key = framework::invoice_key;

// The keys in the order the window saves them, which is also the order the printouts read
// them in.
inline constexpr const framework::VariantKey* FakturaVATKeys[] = {
    &key::DrukujDM,
    &key::DrukujNaleznosci,
    &key::DrukujIKat,
    &key::DrukujPKW_SWW,
    &key::DrukujPracownika,
    &key::NapisKopiaOrg,
    &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci,
    &key::ZmianaSprzedawcyOdb,
    &key::DrukujIdKlienta,
    &key::DrukujKodyEgz,
    &key::Sortowanie,
    &key::KolumnaBold,
    &key::PolaDodatkowe,
    &key::PrzedPoPozycjach,
    &key::MarginesGorny,
    &key::DrukujOpisWyceny,
    &key::DrukujWage,
    &key::DrukujInfCeneNB,
    &key::DrukujUwagi,
    &key::BezPodpisow,
    &key::NrSeriiDataWaznosci,
    &key::PozycjeRozdzielajLinia,
    &key::UkryjRabat,
    &key::Podsumowanie2Fzal,
    &key::DrukujOpisPozycji,
    &key::DrukujDateDokFinFzal,
    &key::DataSprzedazyCiagla,
    &key::DrukujKGO,
    &key::NieDrukujNazwyCD,
    &key::KontoSwift,
    &key::SklejajNazInd,
    &key::DrukujZaliczki,
    &key::DlugoscNazwyTxt,
    &key::ZaliczkaZadatek,
    &key::DrukujKwoteRabatu,
    &key::OdstepSprzNab,
    &key::Certyfikat,
    &key::UkryjPlatnika,
};

// Edits the variant `variantId` (0 = a new one) of the report; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved; variantId then
// holds the id saved (0 after a refused save).
std::string FakturaVAT_War(double reportId, double& variantId, std::string_view previousName);

// The correcting invoice's variant keys, in the order its window saves them. DrukujDM,
// DrukujNaleznosci and DrukujTylkoPozKor have no control there and are saved as read.
inline constexpr const framework::VariantKey* FakturaVATKorKeys[] = {
    &key::DrukujDM,
    &key::DrukujNaleznosci,
    &key::DrukujIKat,
    &key::DrukujPKW_SWW,
    &key::DrukujPracownika,
    &key::NapisKopiaOrg,
    &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci,
    &key::DrukujTylkoPozKor,
    &key::ZmianaSprzedawcyOdb,
    &key::DrukujIdKlienta,
    &key::DrukujKodyEgz,
    &key::KolumnaBold,
    &key::PolaDodatkowe,
    &key::PrzedPoPozycjach,
    &key::MarginesGorny,
    &key::DrukujUwagi,
    &key::BezPodpisow,
    &key::NrSeriiDataWaznosci,
    &key::PozycjeRozdzielajLinia,
    &key::UkryjRabat,
    &key::Sortowanie,
    &key::DrukujOpisPozycji,
    &key::DrukujDateDokFinFzal,
    &key::DataSprzedazyCiagla,
    &key::NieDrukujNazwyCD,
    &key::KontoSwift,
    &key::SklejajNazInd,
    &key::PozPrzedKorekta,
    &key::PozPoKorekcie,
    &key::DlugoscNazwyTxt,
    &key::ZaliczkaZadatek,
    &key::OdstepSprzNab,
    &key::Certyfikat,
    &key::UkryjPlatnika,
};

// Edits a variant of the correcting invoice (reports 14 and 49), as FakturaVAT_War does; for
// 49 only "Ukryj kolumnę rabat" is disabled, with its saved value.
std::string FakturaVATKor_War(double reportId, double& variantId, std::string_view previousName);

// Registers the invoice option windows with the option-window routers.
void registerInvoiceWindows();

}  // namespace qv::invoices
