// The price-change protocol (report 190) on a small price change in a private in-memory
// database with the whole schema: "PR 1/2026" of warehouse 1 changes a drill on two price lists
// (the second in euro) and two hammers of one name and catalogue index on one list each.
// Tests save a variant, run the protocol as a preview and read the pages by their log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "stock/przecena_rap.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::stock {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using Keys = std::vector<std::pair<std::string, std::string>>;
using warehouse_docs::testing::trimmed;

constexpr double kReport = 190;
constexpr double kChange = 500;
constexpr const char* kFooter = "Wydrukowano z programu Tovarix dla Windows (wersja 1.00.0)";

// Lines, by name: the drill (A-100) at 100,00 → 80,00 net on "Detaliczna" and 90,00 → 85,00
// (EUR) on "Hurtowa", 2 pieces; hammer 101 (K-200) at 10,10 → 12,00 on "Detaliczna", 3,5 kg;
// hammer 102 (K-200) at 5,00 → 4,00 on "Hurtowa", 1 kg. Default price lists: the drill
// "Detaliczna", both hammers "Hurtowa" (hammer 101 has no line on it).
constexpr const char* kPrzecena = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT) values (1, 1, 'szt'), (2, 1, 'kg');
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Detaliczna'), (1, 2, 'Hurtowa');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, INDEKS_HANDLOWY,
                     KOD_KRESKOWY, PLU, ID_JEDNOSTKI, ID_CENY_DOM, ID_MAGAZYNU)
values (100, 1, 'Wiertarka', 'A-100', 'H-100', '5901234123457', '77', 1, 1, 1),
       (101, 1, 'Młotek', 'K-200', 'H-101', '', '', 2, 2, 1),
       (102, 1, 'Młotek', 'K-200', 'H-102', '', '', 2, 2, 1);
insert into PRZECENA (ID_PRZECENY, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA, GODZINA, NAZWA, OPIS)
values (500, 1, 1, 'PR 1/2026', 82532, 3600001, 'Zmiana cennika', 'Obniżka przed świętami');
insert into PRZECENA_POZ (ID_POZ_PRZECENY, ID_PRZECENY, ID_ARTYKULU, ID_CENY, STAN, S_CN, S_CB,
                          N_CN, N_CB, SYM_WAL)
values (1, 500, 100, 1, 2, 100.00, 123.00, 80.00, 98.40, 'PLN'),
       (2, 500, 100, 2, 2, 90.00, 110.70, 85.00, 104.55, 'EUR'),
       (3, 500, 101, 1, 3.5, 10.10, 12.42, 12.00, 14.76, 'PLN'),
       (4, 500, 102, 2, 1, 5.00, 6.15, 4.00, 4.92, 'PLN');
)sql";

class PrzecenaTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_przecena", kPrzecena);
        app::outputState().TekstStopkiWydruku = kFooter;
        siblings::clearSiblingCalls();
        now_ = std::make_unique<ScopedNow>(82540, 1);
    }

    void TearDown() override { closeCompany(); }

    // Makes a variant of the protocol current with these keys saved (none: a new variant).
    static void variant(const Keys& keys) {
        vorrun::INICJUJWARIANT(kReport, 0);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
    }

    // Runs the protocol of a price change as a preview with the user's script; the response.
    int print(const Keys& keys = {}, double change = kChange, const std::string& script = {}) {
        variant(keys);
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        Przecena_Rap(1, change);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }

    // The texts a control printed, in print order, without the blanks around them.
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
    // The detail bands in print order, told by the first control each prints.
    Texts bands() const {
        static const std::pair<const char*, const char*> kFirst[] = {
            {"STRING_WYDRUKOWANO", "NAGLOWEKDOKUMENTU"},
            {"BOX1", "NAGLOWEKPOZYCJI"},
            {"RAP:LP", "POZYCJE"},
            {"IDENT", "POZYCJE1"},
            {"GR:CENA", "POZYCJE2"},
            {"LINE_RAZEM", "POZYCJE3"},
            {"STRING_KROPKI1", "PODSUMOWANIE"},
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
    // The calls made of the text printer, a line each.
    static std::string textPrinterCalls() {
        std::string calls;
        for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
            calls += call + "\n";
        }
        return calls;
    }
    bool told(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
    std::unique_ptr<ScopedNow> now_;
};

// A new variant: net prices by name, every price list, no identifier line. Each article line
// shows its stock and unit with empty price cells and is followed by a line per price list; the
// two hammers of one name and index are two articles; the totals add every price list.
TEST_F(PrzecenaTest, NewVariantPrintsEveryPriceListUnderEachArticle) {
    EXPECT_EQ(print(), temba::RequestCancelled);  // the preview was closed without printing
    ASSERT_EQ(pages_.pages.size(), 1u);
    EXPECT_EQ(text("NAGLOWEK"), "Protokół przeceny nr: PR 1/2026");
    EXPECT_EQ(text("MAGAZYN"), "MG (Magazyn główny)");
    EXPECT_EQ(text("PRZ:DATA"), "15.12.2026");
    EXPECT_EQ(text("PRZ:GODZINA"), "10:00");
    EXPECT_EQ(text("DZIS"), "23.12.2026");
    EXPECT_EQ(text("PRZ:NAZWA"), "Zmiana cennika");
    EXPECT_EQ(text("PRZ:OPIS"), "Obniżka przed świętami");
    EXPECT_EQ(text("STRINGID"), "Brak identyfikatora");
    EXPECT_EQ(text("STRING_CENY_PRZED"), "Ceny netto");
    EXPECT_EQ(text("STRING_ROZNICA_RODZAJ"), "netto magazynu");

    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "POZYCJE", "POZYCJE2", "POZYCJE",
                     "POZYCJE2", "POZYCJE", "POZYCJE2", "POZYCJE2", "POZYCJE3", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("RAP:LP"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(texts("GR:ART"), (Texts{"Młotek", "Młotek", "Wiertarka"}));
    EXPECT_EQ(texts("GR:ILOSC"), (Texts{"3,5000", "1,0000", "2,0000"}));
    EXPECT_EQ(texts("GR:JM"), (Texts{"kg", "kg", "szt"}));
    EXPECT_EQ(texts("S_CENA_TXT"), (Texts{"", "", ""}));
    EXPECT_EQ(texts("WALUTA_TXT"), (Texts{"", "", ""}));
    EXPECT_EQ(texts("GR:CENA"), (Texts{"Detaliczna", "Hurtowa", "Detaliczna", "Hurtowa"}));
    EXPECT_EQ(texts("GR:S_WARTOSC"), (Texts{"35,35", "5,00", "200,00", "180,00"}));
    EXPECT_EQ(texts("GR:N_WARTOSC"), (Texts{"42,00", "4,00", "160,00", "170,00"}));
    EXPECT_EQ(texts("GR:ROZNICA"), (Texts{"6,65", "-1,00", "-40,00", "-10,00"}));
    EXPECT_EQ(texts("GR:WAL"), (Texts{"PLN", "PLN", "PLN", "EUR"}));
    EXPECT_TRUE(texts("IDENT").empty());

    EXPECT_EQ(text("GS:W_N_PRZED"), "420,35");
    EXPECT_EQ(text("GS:W_N_PO"), "376,00");
    EXPECT_EQ(text("GS:W_ROZNICY"), "-44,35");
    EXPECT_EQ(text("STRING_KOMISJA"), "Podpisy osób z komisji");
    EXPECT_EQ(text("STRING_PIECZEC"), "Podpis i  pieczęć");
    EXPECT_EQ(text("GLO:WYDRUKOWANOZPROGRAMU"), kFooter);
    EXPECT_EQ(text("CPCSPGOFPGSTR"), "1");
    EXPECT_EQ(pages_.titles, Texts{"Przecena_Rap"});
}

// One price list: the article line carries its prices, values and currency, no line per price
// list follows, and the totals are that list's. A chosen price list wins over "Domyslna".
TEST_F(PrzecenaTest, OnePriceListFillsTheArticleLine) {
    struct Case {
        Keys keys;
        Texts names;
        Texts oldPrices;
        Texts differences;
        Texts currencies;
        std::string totalOld;
        std::string totalNew;
        std::string totalDifference;
    };
    const Case cases[] = {
        // Each article's default price list: hammer 101 has none of its own default.
        {{{"Domyslna", "1"}},
         {"Młotek", "Wiertarka"},
         {"5,00", "100,00"},
         {"-1,00", "-40,00"},
         {"PLN", "PLN"},
         "205,00",
         "164,00",
         "-41,00"},
        // "Id_ceny" with "Domyslna": the chosen list.
        {{{"Domyslna", "1"}, {"Id_ceny", "2"}},
         {"Młotek", "Wiertarka"},
         {"5,00", "90,00"},
         {"-1,00", "-10,00"},
         {"PLN", "EUR"},
         "185,00",
         "174,00",
         "-11,00"},
        // Gross prices of "Detaliczna".
        {{{"Ceny", "brutto"}, {"Id_ceny", "1"}},
         {"Młotek", "Wiertarka"},
         {"12,42", "123,00"},
         {"8,19", "-49,20"},
         {"PLN", "PLN"},
         "289,47",
         "248,46",
         "-41,01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back().first + "=" + c.keys.back().second);
        print(c.keys);
        EXPECT_EQ(bands(), (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "POZYCJE", "POZYCJE",
                                  "POZYCJE3", "PODSUMOWANIE"}));
        EXPECT_EQ(texts("GR:ART"), c.names);
        EXPECT_EQ(texts("S_CENA_TXT"), c.oldPrices);
        EXPECT_EQ(texts("ROZNICA_TXT"), c.differences);
        EXPECT_EQ(texts("WALUTA_TXT"), c.currencies);
        EXPECT_TRUE(texts("GR:CENA").empty());
        EXPECT_EQ(text("GS:W_N_PRZED"), c.totalOld);
        EXPECT_EQ(text("GS:W_N_PO"), c.totalNew);
        EXPECT_EQ(text("GS:W_ROZNICY"), c.totalDifference);
    }
    // The gross run's captions and its article line in full.
    EXPECT_EQ(texts("STRING_CENY_PRZED"), Texts{"Ceny brutto"});
    EXPECT_EQ(texts("STRING_CENY_PO"), Texts{"Ceny brutto"});
    EXPECT_EQ(texts("STRING_WARTOSC_PRZED"), Texts{"Wartość brutto"});
    EXPECT_EQ(texts("STRING_WARTOSC_PO"), Texts{"Wartość brutto"});
    EXPECT_EQ(text("STRING_ROZNICA_RODZAJ"), "brutto magazynu");
    EXPECT_EQ(texts("N_CENA_TXT"), (Texts{"14,76", "98,40"}));
    EXPECT_EQ(texts("S_WARTOSC_TXT"), (Texts{"43,47", "246,00"}));
    EXPECT_EQ(texts("N_WARTOSC_TXT"), (Texts{"51,66", "196,80"}));
}

// The identifier under each article: its caption in the column header and the article's
// column; "brak" prints none, an unknown value an empty caption and an empty line.
TEST_F(PrzecenaTest, IdentifierLineUnderEachArticle) {
    struct Case {
        std::string value;
        std::string caption;
        Texts lines;
    };
    const Case cases[] = {
        {"indeks handlowy", "Indeks handlowy", {"H-101", "H-100"}},
        {"indeks katalogowy", "Indeks katalogowy", {"K-200", "A-100"}},
        {"kod kreskowy", "Kod kreskowy", {"", "5901234123457"}},
        {"plu", "Plu", {"", "77"}},
        {"inny", "", {"", ""}},
        {"brak", "Brak identyfikatora", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        print({{"Identyfikator", c.value}, {"Id_ceny", "1"}});
        EXPECT_EQ(text("STRINGID"), c.caption);
        EXPECT_EQ(texts("IDENT"), c.lines);
    }
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "POZYCJE", "POZYCJE",
                              "POZYCJE3", "PODSUMOWANIE"}));
}

