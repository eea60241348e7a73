// The goods ranking run on a small warehouse whose dates stand relative to today: the four
// receipt cases (wholly, partly, never issued, issued only before the period) under each
// ranking kind, the contractor conditions with the marked contractors, the limit, the zeros
// as blanks, the parameter lines, the page breaks after 30 (29) and 36 rows, a list's filter
// and an empty list order, and a failed statement.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/ranking_towarow.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;
using Variant = std::map<std::string, std::string>;

constexpr const char* kFirma = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Hurtownia', 'H');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_KLASYFIKACJI, ID_GRUPY)
values (1, 1, 'Alfa Hurt', 5, 8), (2, 1, 'Beta', 6, 9), (3, 1, 'Odbiorca', null, null);
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, NAZWA) values (5, 'Hurtownie');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values (9, 1, 'Detal');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK)
values (1, 1, 'szt', 'sztuka', 1);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, NAZWA)
values (1, 1, 'Elektronarzędzia'), (2, 1, 'Narzędzia ręczne');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY,
                     ID_JEDNOSTKI, RODZAJ, ID_MAGAZYNU)
values (101, 1, 1, 'Wiertarka', 'W-1', 1, 'Towar', 1),
       (102, 1, 1, 'Szlifierka', 'S-2', 1, 'Towar', 1),
       (103, 1, 2, 'Młotek', 'M-3', 1, 'Towar', 1),
       (104, 1, 2, 'Piła', 'P-4', 1, 'Towar', 1),
       (105, 1, 2, 'Obcy', 'O-5', 1, 'Towar', 2);
)sql";

// The documents, dated `days` before today (the {T} mark). A: Wiertarka, 10 from Alfa Hurt,
// all issued 5 days ago (value 80,00); B: Szlifierka, 4 from Alfa Hurt, 1 issued 3 days ago
// (150,00); C: Młotek, 5 from Beta, never issued; D: Piła, 3 without a supplier, 1 issued 40
// days ago (70,00); E: another warehouse's article.
constexpr const char* kDocuments = R"sql(
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
    ID_KONTRAHENTA, PRZYCHOD, ROZCHOD)
values (1, 1, 1, 'PZ 1', {T} - 50, 1, 1, 0), (2, 1, 1, 'PZ 2', {T} - 45, 2, 1, 0),
       (3, 1, 1, 'PZ 3', {T} - 60, null, 1, 0), (4, 1, 1, 'WZ 1', {T} - 5, 3, 0, 1),
       (5, 1, 1, 'WZ 2', {T} - 3, 3, 0, 1), (6, 1, 1, 'WZ 3', {T} - 40, 3, 0, 1),
       (7, 1, 2, 'PZ 4', {T} - 10, 1, 1, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
    ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, CENA_ZAKUPU, CENA_NETTO, WARTOSC_NETTO)
values (11, 1, 1, 101, 'P', 10, 1, 5.00, 5.00, 50.00),
       (12, 1, 1, 102, 'P', 4, 1, 100.00, 100.00, 400.00),
       (13, 2, 1, 103, 'P', 5, 1, 20.00, 20.00, 100.00),
       (14, 3, 1, 104, 'P', 3, 1, 50.00, 50.00, 150.00),
       (21, 4, 1, 101, 'R', 10, 1, 5.00, 8.00, 80.00),
       (22, 5, 1, 102, 'R', 1, 1, 100.00, 150.00, 150.00),
       (23, 6, 1, 104, 'R', 1, 1, 50.00, 70.00, 70.00),
       (15, 7, 2, 105, 'P', 1, 1, 9.00, 9.00, 9.00);
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU)
values (1, 21, 11, 10, 5.00), (2, 22, 12, 1, 100.00), (3, 23, 14, 1, 50.00);
insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC)
values (21, 11, 10), (22, 12, 1), (23, 14, 1);
)sql";

class RankingTowarowRunTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_ranking", kFirma);
        glo().WERSJABAZY = "3.1.8610";
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        auto cursor = sqlite_->run("select cast(GetDate() as int)+36163");
        ASSERT_TRUE(cursor->next());
        today_ = cursor->text(0);
        std::string rows = kDocuments;
        for (std::size_t at = rows.find("{T}"); at != std::string::npos; at = rows.find("{T}")) {
            rows.replace(at, 3, today_);
        }
        sql(rows);
    }
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }

    int run(const Variant& variant = {}, const std::string& script = {}, std::uint8_t preview = 1) {
        vorrun::INICJUJWARIANT(310, 0);
        for (const auto& [key, value] : variant) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, std::string_view(value));
        }
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        RankingTowarow_Rap(preview);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    // The rows: name, supplier-free columns joined with "|".
    Texts rows() const {
        const char* columns[] = {"R_NAZWA_ARTYKULU", "R_ILOSC", "R_ILOSC_R",  "R_POZOSTALO",
                                 "R_POZ_PROC",       "R_OBROT", "R_SPRZEDAZ", "R_ZYSK"};
        std::vector<Texts> all;
        for (const char* c : columns) {
            all.push_back(texts(c));
        }
        Texts out(all.front().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (std::size_t c = 0; c < all.size(); ++c) {
                if (c > 0) {
                    out[i] += '|';
                }
                out[i] += i < all[c].size() ? all[c][i] : std::string("?");
            }
        }
        return out;
    }
    // Caption and value of each parameter line.
    Texts parameters() const {
        const Texts captions = texts("STRINGPARAMETR");
        const Texts values = texts("STRINGPARAMETRVALUE");
        Texts out;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            out.push_back(captions[i] + " " + (i < values.size() ? values[i] : "?"));
        }
        return out;
    }
    // The rows on each page.
    std::vector<std::size_t> rowsPerPage() const {
        std::vector<std::size_t> out;
        for (const report::Page& page : pages_.pages) {
            std::size_t n = 0;
            for (const auto& item : page.items) {
                if (const auto* t = std::get_if<report::TextItem>(&item);
                    t != nullptr && t->control == "R_NAZWA_ARTYKULU") {
                    ++n;
                }
            }
            out.push_back(n);
        }
        return out;
    }

    std::string today_;
    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

TEST_F(RankingTowarowRunTest, TheStoragePeriodListsEachDeliveryWithSomethingLeft) {
    run({{"Sortowanie", "4"}});
    // A is wholly issued; B, C and D have something left; the other warehouse's is left out.
    EXPECT_EQ(rows(), (Texts{"Młotek|5,0000|5,0000|100,00|100,00|0,0000|0,00|0,00",
                             "Piła|3,0000|2,0000|100,00|66,67|1,0000|70,00|20,00",
                             "Szlifierka|4,0000|3,0000|300,00|75,00|1,0000|150,00|50,00"}));
    EXPECT_EQ(texts("STRING1"), (Texts{"RANKING TOWARÓW/PRODUKTÓW - OKRES MAGAZYNOWANIA"}));
    EXPECT_EQ(texts("CZAKRESOPIS"), (Texts{"pełny zakres"}));
    EXPECT_EQ(texts("NFIRMY"), (Texts{"Alfa"}));
    EXPECT_EQ(parameters(),
              (Texts{"Magazyn: Aktualny (Magazyn główny)", "Kontrahent: Wszyscy kontrahenci",
                     "Wartość sprzedaży i zysku: liczona od dnia dostawy",
                     "Liczba pozycji ograniczona do: 10",
                     "Porządek sortowania: Nazwa artykułu(-), Data dostawy"}));
    EXPECT_EQ(texts("H_DATA_1").front(), "Data");
    EXPECT_EQ(texts("H_ILOSC_2").front(), "z dostawy");
}

