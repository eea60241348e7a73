// The turnover summary on a small company: every table's rows and totals as worked out by hand
// from the fixture, the purchase tables' totals starting again, the financial amounts signed by
// their direction, the variant lines, the range text and the company name, the access filters
// (trade and warehouse tables only, no note), an open end, failed statements, and the mended
// faults: the financial types of the current company only, an alias removed only where it
// starts a name, a direction "c" left out, the e-mail with an empty subject and the globals as
// they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/wyniki.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using Texts = std::vector<std::string>;

constexpr std::int32_t kOd = 82510;
constexpr std::int32_t kDo = 82540;

// Company 1 (warehouse 1) and company 2.
// Sales in the range: FV 1 (gotówka, 100,00 / 123,00, paid), FV 2 (przelew, 200,00 / 246,00,
// mode 3), the correction KFV 1 (przelew, -50,00 / -61,50); left out: an unregistered one
// (mode 1), one that is no trade document, one after the range, company 2's and one in the
// purchase-only mode 10. Purchases: FZ 1 (przelew, 300,00 / 369,00, paid), FZ 2 (mode 10,
// gotówka, 40,00 / 49,20, paid), KFZ 1 (przelew, -10,00 / -12,30); left out: FZ 3 in mode 3.
// Financial documents: KP 100,00 and 50,00, KW 30,00, a compensation 20,00; left out: an
// unregistered KP, a KW after the range and company 2's KP; BP has none.
// Settlements of contractors: receivables 123,00 and 246,00, a liability -300,00; left out: a
// payment's settlement ('P'), an employee's, one after the range and company 2's.
// Warehouse 1: receipts PZ 1 (tied to FZ 1, 300,00 / 369,00), PZ 2 (100,00 / 123,00), the
// service purchase ZU 1 (20,00 / 24,60); issues WZ 1 (tied to FV 1, 100,00 / 123,00, bought at
// 60,00 / 73,80), WZ 2 (200,00 / 246,00, bought at 120,00 / 147,60), the service sale SU 1
// (50,00 / 61,50, a service bought at 0), the transfer MW 1 (40,00 / 40,00, bought at 30,00 /
// 36,90); left out: an unregistered PZ, one of warehouse 2 and one after the range.
constexpr const char* kFirma = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA) values
  (1, 'Alfa', 'Przedsiębiorstwo Handlowo-Usługowe "Alfa"' || char(13) || char(10) ||
              'Spółka z o.o. w Krakowie'),
  (2, 'Beta', 'Beta');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (1, 1, 'Alfa Hurt'), (2, 1, 'Beta');
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, TYP_DOKUMENTU)
values (1, 1, 'FV', 'Faktura VAT', 's'), (2, 1, 'KFV', 'Korekta faktury VAT', 'ks'),
       (3, 1, 'FZ', 'Faktura zakupu', 'z'), (4, 1, 'KFZ', 'Korekta faktury zakupu', 'kz'),
       (5, 2, 'FV', 'Faktura VAT (Beta)', 's');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, TYP_DOKUMENTU,
    DOK_HANDLOWY, TRYBREJESTRACJI, NUMER, DATA_SPRZEDAZY, DATA_WYSTAWIENIA, ID_KONTRAHENTA,
    FORMA_PLATNOSCI, WARTOSC_NETTO, WARTOSC_BRUTTO, ZAPLACONO)
values (101, 1, 1, 's', 1, 0, 'FV 1', 82515, 82515, 1, 'gotówka', 100.00, 123.00, 123.00),
       (102, 1, 1, 's', 1, 3, 'FV 2', 82520, 82520, 2, 'przelew', 200.00, 246.00, 0),
       (103, 1, 2, 'ks', 1, 0, 'KFV 1', 82525, 82525, 1, 'przelew', -50.00, -61.50, 0),
       (104, 1, 1, 's', 1, 1, 'FV 3', 82515, 82515, 1, 'gotówka', 1000.00, 1230.00, 0),
       (105, 1, 1, 's', 0, 0, 'PA 1', 82515, 82515, 1, 'gotówka', 2000.00, 2460.00, 0),
       (106, 1, 1, 's', 1, 0, 'FV 4', 82545, 82545, 1, 'gotówka', 10.00, 12.30, 12.30),
       (107, 2, 5, 's', 1, 0, 'FV 1/B', 82515, 82515, 1, 'gotówka', 3000.00, 3690.00, 0),
       (108, 1, 1, 's', 1, 10, 'FV 5', 82515, 82515, 1, 'gotówka', 4000.00, 4920.00, 0),
       (201, 1, 3, 'z', 1, 0, 'FZ 1', 82516, 82516, 2, 'przelew', 300.00, 369.00, 369.00),
       (202, 1, 3, 'z', 1, 10, 'FZ 2', 82517, 82517, 1, 'gotówka', 40.00, 49.20, 49.20),
       (203, 1, 4, 'kz', 1, 0, 'KFZ 1', 82530, 82530, 2, 'przelew', -10.00, -12.30, 0),
       (204, 1, 3, 'z', 1, 3, 'FZ 3', 82517, 82517, 1, 'przelew', 5000.00, 6150.00, 0);
insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, ZNAK,
    RODZAJ_OPERACJI)
values (1, 1, 'KP', 'Kasa przyjmie', 1, 'K'), (2, 1, 'KW', 'Kasa wypłaci', -1, 'K'),
       (3, 1, 'BP', 'Bank przyjmie', 1, 'B'), (4, 1, 'K', 'Kompensata', 0, 'R'),
       (5, 2, 'KP', 'Kasa przyjmie (Beta)', 1, 'K');
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, KWOTA,
    TRYBREJESTRACJI)
values (1, 1, 1, 'KP 1', 82515, 100.00, 0), (2, 1, 1, 'KP 2', 82520, 50.00, 0),
       (3, 1, 2, 'KW 1', 82521, 30.00, 0), (4, 1, 1, 'KP 3', 82522, 999.00, 1),
       (5, 1, 2, 'KW 2', 82545, 70.00, 0), (6, 1, 4, 'K 1', 82523, 20.00, 0),
       (7, 2, 5, 'KP 1/B', 82515, 500.00, 0);
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, DATA_WYSTAWIENIA, TYP_PLATNIKA,
    ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO)
values (1, 1, 'h', 82515, 'k', 1, 'N', 123.00), (2, 1, 'h', 82520, 'k', 2, 'N', 246.00),
       (3, 1, 'h', 82516, 'k', 2, 'Z', -300.00), (4, 1, 'f', 82521, 'k', 1, 'P', 50.00),
       (5, 1, 'h', 82521, 'p', 1, 'N', 80.00), (6, 1, 'h', 82545, 'k', 1, 'N', 1000.00),
       (7, 2, 'h', 82515, 'k', 1, 'N', 77.00);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ)
values (1, 1, 'PZ', 'Przyjęcie zewnętrzne', 'Przychód'),
       (2, 1, 'WZ', 'Wydanie zewnętrzne', 'Rozchód'), (3, 1, 'ZU', 'Zakup usług', 'Zakup usług'),
       (4, 1, 'SU', 'Sprzedaż usług', 'Sprzedaż usług'),
       (5, 1, 'MW', 'Przesunięcie - wydanie', 'MW');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
    ID_DOKUMENTU_HANDLOWEGO, TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, PRZYCHOD, ROZCHOD)
values (1, 1, 1, 1, 'PZ 1', 82516, 201, 0, 300.00, 369.00, 1, 0),
       (2, 1, 1, 1, 'PZ 2', 82518, null, 0, 100.00, 123.00, 1, 0),
       (3, 1, 1, 3, 'ZU 1', 82519, null, 0, 20.00, 24.60, 1, 0),
       (4, 1, 1, 2, 'WZ 1', 82515, 101, 0, 100.00, 123.00, 0, 1),
       (5, 1, 1, 2, 'WZ 2', 82522, null, 0, 200.00, 246.00, 0, 1),
       (6, 1, 1, 4, 'SU 1', 82523, null, 0, 50.00, 61.50, 0, 1),
       (7, 1, 1, 5, 'MW 1', 82524, null, 0, 40.00, 40.00, 0, 1),
       (8, 1, 1, 1, 'PZ 3', 82518, null, 1, 7000.00, 8610.00, 1, 0),
       (9, 1, 2, 1, 'PZ 1/M2', 82518, null, 0, 8000.00, 9840.00, 1, 0),
       (10, 1, 1, 1, 'PZ 4', 82545, null, 0, 9000.00, 11070.00, 1, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
    RODZAJ_POZYCJI, RODZAJ_ARTYKULU, ILOSC)
