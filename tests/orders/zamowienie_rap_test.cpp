// The customer and supplier order printouts on the small order company: the differences of the
// four order printouts on one order, name and index lines, the currency question, the
// customer's own names and the sort orders, serial codes, page breaks, the text twin, and the
// header read by warehouse and number.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <cairo.h>

#include "orders/oferta_imienna_layout.h"
#include "orders/order_printout.h"
#include "orders/orders.h"
#include "orders/specyfikacja_realizacji_layout.h"
#include "orders/zamowienie_layout.h"
#include "tests/orders/order_fixture.h"

namespace qv::orders {
namespace {

using temba::glo;
using testing::OrderFixture;
using Texts = std::vector<std::string>;

std::function<void(std::uint8_t)> core(const OrderKind& kind, const report::Layout& layout) {
    return [&kind, &layout](std::uint8_t preview) { OrderPrintout(preview, kind, layout).run(); };
}
const std::function<void(std::uint8_t)> kOdbiorcy = Zamowienie_od_odbiorcy;
const std::function<void(std::uint8_t)> kDostawcy = Zamowienie_do_dostawcy;
constexpr const char* kNumer = "ZO 1/12/2026";

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class ZamowienieTest : public OrderFixture {};

// One order through each row of the table of differences, on the customer order's layout (the
// supplier order's for 202): what the row alone decides, and the e-mail globals after a preview
// and after a direct print alike.
TEST_F(ZamowienieTest, EachOrderPrintoutFollowsItsRow) {
    struct Row {
        const OrderKind* kind;
        Texts names;             // POZZV:NAZWA of the three positions
        Texts lines;             // CSINDEKS: continuation and index lines with a text
        std::size_t grossLines;  // index lines carrying the gross values
        bool classifiers;
        const char* title;
        const char* subject;
        const char* footerNumber;
        const char* serialHeading;  // nullptr: not checked here
        std::int32_t narrowBox;
    };
    const Row rows[] = {
        {&kZamowienieOdOdbiorcy,
         {"Wiertarka udarowa WU-750 z", "Młotowiertarka akumulatorowa SDS", "Śruba"},
         {"walizką", "K-100", "Plus z zestawem wierteł i", "latarką", "K-101", ""},
         3,
         true,
         "Zamówienie nr ZO 1/12/2026",
         "Zamówienie nr ZO 1/12/2026",
         kNumer,
         "Specyfikacja zamówionych egzemplarzy",
         4123},
        {&kZamowienieDoDostawcy,
         {"Wiertarka udarowa WU-750 z", "Młotowiertarka akumulatorowa SDS", "Śruba"},
         {"walizką", "K-100", "Plus z zestawem wierteł i", "latarką", "K-101"},
         0,
         true,
         "Zamówienie nr ZO 1/12/2026",
         "Zamówienie nr ZO 1/12/2026",
         kNumer,
         "Specyfikacja zamówionych egzemplarzy",
         4123},
        {&kOfertaImienna,
         {"Wiertarka udarowa WU-750 z walizką", "Młotowiertarka akumulatorowa SDS", "Śruba"},
         {"K-100", "Plus z zestawem wierteł i latarką", "K-101", ""},
         3,
         false,
         "Tovarix -Oferta imienna",
         "Oferta imienna",
         "",
         "Specyfikacja egzemplarzy",
         4103},
        {&kSpecyfikacjaRealizacji,
         {"Wiertarka udarowa WU-750 z", "Młotowiertarka akumulatorowa", "Śruba"},
         {"walizką", "K-100", "SDS Plus z zestawem wierteł i", "latarką", "K-101", ""},
         3,
         false,
         "Tovarix - Specyfikacja realizacji",
         "Zamówienie ZO 1/12/2026",
         "",
         nullptr,
         4103},
    };
    // The third article has no catalogue index: its index line is empty.
    sql("update ARTYKUL set INDEKS_KATALOGOWY = '' where ID_ARTYKULU = 102");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind->procedure);
        const report::Layout& layout = row.kind == &kZamowienieDoDostawcy
                                           ? zamowienieDoDostawcyLayout()
                                           : zamowienieOdOdbiorcyLayout();
        options = testing::defaultOptions();
        options.INDEKS = 1;
        options.DRUKUJKODYEGZ = 1;
        options.POLADODATKOWE[0] = '1';
        glo().SUBJECT.clear();
        glo().NUMERSTOPKI.clear();
        ASSERT_TRUE(printed(core(*row.kind, layout), kNumer));
        EXPECT_EQ(texts("POZZV:NAZWA"), row.names);
        EXPECT_EQ(texts("CSINDEKS"), row.lines);
        EXPECT_EQ(texts("BRUTTO_WARTOSC").size(), row.grossLines);
        EXPECT_EQ(!texts("POLADODATKOWE_KLASYFIKATOR1").empty(), row.classifiers);
        EXPECT_EQ(pages_.titles, Texts{row.title});
        EXPECT_EQ(glo().SUBJECT, row.subject);
        EXPECT_EQ(glo().NUMERSTOPKI, row.footerNumber);
        if (row.serialHeading != nullptr) {
            EXPECT_EQ(texts("STRING54"), Texts{row.serialHeading});
        }

