// The quantity-value statement on a small warehouse: the statement's text, the two halves and
// the turnover summary at every level, grouped or not, the "+" marks of the corrections, the
// counted quantity in the totals, an empty statement, a failed one, and the three mended
// faults (category names compared whole in both halves, the access filter keeping the opening
// stock, no purchase values at all without the right).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/zestawienie_ilosc_wartosc.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

constexpr std::int32_t kOd = 82510;
constexpr std::int32_t kDo = 82540;

// Warehouse 1 of company 1. "Wiertarka" (category "…: wiertarki") has 10 in stock at 50,00
// before the range, receives 4 at 6,00, issues 3 for 30,00 (bought at 15,00), has the price of
// its opening delivery corrected by 0,50 (5,00 on the 10 received, 2,50 on the 5 issued from it)
// and issues one more by a quantity correction for 10,00 (5,00). "Szlifierka" ("…: piły", the same
// first 40 characters) has only its opening stock, 2 at 200,00. "Młotek" ("Narzędzia ręczne") has
// no opening stock, receives 10 in packs of 2 (5 at 3,00 on the document), 2 more by a quantity
// correction, and its issue price is corrected by 0,50. The service is issued once for 50,00.
// "Zero" came and went before the range; the article of warehouse 2 is never listed.
constexpr const char* kMagazyn = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK)
values (1, 1, 'szt', 'sztuka', 1);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, NAZWA)
values (1, 1, 'Elektronarzędzia warsztatowe i ogrodowe: wiertarki'),
       (2, 1, 'Elektronarzędzia warsztatowe i ogrodowe: piły'),
       (3, 1, 'Narzędzia ręczne');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY,
                     ID_JEDNOSTKI, RODZAJ, ID_MAGAZYNU)
values (101, 1, 1, 'Wiertarka', 'W-1', 1, 'Towar', 1),
       (102, 1, 2, 'Szlifierka', 'S-2', 1, 'Towar', 1),
       (103, 1, 3, 'Młotek', 'M-3', 1, 'Towar', 1),
       (104, 1, 3, 'Usługa montażu', 'U-4', 1, 'Usługa', 1),
       (105, 1, 3, 'Zero', 'Z-5', 1, 'Towar', 1),
       (106, 1, 3, 'Obcy', 'O-6', 1, 'Towar', 2);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
                                 KOREKTA, DOK_KOREKTY)
values (1, 1, 1, 'PZ 1/12', 82500, 0, null),
       (2, 1, 1, 'WZ 1/12', 82501, 0, 0),
       (3, 1, 1, 'PZ 2/12', 82515, 0, null),
       (4, 1, 1, 'WZ 2/12', 82520, 0, 0),
       (5, 1, 1, 'PZK 1/12', 82525, 1, 1),
       (6, 1, 1, 'WZK 1/12', 82527, 1, 1),
       (7, 1, 1, 'WZ 9/12', 82545, 0, 0),
       (8, 1, 2, 'PZ 1/M2', 82515, 0, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
    ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, CENA_ZAKUPU, CENA_NETTO, WARTOSC_NETTO,
    POZ_KOREKTY, ID_POZ_KORYGOWANEJ)
values (11, 1, 1, 101, 'P', 10, 1, 5.00, 5.00, 50.00, null, null),
       (12, 1, 1, 102, 'P', 2, 1, 100.00, 100.00, 200.00, null, null),
       (13, 1, 1, 105, 'P', 2, 1, 5.00, 5.00, 10.00, null, null),
       (14, 2, 1, 105, 'R', 2, 1, 5.00, 8.00, 16.00, null, null),
       (15, 3, 1, 101, 'P', 4, 1, 6.00, 6.00, 24.00, null, null),
       (16, 3, 1, 103, 'P', 10, 2, 1.50, 3.00, 15.00, null, null),
       (17, 4, 1, 101, 'R', 3, 1, 5.00, 10.00, 30.00, null, null),
       (18, 4, 1, 104, 'R', 1, 1, 0, 50.00, 50.00, null, null),
       (19, 5, 1, 103, 'P', 2, 1, 1.50, 1.50, 3.00, 1, null),
       (20, 5, 1, 101, 'P', 0, 1, 5.50, 0, 0, 2, 11),
       (21, 6, 1, 101, 'R', 1, 1, 5.00, 10.00, 10.00, 1, null),
       (22, 6, 1, 103, 'R', 0, 1, 0, 0.50, 0.50, 2, null),
       (23, 7, 1, 101, 'R', 1, 1, 5.00, 10.00, 10.00, null, null),
       (24, 8, 2, 106, 'P', 7, 1, 1.00, 1.00, 7.00, null, null);
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU)
values (1, 14, 13, 2, 5.00), (2, 17, 11, 3, 5.00), (3, 21, 11, 1, 5.00), (4, 23, 11, 1, 5.00);
insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC)
values (14, 13, 2), (17, 11, 3), (21, 11, 1), (23, 11, 1);
)sql";