values (41, 4, 1, 'R', 'T', 2), (51, 5, 1, 'R', 'T', 4), (61, 6, 1, 'R', 'U', 1),
       (71, 7, 1, 'R', 'T', 1);
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU,
    CENA_ZAKUPU_BRUTTO)
values (1, 41, 11, 2, 30.00, 36.90), (2, 51, 11, 4, 30.00, 36.90), (3, 61, 12, 1, 15.00, 18.45),
       (4, 71, 11, 1, 30.00, 36.90);
)sql";

using Variant = std::map<std::string, std::string>;

class WynikiTest : public qv::testing::CompanyDbFixture {
  protected:
    void SetUp() override {
        openCompany("qv_wyniki", kFirma);
        auto& g = glo();
        g.DATA_OD = kOd;
        g.DATA_DO = kDo;
        g.ZAKRESOPIS = "od 23.11.2026 do 23.12.2026";
        g.WERSJABAZY = "3.1.8610";
        temba::filtryDostepu() = {};
    }
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }

    // Runs the summary as a preview with the variant's keys and the user's script; the response.
    int run(const Variant& variant = {}, const std::string& script = {}, std::uint8_t preview = 1) {
        vorrun::INICJUJWARIANT(17, 0);
        for (const auto& [key, value] : variant) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, std::string_view(value));
        }
        pages_ = warehouse_docs::testing::KeptPages{};
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        WYNIKI_RAP(preview);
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
    // The rows of a table's row band: its name column and amounts, "|"-joined.
    Texts rows(const std::vector<std::string>& controls) const {
        std::vector<Texts> columns;
        for (const std::string& control : controls) {
            columns.push_back(texts(control));
        }
        Texts out(columns.front().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (c > 0) {
                    out[i] += '|';
                }
                out[i] += i < columns[c].size() ? columns[c][i] : std::string("?");
            }
        }
        return out;
    }
    // The bands in print order, one entry per print (a print starts again at its first control);
    // the page footer left out.
    Texts bands() const {
        Texts out;
        std::string band;
        std::string firstControl;
        for (const report::Page& page : pages_.pages) {
            for (const report::PageItem& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        if (i.band == "STOPKA_STRONY") {
                            return;
                        }
                        if (i.band != band || i.control == firstControl) {
                            out.push_back(i.band);
                            band = i.band;
                            firstControl = i.control;
                        }
                    },
                    item);
            }
        }
        return out;
    }
    bool printed(std::string_view text) const {
        for (const report::Page& page : pages_.pages) {
            for (const auto& item : page.items) {
                if (const auto* t = std::get_if<report::TextItem>(&item);
                    t != nullptr && t->text.find(text) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }
    bool told(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

const std::vector<std::string> kDh = {"TYPDOKUMENTU", "SPRZ_NETTO", "SPRZ_BRUTTO"};
const std::vector<std::string> kDhTotal = {"S_NETTO", "S_BRUTTO"};
const std::vector<std::string> kRp = {"RODZAJPLAT", "RP_WARTOSC", "RP_ZAPLACONO"};
const std::vector<std::string> kRpTotal = {"S_RP_WARTOSC", "S_RP_ZAPLACONO"};
const std::vector<std::string> kDp = {"DP_DOKUMENT", "DP_NETTO", "DP_BRUTTO"};
const std::vector<std::string> kDpTotal = {"S_DP_NETTO", "S_DP_BRUTTO"};
const std::vector<std::string> kDr = {"DR_DOKUMENT", "DR_NETTO", "DR_BRUTTO"};
const std::vector<std::string> kDrTotal = {"S_DR_NETTO", "S_DR_BRUTTO"};

TEST_F(WynikiTest, NoTableChosenPrintsEveryTableWithItsTotals) {
    run();
    EXPECT_EQ(first("STRING_TYTUL"), "PODSUMOWANIE OBROTU HANDLOWEGO");
    EXPECT_EQ(texts("STRINGPARAMETRVALUE"),
              (Texts{"Dokumenty handlowe", "Sprzedaż, zakup wg rodzajów płatności",
                     "Operacje finansowe", "Rozrachunki z kontrahentami", "Dokumenty magazynowe",
                     "Dokumenty rozchodu w cenach sprzedaży"}));
    EXPECT_EQ(texts("STRING_WARIANT"),
              (Texts{"Wariant:", "Wariant:", "Wariant:", "Wariant:", "Wariant:", "Parametr:"}));
    // Sales, then purchases under the changed captions, their totals started again.
    EXPECT_EQ(texts("STRING_NAGLOWEKDH"),
              (Texts{"Sprzedaż wg rodzaju dokumentu", "Zakup wg rodzaju dokumentu"}));
    EXPECT_EQ(rows(kDh),
              (Texts{"Faktura VAT|300,00|369,00", "Korekta faktury VAT|-50,00|-61,50",
                     "Faktura zakupu|340,00|418,20", "Korekta faktury zakupu|-10,00|-12,30"}));
    EXPECT_EQ(rows(kDhTotal), (Texts{"250,00|307,50", "330,00|405,90"}));
    EXPECT_EQ(texts("STRING_NAGLOWEKRODZPLAT"),
              (Texts{"Sprzedaż wg rodzajów płatności", "Zakup wg rodzajów płatności"}));
    EXPECT_EQ(rows(kRp), (Texts{"gotówka|123,00|123,00", "przelew|184,50|0,00",
                                "gotówka|49,20|49,20", "przelew|356,70|369,00"}));
    EXPECT_EQ(rows(kRpTotal), (Texts{"307,50|123,00", "405,90|418,20"}));
    // Receipts count with their own sign, payments and offsets with the opposite one; a type
    // without documents prints 0; the kinds of operation in descending order.
    EXPECT_EQ(rows({"OF_RODZAJ", "OF_WARTOSC"}).front(), "K - Kompensata|-20,00");
    EXPECT_EQ(rows({"OF_RODZAJ", "OF_WARTOSC"}).back(), "BP - Bank przyjmie|0,00");
    Texts operations = rows({"OF_RODZAJ", "OF_WARTOSC"});
    std::sort(operations.begin(), operations.end());
    EXPECT_EQ(operations, (Texts{"BP - Bank przyjmie|0,00", "K - Kompensata|-20,00",
                                 "KP - Kasa przyjmie|150,00", "KW - Kasa wypłaci|-30,00"}));
    EXPECT_EQ(first("S_OF_WARTOSC"), "100,00");
    EXPECT_EQ(rows({"RZK_RODZAJ", "RZK_WARTOSC"}),
              (Texts{"Należności|369,00", "Zobowiązania|-300,00"}));
    EXPECT_EQ(first("S_RZK_WARTOSC"), "69,00");
    EXPECT_EQ(rows(kDp),
              (Texts{"PZ - Przyjęcie zewnętrzne|400,00|492,00", "ZU - Zakup usług|20,00|24,60"}));
    EXPECT_EQ(rows(kDpTotal), (Texts{"420,00|516,60"}));
    EXPECT_EQ(rows(kDr),
              (Texts{"WZ - Wydanie zewnętrzne|300,00|369,00", "SU - Sprzedaż usług|50,00|61,50",
                     "MW - Przesunięcie - wydanie|40,00|40,00"}));
    EXPECT_EQ(rows(kDrTotal), (Texts{"390,00|470,50"}));
    EXPECT_TRUE(printed("WYNIKI - PODSUMOWANIE SPRZEDAŻY I OBROTU"));
    EXPECT_EQ(first("STOPKA").rfind(
                  "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0) dnia ", 0),
              0u)
        << first("STOPKA");
    EXPECT_FALSE(printed("UWAGA")) << "no access note";
}

TEST_F(WynikiTest, TheChosenTablesAloneInTheirOrder) {
    run({{"OperacjeRozrachunkowe", "1"}});
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "ZAKRESIFIRMA", "WARIANT", "LINIA", "NAGLOWEKRZK",
                              "POZYCJARZK", "POZYCJARZK", "PODSUMOWANIERZK"}));
    EXPECT_EQ(texts("STRINGPARAMETRVALUE"), (Texts{"Rozrachunki z kontrahentami"}));

    // Issues at purchase prices, services left out, only documents tied to a trade document.
    run({{"DokumentyMagazynowe", "1"}, {"WJakichCenach", "z"}, {"BezUslug", "1"}});
    EXPECT_EQ(texts("STRING_WARIANT"), (Texts{"Wariant:", "Parametr:", "Parametr:"}));
    EXPECT_EQ(
        texts("STRINGPARAMETRVALUE"),
        (Texts{"Dokumenty magazynowe", "Dokumenty rozchodu w cenach zakupu", "Pomijaj usługi"}));
    EXPECT_EQ(rows(kDp), (Texts{"PZ - Przyjęcie zewnętrzne|400,00|492,00"}));
    EXPECT_EQ(rows(kDr), (Texts{"WZ - Wydanie zewnętrzne|180,00|221,40",
                                "MW - Przesunięcie - wydanie|30,00|36,90"}));
    EXPECT_EQ(rows(kDrTotal), (Texts{"210,00|258,30"}));
    EXPECT_TRUE(texts("TYPDOKUMENTU").empty());

    // Any other character than "s" is purchase prices; a service issued is bought at 0.
    run({{"DokumentyMagazynowe", "1"}, {"WJakichCenach", "x"}, {"DokMagHandlowe", "1"}});
    EXPECT_EQ(texts("STRINGPARAMETRVALUE"),
              (Texts{"Dokumenty magazynowe", "Dokumenty rozchodu w cenach zakupu"}));
    EXPECT_EQ(rows(kDp), (Texts{"PZ - Przyjęcie zewnętrzne|300,00|369,00"}));
    EXPECT_EQ(rows(kDr), (Texts{"WZ - Wydanie zewnętrzne|60,00|73,80"}));

    run({{"DokumentyMagazynowe", "1"}, {"WJakichCenach", "z"}});
    EXPECT_EQ(rows(kDr),
              (Texts{"WZ - Wydanie zewnętrzne|180,00|221,40", "SU - Sprzedaż usług|0,00|0,00",
                     "MW - Przesunięcie - wydanie|30,00|36,90"}));
}

TEST_F(WynikiTest, ATableWithoutRowsPrintsItsHeadingAndATotalOfZeros) {
    glo().DATA_OD = 90000;
    glo().DATA_DO = 90010;
    run({{"FakturyKorekty", "1"}, {"OperacjeRozrachunkowe", "1"}});
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "ZAKRESIFIRMA", "WARIANT", "WARIANT", "LINIA",
                              "NAGLOWEKDH", "PODSUMOWANIEDH", "NAGLOWEKDH", "PODSUMOWANIEDH",
                              "NAGLOWEKRZK", "POZYCJARZK", "POZYCJARZK", "PODSUMOWANIERZK"}));
    EXPECT_EQ(rows(kDhTotal), (Texts{"0,00|0,00", "0,00|0,00"}));
    EXPECT_EQ(rows({"RZK_RODZAJ", "RZK_WARTOSC"}), (Texts{"Należności|0,00", "Zobowiązania|0,00"}));
    EXPECT_EQ(first("S_RZK_WARTOSC"), "0,00");
}

