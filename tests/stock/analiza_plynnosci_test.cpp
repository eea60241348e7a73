// The delivery liquidity analysis (report 50) on two small stored analyses in a private
// in-memory database with the whole schema: the sort text's "-" turned into " DESC", the
// statements built from the parts present, the article rows of the analysis asked for only, the
// delivery rows by "PozycjeDostaw" (0, 1, 2) with their layouts, totals of the article rows, a
// failed statement, and the text twin's flags.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "stock/analiza_plynnosci.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::stock {
namespace {

using Texts = std::vector<std::string>;
using Keys = std::vector<std::pair<std::string, std::string>>;
using warehouse_docs::testing::trimmed;

constexpr double kReport = 50;

// Analysis 1 (warehouse 2's) holds the drill (two deliveries, 4 of 10 left, 200,00), the hammer
// (sold out, no delivery row) and the grinder (1 left, 75,50, one delivery); analysis 2 holds the
// drill again with other figures and a delivery of its own.
constexpr const char* kAnalizy = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT) values (1, 1, 'szt'), (2, 1, 'kg');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA)
values (10, 1, 'Hurtownia Mazur'), (11, 1, 'Narzędzia Nowak');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, ID_JEDNOSTKI, ID_MAGAZYNU)
values (101, 1, 'Wiertarka', 'W-1', 1, 2), (102, 1, 'Młotek', 'M-2', 1, 2),
       (103, 1, 'Szlifierka', 'S-3', 2, 2);
insert into ANALIZA_PLYNNOSCI (ID_ANALIZY, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA)
values (1, 1, 2, 'AP 1/2026', 82530), (2, 1, 2, 'AP 2/2026', 82535);
insert into ANALIZA_PLYNNOSCI_POZ (ID_POZYCJI, ID_ANALIZY, ID_ARTYKULU, SUMA_PRZYCHODOW,
    CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW, WARTOSC_DOSTAW)
values (1, 1, 101, 10, 5, 20, 4, 200.00),
       (2, 1, 102, 30, 2, 40, 0, 0),
       (3, 1, 103, 2.5, 12, 3, 1, 75.50),
       (4, 2, 101, 7, 9, 11, 3, 150.00);
insert into ANALIZA_PLYNNOSCI_POZ_DOST (ID_POZYCJI, ID_ANALIZY, ID_ARTYKULU, ID_POZ_DOK_MAG,
    DATA_DOSTAWY, ID_DOSTAWCY, SUMA_PRZYCHODOW, CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW,
    WARTOSC_DOSTAW)
values (1, 1, 101, 501, 82510, 11, 4, 8, 10, 3, 150.00),
       (2, 1, 101, 500, 82500, 10, 6, 5, 20, 1, 50.00),
       (3, 1, 103, 502, 82505, 10, 2.5, 12, 3, 1, 75.50),
       (4, 2, 101, 503, 82520, 10, 7, 9, 11, 3, 150.00);
)sql";

class AnalizaPlynnosciTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_analiza_plynnosci", kAnalizy);
        temba::glo().WERSJABAZY = "3.1.8610";
        siblings::clearSiblingCalls();
        now_ = std::make_unique<ScopedNow>(82540, 1);
    }
    void TearDown() override { closeCompany(); }

    // Runs the analysis as a preview with "PozycjeDostaw" saved as given (none: a new
    // variant) and the user's script; the response.
    int print(double analysis, const char* pozycjeDostaw = nullptr,
              const std::string& script = {}) {
        vorrun::INICJUJWARIANT(kReport, 0);
        if (pozycjeDostaw != nullptr) {
            vorrun::ZAPISZWARTOSCPARAMETRU("PozycjeDostaw", pozycjeDostaw);
        }
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        AnalizaPlynnosci_Rap(1, analysis);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    // The calling list's filter, its ready condition and its order.
    static void list(const char* filtr, const char* filtrSql, const char* order) {
        auto& p = temba::parametryRaportu();
        p.FILTR = filtr;
        p.FILTRSQL = filtrSql;
        p.ORDER = order;
    }

    Texts texts(std::string_view control) const {
        Texts out;
        for (const std::string& text : pages_.textsOf(control)) {
            const std::size_t first = text.find_first_not_of(' ');
            out.push_back(first == std::string::npos ? std::string() : trimmed(text.substr(first)));
        }
        return out;
    }
    std::string text(std::string_view control) const {
        const Texts all = texts(control);
        return all.size() == 1 ? all.front() : std::to_string(all.size()) + " texts";
    }
    // The bands in print order, told by the first control each prints.
    Texts bands() const {
        static const std::pair<const char*, const char*> kFirst[] = {
            {"STRING_WYDRUKOWANO", "NAGLOWEKDOKUMENTU"},
            {"BOX1", "NAGLOWEKPOZYCJI"},
            {"LP", "POZYCJE"},
            {"STRING_D_DOSTAWCA", "NAGLOWEKPOZYCJI2"},
            {"D:DOSTAWCA", "POZYCJE2"},
            {"LINEDUCH2", "PODSUMOWANIE"},
        };
        Texts out;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        for (const auto& [control, band] : kFirst) {
                            if (i.control == control) {
                                out.push_back(band);
                            }
                        }
                    },
                    item);
            }
        }
        return out;
    }
    // The line of a control as printed: its left end and length; none when hidden.
    std::vector<std::pair<int, int>> lines(std::string_view control) const {
        std::vector<std::pair<int, int>> out;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                if (const auto* line = std::get_if<report::LineItem>(&item);
                    line != nullptr && line->control == control) {
                    out.emplace_back(line->x1, line->x2 - line->x1);
                }
            }
        }
        return out;
    }
    bool told(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
    std::unique_ptr<ScopedNow> now_;
};

