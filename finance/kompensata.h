#pragma once
// K_Rap: the notice of a settlement offset (report 113). A letter to the payer of one financial
// document: the company offsets its payables against its receivables for half the sum of the
// document's links, then the receivables and the payables it links, each with its total, and
// what remains to be settled on one side. A document with a currency prints in that currency.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::finance {

void K_Rap(std::uint8_t preview, double documentId);

// One linked settlement as the notice lists it.
struct OffsetRow {
    std::string numer;
    std::int64_t dataWystawienia = 0;
    std::string wartoscBrutto;
    std::string pozostalo;
    std::int64_t terminPlatnosci = 0;
    std::string kwota;
};
// The settlements statement of a document; the currency columns when `currency`.
std::string offsetRowsSql(double documentId, bool currency);
// The receivables (gross value not below 0) first, then the payables, each in the order given.
std::vector<OffsetRow> receivablesFirst(std::vector<OffsetRow> rows);

const report::Layout& kompensataLayout();

}  // namespace qv::finance
