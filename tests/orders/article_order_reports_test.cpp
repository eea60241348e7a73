// The two article order reports on the small order company: orders and reservations per
// article (208) with its columns, totals, decimal commas, second field and article set; the
// order history of an article (209) with its signs, sums, forecast and summary kept on one
// page; and, for both, the filter note and the failures.

#include <gtest/gtest.h>

#include "orders/historia_zamowien.h"
#include "orders/lista_zamowien.h"
#include "orders/stan_zamowien_dla_asort.h"
#include "platform/kit/fonts.h"
#include "tests/orders/order_fixture.h"

namespace qv::orders {
namespace {

using temba::glo;
using testing::OrderFixture;
using Texts = std::vector<std::string>;

// The articles kept in warehouse 1 with their base units, stock (10 as receipts less issues
// leave it, a little off) and reservations; a service;
// an article whose unit is an alternative one of another article (no base unit); an order to
// a supplier in warehouse 1; a position in another registration mode, which counts nowhere.
constexpr const char* kMagazyn = R"sql(
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK, ID_ARTYKULU)
values (1, 1, 'szt', 'sztuka', 1, null), (2, 1, 'kg', 'kilogram', 1, null),
       (3, 1, 'karton', 'karton 12 szt', 12, 100);
update ARTYKUL set ID_MAGAZYNU = 1, RODZAJ = 'Towar', ILOSC_EDYTOWANA = 0, ZAREZERWOWANO = 0,
       ID_JEDNOSTKI = 1;
update ARTYKUL set STAN = 9.99999999999996 where ID_ARTYKULU = 100;
update ARTYKUL set STAN = 12.5, ID_JEDNOSTKI = 2 where ID_ARTYKULU = 102;
update ARTYKUL set STAN = 0 where ID_ARTYKULU = 101;
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, INDEKS_KATALOGOWY, ID_MAGAZYNU,
                     RODZAJ, STAN, ID_JEDNOSTKI)
values (103, 1, 'Montaż', '', 'K-103', 1, 'Usługa', 0, 1),
       (104, 1, 'Wkręt w kartonach', '', 'K-104', 1, 'Towar', 3, 3);
update POZYCJA_ZAMOWIENIA set ZAMOWIONO = 2, ZAREZERWOWANO = 1, DO_REZERWACJI = 0.25
    where ID_POZYCJI_ZAMOWIENIA = 3011;
update POZYCJA_ZAMOWIENIA set ZAREZERWOWANO = 1, DO_REZERWACJI = 0 where ID_POZYCJI_ZAMOWIENIA = 3001;
update ZAMOWIENIE set STATUS = 'Otwarte';
insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, DATA,
                        DATA_REALIZACJI, ID_KONTRAHENTA, STATUS)
values (303, 1, 1, 'D', 'ZD 1/12/2026', 82530, 82535, 21, 'Otwarte');
insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, ID_ARTYKULU, TYP,
                                ZAMOWIONO, ZREALIZOWANO, TRYBREJESTRACJI)
values (3031, 303, 100, 2, 5, 2, 0), (3032, 300, 102, 1, 100, 0, 1);
)sql";

class ArticleReportTest : public OrderFixture {
  protected:
    void SetUp() override {
        OrderFixture::SetUp();
        sql(kMagazyn);
        glo().ZAKRESOPIS = "grudzień 2026";
    }
    int run(const std::function<void(std::uint8_t)>& report, const char* filtrSql,
            const char* order = "", double idLong = 0, const std::string& script = {}) {
        auto& params = temba::parametryRaportu();
        params.FILTRSQL = filtrSql;
        params.ORDER = order;
        params.ID_LONG = idLong;
        return print(report, "", script);
    }
};