// "Sortowanie": the catalogue index, or the name for it and any other value.
TEST_F(PrzecenaTest, Order) {
    print({{"Sortowanie", "indeks katalogowy"}, {"Id_ceny", "1"}});
    EXPECT_EQ(texts("GR:ART"), (Texts{"Wiertarka", "Młotek"}));
    print({{"Sortowanie", "cokolwiek"}, {"Id_ceny", "1"}});
    EXPECT_EQ(texts("GR:ART"), (Texts{"Młotek", "Wiertarka"}));
}

// Two articles of one name and index, each 2 kg on both price lists, their lines stored
// crosswise. Lines that sort alike come in no set order (here, without the index by article,
// as stored), yet each article prints one line with its price lists under it.
TEST_F(PrzecenaTest, SameNameArticlesOnTwoPriceListsPrintOnceEach) {
    sql("drop index PRZECENA_POZ_PRZECENA");
    sql("insert into PRZECENA_POZ (ID_POZ_PRZECENY, ID_PRZECENY, ID_ARTYKULU, ID_CENY, STAN, "
        "S_CN, S_CB, N_CN, N_CB, SYM_WAL) values "
        "(5, 500, 101, 2, 2, 9.00, 11.07, 11.00, 13.53, 'PLN'), "
        "(6, 500, 102, 1, 2, 6.00, 7.38, 5.00, 6.15, 'PLN');"
        "update PRZECENA_POZ set STAN = 2 where ID_ARTYKULU in (101, 102)");
    const std::pair<const char*, Texts> cases[] = {
        {"nazwa", {"H-101", "H-102", "H-100"}},
        {"indeks katalogowy", {"H-100", "H-101", "H-102"}},
    };
    for (const auto& [order, articles] : cases) {
        SCOPED_TRACE(order);
        print({{"Sortowanie", order}, {"Identyfikator", "indeks handlowy"}});
        EXPECT_EQ(texts("IDENT"), articles);
        EXPECT_EQ(texts("RAP:LP"), (Texts{"1", "2", "3"}));
        EXPECT_EQ(texts("GR:CENA").size(), 6u);
    }
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKDOKUMENTU", "NAGLOWEKPOZYCJI", "POZYCJE", "POZYCJE1", "POZYCJE2",
                     "POZYCJE2", "POZYCJE", "POZYCJE1", "POZYCJE2", "POZYCJE2", "POZYCJE",
                     "POZYCJE1", "POZYCJE2", "POZYCJE2", "POZYCJE3", "PODSUMOWANIE"}));
}

