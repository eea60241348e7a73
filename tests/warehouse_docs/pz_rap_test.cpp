// The goods-receipt note run on the demo database's goods-receipt cases: what each launch place
// prints of receipts, corrections and returns (quantities, prices, ordinals, titles, refusals),
// the notes of one invoice with the tail's recipient, and the layout's forms read from the
// pages, their logs and the text printer's calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/document_report_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/pz_layout.h"
#include "warehouse_docs/pz_rap.h"

namespace qv::warehouse_docs {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using testing::amount;
using testing::first;
using testing::idOf;
using testing::KeptPages;
using testing::trimmed;

// The cases' documents of a signature, in the order they were made.
double caseDocument(const std::string& signature, int n) {
    const auto found = testing::rows(
        "select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO "
        "t on t.ID_TYPU = d.ID_TYPU where d.UWAGI = 'Dostawa paletowa' and t.SYGNATURA = '" +
        signature + "' order by d.ID_DOK_MAGAZYNOWEGO");
    return static_cast<std::size_t>(n) < found.size() ? std::stod(found[n][0]) : 0;
}
double tradeOf(double document) {
    return idOf(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where "
        "ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(document));
}
std::string numberOf(double document) {
    return first("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                 db::sqlNumber(document));
}

class PzRapTest : public testing::DocumentReportFixture {
  protected:
    PzRapTest() : DocumentReportFixture("qv_pz_", 4, true) {}

    int run(double document, const std::string& context, std::uint8_t asReceipt = 0,
            const std::string& script = {}) {
        return runPrintout(context, script,
                           [&] { PZ_Rap(1, asReceipt, asReceipt == 1 ? 0 : 1, document); });
    }
};

using Texts = std::vector<std::string>;

// What a place prints of a document: the ordinals, quantities and net prices of the rows, the
// title, or the refusal.
struct PlaceCase {
    const char* name;
    const char* context;
    std::uint8_t asReceipt;
    const char* prices;  // WJakichCenach
    const char* signature;
    int n;       // the case document of that signature
    bool trade;  // the id is the document's trade document
    Texts lp;
    Texts quantities;
    Texts netPrices;
    const char* title;  // "ZWROTU" / "PRZYJĘCIA" with the document's number, "BASE" with its base
};

TEST_F(PzRapTest, EachPlacePrintsItsRows) {
    const PlaceCase cases[] = {
        // A return of issued goods at the corrected issue's prices: of 6 issued 6 come back (0,
        // skipped, its ordinal stays used), of 10 issued 7 (3).
        {"issue correction s",
         "QD_WZk",
         0,
         "s",
         "WZk",
         0,
         false,
         {"2"},
         {"3"},
         {"100,00"},
         "ZWROTU"},
        // From the stock history: the returned quantities at their purchase prices.
        {"issue correction z",
         "QD_WZk",
         0,
         "z",
         "WZk",
         0,
         false,
         {"1", "2"},
         {"6", "7"},
         {"17,00", "70,00"},
         "ZWROTU"},
        {"sales correction s",
         "QD_FVk_S",
         0,
         "s",
         "WZk",
         0,
         true,
         {"2"},
         {"3"},
         {"100,00"},
         "BASE"},
        // A blank choice is the corrected issue's prices.
        {"issue correction blank",
         "QD_WZk",
         0,
         "",
         "WZk",
         0,
         false,
         {"2"},
         {"3"},
         {"100,00"},
         "ZWROTU"},
        // A receipt correction as a return to the supplier: its returned positions, positive.
        {"receipt correction",
         "QD_PZk",
         0,
         "s",
         "PZk",
         1,
         false,
         {"1"},
         {"2"},
         {"85,50"},
         "ZWROTU"},
        // The same as a receipt (report 57): its correction positions, positive, under the
        // base number.
        {"receipt correction 57",
         "QD_PZk",
         1,
         "s",
         "PZk",
         1,
         false,
         {"1"},
         {"2"},
         {"85,50"},
         "BASE"},
        {"price correction 57", "QD_PZk", 1, "s", "PZk", 0, false, {"1"}, {"0"}, {"81,23"}, "BASE"},
        // A receipt's issued-back position prints negative, and the count agrees with it.
        {"receipt with R",
         "QD_PZ",
         0,
         "s",
         "PZ",
         3,
         false,
         {"1", "2"},
         {"5", "-1"},
         {"70,00", "70,00"},
         "PRZYJĘCIA"},
        {"other place",
         "QD_FV_S",
         0,
         "s",
         "PZ",
         3,
         false,
         {"1", "2"},
         {"5", "-1"},
         {"70,00", "70,00"},
         "PRZYJĘCIA"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        kept_ = KeptPages{};
        vorrun::INICJUJWARIANT(4, 0);
        option("WJakichCenach", c.prices);
        const double document = caseDocument(c.signature, c.n);
        ASSERT_GT(document, 0);
        run(c.trade ? tradeOf(document) : document, c.context, c.asReceipt);
        ASSERT_FALSE(kept_.pages.empty());
        EXPECT_EQ(kept_.textsOf("LP"), c.lp);
        EXPECT_EQ(kept_.textsOf("ILOSC"), c.quantities);
        EXPECT_EQ(kept_.textsOf("CENA_NETTO"), c.netPrices);
        const std::string own = numberOf(document);
        const std::string base = numberOf(idOf(
            "select ID_DOK_ORYGINALNEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
            db::sqlNumber(document)));
        const std::string title = std::string(c.title) == "BASE"
                                      ? "DOKUMENT PRZYJĘCIA nr " + base + " (" + own + ")"
                                      : "DOKUMENT " + std::string(c.title) + " nr " + own;
        EXPECT_EQ(kept_.textsOf("NAGLOWEKDOKUMENTU"), Texts{title});
    }
}

// A price correction printed as a return changes no stock: refused before anything prints.
TEST_F(PzRapTest, APriceCorrectionIsNoReturn) {
    EXPECT_EQ(run(caseDocument("PZk", 0), "QD_PZk", 0, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(
        told("Nie można wydrukować dokumentu zwrotu ponieważ żadna pozycja dokumentu nie "
             "zmienia stanu magazynu! (np. wystąpiła tylko korekta ceny/rabatu)"));
    EXPECT_TRUE(kept_.pages.empty());
}

TEST_F(PzRapTest, AnInvoiceWithTwoReceiptsPrintsBothWithTheirOwnTotals) {
    option("DrukujVat", 1);
    option("DrukujKodyEgz", 1);
    const double invoice = tradeOf(caseDocument("PZ", 0));
    run(invoice, "QD_FV_Z");
    const auto receipts = testing::rows(
        "select NUMER, WARTOSC_NETTO, ID_KONTRAHENTA from DOKUMENT_MAGAZYNOWY where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
        db::sqlNumber(invoice) + " order by ID_DOK_MAGAZYNOWEGO");
    ASSERT_EQ(receipts.size(), 2u);
    const Texts titles = kept_.textsOf("NAGLOWEKDOKUMENTU");
    const Texts nets = kept_.textsOf("DOKMRAP:WARTOSC_NETTO");
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_EQ(nets.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(titles[i], "DOKUMENT PRZYJĘCIA nr " + receipts[i][0]);
        EXPECT_NEAR(amount(nets[i]), std::stod(receipts[i][1]), 0.001);
    }
    // Each its own VAT table; serial codes only on the first.
    EXPECT_EQ(kept_.textsOf("PODSUMOWANIEVAT").size() + kept_.textsOf("SUMA_VATNETTO").size(), 2u);
    EXPECT_EQ(kept_.textsOf("KOL:NAZWART"), Texts{"Kawa ziarnista Arabica 500 g"});
    // The second receipt has a customs declaration.
    EXPECT_EQ(kept_.textsOf("STRING_NRFAKTURY"), (Texts{"Nr faktury:", "Nr sadu:"}));
    // The tail goes to the supplier with the last title.
    EXPECT_EQ(glo().EMAILADRESS, framework::POBIERZEMAILKONTRAHENTA(std::stod(receipts[1][2])));
    EXPECT_FALSE(glo().EMAILADRESS.empty());
    EXPECT_EQ(glo().SUBJECT, "DOKUMENT PRZYJĘCIA nr " + receipts[1][0]);
}

TEST_F(PzRapTest, SerialAndExpiryLinesAreCaptioned) {
    option("DrukujNrSerii", 1);
    option("DrukujDateWaznosci", 1);
    run(caseDocument("PZ", 0), "QD_PZ");
    // The serial wraps over two lines, captioned on the first only.
    EXPECT_EQ(kept_.textsOf("OPISPOLA"), (Texts{"", "Nr serii", "", "Data ważności", ""}));
    const Texts lines = kept_.textsOf("LINIAOPISU");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "PARTIA-2026/12/KAWA-ARABICA-");
    EXPECT_EQ(lines[2], "SANTOS-0001");
    EXPECT_EQ(lines[3].size(), 10u);  // d17: dd.mm.yyyy
}

TEST_F(PzRapTest, ATransferShowsTheTargetWarehouse) {
    run(caseDocument("MP", 0), "QD_PZ");
    ASSERT_EQ(kept_.titles.size(), 1u);
    EXPECT_EQ(kept_.titles[0], "Dokument MP");
    const Texts target = kept_.textsOf("KON:NAZWA_PELNA");
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0], "Magazyn docelowy: MH ( Magazyn hurtowy Olsztyn )");
    EXPECT_TRUE(kept_.textsOf("DOKHRAP:NUMER").empty());
    EXPECT_TRUE(kept_.textsOf("STRING_NRFAKTURY").empty());
    const auto warehouse = kept_.texts("STRING_MAGAZYN");
    ASSERT_EQ(warehouse.size(), 1u);
    // Moved up by 626 within the header band that shrank by as much.
    const auto name = kept_.texts("KON:NAZWA_PELNA");
    EXPECT_EQ(warehouse[0].at.y - name[0].at.y, 1740 - 626 - 900);
}

TEST_F(PzRapTest, AReturnToTheSupplierIsCaptionedAsAnIssue) {
    run(caseDocument("PZk", 1), "QD_PZk");
    EXPECT_EQ(kept_.textsOf("STRING_DOSTAWCA"), Texts{"Odbiorca:"});
    EXPECT_EQ(kept_.textsOf("STRING_MAGAZYN"), Texts{"Wydanie towaru z magazynu:"});
    EXPECT_EQ(kept_.textsOf("STRING_PRZYJAL"), Texts{"Wydał"});
    kept_ = KeptPages{};
    run(caseDocument("PZk", 1), "QD_PZk", 1);
    EXPECT_EQ(kept_.textsOf("STRING_DOSTAWCA"), Texts{"Dostawca:"});
    EXPECT_EQ(kept_.textsOf("STRING_PRZYJAL"), Texts{"Przyjął"});
}

// Without prices the frames end at the quantity column's right rule and nothing priced prints.
TEST_F(PzRapTest, WithoutPricesTheFramesEndAtTheQuantities) {
    option("Wycena", 3);
    option("DrukujOpisWyceny", 1);
    run(caseDocument("PZ", 0), "QD_PZ");
    const std::int32_t right = pz::kBorders[pz::kQuantityBorder];
    for (const char* band : {"NAGLOWEKSTRONY", "PODSUMOWANIE"}) {
        for (const auto& item : kept_.itemsOf(band)) {
            if (const auto* box = std::get_if<report::BoxItem>(&item)) {
                EXPECT_EQ(box->at.width, right) << band;
            }
        }
    }
    for (const auto& item : kept_.itemsOf("POZYCJE")) {
        if (const auto* line = std::get_if<report::LineItem>(&item)) {
            EXPECT_LE(line->x2 - line->x1 + 0, right);
        }
    }
    for (const char* use :
         {"CENA_NETTO", "WAR_NETTO", "KOD_VAT", "STRING_CENANETTO", "DOKMRAP:WARTOSC_NETTO"}) {
        EXPECT_TRUE(kept_.textsOf(use).empty()) << use;
    }
    EXPECT_EQ(kept_.textsOf("OPISWYCENY"), Texts{"Wydrukowano w cenach: Bez cen"});
}

// Nine characters of quantity print small, 15 below the unit's line, and two in a row at the
// same height; the total follows.
TEST_F(PzRapTest, LongQuantitiesPrintSmallAtOneHeight) {
    run(caseDocument("PZ", 1), "QD_PZ");
    const auto quantities = kept_.texts("ILOSC");
    const auto units = kept_.texts("JEDNOSTKA");
    ASSERT_EQ(quantities.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(quantities[i].text, "1234,5678");
        EXPECT_EQ(quantities[i].font.points, 6);
        EXPECT_EQ(quantities[i].at.y, units[i].at.y + 15);
    }
    const auto total = kept_.texts("CSUMA_ILOSCI");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].text, "2469,1356");
    EXPECT_EQ(total[0].font.points, 6);
    kept_ = KeptPages{};
    run(caseDocument("PZ", 0), "QD_PZ");
    for (const auto& q : kept_.texts("ILOSC")) {
        EXPECT_EQ(q.font.points, 8);
    }
}

// Fast mode over the invoice's two receipts converts once: no vertical rule, the heading box
// as two rules, the supplier's frame gone without a rule, size 17 in Courier New 16.
TEST_F(PzRapTest, FastModeConvertsOnce) {
    glo().DRUKUJTEKSTOWO = 1;
    run(tradeOf(caseDocument("PZ", 0)), "QD_FV_Z");
    ASSERT_EQ(kept_.textsOf("NAGLOWEKDOKUMENTU").size(), 2u);
    int headingRules = 0;
    for (const auto& item : kept_.itemsOf("NAGLOWEKSTRONY")) {
        if (const auto* line = std::get_if<report::LineItem>(&item)) {
            EXPECT_NE(line->x1, line->x2);  // no vertical rule
            ++headingRules;
        }
        EXPECT_FALSE(std::holds_alternative<report::BoxItem>(item));
    }
    EXPECT_EQ(headingRules, 2 * 2);  // two rules on each of the two notes
    int headerRules = 0;
    for (const auto& item : kept_.itemsOf("NAGLOWEK")) {
        headerRules += std::holds_alternative<report::LineItem>(item) ? 1 : 0;
    }
    EXPECT_EQ(headerRules, 0);
    const auto title = kept_.texts("NAGLOWEKDOKUMENTU");
    EXPECT_EQ(title[0].font.face, "Courier New");
    EXPECT_EQ(title[0].font.points, 16);
}

// Text mode hands each band to TEXPRIN with the flags of its part.
TEST_F(PzRapTest, TextModeFlagsPerBand) {
    glo().DRUKUJTEKSTOWO = 2;
    option("DrukujVat", 1);
    option("DrukujSpecIlosci", 1);
    option("DrukujKodyEgz", 1);
    option("PozycjeRozdzielajLinia", 1);
    siblings::clearSiblingCalls();
    run(caseDocument("PZ", 0), "QD_PZ");
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    const auto has = [&](const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    };
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKFIRMY,140,700,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEK,140,2150,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKSTRONY,100,400,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(POZYCJE,100,200,0)"), 2);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKVAT,100,420,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(SEKCJAVAT,100,180,0)"), 2);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(SPECILOSCNAGLOWEK,100,420,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(KODY_EGZEMPLARZOWE,100,220,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(PODPISY,100,950,3,1)"), 1);
    // The empty lines: before the VAT table 0,1; before the quantities and the serial heading
    // 1,1; the heading and the line after it 0,1.
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(ZAMOWIENIA,100,180,0,1)"), 3);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(ZAMOWIENIA,100,180,1,1)"), 2);
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [](const std::string& c) { return c.rfind("LINIARAPORTUTXT", 0) == 0; }),
        1);
}

