// The state of deliveries on a small warehouse of its own: the bands and figures by category
// and by contractor (article, group and final summaries, average prices), sale prices leaving
// out the corrections of price, the glued category and invoiced conditions that still run, the
// marked documents, the list of articles without a sort order, the three refusals of the launch
// context, the pickers, the prices hidden without the right, and a failed statement.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "stock/stan_dostaw.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::stock {
namespace {

using Texts = std::vector<std::string>;

// Warehouse 1 of company 1, net documents, VAT 23%:
//   "PZ 1/12" (28.11.2026, "Alfa Hurt", invoice "FZ 7/12"): 10 "Wiertarka" at 5,00 and 4
//       "Młotek" at 2,50;
//   "PZ 2/12" (29.11.2026, "Beta"): 6 "Wiertarka" at 6,00 and 2 "Zszywacz" at 100,00;
//   "WZ 1/12" issues 3 of the first drill delivery; "WZ 2/12", not registered, holds 2 of the
//       second (reserved);
//   "PZK 1/12" (8.12.2026, "Alfa Hurt") corrects the price of the first drill delivery to 5,50
//       (the quantity stays: korekta 2) and the hammers' quantity to 3 (korekta 1).
// "Obcy" of warehouse 2 is received there and never listed from warehouse 1.
constexpr const char* kMagazyn = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) values ('23', 23, '23%', 1);
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK)
values (1, 1, 'szt', 'sztuka', 1);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, NAZWA)
values (1, 1, 'Elektronarzędzia'), (2, 1, 'Narzędzia ręczne');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY,
                     ID_JEDNOSTKI, RODZAJ, ID_MAGAZYNU)
values (101, 1, 1, 'Wiertarka', 'W-1', 1, 'Towar', 1),
       (102, 1, 1, 'Zszywacz', 'Z-2', 1, 'Towar', 1),
       (103, 1, 2, 'Młotek', 'M-3', 1, 'Towar', 1),
       (104, 1, 2, 'Obcy', 'O-4', 1, 'Towar', 2);
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA)
values (3, 1, 'Hurtownie'), (5, 1, 'Sklepy');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values (4, 1, 'Stali'), (6, 1, 'Nowi');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_KLASYFIKACJI, ID_GRUPY)
values (20, 1, 'Alfa Hurt', 3, 4), (21, 1, 'Beta', 5, 6);
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Detaliczna'), (1, 2, 'Eksport');
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO,
                           SYM_WALUTY)
values (1, 101, 1, 8, 9.84, 'PLN'), (2, 102, 1, 150, 184.5, 'PLN'), (3, 101, 2, 7, 8.61, 'PLN');
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ)
values (1, 1, 'PZ', 'Przyjęcie zewnętrzne', 'Przychód'),
       (2, 1, 'WZ', 'Wydanie zewnętrzne', 'Rozchód'),
       (3, 1, 'PZK', 'Korekta przyjęcia', 'Korekta przychodu');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, DATA_WYSTAWIENIA)
values (50, 1, 'FZ 7/12', 82514);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
                                 ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, TRYBREJESTRACJI,
                                 BRUTTO_NETTO, KOREKTA, DOK_KOREKTY)
values (1, 1, 1, 1, 'PZ 1/12', 82515, 20, 50, 0, 'Netto', 0, 0),
       (2, 1, 1, 1, 'PZ 2/12', 82516, 21, null, 0, 'Netto', 0, 0),
       (3, 1, 1, 2, 'WZ 1/12', 82520, null, null, 0, 'Netto', 0, 0),
       (4, 1, 1, 3, 'PZK 1/12', 82525, 20, null, 0, 'Netto', 1, 1),
       (5, 1, 1, 2, 'WZ 2/12', 82522, null, null, 1, 'Netto', 0, 0),
       (6, 1, 2, 1, 'PZ 1/M2', 82515, 21, null, 0, 'Netto', 0, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
    ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO,
    CENA_ZAKUPU, POZ_KOREKTY, ID_POZ_KORYGOWANEJ, ID_POZ_ORYGINALNEJ)