// Every caption of the three order reports, measured with the printing fonts, fits inside
// its cell ("Stan magazynu", "Prognozowany", "Zarezerwowano" in bold in narrow columns).
TEST(OrderReportLayouts, EveryCaptionFitsItsCell) {
    const struct {
        const char* report;
        const report::Layout& layout;
    } layouts[] = {{"206", listaZamowienLayout()},
                   {"208", stanZamowienLayout()},
                   {"209", historiaZamowienLayout()}};
    for (const auto& l : layouts) {
        for (const report::Band& band : l.layout.bands) {
            for (const report::Control& control : band.controls) {
                if (control.literal) {
                    EXPECT_LE(kit::textWidth(control.text, control.font.value_or(l.layout.font)),
                              control.at.width)
                        << l.report << " " << band.name << " " << control.text;
                }
            }
        }
    }
}

using StanZamowienTest = ArticleReportTest;

TEST_F(StanZamowienTest, EachArticleShowsItsOrdersReservationsAndForecast) {
    run(Stan_zamowien_dla_asort, "");
    // The service and the article without a base unit are left out; the position in another
    // registration mode counts nowhere; whole numbers print without decimals, fractions with a
    // comma.
    EXPECT_EQ(texts("GW:P1"), (Texts{"Młotowiertarka akumulatorowa SDS Plus", "Śruba",
                                     "Wiertarka udarowa WU-750"}));
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(texts("GW:P2"), (Texts{"szt", "kg", "szt"}));
    EXPECT_EQ(texts("GW:P3"), (Texts{"0", "12,5", "10"}));
    EXPECT_EQ(texts("GW:P4"), (Texts{"0", "1", "3"}));     // suppliers will deliver
    EXPECT_EQ(texts("GW:P5"), (Texts{"2,5", "0", "3"}));   // customers will collect
    EXPECT_EQ(texts("GW:P6"), (Texts{"0", "0", "2"}));     // reserved
    EXPECT_EQ(texts("GW:P7"), (Texts{"0", "0", "0,25"}));  // still to reserve
    EXPECT_EQ(texts("GW:P20"), (Texts{"-2,5", "13,5", "10"}));
    EXPECT_EQ(texts("GW:P13"), (Texts{"22,5"}));
    EXPECT_EQ(texts("GW:P14"), (Texts{"4"}));
    EXPECT_EQ(texts("GW:P15"), (Texts{"5,5"}));
    EXPECT_EQ(texts("GW:P16"), (Texts{"2"}));
    EXPECT_EQ(texts("GW:P17"), (Texts{"0,25"}));
    EXPECT_EQ(texts("GW:P21"), (Texts{"21"}));
    EXPECT_EQ(texts("NAGRAPORTU"), (Texts{"Sumaryczne stany zamówień i rezerwacji"}));
    // The default order prints the name continuation under the name, without a caption, and
    // no line for a blank one.
    EXPECT_EQ(texts("GW:P12"), (Texts{"z zestawem wierteł i latarką", "z walizką"}));
    EXPECT_TRUE(texts("DRUGIE_POLE").empty() || texts("DRUGIE_POLE") == Texts{""});
    EXPECT_TRUE(texts("STRING_FILTR").empty());
    EXPECT_EQ(screen_->progress, "1/4");
    // The defaults stay in the group; the report sets no e-mail globals.
    EXPECT_EQ(temba::parametryRaportu().FILTRSQL.str(), stanZamowienDefaultSet(1));
    EXPECT_EQ(temba::parametryRaportu().ORDER.str(), "A.ID_MAGAZYNU,A.NAZWA");
    EXPECT_EQ(glo().SUBJECT, "");
}