TEST_F(WynikiTest, AnOpenEndReadsAsTheLastDay) {
    glo().DATA_DO = 0;
    run({{"FakturyKorekty", "1"}, {"OperacjeRozrachunkowe", "1"}});
    EXPECT_EQ(rows(kDhTotal), (Texts{"260,00|319,80", "330,00|405,90"}));
    EXPECT_EQ(rows({"RZK_RODZAJ", "RZK_WARTOSC"}),
              (Texts{"Należności|1 369,00", "Zobowiązania|-300,00"}));
    const WynikiStatements sql = wynikiStatements({.company = 1, .warehouse = 1, .from = 5});
    for (const std::string* statement :
         {&sql.salesByType, &sql.salesByPayment, &sql.purchasesByType, &sql.purchasesByPayment,
          &sql.financialOperations, &sql.receivables, &sql.liabilities, &sql.receipts,
          &sql.issues}) {
        EXPECT_NE(statement->find("between 5 and 99999"), std::string::npos) << *statement;
    }
}

// The statements as the database gets them, the trade condition after the kinds and modes.
TEST(WynikiSql, TheStatementsAreBuiltFromTheirPiecesInOrder) {
    WynikiQuery q{.company = 3, .warehouse = 4, .from = 82510, .to = 82540};
    q.tradeCondition = " and ID_KONTRAHENTA=7";
    q.warehouseCondition = " and NUMER like 'P%'";
    const WynikiStatements s = wynikiStatements(q);
    EXPECT_EQ(s.salesByType,
              "select t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_HANDLOWEGO t, (select "
              "id_typu, sum(wartosc_netto) netto, sum(wartosc_brutto) brutto  from "
              "DOKUMENT_HANDLOWY  where id_firmy = 3  and DATA_SPRZEDAZY between 82510 and 82540 "
              " and DOK_HANDLOWY = 1  and TRYBREJESTRACJI in (0,3)   and TYP_DOKUMENTU in "
              "('s','ks')  and ID_KONTRAHENTA=7  group by id_typu) s where s.id_typu = t.id_typu "
              "order by t.id_typu");
    EXPECT_EQ(s.purchasesByPayment,
              "select forma_platnosci, sum(wartosc_brutto), sum(razem_zaplacono)  from "
              "DOKUMENT_HANDLOWY  where id_firmy = 3  and DATA_SPRZEDAZY between 82510 and 82540 "
              " and TYP_DOKUMENTU in ('z','kz')   and DOK_HANDLOWY = 1  and TRYBREJESTRACJI in "
              "(0,10)  and ID_KONTRAHENTA=7  group by forma_platnosci");
    EXPECT_EQ(s.financialOperations,
              "select t.sygnatura +' - ' +t.nazwa,t.kierunek,sum(isnull(d.kwota,0)) from "
              "typ_dokumentu_finansowego t left outer join  dokument_finansowy d on "
              "d.id_typu=t.id_typu  and trybrejestracji=0 and d.DATA between 82510 and 82540 "
              "where t.id_firmy = 3 and t.kierunek<>'c'  group by t.sygnatura, t.nazwa, "
              "t.kierunek,t.rodzaj_operacji  order by t.rodzaj_operacji DESC ");
    EXPECT_EQ(s.liabilities,
              "select sum(isnull(wartosc_brutto,0)) from rozrachunek_v  where (wartosc_brutto)<0 "
              "and id_firmy = 3 and typ_platnika='k' and rodzaj<>'P'  and DATA_WYSTAWIENIA "
              "between 82510 and 82540");
    EXPECT_EQ(s.receipts,
              "select t.sygnatura +' - ' +t.nazwa, s.netto, s.brutto from "
              "TYP_DOKUMENTU_MAGAZYNOWEGO t, (select id_typu, sum(wartosc_netto) netto, "
              "sum(wartosc_brutto) brutto  from DOKUMENT_MAGAZYNOWY  where id_magazynu = 4   and "
              "DATA between 82510 and 82540  and PRZYCHOD=1  and TRYBREJESTRACJI = 0 and NUMER "
              "like 'P%'  group by id_typu) s where s.id_typu = t.id_typu order by t.id_typu");
    q.tiedToTrade = true;
    q.noServices = true;
    q.salePrices = false;
    EXPECT_EQ(wynikiStatements(q).issues,
              "select t.sygnatura +' - ' +t.nazwa, s.netto, s.brutto from "
              "TYP_DOKUMENTU_MAGAZYNOWEGO t, (select d.id_typu, sum(z.wartosc_zakupu_netto) "
              "netto,sum(z.wartosc_zakupu_brutto) brutto  from DOKUMENT_MAGAZYNOWY "
              "d,WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO z  where d.id_magazynu = 4  and "
              "ID_DOKUMENTU_HANDLOWEGO is not NULL and "
              "d.id_dok_magazynowego=z.id_dok_magazynowego  and d.DATA between 82510 and 82540  "
              "and d.ROZCHOD=1  and d.TRYBREJESTRACJI = 0 and NUMER like 'P%'  group by "
              "d.id_typu) s where s.id_typu = t.id_typu and t.sygnatura not in ('SU','ZU')  "
              "order by t.id_typu");
}