values (11, 1, 1, 101, 'P', 10, 1, '23', 5.00, 6.15, 5.00, null, null, null),
       (12, 1, 1, 103, 'P', 4, 1, '23', 2.50, 3.08, 2.50, null, null, null),
       (13, 2, 1, 101, 'P', 6, 1, '23', 6.00, 7.38, 6.00, null, null, null),
       (14, 2, 1, 102, 'P', 2, 1, '23', 100.00, 123.00, 100.00, null, null, null),
       (21, 3, 1, 101, 'R', 3, 1, '23', 9.00, 11.07, 5.00, null, null, null),
       (22, 5, 1, 101, 'R', 2, 1, '23', 9.00, 11.07, 6.00, null, null, null),
       (31, 4, 1, 101, 'P', 10, 1, '23', 5.50, 6.77, 5.50, 1, 11, 11),
       (32, 4, 1, 103, 'P', 3, 1, '23', 2.50, 3.08, 2.50, 1, 12, 12),
       (41, 6, 2, 104, 'P', 7, 1, '23', 1.00, 1.23, 1.00, null, null, null);
insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC)
values (21, 11, 3), (22, 13, 2);
)sql";

// Fixture for the delivery report. SetUp opens a company database filled from kMagazyn and puts
// the launch context and a fresh variant in place; a test then adds options, marks or filters and
// calls run(), which leaves the printed pages in pages_ and the dialog transcript in screen_. The
// helpers texts(), lines(), bands() and shown() read those two members, so they describe the
// latest run. Options live in the variant rather than in run(), so a second run in the same test
// starts from what the first one was given.
class StanDostawTest : public qv::testing::CompanyDbFixture {
  protected:
    // The globals set here are visible in the output: ZAKRESOPIS becomes the last line of the
    // description and the default text is printed under its own control. STAN_MAG is a context
    // that prints without marked documents or articles, so tests that don't care about the context
    // can leave it alone.
    void SetUp() override {
        openCompany("qv_stan_dostaw", kMagazyn);
        auto& g = temba::glo();
        g.ZAKRESOPIS = "od początku";
        g.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = "Wydrukowano z programu Tovarix";
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        vorrun::INICJUJWARIANT(59, 0);
    }
    // The result channel is closed before the company database, so no open result outlives the
    // data it reads.
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }
    // Values are passed as text, flags and ids included. They must be set before run() and hold
    // for later runs too, until INICJUJWARIANT(59, 0) starts the variant afresh.
    void option(std::string_view key, std::string_view value) {
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }

    // Runs the report as a preview with the user's script, which it must use up; the response.
    int run(const std::string& script = {}) {
        // Emptied first, so that a run that prints nothing leaves no pages of the run before it;
        // the tests of refused runs depend on this.
        pages_ = warehouse_docs::testing::KeptPages{};
        // The screen is a member because shown() reads its transcript after the run, while the two
        // scopes below end with this method.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        StanDostaw_Rap(1);
        // Commands left over mean that a dialog the test expected did not open, which the returned
        // response alone would not reveal.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    // The description's lines of a control.
    Texts lines(std::string_view control) const {
        // Lines of all prints of the control go into one list. Empty lines are kept, so an empty
        // value still holds its place and the fixed indexes used by the tests, such as at(5) for
        // the supplier, stay right.
        Texts out;
        for (const std::string& text : texts(control)) {
            std::size_t from = 0;
            // For "a\nb" the first pass takes "a" and moves from to 2; the second finds no line
            // break, takes "b" and stops. The loop has no condition of its own because the last
            // piece, which has no break after it, must still be added.
            for (std::size_t end = text.find('\n');; end = text.find('\n', from)) {
                // On the last piece end is npos, and substr cuts the oversized count down to the
                // rest of the text.
                out.push_back(warehouse_docs::testing::trimmed(text.substr(from, end - from)));
                if (end == std::string::npos) {
                    break;
                }
                from = end + 1;
            }
        }
        return out;
    }
    // The bands in print order, one entry per print: a band starts again at its first control.
    Texts bands() const {
        Texts out;
        // Kept across pages, so a band is recognised by the same starting control wherever it
        // prints.
        std::map<std::string, std::string, std::less<>> firstControl;
        for (const report::Page& page : pages_.pages) {
            // Reset for each page, so a band whose items go on to the next page is counted again
            // there.
            std::string last;
            for (const report::PageItem& item : page.items) {
                // The lambda is generic, so each kind of page item must have the members band and
                // control.
                std::visit(
                    [&](const auto& i) {
                        // The page footer is skipped without touching last, so footer items lying
                        // between two items of a band don't split it into two prints.
                        if (i.band == "STOPKA_STRONY") {
                            return;
                        }
                        // emplace leaves an existing entry alone, so this is the control met first
                        // for the band, on whichever page that was.
                        const std::string& first =
                            firstControl.emplace(i.band, i.control).first->second;
                        // Items A, B, A, B of one band count as two prints: the first A because
                        // the band changed, the second because A is its first control. Two prints
                        // in a row are therefore told apart only if the later one prints that
                        // first control too.
                        if (i.band != last || i.control == first) {
                            out.push_back(i.band);
                        }
                        last = i.band;
                    },
                    item);
            }
        }
        return out;
    }
    // Needs a run() before it, since screen_ is null until then.
    bool shown(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

TEST_F(StanDostawTest, ByCategoryEveryArticleAndCategoryHasItsSummaryAndAverage) {
    EXPECT_EQ(run(), temba::RequestCancelled);  // the preview closed without printing
    // The drill has three POZYCJA bands, two deliveries and the price correction as a row of its
    // own; the hammer has two, the delivery and its quantity correction.
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKRAPORTUL", "NAGLOWEK", "NAGLOWEKKATEGORII", "NAGLOWEKARTYKULU",
                     "POZYCJA", "POZYCJA", "POZYCJA", "PODSUMOWANIEARTYKULU", "NAGLOWEKARTYKULU",
                     "POZYCJA", "PODSUMOWANIEARTYKULU", "PODSUMOWANIEKATEGORII",
                     "NAGLOWEKKATEGORII", "NAGLOWEKARTYKULU", "POZYCJA", "POZYCJA",
                     "PODSUMOWANIEARTYKULU", "PODSUMOWANIEKATEGORII", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("NAZWAGRUPY"), (Texts{"Elektronarzędzia", "Narzędzia ręczne"}));
    EXPECT_EQ(texts("ART_NAZWA"), (Texts{"Wiertarka", "Zszywacz", "Młotek"}));
    // A delivery shows the number of its last correction; the correction its own document.
    EXPECT_EQ(texts("RAP:NUMERDM"),
              (Texts{"PZK 1/12", "PZ 2/12", "PZK 1/12", "PZ 2/12", "PZK 1/12", "PZK 1/12"}));
    EXPECT_EQ(texts("RAP:INNANAZWA"),
              (Texts{"Alfa Hurt", "Beta", "Alfa Hurt", "Beta", "Alfa Hurt", "Alfa Hurt"}));
    // The invoice belongs to "PZ 1/12", so it appears on the two deliveries of that document and
    // not on their corrections, although all four rows show "PZK 1/12" as the number.
    EXPECT_EQ(texts("RAP:NUMERDH"), (Texts{"FZ 7/12", "", "", "", "FZ 7/12", ""}));
    EXPECT_EQ(texts("RAP:DATADH"), (Texts{"27.11.2026", "", "", "", "27.11.2026", ""}));
    // Corrections count as differences from the corrected position: 10 - 10 = 0 for the drills and
    // 3 - 4 = -1 for the hammers.
    EXPECT_EQ(texts("RAP:BYLO"), (Texts{"10", "6", "0", "2", "4", "-1"}));
    // Issued 3; 2 reserved by the document not registered.
    EXPECT_EQ(texts("RAP:POZOSTALO"), (Texts{"7", "4", "0", "2", "4", "-1"}));
    EXPECT_EQ(texts("RAP:CENA"), (Texts{"5,00", "6,00", "5,50", "100,00", "2,50", "2,50"}));
    // The price correction has quantity 0 but still a value, 10 x (5,50 - 5,00) = 5,00. The
    // quantity correction gives -1 x 2,50 = -2,50.
    EXPECT_EQ(texts("RAP:WARTOSC"), (Texts{"50,00", "36,00", "5,00", "200,00", "10,00", "-2,50"}));
    // What is left at the price; all of a delivery left keeps its stored value.
    EXPECT_EQ(texts("RAP:WARTOSCPOZ"),
              (Texts{"35,00", "24,00", "5,00", "200,00", "10,00", "-2,50"}));
    EXPECT_EQ(texts("SA_INDEKS"), (Texts{"W-1", "Z-2", "M-3"}));
    EXPECT_EQ(texts("SA_BYLO"), (Texts{"16,0000", "2,0000", "3,0000"}));
    // For the drill 7 + 4 + 0 = 11.
    EXPECT_EQ(texts("SA_POZOSTALO"), (Texts{"11,0000", "2,0000", "3,0000"}));
    EXPECT_EQ(texts("SA_WARTOSC"), (Texts{"91,00", "200,00", "7,50"}));
    // 35,00 + 24,00 + 5,00 = 64,00: the price correction counts in full even though 3 of the
    // corrected drills have been issued.
    EXPECT_EQ(texts("SA_WARTOSCPOZ"), (Texts{"64,00", "200,00", "7,50"}));
    // The average is the received value over the received quantity: 91,00 / 16 = 5,6875, printed
    // as 5,69. It is not the mean of the row prices, which would be 5,50, nor based on what is
    // left, 64,00 / 11.
    EXPECT_EQ(texts("SA_CENA"), (Texts{"5,69", "100,00", "2,50"}));
    EXPECT_EQ(texts("SK_NAZWA"), (Texts{"Elektronarzędzia", "Narzędzia ręczne"}));
    EXPECT_EQ(texts("SK_BYLO"), (Texts{"18,0000", "3,0000"}));
    EXPECT_EQ(texts("SK_WARTOSC"), (Texts{"291,00", "7,50"}));
    // Worked out from the category's own sums, 291,00 / 18 = 16,17, not from the averages of its
    // articles.
    EXPECT_EQ(texts("SK_CENA"), (Texts{"16,17", "2,50"}));
    EXPECT_EQ(texts("S_BYLO"), (Texts{"21,0000"}));
    EXPECT_EQ(texts("S_POZOSTALO"), (Texts{"16,0000"}));
    EXPECT_EQ(texts("S_WARTOSC"), (Texts{"298,50"}));
    EXPECT_EQ(texts("S_WARTOSCPOZ"), (Texts{"271,50"}));
    // 298,50 / 21 = 14,21, again from the sums.
    EXPECT_EQ(texts("S_CENA"), (Texts{"14,21"}));
    // Prompts and values are two parallel lists of eight lines. Other tests pick values by
    // position: 3 is the net or gross valuation, 4 the price, 5 the supplier and 6 the grouping,
    // so a line added in between shifts them.
    EXPECT_EQ(lines("OPISPROMPT"), (Texts{"Firma:", "Magazyn:", "Szczegóły:", "Wycena:", "Cena:",
                                          "Dostawca:", "Grupowanie wg:", "Zakres dat:"}));
    EXPECT_EQ(
        lines("OPISWARTOSC"),
        (Texts{"Alfa", "Magazyn główny", "Pozycje dokumentów z pozycjami asortymentowymi", "Netto",
               "Zakupu", "Wszyscy kontrahenci", "Kategorii asortymentowych", "od początku"}));
    EXPECT_EQ(texts("STRING_KONTRAHENT"), (Texts{"Kontrahent"}));
    EXPECT_EQ(texts("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY"),
              (Texts{"Wydrukowano z programu Tovarix"}));
}

TEST_F(StanDostawTest, ByContractorTheSameArticleUnderTheNextContractorBreaks) {
    // Value 2 groups by contractor; without this option the report groups by category, as the test
    // above expects.
    option("GrupujWKategorie", "2");
    run();
    // "Wiertarka" ends the first contractor and starts the second: two articles.
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUL",
                              "NAGLOWEK",
                              "NAGLOWEKKATEGORII",
                              "NAGLOWEKARTYKULU",
                              "POZYCJA",
                              "POZYCJA",
                              "PODSUMOWANIEARTYKULU",
                              "NAGLOWEKARTYKULU",
                              "POZYCJA",
                              "POZYCJA",
                              "PODSUMOWANIEARTYKULU",
                              "PODSUMOWANIEKATEGORII",
                              "NAGLOWEKKATEGORII",
                              "NAGLOWEKARTYKULU",
                              "POZYCJA",
                              "PODSUMOWANIEARTYKULU",
                              "NAGLOWEKARTYKULU",
                              "POZYCJA",
                              "PODSUMOWANIEARTYKULU",
                              "PODSUMOWANIEKATEGORII",
                              "PODSUMOWANIE"}));
    EXPECT_EQ(texts("NAZWAGRUPY"), (Texts{"Alfa Hurt", "Beta"}));
    // Within a contractor the articles go by name across categories, so "Młotek" comes before
    // "Wiertarka" although its category name sorts later.
    EXPECT_EQ(texts("ART_NAZWA"), (Texts{"Młotek", "Wiertarka", "Wiertarka", "Zszywacz"}));
    // The column that held the contractor now holds the category, the one of the two that the
    // group heading doesn't show.
    EXPECT_EQ(texts("RAP:INNANAZWA"),
              (Texts{"Narzędzia ręczne", "Narzędzia ręczne", "Elektronarzędzia", "Elektronarzędzia",
                     "Elektronarzędzia", "Elektronarzędzia"}));
    EXPECT_EQ(texts("SA_BYLO"), (Texts{"3,0000", "10,0000", "6,0000", "2,0000"}));
    // The drill's average splits with the contractor: "Alfa Hurt" has (50,00 + 5,00) / 10 = 5,50
    // and "Beta" 36,00 / 6 = 6,00, where the grouping by category gave 5,69 for both together.
    EXPECT_EQ(texts("SA_CENA"), (Texts{"2,50", "5,50", "6,00", "100,00"}));
    EXPECT_EQ(texts("SK_NAZWA"), (Texts{"Alfa Hurt", "Beta"}));
    // 7,50 + 55,00 = 62,50 and 36,00 + 200,00 = 236,00. Grouping moves rows about but must leave
    // the final 298,50 as it was.
    EXPECT_EQ(texts("SK_WARTOSC"), (Texts{"62,50", "236,00"}));
    EXPECT_EQ(texts("S_WARTOSC"), (Texts{"298,50"}));
    // The captions of the grouping by contractor.
    EXPECT_EQ(texts("STRING_KONTRAHENT"), (Texts{"Kategoria"}));
    EXPECT_EQ(texts("STRING_NAGLOWEKKATEGORII"), (Texts{"KONTRAHENT:", "KONTRAHENT:"}));
    EXPECT_EQ(texts("STRING_PODSUMOWANIEKATEGORII"),
              (Texts{"PODSUMOWANIE KONTRAHENTA:", "PODSUMOWANIE KONTRAHENTA:"}));
    EXPECT_EQ(lines("OPISWARTOSC").at(6), "Nazw kontrahentów");
}

