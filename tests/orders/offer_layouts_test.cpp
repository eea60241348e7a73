// The layouts of the named offer and the fulfilment specification: every band their printouts
// print, the names they change at run time, and a table that still closes when the prices go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/oferta_imienna_layout.h"
#include "orders/specyfikacja_realizacji_layout.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"

namespace qv::orders {
namespace {

// Checks the two layouts as data, with no database and no printed page. cases() pairs each layout
// function with its names function and with control names listed only here. The first two tests
// loop over those pairs and build a new report::Report for each, so hiding controls in one case
// leaves the next untouched. The last test skips the report and reads a picture straight from the
// offer's layout to format sample values with it.
struct LayoutCase {
    const char* name;
    const report::Layout& (*layout)();
    const layout::OrderLayoutNames& (*names)();
    std::vector<std::string> ownControls;
};

std::vector<LayoutCase> cases() {
    return {
        {"oferta", ofertaImiennaLayout, ofertaImiennaNames, {"ILOSC_ZAM", "SINDEKS", "STRING54"}},
        {"specyfikacja",
         specyfikacjaRealizacjiLayout,
         specyfikacjaRealizacjiNames,
         {"ILOSC_ZAM", "ILOSC_ZRE", "BOX2", "BOX3", "BOX4", "LINE40", "LINE32", "LINEPOZYCJI",
          "IMAGE1", "STRING7", "STRING42", "SINDEKS", "NAPIS_NETTO_BRUTTO", "STRING54",
          "ZAMV:NR_ZAMOWIENIA_KLIENTA", "STRING_NRZAMKLIENTA"}},
    };
}

TEST(OfferLayouts, HoldEveryBandAndNamedControl) {
    const std::vector<std::string> bands = {
        "FIRMA",          "NAGLOWEK_DOKUMENTU", "POZYCJE_ZAMOWIENIA_HEADER", "POZYCJE_ZAMOWIENIA",
        "POZYCJE_INDEKS", "KOD_KRESKOWY",       "PODSUMOWANIE_STRONY",       "PODSUMOWANIE_RAPORTU",
        "LINIA_KONCOWA",  "ZAMOWIENIA",         "KODY_EGZEMPLARZOWE",        "BARDZODUZYTEKST",
        "PODPISY",        "PAGE_HEADER"};
    for (const LayoutCase& c : cases()) {
        SCOPED_TRACE(c.name);
        report::Report r(c.layout());  // two controls of one name would throw here
        EXPECT_EQ(r.title(), "") << "the printout names the print job itself";
        for (const std::string& band : bands) {
            EXPECT_TRUE(r.hasBand(band)) << band;
        }
        EXPECT_TRUE(r.band("PODSUMOWANIE_STRONY").pageAfter());
        EXPECT_EQ(r.band("PAGE_HEADER").kind(), report::BandKind::PageFooter);
        // Despite its name this band is a page footer, so it has to start at or below the bottom
        // edge of the body; any higher and it would overlap the detail bands.
        EXPECT_GE(r.band("PAGE_HEADER").y(), r.body().y + r.body().height);
        EXPECT_TRUE(r.control("SPORZADZIL").hidden());
        const layout::OrderLayoutNames& names = c.names();
        // The braced list deduces a single pointer type, so each names list must stay the same
        // container type as ownControls for this loop to compile.
        for (const auto* list : {&names.hiddenWithoutPrices, &names.hiddenWithoutGross,
                                 &names.narrowedRules, &names.shadedBoxes, &c.ownControls}) {
            for (const std::string& control : *list) {
                EXPECT_TRUE(r.hasControl(control)) << control;
            }
        }
        EXPECT_EQ(r.control("BOX3").width(), layout::kTable);
    }
}

// With the prices gone the caption box is kNarrowTable wide: whatever then still shows in the
// table's bands has to lie inside it, and what is hidden is everything right of it.
TEST(OfferLayouts, TableWithoutPricesFitsTheNarrowBox) {
    for (const LayoutCase& c : cases()) {
        SCOPED_TRACE(c.name);
        report::Report r(c.layout());
        // Only the price list is hidden here. The controls in hiddenWithoutGross are not hidden
        // for their own sake, which is why the gross fields have to be skipped further down.
        for (const std::string& control : c.names().hiddenWithoutPrices) {
            r.control(control).hide();
        }
        for (const char* band : {"POZYCJE_ZAMOWIENIA_HEADER", "POZYCJE_ZAMOWIENIA",
                                 "POZYCJE_INDEKS", "KOD_KRESKOWY"}) {
            for (report::ControlRef control : r.band(band).controls()) {
                // Controls are hidden but none is resized, so BOX3 still has its full kTable width
                // and these two would fail the narrow limit.
                const bool full = control.use() == "BOX3" || control.use() == "LINEPOZYCJI";
                if (control.hidden() || full) {
                    continue;
                }
                // In the index band only CSINDEKS and names starting with LINE_ are measured.
                // rfind with position 0 matches at the start alone, so a name holding LINE_
                // further on still counts as a gross field. The std::string makes the comparison
                // one of text, not of pointers.
                const bool grossField = band == std::string("POZYCJE_INDEKS") &&
                                        control.use() != "CSINDEKS" &&
                                        control.use().rfind("LINE_", 0) != 0;
                if (grossField) {
                    continue;  // the gross fields follow BRUTTO alone
                }
                EXPECT_LE(control.x() + control.width(), layout::kNarrowTable)
                    << band << " " << control.use();
            }
        }
        EXPECT_TRUE(r.control("STRING42").hidden()) << "the currency line goes with the prices";
    }
}

TEST(OfferLayouts, DiscountPrintsSignedWithTwoPlacesUngrouped) {
    const report::Layout& layout = ofertaImiennaLayout();
    std::string picture;
    // The search goes by use through all bands without stopping, so if several controls shared the
    // name, the last picture would win.
    for (const report::Band& band : layout.bands) {
        for (const report::Control& control : band.controls) {
            if (control.use == "POZZV:NARZUT") {
                picture = control.picture;
            }
        }
    }
    // Stops the test when the control is missing or has no picture, since the comparisons below
    // would then say nothing about the layout.
    ASSERT_FALSE(picture.empty());
    // The third pair covers rounding and grouping together: -1234.567 becomes -1234,57, with no
    // separator after the thousands.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"-5", "-5,00"}, {"12.5", "12,50"}, {"-1234.567", "-1234,57"}, {"0", "0,00"}};
    for (const auto& [value, shown] : table) {
        std::string text = formatPicture(std::string_view(value), picture);
        // Drops the leading blanks so that the picture's width does not matter. For an all-blank
        // text the search gives npos, everything is erased and the comparison fails.
        text.erase(0, text.find_first_not_of(' '));
        EXPECT_EQ(text, shown) << value;
    }
}

}  // namespace
}  // namespace qv::orders
