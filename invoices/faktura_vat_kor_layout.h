#pragma once
// The printed layout of the correcting VAT invoice: the VAT invoice's copy caption on every page
// (NAGLOWEKSTRONY), header, position table, VAT table, advance tables, amount to pay, serial
// codes and signatures, with the bands of the correction: the corrected documents and the reason
// (TYTULKOREKTY, "Dotyczy faktury:" `STRINGDOTYCZY` with `DOTYCZYTXT`, "Podstawa korekty:"
// `STRINGPODSTAWA` with `DOKHRAP:UWAGI`), a block heading (NAGLOWEKKOREKTY, caption
// `STRINGKOREKTA`), a block total (PODSUMOWANIEPOZYCJI: `RAZEMTXT`, `SUMA_NETTO`, `SUMA_VAT`,
// `SUMA_BRUTTO`, the rule `LINEPODSUMOWANIA` hidden at first), the VAT table's heading
// (NAGLOWEKVAT, one cell over each column: "Wartość netto" `STRINGWARTNETTO`, "Stawka VAT"
// `STRINGSTAWKAVAT`, "Kwota VAT" `STRINGKWOTAVAT`, "Wartość brutto" `STRINGWARTBRUTTO`) and the
// page footer STOPKASTRONY. The signature captions are those of a correction: "fakturę
// korygującą wystawił", "do odbioru korekty faktury".

#include "platform/runtime/report/layout.h"

namespace qv::invoices {

const report::Layout& fakturaVatKorLayout();

}  // namespace qv::invoices