TEST_F(StanZamowienTest, TheStatementIsTheGroupedOneOverTheArticleSet) {
    EXPECT_EQ(
        stanZamowienStatement(stanZamowienDefaultSet(1), "A.ID_MAGAZYNU,A.NAZWA"),
        "select a.nazwa as p1,j.skrot as p2,a.stan as p3,sum(case when pz.typ=2 then "
        "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p4,sum(case when pz.typ=1 then "
        "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p5,sum(case when pz.typ=1 then "
        "pz.ZAREZERWOWANO else 0 end) as p6,sum(case when pz.typ=1 then pz.DO_REZERWACJI else 0 "
        "end) as p7,(a.stan-a.ilosc_edytowana-a.zarezerwowano) as p8,sum(case when pz.typ=2 then "
        "pz.ZAMOWIONO else 0 end) as p9,sum(case when pz.typ=1 then pz.ZAMOWIONO else 0 end) as "
        "p10,a.RODZAJ as p11,A.NAZWA2 as p12 from Jednostka J,Artykul A left join "
        "POZYCJA_ZAMOWIENIA pz on (a.id_artykulu=pz.id_artykulu and pz.trybrejestracji=0) where  "
        "j.id_jednostki=a.id_jednostki and j.ID_ARTYKULU is null and a.id_artykulu in  (select "
        "a.id_artykulu from ANALIZA_ILOSCIOWA_ARTYKULOW_ZAM_V A where A.ID_MAGAZYNU=1 and "
        "A.Rodzaj<>'Usługa') GROUP BY "
        "a.ID_ARTYKULU,A.STAN,A.ILOSC_EDYTOWANA,A.ZAREZERWOWANO,A.RODZAJ,A.NAZWA,j.skrot,A.id_"
        "magazynu,A.PLU,A.NAZWA2,A.INDEKS_HANDLOWY,A.INDEKS_KATALOGOWY,A.NAZWA2 ORDER BY "
        "A.ID_MAGAZYNU,A.NAZWA");
}

TEST_F(StanZamowienTest, TheSortOrderChoosesTheSecondField) {
    const struct {
        const char* order;
        const char* column;
        const char* caption;
    } cases[] = {
        {"A.INDEKS_HANDLOWY,A.INDEKS_KATALOGOWY", "A.INDEKS_HANDLOWY", "Indeks handlowy"},
        {"A.INDEKS_KATALOGOWY,A.PLU", "A.INDEKS_KATALOGOWY", "Indeks katalogowy"},
        {"A.PLU", "A.PLU", "Numer PLU"},
        // The later of "PLU", "KOD_KRESKOWY", "NAZWA_ORYG" wins, in this order.
        {"A.NAZWA_ORYG,A.PLU", "A.NAZWA_ORYG", "Nazwa oryginalna"},
        {"A.KOD_KRESKOWY,A.PLU", "A.KOD_KRESKOWY", "Kod kreskowy"},
        // The search is case-sensitive.
        {"a.indeks_katalogowy", "A.NAZWA2", ""},
        {"A.ID_MAGAZYNU,A.NAZWA", "A.NAZWA2", ""},
    };
    for (const auto& c : cases) {
        const SecondField field = stanZamowienSecondField(c.order);
        EXPECT_EQ(field.column, c.column) << c.order;
        EXPECT_EQ(field.caption, c.caption) << c.order;
    }
    run(Stan_zamowien_dla_asort, "", "A.INDEKS_KATALOGOWY");
    EXPECT_EQ(texts("DRUGIE_POLE"), (Texts{"Indeks katalogowy"}));
    EXPECT_EQ(texts("GW:P12"), (Texts{"K-100", "K-101", "K-102"}));
}

TEST_F(StanZamowienTest, AnArticleSetOfTheListPrintsAsItComes) {
    // An article listed twice and one without its base unit: the count says 4, the statement
    // gives 2 rows, and both print.
    run(Stan_zamowien_dla_asort,
        "(select 100 union all select 100 union all select 104 union "
        "all select 102)");
    EXPECT_EQ(texts("GW:P1"), (Texts{"Śruba", "Wiertarka udarowa WU-750"}));
    EXPECT_EQ(screen_->progress, "1/4");
    EXPECT_EQ(texts("GW:P13"), (Texts{"22,5"}));
    EXPECT_EQ(texts("STRING_FILTR"), (Texts{"Uwaga! Ustawiono filtry danych w programie."}));
}

TEST_F(StanZamowienTest, AConditionOfTheDefaultsLengthStillShowsTheNote) {
    std::string other = stanZamowienDefaultSet(1);
    other.replace(other.find("<>"), 2, "!=");
    ASSERT_EQ(other.size(), stanZamowienDefaultSet(1).size());
    run(Stan_zamowien_dla_asort, other.c_str());
    EXPECT_EQ(texts("STRING_FILTR"), (Texts{"Uwaga! Ustawiono filtry danych w programie."}));
    EXPECT_EQ(texts("GW:P1").size(), 3u);

    run(Stan_zamowien_dla_asort, stanZamowienDefaultSet(1).c_str());
    EXPECT_TRUE(texts("STRING_FILTR").empty());
}