// The scripted user; the pages a preview showed, kept whole.
class IloscWartoscTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_zestawienie", kMagazyn);
        auto& g = glo();
        g.DATA_OD = kOd;
        g.DATA_DO = kDo;
        g.ZAKRESOPIS = "od 23.11.2026 do 23.12.2026";
        g.WERSJABAZY = "3.1.8610";
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        temba::filtryDostepu() = {};
    }
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }

    // Runs the statement as a preview with the variant's values and the user's script; the
    // response.
    int run(int szczegoly, int grupuj, int uslugi = 0, const std::string& script = {}) {
        vorrun::INICJUJWARIANT(8, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Szczegoly", static_cast<double>(szczegoly));
        vorrun::ZAPISZWARTOSCPARAMETRU("GrupujWKategorie", static_cast<double>(grupuj));
        vorrun::ZAPISZWARTOSCPARAMETRU("CzyUsługa", static_cast<double>(uslugi));
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        ZestawienieIloscWartosc_Rap(1);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }

    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    std::string first(std::string_view control) const {
        const Texts all = texts(control);
        return all.empty() ? std::string("<none>") : all.front();
    }
    // The detail bands in print order, one entry per print.
    Texts bands() const {
        Texts out;
        for (const report::Page& page : pages_.pages) {
            std::string last;
            for (const report::PageItem& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        if (i.band != last && i.band != "STOPKA_STRONY") {
                            out.push_back(i.band);
                        }
                        last = i.band;
                    },
                    item);
            }
        }
        return out;
    }
    // How many times a band printed: the items of one control it always prints.
    std::size_t count(const std::string& band) const {
        static const std::map<std::string, std::string, std::less<>> kControl = {
            {"NAGLOWEKRAPORTUA", "STRING_TYTUL"},    {"NAGLOWEKKATEGORIIA", "NAZWAKAT"},
            {"NAGLOWEKARTYKULUA", "RAP:NAZWAAR"},    {"POZYCJAA", "RAP:DATA"},
            {"PODSUMOWANIEARTYKULUA", "AS_ILOSCP"},  {"PODSUMOWANIEKATEGORIIA", "KS_SPILOSC"},
            {"NAGLOWEKB", "STRING_WARTZAKUPUP"},     {"NAGLOWEKKATEGORIIB", "LINE_KATEGORIIB"},
            {"NAGLOWEKARTYKULUB", "LINE_ARTYKULUB"}, {"POZYCJAB", "RAP:WARTZAKUPU"},
            {"PODSUMOWANIEARTYKULUB", "AS_SKILOSC"}, {"PODSUMOWANIEKATEGORIIB", "KS_SKILOSC"},
            {"PODSUMOWANIEB", "LINE_PODSUMOWANIEB"}, {"PODSUMOWANIE", "S_SKILOSC"},
        };
        const std::string& control = kControl.at(band);
        std::size_t n = 0;
        for (const report::PageItem& item : pages_.itemsOf(band)) {
            std::visit([&](const auto& i) { n += i.control == control ? 1 : 0; }, item);
        }
        return n;
    }
    bool told(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

TEST(IloscWartoscSql, TheStatementIsBuiltFromItsPiecesInOrder) {
    ZestawienieQuery query;
    query.dataOd = 82510;
    query.dataDo = 0;
    query.articles = zestawienieArticles("STAN_MAG", "", "", "", 3, false);
    EXPECT_EQ(
        zestawienieIloscWartoscSql(query),
        "select h.RODZAJ, h.KOREKTA, a.NAZWA, a.INDEKS_KATALOGOWY, j.SKROT, spp.ilosc, "
        "spp.wartosc, h.data, h.numer, h.ilosc, h.ilosc2, h.cena, h.wartosc, h.wartosc_zakupu, "
        "h.zysk, a.id_artykulu,''  , a.rodzaj from JEDNOSTKA j with (nolock)  , ARTYKUL a with "
        "(nolock) LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) "
        "ilosc,sum(wartosc_na_dzien) wartosc from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where "
        "DATA < 82510 group by id_artykulu) spp ON (a.ID_ARTYKULU = spp.ID_ARTYKULU)  LEFT OUTER "
        "JOIN HISTORIA_MAGAZYNU h with (nolock) ON (a.ID_ARTYKULU = h.ID_ARTYKULU and h.data "
        "between 82510 and 99999) where a.ID_JEDNOSTKI = j.ID_JEDNOSTKI and a.id_magazynu=3 and "
        "a.rodzaj<>'Usługa' and not (spp.ILOSC=0 and spp.wartosc=0 and h.RODZAJ is null) order "
        "by  a.nazwa,a.id_artykulu, h.DATA, h.id_pozycji");

    // Grouped, from an article list, with the access filter inside the join.
    query.grupuj = true;
    query.dataDo = 82540;
    query.articles =
        zestawienieArticles("ListaArt", "ART:ID_KATEGORII=2", "+a.STAN>0", "ART:INDEKS", 3, true);
    query.accessFilter = "a.ID_UZYTKOWNIKA=7";
    EXPECT_EQ(
        zestawienieIloscWartoscSql(query),
        "select h.RODZAJ, h.KOREKTA, a.NAZWA, a.INDEKS_KATALOGOWY, j.SKROT, spp.ilosc, "
        "spp.wartosc, h.data, h.numer, h.ilosc, h.ilosc2, h.cena, h.wartosc, h.wartosc_zakupu, "
        "h.zysk, a.id_artykulu ,k.NAZWA , a.rodzaj from JEDNOSTKA j with (nolock) , "
        "KATEGORIA_ARTYKULU k , ARTYKUL a with (nolock) LEFT OUTER JOIN (select id_artykulu, "
        "sum(stan_na_dzien) ilosc,sum(wartosc_na_dzien) wartosc from HISTORIA_MAGAZYNU_NA_DZIEN "
        "with (nolock) where DATA < 82510 group by id_artykulu) spp ON (a.ID_ARTYKULU = "
        "spp.ID_ARTYKULU)  LEFT OUTER JOIN HISTORIA_MAGAZYNU h with (nolock) ON (a.ID_ARTYKULU = "
        "h.ID_ARTYKULU and h.data between 82510 and 82540 and h.id_dokumentu in (select "
        "a.id_dok_magazynowego from dokument_magazynowy a with (nolock) where "
        "a.ID_UZYTKOWNIKA=7)) where a.ID_JEDNOSTKI = j.ID_JEDNOSTKI and   a.ID_KATEGORII = "
        "k.ID_KATEGORII and a.ID_KATEGORII=2 and a.STAN>0 and not (spp.ILOSC=0 and "
        "spp.wartosc=0 and h.RODZAJ is null) order by k.NAZWA, a.INDEKS, h.DATA, h.id_pozycji");
}

TEST(IloscWartoscSql, TheArticlesFollowTheLaunchContext) {
    const struct {
        const char* kontekst;
        const char* filtr;
        const char* filtrSql;
        const char* order;
        bool uslugi;
        const char* condition;
        const char* sorted;
    } cases[] = {
        {"STAN_MAG", "ART:X=1", "+a.Y=2", "ART:Z", true, " and a.id_magazynu=4",
         " a.nazwa,a.id_artykulu"},
        {"ListaArt", "", "", "", true, "", "a.nazwa,a.id_artykulu"},
        // The marker alone, or a blank rest, adds nothing.
        {"ListaArt", "", "+  ", "", false, " and a.rodzaj<>'Usługa'", "a.nazwa,a.id_artykulu"},
        {"ListaArt", "ART:NAZWA like 'W%'", "", "ART:NAZWA desc", true, " and a.NAZWA like 'W%'",
         "a.NAZWA desc"},
        {"stan_mag", "", "+a.ID_MAGAZYNU=1", "", true, " and a.ID_MAGAZYNU=1",
         "a.nazwa,a.id_artykulu"},
    };
    for (const auto& c : cases) {
        const ArticleSelection s =
            zestawienieArticles(c.kontekst, c.filtr, c.filtrSql, c.order, 4, c.uslugi);
        EXPECT_EQ(s.condition, c.condition) << c.kontekst << " " << c.filtr;
        EXPECT_EQ(s.order, c.sorted) << c.kontekst << " " << c.order;
    }
}

TEST_F(IloscWartoscTest, EveryDocumentRowWithTheCorrectionMarksAndTheCountedQuantities) {
    EXPECT_EQ(run(0, 0), temba::RequestCancelled);  // the preview is closed without printing
    // Part A by name: the hammer, the grinder (opening stock only), the drill.
    EXPECT_EQ(texts("RAP:NAZWAAR"), (Texts{"Młotek", "Szlifierka", "Wiertarka"}));
    EXPECT_EQ(texts("RAP:SPILOSC"), (Texts{"0,0000", "2,0000", "10,0000"}));
    EXPECT_EQ(texts("RAP:SPWARTOSC"), (Texts{"0,00", "200,00", "50,00"}));
    // The receipts' document quantities, the quantity correction marked; issues print their
    // date alone.
    EXPECT_EQ(texts("RAP:DOKUMENTP"),
              (Texts{"PZ 2/12", "PZK 1/12", "", "PZ 2/12", "", "PZK 1/12", ""}));
    EXPECT_EQ(texts("RAP:ILOSCP"), (Texts{"5,0000", "+2,0000", "", "4,0000", "", "0,0000", ""}));
    // The price correction marks the price; a price per unit of the document.
    EXPECT_EQ(texts("RAP:CENAZAKUPU"), (Texts{"3,00", "1,50", "", "6,00", "", "+0,50", ""}));
    EXPECT_EQ(texts("RAP:DATA"), (Texts{"28.11.2026", "08.12.2026", "10.12.2026", "28.11.2026",
                                        "03.12.2026", "08.12.2026", "10.12.2026"}));
    // The article totals count the counted quantity (10 in packs of 2).
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"),
              (Texts{"Podsumowanie artykułu", "Podsumowanie artykułu", "Podsumowanie artykułu"}));
    EXPECT_EQ(texts("AS_ILOSCP"), (Texts{"12,0000", "0,0000", "4,0000"}));

    // Part B: the issue corrections marked on the quantity (code 1) and the price (code 2).
    EXPECT_EQ(texts("RAP:DOKUMENTR"), (Texts{"", "", "WZK 1/12", "", "WZ 2/12", "", "WZK 1/12"}));
    EXPECT_EQ(texts("RAP:ILOSCR"), (Texts{"", "", "0,0000", "", "3,0000", "", "+1,0000"}));
    EXPECT_EQ(texts("RAP:CENASPRZED"), (Texts{"", "", "+0,50", "", "10,00", "", "10,00"}));
    EXPECT_EQ(texts("RAP:WARTZAKUPU"), (Texts{"15,00", "3,00", "", "24,00", "", "5,00", ""}));
    // The receipt's price correction takes back purchase value from the issues.
    EXPECT_EQ(texts("RAP:WARTOSCZAKR"), (Texts{"", "", "0,00", "", "15,00", "2,50", "5,00"}));
    EXPECT_EQ(texts("RAP:ZYSKWART"), (Texts{"", "", "0,50", "", "15,00", "-2,50", "5,00"}));
    // The margin percent of a plain issue only.
    EXPECT_EQ(texts("RAP:ZYSKPROC"), (Texts{"", "", "", "", "100,00", "", ""}));
    EXPECT_EQ(texts("AS_WARTOSCP"), (Texts{"18,00", "0,00", "29,00"}));
    EXPECT_EQ(texts("AS_WARTOSCZAKUPU"), (Texts{"0,00", "0,00", "22,50"}));
    EXPECT_EQ(texts("AS_SKILOSC"), (Texts{"12,0000", "2,0000", "10,0000"}));
    // The drill's closing value: 50,00 + 29,00 - 22,50.
    EXPECT_EQ(texts("AS_SKWARTOSC"), (Texts{"18,00", "200,00", "56,50"}));
    EXPECT_EQ(texts("AS_ZYSKPR"), (Texts{"0,00", "0,00", "77,78"}));
    // Part B begins a page of its own.
    ASSERT_GE(pages_.pages.size(), 2u);
    EXPECT_EQ(pages_.textsOf("STRING_WARTZAKUPUP").size(), 1u);
    for (const auto& item : pages_.pages.back().items) {
        std::visit([](const auto& i) { EXPECT_NE(i.band, "POZYCJAA"); }, item);
    }
}

