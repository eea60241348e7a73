#pragma once
// The bands the invoice layouts have in common (the sales invoice and the farmer and intra-EU
// invoices), each for a table `width` wide in thousandths of an inch. A layout takes these
// instead of drawing them again; where its band differs in a text, the text is passed.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/printout/layout_kit.h"
#include "platform/runtime/report/layout.h"

namespace qv::framework::printout {

// NAGLOWEKFIRMY: the company logo IMAGE1 (hidden until the printout shows it) and the company
// header NAGLOWEKFIRMOWY beside it.
report::Band companyHeaderBand();

// POLADODATKOWE: the classifier fields, whose controls the printout adds.
report::Band classifierFieldsBand();

// NAGLOWEKOPAKOWANPRE: the goods total before the packaging list, "SUMA:" with SUMATOWAROW,
// WALUTA_SUMA and the words SUMATOWAROWSLOWNIE under them.
report::Band goodsTotalBand(std::int32_t width);

// UWAGI: "Uwagi:" and the document's remarks DOKHRAP:UWAGI, wrapped.
report::Band remarksBand(std::int32_t width);

// ZAMOWIENIA: one line LINIAOPISU:2 of the closing lists (orders, headings, blank lines).
report::Band listLineBand(std::int32_t width);

// TYTULKOREKTY: "Dotyczy faktury:" with the documents a correction concerns (DOTYCZYTXT) and
// "Podstawa korekty:" with its remarks (DOKHRAP:UWAGI), both wrapped.
report::Band correctionTitleBand(std::int32_t width);
// BARDZODUZYTEKST: the long text DUZYTEKST, wrapped over the width.
report::Band longTextBand(std::int32_t width);

// PODPISY: the issuer DANEPRACOWNIKA ("fakturę wystawił") on the left, the receipt date between
// and the receiver DOKHRAP:ODEBRAL ("podpis osoby upoważnionej do odbioru faktury VAT") on the
// right.
report::Band signaturesBand();

// The quantity specification: SPECILOSCNAGLOWEK ("Specyfikacja ilościowa", the unit column
// headed `unitCaption`, "Ilość"), SPECILOSCPOZYCJE (SPECILOSC_JEDNOSTKA, SPECILOSC_ILOSC) and
// SPECILOSCPODSUMOWANIE (`totalCaption`, SPECILOSC_SUMA), in that order.
std::array<report::Band, 3> quantitySpecificationBands(std::int32_t width,
                                                       std::string_view unitCaption,
                                                       std::string_view totalCaption);

// The position table's columns the VAT summary lines up with.
struct VatSummaryColumns {
    TableColumn price;  // the unit price: "OGÓŁEM" stands under it
    TableColumn net;
    TableColumn rate;
    TableColumn vat;
    TableColumn gross;
};

// The VAT summary by rate: SEKCJAVAT (VAT_NETTO, VAT_STAWKA, VAT_VAT, VAT_BRUTTO between rules,
// underlined) and PODSUMOWANIEVAT ("OGÓŁEM" with SUMA_VAT_NETTO, SUMA_VAT_VAT and
// SUMA_VAT_BRUTTO in a shaded box), in that order.
std::array<report::Band, 2> vatSummaryBands(std::int32_t width, const VatSummaryColumns& columns);

// The captions of the other open receivables' list, where the invoices word it differently.
struct ReceivablesCaptions {
    std::string_view number;   // the document's number column
    std::string_view date;     // its issue date column
    std::string_view value;    // its value column
    std::string_view dueDate;  // its due date column
    std::string_view total;    // before the total
    std::int32_t headingFill;  // the fill of the column headings' box
};

// The contractor's other open receivables: NAGLOWEKNALEZNOSCI ("Lista pozostałych należności"
// and the column headings, "Pozostało" among them), POZYCJANALEZNOSCI (NAL_NUMER, NAL_DATA,
// NAL_WARTOSC, NAL_POZOSTALO, NAL_TERMIN) and PODSUMOWANIENALEZNOSCI (the total NAL_SUMA), in
// that order.
std::array<report::Band, 3> receivablesBands(std::int32_t width,
                                             const ReceivablesCaptions& captions);

// STOPKA, the page footer at `top` from the paper's top: a rule, the program's footer
// GLO:WYDRUKOWANOZPROGRAMU, the document's number, "Strona", the page number, "/" and the page
// of pages CPCSPGOFPGSTR.
report::Band invoiceFooterBand(std::int32_t width, std::int32_t top);

// The head of DOZAPLATY across a table `width` wide: the amount DOZAPLATYSTR in its frame (named
// `frame`) and, at the right edge, the hidden paid stamp BOX10 with "Zapłacono gotówką"
// (STRING136). The layouts add their words, rate line and statements below.
std::vector<report::Control> amountDueFrame(const char* frame, std::int32_t width);

}  // namespace qv::framework::printout