        // A direct print sets the e-mail globals and the footer number after its last page too.
        glo().SUBJECT.clear();
        glo().EMAILADRESS.clear();
        glo().NUMERSTOPKI.clear();
        EXPECT_EQ(print([&](std::uint8_t) { OrderPrintout(0, *row.kind, layout).run(); }, kNumer),
                  temba::RequestCompleted);
        EXPECT_EQ(glo().SUBJECT, row.subject);
        EXPECT_EQ(glo().EMAILADRESS, "jan@kowalski.pl");
        EXPECT_EQ(glo().NUMERSTOPKI, row.footerNumber);

        options.CENY = 0;
        ASSERT_TRUE(printed(core(*row.kind, layout), kNumer));
        EXPECT_NE(log().find("POZYCJE_ZAMOWIENIA_HEADER|BOX3|[box]|500,"), std::string::npos);
        EXPECT_NE(log().find("," + std::to_string(row.narrowBox) + ",400\n"), std::string::npos)
            << log();
        EXPECT_TRUE(texts("CENA_WARTOSC_NETTO").empty());
        EXPECT_TRUE(texts("STRING42").empty());
        EXPECT_EQ(texts("SUMA_NETTO"), Texts{"456,50"}) << "the totals follow SUMA alone";
    }
}

// Without prices nothing of the price and value columns prints, in each printout's own layout:
// no caption, field or column rule right of the narrowed caption box (the gross fields of the
// index line follow BRUTTO alone, and the option window clears BRUTTO with CENY), no currency
// line; the rules under the item line and at the end take the box's width.
TEST_F(ZamowienieTest, WithoutPricesNoPriceColumnPrints) {
    struct Row {
        const char* name;
        std::function<void(std::uint8_t)> printout;
        std::int32_t box;
    };
    const Row rows[] = {
        {"201", kOdbiorcy, 4123},
        {"202", kDostawcy, 4123},
        {"204", Oferta_imienna_rap, 4103},
        {"207", Specyfikacja_realizacji_rap, 4103},
    };
    options.CENY = 0;
    options.BRUTTO = 0;
    options.SUMA = 0;
    options.INDEKS = 1;
    options.KODKRESKOWY = 1;
    options.POZYCJEROZDZIELAJLINIA = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(printed(row.printout, kNumer));
        EXPECT_EQ(pastTheTable(row.box), Texts{});
        for (const char* hidden : {"POZZV:CENA_Z_RABATEM", "CENA_Z_RABATEM", "CENA_NETTO",
                                   "CENA_WARTOSC_NETTO", "CENA_WARTOSC_BRUTTO", "STRING42"}) {
            EXPECT_EQ(texts(hidden), Texts{}) << hidden;
        }
        EXPECT_EQ(texts("LP").size(), 3u);
        EXPECT_NE(log().find("LINEPOZYCJI|"), std::string::npos);
        EXPECT_NE(log().find("LINIA_KONCOWA|LINE32|"), std::string::npos);
    }
}

// Sorting 5 sorts by the article's location, except in the fulfilment specification.
TEST_F(ZamowienieTest, LocationSortingIsNotTheSpecifications) {
    options.SORTOWANIE = 5;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(texts("ILOSC_ZAM"), (Texts{"2,5", "1", "2"}));
    ASSERT_TRUE(printed(core(kSpecyfikacjaRealizacji, zamowienieOdOdbiorcyLayout()), kNumer));
    EXPECT_EQ(texts("ILOSC_ZAM"), (Texts{"2", "2,5", "1"}));
}

