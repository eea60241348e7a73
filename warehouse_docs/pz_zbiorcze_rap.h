#pragma once
// The collective goods receipt (report 58): every position of every warehouse document of one
// purchase invoice (or VAT-RR invoice) on one note, titled "PRZYCHÓD ZBIORCZY". Its variants
// are the goods-receipt note's (PZ_War).

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; the two flags are the dispatcher's and are not
// read; documentId: the trade document, or from the warehouse-document list a warehouse
// document whose trade document prints. Leaves the response in GLOBALRESPONSE.
void PZ_Zbiorcze_Rap(std::uint8_t preview, std::uint8_t, std::uint8_t, double documentId);

// The variant (PZ_War's): the keys every document printout reads, then the collective
// receipt's own.
struct PzZbiorczeVariant : DocumentVariant {
    std::uint8_t NieDrukujNazwyCD = 0;
    std::uint8_t DrukujOpisPozycji = 0;
    std::uint8_t DrukujNrSerii = 0;
    std::uint8_t DrukujDateWaznosci = 0;
    std::uint8_t DrukujVat = 0;
    std::uint8_t DlugoscNazwyTxt = 0;
    std::int32_t MarginesGorny = 0;
    std::int32_t MarginesBoczny = 0;
    std::string Logo;
};

inline constexpr framework::VariantField<PzZbiorczeVariant> PZZbiorczeOwnKeys[] = {
    {key::NieDrukujNazwyCD, &PzZbiorczeVariant::NieDrukujNazwyCD},
    {key::DrukujOpisPozycji, &PzZbiorczeVariant::DrukujOpisPozycji},
    {key::DrukujNrSerii, &PzZbiorczeVariant::DrukujNrSerii},
    {key::DrukujDateWaznosci, &PzZbiorczeVariant::DrukujDateWaznosci},
    {key::DrukujVat, &PzZbiorczeVariant::DrukujVat},
    {key::DlugoscNazwyTxtZbiorczy, &PzZbiorczeVariant::DlugoscNazwyTxt},
    {key::MarginesGorny, &PzZbiorczeVariant::MarginesGorny},
    {key::MarginesBocznyPZ, &PzZbiorczeVariant::MarginesBoczny},
    {key::Logo, &PzZbiorczeVariant::Logo},
};

// The layout of the collective receipt ("Dokument PZ").
const report::Layout& pzZbiorczeLayout();

}  // namespace qv::warehouse_docs