// The turnover summary is the same at every level and grouped or not; the bands each level
// prints differ.
TEST_F(IloscWartoscTest, EveryLevelPrintsItsBandsAndTheSameSummary) {
    const struct {
        int level;
        int grupuj;
        std::size_t pozycje;    // POZYCJAA and POZYCJAB each
        std::size_t artykuly;   // PODSUMOWANIEARTYKULUA and B each
        std::size_t kategorie;  // PODSUMOWANIEKATEGORIIA and B each
        std::size_t naglowki;   // NAGLOWEKKATEGORIIA and B each
    } cases[] = {
        {0, 0, 7, 3, 0, 0},
        {0, 1, 7, 3, 3, 3},
        {1, 0, 0, 3, 0, 0},
        {1, 1, 0, 3, 3, 3},
        // Level 2 groups whatever the variant says.
        {2, 0, 0, 0, 3, 0},
        {2, 1, 0, 0, 3, 0},
        {3, 0, 0, 0, 0, 0},
        {3, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " grouped " + std::to_string(c.grupuj));
        run(c.level, c.grupuj);
        EXPECT_EQ(count("POZYCJAA"), c.pozycje);
        EXPECT_EQ(count("POZYCJAB"), c.pozycje);
        EXPECT_EQ(count("PODSUMOWANIEARTYKULUA"), c.artykuly);
        EXPECT_EQ(count("PODSUMOWANIEARTYKULUB"), c.artykuly);
        EXPECT_EQ(count("PODSUMOWANIEKATEGORIIA"), c.kategorie);
        EXPECT_EQ(count("PODSUMOWANIEKATEGORIIB"), c.kategorie);
        EXPECT_EQ(count("NAGLOWEKKATEGORIIA"), c.naglowki);
        EXPECT_EQ(count("NAGLOWEKKATEGORIIB"), c.naglowki);
        EXPECT_EQ(count("NAGLOWEKARTYKULUA"), c.level == 0 ? 3u : 0u);
        const std::size_t once = c.level == 3 ? 0 : 1;
        EXPECT_EQ(count("NAGLOWEKRAPORTUA"), once);
        EXPECT_EQ(count("NAGLOWEKB"), once);
        EXPECT_EQ(count("PODSUMOWANIEB"), once);
        EXPECT_EQ(count("PODSUMOWANIE"), 1u);
        EXPECT_EQ(pages_.pages.size(), c.level == 3 ? 1u : 2u);

        EXPECT_EQ(first("S_SPILOSC"), "12,0000");
        EXPECT_EQ(first("S_SPWARTOSC"), "250,00");
        EXPECT_EQ(first("S_SPCENA"), "20,83");
        EXPECT_EQ(first("S_ILOSCP"), "16,0000");
        EXPECT_EQ(first("S_WARTOSCP"), "47,00");
        EXPECT_EQ(first("S_PCENA"), "2,94");
        EXPECT_EQ(first("S_ILOSCR"), "4,0000");
        EXPECT_EQ(first("S_WARTOSCZAKUPU"), "22,50");
        EXPECT_EQ(first("S_RCENA"), "5,63");
        EXPECT_EQ(first("S_WARTOSCR"), "40,50");
        EXPECT_EQ(first("S_RRCENA"), "10,13");
        EXPECT_EQ(first("S_ZYSK"), "18,00");
        EXPECT_EQ(first("S_ZYSKPR"), "80,00");
        EXPECT_EQ(first("S_SKILOSC"), "24,0000");
        EXPECT_EQ(first("S_SKWARTOSC"), "274,50");
        EXPECT_EQ(first("S_SKCENA"), "11,44");
        // Every page carries the footer with the version and the date.
        ASSERT_EQ(texts("STOPKA").size(), pages_.pages.size());
        EXPECT_TRUE(first("STOPKA").starts_with(
            "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0) dnia "))
            << first("STOPKA");
        EXPECT_EQ(glo().SUBJECT, "Zestawienie ilościowo-wartościowe");
    }
}

