// The collective goods receipt run on the demo database's goods-receipt cases: the places it
// refuses, the receipt check, the pricing and its totals, units, gross-first values, a
// correcting invoice, serial labels and order numbers, read from the pages.

#include <gtest/gtest.h>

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
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/document_report_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/pz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using testing::first;
using testing::idOf;
using testing::KeptPages;
using Texts = std::vector<std::string>;

double receipt(int n) {
    const auto found = testing::rows(
        "select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO "
        "t on t.ID_TYPU = d.ID_TYPU where d.UWAGI = 'Dostawa paletowa' and t.SYGNATURA = 'PZ' "
        "order by d.ID_DOK_MAGAZYNOWEGO");
    return std::stod(found.at(n).at(0));
}
double tradeOf(double document) {
    return idOf(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where "
        "ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(document));
}
// The invoice of the first two receipts, and its positions: coffee, sweets (6 a carton), flour
// twice.
double invoice() {
    return tradeOf(receipt(0));
}
double positionOf(int n) {
    return std::stod(testing::rows("select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                                   "where ID_DOK_HANDLOWEGO = " +
                                   db::sqlNumber(invoice()) + " order by ID_POZ_DOK_MAG")
                         .at(n)
                         .at(0));
}

// A change of the shared demo database for one test, undone after it.
class Change {
  public:
    Change(std::string apply, std::string undo) : undo_(std::move(undo)) {
        testing::demoDatabase()->executeNative(apply);
    }
    ~Change() { testing::demoDatabase()->executeNative(undo_); }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

  private:
    std::string undo_;
};

class PzZbiorczeTest : public testing::DocumentReportFixture {
  protected:
    PzZbiorczeTest() : DocumentReportFixture("qv_pzzb_", 58, false) {}

    int run(double document, const std::string& context, const std::string& script = {}) {
        kept_ = KeptPages{};
        return runPrintout(context, script, [&] { PZ_Zbiorcze_Rap(1, 0, 1, document); });
    }
};

TEST_F(PzZbiorczeTest, OnlyThePurchasePlacesPrint) {
    const std::string refused =
        "Wydruk przychodu zbiorczego można wykonać tylko dla faktur zakupu!";
    const std::string noReceipt =
        "Nie można wydrukować przychodu zbiorczego, ponieważ nie znaleziono pozycji "
        "przychodowej!";
    const double salesCorrection = idOf(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where UWAGI = 'Dostawa "
        "paletowa' and KOREKTA = 1 and ID_DOKUMENTU_HANDLOWEGO > 0");
    const struct {
        const char* context;
        double document;
        std::string message;
    } cases[] = {
        {"QD_FV_S", invoice(), refused},
        {"QD_PZ", receipt(0), refused},
        {"", invoice(), refused},
        // From the list a warehouse document without a trade document has nothing to print.
        {"QD_ZEST_DM", receipt(3), refused},
        // The list's check reads the user's marks: none.
        {"QD_ZEST_DM", receipt(0), noReceipt},
        // A sales correction's positions take goods back: no receipt quantity.
        {"QD_FV_Z", salesCorrection, noReceipt},
    };
    // The demo's own marks of the user's warehouse documents are set aside.
    const Change unmarked("update ZAZNACZONE set ID_SESJI = -1 where UZYCIE = 1 and ID_SESJI = 1",
                          "update ZAZNACZONE set ID_SESJI = 1 where UZYCIE = 1 and ID_SESJI = -1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.context) + " " + db::sqlNumber(c.document));
        EXPECT_EQ(run(c.document, c.context, "answer\n"), temba::RequestCancelled);
        EXPECT_TRUE(told(c.message));
        EXPECT_TRUE(kept_.pages.empty());
    }
}

// From the warehouse-document list the marked receipt's invoice prints.
TEST_F(PzZbiorczeTest, TheListPrintsTheWarehouseDocumentsInvoice) {
    Change mark("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (" +
                    db::sqlNumber(receipt(0)) + ", 1, 1)",
                "delete from ZAZNACZONE where UZYCIE = 1 and ID_SESJI = 1");
    run(receipt(0), "QD_ZEST_DM");
    EXPECT_EQ(kept_.textsOf("NAGLOWEKDOKUMENTU"),
              Texts{"PRZYCHÓD ZBIORCZY nr " +
                    first("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                          db::sqlNumber(invoice()))});
    EXPECT_EQ(kept_.textsOf("LP").size(), 4u);
}

// Pricing 0: the purchase prices with both discounts (-10, -5: 100,00 gives 85,50 and 2 pieces
// 171,00) and the invoice's own totals; pricing 2: the sale prices undiscounted and the printed
// sums.
TEST_F(PzZbiorczeTest, PricingDecidesPricesAndTotals) {
    option("DrukujOpisWyceny", 1);
    run(invoice(), "QD_FV_Z");
    EXPECT_EQ(kept_.textsOf("CENA_NETTO")[0], "85,50");
    EXPECT_EQ(kept_.textsOf("WAR_NETTO")[0], "171,00");
    const auto stored = testing::rows(
        "select WARTOSC_NETTO, WARTOSC_BRUTTO from DOKUMENT_HANDLOWY where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
        db::sqlNumber(invoice()));
    EXPECT_NEAR(testing::amount(kept_.textsOf("DOKHRAP:WARTOSC_NETTO").at(0)),
                std::stod(stored[0][0]), 0.001);
    EXPECT_EQ(kept_.textsOf("OPISWYCENY"), Texts{"Wydrukowano w cenach: Ceny rzeczywiste zakupu"});
    option("Wycena", 2);
    run(invoice(), "QD_FV_Z");
    const Texts prices = kept_.textsOf("CENA_NETTO");
    EXPECT_EQ(prices[0], "130,00");
    EXPECT_EQ(kept_.textsOf("WAR_NETTO")[0], "260,00");
    double sum = 0;
    for (const std::string& value : kept_.textsOf("WAR_NETTO")) {
        sum += testing::amount(value);
    }
    EXPECT_NEAR(testing::amount(kept_.textsOf("DOKHRAP:WARTOSC_NETTO").at(0)), sum, 0.001);
}

// 24 pieces at 6 a carton are 4 cartons; without a factor the base quantity stays.
TEST_F(PzZbiorczeTest, QuantitiesInThePositionsUnit) {
    run(invoice(), "QD_FV_Z");
    EXPECT_EQ(kept_.textsOf("ILOSC2")[1], "4");
    Change factor(
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set PRZELICZNIK = 0 where "
        "ID_POZ_DOK_MAG = " +
            db::sqlNumber(positionOf(1)),
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set PRZELICZNIK = 6 where "
        "ID_POZ_DOK_MAG = " +
            db::sqlNumber(positionOf(1)));
    run(invoice(), "QD_FV_Z");
    EXPECT_EQ(kept_.textsOf("ILOSC2")[1], "24");
}

// A gross invoice computes the gross value first and takes the net out of it.
TEST_F(PzZbiorczeTest, AGrossInvoiceStartsFromTheGross) {
    run(invoice(), "QD_FV_Z");
    EXPECT_EQ(kept_.textsOf("WAR_NETTO")[0], "171,00");
    EXPECT_EQ(kept_.textsOf("WAR_BRUTTO")[0], "210,33");
    Change gross(
        "update DOKUMENT_HANDLOWY set BRUTTO_NETTO = 'Brutto' where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
            db::sqlNumber(invoice()),
        "update DOKUMENT_HANDLOWY set BRUTTO_NETTO = 'Netto' where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
            db::sqlNumber(invoice()));
    run(invoice(), "QD_FV_Z");
    EXPECT_EQ(kept_.textsOf("WAR_BRUTTO")[0], "210,34");
    EXPECT_EQ(kept_.textsOf("WAR_NETTO")[0], "171,01");
}

// A correcting invoice prints its correction positions, and its quantity list counts
// only those.
TEST_F(PzZbiorczeTest, ACorrectingInvoiceCountsItsCorrectionPositionsOnly) {
    option("DrukujSpecIlosci", 1);
    const std::string id = db::sqlNumber(invoice());
    Change correcting(
        "update DOKUMENT_HANDLOWY set DOK_KOREKTY = 1 where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
            id,
        "update DOKUMENT_HANDLOWY set DOK_KOREKTY = 0 where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
            id);
    Change marked(
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set POZ_KOREKTY = 1 where "
        "ID_POZ_DOK_MAG = " +
            db::sqlNumber(positionOf(0)),
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set POZ_KOREKTY = 0 where "
        "ID_POZ_DOK_MAG = " +
            db::sqlNumber(positionOf(0)));
    run(invoice(), "QD_FV_Z");
    EXPECT_EQ(kept_.textsOf("LP"), Texts{"1"});
    EXPECT_EQ(kept_.textsOf("JEDN"), Texts{"szt"});
    EXPECT_EQ(kept_.textsOf("SPEC_SUMA_ILOSCI"), Texts{"2"});
}

// The serial label on the first of its lines only, and none on the next position's name line.
TEST_F(PzZbiorczeTest, SerialLabelsAcrossLines) {
    option("DrukujNrSerii", 1);
    run(invoice(), "QD_FV_Z");
    const auto labels = kept_.textsOf("OPIS_NRSER_DATWAZ");
    const auto lines = kept_.textsOf("LINIAOPISU");
    ASSERT_EQ(labels.size(), lines.size());
    Texts labelled;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].empty()) {
            labelled.push_back(labels[i] + ":" + lines[i]);
        }
    }
    EXPECT_EQ(labelled, (Texts{"Nr serii:PARTIA-2026/12/KAWA-ARABICA-", "Nr serii:M-12"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SANTOS-0001"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pudełku"), lines.end());
}

// Any value above 3 prints both order numbers, own first.
TEST_F(PzZbiorczeTest, OrderNumbersByTheInvoice) {
    option("DrukujSpecZamKli", 7);
    Change order(
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, NUMER, NR_ZAMOWIENIA_KLIENTA) values "
        "(990501, 'ZD 1/12/2026', 'KL-77')",
        "delete from ZAMOWIENIE where ID_ZAMOWIENIA = 990501");
    Change link(
        "insert into TABELA_POWIAZAN_ZAMOWIEN (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, "
        "ID_POZ_DOK_MAG) values (990502, 990501, " +
            db::sqlNumber(positionOf(2)) + ")",
        "delete from TABELA_POWIAZAN_ZAMOWIEN where ID_ZAMOWIENIA = 990501");
    Change position(
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ZAM = 990502 where "
        "ID_POZ_DOK_MAG = " +
            db::sqlNumber(positionOf(2)),
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ZAM = null where "
        "ID_POZ_DOK_MAG = " +
            db::sqlNumber(positionOf(2)));
    run(invoice(), "QD_FV_Z");
    const Texts lines = kept_.textsOf("LINIAOPISU:2");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Numery zamówień rozliczanych dokumentem:"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "          ZD 1/12/2026   KL-77"), lines.end());
}

// The trade document's classifier fields print under its own kind's captions, before the
// positions and after them alike.
TEST_F(PzZbiorczeTest, ClassifierFieldsAreTheTradeDocumentsOnBothSides) {
    const std::string id = db::sqlNumber(invoice());
    Change value(
        "insert into KLASYFIKATOR_WARTOSC (RODZAJ, ID, NR, WARTOSC) values "
        "('Dokument_handlowy', " +
            id + ", 2, 'Partia zbadana')",
        "delete from KLASYFIKATOR_WARTOSC where RODZAJ = 'Dokument_handlowy' and ID = " + id);
    ASSERT_TRUE(vorrun::loadClassifierQueue());
    // Column 2 of the trade documents is "Projekt", of the warehouse documents "Nr
    // rejestracyjny".
    vorrun::ZAPISZWARTOSCPARAMETRU("PolaDodatkowe", "0100000000");
    for (int after : {0, 1}) {
        SCOPED_TRACE(after);
        option("PrzedPoPozycjach", after);
        run(invoice(), "QD_FV_Z");
        std::string fields;
        for (const auto& item : kept_.itemsOf("POLADODATKOWE")) {
            if (const auto* text = std::get_if<report::TextItem>(&item)) {
                fields += text->text + "|";
            }
        }
        EXPECT_NE(fields.find("Projekt"), std::string::npos) << fields;
        EXPECT_NE(fields.find("Partia zbadana"), std::string::npos) << fields;
        EXPECT_EQ(fields.find("Nr rejestracyjny"), std::string::npos) << fields;
    }
}

// Text mode: the bands go to TEXPRIN with the flags of their part.
TEST_F(PzZbiorczeTest, TextModeFlagsPerBand) {
    glo().DRUKUJTEKSTOWO = 2;
    option("DrukujVat", 1);
    option("DrukujSpecIlosci", 1);
    option("DrukujKodyEgz", 1);
    siblings::clearSiblingCalls();
    run(invoice(), "QD_FV_Z");
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    const auto has = [&](const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    };
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEK,140,1900,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKSTRONY,100,400,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(POZYCJE,100,200,0)"), 4);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(PODSUMOWANIE,100,300,0)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(BARDZODUZYTEKST,100,180,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(PODPISY,100,950,3,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(ZAMOWIENIA,100,180,0,1)"), 3);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(ZAMOWIENIA,100,180,1,1)"), 2);
}