TEST(WynikiSql, TheAliasGoesOnlyWhereItStartsAName) {
    EXPECT_EQ(wynikiAccessCondition(""), "");
    EXPECT_EQ(wynikiAccessCondition("   "), "");
    EXPECT_EQ(wynikiAccessCondition("a.ID_KONTRAHENTA=5"), " and ID_KONTRAHENTA=5");
    EXPECT_EQ(wynikiAccessCondition("a.ID_TYPU in (select data.ID_TYPU from T data)"),
              " and ID_TYPU in (select data.ID_TYPU from T data)");
    EXPECT_EQ(wynikiAccessCondition("a.UWAGI <> 'a.b'"), " and UWAGI <> 'a.b'");
}

TEST(WynikiSql, TheRangeTextAroundDowolnyZakres) {
    const std::pair<const char*, const char*> cases[] = {
        {"od 23.11.2026 do 23.12.2026", "od 23.11.2026 do 23.12.2026"},
        {"   od 1.12.2026   ", "od 1.12.2026"},
        {"Dowolny zakres (01.12.2026 - 31.12.2026)", "01.12.2026 - 31.12.2026"},
        // The characters are counted, the Polish ones and the dash too; the cut at the end
        // takes the last one.
        {"  DOWOLNY ZAKRES: 1–31 grudnia 2026  ", "1–31 grudnia 202"},
        // What stands before the words goes with them; the cut then ends at the text's end.
        {"Okres: dowolny zakres (grudzień)", "grudzień)"},
        {"dowolny zakres", ""},
    };
    for (const auto& [opis, printed] : cases) {
        EXPECT_EQ(wynikiZakresOpis(opis), printed) << opis;
    }
}