// A name longer than a line: its further lines are index lines, the first of them carrying the
// gross values; a short name carries them on an empty line of its own, and without BRUTTO
// there is no such line.
TEST_F(ZamowienieTest, NameLinesCarryTheGrossValuesOnce) {
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("CSINDEKS"), (Texts{"walizką", "Plus z zestawem wierteł i", "latarką", ""}));
    EXPECT_EQ(texts("BRUTTO_WARTOSC"), (Texts{"221,40", "307,50", "32,60"}));
    EXPECT_EQ(texts("BRUTTO_CENA_JEDN"), (Texts{"110,70", "123,00", "32,60"}));
    EXPECT_EQ(count(log(), "POZYCJE_INDEKS|LINE_I1|"), 4u) << log();
    EXPECT_EQ(texts("SUMA_BRUTTO"), Texts{}) << "the gross total is BRUTTO_SUMA";
    EXPECT_EQ(texts("BRUTTO_SUMA"), Texts{"561,50"});

    options.BRUTTO = 0;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("CSINDEKS"), (Texts{"walizką", "Plus z zestawem wierteł i", "latarką"}));
    EXPECT_TRUE(texts("BRUTTO_WARTOSC").empty());
    EXPECT_EQ(count(log(), "POZYCJE_INDEKS|LINE_I1|"), 3u);
    EXPECT_EQ(texts("NAPIS_NETTO_BRUTTO"), Texts{});
    EXPECT_EQ(texts("CENA_NETTO_BRUTTO1"), Texts{"netto"});
    EXPECT_EQ(texts("SUMA_NETTO"), Texts{"456,50"});
    EXPECT_TRUE(texts("BRUTTO_SUMA").empty());
}

// SKLEJAJNAZIND: the index after "/" in the name, no index line, and INDEKS 3 in the block
// afterwards; the supplier order ignores BRUTTO and prints its net price with four places.
TEST_F(ZamowienieTest, JoinedIndexAndSupplierPrices) {
    options.INDEKS = 1;
    options.SKLEJAJNAZIND = 1;
    options.NIEDRUKUJNAZWYCD = 1;
    options.BRUTTO = 0;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("POZZV:NAZWA"), (Texts{"Wiertarka udarowa WU-750/K-100",
                                           "Młotowiertarka akumulatorowa SDS", "Śruba/K-102"}));
    EXPECT_EQ(texts("CSINDEKS"), Texts{"Plus/K-101"});
    EXPECT_EQ(framework::readOpcjeWydrukuQZ().INDEKS, 3);

    // The net price after the discount with all its four places.
    sql("update POZYCJA_ZAMOWIENIA set CENA_NETTO = 12.3456 where ID_POZYCJI_ZAMOWIENIA = 3003");
    options = testing::defaultOptions();
    ASSERT_TRUE(printed(kDostawcy, kNumer));
    EXPECT_EQ(texts("POZZV:CENA_Z_RABATEM")[2], "12,3456");
    EXPECT_TRUE(texts("BRUTTO_WARTOSC").empty());
    EXPECT_EQ(texts("CSINDEKS"), (Texts{"walizką", "Plus z zestawem wierteł i", "latarką"}));
}

