// The order list (206) on the small order company: the article condition rewrite and the sort
// orders, the document registers' default condition with and without a list condition, the
// orders access condition on the count and the list alike, the position counts and totals, the
// bold column, and the page breaks.

#include <gtest/gtest.h>

#include "orders/lista_zamowien.h"
#include "tests/orders/order_fixture.h"

namespace qv::orders {
namespace {

using temba::glo;
using testing::OrderFixture;
using Texts = std::vector<std::string>;

TEST(ListaZamowienCondition, AnArticleConditionBecomesASubqueryOnThePositions) {
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"A.ID_ARTYKULU=12 AND A.ID_MAGAZYNU=1",
         "A.ID_MAGAZYNU=1 AND A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia "
         "p where P.ID_ARTYKULU=12 )"},
        // Found in any case; the texts keep theirs.
        {"a.id_artykulu=7 and a.data>82000",
         "a.data>82000 AND A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia p "
         "where P.id_artykulu=7 )"},
        // An article condition alone is the subquery alone.
        {"A.ID_ARTYKULU=12",
         "A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia p where "
         "P.ID_ARTYKULU=12)"},
        // Other conditions are left as they are.
        {" A.ID_MAGAZYNU=1 and A.NUMER like 'ZO%'", " A.ID_MAGAZYNU=1 and A.NUMER like 'ZO%'"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listConditionForArticle(c.given), c.expected) << c.given;
    }
}

TEST(ListaZamowienCondition, OrderChoosesTheKeyOrAnSqlSortList) {
    const struct {
        const char* order;
        const char* sortedBy;
    } cases[] = {
        {"1", "A.ID_MAGAZYNU,A.DATA"},
        {"3", "A.ID_MAGAZYNU,A.DATA_REALIZACJI"},
        {"2", "A.ID_MAGAZYNU,A.NUMER"},
        {"", "A.ID_MAGAZYNU,A.NUMER"},
        {"A.NAZWA, A.DATA desc", "A.NAZWA, A.DATA desc"},
        // Anything else never reaches SQL.
        {"A.NUMER; delete from zamowienie", "A.ID_MAGAZYNU,A.NUMER"},
        {"(select 1)", "A.ID_MAGAZYNU,A.NUMER"},
        {"A.NUMER--", "A.ID_MAGAZYNU,A.NUMER"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listSortOrder(c.order), c.sortedBy) << c.order;
    }
}

// Warehouse 1 holds "ZO 1/12/2026" (three positions), "ZO 2/12/2026" (one) and here also an
// order without positions; one order lies outside the date range; warehouse 2 has its own.
class ListaZamowienTest : public OrderFixture {
  protected:
    void SetUp() override {
        OrderFixture::SetUp();
        sql("update ZAMOWIENIE set ZALICZKA = 100 where ID_ZAMOWIENIA = 300;"
            "update ZAMOWIENIE set DATA_REALIZACJI = 82547 where ID_ZAMOWIENIA = 301;"
            "insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, DATA, "
            "DATA_REALIZACJI, ID_KONTRAHENTA, WARTOSC_NETTO, WARTOSC_BRUTTO, ZALICZKA) values "
            "(303, 1, 1, 'O', 'ZO 3/12/2026', 82533, 82540, 21, 0, 0, 0.5),"
            "(304, 1, 1, 'O', 'ZO 9/11/2026', 82500, 82510, 21, 7, 8.61, 0);");
        glo().DATA_OD = 82530;
        glo().DATA_DO = 0;
        glo().ZAKRESOPIS = "od 13.12.2026";
        options.BOLD_NAZWA = 0;
    }
    int run(const char* kontekst, const char* filtrSql, const char* order = "",
            const std::string& script = {}) {
        auto& params = temba::parametryRaportu();
        params.KONTEKST = kontekst;
        params.FILTRSQL = filtrSql;
        params.ORDER = order;
        return print(Lista_zamowien_rap, "", script);
    }
};

TEST_F(ListaZamowienTest, TheDocumentRegistersListTheWarehouseInTheDateRange) {
    run("REJ_DOK", "");
    EXPECT_EQ(texts("ZAMV:NUMER"), (Texts{"ZO 1/12/2026", "ZO 2/12/2026", "ZO 3/12/2026"}));
    EXPECT_EQ(texts("ZAMV:NAZWA"), (Texts{"Kowalski", "Kowalski", "Nowak"}));
    EXPECT_EQ(texts("ILE_POZ"), (Texts{"3", "1", "0"}));
    EXPECT_EQ(texts("SUMA_NETTO"), (Texts{"881,50"}));
    EXPECT_EQ(texts("SUMA_BRUTTO"), (Texts{"1 084,25"}));
    EXPECT_EQ(texts("SUMA_ZALICZEK"), (Texts{"100,50"}));
    EXPECT_EQ(texts("NAGZAMOWIENIA"), (Texts{"Rejestr zamówień"}));
    EXPECT_EQ(texts("MAGAZYNOPIS"), (Texts{"MG  (Magazyn główny)"}));
    EXPECT_EQ(texts("NFIRMY"), (Texts{"Alfa"}));
    EXPECT_TRUE(texts("STRING_FILTR").empty()) << "no list condition, no note";
    EXPECT_TRUE(texts("UWAGI").empty() || texts("UWAGI") == Texts{""});
    EXPECT_EQ(screen_->progress, "3/3");
    // The condition the run made stays in the group, an open end read as 99999.
    EXPECT_EQ(temba::parametryRaportu().FILTRSQL.str(),
              " a.id_magazynu=1 and a.data between 82530 and 99999");
    EXPECT_EQ(glo().SUBJECT, "Rejestr zamówień");
    EXPECT_EQ(texts("STRING7").size(), pages_.pages.size());
    EXPECT_TRUE(
        texts("STRING7")[0].starts_with("Wydrukowano z programu Tovarix dla Windows (wersja "))
        << texts("STRING7")[0];
}

