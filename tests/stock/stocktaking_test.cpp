// The stocktaking printouts on the small stocktaking document: what sets the four apart, the
// row selection, the list's condition and sort, the price rule, the inventory totals, the
// counting sheet's grouping and its failures, and the dispatcher's choice for 123.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch.h"
#include "framework/dispatch/report_registry.h"
#include "platform/siblings/call_log.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"
#include "stock/stock.h"
#include "stock/stocktaking.h"
#include "tests/stock/stocktaking_fixture.h"

namespace qv::stock {
namespace {

using temba::glo;
using Values = std::vector<std::pair<std::string, std::string>>;

std::string stripped(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return warehouse_docs::testing::trimmed(std::move(text));
}

class StocktakingTest : public testing::StocktakingFixture {
  protected:
    std::vector<std::string> values(std::string_view control) const {
        std::vector<std::string> out;
        for (const std::string& t : texts(control)) {
            out.push_back(stripped(t));
        }
        return out;
    }
    std::string value(std::string_view control) const { return stripped(text(control)); }
    // The rows of the document the view selects, by id.
    std::vector<int> selectedRows(const std::string& filterLabels) {
        std::vector<int> ids;
        auto cursor = db::currentConnection()->run(
            "select A.ID_REM from " + stocktakingViewTable() + " where " +
            stocktakingFilterSql(filterLabels, testing::kDocument) + " order by A.ID_REM");
        while (cursor->next()) {
            ids.push_back(std::stoi(cursor->text(0)));
        }
        return ids;
    }
    std::vector<std::string> groupedNames(const StocktakingVariant& v, std::string_view sort = {}) {
        std::vector<std::string> names;
        auto cursor = db::currentConnection()->run(spisArkuszSql(v, testing::kDocument, sort));
        while (cursor->next()) {
            names.push_back(cursor->text(0));
        }
        return names;
    }
    void sortSetting(const std::string& value) {
        ASSERT_TRUE(vorrun::ZAPISZPARAMETROKNA("Artykul_Remanentu_Brw", "sortowanie", value));
    }
    void denyPurchasePrices() {
        sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, PARAMETR1, DOZWOLONE) "
            "values ('ArtykCenOZ', 7, 0, 0, 0)");
    }
};