// The currency question of an order in euro: the base currency's button prints the base
// amounts under the base currency's own symbol (also when it is not "PLN"), the order's
// button the order's amounts and totals.
TEST_F(ZamowienieTest, CurrencyAnswers) {
    struct Case {
        const char* base;
        const char* script;
        const char* line;
        const char* value;
        const char* total;
    };
    const Case cases[] = {
        {"PLN", "answer PLN\n", "Ceny podano w PLN", "425,00", "425,00"},
        {"PLN", "answer EUR\n", "Ceny podano w EUR", "100,00", "100,00"},
        {"CZK", "answer CZK\n", "Ceny podano w CZK", "425,00", "425,00"},
        {"CZK", "answer EUR\n", "Ceny podano w EUR", "100,00", "100,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        glo().WAL_BAZOWA = c.base;
        ASSERT_TRUE(printed(kOdbiorcy, "ZO 2/12/2026", c.script));
        EXPECT_TRUE(shown("W jakiej walucie drukować dokument?"));
        EXPECT_EQ(texts("STRING42"), Texts{c.line});
        EXPECT_EQ(texts("CENA_WARTOSC_NETTO"), Texts{c.value});
        EXPECT_EQ(texts("SUMA_NETTO"), Texts{c.total});
    }
    // The fulfilment specification names its first button "&Bazowej".
    glo().WAL_BAZOWA = "PLN";
    ASSERT_TRUE(printed(core(kSpecyfikacjaRealizacji, zamowienieOdOdbiorcyLayout()), "ZO 2/12/2026",
                        "answer Bazowej\n"));
    EXPECT_EQ(texts("STRING42"), Texts{"Ceny podano w PLN"});
}

// "DrukujIndKontr": the customer's own names and indexes print and sort; a name that differs
// from the article's loses the article's continuation. Sorting 0 keeps the database's order.
TEST_F(ZamowienieTest, OwnNamesAndSortOrders) {
    setting("DrukujIndKontr", "Tak");
    sql("update POZYCJA_ZAMOWIENIA set NAZWA_INDYWIDUALNA = 'Zszywki', "
        "INDEKS_INDYWIDUALNY = 'KL-0' where ID_POZYCJI_ZAMOWIENIA = 3003");
    sql("update POZYCJA_ZAMOWIENIA set NAZWA_INDYWIDUALNA = 'Młotowiertarka akumulatorowa SDS "
        "Plus', INDEKS_INDYWIDUALNY = 'KL-9' where ID_POZYCJI_ZAMOWIENIA = 3002");
    options.INDEKS = 1;
    options.BRUTTO = 0;
    struct Case {
        int sortowanie;
        Texts names;
    };
    const Case cases[] = {
        {2, {"Młotowiertarka akumulatorowa SDS", "Wiertarka klienta", "Zszywki"}},
        {3, {"Zszywki", "Wiertarka klienta", "Młotowiertarka akumulatorowa SDS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortowanie);
        options.SORTOWANIE = static_cast<std::uint8_t>(c.sortowanie);
        ASSERT_TRUE(printed(kOdbiorcy, kNumer));
        EXPECT_EQ(texts("POZZV:NAZWA"), c.names);
    }
    // Sorting 0, and any above 5, sets no order: all three come in the database's order.
    options.SORTOWANIE = 0;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    Texts unsorted = texts("POZZV:NAZWA");
    options.SORTOWANIE = 6;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("POZZV:NAZWA"), unsorted);
    std::sort(unsorted.begin(), unsorted.end());
    EXPECT_EQ(unsorted,
              (Texts{"Młotowiertarka akumulatorowa SDS", "Wiertarka klienta", "Zszywki"}));
    // The own index on the index lines; the own name that differs from the article's drops
    // the article's continuation ("z walizką"), the one that does not keeps it.
    options.SORTOWANIE = 3;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("CSINDEKS"),
              (Texts{"KL-0", "KL-1", "Plus z zestawem wierteł i", "latarką", "KL-9"}));
}

// A name edited on the order: the customer order drops the article's continuation from it,
// the supplier order keeps it unless the customer's own names print.
TEST_F(ZamowienieTest, ContinuationOfAnEditedName) {
    sql("update POZYCJA_ZAMOWIENIA set NAZWA = 'Wiertarka WU' where ID_POZYCJI_ZAMOWIENIA = 3001");
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("POZZV:NAZWA")[0], "Wiertarka WU");
    ASSERT_TRUE(printed(kDostawcy, kNumer));
    EXPECT_EQ(texts("POZZV:NAZWA")[0], "Wiertarka WU z walizką");
    setting("DrukujIndKontr", "Tak");
    sql("update POZYCJA_ZAMOWIENIA set NAZWA_INDYWIDUALNA = 'Wiertarka WU' where "
        "ID_POZYCJI_ZAMOWIENIA = 3001");
    ASSERT_TRUE(printed(kDostawcy, kNumer));
    EXPECT_EQ(texts("POZZV:NAZWA")[0], "Wiertarka WU");
}

// The barcode line and the description's lines (CR LF as a blank), wrapped at the row's width.
TEST_F(ZamowienieTest, BarcodeAndDescriptionLines) {
    options.KODKRESKOWY = 1;
    options.OPIS_POZYCJI = 1;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("KOD_KRESKOWY_NAPIS"),
              (Texts{"  Kod kreskowy 5901234123457", "Pierwsza linia druga linia opisu"}));
    ASSERT_TRUE(printed(core(kSpecyfikacjaRealizacji, zamowienieOdOdbiorcyLayout()), kNumer));
    EXPECT_EQ(texts("KOD_KRESKOWY_NAPIS"),
              (Texts{"  Kod kreskowy 5901234123457", "Pierwsza linia druga linia", "opisu"}));
}