TEST_F(StanDostawTest, SalePricesLeaveOutTheCorrectionsOfPrice) {
    // The three options work together: sale instead of purchase prices, price kind 1
    // ("Detaliczna"), and gross, which selects CENA_BRUTTO of that kind.
    option("ZakupSprzedaz", "1");
    option("IdCeny", "1");
    option("BruttoNetto", "1");
    run();
    // The price correction of the first drill delivery is gone; an article without the price
    // kind prices at 0.
    EXPECT_EQ(texts("RAP:NUMERDM"),
              (Texts{"PZK 1/12", "PZ 2/12", "PZ 2/12", "PZK 1/12", "PZK 1/12"}));
    // Both drill deliveries get the same 9,84, because a sale price belongs to the article and not
    // to the delivery. The hammer's quantity correction stays in the list, at 0,00.
    EXPECT_EQ(texts("RAP:CENA"), (Texts{"9,84", "9,84", "184,50", "0,00", "0,00"}));
    EXPECT_EQ(texts("RAP:WARTOSC"), (Texts{"98,40", "59,04", "369,00", "0,00", "0,00"}));
    EXPECT_EQ(texts("RAP:WARTOSCPOZ"), (Texts{"68,88", "39,36", "369,00", "0,00", "0,00"}));
    EXPECT_EQ(texts("SA_CENA"), (Texts{"9,84", "184,50", "0,00"}));
    // 98,40 + 59,04 + 369,00 = 526,44.
    EXPECT_EQ(texts("S_WARTOSC"), (Texts{"526,44"}));
    EXPECT_EQ(lines("OPISWARTOSC").at(3), "Brutto");
    EXPECT_EQ(lines("OPISWARTOSC").at(4), "Sprzedaży (Detaliczna)");
}

