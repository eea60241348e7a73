// The order fulfilment specification on the small order company: captions again at every
// change of order, the two lists of serial codes per position, its currency question, the
// quantities with a decimal comma, its bold columns and the index option out of range.

#include <algorithm>
#include <string>
#include <vector>

#include "orders/orders.h"
#include "orders/specyfikacja_realizacji_layout.h"
#include "tests/orders/order_fixture.h"

namespace qv::orders::testing {
namespace {

constexpr const char* kNumer = "ZO 1/12/2026";

class SpecyfikacjaRealizacjiTest : public OrderFixture {
  protected:
    // Whether a page was previewed.
    bool print(std::string_view number = kNumer, const std::string& script = {}) {
        OrderFixture::print(Specyfikacja_realizacji_rap, number, script);
        return !pages_.pages.empty();
    }
    std::vector<report::TextItem> items(std::string_view control) const {
        return pages_.texts(control);
    }
    // The detail bands in print order, one entry per print of the band (told by the control
    // it always prints first).
    std::vector<std::string> bandPrints(const std::vector<std::string>& firstControls) const {
        std::vector<std::string> out;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        if (std::find(firstControls.begin(), firstControls.end(), i.control) !=
                            firstControls.end()) {
                            out.push_back(i.band);
                        }
                    },
                    item);
            }
        }
        return out;
    }
};

