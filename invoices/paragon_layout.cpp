// The printed layout of the receipt: A4 portrait, the header text, the seller, the title with
// the issue date in a frame, the position table (name, quantity, unit, VAT, gross price, gross
// value) with its headings, a rule under the positions, the gross amounts by VAT rate, "RAZEM"
// with the document's total, the payment form with the remarks, and a page footer without a
// date.

#include <cstdint>

#include "framework/printout/layout_kit.h"
#include "invoices/paragon_rap.h"

namespace qv::invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

constexpr std::int32_t kWidth = kPortraitWidth;
constexpr const char* kAmount = kAmountSigned14;
constexpr const char* kTotal = kAmountSigned16;

// The position table: the left edge and width of each column.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
// Each column starts where the one before it ends: 0 + 3300 = 3300, 3300 + 900 = 4200, and so on
// up to 6300 + 968 = 7268. Widening one means moving the x of those to its right.
constexpr Column kNazwa{0, 3300};
constexpr Column kIlosc{3300, 900};
constexpr Column kJm{4200, 650};
constexpr Column kVat{4850, 550};
constexpr Column kCena{5400, 900};
constexpr Column kWartosc{6300, 968};
// Gap kept free on both sides of a cell, so that text does not touch the column rules.
constexpr std::int32_t kPad = 40;

// Takes the padding off both sides of a column: kVat at 4850, 550 wide, gives a cell at 4890, 470
// wide. Headings, positions and VAT lines use it, which keeps their edges aligned.
Rect cell(Column c, std::int32_t y, std::int32_t height) {
    return Rect{c.x + kPad, y, c.width - 2 * kPad, height};
}

// Its text stays empty here; the run puts the warehouse's header text into the control of the same
// name before printing the band.
Band naglowek() {
    return Band{"NAGLOWEK",
                700,
                {
                    Text{"NAGLOWEK", {0, 0, kWidth, 640}, "", Align::Left, arial(8), true},
                }};
}

// The lengths in the pictures match the cuts made when the run prepares the address: 49 for the
// street, 6 for the postcode, 40 for the town, 25 for the NIP.
Band daneNaglowkowe() {
    return Band{
        "DANENAGLOWKOWE",
        1000,
        {
            Caption{"STRING1", {0, 0, 2000, 200}, "Sprzedawca", Align::Left, arial(9, true)},
            String{"FIR:NAZWA_PELNA", {0, 220, kWidth, 180}, "@s200", Align::Left, arial(8, true)},
            String{"ULICA", {0, 420, 4000, 180}, "@s49"},
            String{"ADRFIR:KOD_POCZTOWY", {0, 620, 600, 180}, "@s6"},
            String{"ADRFIR:MIEJSCOWOSC", {650, 620, 3350, 180}, "@s40"},
            Caption{"STRING2", {0, 820, 400, 180}, "NIP: "},
            String{"FIR:NIP", {400, 820, 2500, 180}, "@s25"},
        }};
}

// The frame ends at 40 + 420 = 460, inside the band's 520, which leaves a gap of 60 before the
// table headings.
Band naglowekPozycji() {
    return Band{"NAGLOWEKPOZYCJI",
                520,
                {
                    Box{"BOX1", {0, 40, kWidth, 420}},
                    String{"TYTUL", {100, 130, 4800, 260}, "@s40", Align::Left, arial(12, true)},
                    Caption{"STRING3", {5100, 160, 500, 200}, "Dnia:", Align::Right},
                    String{"DOKH:DATA_WYSTAWIENIA", {5650, 160, 1500, 200}, "@d17"},
                }};
}

// The rules have zero width and the band's full height, and stand at the left edge of every column
// but the first; the box closes the outer sides.
Band tabPozycji() {
    const Font bold = arial(8, true);
    return Band{
        "TABPOZYCJI",
        300,
        {
            Box{"BOX2", {0, 0, kWidth, 300}},
            Caption{"STRING4", cell(kNazwa, 60, 180), "Nazwa artykułu", Align::Left, bold},
            Caption{"STRING5", cell(kIlosc, 60, 180), "Ilość", Align::Right, bold},
            Caption{"STRING6", cell(kJm, 60, 180), "Jedn.m.", Align::Center, bold},
            Caption{"STRING7", cell(kVat, 60, 180), "Vat", Align::Center, bold},
            Caption{"STRING8", cell(kCena, 60, 180), "Cena brutto", Align::Right, bold},
            Caption{"STRING9", cell(kWartosc, 60, 180), "Wartość brutto", Align::Right, bold},
            Line{"LINE1", {kIlosc.x, 0, 0, 300}},
            Line{"LINE2", {kJm.x, 0, 0, 300}},
            Line{"LINE3", {kVat.x, 0, 0, 300}},
            Line{"LINE4", {kCena.x, 0, 0, 300}},
            Line{"LINE5", {kWartosc.x, 0, 0, 300}},
        }};
}

