// The named offer on the small order company: graphic whatever the print mode, its own job
// name, footer and e-mail globals, its index lines (always one for "Indeks" 1 or 2, the index
// joined to the name and then emptied), the totals without gross values and the narrow table
// without prices.

#include <algorithm>
#include <string>
#include <vector>

#include "orders/orders.h"
#include "tests/orders/order_fixture.h"

namespace qv::orders::testing {
namespace {

constexpr const char* kNumer = "ZO 1/12/2026";

class OfertaImiennaTest : public OrderFixture {
  protected:
    // Whether a page was previewed.
    bool print(const std::string& script = {}) {
        OrderFixture::print(Oferta_imienna_rap, kNumer, script);
        return !pages_.pages.empty();
    }
    // Only the first position (Wiertarka udarowa WU-750 z walizką, K-100, H-100) is left.
    void onePosition() { sql("delete from POZYCJA_ZAMOWIENIA where ID_POZYCJI_ZAMOWIENIA<>3001"); }
    // How many times a band printed, told by one control it always prints.
    std::size_t printed(std::string_view control) const {
        std::size_t count = 0;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                std::visit([&](const auto& i) { count += i.control == control ? 1 : 0; }, item);
            }
        }
        return count;
    }
    const report::TextItem* first(std::string_view control) const {
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                if (const auto* t = std::get_if<report::TextItem>(&item);
                    t != nullptr && t->control == control) {
                    return t;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(OfertaImiennaTest, PrintsGraphicallyInTextModeWithItsOwnTitleFooterAndMail) {
    temba::glo().DRUKUJTEKSTOWO = 2;
    temba::glo().WERSJABAZY = "0000001234";
    temba::glo().NUMERSTOPKI = "left as it was";
    app::outputState().NazwaPlikuRaportu = "left as it was";
    options.DRUKUJKODYEGZ = 1;
    ASSERT_TRUE(print());
    ASSERT_FALSE(pages_.pages.empty());
    EXPECT_TRUE(siblings::siblingCallTexts("TEXPRIN").empty());
    EXPECT_EQ(pages_.titles, std::vector<std::string>{"Tovarix -Oferta imienna"});
    EXPECT_EQ(texts("NAGZAMOWIENIA"), std::vector<std::string>{"Oferta imienna"});
    EXPECT_EQ(texts("STRING_KONTRAHENT"), std::vector<std::string>{"DLA"});
    const std::vector<std::string> footer = texts("STRING7");
    ASSERT_FALSE(footer.empty());
    EXPECT_EQ(footer.front().rfind("Wydrukowano z programu Tovarix dla Windows (wersja ", 0), 0u);
    // The discount with its sign and two places; the captions of the offer.
    EXPECT_EQ(texts("CENA_NARZUT").front(), "-10,00");
    EXPECT_EQ(texts("STRING_LP"), std::vector<std::string>{"L.p."});
    EXPECT_EQ(texts("CENA_STRING_CENAJEDN"), std::vector<std::string>{"Cena jedn."});
    EXPECT_EQ(texts("STRING54"), std::vector<std::string>{"Specyfikacja egzemplarzy"});
    // The e-mail globals are set when the offer opens; the footer number is not touched.
    EXPECT_EQ(temba::glo().SUBJECT, "Oferta imienna");
    EXPECT_EQ(temba::glo().EMAILADRESS, "jan@kowalski.pl");
    EXPECT_EQ(temba::glo().NUMERSTOPKI, "left as it was");
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(), "left as it was");
}

// "Sortowanie" 5 sorts by the articles' location (A-7, B-2, C-1).
TEST_F(OfertaImiennaTest, SortsByLocation) {
    options.SORTOWANIE = 5;
    ASSERT_TRUE(print());
    EXPECT_EQ(texts("ILOSC_ZAM"), (std::vector<std::string>{"2,5", "1", "2"}));
}

// The name text and index lines of one position whose name fits a line of 35 characters.
TEST_F(OfertaImiennaTest, IndexLinesAlwaysOneAndTheJoinedIndexEmptied) {
    struct Case {
        std::uint8_t indeks;
        std::uint8_t sklejaj;
        bool emptyCatalogue;
        std::size_t indexLines;          // POZYCJE_INDEKS printed
        std::vector<std::string> lines;  // the name's and index lines' texts, in order
    };
    const Case cases[] = {
        {1, 0, false, 1, {"Wiertarka udarowa WU-750 z walizką", "K-100"}},
        {2, 0, false, 1, {"Wiertarka udarowa WU-750 z walizką", "H-100"}},
        {0, 0, false, 0, {"Wiertarka udarowa WU-750 z walizką"}},
        // An empty index still prints its one line.
        {1, 0, true, 1, {"Wiertarka udarowa WU-750 z walizką", ""}},
        // Joined: the name wraps to a continuation line; the trade index still prints, the
        // catalogue index line prints empty, and INDEKS keeps its value.
        {2, 1, false, 2, {"Wiertarka udarowa WU-750 z", "walizką/K-100", "H-100"}},
        {1, 1, false, 2, {"Wiertarka udarowa WU-750 z", "walizką/K-100", ""}},
    };
    onePosition();
    options.BRUTTO = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.indeks) + "/" + std::to_string(c.sklejaj));
        sql(std::string("update ARTYKUL set INDEKS_KATALOGOWY='") +
            (c.emptyCatalogue ? "" : "K-100") + "' where ID_ARTYKULU=100");
        options.INDEKS = c.indeks;
        options.SKLEJAJNAZIND = c.sklejaj;
        ASSERT_TRUE(print());
        EXPECT_EQ(printed("LINE_I1"), c.indexLines);
        std::vector<std::string> lines = texts("POZZV:NAZWA");
        for (const std::string& line : texts("CSINDEKS")) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(framework::readOpcjeWydrukuQZ().INDEKS, c.indeks);
    }
}