TEST_F(WynikiTest, TheHeaderShowsTheRangeAndTheCompanysNameOnOneLine) {
    glo().ZAKRESOPIS = "Dowolny zakres (01.12.2026 - 31.12.2026)";
    run({{"OperacjeFinansowe", "1"}});
    EXPECT_EQ(first("CZAKRESOPIS"), "01.12.2026 - 31.12.2026");
    // The full name cut to 50 characters, its line break turned into two blanks.
    EXPECT_EQ(first("NFIRMY"), "Przedsiębiorstwo Handlowo-Usługowe \"Alfa\"  Spółka");
    sql("update FIRMA set NAZWA_PELNA = null where ID_FIRMY = 1");
    run({{"OperacjeFinansowe", "1"}});
    EXPECT_EQ(first("NFIRMY"), "Alfa");
}

// The access filters narrow the trade and the warehouse tables alone, with no note; an alias
// inside a name ("data.", "ka.") stays.
TEST_F(WynikiTest, TheAccessFiltersNarrowTheTradeAndWarehouseTablesOnly) {
    temba::filtryDostepu().HANDLOWE =
        "a.ID_KONTRAHENTA in (select ka.ID_KONTRAHENTA from KONTRAHENT ka where ka.NAZWA like "
        "'Alfa%')";
    temba::filtryDostepu().MAGAZYNOWE =
        "a.ID_DOKUMENTU_HANDLOWEGO in (select data.ID_DOKUMENTU_HANDLOWEGO from "
        "DOKUMENT_HANDLOWY data where data.FORMA_PLATNOSCI = 'przelew')";
    temba::filtryDostepu().FINANSOWE = "a.ID_TYPU = 0";
    temba::filtryDostepu().ROZRACHUNKI = "a.ID_ROZRACHUNKU = 0";
    run();
    EXPECT_EQ(rows(kDh), (Texts{"Faktura VAT|100,00|123,00", "Korekta faktury VAT|-50,00|-61,50",
                                "Faktura zakupu|40,00|49,20"}));
    EXPECT_EQ(rows(kRpTotal), (Texts{"61,50|123,00", "49,20|49,20"}));
    EXPECT_EQ(first("S_OF_WARTOSC"), "100,00");
    EXPECT_EQ(first("S_RZK_WARTOSC"), "69,00");
    EXPECT_EQ(rows(kDp), (Texts{"PZ - Przyjęcie zewnętrzne|300,00|369,00"}));
    EXPECT_TRUE(texts("DR_DOKUMENT").empty());
    EXPECT_EQ(rows(kDrTotal), (Texts{"0,00|0,00"}));
    EXPECT_FALSE(printed("UWAGA"));
}