TEST_F(IloscWartoscTest, CategoriesBreakAlikeInBothHalvesOnTheirWholeNames) {
    run(2, 0);
    // The two power-tool categories share their first 40 characters: each half has three.
    EXPECT_EQ(texts("R_NAZWA_KATEGORII"),
              (Texts{"Elektronarzędzia warsztatowe i ogrodowe: piły",
                     "Elektronarzędzia warsztatowe i ogrodowe: wiertarki", "Narzędzia ręczne"}));
    EXPECT_EQ(texts("KS_SPILOSC"), (Texts{"2,0000", "10,0000", "0,0000"}));
    EXPECT_EQ(texts("KS_ILOSCP"), (Texts{"0,0000", "4,0000", "12,0000"}));
    EXPECT_EQ(texts("KS_SKILOSC"), (Texts{"2,0000", "10,0000", "12,0000"}));
    EXPECT_EQ(texts("KS_SKWARTOSC"), (Texts{"200,00", "56,50", "18,00"}));
    EXPECT_EQ(texts("KS_WARTOSCR"), (Texts{"0,00", "40,00", "0,50"}));
    EXPECT_EQ(texts("KS_ZYSKPR"), (Texts{"0,00", "77,78", "0,00"}));

    run(1, 1);
    EXPECT_EQ(texts("NAZWAKAT"),
              (Texts{"Elektronarzędzia warsztatowe i ogrodowe: piły",
                     "Elektronarzędzia warsztatowe i ogrodowe: wiertarki", "Narzędzia ręczne"}));
    EXPECT_EQ(texts("R_NAZWA_KATEGORII"), (Texts{"Podsumowanie kategorii", "Podsumowanie kategorii",
                                                 "Podsumowanie kategorii"}));
    // Level 1: the article line names the article with its index, unit and opening stock.
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Szlifierka", "Wiertarka", "Młotek"}));
    EXPECT_EQ(texts("R_INDEKS"), (Texts{"S-2", "W-1", "M-3"}));
    EXPECT_EQ(texts("R_SP_WARTOSC"), (Texts{"200,00", "50,00", "0,00"}));
    EXPECT_TRUE(texts("STRING_SUMA").empty());
}