// Serial codes: the heading once, entries numbered by their place among the positions (the
// second position has none, so 2 is skipped), codes sorted and joined; none at all, no heading.
TEST_F(ZamowienieTest, SerialCodesNumberedByPosition) {
    options.DRUKUJKODYEGZ = 1;
    options.INDEKS = 1;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("STRING54"), Texts{"Specyfikacja zamówionych egzemplarzy"});
    EXPECT_EQ(texts("DUZYTEKST"), (Texts{"SN-001,  SN-002", "SN-900"}));
    EXPECT_EQ(texts("LP_KODY"), (Texts{"1", "3"}));

    sql("delete from KOD_EGZEMPLARZA");
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_TRUE(texts("STRING54").empty());
    EXPECT_TRUE(texts("DUZYTEKST").empty());
}

// Forty positions run over pages: each full page ends with the closing rule, and the next
// starts with the column captions.
TEST_F(ZamowienieTest, LongOrderBreaksWithClosingRule) {
    addPositions(40);
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    ASSERT_GE(pages_.pages.size(), 2u);
    const Texts order = bands();
    std::size_t breaks = 0;
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        if (order[i] == "PODSUMOWANIE_STRONY") {
            ++breaks;
            EXPECT_EQ(order[i + 1], "POZYCJE_ZAMOWIENIA_HEADER");
        }
    }
    EXPECT_EQ(breaks, pages_.pages.size() - 1);
    for (std::size_t p = 1; p < pages_.pages.size(); ++p) {
        const std::string page = report::pageLog(pages_.pages[p]);
        EXPECT_EQ(page.rfind("POZYCJE_ZAMOWIENIA_HEADER|", 0), 0u) << page.substr(0, 200);
    }
    EXPECT_EQ(texts("LP").back(), "43");
}

// Text mode: each band goes to TEXPRIN with 100 columns, the page area's width and the flags
// of its kind; the supplier order hands its closing classifier fields over as the opening ones.
TEST_F(ZamowienieTest, TextTwinCalls) {
    glo().DRUKUJTEKSTOWO = 2;
    options.POLADODATKOWE[0] = '1';
    options.PRZEDPOPOZYCJACH = 1;
    options.POZYCJEROZDZIELAJLINIA = 1;
    options.KODKRESKOWY = 1;
    struct Case {
        std::function<void(std::uint8_t)> printout;
        const char* after;  // POLADODATKOWE after the positions
    };
    const Case cases[] = {{kOdbiorcy, "POLADODATKOWE,100,7268,1,0)"},
                          {kDostawcy, "POLADODATKOWE,100,7268,1)"}};
    for (const Case& c : cases) {
        siblings::clearSiblingCalls();
        print(c.printout, kNumer);
        std::string calls;
        for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
            calls += call + "\n";
        }
        for (const char* expected :
             {"ANALIZUJRAPORTTXT(FIRMA,100,7268,1)",
              "ANALIZUJRAPORTTXT(NAGLOWEK_DOKUMENTU,100,7268,1)",
              "ANALIZUJRAPORTTXT(POZYCJE_ZAMOWIENIA_HEADER,100,7268,1,1)",
              "ANALIZUJRAPORTTXT(POZYCJE_ZAMOWIENIA,100,7268,0,1)",
              "ANALIZUJRAPORTTXT(POZYCJE_INDEKS,100,7268,0,1)",
              "ANALIZUJRAPORTTXT(KOD_KRESKOWY,100,7268,0,1)",
              "ANALIZUJRAPORTTXT(PODSUMOWANIE_RAPORTU,100,7268,0,1)",
              "ANALIZUJRAPORTTXT(PODPISY,100,7268,1,0)", "LINIARAPORTUTXT()", c.after}) {
            EXPECT_NE(calls.find(expected), std::string::npos) << expected << "\n" << calls;
        }
        EXPECT_EQ(calls.find("PODSUMOWANIE_STRONY"), std::string::npos);
    }
}

// The header is read by the current warehouse and the number on every run: an order of that
// number elsewhere prints nothing here, and a run after another order's prints its own
// customer; the progress counts the order's positions only. A missing customer ends the run.
TEST_F(ZamowienieTest, HeaderByWarehouseAndNumberEveryRun) {
    ASSERT_TRUE(printed(kOdbiorcy, "ZO 2/12/2026", "answer PLN\n"));
    glo().ID_MAGAZYNU = 2;
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    EXPECT_EQ(texts("KON:NAZWA_PELNA"), Texts{"Nowak i Syn Sp. j."});
    EXPECT_EQ(texts("SADRES"), Texts{"00-950 Warszawa"});
    EXPECT_EQ(texts("LP"), Texts{"1"});
    EXPECT_EQ(screen_->progress, "1/1");

    EXPECT_FALSE(printed(kOdbiorcy, "ZO 2/12/2026", "answer\n"));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_TRUE(shown("Nothing to Preview."));

    // A customer that is gone: the warning, and nothing prints.
    sql("update ZAMOWIENIE set ID_KONTRAHENTA = 99 where ID_ZAMOWIENIA = 302");
    EXPECT_FALSE(printed(kOdbiorcy, kNumer, "answer\n"));
    EXPECT_TRUE(shown("Nie znaleziono kontrahenta!"));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
}