// Without gross values the totals keep "RAZEM" and the net row where they stand in the band
// with them.
TEST_F(OfertaImiennaTest, NetOnlyTotalsKeepTheirPlace) {
    const auto placeInTotals = [this](std::string_view control) {
        const report::TextItem* text = first(control);
        std::int32_t top = -1;
        for (const report::PageItem& item : pages_.pages.back().items) {
            if (const auto* box = std::get_if<report::BoxItem>(&item);
                box != nullptr && box->control == "BOX2") {
                top = box->at.y;
            }
        }
        EXPECT_NE(text, nullptr) << control;
        return text == nullptr ? -1 : text->at.y - top;
    };
    ASSERT_TRUE(print());
    const std::int32_t razem = placeInTotals("STRING_RAZEM");
    const std::int32_t netto = placeInTotals("SUMA_NETTO");
    EXPECT_EQ(texts("BRUTTO_SUMA"), std::vector<std::string>{"561,50"});
    options.BRUTTO = 0;
    ASSERT_TRUE(print());
    EXPECT_EQ(placeInTotals("STRING_RAZEM"), razem);
    EXPECT_EQ(placeInTotals("SUMA_NETTO"), netto);
    EXPECT_EQ(texts("SUMA_NETTO"), std::vector<std::string>{"456,50"});
    EXPECT_TRUE(texts("BRUTTO_SUMA").empty());
    EXPECT_TRUE(texts("BRUTTO_STRING_WARTOSC").empty());
    EXPECT_EQ(printed("BOX4"), 0u);
    EXPECT_EQ(texts("CENA_NETTO_BRUTTO1"), std::vector<std::string>{"netto"});
}

// Without prices the caption box is 4103 wide, the closing rule takes its width, and nothing of
// the table but the gross fields (which follow BRUTTO alone) prints right of it.
TEST_F(OfertaImiennaTest, WithoutPricesTheTableIsNarrow) {
    options.CENY = 0;
    options.SUMA = 0;
    ASSERT_TRUE(print());
    EXPECT_EQ(pastTheTable(4103), std::vector<std::string>{});
    for (const report::Page& page : pages_.pages) {
        for (const report::PageItem& item : page.items) {
            if (const auto* line = std::get_if<report::LineItem>(&item);
                line && line->control == "LINE32") {
                EXPECT_EQ(line->x2 - line->x1, 4103);
            }
        }
    }
    EXPECT_EQ(printed("LINE32"), 1u);
    EXPECT_TRUE(texts("STRING42").empty());
}

}  // namespace
}  // namespace qv::orders::testing

namespace qv::orders::testing {
namespace {

// The offer and the specification break a long order's pages with the closing rule and the
// captions also when the text mode is set: they have no text printout.
TEST_F(OrderFixture, OfferAndSpecificationBreakPagesInTextModeToo) {
    addPositions(40);
    temba::glo().DRUKUJTEKSTOWO = 2;
    for (const auto printout : {Oferta_imienna_rap, Specyfikacja_realizacji_rap}) {
        print(printout, kNumer);
        std::size_t breaks = 0;
        for (std::size_t p = 0; p + 1 < pages_.pages.size(); ++p) {
            const std::string page = report::pageLog(pages_.pages[p]);
            if (page.find("PODSUMOWANIE_STRONY|LINE40|") == std::string::npos) {
                continue;  // a page the engine broke after the table
            }
            ++breaks;
            const std::string next = report::pageLog(pages_.pages[p + 1]);
            EXPECT_EQ(next.rfind("POZYCJE_ZAMOWIENIA_HEADER|", 0), 0u) << next.substr(0, 200);
        }
        EXPECT_GE(breaks, 1u);
        EXPECT_EQ(texts("LP").back(), "43");
        EXPECT_TRUE(siblings::siblingCallTexts("TEXPRIN").empty());
    }
}

}  // namespace
}  // namespace qv::orders::testing