TEST_F(StanDostawTest, TheGluedCategoryAndInvoicedConditionsRun) {
    // "…99999and a.id_kategorii=2and h.id_dokumentu_handlowego is not null…"
    option("IdKategorii", "2");
    // This condition looks at the row's own document. The hammers' correction is on "PZK 1/12",
    // which has no invoice, so it drops out and the sum below is 4, not the corrected 3.
    option("Fakturowane", "1");
    run();
    EXPECT_EQ(texts("ART_NAZWA"), (Texts{"Młotek"}));
    EXPECT_EQ(texts("RAP:NUMERDH"), (Texts{"FZ 7/12"}));
    EXPECT_EQ(texts("S_BYLO"), (Texts{"4,0000"}));
}

TEST_F(StanDostawTest, SignaturesAndTheContractorLimitNarrowTheRows) {
    // The signature is matched with the document the row comes from, not with the number shown.
    // The corrected deliveries also print "PZK 1/12", yet just the two correction rows, 0 and -1,
    // remain.
    option("Syg1", "PZK");
    run();
    EXPECT_EQ(texts("RAP:BYLO"), (Texts{"0", "-1"}));

    // Starts the variant afresh; a PZK signature still in force would leave "Beta" without rows,
    // as its delivery is a PZ.
    vorrun::INICJUJWARIANT(59, 0);
    // Dostawca decides what IdGrupy refers to: with 2 it is a contractor classification, here 5
    // "Sklepy", which "Beta" has; with 3, further down, it is a price group.
    option("Dostawca", "2");
    option("IdGrupy", "5");
    run();
    EXPECT_EQ(texts("RAP:INNANAZWA"), (Texts{"Beta", "Beta"}));
    EXPECT_EQ(lines("OPISWARTOSC").at(5), "Klasyfikacja kontrahenta (Sklepy)");

    vorrun::INICJUJWARIANT(59, 0);
    option("Dostawca", "3");
    option("IdGrupy", "99");
    run();
    // No such price group: an empty value, and no row.
    EXPECT_EQ(lines("OPISWARTOSC").at(5), "");
    // With no rows the two headings still print, but no summary does.
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUL", "NAGLOWEK"}));
}