// A row the view cannot give is told by the view's name, not by the statement's join.
TEST_F(ZamowienieTest, ARetrievalErrorNamesThePositionsView) {
    // A temporary view of that name stands before the schema's one; abs() of the smallest
    // integer fails when the row is read.
    sql("create temp view POZYCJA_ZAMOWIENIA_V as select v.*, abs(-9223372036854775808) as ZLE "
        "from main.POZYCJA_ZAMOWIENIA_V v");
    EXPECT_FALSE(printed(kOdbiorcy, kNumer, "answer\nanswer\n"));
    EXPECT_TRUE(shown("Error reading the table POZYCJA_ZAMOWIENIA_V."));
    EXPECT_FALSE(shown("join"));
}

// The items of the first page's position lines.
std::size_t linesOnFirstPage(const warehouse_docs::testing::KeptPages& pages) {
    std::size_t n = 0;
    for (const report::PageItem& item : pages.pages.at(0).items) {
        if (const auto* t = std::get_if<report::TextItem>(&item); t && t->control == "LP") {
            ++n;
        }
    }
    return n;
}

// The company's logo counts as printed: the first page holds as many lines fewer as the logo's
// height takes at the item line's 200 units, and still ends with the closing rule.
TEST_F(ZamowienieTest, TheLogoTakesItsHeightFromTheFirstPage) {
    addPositions(40);
    options.BRUTTO = 0;  // one line a position
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    const std::size_t without = linesOnFirstPage(pages_);

    // 240 pixels at 96 an inch, x 5208/6667: 1953 units.
    const std::string png = (dir_ / "logo.png").string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 240);
    ASSERT_EQ(cairo_surface_write_to_png(surface, png.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    sql("update FIRMA set PLIK_LOGO = '" + png + "' where ID_FIRMY = 1");
    ASSERT_TRUE(printed(kOdbiorcy, kNumer));
    ASSERT_NE(log().find("FIRMA|IMAGE1|"), std::string::npos) << log().substr(0, 400);
    const std::size_t with = linesOnFirstPage(pages_);
    EXPECT_GE(without - with, 9u) << without << " " << with;
    EXPECT_LE(without - with, 10u) << without << " " << with;
    const std::string first = report::pageLog(pages_.pages.at(0));
    EXPECT_NE(first.find("PODSUMOWANIE_STRONY|LINE40|"), std::string::npos);
    EXPECT_EQ(texts("LP").back(), "43");
}

// The page band at the foot of each page goes on the tractor feed (paper source 8), in each
// layout.
class TractorFeedPrintout final : public OrderPrintout {
  public:
    TractorFeedPrintout(const OrderKind& kind, const report::Layout& layout, int source)
        : OrderPrintout(1, kind, layout), source_(source) {}

  protected:
    void customizeReport(report::Report& r) override {
        r.printer().paperSource = source_;
        OrderPrintout::customizeReport(r);
    }

  private:
    int source_;
};

TEST_F(ZamowienieTest, NoPageBandOnTheTractorFeed) {
    struct Row {
        const OrderKind* kind;
        const report::Layout& layout;
    };
    const Row rows[] = {{&kZamowienieOdOdbiorcy, zamowienieOdOdbiorcyLayout()},
                        {&kZamowienieDoDostawcy, zamowienieDoDostawcyLayout()},
                        {&kOfertaImienna, ofertaImiennaLayout()},
                        {&kSpecyfikacjaRealizacji, specyfikacjaRealizacjiLayout()}};
    for (const Row& row : rows) {
        for (const int source : {0, 7, 8}) {
            SCOPED_TRACE(std::string(row.kind->procedure) + " " + std::to_string(source));
            ASSERT_TRUE(printed(
                [&](std::uint8_t) { TractorFeedPrintout(*row.kind, row.layout, source).run(); },
                kNumer));
            EXPECT_EQ(log().find("PAGE_HEADER|") == std::string::npos, source == 8);
            EXPECT_FALSE(texts("LP").empty());
        }
    }
}

}  // namespace
}  // namespace qv::orders
