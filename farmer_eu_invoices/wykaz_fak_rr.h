#pragma once
// The list of VAT-RR invoices (QD 60, "Wykaz faktur VAT RR"): the purchases from flat-rate
// farmers with what they withheld for the agricultural promotion funds, one block per fund
// (its invoices with the reference value and the deduction, then the block's totals). Started
// from the catalogue of document registers ("REJ_DOK") it lists the company's invoices of the
// host's date range, from a trade-document list what that list shows, in its order within each
// fund. The user's access filter of trade documents limits both. WykazFak_RR_War edits the
// variant: which documents the list takes.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

namespace wykaz_fak_rr {
// 0 every document, 1 only those that correct nothing, 2 only corrections.
inline constexpr framework::VariantKey Rodzaj{.name = "Rodzaj"};
}  // namespace wykaz_fak_rr

struct WykazFakRRVariant {
    std::uint8_t Rodzaj = 0;
};
inline constexpr framework::VariantField<WykazFakRRVariant> WykazFakRRFields[] = {
    {wykaz_fak_rr::Rodzaj, &WykazFakRRVariant::Rodzaj},
};

// What a run starts from.
struct WykazFakRRLaunch {
    bool catalogue = false;  // started from "REJ_DOK"
    std::uint8_t rodzaj = 0;
    // The calling list's FILTR, FILTRSQL (with its marker) and ORDER.
    std::string filtr;
    std::string filtrSql;
    std::string order;
    // The working range (GLO:DATA_OD_LOC, GLO:DATA_DO_LOC; an end of 0 is open).
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;
    std::int32_t idFirmy = 0;
    std::string accessFilter;  // FILTRYDOSTEPU.HANDLOWE
};

// The statements of a run. The condition is never blank (a list start without a filter takes
// the company's documents) and the order within a fund falls back to the issue date, so no
// statement holds a bare " and " or a dangling ", ".
struct WykazFakRRStatements {
    std::string condition;
    std::string trybRejestracji;  // the registration-mode condition, or blank
    std::string order;
    std::string count;
    std::string main;
};
WykazFakRRStatements wykazFakRRStatements(const WykazFakRRLaunch& launch);

// Exported entry of id 60: preview 1 = the preview was asked for. Leaves the response in
// GLOBALRESPONSE.
void WykazFak_RR_Rap(std::uint8_t preview);

// The option window of 60: edits the variant `variantId` (0 = a new one); returns the name in
// the name field when the window ends. GLOBALRESPONSE is 1 when the variant was saved;
// variantId then holds the id saved (0 after a refused save).
std::string WykazFak_RR_War(double reportId, double& variantId, std::string_view previousName);

const report::Layout& wykazFakRRLayout();

}  // namespace qv::farmer_eu_invoices