// One row per printout: the title, whether "StanPrzedPo" is read, the caption of an unknown
// identifier, the header's locks, the closing, the warning table, the lines of the 60-character
// name (with the identifier line for an identifier other than "brak"), and what "ZerujStanPrzed"
// zeroes.
TEST_F(StocktakingTest, TheFourPrintoutsDifferOnlyAsTheirTableSays) {
    struct Case {
        void (*printout)(std::uint8_t, double);
        const StocktakingKind* kind;
        const char* title;
        const char* stockCaption;  // with "StanPrzedPo" 1
        const char* otherCaption;
        bool nolock;
        const char* closing;  // SLOWNIE_TEXT, or the committee band
        const char* warningTable;
        std::size_t nameLines;      // POZYCJE2 lines of the long name's row
        const char* zeroedControl;  // with "ZerujStanPrzed" 1 every value 0
        const char* keptControl;    // …while this one keeps the stock after
    };
    const Case cases[] = {
        {SpisZNatury_Rap, &kSpisZNatury, "Spis z natury: INW 1/2026", "Stan po",
         "Brak identyfikatora", false, "Słownie:zero złotych zero groszy", "REM_ARTYKUL", 0,
         "L_STAN", nullptr},
        {SpisArkusz_Rap, &kSpisArkusz, "Arkusz spisowy: INW 1/2026", "Stan po",
         "Brak identyfikatora", false, "Arkusz spisowy z pozycjami zgrupowanymi.",
         "DOKUMENT_MAGAZYNOWY", 0, "ART_STAN_PRZED", nullptr},
        {Inwentaryzacyjny_Rap, &kInwentaryzacyjny, "Wydruk inwentaryzacyjny:INW 1/2026",
         "Stan przed", "", false, "KONIEC", "REM_ARTYKUL", 3, "REMA:STAN", nullptr},
        {InwentaryzacyjnyPo_Rap, &kInwentaryzacyjnyPo, "Raport inwentaryzacyjny:INW 1/2026",
         "Stan przed", "", true, "KONIEC", "REM_ARTYKUL", 3, "REMA:STAN", "REMA:STAN_PO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->procedure);
        variant(121, {{"Identyfikator", "inny"}, {"StanPrzedPo", "1"}});
        ASSERT_EQ(print(c.printout), 2);  // previewed, not printed
        EXPECT_EQ(value("REM_NUMER"), c.title);
        EXPECT_EQ(value("STRING_STAN"), c.stockCaption);
        EXPECT_EQ(value("STRING_IDENTYFIKATOR"), c.otherCaption);
        EXPECT_EQ(value("NAZWA_MAGAZYNU"), "MG (Magazyn główny)");
        EXPECT_EQ(value("OPIS"), "Wydruk uwzględnia wszystkie pozycje");
        EXPECT_EQ(value("STOPKA"), "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0)");
        EXPECT_EQ(stocktakingHeaderSql(*c.kind, 500).find("with (nolock)") != std::string::npos,
                  c.nolock);
        EXPECT_EQ(c.kind->warningTable, c.warningTable);
        if (std::string(c.closing) == "KONIEC") {
            EXPECT_EQ(value("STRING_KOMISJA"), "Inwentaryzację sporządziła komisja w składzie:");
        } else if (c.kind->closing == StocktakingClosing::InWords) {
            EXPECT_TRUE(value("SLOWNIE_TEXT").starts_with("Słownie:"));
        } else {
            EXPECT_EQ(value("SLOWNIE_TEXT"), c.closing);
        }
        // The long name: one line on the sheets; 24 characters a line and the identifier's
        // (empty) line on the inventory reports.
        const std::vector<std::string> further = texts("IDENTYFIKATOR_WARTOSC");
        if (c.nameLines == 0) {
            EXPECT_EQ(printed("POZYCJE2"), 0u);
        } else {
            const std::vector<std::string> towar = values("TOWAR");
            EXPECT_NE(std::find(towar.begin(), towar.end(), "Młotowiertarka"), towar.end());
            const auto at = std::find(further.begin(), further.end(), "akumulatorowa z zestawem");
            ASSERT_NE(at, further.end());
            ASSERT_LT(at + 2, further.end());
            EXPECT_EQ(*(at + 1), "wierteł i latarką LED");
            EXPECT_EQ(*(at + 2), "");  // the identifier of an unknown kind
            // Each of the seven rows ends with its identifier line.
            EXPECT_EQ(further.size(), 7u + 2u);
        }

        variant(121, {{"ZerujStanPrzed", "1"}, {"StanPrzedPo", "1"}});
        ASSERT_EQ(print(c.printout), 2);
        for (const std::string& v : values(c.zeroedControl)) {
            EXPECT_EQ(v, "0,0000");
        }
        if (c.keptControl != nullptr) {
            const std::vector<std::string> after = values(c.keptControl);
            EXPECT_NE(std::find(after.begin(), after.end(), "7,0000"), after.end());
            EXPECT_EQ(value("RAP:WARTOSCMAGAZYNU_PRZED"), "0,00");
            // Every stock after counts as surplus; only the negative one as shortage.
            EXPECT_EQ(value("RAP:NADWYZKI"), "43,75");
            EXPECT_EQ(value("RAP:NIEDOBORY"), "-2,00");
        }
    }
}

// "StanyPo0" 0–4 × "StanyPoRozne" 0–3 on the rows 5→7, 5→3, 10→10, 0→0, 0→4, 2→0 and −1→−1:
// the view's rows and the counting sheet's names follow the same rule.
TEST_F(StocktakingTest, RowSelectionByZeroAndChangedStocks) {
    struct Row {
        int id;
        double stan, po;
        const char* name;
    };
    const Row rows[] = {{1, 5, 7, "Wiertarka"},
                        {2, 5, 3, "Wiertarka"},
                        {3, 10, 10, "Śruba"},
                        {4, 0, 0, "Farba"},
                        {5, 0, 4, "Zestaw bez ceny"},
                        {6, 2, 0, "Młotowiertarka akumulatorowa z zestawem wierteł i latarką LED"},
                        {7, -1, -1, "Wiertarka"}};
    auto zero = [](int rule, const Row& r) {
        switch (rule) {
            case 1:
                return r.stan != 0;
            case 2:
                return r.po != 0;
            case 3:
                return r.stan != 0 && r.po != 0;
            case 4:
                return r.stan != 0 || r.po != 0;
            default:
                return true;
        }
    };
    auto changed = [](int rule, const Row& r) {
        switch (rule) {
            case 1:
                return r.po != r.stan;
            case 2:
                return r.po > r.stan;
            case 3:
                return r.po < r.stan;
            default:
                return true;
        }
    };
    for (int po0 = 0; po0 <= 4; ++po0) {
        for (int rozne = 0; rozne <= 3; ++rozne) {
            SCOPED_TRACE(std::to_string(po0) + "x" + std::to_string(rozne));
            StocktakingVariant v;
            v.StanyPo0 = static_cast<std::uint8_t>(po0);
            v.StanyPoRozne = static_cast<std::uint8_t>(rozne);
            std::vector<int> expected;
            std::set<std::string> names;
            for (const Row& r : rows) {
                if (zero(po0, r) && changed(rozne, r)) {
                    expected.push_back(r.id);
                    names.insert(r.name);
                }
            }
            EXPECT_EQ(selectedRows(stocktakingFilterLabels(v, "")), expected);
            const std::vector<std::string> grouped = groupedNames(v);
            EXPECT_EQ(std::set<std::string>(grouped.begin(), grouped.end()), names);
        }
    }
    // The pieces as the view's labels write them, the list's condition last.
    StocktakingVariant v;
    v.StanyPo0 = 3;
    v.StanyPoRozne = 2;
    EXPECT_EQ(stocktakingFilterLabels(v, "A.NAZWA like 'W%' and B.PLU='77'"),
              "REMA:ID_DOK_MAGAZYNOWEGO = idr and  (REMA:STAN<>0 AND REMA:STAN_PO<>0) and  "
              "REMA:STAN_PO>REMA:STAN and REMA:NAZWA like 'W%' and ART:PLU='77'");
    // The counting sheet's condition: the zero-stock test joined with " and " in parentheses,
    // the changed-stock pieces with their two blanks.
    const std::string grouped = spisArkuszSql(v, 500, "");
    EXPECT_NE(grouped.find(" where a.ID_DOK_MAGAZYNOWEGO = 500 and (a.stan<>0 and a.stan_po<>0)"
                           " and  A.STAN_PO>A.STAN group by a.nazwa,a.jednostka"),
              std::string::npos)
        << grouped;
    EXPECT_EQ(stocktakingOpis(2), "Wydruk uwzględnia pozycje ze zwiększonymi stanami");
    EXPECT_EQ(stocktakingOpis(4), "");

    // A printed run: 3 × 2 keeps the rise 5→7 alone.
    variant(123, {{"StanyPo0", "3"}, {"StanyPoRozne", "2"}});
    print(SpisZNatury_Rap);
    EXPECT_EQ(values("RAP:LP"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(value("RAP:LP:PODSUMOWANIE"), "1");
    EXPECT_EQ(value("OPIS"), "Wydruk uwzględnia pozycje ze zwiększonymi stanami");

    // The stock after printed, the rows still chosen by the stock before.
    variant(123, {{"StanPrzedPo", "1"}, {"StanyPo0", "1"}});
    print(SpisZNatury_Rap);
    EXPECT_EQ(values("L_STAN"),
              (std::vector<std::string>{"7,0000", "3,0000", "2,5000", "0,0000", "-1,0000"}));
    EXPECT_EQ(value("STRING_STAN"), "Stan po");
    EXPECT_EQ(value("STRING_WARTOSC"), "Wartość po");
}

// The calling list's condition names the rows "A." and the articles "B."; the counting sheet
// does not take it.
TEST_F(StocktakingTest, CallingListConditionLimitsTheViewReports) {
    temba::parametryRaportu().FILTRSQL = std::string("A.NAZWA like 'W%' and B.PLU='77'");
    variant(121, {});
    print(Inwentaryzacyjny_Rap);
    EXPECT_EQ(values("TOWAR"), (std::vector<std::string>{"Wiertarka", "Wiertarka", "Wiertarka"}));
    print(SpisArkusz_Rap);
    EXPECT_EQ(values("ART_NAZWA").size(), 5u);
    // A condition the view cannot take is told and nothing prints.
    temba::parametryRaportu().FILTRSQL = std::string("A.NIE_MA=1");
    EXPECT_EQ(print(SpisZNatury_Rap, testing::kDocument, "answer\nanswer\n"), 2);
    EXPECT_TRUE(pages_.pages.empty());
}

// The list's saved sort: five texts compared with case counting and trailing blanks aside;
// any other leaves the order of entry. The counting sheet orders by name, or by the index the
// list sorts by when it is the printed identifier.
TEST_F(StocktakingTest, SortSettings) {
    struct Case {
        const char* sort;
        std::vector<std::string> names;
    };
    const std::string w = "Wiertarka", s = "Śruba", f = "Farba", z = "Zestaw bez ceny";
    std::string m = "Młotowiertarka akumulatorowa z zestawem wierteł i";  // 50 printed
    const Case cases[] = {
        {"wg porządku wpisywania", {w, w, s, f, z, m, w}},
        {"wg nazwy", {f, m, s, w, w, w, z}},
        {"wg nazwy (intuicja)  ", {f, m, s, w, w, w, z}},
        {"wg indeksu katalogowego", {w, w, w, s, f, z, m}},
        {"wg indeksu handlowego", {z, m, f, s, w, w, w}},
        {"WG NAZWY", {w, w, s, f, z, m, w}},
        {"wg lokalizacji", {w, w, s, f, z, m, w}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        sortSetting(c.sort);
        variant(123, {});
        print(SpisZNatury_Rap);
        EXPECT_EQ(values("REMA:NAZWA"), c.names);
    }
    m = "Młotowiertarka akumulatorowa z zestawem wierteł i latarką LED";
    StocktakingVariant v;
    EXPECT_EQ(groupedNames(v, "wg indeksu handlowego"), (std::vector<std::string>{f, m, s, w, z}));
    v.Identyfikator = "indeks handlowy";
    EXPECT_EQ(groupedNames(v, "wg indeksu handlowego"), (std::vector<std::string>{m, z, f, s, w}));
    EXPECT_EQ(groupedNames(v, "wg indeksu katalogowego"),
              (std::vector<std::string>{f, m, s, w, z}));
}

// The price: "brutto"/"netto" × "zakupu"/"sprzedaży" × the right to purchase prices × a
// default price in a currency, the factor applied to sale prices only.
TEST_F(StocktakingTest, PriceRule) {
    const RowPrices plain{.purchaseNet = Decimal::fromText("2.0000"),
                          .purchaseGross = Decimal::fromText("2.4650"),
                          .saleNet = Decimal::fromText("3.0000"),
                          .saleGross = Decimal::fromText("3.6900"),
                          .currency = "",
                          .rate = Decimal(1),
                          .factor = Decimal(4)};
    RowPrices euro = plain;
    euro.saleNet = Decimal::fromText("10.0000");
    euro.saleGross = Decimal::fromText("12.3000");
    euro.currency = "EUR";
    euro.rate = Decimal::fromText("4.1234");
    euro.factor = Decimal(1);
    RowPrices noFactor = plain;
    noFactor.factor = Decimal();
    struct Case {
        const char* ceny;
        const char* basis;
        bool right;
        const RowPrices* prices;
        const char* price;
    };
    const Case cases[] = {
        {"netto", "zakupu", true, &plain, "2.00"},
        {"brutto", "zakupu", true, &plain, "2.47"},
        {"netto", "zakupu", false, &plain, "0.00"},
        {"brutto", "zakupu", false, &plain, "0.00"},
        {"netto", "sprzedaży", true, &plain, "12.00"},
        {"netto", "sprzedaży", false, &plain, "12.00"},
        {"brutto", "sprzedaży", true, &plain, "14.76"},
        {"netto", "sprzedaży", true, &euro, "41.23"},
        {"brutto", "sprzedaży", true, &euro, "50.72"},
        {"netto", "zakupu", true, &euro, "2.00"},  // a purchase price is never converted
        {"netto", "sprzedaży", true, &noFactor, "3.00"},
        {"inne", "sprzedaży", true, &plain, "12.00"},  // any other "Ceny" is net
        {"netto", "inna", true, &plain, "3.00"},       // the sale price, no factor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ceny) + " " + c.basis + (c.right ? "" : " no right"));
        StocktakingVariant v;
        v.Ceny = c.ceny;
        v.ZakupuSprzedazy = c.basis;
        EXPECT_EQ(stocktakingPrice(v, c.right, *c.prices), Decimal::fromText(c.price));
    }

    // Printed: STAN 10 at factor 4 is 2,5000, at the sale price 3,00 × 4 = 12,00 worth 30,00;
    // the EUR price 10,00 at 4,1234 is 41,23; the article without a default price prints 0,00.
    variant(123, {{"ZakupuSprzedazy", "sprzedaży"}, {"StanyPo0", "4"}});
    print(SpisZNatury_Rap);
    EXPECT_EQ(values("REMA:NAZWA")[2], "Śruba");
    EXPECT_EQ(values("L_STAN")[2], "2,5000");
    EXPECT_EQ(values("CENA_ZAKUPU")[2], "12,00");
    EXPECT_EQ(values("TEMP_WARTOSC_PO")[2], "30,00");
    sql("update REM_ARTYKUL set STAN=1 where ID_REM=4");
    variant(123, {{"ZakupuSprzedazy", "sprzedaży"}, {"StanyPo0", "1"}});
    print(SpisZNatury_Rap);
    EXPECT_EQ(values("REMA:NAZWA"),
              (std::vector<std::string>{"Wiertarka", "Wiertarka", "Śruba", "Farba",
                                        "Młotowiertarka akumulatorowa z "
                                        "zestawem wierteł i",
                                        "Wiertarka"}));
    EXPECT_EQ(values("CENA_ZAKUPU")[3], "41,23");
    sql("update REM_ARTYKUL set STAN=1 where ID_REM=5");
    variant(121, {{"ZakupuSprzedazy", "sprzedaży"}, {"StanyPo0", "1"}});
    print(Inwentaryzacyjny_Rap);
    EXPECT_EQ(values("TOWAR")[4], "Zestaw bez ceny");
    EXPECT_EQ(values("CENA_ZAKUPU")[4], "0,00");

    // Without the right: purchase prices and values 0.
    denyPurchasePrices();
    variant(123, {});
    print(SpisZNatury_Rap);
    for (const std::string& p : values("CENA_ZAKUPU")) {
        EXPECT_EQ(p, "0,00");
    }
    EXPECT_EQ(value("RAP:WARTOSCMAGAZYNU_PO"), "0,00");
    EXPECT_EQ(value("SLOWNIE_TEXT"), "Słownie:zero złotych zero groszy");
}

// The inventory report's total stands in a frame under "Cena netto" and "Wartość przed" only;
// the column of the value after stays open.
TEST_F(StocktakingTest, InventorySummaryFrameEndsBeforeTheValueAfter) {
    variant(121, {});
    print(Inwentaryzacyjny_Rap);
    std::optional<report::Rect> frame, cena, after;
    for (const report::Page& page : pages_.pages) {
        for (const report::PageItem& item : page.items) {
            if (const auto* box = std::get_if<report::BoxItem>(&item);
                box != nullptr && box->control == "BOX_PODSUMOWANIE") {
                frame = box->at;
            } else if (const auto* t = std::get_if<report::TextItem>(&item); t != nullptr) {
                if (t->control == "STRING_CENA") {
                    cena = t->at;
                } else if (t->control == "STRING_WARTOSC_PO") {
                    after = t->at;
                }
            }
        }
    }
    ASSERT_TRUE(frame && cena && after);
    EXPECT_LE(frame->x, cena->x);
    EXPECT_LE(frame->x + frame->width, after->x);
}

// After stocktaking: each row's difference and values; 5→7 at 2,00 adds 4,00 to the surpluses
// and 5→3 −4,00 to the shortages; the difference of the totals is theirs.
TEST_F(StocktakingTest, InventoryAfterTotals) {
    variant(122, {{"Ceny", "netto"}});
    print(InwentaryzacyjnyPo_Rap);
    const std::vector<std::string> difference = values("TEMP_STAN_ROZNICA");
    ASSERT_EQ(difference.size(), 7u);
    EXPECT_EQ(difference[0], "2,0000");
    EXPECT_EQ(difference[1], "-2,0000");
    EXPECT_EQ(values("TEMP_WARTOSC_PRZED")[0], "10,00");
    EXPECT_EQ(values("TEMP_WARTOSC_PO")[0], "14,00");
    EXPECT_EQ(values("REMA:STAN")[2], "2,5000");
    EXPECT_EQ(value("RAP:WARTOSCMAGAZYNU_PRZED"), "23,75");
    EXPECT_EQ(value("RAP:WARTOSCMAGAZYNU_PO"), "41,75");
    EXPECT_EQ(value("RAP:WARTOSCMAGAZYNU_ROZNICA"), "18,00");
    EXPECT_EQ(value("RAP:NIEDOBORY"), "-6,00");
    EXPECT_EQ(value("RAP:NADWYZKI"), "24,00");
    EXPECT_EQ(value("STRING_NIEDOBORY_RAZEM"), "Niedobory:");
    // "brak": no identifier line, only the long name's two further lines.
    EXPECT_EQ(value("STRING_IDENTYFIKATOR"), "Brak identyfikatora");
    EXPECT_EQ(values("IDENTYFIKATOR_WARTOSC"),
              (std::vector<std::string>{"akumulatorowa z zestawem", "wierteł i latarką LED"}));

    // "plu": the caption "Plu" and the article's PLU under the name, empty ones too.
    variant(122, {{"Identyfikator", "plu"}});
    print(InwentaryzacyjnyPo_Rap);
    EXPECT_EQ(value("STRING_IDENTYFIKATOR"), "Plu");
    EXPECT_EQ(values("IDENTYFIKATOR_WARTOSC")[0], "77");
    EXPECT_EQ(values("IDENTYFIKATOR_WARTOSC").size(), 9u);

    // Only the two rows of the Part: +4,00 and −4,00.
    sql("delete from REM_ARTYKUL where ID_REM>2");
    print(InwentaryzacyjnyPo_Rap);
    EXPECT_EQ(value("RAP:NADWYZKI"), "4,00");
    EXPECT_EQ(value("RAP:NIEDOBORY"), "-4,00");
    EXPECT_EQ(value("RAP:WARTOSCMAGAZYNU_ROZNICA"), "0,00");

    // Gross prices change the caption.
    variant(122, {{"Ceny", "brutto"}});
    print(InwentaryzacyjnyPo_Rap);
    EXPECT_EQ(value("STRING_CENA"), "Cena brutto");
    EXPECT_EQ(values("CENA_ZAKUPU")[0], "2,46");
}

// The counting sheet sums each name and unit in the article's unit (10 at factor 4 is 2,5000,
// not 10,0000), lines ordered by name; a factor of 0 counts as 1 on every printout.
TEST_F(StocktakingTest, GroupedSheetSumsInUnitsAndFactorZeroCountsAsOne) {
    variant(123, {{"Ceny", "bezcen"}});
    print(SpisArkusz_Rap);
    EXPECT_EQ(values("ART_NAZWA"),
              (std::vector<std::string>{"Farba", "Młotowiertarka akumulatorowa z zestawem", "Śruba",
                                        "Wiertarka", "Zestaw bez ceny"}));
    EXPECT_EQ(values("ART_STAN_PRZED"),
              (std::vector<std::string>{"0,0000", "2,0000", "2,5000", "9,0000", "0,0000"}));
    EXPECT_EQ(value("RAP:LP:PODSUMOWANIE"), "5");
    EXPECT_EQ(value("STAN_PUS"), "");

    sql("update REM_ARTYKUL set PRZELICZNIK=0 where ID_REM=3");
    print(SpisArkusz_Rap);
    EXPECT_EQ(values("ART_STAN_PRZED")[2], "10,0000");
    variant(123, {{"ZakupuSprzedazy", "sprzedaży"}});
    print(SpisZNatury_Rap);
    EXPECT_EQ(values("L_STAN")[2], "10,0000");
    EXPECT_EQ(values("CENA_ZAKUPU")[2], "3,00");
    print(InwentaryzacyjnyPo_Rap);
    EXPECT_EQ(values("REMA:STAN")[2], "10,0000");
}

// A counting sheet whose statement fails tells the driver's text and prints nothing; one
// without lines prints its heading and summary; a document that does not exist prints nothing.
TEST_F(StocktakingTest, GroupedSheetFailuresAndEmptyDocuments) {
    variant(123, {{"Ceny", "bezcen"}});
    print(SpisArkusz_Rap, 999, "answer\n");  // "Nothing to Preview."
    EXPECT_TRUE(pages_.pages.empty());

    sql("delete from REM_ARTYKUL");
    print(SpisZNatury_Rap, testing::kDocument, "answer\n");
    EXPECT_TRUE(pages_.pages.empty());
    print(SpisArkusz_Rap);
    ASSERT_FALSE(pages_.pages.empty());
    EXPECT_EQ(value("RAP:LP:PODSUMOWANIE"), "0");
    EXPECT_EQ(value("REM_NUMER"), "Arkusz spisowy: INW 1/2026");

    sql("drop table ARTYKUL");
    EXPECT_EQ(print(SpisArkusz_Rap, testing::kDocument, "answer\n"), 2);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(shown("no such table: artykul"));
}

// Text mode: every band at 100 columns, the name's caption after 20 blanks, names of the
// inventory reports wrapped at 30.
TEST_F(StocktakingTest, TextTwin) {
    glo().DRUKUJTEKSTOWO = 2;
    variant(121, {});
    siblings::clearSiblingCalls();
    print(Inwentaryzacyjny_Rap);
    // The preview is the text printout itself.
    EXPECT_TRUE(pages_.pages.empty());
    ASSERT_EQ(pages_.shownTexts.size(), 1u);
    const std::string& shown = pages_.shownTexts[0];
    EXPECT_NE(shown.find(std::string(20, ' ') + "Nazwa artykułu"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" Młotowiertarka akumulatorowa z 2,0000"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\n    zestawem wierteł i latarką LE"), std::string::npos) << shown;
    // Each band goes to the text with 100 columns and the width of the page area, no flags.
    const std::vector<std::string> calls = siblings::siblingCallTexts("TEXPRIN");
    ASSERT_GE(calls.size(), 4u);
    for (const std::string& call : calls) {
        if (call.starts_with("ANALIZUJRAPORTTXT(")) {
            EXPECT_TRUE(call.ends_with(",100,7268)")) << call;
        }
    }
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ANALIZUJRAPORTTXT(KONIEC,100,7268)"),
              calls.end());
}

// 123 prints the sheet without prices when the current variant's "Ceny" is "bezcen".
TEST_F(StocktakingTest, DispatcherChoosesTheSheetByCeny) {
    framework::clearReportRegistry();
    registerStock();
    struct Case {
        const char* ceny;
        const char* control;  // a control only that sheet prints
    };
    for (const Case& c :
         {Case{"bezcen", "ART_NAZWA"}, Case{"netto", "REMA:NAZWA"}, Case{"brutto", "REMA:NAZWA"}}) {
        SCOPED_TRACE(c.ceny);
        variant(123, {{"Ceny", c.ceny}});
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>("");
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        framework::EXECQFRAP(123, testing::kDocument, 1);
        EXPECT_FALSE(texts(c.control).empty());
    }
    framework::clearReportRegistry();
}

}  // namespace
}  // namespace qv::stock