// The queries of the note, as they are written, run.
TEST(ReceiptQuery, BothFormsRun) {
    db::setCurrentConnection(testing::demoDatabase());
    ReceiptQuery q;
    q.pricing = receiptPricing(1, 1, false);
    q.condition = " and p.RODZAJ_POZYCJI='R' ";
    const std::string plain = receiptPositionsSql(q, 5, 7, 2);
    EXPECT_EQ(plain,
              "select a.nazwa, p.jednostka,  a.vat_sprzedazy,ca.cena_netto, ca.cena_brutto,"
              "p.ilosc,p.przelicznik, a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,"
              "p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,p.nr_serii,p.data_waznosci,"
              "p.id_poz_korygowanej,a.swwku,a.lokalizacja from artykul a INNER JOIN "
              "pozycja_dokumentu_magazynowego p ON (p.id_artykulu = a.id_artykulu)  LEFT OUTER "
              "JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=1) "
              "where p.id_dok_magazynowego = 5 and p.RODZAJ_POZYCJI='R'  order by "
              "p.id_poz_dok_mag");
    q.indywidualnyKontrahenta = true;
    q.condition.clear();
    q.correctionOnly = true;
    q.pricing = receiptPricing(0, 0, true);
    q.drukujPkwSww = 9;
    q.sort = receiptSortColumn("wg lokalizacji");
    const std::string own = receiptPositionsSql(q, 5, 7, 2);
    EXPECT_NE(own.find("h.kod_vat,round(h.wartosc_zakupu/h.ilosc,2),round(h.wartosc_zakupu_brutto/"
                       "h.ilosc,2),h.ilosc,p.przelicznik, case when isnull(ck.indeks,'')<>''"),
              std::string::npos);
    EXPECT_NE(own.find("ck.SPRZEDAZ_ZAKUP=1 )inner join  HIST_MAG_POM_POZ h on "
                       "(p.id_poz_dok_mag=h.id_poz_rozch) where p.id_dok_magazynowego = 5 and "
                       "p.poz_korekty=1 order by p.id_poz_dok_mag"),
              std::string::npos);
    EXPECT_NE(own.find(",a.plu,a.lokalizacja"), std::string::npos);
    for (const std::string& sql : {plain, own}) {
        EXPECT_NO_THROW(testing::rows(sql)) << sql;
    }
}

// Without the right to see purchase prices the purchase pricing hides prices, values and
// totals; another pricing still prints them.
TEST_F(PzRapTest, PurchasePricesNeedTheRight) {
    glo().ID_UZYTKOWNIKA =
        idOf("select ID_UZYTKOWNIKA from UZYTKOWNIK where LOGIN = 'jmagazynier'");
    ASSERT_GT(glo().ID_UZYTKOWNIKA, 0);
    run(caseDocument("PZ", 0), "QD_PZ");
    for (const char* use : {"CENA_NETTO", "WAR_BRUTTO", "DOKMRAP:WARTOSC_NETTO"}) {
        EXPECT_TRUE(kept_.textsOf(use).empty()) << use;
    }
    EXPECT_EQ(kept_.textsOf("STRING_CENANETTO"), Texts{"Cena (PLN)"});
    kept_ = KeptPages{};
    option("Wycena", 2);
    run(caseDocument("PZ", 0), "QD_PZ");
    EXPECT_EQ(kept_.textsOf("CENA_NETTO").size(), 2u);
}

}  // namespace
}  // namespace qv::warehouse_docs
