#pragma once
// FakturaKorygujacaVAT_Rap: the printout of one correcting VAT invoice (report 14): the
// invoice header with the documents it corrects and the reason, the positions before the
// correction with the total over the original invoice and its earlier corrections, the
// positions after it with the total after this correction, the value of the correction by
// rate, the amount to pay or to return in figures and words, and the signatures. A correction
// of an invoice settled with advance invoices, or of an advance invoice, sums its blocks from
// the printed rows and lists the payments received and the amounts returned.

#include <cstdint>

namespace qv::invoices {

// Exported entry: preview 1 = the preview was asked for; document = the correction's id (under
// the launch context "QD_WZk" the id of a warehouse correction). Leaves the response in
// GLOBALRESPONSE.
void FakturaKorygujacaVAT_Rap(std::uint8_t preview, double document);

// Registers the printout with the dispatchers.
void registerFakturaKorygujaca();

}  // namespace qv::invoices