TEST_F(RankingTowarowRunTest, TheSalesKindsGroupTheDeliveriesOfThePeriod) {
    // Sales value, 30 days, descending: D's only issue lies before the period and drops out; C
    // was never issued and ranks with zero sales.
    run({{"WariantRaportu", "1"}, {"LiczbaDni", "30"}, {"Sortowanie", "106"}});
    EXPECT_EQ(rows(), (Texts{"Szlifierka|4,0000|3,0000|300,00|75,00|1,0000|150,00|50,00",
                             "Wiertarka|10,0000|0,0000|0,00|0,00|10,0000|80,00|30,00",
                             "Młotek|5,0000|5,0000|100,00|100,00|0,0000|0,00|0,00"}));
    EXPECT_EQ(texts("STRING1"), (Texts{"RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ SPRZEDAŻY"}));
    EXPECT_EQ(texts("H_DATA_1").front(), "Data ostatniej");
    EXPECT_EQ(texts("H_ILOSC_2").front(), "z dostaw");
    EXPECT_EQ(parameters(),
              (Texts{"Magazyn: Aktualny (Magazyn główny)", "Kontrahent: Wszyscy kontrahenci",
                     "Wartość sprzedaży i zysku: za ostatnie 30 dni",
                     "Grupowanie: nazwa artykułu, dostawca, cena zakupu",
                     "Liczba pozycji ograniczona do: 10",
                     "Porządek sortowania: Sprzedaż(wartość)(+), Data dostawy, Nazwa artykułu"}));

    // Over 90 days D's issue counts; by profit, ascending.
    run({{"WariantRaportu", "2"}, {"LiczbaDni", "90"}, {"Sortowanie", "5"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Piła", "Wiertarka", "Szlifierka"}));
    EXPECT_EQ(texts("R_ZYSK"), (Texts{"0,00", "20,00", "30,00", "50,00"}));
    EXPECT_EQ(texts("STRING91").front(), "RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ ZYSKU ZE SPRZEDAŻY");
}

// A delivery of a quantity with four decimals, wholly issued: nothing is left of it, to the
// last decimal (a quantity read with two decimals left -0,0050 and its value).
TEST_F(RankingTowarowRunTest, AWhollyIssuedQuantityWithFourDecimalsLeavesNothing) {
    sql("insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, ID_JEDNOSTKI, "
        "ID_MAGAZYNU) values (106, 1, 1, 'Kabel', 1, 1);"
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, DATA, "
        "PRZYCHOD, ROZCHOD) values (8, 1, 1, " +
        today_ + " - 20, 1, 0), (9, 1, 1, " + today_ +
        " - 2, 0, 1);"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_MAGAZYNU, ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, CENA_ZAKUPU, CENA_NETTO, "
        "WARTOSC_NETTO) values (16, 8, 1, 106, 'P', 2.5005, 1, 20.00, 20.00, 50.01), "
        "(24, 9, 1, 106, 'R', 2.5005, 1, 20.00, 30.00, 75.02);"
        "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) "
        "values (24, 16, 2.5005);");
    run({{"WariantRaportu", "1"}, {"LiczbaDni", "30"}, {"Sortowanie", "106"}});
    const Texts all = rows();
    EXPECT_NE(std::find(all.begin(), all.end(), "Kabel|2,5005|0,0000|0,00|0,00|2,5005|75,02|25,01"),
              all.end())
        << ::testing::PrintToString(all);
}

TEST_F(RankingTowarowRunTest, ContractorsLimitsAndBlanks) {
    // The marked contractors (Beta): only C.
    vorrun::ZAZNACZSQL(120, 2);
    run({{"Dostawca", "1"}, {"IdKontrahenta", "-1"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek"}));
    EXPECT_EQ(parameters().at(1), "Kontrahent: Zaznaczeni kontrahenci (1)");
    // Contractor 0 matches nothing; a delivery without a supplier goes with any condition.
    run({{"Dostawca", "1"}, {"IdKontrahenta", "0"}});
    EXPECT_TRUE(texts("R_NAZWA_ARTYKULU").empty());
    EXPECT_EQ(texts("H_NAZWA_1"), (Texts{"Nazwa artykułu"}));
    run({{"Dostawca", "2"}, {"IdGrupy", "5"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Szlifierka"}));
    EXPECT_EQ(parameters().at(1), "Kontrahent: Klasyfikacja kontrahenta (Hurtownie)");
    run({{"Dostawca", "3"}, {"IdGrupy", "9"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek"}));
    EXPECT_EQ(parameters().at(1), "Kontrahent: Grupa cenowa kontrahenta (Detal)");

    // Every warehouse and the category line; zeros as blanks, two decimals, the delivered
    // quantity as it was.
    run({{"Sortowanie", "101"},
         {"Magazyny", "1"},
         {"IdKategorii", "2"},
         {"ZamienZeraNaSpacje", "1"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Piła", "Obcy"}));
    EXPECT_EQ(texts("R_OBROT"), (Texts{"", "1,00", ""}));
    EXPECT_EQ(texts("R_SPRZEDAZ"), (Texts{"", "70,00", ""}));
    EXPECT_EQ(texts("R_POZ_PROC"), (Texts{"100,00", "66,67", "100,00"}));
    EXPECT_EQ(texts("R_ILOSC"), (Texts{"5,0000", "3,0000", "1,0000"}));
    EXPECT_EQ(parameters(),
              (Texts{"Magazyn: Wszystkie magazyny", "Kontrahent: Wszyscy kontrahenci",
                     "Kategoria asortymentowa: Narzędzia ręczne",
                     "Wartość sprzedaży i zysku: liczona od dnia dostawy",
                     "Liczba pozycji ograniczona do: 10",
                     "Porządek sortowania: Pozostało(wartość)(+), Pozostało(ilość), Data dostawy, "
                     "Nazwa artykułu"}));
    // No limit: no limit line; the chosen warehouse by its name.
    run({{"MaxPozycji", "5"}, {"Magazyny", "2"}, {"IdMagazynu", "2"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Obcy"}));
    EXPECT_EQ(parameters().at(0), "Magazyn: Hurtownia");
    EXPECT_EQ(parameters().size(), 4u);
}

TEST_F(RankingTowarowRunTest, PagesBreakAfterThirtyOrTwentyNineRowsThenEveryThirtySix) {
    // 80 more deliveries never issued, in the category of C and D.
    std::string rows;
    for (int i = 0; i < 80; ++i) {
        const std::string id = std::to_string(1000 + i);
        rows +=
            "insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, ID_JEDNOSTKI, "
            "ID_MAGAZYNU) "
            "values (" +
            id + ", 1, 2, 'Art " + id +
            "', 1, 1);"
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "DATA, PRZYCHOD) values (" +
            id + ", 1, 1, " + today_ +
            " - 7, 1);"
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_MAGAZYNU, ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, CENA_ZAKUPU) values (" +
            id + ", " + id + ", 1, " + id + ", 'P', 1, 1.00);";
    }
    sql(rows);
    run({{"MaxPozycji", "5"}});
    EXPECT_EQ(rowsPerPage(), (std::vector<std::size_t>{30, 36, 17}));
    EXPECT_EQ(texts("H_NAZWA_1").size(), 3u) << "the headings on every page";
    run({{"MaxPozycji", "5"}, {"WariantRaportu", "1"}});
    // No sales in a period of 0 days: A and B drop out.
    EXPECT_EQ(rowsPerPage(), (std::vector<std::size_t>{29, 36, 16}));
    // The category and limit lines do not move the break.
    run({{"MaxPozycji", "4"}, {"IdKategorii", "2"}});
    EXPECT_EQ(rowsPerPage(), (std::vector<std::size_t>{30, 36, 16}));
    // The first ten.
    run();
    EXPECT_EQ(rowsPerPage(), (std::vector<std::size_t>{10}));
}

TEST_F(RankingTowarowRunTest, AListsFilterAndOrderOrTheRankingsOrderWhenItHasNone) {
    auto& params = temba::parametryRaportu();
    params.KONTEKST = "ARTYKULY";
    params.FILTR = "ART:ID_KATEGORII = 2";
    params.ORDER = "ART:INDEKS_KATALOGOWY";
    run({{"Sortowanie", "104"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Młotek", "Piła"}));
    // An empty order takes the ranking's own (by name here), where a bare " order by " failed.
    params.FILTR = "";
    params.ORDER = "";
    run({{"Sortowanie", "104"}});
    EXPECT_EQ(texts("R_NAZWA_ARTYKULU"), (Texts{"Szlifierka", "Piła", "Młotek"}));
}

TEST_F(RankingTowarowRunTest, AFailedStatementShowsTheDriversTextAndPrintsTheHeadings) {
    sql("drop view RANKING_TOWAROW_RAP_V");
    run({}, "answer Nie\n");
    EXPECT_TRUE(qv::testing::transcriptHolds(*screen_, "RANKING_TOWAROW_RAP_V"));
    EXPECT_TRUE(texts("R_NAZWA_ARTYKULU").empty());
    EXPECT_EQ(texts("H_NAZWA_1").size(), 1u);
}

// The e-mail message, and the Outlook route's: the ranking sets neither the recipient nor the
// subject, so the globals stay as the caller left them.
TEST_F(RankingTowarowRunTest, TheEmailLeavesTheRecipientAndSubjectAsTheyWere) {
    for (const bool outlook : {false, true}) {
        SCOPED_TRACE(outlook ? "Outlook" : "mail program");
        os::RecordingOs os;
        os.current = glo().CUINSTANCE;
        os::ScopedOsServices scopedOs(os);
        glo().CUTEMP = dir_.string();
        glo().EMAILADRESS = "biuro@example.com";
        glo().SUBJECT = "Temat poprzedniego wydruku";
        app::outputState().setTrybWyjscia(false);
        app::outputState().KlientPocztyOutlook = outlook ? 1 : 0;
        app::outputState().WyslijEmailem = outlook ? 1 : 0;
        EXPECT_EQ(run({}, "", 0), 2);
        EXPECT_EQ(glo().EMAILADRESS, "biuro@example.com");
        EXPECT_EQ(glo().SUBJECT, "Temat poprzedniego wydruku");
        EXPECT_EQ(os.openedDocuments.size(), 1u);
    }
}

}  // namespace
}  // namespace qv::analyses