TEST_F(StanZamowienTest, AFailedStatementPrintsNothing) {
    // The article set cannot be counted; the set is counted but the rows cannot be read (the
    // driver's text between the two lines).
    const struct {
        const char* filtrSql;
        const char* order;
        const char* driverText;
    } cases[] = {
        {"(select nie_ma from artykul)", "", ""},
        {"", "A.NIE_MA", "NIE_MA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filtrSql + std::string(c.order));
        EXPECT_EQ(run(Stan_zamowien_dla_asort, c.filtrSql, c.order, 0, "answer\n"), 2);
        EXPECT_TRUE(pages_.pages.empty());
        EXPECT_TRUE(shown("Wystąpił błąd podczas przygotownia raportu!"));
        EXPECT_TRUE(shown("Proszę spróbować ponownie wykonać ten raport."));
        EXPECT_TRUE(shown(c.driverText));
    }
}

using HistoriaZamowienTest = ArticleReportTest;

TEST_F(HistoriaZamowienTest, PositionsAreSignedSummedAndForecast) {
    run(Historia_zamowien, "", "", 100);
    // Sorted by warehouse, due date, number: the supplier's order first.
    EXPECT_EQ(texts("ZAV:NUMER"), (Texts{"ZD 1/12/20", "ZO 1/12/20", "ZO 2/12/20"}));
    EXPECT_EQ(texts("ZNAK"), (Texts{"+", "-", "-"}));
    EXPECT_EQ(texts("ZAV:ZAMOWIONO"), (Texts{"5,0000", "2,0000", "2,0000"}));
    EXPECT_EQ(texts("ZAV:KONTRAHENT"), (Texts{"Nowak", "Kowalski", "Kowalski"}));
    EXPECT_EQ(texts("ZAV:STAN_ZAM"), (Texts{"O", "O", "O"}));
    // Stock 10, suppliers 5 ordered / 2 delivered, customers 4 ordered / 1 given: 10 + 3 - 3.
    EXPECT_EQ(texts("GW:P13"), (Texts{"10,0000"}));
    EXPECT_EQ(texts("GW:P14"), (Texts{"5,0000"}));
    EXPECT_EQ(texts("GW:P15"), (Texts{"2,0000"}));
    EXPECT_EQ(texts("GW:P16"), (Texts{"4,0000"}));
    EXPECT_EQ(texts("GW:P17"), (Texts{"1,0000"}));
    EXPECT_EQ(texts("GW:P18"), (Texts{"0,2500"}));
    EXPECT_EQ(texts("GW:P19"), (Texts{"2,0000"}));
    EXPECT_EQ(texts("GW:P20"), (Texts{"10,0000"}));
    EXPECT_EQ(texts("ASORTYMENT"), (Texts{"Wiertarka udarowa WU-750 z walizką"}));
    // The heading is spelt right; the subject keeps its own spelling.
    EXPECT_EQ(texts("NAGRAPORTU"), (Texts{"Historia zamówień dla asortymentu"}));
    EXPECT_TRUE(texts("STRING_FILTR").empty());
    EXPECT_EQ(screen_->progress, "1/3");
    EXPECT_EQ(temba::parametryRaportu().FILTRSQL.str(), "A.ID_MAGAZYNU=1 AND A.ID_ARTYKULU=100");
    EXPECT_EQ(temba::parametryRaportu().ORDER.str(), "A.ID_MAGAZYNU,A.DATA_REALIZACJI,A.NUMER");
    // The subject is cut to 49 characters.
    EXPECT_EQ(glo().SUBJECT, "Historia zamówień dla asortmentu Wiertarka udarow");
    const Texts order = {"LINIA_KONCOWA", "PODSUMOWANIE2"};
    const Texts all = bands();
    EXPECT_EQ(Texts(all.end() - 2, all.end()), order);
}

TEST_F(HistoriaZamowienTest, TheSummaryMovesToTheNextPageWhenItDoesNotFit) {
    // The page body is 10500 high, the heading bands 2000, a row 200: after 37 rows the
    // closing rule, the summary and twice the break rule still fit (9400 + 980); after 38 they
    // do not, and the summary starts the next page under no captions.
    const struct {
        int rows;
        std::size_t pages;
        const char* closing;
    } cases[] = {{37, 1, "LINIA_KONCOWA"}, {38, 2, "PODSUMOWANIE_STRONY"}};
    for (const auto& c : cases) {
        sql("delete from POZYCJA_ZAMOWIENIA where ID_ARTYKULU = 101");
        for (int i = 0; i < c.rows; ++i) {
            sql("insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, "
                "ID_ARTYKULU, TYP, ZAMOWIONO) values (" +
                std::to_string(5000 + i) + ", 300, 101, 1, 1)");
        }
        run(Historia_zamowien, "", "", 101);
        EXPECT_EQ(pages_.pages.size(), c.pages) << c.rows;
        const Texts all = bands();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[all.size() - 2], c.closing) << c.rows;
        EXPECT_EQ(all.back(), "PODSUMOWANIE2");
        EXPECT_EQ(texts("GW:P16"), (Texts{std::to_string(c.rows) + ",0000"}));
    }
}