TEST_F(StanDostawTest, TheMarkedDocumentsAndTheMarkedArticles) {
    // UZYCIE 1 marks documents and 10 marks articles; session 7 is the one the tests run under.
    // The mark of session 8 on document 1 must not bring "PZ 1/12" into the list.
    sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 7, 2), (1, 8, 1), (10, 7, 103)");
    temba::parametryRaportu().KONTEKST = "QD_ZEST_DM";
    run();
    EXPECT_EQ(texts("RAP:NUMERDM"), (Texts{"PZ 2/12", "PZ 2/12"}));

    // The list of articles without a sort order of its own: the statement runs.
    auto& params = temba::parametryRaportu();
    params.KONTEKST = "QD_AnalArtykulu";
    params.FILTR = "ART:ID_KATEGORII = 2";
    run();
    EXPECT_EQ(texts("ART_NAZWA"), (Texts{"Młotek"}));
    // 4 received less 1 by the correction: the marked article is listed with its correction row.
    EXPECT_EQ(texts("S_BYLO"), (Texts{"3,0000"}));
}

TEST_F(StanDostawTest, TheThreeContextsThatRefuse) {
    const struct {
        const char* kontekst;
        const char* warning;
    } cases[] = {
        {"QD_ZEST_DM", "Proszę zaznaczyć dokumenty przychodowe!"},
        {"QD_AnalArtykulu", "Proszę zaznaczyć artykuły, dla których chcesz wydrukować raport!"},
        {"STAN_ZAM", "Z tego miejsca nie mozna wydrukować raportu!"},
    };
    // Another user's marks do not count.
    sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 8, 1), (10, 8, 101)");
    for (const auto& c : cases) {
        // The context is the only thing that changes between the cases; each run() starts with
        // empty pages and a new transcript, so no case sees the warning of another.
        temba::parametryRaportu().KONTEKST = c.kontekst;
        EXPECT_EQ(run("answer\n"), temba::RequestCancelled) << c.kontekst;
        EXPECT_TRUE(shown(c.warning)) << c.kontekst;
        // The response can't tell a refusal from a preview closed without printing, as both give
        // RequestCancelled. The missing pages and the warning show that the run was refused.
        EXPECT_TRUE(pages_.pages.empty()) << c.kontekst;
    }
}