TEST_F(ListaZamowienTest, AListConditionIsUsedAsItIsWithTheNote) {
    // Longer than 17 characters: the list's own; the warehouse and range are not added.
    run("REJ_DOK", " A.NUMER like 'ZO 1/%'", "1");
    EXPECT_EQ(texts("ZAMV:NUMER"), (Texts{"ZO 1/12/2026", "ZO 1/12/2026"}));
    EXPECT_EQ(texts("STRING_FILTR"), (Texts{"Uwaga! Ustawiono filtry danych w programie."}));
    EXPECT_EQ(temba::parametryRaportu().FILTRSQL.str(), " A.NUMER like 'ZO 1/%'");

    // An article condition lists the orders with a position of the article, and the rewritten
    // condition stays in the group.
    run("", "A.ID_ARTYKULU=101 AND A.ID_MAGAZYNU=1");
    EXPECT_EQ(texts("ZAMV:NUMER"), (Texts{"ZO 1/12/2026"}));
    EXPECT_EQ(temba::parametryRaportu().FILTRSQL.str(),
              "A.ID_MAGAZYNU=1 AND A.ID_ZAMOWIENIA in (select P.id_zamowienia from "
              "pozycja_zamowienia p where P.ID_ARTYKULU=101 )");

    // Seventeen characters or fewer is no list condition, each Polish letter counted once.
    run("REJ_DOK", "A.NUMER<>'Łęcką'");
    EXPECT_TRUE(texts("STRING_FILTR").empty());
    EXPECT_EQ(texts("ZAMV:NUMER"), (Texts{"ZO 1/12/2026", "ZO 2/12/2026", "ZO 3/12/2026"}));
}

TEST_F(ListaZamowienTest, TheSortOrderComesFromTheCallingList) {
    const struct {
        const char* order;
        Texts numbers;
    } cases[] = {
        {"3", {"ZO 3/12/2026", "ZO 1/12/2026", "ZO 2/12/2026"}},
        {"A.NAZWA desc, A.NUMER", {"ZO 3/12/2026", "ZO 1/12/2026", "ZO 2/12/2026"}},
        {"", {"ZO 1/12/2026", "ZO 2/12/2026", "ZO 3/12/2026"}},
    };
    for (const auto& c : cases) {
        run("REJ_DOK", "", c.order);
        EXPECT_EQ(texts("ZAMV:NUMER"), c.numbers) << c.order;
    }
}

TEST_F(ListaZamowienTest, TheAccessConditionLimitsTheCountAndTheListAlike) {
    // A list condition with "or" is limited as a whole.
    for (const char* filtr : {"",
                              " A.ID_MAGAZYNU=1 and A.NUMER like 'ZO 1/%' or A.ID_MAGAZYNU=1 and "
                              "A.NUMER like 'ZO 3/%'"}) {
        SCOPED_TRACE(filtr);
        temba::filtryDostepu().ZAMOWIENIA = "a.ID_KONTRAHENTA=21";
        run("REJ_DOK", filtr);
        temba::filtryDostepu().ZAMOWIENIA.clear();
        EXPECT_EQ(texts("ZAMV:NUMER"), (Texts{"ZO 3/12/2026"}));
        EXPECT_EQ(screen_->progress, "1/1");
        EXPECT_EQ(texts("UWAGI"),
                  (Texts{"UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla "
                         "obecnie zalogowanego użytkownika."}));
    }
}

TEST_F(ListaZamowienTest, NoOrderOpensNoReport) {
    EXPECT_EQ(run("", " A.NUMER='nie ma takiego'", "", "answer\n"), 2);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(shown("Nothing to Preview."));
}

TEST_F(ListaZamowienTest, TheBoldColumnAndTheTotalsFollowTheOptions) {
    options.BOLD_NAZWA = 4;
    options.SUMA = 0;
    run("REJ_DOK", "");
    for (const auto& text : pages_.texts("ZAMV:NAZWA")) {
        EXPECT_TRUE(text.font.bold);
    }
    for (const auto& text : pages_.texts("ZAMV:NUMER")) {
        EXPECT_FALSE(text.font.bold);
    }
    EXPECT_TRUE(texts("SUMA_NETTO").empty());
    EXPECT_EQ(bands().back(), "LINIA_KONCOWA");
}

TEST_F(ListaZamowienTest, ALongListBreaksUnderAClosingRuleAndRepeatsTheCaptions) {
    for (int i = 0; i < 60; ++i) {
        sql("insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, DATA, "
            "ID_KONTRAHENTA, WARTOSC_NETTO, WARTOSC_BRUTTO) values (" +
            std::to_string(400 + i) + ", 1, 1, 'O', 'ZX " + std::to_string(100 + i) +
            "', 82540, 20, 1, 1.23)");
    }
    run("REJ_DOK", "");
    ASSERT_GE(pages_.pages.size(), 2u);
    EXPECT_EQ(texts("ZAMV:NUMER").size(), 63u);
    std::size_t captions = 0;
    std::size_t breaks = 0;
    for (const std::string& band : bands()) {
        captions += band == "MASTER_HEADER" ? 1 : 0;
        breaks += band == "PODSUMOWANIE_STRONY" ? 1 : 0;
    }
    EXPECT_EQ(breaks, pages_.pages.size() - 1);
    EXPECT_EQ(captions, pages_.pages.size());
    EXPECT_EQ(texts("SUMA_NETTO"), (Texts{"941,50"}));
}

}  // namespace
}  // namespace qv::orders