TEST_F(SpecyfikacjaRealizacjiTest, PrintsItsTitleQuantitiesJobNameAndFooter) {
    temba::glo().WERSJABAZY = "0000001234";
    ASSERT_TRUE(print());
    EXPECT_EQ(pages_.titles, std::vector<std::string>{"Tovarix - Specyfikacja realizacji"});
    EXPECT_EQ(texts("NAGZAMOWIENIA"),
              std::vector<std::string>{"Specyfikacja realizacji zamówienia nr ZO 1/12/2026"});
    EXPECT_EQ(texts("ILOSC_ZAM"), (std::vector<std::string>{"2", "2,5", "1"}));
    EXPECT_EQ(texts("ILOSC_ZRE"), (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(texts("ZAMV:NR_ZAMOWIENIA_KLIENTA"), std::vector<std::string>{"K/77"});
    EXPECT_EQ(texts("STRING_NRZAMKLIENTA"), std::vector<std::string>{"Numer zamówienia klienta"});
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(),
              "Specyfikacja realizacji zamówienia nr ZO 1_12_2026");
    EXPECT_EQ(temba::glo().SUBJECT, "Zamówienie ZO 1/12/2026");
    EXPECT_EQ(temba::glo().EMAILADRESS, "jan@kowalski.pl");
    const std::vector<std::string> footer = texts("STRING7");
    ASSERT_FALSE(footer.empty());
    EXPECT_EQ(footer.front().rfind("Wydrukowano z programu Tovarix dla Windows (wersja ", 0), 0u);
}

// The column box, the totals' boxes and the serial codes' frame are shaded only when the
// user's "DrukujTlo" is "Tak".
TEST_F(SpecyfikacjaRealizacjiTest, ShadedBoxesByDrukujTlo) {
    options.DRUKUJKODYEGZ = 1;
    for (const char* drukujTlo : {"Nie", "Tak"}) {
        SCOPED_TRACE(drukujTlo);
        ASSERT_TRUE(vorrun::USTAWPARAMKONF("u", "DrukujTlo", drukujTlo));
        ASSERT_TRUE(print());
        std::vector<std::string> shaded;
        for (const report::PageItem& item : pages_.pages.front().items) {
            if (const auto* box = std::get_if<report::BoxItem>(&item);
                box != nullptr && box->fill != report::kNoColour) {
                shaded.push_back(box->control);
            }
        }
        const std::vector<std::string> expected =
            std::string(drukujTlo) == "Tak"
                ? std::vector<std::string>{"BOX3", "BOX2", "BOX4", "BOX_KODY", "BOX_KODY"}
                : std::vector<std::string>{};
        EXPECT_EQ(shaded, expected);
    }
}

// Two orders of one number in the warehouse: the positions of both print, and the column
// captions print again wherever the order changes between two positions.
TEST_F(SpecyfikacjaRealizacjiTest, CaptionsAgainAtEveryChangeOfOrder) {
    sql(R"sql(
insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, DATA,
                        DATA_REALIZACJI, ID_KONTRAHENTA, WARTOSC_NETTO, WARTOSC_BRUTTO, SYM_WAL,
                        DOK_WAL, DOK_ZABLOKOWANY)
values (303, 1, 1, 'O', 'ZO 1/12/2026', 82532, 82546, 20, 5.00, 6.15, 'PLN', 0, 0);
insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, ID_ARTYKULU, TYP,
    ZAMOWIONO, ZREALIZOWANO, JEDNOSTKA, CENA_NETTO, CENA_BRUTTO, NARZUT, WARTOSC_NETTO,
    WARTOSC_BRUTTO)
values (3004, 303, 102, 1, 1, 0, 'kg', 5, 6.15, 0, 5, 6.15),
       (3005, 300, 102, 1, 3, 0, 'kg', 5, 6.15, 0, 15, 18.45);
)sql");
    // By position: 3001 to 3003 (order 300), 3004 (303), 3005 (300).
    options.BRUTTO = 0;
    ASSERT_TRUE(print());
    const std::string captions = "POZYCJE_ZAMOWIENIA_HEADER", item = "POZYCJE_ZAMOWIENIA";
    const std::vector<std::string> expected = {captions, item, item,     item,
                                               captions, item, captions, item};
    EXPECT_EQ(bandPrints({"BOX3", "LP"}), expected);
    EXPECT_EQ(texts("LP"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// Each position's codes in two lists, delivered first; a position without codes prints nothing
// and keeps its number; the heading prints once, after an empty line, in the layout's font,
// and the lists' captions bold italic.
TEST_F(SpecyfikacjaRealizacjiTest, DeliveredAndToDeliverListsPerPosition) {
    // 3001: SN-002 delivered, SN-001 still to deliver; 3002: none; 3003: SN-900 delivered.
    sql("update KOD_EGZEMPLARZA set ID_POZYCJI_DOK_MAG=55 where ID_KODU in (1, 3)");
    options.DRUKUJKODYEGZ = 1;
    options.INDEKS = 1;
    ASSERT_TRUE(print());
    EXPECT_EQ(texts("STRING54"),
              (std::vector<std::string>{"Specyfikacja egzemplarzowa", "Egzemplarze dostarczone",
                                        "Egzemplarze pozostałe do dostarczenia",
                                        "Egzemplarze dostarczone"}));
    EXPECT_EQ(texts("DUZYTEKST"), (std::vector<std::string>{"SN-002", "SN-001", "SN-900"}));
    EXPECT_EQ(texts("KOL:INDEKS"), (std::vector<std::string>{"K-100", "K-102"}));
    const std::vector<report::TextItem> captions = items("STRING54");
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_FALSE(captions[0].font.italic);
    for (std::size_t i = 1; i < captions.size(); ++i) {
        EXPECT_TRUE(captions[i].font.bold && captions[i].font.italic) << i;
    }
    // The empty line: the heading stands one ZAMOWIENIA band lower than right under the totals.
    const report::Layout& layout = specyfikacjaRealizacjiLayout();
    const auto band = [&](std::string_view name) {
        return *std::find_if(layout.bands.begin(), layout.bands.end(),
                             [&](const report::Band& b) { return b.name == name; });
    };
    const report::Band zamowienia = band("ZAMOWIENIA");
    std::int32_t totalsTop = -1;
    for (const report::PageItem& item : pages_.pages.back().items) {
        if (const auto* box = std::get_if<report::BoxItem>(&item); box && box->control == "BOX2") {
            totalsTop = box->at.y;
        }
    }
    ASSERT_GE(totalsTop, 0);
    EXPECT_EQ(captions[0].at.y, totalsTop + band("PODSUMOWANIE_RAPORTU").height +
                                    zamowienia.height + zamowienia.controls.front().at.y);
    // Two positions had codes: their entry lines, numbered by their place among the positions.
    const std::vector<std::string> entries = bandPrints({"KOL:NAZWART"});
    EXPECT_EQ(entries.size(), 2u);
    // Delivered codes only: that position prints no list to deliver.
    sql("update KOD_EGZEMPLARZA set ID_POZYCJI_DOK_MAG=56 where ID_KODU=2");
    ASSERT_TRUE(print());
    EXPECT_EQ(texts("STRING54"),
              (std::vector<std::string>{"Specyfikacja egzemplarzowa", "Egzemplarze dostarczone",
                                        "Egzemplarze dostarczone"}));
    EXPECT_EQ(texts("DUZYTEKST"), (std::vector<std::string>{"SN-001,  SN-002", "SN-900"}));
}

// "Sortowanie" 0 and 5 keep the positions' order: the specification does not sort by location.
TEST_F(SpecyfikacjaRealizacjiTest, NoSortingByLocation) {
    for (std::uint8_t sortowanie : {0, 5}) {
        options.SORTOWANIE = sortowanie;
        ASSERT_TRUE(print());
        EXPECT_EQ(texts("ILOSC_ZAM"), (std::vector<std::string>{"2", "2,5", "1"})) << +sortowanie;
    }
}

TEST_F(SpecyfikacjaRealizacjiTest, NoCodesNoHeading) {
    sql("delete from KOD_EGZEMPLARZA");
    options.DRUKUJKODYEGZ = 1;
    ASSERT_TRUE(print());
    EXPECT_TRUE(texts("STRING54").empty());
    EXPECT_TRUE(bandPrints({"KOL:NAZWART", "BOX_KODY"}).empty());
    EXPECT_FALSE(texts("ZAMV:UWAGI").empty()) << "the signatures still print";
}

// A list whose statement fails is told with the driver's text and prints nothing; the
// specification goes on with the next list.
TEST_F(SpecyfikacjaRealizacjiTest, AFailedListIsToldAndSkipped) {
    sql("alter table KOD_EGZEMPLARZA rename column ID_POZYCJI_DOK_MAG to ID_DOSTAWY");
    options.DRUKUJKODYEGZ = 1;
    // Three positions, two lists each: six warnings.
    const std::string answers = "answer\nanswer\nanswer\nanswer\nanswer\nanswer\n";
    ASSERT_TRUE(print(kNumer, answers));
    EXPECT_TRUE(shown("id_pozycji_dok_mag")) << "the driver's text names the column";
    EXPECT_TRUE(texts("STRING54").empty());
    EXPECT_TRUE(texts("DUZYTEKST").empty());
    EXPECT_FALSE(texts("ZAMV:UWAGI").empty()) << "the signatures still print";
}

// An order in euro: "&Bazowej" keeps the base amounts and the base currency's name, the
// currency's button prints the order's own amounts and totals.
TEST_F(SpecyfikacjaRealizacjiTest, CurrencyQuestionWithTheBaseButton) {
    struct Case {
        const char* answer;
        const char* currencyLine;
        const char* price;
        const char* total;
    };
    const Case cases[] = {{"Bazowej", "Ceny podano w PLN", "425,00", "425,00"},
                          {"EUR", "Ceny podano w EUR", "100,00", "100,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(print("ZO 2/12/2026", std::string("answer ") + c.answer + "\n"));
        EXPECT_TRUE(shown("W jakiej walucie drukować dokument?"));
        EXPECT_TRUE(shown("buttons [Bazowej] [EUR]"));
        EXPECT_EQ(texts("STRING42"), std::vector<std::string>{c.currencyLine});
        EXPECT_EQ(texts("CENA_NETTO"), std::vector<std::string>{c.price});
        EXPECT_EQ(texts("SUMA_NETTO"), std::vector<std::string>{c.total});
        // This order has no number of the customer's: neither it nor its caption prints.
        EXPECT_TRUE(texts("STRING_NRZAMKLIENTA").empty());
        EXPECT_TRUE(texts("ZAMV:NR_ZAMOWIENIA_KLIENTA").empty());
    }
}

// "KolumnaBold" 1 to 4 makes one column bold (3 and 4 the quantities); 5 none.
TEST_F(SpecyfikacjaRealizacjiTest, BoldColumnsUpToFour) {
    const std::vector<std::string> columns = {"LP", "POZZV:NAZWA", "ILOSC_ZAM", "ILOSC_ZRE"};
    for (std::uint8_t bold = 0; bold <= 5; ++bold) {
        SCOPED_TRACE(static_cast<int>(bold));
        options.BOLD_NAZWA = bold;
        ASSERT_TRUE(print());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::vector<report::TextItem> printed = items(columns[i]);
            ASSERT_FALSE(printed.empty()) << columns[i];
            EXPECT_EQ(printed.front().font.bold, bold == i + 1) << columns[i];
        }
    }
}

// "Indeks" 3 or more: no index lines and no index heading.
TEST_F(SpecyfikacjaRealizacjiTest, IndexOutOfRangePrintsNoIndexLines) {
    options.BRUTTO = 0;
    ASSERT_TRUE(print());
    const std::vector<std::string> continuations = texts("CSINDEKS");  // the long name's
    options.INDEKS = 3;
    ASSERT_TRUE(print());
    EXPECT_EQ(texts("CSINDEKS"), continuations);
    EXPECT_EQ(texts("SINDEKS"), std::vector<std::string>{""});
    options.INDEKS = 1;
    ASSERT_TRUE(print());
    EXPECT_EQ(texts("SINDEKS"), std::vector<std::string>{"Numer katalogowy"});
    EXPECT_EQ(texts("CSINDEKS").size(), continuations.size() + 3);
}

}  // namespace
}  // namespace qv::orders::testing