// The VAT table's boxes keep their shade when the others lose it; the fast printout keeps no
// rule for the supplier's frame.
TEST_F(PzZbiorczeTest, ShadingAndTheFastPrintoutsFrames) {
    option("DrukujVat", 1);
    run(invoice(), "QD_FV_Z");
    const auto fillOf = [&](const char* band) {
        for (const auto& item : kept_.itemsOf(band)) {
            if (const auto* box = std::get_if<report::BoxItem>(&item)) {
                return box->fill;
            }
        }
        return -2;
    };
    EXPECT_EQ(fillOf("NAGLOWEKSTRONY"), report::kNoColour);
    EXPECT_EQ(fillOf("PODSUMOWANIE"), report::kNoColour);
    EXPECT_NE(fillOf("NAGLOWEKVAT"), report::kNoColour);
    EXPECT_NE(fillOf("PODSUMOWANIEVAT"), report::kNoColour);
    glo().DRUKUJTEKSTOWO = 1;
    run(invoice(), "QD_FV_Z");
    int headerRules = 0;
    int headingRules = 0;
    for (const auto& item : kept_.itemsOf("NAGLOWEK")) {
        headerRules += std::holds_alternative<report::LineItem>(item) ? 1 : 0;
    }
    for (const auto& item : kept_.itemsOf("NAGLOWEKSTRONY")) {
        headingRules += std::holds_alternative<report::LineItem>(item) ? 1 : 0;
    }
    EXPECT_EQ(headerRules, 0);
    EXPECT_EQ(headingRules, 2);
}

}  // namespace
}  // namespace qv::warehouse_docs