TEST_F(IloscWartoscTest, ServicesOnlyWhenAskedFor) {
    run(1, 0, 1);
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"),
              (Texts{"Młotek", "Szlifierka", "Usługa montażu", "Wiertarka"}));
    EXPECT_EQ(first("S_ILOSCR"), "5,0000");
    EXPECT_EQ(first("S_WARTOSCR"), "90,50");
    EXPECT_EQ(first("S_SKILOSC"), "23,0000");
}

// Started from an article list, its filter alone chooses the articles (warehouse 2's too) and
// its order leads: an order that does not keep an article's rows together (one unit for all,
// then by date) splits the article into blocks, each with its own totals and opening stock.
TEST_F(IloscWartoscTest, FromAListItsFilterAndOrderLead) {
    auto& params = temba::parametryRaportu();
    params.KONTEKST = "ListaArt";
    params.FILTR = "ART:ID_ARTYKULU in (101,103,106)";
    params.ORDER = "ART:ID_JEDNOSTKI";
    params.FILTRSQL = "+a.ID_ARTYKULU<>106";
    run(1, 0);
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"),
              (Texts{"Wiertarka", "Młotek", "Wiertarka", "Młotek", "Wiertarka", "Młotek"}));
    EXPECT_EQ(texts("AS_ILOSCP"),
              (Texts{"4,0000", "10,0000", "0,0000", "2,0000", "0,0000", "0,0000"}));
    EXPECT_EQ(texts("AS_SKILOSC"),
              (Texts{"14,0000", "10,0000", "7,0000", "2,0000", "9,0000", "0,0000"}));
    // The drill's opening stock counts once per block.
    EXPECT_EQ(first("S_SPILOSC"), "30,0000");

    params.FILTRSQL = "";
    params.ORDER = "";
    run(1, 0);
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Obcy", "Wiertarka"}));
}