// Only the current company's financial types are listed (also those without documents), and
// every direction but "c" passes: a type whose direction is "c" (not one the schema makes) is
// left out, its documents too.
TEST_F(WynikiTest, FinancialTypesOfTheCompanyAndEveryDirectionButC) {
    run({{"OperacjeFinansowe", "1"}});
    EXPECT_EQ(texts("OF_RODZAJ").size(), 4u);
    EXPECT_FALSE(printed("Beta"));

    sql("drop table TYP_DOKUMENTU_FINANSOWEGO;"
        "create table TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU INTEGER PRIMARY KEY, ID_FIRMY INTEGER, "
        "SYGNATURA TEXT, NAZWA TEXT, KIERUNEK TEXT, RODZAJ_OPERACJI TEXT);"
        "insert into TYP_DOKUMENTU_FINANSOWEGO values (1, 1, 'KP', 'Kasa przyjmie', 'w', 'K'),"
        "(2, 1, 'KW', 'Kasa wypłaci', 'y', 'J'), (4, 1, 'K', 'Kompensata', 'c', 'R');");
    run({{"OperacjeFinansowe", "1"}});
    EXPECT_EQ(rows({"OF_RODZAJ", "OF_WARTOSC"}),
              (Texts{"KP - Kasa przyjmie|150,00", "KW - Kasa wypłaci|-30,00"}));
    EXPECT_EQ(first("S_OF_WARTOSC"), "120,00");
}

