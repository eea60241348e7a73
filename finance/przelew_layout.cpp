// The transfer form's layout in tenths of a millimetre: A4, one band 200 × 104 mm printed twice.
// The drawing of blank paper (frames, panels, white field boxes, captions) comes first, in
// red, and the data fields over it in black.

#include "finance/przelew.h"
#include "framework/printout/layout_kit.h"

namespace qv::finance {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Colours hold red in the lowest byte and blue in the highest, so 0x0000FF is red and not blue.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kWhite = 0xFFFFFF;

Font red(double points, bool bold = false) {
    Font font = arial(points, bold);
    font.colour = kRed;
    return font;
}

// Collects the drawing's controls together with their names. The names matter outside this file:
// the report hides the drawing on preprinted paper by walking through them.
struct Drawing {
    std::vector<Control> controls;
    std::vector<std::string> uses;
    int count = 0;

    void add(Control control) {
        // The name is copied before the control is moved away; the other way round it would be
        // read from a moved-from object.
        uses.push_back(control.use);
        controls.push_back(std::move(control));
    }
    std::string name(std::string_view kind) {
        // One counter serves the different kinds, which keeps the names unique: the two frames
        // become GRAFIKA_RAMKA1 and GRAFIKA_RAMKA2, and the first panel GRAFIKA_PANEL3. Inserting
        // a shape renumbers those after it, so code that needs one particular control should rely
        // on a fixed name, as the coupon caption has.
        return "GRAFIKA_" + std::string(kind) + std::to_string(++count);
    }
    void frame(Rect at) { add(Box{name("RAMKA"), at, kRed, kWhite}); }
    void panel(Rect at) { add(Box{name("PANEL"), at, kRed, kRed}); }
    void field(Rect at) { add(Box{name("POLE"), at, kWhite, kWhite}); }
    void box(Rect at) { add(Box{name("KRATKA"), at, kRed, kNoColour}); }
    void circle(Rect at) {
        add(Box{.use = name("KOLO"), .at = at, .colour = kRed, .ellipse = true});
    }
    void caption(std::int32_t x, std::int32_t y, std::string text, Font font = red(7)) {
        add(Caption{name("NAPIS"), {x, y, 0, 0}, std::move(text), Align::Left, std::move(font)});
    }
};

// The order is the order of painting. The red panels go down first and the white fields are laid
// over them; with the order reversed the filled panels would cover the fields.
Drawing drawing() {
    Drawing d;
    d.frame({40, 10, 560, 1010});
    d.frame({600, 10, 1400, 1010});
    // Two overlapping panels make one red area from x 670 to 2000, up to the right edge of the
    // frame (600 + 1400).
    d.panel({670, 30, 1300, 850});
    d.panel({680, 30, 1320, 850});
    // The rows that differ from one another only in height on the page. At 1310 wide from x 680
    // they end at 1990, which leaves a red border of 10 on both sides of the panel area.
    for (std::int32_t y : {50, 130, 380, 460, 540, 620, 720}) {
        d.field({680, y, 1310, 60});
    }
    d.field({680, 210, 1310, 70});
    d.field({680, 290, 350, 60});
    d.field({1070, 300, 80, 50});
    d.field({1250, 300, 150, 50});
    d.field({1430, 300, 560, 60});
    d.box({70, 40, 510, 750});
    d.box({70, 20, 510, 90});
    d.box({70, 120, 510, 90});
    d.box({70, 380, 510, 80});
    d.box({70, 110, 510, 10});
    d.box({670, 800, 720, 190});
    d.box({1680, 790, 230, 200});
    d.box({1920, 790, 70, 80});
    d.circle({360, 800, 180, 180});
    d.circle({1720, 810, 160, 160});
    const std::pair<std::pair<std::int32_t, std::int32_t>, const char*> captions[] = {
        {{680, 40}, " nazwa odbiorcy "},
        {{680, 120}, " nazwa odbiorcy cd "},
        {{680, 200}, " l.k. "},
        {{750, 190}, " nr rachunku odbiorcy"},
        {{1250, 280}, " waluta "},
        {{1430, 290}, " kwota "},
        {{680, 360}, " nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)"},
        {{680, 440}, " nazwa zleceniodawcy "},
        {{680, 520}, " nazwa zleceniodawcy cd. "},
        {{680, 610}, " tytułem "},
        {{680, 700}, " tytułem cd "},
        {{1430, 900}, "Opłata:"},
        {{680, 950}, "pieczęć, data i podpis(y) zleceniodawcy na ostatnim blankiecie"},
        {{180, 20}, " nr rachunku odbiorcy "},
        {{160, 100}, " nr rachunku odbiorcy cd."},
        {{80, 190}, "odbiorca:"},
        {{80, 370}, " kwota: "},
        {{80, 520}, "zleceniodawca:"},
        {{410, 870}, "stempel"},
        {{410, 900}, "dzienny"},
        {{80, 920}, ".........................."},
        {{150, 940}, "Opłata:"},
    };
    for (const auto& [at, text] : captions) {
        d.caption(at.first, at.second, text);
    }
    d.caption(1260, 300, "P L N", red(14, true));
    d.caption(1080, 310, "W P", red(10, true));
    d.caption(1940, 800, "06", arial(9, true));
    // This caption has a fixed name because the report changes its text by that name between the
    // two copies. Going through add() still puts it on the list of drawing controls, so it is
    // hidden with the rest.
    Caption coupon{"GRAFIKA_ODCINEK",
                   {10, 30, 60, 760},
                   "Dowód/pokwitowanie dla odbiorcy",
                   Align::Center,
                   red(7, true)};
    // Turned by 90 degrees to run along the coupon's edge, hence a box 60 wide and 760 high.
    coupon.rotation = 90;
    d.add(coupon);
    Caption title{"GRAFIKA_TYTUL",
                  {600, 90, 60, 670},
                  "Polecenie przelewu / wpłata gotówkowa",
                  Align::Center,
                  red(7, true)};
    title.rotation = 90;
    d.add(title);
    return d;
}

// The right-hand part takes the names ending in _BIS and _X, the left-hand coupon the plain ones,
// so the report can shorten a name on the form and still give the coupon the full text. The
// pictures' lengths go with the cuts made in the report: 59 characters for a name or first title
// line, 63 for the second.
std::vector<Control> dataFields() {
    const Font fixed = courier(10);
    const Font small = courier(8);
    const Font plain = arial(8);
    Font bold = courier(10, true);
    return {
        String{"NAZWA_DOBRO_BIS", {700, 70, 1280, 40}, "@s59", Align::Left, fixed},
        String{"ADRES_DOBRO_BIS", {700, 150, 540, 40}, "@s60", Align::Left, fixed},
        String{"ADRES_DOBRO1_BIS", {1260, 150, 730, 40}, "@s60", Align::Left, fixed},
        String{"NUMER_DOBRO_X", {680, 230, 1310, 40}, "@s100", Align::Left, fixed},
        String{"KWOTA_BIS", {1510, 310, 480, 40}, "@s30", Align::Left, bold},
        String{"NUMER_CIEZAR_X", {680, 400, 1310, 40}, "@s100", Align::Left, fixed},
        String{"NAZWA_CIEZAR_BIS", {700, 480, 1280, 40}, "@s59", Align::Left, fixed},
        String{"ADRES_CIEZAR_BIS", {700, 560, 540, 40}, "@s60", Align::Left, fixed},
        String{"ADRES_CIEZAR1_BIS", {1260, 560, 730, 40}, "@s60", Align::Left, fixed},
        String{"TYTULEM1", {700, 640, 1280, 40}, "@s59", Align::Left, fixed},
        String{"TYTULEM2", {700, 740, 1260, 40}, "@s63", Align::Left, fixed},
        String{"DOKF:DATA", {680, 810, 220, 40}, "@d17", Align::Left, small},
        String{"BANK_DOBRO", {80, 50, 480, 50}, "@s100", Align::Left, plain},
        String{
            "NUMER_DOBRO:2", {80, 140, 480, 60}, "@s100", Align::Left, plain, bind("NUMER_DOBRO")},
        Text{"NAZWA_DOBRO", {80, 230, 480, 70}, "@s200", Align::Left, plain},
        String{"ADRES_DOBRO", {80, 300, 480, 40}, "@s100", Align::Left, plain},
        String{"ADRES_DOBRO1", {80, 330, 480, 40}, "@s100", Align::Left, plain},
        String{"KWOTA", {210, 390, 330, 40}, "@s30", Align::Left, plain},
        Text{"NAZWA_CIEZAR", {80, 560, 480, 100}, "@s200", Align::Left, plain},
        String{"ADRES_CIEZAR", {80, 670, 480, 40}, "@s100", Align::Left, plain},
        String{"ADRES_CIEZAR1", {80, 700, 480, 40}, "@s100", Align::Left, plain},
        String{"NUMER_CIEZAR:2",
               {80, 740, 480, 40},
               "@s100",
               Align::Left,
               plain,
               bind("NUMER_CIEZAR")},
    };
}

// The layout and the names of its drawing controls, kept together because they come from the same
// build and have to match.
struct Made {
    Layout layout;
    std::vector<std::string> drawing;
};

Made make() {
    Drawing d = drawing();
    std::vector<Control> controls = std::move(d.controls);
    // The data fields are added after the drawing so that they print on top of the white boxes.
    for (Control& field : dataFields()) {
        controls.push_back(std::move(field));
    }
    Made made;
    made.layout.title = "Przelew_Rap";
    made.layout.unit = Unit::TenthsOfMillimetre;
    made.layout.paper = kA4;
    made.layout.body = {0, 0, 2100, 2970};
    made.layout.font = courier(10);
    // The height of 1040 leaves 20 below the frames, which end at 1020. It must equal kCopyHeight
    // in the report, which places the second copy by it; two copies take 2080 of the page's 2970.
    made.layout.bands = {Band{"DETAIL", 1040, std::move(controls)}};
    made.drawing = std::move(d.uses);
    return made;
}

const Made& made() {
    // Built on first use and kept until the program ends, so the references handed out by the two
    // functions below stay valid and describe the same build.
    static const Made value = make();
    return value;
}

}  // namespace

const std::vector<std::string>& drawingControls() {
    return made().drawing;
}

const report::Layout& przelewLayout() {
    return made().layout;
}

}  // namespace qv::finance