TEST(AnalizaPlynnosciSql, EachMinusBecomesDescAfterItsField) {
    const struct {
        const char* sort;
        const char* expected;
    } cases[] = {
        {"-A.NAZWA", "A.NAZWA DESC"},
        {"A.NAZWA,-A.STAN_DOSTAW", "A.NAZWA,A.STAN_DOSTAW DESC"},
        {"-A.NAZWA,A.STAN_DOSTAW", "A.NAZWA DESC,A.STAN_DOSTAW"},
        {"-A.NAZWA,-A.STAN_DOSTAW", "A.NAZWA DESC,A.STAN_DOSTAW DESC"},
        {"A.NAZWA,A.ID_ARTYKULU", "A.NAZWA,A.ID_ARTYKULU"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(descendingSort(c.sort), c.expected) << c.sort;
    }
}

// The statements are built from the parts present: the list's filter, its ready condition and
// the analysis asked for, and an order only when the list gives one.
TEST(AnalizaPlynnosciSql, StatementsFromThePartsPresent) {
    const std::string select =
        "select a.nazwa,a.indeks_katalogowy,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,"
        "a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW,a.id_artykulu from "
        "ANALIZA_PLYNNOSCI_POZ_V a where ";
    const struct {
        const char* filtr;
        const char* filtrSql;
        const char* order;
        const char* where;
        const char* orderBy;
    } cases[] = {
        {"", "", "", "a.id_analizy=7", ""},
        {"", "+", " ", "a.id_analizy=7", ""},
        {"ANAP:STAN_DOSTAW>0", "", "-ANAP:WARTOSC_DOSTAW", "A.STAN_DOSTAW>0 and a.id_analizy=7",
         " order by A.WARTOSC_DOSTAW DESC"},
        {"", "+a.CZAS_SPRZED>10", "ANAP:NAZWA", "a.CZAS_SPRZED>10 and a.id_analizy=7",
         " order by A.NAZWA"},
        {"ANAP:STAN_DOSTAW>0", "+a.CZAS_SPRZED>10", "ANAP:NAZWA,-ANAP:STAN_DOSTAW",
         "A.STAN_DOSTAW>0 and a.CZAS_SPRZED>10 and a.id_analizy=7",
         " order by A.NAZWA,A.STAN_DOSTAW DESC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filtr) + "|" + c.filtrSql + "|" + c.order);
        const AnalizaPlynnosciRows rows = analizaPlynnosciRows(c.filtr, c.filtrSql, c.order, 7);
        EXPECT_EQ(analizaPlynnosciArticlesSql(rows), select + c.where + c.orderBy);
        EXPECT_EQ(analizaPlynnosciCountSql(rows),
                  std::string("select count(*) from analiza_plynnosci_poz_v a where ") + c.where);
    }
    EXPECT_EQ(analizaPlynnosciDeliveriesSql(7, 101),
              "select a.data_dostawy,a.dostawca,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,"
              "a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW from "
              "ANALIZA_PLYNNOSCI_POZ_DOST_V a where  a.id_analizy=7 and a.id_artykulu=101 order by "
              "a.data_dostawy");
    EXPECT_EQ(analizaPlynnosciWarehouseSql(2),
              "select m.nazwa,m.symbol from magazyn m where m.id_magazynu=2");
}

// Articles only (a new variant): the analysis's own rows in the list's order, numbered, with the
// totals of their stock and value; LINEDUCH hidden and LINEDUCH2 across the page.
TEST_F(AnalizaPlynnosciTest, ArticleRowsOfTheAnalysisAskedForWithTheirTotals) {
    list("", "", "ANAP:NAZWA");
    EXPECT_EQ(print(1), temba::RequestCancelled);  // the preview closed without printing
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "POZYCJE", "POZYCJE",
                              "POZYCJE", "PODSUMOWANIE"}));
    EXPECT_EQ(text("STRING_TYTUL"), "Analiza płynności sprzedaży towarów");
    EXPECT_EQ(text("DATA_WYDRUKU"), "23.12.2026");
    // The current warehouse, whatever warehouse the analysis is of.
    EXPECT_EQ(text("MAGAZYN"), "MG (Magazyn główny)");
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(texts("NAZWA"), (Texts{"Młotek", "Szlifierka", "Wiertarka"}));
    EXPECT_EQ(texts("INDEKS_KATALOGOWY"), (Texts{"M-2", "S-3", "W-1"}));
    EXPECT_EQ(texts("SUMA_PRZYCHODOW"), (Texts{"30,0000", "2,5000", "10,0000"}));
    EXPECT_EQ(texts("SKROT"), (Texts{"szt", "kg", "szt"}));
    EXPECT_EQ(texts("CZAS_DO_PIERW_SPRZED"), (Texts{"2", "12", "5"}));
    EXPECT_EQ(texts("CZAS_SPRZED"), (Texts{"40", "3", "20"}));
    EXPECT_EQ(texts("STAN_DOSTAW"), (Texts{"0,0000", "1,0000", "4,0000"}));
    EXPECT_EQ(texts("WARTOSC_DOSTAW"), (Texts{"0,00", "75,50", "200,00"}));
    EXPECT_EQ(text("RAZEM_STAN_DOSTAW"), "5,0000");
    EXPECT_EQ(text("RAZEM_WARTOSC_DOSTAW"), "275,50");
    EXPECT_TRUE(lines("LINEDUCH").empty());
    EXPECT_EQ(lines("LINEDUCH2"), (std::vector<std::pair<int, int>>{{500, 7268}}));
    EXPECT_EQ(text("GLO:WYDRUKOWANOZPROGRAMU"),
              "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0)");
    EXPECT_EQ(text("CPCSPGOFPGSTR"), "1");

    // The other analysis: its one row alone.
    print(2);
    EXPECT_EQ(texts("NAZWA"), (Texts{"Wiertarka"}));
    EXPECT_EQ(text("RAZEM_WARTOSC_DOSTAW"), "150,00");
}