TEST_F(HistoriaZamowienTest, AnArticleWithoutPositionsPrintsHeadingAndSummary) {
    run(Historia_zamowien, "", "", 104);
    EXPECT_TRUE(texts("ZAV:NUMER").empty());
    EXPECT_EQ(texts("GW:P13"), (Texts{"3,0000"}));
    EXPECT_EQ(texts("GW:P20"), (Texts{"3,0000"}));
    EXPECT_FALSE(shown("Wystąpił błąd"));
}

TEST_F(HistoriaZamowienTest, FailuresEndTheRunWithNothingPrinted) {
    EXPECT_EQ(run(Historia_zamowien, "A.NIE_MA=1", "", 100, "answer\n"), 2);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(shown("Wystąpił błąd podczas przygotownia raportu!"));

    // Counted, but the rows cannot be read: the driver's text in the warning.
    EXPECT_EQ(run(Historia_zamowien, "", "A.NIE_MA", 100, "answer\n"), 2);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(shown("NIE_MA"));

    EXPECT_EQ(run(Historia_zamowien, "", "", 0, "answer\n"), 2);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(shown("Brak zdefiniowanego asortymentu! Raport historii zamówień"));
}

TEST_F(HistoriaZamowienTest, AListConditionAndTheAccessConditionChooseTheRows) {
    // A condition of the default's length for another article still shows the note; the
    // heading and the stock stay those of ID_LONG.
    run(Historia_zamowien, "A.ID_MAGAZYNU=1 AND A.ID_ARTYKULU=102", "", 100);
    EXPECT_EQ(texts("STRING_FILTR"), (Texts{"Uwaga! Ustawiono filtry danych w programie."}));
    // Both positions of the article, the one in another registration mode too.
    EXPECT_EQ(texts("ZAV:NUMER"), (Texts{"ZO 1/12/20", "ZO 1/12/20"}));
    EXPECT_EQ(texts("GW:P13"), (Texts{"10,0000"}));

    // The access condition limits the whole condition, one with "or" too.
    for (const char* filtr : {"",
                              "A.ID_ARTYKULU=100 and A.TYP='od odbiorcy' or "
                              "A.ID_ARTYKULU=100 and A.TYP<>'od odbiorcy'"}) {
        SCOPED_TRACE(filtr);
        temba::filtryDostepu().ZAMOWIENIA = "a.ID_KONTRAHENTA=21";
        run(Historia_zamowien, filtr, "", 100);
        temba::filtryDostepu().ZAMOWIENIA.clear();
        EXPECT_EQ(texts("ZAV:NUMER"), (Texts{"ZD 1/12/20"}));
        EXPECT_EQ(screen_->progress, "1/1");
        EXPECT_EQ(texts("UWAGI"),
                  (Texts{"UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla "
                         "obecnie zalogowanego użytkownika."}));
    }
}

}  // namespace
}  // namespace qv::orders