// The user's access filter limits the movements, not the articles: the grinder with its
// opening stock alone stays, and so does every opening stock.
TEST_F(IloscWartoscTest, TheAccessFilterKeepsTheOpeningStock) {
    temba::filtryDostepu().MAGAZYNOWE = "a.NUMER like 'PZ%'";
    run(1, 0);
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Szlifierka", "Wiertarka"}));
    EXPECT_EQ(first("UWAGI"),
              "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
              "użytkownika.");
    EXPECT_EQ(first("S_SPILOSC"), "12,0000");
    EXPECT_EQ(first("S_ILOSCP"), "16,0000");
    EXPECT_EQ(first("S_ILOSCR"), "0,0000");
    EXPECT_EQ(first("S_SKILOSC"), "28,0000");
}

// Without the right to purchase prices no purchase value prints, the opening ones neither;
// quantities and sale prices stay.
TEST_F(IloscWartoscTest, WithoutTheRightNoPurchaseValuePrints) {
    sqlite_->executeNative(
        "insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    run(0, 0);
    EXPECT_EQ(texts("RAP:SPWARTOSC"), (Texts{"0,00", "0,00", "0,00"}));
    EXPECT_TRUE(texts("RAP:CENAZAKUPU").empty()) << "the purchase price column is hidden";
    EXPECT_EQ(texts("RAP:ILOSCP"), (Texts{"5,0000", "+2,0000", "", "4,0000", "", "0,0000", ""}));
    EXPECT_EQ(texts("RAP:CENASPRZED"), (Texts{"", "", "+0,50", "", "10,00", "", "10,00"}));
    EXPECT_EQ(texts("RAP:ZYSKWART"), (Texts{"", "", "0,00", "", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(texts("AS_SKWARTOSC"), (Texts{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(first("S_SPWARTOSC"), "0,00");
    EXPECT_EQ(first("S_SPCENA"), "0,00");
    EXPECT_EQ(first("S_WARTOSCP"), "0,00");
    EXPECT_EQ(first("S_WARTOSCR"), "0,00");
    EXPECT_EQ(first("S_ZYSK"), "0,00");
    EXPECT_EQ(first("S_SKWARTOSC"), "0,00");
    EXPECT_EQ(first("S_SKILOSC"), "24,0000");
}

TEST_F(IloscWartoscTest, NoRowsPrintTheHeadingsAndASummaryOfZeros) {
    glo().DATA_OD = 90000;
    glo().DATA_DO = 90001;
    sqlite_->executeNative("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO");
    run(0, 1);
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUA", "INFORMACJANAGLOWKOWAA", "NAGLOWEKA",
                              "PODSUMOWANIEA", "NAGLOWEKB", "PODSUMOWANIEB", "PODSUMOWANIE"}));
    EXPECT_EQ(first("S_SKILOSC"), "0,0000");
    EXPECT_EQ(first("S_SKCENA"), "0,00");
    EXPECT_EQ(first("S_ZYSKPR"), "0,00");
    run(3, 0);
    EXPECT_EQ(bands(), (Texts{"PODSUMOWANIE"}));
}

TEST_F(IloscWartoscTest, AFailedStatementIsShownAndTheUserChooses) {
    sqlite_->executeNative("drop view HISTORIA_MAGAZYNU");
    // Going on prints the statement without rows.
    run(1, 0, 0, "answer No\n");
    EXPECT_TRUE(told("HISTORIA_MAGAZYNU")) << "the driver's text names the missing view";
    EXPECT_EQ(count("PODSUMOWANIE"), 1u);
    EXPECT_EQ(count("PODSUMOWANIEARTYKULUA"), 0u);
    // Stopping prints nothing.
    EXPECT_EQ(run(1, 0, 0, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

}  // namespace
}  // namespace qv::analyses