// "PozycjeDostaw" 1: each article is followed by its deliveries of this analysis, by date, under
// their heading (none for an article without deliveries); the totals stay the articles'.
// LINEDUCH ends every article and LINEDUCH2 starts right of the "Lp." column.
TEST_F(AnalizaPlynnosciTest, DeliveryRowsUnderEachArticleWhenAskedFor) {
    list("", "", "-ANAP:NAZWA");
    print(1, "1");
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "POZYCJE", "NAGLOWEKPOZYCJI2",
                              "POZYCJE2", "POZYCJE2", "POZYCJE", "NAGLOWEKPOZYCJI2", "POZYCJE2",
                              "POZYCJE", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("NAZWA"), (Texts{"Wiertarka", "Szlifierka", "Młotek"}));
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(texts("D:DOSTAWCA"),
              (Texts{"Hurtownia Mazur", "Narzędzia Nowak", "Hurtownia Mazur"}));
    EXPECT_EQ(texts("D:DATA_DOSTAWY"), (Texts{"13.11.2026", "23.11.2026", "18.11.2026"}));
    EXPECT_EQ(texts("D:SUMA_PRZYCHODOW"), (Texts{"6,0000", "4,0000", "2,5000"}));
    EXPECT_EQ(texts("D:SKROT"), (Texts{"szt", "szt", "kg"}));
    EXPECT_EQ(texts("D:CZAS_DO_PIERW_SPRZED"), (Texts{"5", "8", "12"}));
    EXPECT_EQ(texts("D:CZAS_SPRZED"), (Texts{"20", "10", "3"}));
    EXPECT_EQ(texts("D:STAN_DOSTAW"), (Texts{"1,0000", "3,0000", "1,0000"}));
    EXPECT_EQ(texts("D:WARTOSC_DOSTAW"), (Texts{"50,00", "150,00", "75,50"}));
    EXPECT_EQ(text("STRING_D_DOSTAWCA"), "2 texts");
    EXPECT_EQ(text("RAZEM_STAN_DOSTAW"), "5,0000");
    EXPECT_EQ(text("RAZEM_WARTOSC_DOSTAW"), "275,50");
    EXPECT_EQ(lines("LINEDUCH").size(), 3u);
    EXPECT_EQ(lines("LINEDUCH2"), (std::vector<std::pair<int, int>>{{865, 6903}}));

    // Analysis 2's drill shows its own delivery only.
    print(2, "1");
    EXPECT_EQ(texts("D:DATA_DOSTAWY"), (Texts{"03.12.2026"}));
}