TEST_F(WynikiTest, AFailedStatementIsShownAndTheUserChooses) {
    sql("drop view ROZRACHUNEK_V");
    // Going on prints the two settlement lines at 0 and the tables after them.
    run({{"OperacjeRozrachunkowe", "1"}, {"DokumentyMagazynowe", "1"}}, "answer No\nanswer No\n");
    EXPECT_TRUE(told("rozrachunek_v")) << "the driver's text names the missing view:\n"
                                       << ::testing::PrintToString(screen_->transcript());
    EXPECT_EQ(rows({"RZK_RODZAJ", "RZK_WARTOSC"}), (Texts{"Należności|0,00", "Zobowiązania|0,00"}));
    EXPECT_EQ(rows(kDpTotal), (Texts{"420,00|516,60"}));
    // Stopping prints nothing.
    EXPECT_EQ(run({{"OperacjeRozrachunkowe", "1"}}, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

TEST_F(WynikiTest, WithoutTheCompanysRecordNothingPrints) {
    glo().ID_FIRMY = 9;
    EXPECT_EQ(run({}, "answer Ok\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

// The e-mail message, and the Outlook route's, go to the address of the globals with an empty
// subject; the globals stay as the caller left them.
class WynikiMailTest : public WynikiTest {
  protected:
    // Runs the summary for e-mail; the message's To and Subject, "<none>" for a missing one.
    std::pair<std::string, std::string> mailed() {
        os::RecordingOs os;
        os.current = glo().CUINSTANCE;
        os::ScopedOsServices scopedOs(os);
        glo().EMAILADRESS = "biuro@example.com";
        glo().SUBJECT = "Temat poprzedniego wydruku";
        app::outputState().setTrybWyjscia(false);
        run({{"OperacjeRozrachunkowe", "1"}}, "", 0);
        EXPECT_EQ(glo().EMAILADRESS, "biuro@example.com");
        EXPECT_EQ(glo().SUBJECT, "Temat poprzedniego wydruku");
        if (os.openedDocuments.size() != 1) {
            ADD_FAILURE() << os.openedDocuments.size() << " messages opened";
            return {};
        }
        std::ifstream in(os.openedDocuments.front(), std::ios::binary);
        const std::string message = "\n" + std::string(std::istreambuf_iterator<char>(in), {});
        const auto header = [&](const std::string& name) -> std::string {
            const std::size_t at = message.find("\n" + name + ":");
            if (at == std::string::npos) {
                return "<none>";
            }
            const std::size_t from = at + name.size() + 2;
            std::string value = message.substr(from, message.find('\r', from) - from);
            value.erase(0, value.find_first_not_of(' '));
            return value;
        };
        return {header("To"), header("Subject")};
    }
};

TEST_F(WynikiMailTest, TheMessageHasAnEmptySubjectAndTheGlobalsStay) {
    EXPECT_EQ(mailed(), (std::pair<std::string, std::string>{"biuro@example.com", ""}));
}

TEST_F(WynikiMailTest, TheOutlookRouteToo) {
    glo().CUTEMP = dir_.string();
    app::outputState().KlientPocztyOutlook = 1;
    app::outputState().WyslijEmailem = 1;
    EXPECT_EQ(mailed(), (std::pair<std::string, std::string>{"biuro@example.com", ""}));
}

}  // namespace
}  // namespace qv::analyses