// Without a box or rules of its own. The control names are the ones drukujPozycje sets for each
// position, so a rename has to be made in both places.
Band pozycja() {
    return Band{"POZYCJA",
                220,
                {
                    String{"NAZWA", cell(kNazwa, 20, 180), "@s99"},
                    String{"ILOSCTEKST", cell(kIlosc, 20, 180), "@s15", Align::Right},
                    String{"JEDNOSTKA", cell(kJm, 20, 180), "@s9", Align::Center},
                    String{"KODVAT", cell(kVat, 20, 180), "@s7", Align::Center},
                    String{"CENABRUTTO", cell(kCena, 20, 180), kAmount, Align::Right},
                    String{"WARTOSCBRUTTO", cell(kWartosc, 20, 180), kAmount, Align::Right},
                }};
}

// A band of its own, so that the rule can be printed once after the last position, apart from the
// repeated POZYCJA band.
Band linia() {
    return Band{"LINIA", 60, {Line{"LINE6", {0, 20, kWidth, 0}}}};
}

// Reuses the position table's columns: the rate stands under "Vat" and the amount under "Wartość
// brutto". PUSTY fills the price column and is set to an empty text by the run.
Band sekcjaVat() {
    return Band{"SEKCJAVAT",
                220,
                {
                    String{"STAWKA", cell(kVat, 20, 180), "@s2", Align::Center},
                    String{"PUSTY", cell(kCena, 20, 180), "@s7"},
                    String{"KWOTABRUTTO", cell(kWartosc, 20, 180), kAmount, Align::Right},
                }};
}

// The total starts at the price column's edge and ends kPad before the right margin, so it has
// both last columns for its digits. It overlaps PUSTY:2, which shows the same empty value as PUSTY
// and so leaves the place blank.
Band podsumowanieVat() {
    const Font bold = arial(8, true);
    return Band{"PODSUMOWANIEVAT",
                300,
                {
                    Line{"LINE7", {kVat.x, 20, kWidth - kVat.x, 0}},
                    Caption{"STRING10", cell(kVat, 60, 200), "RAZEM", Align::Center, bold},
                    String{.use = "PUSTY:2",
                           .at = cell(kCena, 60, 200),
                           .picture = "@s7",
                           .value = bind("PUSTY")},
                    String{"SUMABRUTTO",
                           {kCena.x, 60, kWidth - kCena.x - kPad, 200},
                           kTotal,
                           Align::Right,
                           bold},
                }};
}

// The payment form comes from a value cut to 20 characters, as its picture expects; the remarks
// are set uncut into a Text control across the full width.
Band uwagi() {
    return Band{"UWAGI",
                520,
                {
                    Caption{"STRING11", {0, 100, 1300, 180}, "Forma płatności:"},
                    String{"DOKH:FORMA_PLATNOSCI", {1350, 100, 2500, 180}, "@s20"},
                    Text{"DOKH:UWAGI", {0, 320, kWidth, 180}, "", Align::Left, arial(8), true},
                }};
}

Band stopka() {
    const Font small = arial(6);
    // The body starts at 500 and is 10700 high, so it ends at 11200; the footer at 11250 leaves 50
    // between them. A taller body would run into it.
    return pageFooter("STOPKA_STRONY", {500, 11250, kWidth, 200},
                      {
                          Line{"LINE8", {0, 0, kWidth, 0}},
                          String{"STOPKA", {0, 20, 5400, 150}, "@s255", Align::Left, small},
                          Caption{"STRING12", {5900, 20, 500, 150}, "Strona", Align::Right, small},
                          String{"REPORTPAGENUMBER",
                                 {6420, 20, 350, 150},
                                 "@n_5",
                                 Align::Right,
                                 small,
                                 pageNumber()},
                          Caption{"STRING13", {6780, 20, 100, 150}, "/", Align::Center, small},
                          String{"CPCSPGOFPGSTR", {6890, 20, 378, 150}, "@s10", Align::Left, small},
                      });
}

// The run prints the body bands by name, so a band renamed here must be renamed in ParagonRap too.
Layout makeLayout() {
    Layout layout;
    layout.title = "Paragon";
    layout.body = {500, 500, kWidth, 10700};
    layout.font = arial(8);
    layout.bands = {naglowek(), daneNaglowkowe(), naglowekPozycji(), tabPozycji(), pozycja(),
                    linia(),    sekcjaVat(),      podsumowanieVat(), uwagi(),      stopka()};
    return layout;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference;
// later calls return the same object.
const report::Layout& paragonLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::invoices