TEST_F(StanDostawTest, ThePickersChooseOrEndTheRun) {
    // Makes the report ask for the price kind, so no IdCeny is set. Both options still apply to
    // the second run below.
    option("ZapytajOCene", "1");
    option("ZakupSprzedaz", "1");
    EXPECT_EQ(run("close\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());

    // The second row of the list is "Eksport".
    run("choose ?Browse 2\npress ?Select\n");
    EXPECT_EQ(lines("OPISWARTOSC").at(4), "Sprzedaży (Eksport)");
    // The net price of the drill in that kind, since BruttoNetto is not set here; its gross price
    // is 8,61.
    EXPECT_EQ(texts("RAP:CENA").front(), "7,00");
}

TEST_F(StanDostawTest, WithoutTheRightPurchasePricesAndValuesAreHidden) {
    // A row with DOZWOLONE 0 takes the right away from user 7. The other tests insert no such row
    // and see the purchase prices.
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, PARAMETR1, DOZWOLONE) "
        "values ('ArtykCenOZ', 7, 1, 0)");
    run();
    for (const char* field : {"RAP:CENA", "RAP:WARTOSC", "RAP:WARTOSCPOZ", "SA_CENA", "SA_WARTOSC",
                              "SK_WARTOSCPOZ", "S_CENA", "S_WARTOSC"}) {
        // An empty list means the control printed no item at all. A control printed blank would
        // still give an entry "", as the invoice numbers do in the test by category.
        EXPECT_TRUE(texts(field).empty()) << field;
    }
    // The rows themselves stay, all six of them, and so do the quantities; prices and values alone
    // disappear.
    EXPECT_EQ(texts("RAP:BYLO").size(), 6u);
    EXPECT_EQ(texts("S_BYLO"), (Texts{"21,0000"}));

    // Sale prices are not hidden.
    option("ZakupSprzedaz", "1");
    option("IdCeny", "1");
    run();
    // Five instead of six, because sale prices leave out the row of the price correction.
    EXPECT_EQ(texts("RAP:CENA").size(), 5u);
}

TEST_F(StanDostawTest, AFailedStatementGoesToTheStopDialog) {
    auto& params = temba::parametryRaportu();
    params.KONTEKST = "QD_AnalArtykulu";
    // The filter names a column that doesn't exist, which makes the report's statement fail when
    // it runs.
    params.FILTRSQL = "+a.nie_ma_takiej = 1";
    // An article has to be marked, so that the run gets past the warning about unmarked articles
    // and reaches the statement.
    sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (10, 7, 101)");
    // The stop dialog asks whether to break off the report: "Tak" ends the run without pages,
    // while "Nie", below, lets it go on with no rows.
    EXPECT_EQ(run("answer Tak\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
    // The dialog must carry the database's error, recognised here by the name of the missing
    // column.
    EXPECT_TRUE(shown("nie_ma_takiej"));
    EXPECT_TRUE(shown("Przerwać raport?"));

    // Going on prints the headings alone.
    run("answer Nie\n");
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUL", "NAGLOWEK"}));
}

}  // namespace
}  // namespace qv::stock
