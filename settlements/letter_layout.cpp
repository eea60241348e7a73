/*
 * Builds the two fixed bands that the letters' layouts have in common. Each call returns a new
 * Band by value, so a layout that changes its copy leaves the others alone.
 */
#include "settlements/letter_layout.h"

namespace qv::settlements {

using namespace qv::report;

Band naglowekFirmy() {
    return Band{
        "RPT:NAGLOWEKFIRMY",
        1000,
        {
            Image{.use = "IMAGE1", .at = {0, 0, 2000, 900}, .hidden = true},
            Text{"NAGLOWEKFIRMOWY", {0, 0, kPageWidth, 900}, "@s255", Align::Left, arial(8)},
        }};
}

Band podpis() {
    // The dots end at 500 + 180 = 680 and the caption runs from 690 to 850, inside the band's 900.
    return Band{"RPT:D6",
                900,
                {
                    Caption{"STRING_KROPKI",
                            {4600, 500, 2668, 180},
                            "......................................",
                            Align::Center},
                    Caption{"STRING_PODPIS",
                            {4600, 690, 2668, 160},
                            "pieczęć, podpis",
                            Align::Center,
                            arial(7)},
                }};
}

}  // namespace qv::settlements
