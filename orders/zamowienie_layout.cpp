// The printed layouts of the customer order and the supplier order: A4 portrait, the company
// header, the document header with the customer (or supplier) block, the positions table with
// its name, index, gross, barcode and description lines, the totals, the serial codes, the
// signatures and the page band at the foot of each page.
//
// Controls that CENY 0 hides are named CENA_… (price and value captions, fields and the column
// rules between them), those that BRUTTO 0 hides BRUTTO_…; fields show the view's values by
// binding (POZZV:…).

#include "orders/zamowienie_layout.h"

#include "framework/printout/layout_kit.h"
#include "orders/order_layout_parts.h"

namespace qv::orders {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::courier;
using framework::printout::kShade;
using parts::amount;
using parts::cell;
using parts::Column;
using parts::heading;
using parts::kWidth;
using parts::netGross;
using parts::with;

constexpr const char* kDate = "@d17";

// Columns shared by both orders: the priced columns start where the narrowed caption box ends.
constexpr Column kLp{0, 250};
// Each column starts where the one before ends: 250 + 2650 = 2900, 2900 + 750 = 3650, 3650 + 473 =
// 4123. A changed width therefore moves every start after it, in both sets of priced columns too.
constexpr Column kNazwa{250, 2650};
constexpr Column kIlosc{2900, 750};
constexpr Column kJm{3650, 473};

// The customer order's priced columns.
constexpr Column kCenaBezRabatu{4123, 800};
// The widths run on without a gap: 4123 + 800 = 4923, then 5373, then 6223, and 6223 + 1045 =
// 7268.
constexpr Column kRabat{4923, 450};
constexpr Column kCenaJedn{5373, 850};
constexpr Column kWartosc{6223, 1045};

// The supplier order's priced columns.
constexpr Column kCenaNetto{4123, 1000};
// Three columns instead of four, ending at the same right edge as the customer's: 6196 + 1072 =
// 7268.
constexpr Column kWartoscNetto{5123, 1073};
constexpr Column kWartoscBrutto{6196, 1072};

// The rules between the name, quantity and unit columns, and those between the priced ones.
std::vector<Control> plainRules(const std::string& band, std::int32_t height) {
    // The last rule, at 4123, closes the unit column. It is named with the plain ones, so it does
    // not fall under the CENA_ names.
    return parts::columnRules("LINE_" + band, {kNazwa.x, kIlosc.x, kJm.x, kJm.right()}, height);
}
std::vector<Control> pricedRules(const std::string& band, std::vector<std::int32_t> edges,
                                 std::int32_t height) {
    // The CENA_ prefix puts these rules among the controls that go with the prices. The band
    // letter (H, P, I, K) keeps the names of different bands apart within one layout.
    return parts::columnRules("CENA_LINE_" + band, edges, height);
}

// The document header; `customer` names the caption of the contractor's block.
std::vector<Control> documentHeader(const char* dnia, const char* customer) {
    // The contractor's box spans 620 to 1620, and the last line ends at 1700 + 180 = 1880, inside
    // the 1900 both callers give their band. A control placed lower needs a higher band in both.
    const Font bold = arial(8, true);
    return {
        Caption{"STRING_DNIA", {4800, 0, 700, 180}, dnia, Align::Right, arial(8)},
        String{"ZAMV:DATA", {5550, 0, 1700, 180}, kDate, Align::Left, bold},
        String{"NAGZAMOWIENIA", {0, 250, kWidth, 300}, "@s50", Align::Center, arial(14, true)},
        Box{"BOX_KONTRAHENT", {0, 620, kWidth, 1000}},
        Caption{"STRING_KONTRAHENT", {50, 650, 1300, 180}, customer, Align::Left, bold},
        Text{"KON:NAZWA_PELNA", {1400, 650, 5800, 180}, "@s200", Align::Left, bold, true},
        Caption{"STRING_ADRES", {50, 850, 1300, 180}, "Adres"},
        String{"SADRES", {1400, 850, 5800, 180}, "@s100"},
        Caption{"STRING_NIP", {50, 1050, 1300, 180}, "NIP"},
        String{"KON:NIP", {1400, 1050, 2500, 180}, "@s20"},
        Caption{"STRING_TERMIN", {50, 1250, 2200, 180}, "Termin realizacji (dostawy):"},
        String{"ZAMV:DATA_REALIZACJI", {2300, 1250, 1500, 180}, kDate, Align::Left, bold},
        String{"STRING42", {0, 1700, kWidth, 180}, "@s30", Align::Left, arial(8, false, true)},
    };
}

// Adds the customer's own order number on the tax number's line, at 1050: that field ends at 1400
// + 2500 = 3900, exactly where the added caption starts.
Band naglowekOdbiorcy() {
    return Band{
        "NAGLOWEK_DOKUMENTU", 1900,
        with(documentHeader("dnia", "Zamawiający"),
             {
                 Caption{"STRING_NRZAMKLIENTA", {3900, 1050, 1600, 180}, "Nr zamówienia klienta"},
                 String{"ZAMV:NR_ZAMOWIENIA_KLIENTA", {5550, 1050, 1700, 180}, "@s30"},
             })};
}

// The common controls alone, with the supplier's captions; the band keeps the name and height of
// the customer's.
Band naglowekDostawcy() {
    return Band{"NAGLOWEK_DOKUMENTU", 1900, documentHeader("Dnia:", "Dostawca")};
}

// The caption band: the box, the captions of the plain columns and the index caption.
std::vector<Control> captionsCommon() {
    // A caption of one line sits at 110, in the middle of the 400 high band, while those of two
    // lines sit at 20 and 210. SINDEKS is a field rather than a fixed caption, so its text has to
    // be set when printing.
    return with(
        {Box{"BOX3", {0, 0, kWidth, 400}, kBlack, kShade}, heading("STRING_LP", kLp, 110, "Lp."),
         heading("STRING_NAZWA", kNazwa, 20, "Nazwa towaru lub usługi"),
         String{"SINDEKS", cell(kNazwa, 210, 170), "@s40", Align::Center, arial(7)},
         heading("STRING_ILOSC", kIlosc, 110, "Ilość"), heading("STRING_JM", kJm, 110, "J. miary")},
        plainRules("H", 400));
}

// Price, unit price and value each have a net/gross caption, because their columns hold the net
// figure on the item line and the gross one on the line below. The discount has "(%)" instead. The
// priced rules begin at the second priced column, as plainRules already draws the one at 4123.
Band captionsOdbiorcy() {
    return Band{"POZYCJE_ZAMOWIENIA_HEADER", 400,
                with(captionsCommon(),
                     with({heading("CENA_STRING_CENA", kCenaBezRabatu, 20, "Cena bez rabatu"),
                           netGross("CENA_NETTO_BRUTTO1", kCenaBezRabatu),
                           heading("CENA_STRING_RABAT", kRabat, 20, "Rabat"),
                           heading("CENA_STRING_PROC", kRabat, 210, "(%)"),
                           heading("CENA_STRING_CENAJEDN", kCenaJedn, 20, "Cena jednostk."),
                           netGross("CENA_NETTO_BRUTTO2", kCenaJedn),
                           heading("CENA_STRING_WARTOSC", kWartosc, 20, "Wartość"),
                           netGross("CENA_NETTO_BRUTTO3", kWartosc)},
                          pricedRules("H", {kRabat.x, kCenaJedn.x, kWartosc.x}, 400)))};
}

// Net and gross values have columns of their own here, so the captions are fixed and no net/gross
// field is needed.
Band captionsDostawcy() {
    return Band{
        "POZYCJE_ZAMOWIENIA_HEADER", 400,
        with(captionsCommon(), with({heading("CENA_STRING_CENA", kCenaNetto, 110, "Cena netto"),
                                     heading("CENA_STRING_WARTOSC1", kWartoscNetto, 20, "Wartość"),
                                     heading("CENA_STRING_NETTO", kWartoscNetto, 210, "netto"),
                                     heading("CENA_STRING_WARTOSC2", kWartoscBrutto, 20, "Wartość"),
                                     heading("CENA_STRING_BRUTTO", kWartoscBrutto, 210, "brutto")},
                                    pricedRules("H", {kWartoscNetto.x, kWartoscBrutto.x}, 400)))};
}

// The item line's plain columns and the rule under it.
std::vector<Control> itemCommon(std::int32_t height) {
    // The fields end at 10 + 170 = 180, within the height of 200 that the callers pass. The
    // closing rule lies at the band's foot, and the column rules take the same height so that they
    // meet it.
    return with({String{"LP", cell(kLp, 10, 170), "@n4", Align::Right, arial(8)},
                 String{"POZZV:NAZWA", cell(kNazwa, 10, 170), "@s50", Align::Left, courier(8)},
                 String{"ILOSC_ZAM", cell(kIlosc, 10, 170), "@s15", Align::Right, arial(8)},
                 String{"POZZV:JEDNOSTKA", cell(kJm, 10, 170), "@s10", Align::Center, arial(8)},
                 Line{"LINEPOZYCJI", {0, height, kWidth, 0}}},
                plainRules("P", height));
}

// The first argument of amount names the control and the third the value it shows, and these may
// differ: CENA_NARZUT shows POZZV:NARZUT. The discount spells out the offset 10 only to reach the
// last argument, its own picture.
Band pozycjaOdbiorcy() {
    constexpr std::int32_t height = 200;
    return Band{"POZYCJE_ZAMOWIENIA", height,
                with(itemCommon(height),
                     with({amount("CENA_NETTO", kCenaBezRabatu, "POZZV:CENA_NETTO"),
                           amount("CENA_NARZUT", kRabat, "POZZV:NARZUT", 10, "@n-7`2"),
                           amount("POZZV:CENA_Z_RABATEM", kCenaJedn, "POZZV:CENA_Z_RABATEM"),
                           amount("CENA_WARTOSC_NETTO", kWartosc, "POZZV:WARTOSC_NETTO")},
                          pricedRules("P", {kCenaBezRabatu.x, kRabat.x, kCenaJedn.x, kWartosc.x},
                                      height)))};
}

// The price column shows CENA_Z_RABATEM, the same value the customer order has under its unit
// price, and there is no discount column.
Band pozycjaDostawcy() {
    constexpr std::int32_t height = 200;
    return Band{
        "POZYCJE_ZAMOWIENIA", height,
        with(itemCommon(height),
             with({amount("POZZV:CENA_Z_RABATEM", kCenaNetto, "POZZV:CENA_Z_RABATEM"),
                   amount("CENA_WARTOSC_NETTO", kWartoscNetto, "POZZV:WARTOSC_NETTO"),
                   amount("CENA_WARTOSC_BRUTTO", kWartoscBrutto, "POZZV:WARTOSC_BRUTTO")},
                  pricedRules("P", {kCenaNetto.x, kWartoscNetto.x, kWartoscBrutto.x}, height)))};
}

// The line under an item: its text starts at 0 instead of 10, and no horizontal rule closes it.
// The column rules are repeated so that the table's verticals run on through the extra line.
std::vector<Control> continuationCommon(std::int32_t height) {
    return with({String{"CSINDEKS", cell(kNazwa, 0, 170), "@s40", Align::Left, courier(8)}},
                plainRules("I", height));
}

// The gross figures stand under their net ones, in the same columns. The discount has no gross
// counterpart, so its column stays empty, yet its rules are drawn. The figures are named BRUTTO_
// and the rules CENA_, so hiding gross leaves the verticals in place.
Band indeksOdbiorcy() {
    constexpr std::int32_t height = 180;
    return Band{"POZYCJE_INDEKS", height,
                with(continuationCommon(height),
                     with({amount("BRUTTO_CENA", kCenaBezRabatu, "POZZV:CENA_BRUTTO", 0),
                           amount("BRUTTO_CENA_JEDN", kCenaJedn, "CENA_JEDN_BRUTTO", 0),
                           amount("BRUTTO_WARTOSC", kWartosc, "POZZV:WARTOSC_BRUTTO", 0)},
                          pricedRules("I", {kCenaBezRabatu.x, kRabat.x, kCenaJedn.x, kWartosc.x},
                                      height)))};
}

// Only the rules are added: the gross value already has its column on the item line.
Band indeksDostawcy() {
    constexpr std::int32_t height = 180;
    return Band{"POZYCJE_INDEKS", height,
                with(continuationCommon(height),
                     pricedRules("I", {kCenaNetto.x, kWartoscNetto.x, kWartoscBrutto.x}, height))};
}

// The priced edges come from the caller because they are all that differs between the two orders.
// They must equal those of the item and index bands, or the verticals shift on this line.
Band kodKreskowy(std::vector<std::int32_t> pricedEdges) {
    constexpr std::int32_t height = 180;
    return Band{"KOD_KRESKOWY", height,
                with(with({String{"KOD_KRESKOWY_NAPIS", cell(kNazwa, 0, 170), "@s50", Align::Left,
                                  courier(8)}},
                          plainRules("K", height)),
                     pricedRules("K", std::move(pricedEdges), height))};
}

// The totals: the net row in BOX2, "RAZEM", the gross row in BOX4.
Band podsumowanieRaportu(Column label, Column value) {
    // Callers pass the first priced column as label and the last as value, so the boxes run from
    // 4123 to the right edge, and the net and gross sums stand below each other in the last
    // column. The rows are 208 high each, hence the gross texts at 208 + 20 = 228, and both end at
    // 416 within the 460. "RAZEM" ends at 2900 + 1000 = 3900, left of the boxes, its height of 110
    // to 290 straddling the border between the rows.
    const Font bold = arial(8, true);
    return Band{
        "PODSUMOWANIE_RAPORTU",
        460,
        {
            Box{"BOX2", {label.x, 0, kWidth - label.x, 208}, kBlack, kShade},
            Caption{"STRING_RAZEM", {kIlosc.x, 110, 1000, 180}, "RAZEM", Align::Left, bold},
            Caption{"STRING_WARTOSCNETTO", cell(label, 20, 170), "Wartość netto", Align::Right},
            amount("SUMA_NETTO", value, "SUMA_NETTO", 20),
            Box{"BOX4", {label.x, 208, kWidth - label.x, 208}, kBlack, kShade},
            Line{"BRUTTO_LINE_SUMY", {label.x, 208, kWidth - label.x, 0}},
            Caption{"BRUTTO_STRING_WARTOSC", cell(label, 228, 170), "Wartość brutto", Align::Right},
            amount("BRUTTO_SUMA", value, "SUMA_BRUTTO", 228),
        }};
}

// Takes the bands that differ between the orders and sets them among the shared ones. Both callers
// pass bands of the same names, so a band can be addressed by name without asking which order is
// printed; a renamed band has to change in both.
Layout makeLayout(const char* title, Band header, Band captions, Band item, Band index,
                  Band barcode, Band totals) {
    Layout layout;
    layout.title = title;
    layout.body = {parts::kLeft, parts::kTop, kWidth, parts::kBodyHeight};
    layout.font = arial(8);
    // Header, captions, item, index, barcode and totals share one type, so the compiler does not
    // notice two of them swapped in a call.
    layout.bands = {
        parts::firma(),
        std::move(header),
        parts::polaDodatkowe(),
        std::move(captions),
        std::move(item),
        std::move(index),
        std::move(barcode),
        parts::podsumowanieStrony(),
        std::move(totals),
        parts::liniaKoncowa(),
        parts::zamowienia(),
        parts::kodyEgzemplarzowe(),
        parts::bardzoDuzyTekst(),
        parts::podpisy(),
        parts::pageHeader(
            "TekstStopkiWydruku",
            {String{"ZAMV:NUMER", {5700, 210, 1568, 160}, "@s30", Align::Right, arial(6)}})};
    return layout;
}

}  // namespace

const report::Layout& zamowienieOdOdbiorcyLayout() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Being shared by every later printout, it must not hold anything that belongs to
    // a single order.
    static const Layout layout =
        makeLayout("", naglowekOdbiorcy(), captionsOdbiorcy(), pozycjaOdbiorcy(), indeksOdbiorcy(),
                   kodKreskowy({kCenaBezRabatu.x, kRabat.x, kCenaJedn.x, kWartosc.x}),
                   podsumowanieRaportu(kCenaBezRabatu, kWartosc));
    return layout;
}

// Differs from the customer's in the header and the priced columns. The edges given to kodKreskowy
// repeat those in pozycjaDostawcy and indeksDostawcy, so a new priced column has to be entered in
// all three, and in the captions.
const report::Layout& zamowienieDoDostawcyLayout() {
    static const Layout layout =
        makeLayout("", naglowekDostawcy(), captionsDostawcy(), pozycjaDostawcy(), indeksDostawcy(),
                   kodKreskowy({kCenaNetto.x, kWartoscNetto.x, kWartoscBrutto.x}),
                   podsumowanieRaportu(kCenaNetto, kWartoscBrutto));
    return layout;
}

}  // namespace qv::orders