// Any value but 1 prints the articles alone with the rule across the page.
TEST_F(AnalizaPlynnosciTest, AnyOtherValuePrintsTheArticlesOnly) {
    list("", "", "ANAP:NAZWA");
    for (const char* value : {"0", "2"}) {
        SCOPED_TRACE(value);
        print(1, value);
        EXPECT_TRUE(texts("D:DOSTAWCA").empty());
        EXPECT_EQ(texts("NAZWA").size(), 3u);
        EXPECT_TRUE(lines("LINEDUCH").empty());
        EXPECT_EQ(lines("LINEDUCH2"), (std::vector<std::pair<int, int>>{{500, 7268}}));
    }
}

// The list's condition and order: "ANAP:" names on the view, the ready condition joined, no
// sort the view's own order; the count of the progress bar is of the same rows.
TEST_F(AnalizaPlynnosciTest, TheListsConditionAndOrderLead) {
    list("ANAP:STAN_DOSTAW>0", "+a.CZAS_SPRZED<15", "");
    auto counting = std::make_shared<qv::testing::CountingScreen>("");
    {
        vorrun::INICJUJWARIANT(kReport, 0);
        pages_ = warehouse_docs::testing::KeptPages{};
        win::ScreenScope screen(counting);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        AnalizaPlynnosci_Rap(1, 1);
    }
    EXPECT_EQ(texts("NAZWA"), (Texts{"Szlifierka"}));
    EXPECT_EQ(counting->progress, "1/1");
    EXPECT_EQ(text("RAZEM_WARTOSC_DOSTAW"), "75,50");
}

// A failed statement shows the driver's text in the stop dialog: going on prints the headings
// and zero totals, stopping prints nothing.
TEST_F(AnalizaPlynnosciTest, AFailedStatementIsShownAndTheUserChooses) {
    list("ANAP:NIEMA=1", "", "");
    print(1, "0", "answer No\nanswer No\n");
    EXPECT_TRUE(told("NIEMA")) << "the driver's text names the unknown column";
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "PODSUMOWANIE"}));
    EXPECT_EQ(text("RAZEM_WARTOSC_DOSTAW"), "0,00");

    EXPECT_EQ(print(1, "0", "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

// A failed delivery statement is shown too; going on prints the article without deliveries.
TEST_F(AnalizaPlynnosciTest, AFailedDeliveryStatementIsShown) {
    sql("drop view ANALIZA_PLYNNOSCI_POZ_DOST_V");
    list("", "", "ANAP:NAZWA");
    print(2, "1", "answer No\n");
    EXPECT_TRUE(told("ANALIZA_PLYNNOSCI_POZ_DOST_V"));
    EXPECT_EQ(texts("NAZWA"), (Texts{"Wiertarka"}));
    EXPECT_TRUE(texts("D:DOSTAWCA").empty());
    EXPECT_EQ(text("RAZEM_WARTOSC_DOSTAW"), "150,00");
}

// Text mode: every band at 100 columns with its height; the heading with the flags 1 and 0,
// every other band 0 and 1.
TEST_F(AnalizaPlynnosciTest, TextTwinFlags) {
    temba::glo().DRUKUJTEKSTOWO = 2;
    list("", "", "ANAP:NAZWA");
    print(1, "1");
    std::string calls;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        calls += call + "\n";
    }
    for (const char* expected : {
             "ANALIZUJRAPORTTXT(NAGLOWEKDOKUMENTU,100,1000,1,0)\n",
             "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI,100,420,0,1)\n",
             "ANALIZUJRAPORTTXT(POZYCJE,100,230,0,1)\n",
             "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI2,100,190,0,1)\n",
             "ANALIZUJRAPORTTXT(POZYCJE2,100,190,0,1)\n",
             "ANALIZUJRAPORTTXT(PODSUMOWANIE,100,330,0,1)\n",
         }) {
        EXPECT_NE(calls.find(expected), std::string::npos) << expected << calls;
    }
}

}  // namespace
}  // namespace qv::stock
