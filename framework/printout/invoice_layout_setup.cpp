// The invoice layout as the printout opens it: each step works on the controls the report has
// and passes over the names it lacks.

#include "framework/printout/invoice_layout_setup.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_procedure.h"
#include "platform/kit/picture_loader.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework::printout {
namespace {

using report::ControlKind;
using report::ControlRef;
using report::Report;
using report::Unit;

using Names = std::initializer_list<std::string_view>;

// The printer property that names the paper source; 8 is the tractor feed.
constexpr int kPaperSource = 0x7B06;
constexpr int kTractorFeed = 8;

// Cuts blanks only, not tabs or line ends. "  12 " gives first 2 and last 3, so two characters
// from 2. The result points into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Asks hasControl before control, so a layout without the name yields nullopt. The helpers below
// build on this to pass over missing controls.
std::optional<ControlRef> find(Report& report, std::string_view name) {
    if (!report.hasControl(name)) {
        return std::nullopt;
    }
    return report.control(name);
}

template <typename Range, typename F>
void each(Report& report, const Range& names, F f) {
    for (const auto name : names) {
        if (auto c = find(report, name)) {
            f(*c);
        }
    }
}

// A braced list cannot deduce Range, so this overload receives such lists. The explicit <Names, F>
// selects the template above; a plain call would pick this overload again and recurse without end.
template <typename F>
void each(Report& report, Names names, F f) {
    each<Names, F>(report, names, f);
}

// The default Names lets a braced list through, while the name arrays further down deduce their
// own type.
template <typename Range = Names>
void hide(Report& report, const Range& names) {
    each(report, names, [](ControlRef c) { c.hide(); });
}

void show(Report& report, Names names) {
    each(report, names, [](ControlRef c) { c.unhide(); });
}

void setText(Report& report, std::string_view name, std::string text) {
    if (auto c = find(report, name)) {
        c->setText(std::move(text));
    }
}

// Controls whose fixed text is exactly this (the signature captions go by their text).
std::vector<ControlRef> withText(Report& report, std::string_view text) {
    std::vector<ControlRef> found;
    for (const ControlRef& c : report.controls()) {
        if (c.kind() == ControlKind::String && c.text() == text) {
            found.push_back(c);
        }
    }
    return found;
}

// The page bands of a kind, headers or footers (found through their controls).
std::vector<report::BandRef> pageBands(Report& report, report::BandKind kind) {
    // Bands are reached by way of their controls, so a band without controls is not found. The set
    // of names keeps a band with several controls from being returned, and later moved, more than
    // once.
    std::vector<report::BandRef> found;
    std::set<std::string> seen;
    for (const ControlRef& c : report.controls()) {
        std::string name = c.band();
        if (!seen.insert(name).second) {
            continue;
        }
        report::BandRef band = report.band(name);
        if (band.kind() == kind) {
            found.push_back(band);
        }
    }
    return found;
}

std::vector<report::BandRef> pageFooters(Report& report) {
    return pageBands(report, report::BandKind::PageFooter);
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx): "usługi"
// has 7 bytes and gives 6.
std::int32_t utf8Length(std::string_view text) {
    std::int32_t n = 0;
    for (const char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

// One inch is 25.4 mm or 1000 thousandths, so 10 mm gives 393.7, rounded to 394.
std::int32_t mmToThousandths(std::int32_t mm) {
    return static_cast<std::int32_t>(std::lround(mm * 1000.0 / 25.4));
}

// A margin typed as a number of millimetres; text that is not a number counts as 0.
std::int32_t marginOf(std::string_view text) {
    double value = 0;
    // from_chars takes a point as the decimal sign and stops at the first character it cannot use,
    // so "12,5" reads as 12. It does not skip leading blanks, hence the caller trims first. The
    // cast below drops the fraction: "12.7" gives 12.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

// The fast printout prints from the paper's top: the body and the footer move up by the
// body's former top times tenths / 10.
void geometriaWydrukuSzybkiego(Report& report, std::int32_t tenths) {
    report::Rect body = report.body();
    // Taken before the top is cleared. A top of 400 with tenths 5 gives a shift of 200: the body's
    // height and the footers' y lose 200 each, while the body's top becomes 0 whatever the tenths
    // are.
    const std::int32_t shift = static_cast<std::int32_t>(std::lround(body.y * tenths / 10.0));
    body.height -= shift;
    body.y = 0;
    report.setBody(body);
    for (report::BandRef footer : pageFooters(report)) {
        footer.setY(footer.y() - shift);
    }
}

// The top margin in millimetres: the saved one (0 too), else the body's own top.
void marginesGorny(Report& report, std::string_view saved) {
    const Unit own = report.units();
    report.setUnits(Unit::Thousandths);
    // The width is kept in thousandths because the detour through whole millimetres would round
    // it; it is put back once the new top and height are set.
    const std::int32_t width = report.body().width;
    report.setUnits(Unit::Millimetres);
    report::Rect body = report.body();
    const std::string_view text = trimmed(saved);
    // Blank text and "0" differ: blank keeps the body's top, "0" moves it to the paper's edge.
    // After the fast printout's geometry the top is already 0, so blank text then leaves the
    // height as it is too.
    const std::int32_t margin = text.empty() ? body.y : marginOf(text);
    body.y = margin;
    body.height -= margin;
    body.x = 10;
    report.setBody(body);
    report.setUnits(Unit::Thousandths);
    body = report.body();
    body.width = width;  // not rounded to whole millimetres
    report.setBody(body);
    // The footers follow the body's new left edge. This runs after the switch back to thousandths,
    // so body.x and setX speak the same unit.
    for (report::BandRef footer : pageFooters(report)) {
        footer.setX(body.x);
    }
    report.setUnits(own);
}

// The page header (the copy caption of every page) stays in the margin just above the body,
// at the body's left edge. When the body starts nearer the paper's top than the header is
// high, the header takes the top of the paper and the body starts below it, so that no later
// page prints its first row under the caption.
void naglowekNadTrescia(Report& report) {
    const Unit own = report.units();
    report.setUnits(Unit::Thousandths);
    for (report::BandRef header : pageBands(report, report::BandKind::PageHeader)) {
        report::Rect body = report.body();
        // With the body at 200 and a header 300 high, the body loses 100 of its height and starts
        // at 300, and the header lands at 0. With the body at 500 nothing is cut and the header
        // lands at 200.
        if (body.y < header.height()) {
            body.height -= header.height() - body.y;
            body.y = header.height();
            report.setBody(body);
        }
        header.setY(body.y - header.height());
        header.setX(body.x);
    }
    report.setUnits(own);
}

// Moves the buyer's block right. The first group only shifts; the second is narrowed by the same
// amount so that its right edge stays put. For 10 mm the shift is 394, and a control at 4000 that
// is 3500 wide goes to 4394 with width 3106.
void przesunNabywce(Report& report, std::int32_t millimetres) {
    const Unit own = report.units();
    report.setUnits(Unit::Thousandths);
    const std::int32_t shift = mmToThousandths(millimetres);
    each(report, {"STRINGNABYWCA", "STRING126", "KON:NIP"},
         [shift](ControlRef c) { c.setX(c.x() + shift); });
    each(report, {"BOX1:2", "KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC"},
         [shift](ControlRef c) {
             c.setX(c.x() + shift);
             c.setWidth(c.width() - shift);
         });
    report.setUnits(own);
}

// Turns the invoice into a bill with gross amounts: relabels the headings, ends the table's frame
// earlier, puts the gross total where the net one stood, rewords or hides the signature captions
// and hides the VAT columns.
void trybRachunku(Report& report, bool tekstowo) {
    setText(report, "STRING36", "brutto");
    setText(report, "STRING38", "brutto");
    setText(report, "STRING31", "Cena jedn.");
    auto ramka = find(report, "BOX1:4");
    if (auto koniec = find(report, "LINE3:5"); ramka && koniec) {
        // The frame now ends where LINE3:5 stood, so that line is hidden as doubling the frame's
        // edge.
        ramka->setWidth(koniec->x() - ramka->x());
        koniec->hide();
    }
    // Must follow the change of the frame, whose new width it copies.
    if (auto linia = find(report, "LINE25"); linia && ramka) {
        linia->setWidth(ramka->width());
    }
    if (auto brutto = find(report, "SUMA_BRUTTO")) {
        if (auto netto = find(report, "SUMA_NETTO")) {
            brutto->setPosition(netto->x(), netto->y(), netto->width(), netto->height());
            netto->hide();
        }
        // Shown even when the layout has no SUMA_NETTO; the gross total then stays at its own
        // place.
        brutto->unhide();
    }
    for (ControlRef c : withText(report, "data odbioru")) {
        c.hide();
    }
    for (ControlRef c : withText(report, "do odbioru faktury VAT")) {
        c.hide();
    }
    hide(report, {"LINE39"});
    for (ControlRef c : withText(report, "podpis osoby upoważnionej")) {
        c.setText("podpis osoby wpłacającej");
    }
    for (ControlRef c : withText(report, "fakturę wystawił")) {
        c.setText("      podpis i pieczęć wystawcy");
    }
    hide(report, {"STRING39",   "STRING41",  "WALUTA_VAT", "PUSTE_PKWIU:7", "PUSTE_PKWIU:3",
                  "LINE3:7",    "STRING40",  "STRING198",  "PUSTE_ST:2",    "PUSTE_ST:4",
                  "PUSTE_ST:3", "LINE3:2",   "STRING42",   "STRING43",      "WALUTA_NAW:4",
                  "VATSTAWKA",  "VATKWOTA",  "BRUTTO",     "PUSTE_WAL:12",  "LINEK3:3",
                  "LINEK3",     "LINEK3:11", "LINE3:3",    "LINE3",         "LINE3:11"});
    show(report, {"LINE28:2"});
    // The text printout swaps one filler control for another here.
    if (tekstowo) {
        hide(report, {"PUSTE_PKWIU:4"});
        show(report, {"PUSTE_PKWIU:5"});
    }
}

// The company's logo at 5208/6667 of its own size; a file that cannot be read leaves the
// picture out, and the header text then keeps its place.
void logo(Report& report) {
    const std::string file(trimmed(temba::firma().PLIK_LOGO));
    auto image = find(report, "IMAGE1");
    if (file.empty() || !image) {
        return;
    }
    // Hidden before the file is tried, so that a failed load returns with the image out of sight.
    // The holder below releases the surface on every way out.
    image->hide();
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
        kit::detail::loadPicture(file), &cairo_surface_destroy);
    if (!picture) {
        return;
    }
    const Unit own = report.units();
    report.setUnits(Unit::Thousandths);
    const auto scaled = [](int pixels) {
        // A picture 640 pixels wide measures 6667 thousandths at 96 per inch and is printed 5208
        // wide.
        const double natural = pixels * 1000.0 / 96.0;  // pixels at 96 per inch
        return static_cast<std::int32_t>(std::lround(natural * 5208.0 / 6667.0));
    };
    image->setFile(file);
    image->setWidth(scaled(cairo_image_surface_get_width(picture.get())));
    image->setHeight(scaled(cairo_image_surface_get_height(picture.get())));
    image->unhide();
    report::BandRef band = report.band(image->band());
    // The band grows to hold the picture but does not shrink for a small one.
    band.setHeight(std::max(band.height(), image->y() + image->height()));
    if (auto naglowek = find(report, "NAGLOWEKFIRMOWY");
        naglowek && naglowek->band() == image->band()) {
        const std::int32_t right = naglowek->x() + naglowek->width();
        // The header text starts at least 100 to the right of the logo and keeps its right edge.
        // With the logo ending at 2000 and the text at 1500 with width 5000, the text moves to
        // 2100 and is 4400 wide. A logo reaching past the right edge leaves width 0, not a
        // negative one.
        const std::int32_t x = std::max(naglowek->x(), image->x() + image->width() + 100);
        naglowek->setX(x);
        naglowek->setWidth(std::max(0, right - x));
    }
    report.setUnits(own);
}

// Fills the seller's number and its caption. The signature FUE asks NIPUE for the EU form and
// changes the caption.
void nipSprzedawcy(Report& report, std::string_view sygnatura) {
    const temba::FIRMA& firma = temba::firma();
    const bool ue = trimmed(sygnatura) == "FUE";
    std::string nip = vorrun::NIPUE(firma.NIP, "PL", ue ? 1 : 0);
    if (ue) {
        setText(report, "STRING125", "VAT UE:");
    }
    // Comes after the EU caption so that it can replace it: when the tax number is blank and a
    // REGON exists, both caption and number switch to the REGON.
    if (trimmed(nip).empty() && !trimmed(firma.REGON).empty()) {
        setText(report, "STRING125", "Regon:");
        nip = firma.REGON;
    }
    report.set("FIR:NIP", nip);
}

// Hides the footer's controls, leaving the band itself in place. A printer without the paper
// source property counts as not tractor fed. In text mode 1 the footer stays only if
// GrafikaWWydrukuSzybkim is 1; other modes lose it only on tractor feed.
void stopka(Report& report, const InvoiceLayoutOptions& uklad) {
    const auto& other = report.printer().other;
    const auto source = other.find(kPaperSource);
    const bool traktor = source != other.end() && source->second == kTractorFeed;
    const bool szybkiBezGrafiki =
        uklad.drukujTekstowo == 1 && app::outputState().GrafikaWWydrukuSzybkim != 1;
    if (traktor || szybkiBezGrafiki) {
        hide(report, {"LINE1", "GLO:WYDRUKOWANOZPROGRAMU", "DOKHRAP:NUMER", "STRING164",
                      "REPORTPAGENUMBER", "STRING82", "PP?"});
    }
}

// Returns the name column's width in characters and hides the columns not wanted. Outside text
// mode 2 the width is 26, 40 without the discount, and 12 more without the symbol, so 52 without
// both. In text mode 2 a set length of 30 becomes 36, then 52 on an invoice or 48 on a correction.
std::int32_t szerokoscNazwy(Report& report, const InvoiceLayoutOptions& uklad) {
    const bool tekstowo = uklad.drukujTekstowo == 2;
    std::int32_t szerokosc = 26;
    if (tekstowo && uklad.dlugoscNazwyTxt != 0) {
        szerokosc = uklad.dlugoscNazwyTxt;
    }
    if (uklad.ukryjRabat == 1) {
        hideReportColumn(report, InvoiceColumn::PriceAndDiscount);
        // Outside text mode 2 this assigns rather than adds, so it has to run before the symbol's
        // share is added below.
        szerokosc = tekstowo ? szerokosc + 6 : 40;
    }
    if (uklad.drukujPKW_SWW == 3) {
        hideReportColumn(report, InvoiceColumn::Symbol);
        szerokosc += tekstowo && !uklad.korekta ? 16 : 12;
    }
    if (tekstowo) {
        const std::string naglowek = "Nazwa towaru lub usługi";
        // Pads on the left so that the heading ends at the column's right edge: it has 23
        // characters, so a width of 26 gives 3 blanks. Counting bytes would give one too few
        // because of the "ł". A narrower column gets no blanks.
        const std::int32_t brak = szerokosc - utf8Length(naglowek);
        setText(report, "STRING26", std::string(std::max(0, brak), ' ') + naglowek);
    }
    return szerokosc;
}

void tekstyRodzajuFaktury(Report& report, const InvoiceLayoutOptions& uklad) {
    if (uklad.trybRejestracji == 3) {
        setText(
            report, "STRINGDATASPRZEDAZY",
            std::string("Data przyjęcia ") + (uklad.zaliczkaZadatek == 1 ? "zadatku" : "zaliczki"));
    } else if (uklad.trybRejestracji == 2) {
        setText(report, "STRING86", "Faktura nieobrotowa wystawiona do paragonów");
    }
    // Mode 3 is left out because there the field's caption speaks of the day an advance was
    // received, not of a sale.
    if (uklad.dataSprzedazyCiagla == 1 && uklad.trybRejestracji != 3) {
        if (auto data = find(report, "DOKHRAP:DATA_SPRZEDAZY")) {
            data->setPicture("@d14-");
        }
    }
    if (uklad.kontoSwift == 1) {
        show(report, {"STRINGSWIFT", "BAN:SWIFT"});
    }
}

// A missing control counts as 0, so the sums of freed width need no checks.
std::int32_t widthOf(Report& report, std::string_view name) {
    auto c = find(report, name);
    return c ? c->width() : 0;
}

constexpr std::array<std::string_view, 5> kNazwa = {"STRING26", "OPISLINII", "PUSTE_LOPIS", "TOWAR",
                                                    "LINIAOPISU"};
// Used in two ways: hidden when the symbol column goes, moved right when the price columns go.
constexpr std::array<std::string_view, 8> kSymbol = {"STRING27",    "STRING28",     "PUSTE_PKWIU",
                                                     "SYMBOLPKWIU", "DOSTAWA_DATA", "LINE3:19",
                                                     "LINE2:3",     "LINEK2:3"};

}  // namespace

// Hides a column and gives its room to the name column, returning the width freed. With STRING33
// at 300 and STRING31 at 500, dropping price and discount frees 800: the unit, quantity and symbol
// controls move right by 800 and the name controls widen by 800. For the symbol column twice the
// width of STRING27 is freed and nothing moves.
std::int32_t hideReportColumn(Report& report, InvoiceColumn kolumna) {
    std::int32_t zwolnione = 0;
    if (kolumna == InvoiceColumn::Symbol) {
        zwolnione = 2 * widthOf(report, "STRING27");
        hide(report, kSymbol);
    } else {
        zwolnione = widthOf(report, "STRING33") + widthOf(report, "STRING31");
        hide(report, {"STRING33", "STRING34", "STRING44", "NARZUT", "OPISCENANB", "LINE3:14",
                      "LINE3:15", "LINEK3:15", "STRING31", "STRING32", "WALUTA_NAW", "CENANETTOBR",
                      "PUSTE_WAL:7", "LINE3:16", "LINE3:17", "LINEK3:17"});
        each(report,
             {"STRING30", "PUSTE_WAL:3", "PUSTE_WAL:4", "JEDN", "PUSTE_WAL:6", "LINE3:20",
              "LINE3:10", "LINEK2:6", "STRING29", "PUSTE_WAL:2", "PUSTE_WAL", "ILOSC",
              "DOSTAWA_ILOSC", "LINE3:18", "LINE2:2", "LINEK2:2"},
             [zwolnione](ControlRef c) { c.setX(c.x() + zwolnione); });
        each(report, kSymbol, [zwolnione](ControlRef c) { c.setX(c.x() + zwolnione); });
    }
    each(report, kNazwa, [zwolnione](ControlRef c) { c.setWidth(c.width() + zwolnione); });
    return zwolnione;
}

// Runs the steps in an order they depend on: the fast geometry sets the top that a blank margin
// falls back to, and the header is placed against the body only once the margin is final. Returns
// the name column's width in characters for wrapping the names.
std::int32_t openInvoiceLayout(Report& report, const InvoiceLayoutOptions& uklad) {
    if (uklad.drukujTekstowo == 1) {
        geometriaWydrukuSzybkiego(report, uklad.fastShiftTenths);
    }
    marginesGorny(report, uklad.marginesGorny);
    naglowekNadTrescia(report);
    // The buyer's block is moved only for a positive distance, and not when zmianaSprzedawcyOdb is
    // set.
    if (uklad.odstepSprzNab > 0 && uklad.zmianaSprzedawcyOdb == 0) {
        przesunNabywce(report, uklad.odstepSprzNab);
    }
    if (uklad.trybRachunku == 1) {
        trybRachunku(report, uklad.drukujTekstowo == 2);
    }
    framework::ReportProcedure::shadeBoxes(report, uklad.shadedBoxes);
    logo(report);
    nipSprzedawcy(report, uklad.sygnatura);
    stopka(report, uklad);
    const std::int32_t szerokosc = szerokoscNazwy(report, uklad);
    tekstyRodzajuFaktury(report, uklad);
    return szerokosc;
}

// Reduces the layout to plain fonts and horizontal lines. Controls are handled by kind first; the
// corrections by name follow the loop, which would otherwise undo them.
void restyleFastPrintout(Report& report, const InvoiceLayoutOptions& uklad) {
    const std::vector<ControlRef> kontrolki = report.controls();  // not the lines made below
    for (ControlRef c : kontrolki) {
        switch (c.kind()) {
            case ControlKind::String:
            case ControlKind::Text:
            case ControlKind::Check: {
                const double size = c.font().points;
                report::Font font;
                font.face = size == 18 ? "Courier new" : "Arial";
                // Size 18 becomes 14 in Courier new, 6 stays 6 and all other sizes become 8. The
                // font is built anew, so nothing else of the former one carries over.
                font.points = size == 18 ? 14 : size == 6 ? 6 : 8;
                c.setFont(font);
                break;
            }
            case ControlKind::Line:
                c.hide();
                // Lines without width, the vertical ones, stay hidden. A line with width is shown
                // even if an earlier step had hidden it.
                if (c.width() != 0) {
                    c.unhide();
                }
                break;
            case ControlKind::Box: {
                const std::string use = c.use();
                // Visibility has to be read before the box is hidden below. A visible box leaves a
                // line along its top, and BOX1:4 one along its bottom too; BOX1:3 and BOX10 leave
                // none.
                if (!c.hidden() && use != "BOX1:3" && use != "BOX10") {
                    report.create(c.band(), report::Line{.at = {c.x(), c.y(), c.width(), 1}});
                    if (use == "BOX1:4") {
                        report.create(c.band(), report::Line{.at = {c.x(), c.y() + c.height(),
                                                                    c.width(), 1}});
                    }
                }
                c.hide();
                break;
            }
            case ControlKind::Image:
                break;
        }
    }
    // Hidden again here because the loop shows every line that has a width.
    hide(report, {"LINE28", "LINE3:7", "LINE1"});
    if (uklad.trybRachunku == 1) {
        hide(report, {"LINE39"});
    }
    // Set after the loop, which gives every text its reduced font. Starting from the current font
    // keeps its other attributes.
    if (auto kwota = find(report, "DOZAPLATYSTR")) {
        report::Font font = kwota->font();
        font.face = "Courier new";
        font.points = 12;
        kwota->setFont(font);
    }
    if (uklad.drukujPKW_SWW != 1 && uklad.movesSymbolCell) {
        if (auto symbol = find(report, "SYMBOLPKWIU")) {
            // A cell at 2000 with width 600 goes to 1950 with width 720, or 730 on a correction,
            // so it gains room on both sides.
            symbol->setPosition(symbol->x() - 50, symbol->y() - 10,
                                symbol->width() + (uklad.korekta ? 130 : 120), symbol->height());
        }
    }
}

// The leading blanks are part of the text and push the words right within their columns. Their
// number is fixed, unlike the name heading's, which szerokoscNazwy works out from the width.
void textColumnHeadings(Report& report) {
    setText(report, "STRING27", "        Symbol");
    setText(report, "STRING29", "    Ilość");
    setText(report, "STRING37", "    Wartość");
    setText(report, "STRING39", "     Kwota");
    setText(report, "STRING42", "    Wartość");
}

}  // namespace qv::framework::printout