// The line statement as the protocol sends it, per price-list condition.
TEST_F(PrzecenaTest, LineStatement) {
    const std::string head =
        "select p.nazwa,p.stan,j.skrot,p.cena,p.s_cn,p.s_cb,p.n_cn,p.n_cb,p.sym_wal,"
        "a.indeks_katalogowy ,a.plu,p.id_artykulu from przecena_poz_v p, artykul a, jednostka j "
        "where p.id_przeceny=500 and p.id_artykulu=a.id_artykulu and a.id_jednostki=j.id_jednostki";
    EXPECT_EQ(przecenaLinesSql(500, ",a.plu", 0, 0, "p.nazwa"),
              head + " order by p.nazwa,p.id_artykulu");
    EXPECT_EQ(przecenaLinesSql(500, ",a.plu", 1, 0, "p.nazwa"),
              head + " and p.id_ceny=a.id_ceny_dom order by p.nazwa,p.id_artykulu");
    EXPECT_EQ(przecenaLinesSql(500, ",a.plu", 1, 3, "p.indeks_katalogowy"),
              head + " and p.id_ceny=3 order by p.indeks_katalogowy,p.id_artykulu");
    EXPECT_EQ(przecenaWarehouseSql(500),
              "select m.nazwa,m.symbol from magazyn m,przecena p where "
              "p.id_magazynu=m.id_magazynu and p.id_przeceny=500");
    EXPECT_EQ(przecenaCountSql(500), "select count(*) from przecena_poz_v where id_przeceny=500");
}

// A statement that fails shows the driver's text and prints nothing, rather than a protocol of
// zeros; a price change that does not exist prints nothing either.
TEST_F(PrzecenaTest, FailuresPrintNothing) {
    sql("drop table JEDNOSTKA");
    EXPECT_EQ(print({}, kChange, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(told("jednostka")) << "the driver's text names the missing table";

    sql("create table JEDNOSTKA (ID_JEDNOSTKI INTEGER, SKROT TEXT)");
    EXPECT_EQ(print({}, 999, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(told("Nothing to Preview."));
}

// Text mode: every band goes to the text printer with 100 columns, the page area's width and
// its flags.
TEST_F(PrzecenaTest, TextTwinFlags) {
    temba::glo().DRUKUJTEKSTOWO = 2;
    print({{"Identyfikator", "plu"}, {"Id_ceny", "1"}});
    const std::string calls = textPrinterCalls();
    for (const char* expected : {
             "ANALIZUJRAPORTTXT(NAGLOWEKDOKUMENTU,100,7268,1)\n",
             "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI,100,7268,1,1)\n",
             "ANALIZUJRAPORTTXT(POZYCJE,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(POZYCJE1,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(POZYCJE3,100,7268,0,1)\n",
             "ANALIZUJRAPORTTXT(PODSUMOWANIE,100,7268,1)\n",
         }) {
        EXPECT_NE(calls.find(expected), std::string::npos) << expected << calls;
    }
    siblings::clearSiblingCalls();
    print();
    EXPECT_NE(textPrinterCalls().find("ANALIZUJRAPORTTXT(POZYCJE2,100,7268,0,1)\n"),
              std::string::npos)
        << textPrinterCalls();
}

}  // namespace
}  // namespace qv::stock
