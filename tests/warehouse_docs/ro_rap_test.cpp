// The packaging settlement run on the demo database's packaging cases: the header with the
// linked document and the payment, the packaging columns and their signed totals, the
// packaging of a position from two deliveries counted once, the transfer form, the notes of a
// trade document, the layout without prices, the fast printout and a failing serial-number
// function, read from the pages and their logs.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/routines.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/document_report_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/ro_rap.h"

namespace qv::warehouse_docs {
namespace {

using temba::glo;
using testing::first;
using testing::idOf;
using testing::rows;
using testing::trimmed;

// The settlements of the packaging cases, in the order they were made: the first issue's
// (with a settlement row), the second issue's, then the invoice's two.
std::vector<double> settlements() {
    std::vector<double> ids;
    for (const auto& row :
         rows("select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join "
              "TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'RO' "
              "and d.UWAGI like 'Zwrot opakowań%' order by d.ID_DOK_MAGAZYNOWEGO")) {
        ids.push_back(std::stod(row[0]));
    }
    return ids;
}
std::string numberOf(double document) {
    return first("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                 db::sqlNumber(document));
}

class RoRapTest : public testing::DocumentReportFixture {
  protected:
    RoRapTest() : DocumentReportFixture("qv_ro_", 54, true) {}

    void SetUp() override {
        DocumentReportFixture::SetUp();
        ids_ = settlements();
        ASSERT_EQ(ids_.size(), 4u);
    }

    int run(double document, const std::string& context = {}, const std::string& script = {}) {
        return runPrintout(context, script, [document] { RO_Rap(1, document); });
    }

    std::vector<std::string> trimmedTexts(std::string_view control) const {
        std::vector<std::string> out;
        for (const std::string& text : kept_.textsOf(control)) {
            out.push_back(trimmed(text.substr(text.find_first_not_of(' ') == std::string::npos
                                                  ? text.size()
                                                  : text.find_first_not_of(' '))));
        }
        return out;
    }

    std::vector<double> ids_;
};

TEST_F(RoRapTest, HeaderPackagingColumnsAndSignedTotals) {
    option("DrukujWage", 1);
    run(ids_[0]);
    const double issue = idOf("select ID_RO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                              db::sqlNumber(ids_[0]));
    EXPECT_EQ(trimmedTexts("NAGLOWEKDOKUMENTU"),
              std::vector<std::string>{"ROZLICZENIE OPAKOWAŃ nr " + numberOf(ids_[0])});
    EXPECT_EQ(trimmedTexts("NR_DOK_MAG"), std::vector<std::string>{numberOf(issue)});
    const std::string form = first(
        "select k.FORMA_PLATNOSCI from KONTRAHENT k join DOKUMENT_MAGAZYNOWY d on "
        "d.ID_KONTRAHENTA = k.ID_KONTRAHENTA where d.ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(ids_[0]));
    EXPECT_EQ(trimmedTexts("FORMA_DOK_MAG"), std::vector<std::string>{form});
    EXPECT_EQ(trimmedTexts("TERMIN_DOK_MAG"), std::vector<std::string>{"30.12.2026"});
    // Received stored as -4 prints 4; 2,5 with a comma; 0 empty.
    EXPECT_EQ(trimmedTexts("PRZYJETO"), (std::vector<std::string>{"", "4", "", "1"}));
    EXPECT_EQ(trimmedTexts("WYDANO"), (std::vector<std::string>{"10", "", "2,5", "5"}));
    EXPECT_EQ(trimmedTexts("WAR_NETTO"),
              (std::vector<std::string>{"100,00", "-20,00", "256,50", "500,00"}));
    EXPECT_EQ(trimmedTexts("CENA_NETTO"),
              (std::vector<std::string>{"10,00", "10,00", "85,50", "100,00"}));
    // The received total keeps its sign; pricing 0 takes the stored totals.
    EXPECT_EQ(trimmedTexts("SUMA_PRZYJETO"), std::vector<std::string>{"-3"});
    EXPECT_EQ(trimmedTexts("SUMA_WYDANO"), std::vector<std::string>{"17,5"});
    EXPECT_EQ(trimmedTexts("NETTO"), std::vector<std::string>{"836,50"});
    // The description's line break is one blank.
    const auto lines = trimmedTexts("LINIAOPISU");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Palety zwrotne do kaucji"), lines.end());
    const auto weights = trimmedTexts("OPISWAGI");
    ASSERT_EQ(weights.size(), 1u);
    EXPECT_EQ(weights[0].rfind("Razem: ", 0), 0u);
    EXPECT_NE(weights[0].find("214.4 kg"), std::string::npos) << weights[0] << "|" << kept_.log();
}

// Two delivery lines of one position each show its packaging; the totals count it once.
TEST_F(RoRapTest, PerDeliveryLinesCountThePackagingOnce) {
    option("Wycena", 1);
    option("Po_Pozycjach", 1);
    run(ids_[0]);
    EXPECT_EQ(kept_.textsOf("TOWAR").size(), 2u);
    EXPECT_EQ(trimmedTexts("WYDANO"), (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(trimmedTexts("PRZYJETO"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(trimmedTexts("WAR_NETTO"), (std::vector<std::string>{"120,00", "187,50"}));
    EXPECT_EQ(trimmedTexts("SUMA_WYDANO"), std::vector<std::string>{"5"});
    EXPECT_EQ(trimmedTexts("SUMA_PRZYJETO"), std::vector<std::string>{"1"});
    EXPECT_EQ(trimmedTexts("NETTO"), std::vector<std::string>{"307,50"});
}

TEST_F(RoRapTest, WithoutASettlementRowThePaymentIsEmptyAndTotalsGoNegative) {
    option("Wycena", 2);
    option("IdCeny", idOf("select min(ID_CENY) from CENA where ID_FIRMY = 1"));
    run(ids_[1]);
    EXPECT_EQ(trimmedTexts("FORMA_DOK_MAG"), std::vector<std::string>{""});
    EXPECT_EQ(trimmedTexts("TERMIN_DOK_MAG"), std::vector<std::string>{""});
    // The catalogue's 12,00 a crate from the table: five taken back, one issued.
    EXPECT_EQ(trimmedTexts("WAR_NETTO"), (std::vector<std::string>{"-60,00", "12,00"}));
    EXPECT_EQ(trimmedTexts("NETTO"), std::vector<std::string>{"-48,00"});
    EXPECT_EQ(trimmedTexts("SUMA_PRZYJETO"), std::vector<std::string>{"5"});
}

TEST_F(RoRapTest, ATransferPrintsTheTargetWarehouseUnderItsOwnTitle) {
    const double transfer = idOf(
        "select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO "
        "t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'MW' and d.UWAGI like 'Zwrot opakowań%'");
    run(transfer);
    ASSERT_EQ(kept_.titles.size(), 1u);
    EXPECT_EQ(kept_.titles[0].rfind("Dokument MW", 0), 0u) << kept_.titles[0];
    const auto names = trimmedTexts("KON:NAZWA_PELNA");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("Magazyn docelowy: ", 0), 0u);
    EXPECT_TRUE(kept_.textsOf("STRING_DODOKUMENTU").empty());
}

TEST_F(RoRapTest, ATradeDocumentPrintsEachOfItsSettlements) {
    const double invoice = idOf(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(ids_[2]));
    run(invoice, "QD_FV_S");
    EXPECT_EQ(trimmedTexts("NAGLOWEKDOKUMENTU"),
              (std::vector<std::string>{"ROZLICZENIE OPAKOWAŃ nr " + numberOf(ids_[2]),
                                        "ROZLICZENIE OPAKOWAŃ nr " + numberOf(ids_[3])}));
    EXPECT_EQ(trimmedTexts("SUMA_WYDANO"), (std::vector<std::string>{"4", "1"}));
    EXPECT_EQ(trimmedTexts("SUMA_PRZYJETO"), (std::vector<std::string>{"", "-1"}));
}

TEST_F(RoRapTest, WithoutPricesTheNameWidensAndTheRestMovesRight) {
    option("Wycena", 3);
    run(ids_[0]);
    EXPECT_TRUE(kept_.textsOf("CENA_NETTO").empty());
    EXPECT_TRUE(kept_.textsOf("NETTO").empty());
    const auto name = kept_.texts("TOWAR").front();
    EXPECT_EQ(name.at.width, kRoBorders[3] - kRoBorders[2] - 40 + 2600);
    EXPECT_EQ(kept_.texts("JEDNOSTKA").front().at.x, 248 + kRoBorders[4] + 20 + 2600);
    EXPECT_EQ(kept_.texts("KOD_VAT").front().at.x, 248 + kRoBorders[7] + 20 + 2600);
    // Names wrap at 50 characters: the pallet's name fits on one line.
    const auto towar = trimmedTexts("TOWAR");
    EXPECT_EQ(towar[2], "Paleta drewniana EUR 1200x800 zwrotna");
    // The heading box is 200 narrower.
    EXPECT_NE(kept_.log().find("NAGLOWEKSTRONY|BOXKOLUMNY|[box]|248,"), std::string::npos);
    EXPECT_NE(kept_.log().find(",7572,400"), std::string::npos);
}

TEST_F(RoRapTest, FastPrintoutOfTwoDocumentsConvertsOnce) {
    glo().DRUKUJTEKSTOWO = 1;
    const double invoice = idOf(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(ids_[2]));
    run(invoice, "QD_FV_S");
    ASSERT_EQ(kept_.texts("NAGLOWEKDOKUMENTU").size(), 2u);
    for (const auto& title : kept_.texts("NAGLOWEKDOKUMENTU")) {
        EXPECT_EQ(title.font.face, "Courier New");
        EXPECT_EQ(title.font.points, 16);
    }
    for (const auto& cell : kept_.texts("WYDANO")) {
        EXPECT_EQ(cell.font.face, "Arial");
        EXPECT_EQ(cell.font.points, 8);
    }
    int headingRules = 0;
    for (const auto& item : kept_.itemsOf("NAGLOWEKSTRONY")) {
        if (const auto* line = std::get_if<report::LineItem>(&item); line && line->y1 == line->y2) {
            ++headingRules;
        }
        EXPECT_FALSE(std::holds_alternative<report::BoxItem>(item));
    }
    EXPECT_EQ(headingRules, 2 * 2);  // top and bottom of the heading box, once per note
}

// A serial-number function that fails shows the driver's text; the position's own lot prints.
TEST_F(RoRapTest, AFailingSerialNumberFunctionIsShownAndTheOwnLotPrints) {
    constexpr std::string_view kFunction = "QF_Func_PodajNrSeriiDateWaznosciPozRozch";
    const std::shared_ptr<const db::Routine> kept = db::routines().find(kFunction);
    ASSERT_NE(kept, nullptr);
    db::registerTableFunction(std::string(kFunction), {"NR_SERII", "DATA_WAZNOSCI", "ILOSC"}, 2,
                              [](db::Connection&, const std::vector<db::Value>&) -> db::ResultSet {
                                  throw db::Error(1, "brak dostępu do partii");
                              });
    option("NrSeriiDataWaznosci", 1);
    run(ids_[0], {}, "answer\nanswer\nanswer\nanswer\n");  // once per position
    db::routines().add(*kept);
    EXPECT_TRUE(told("brak dostępu do partii"));
    const auto lines = trimmedTexts("LINIAOPISU");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "S: PAL-2026"), lines.end());
    const auto dates = trimmedTexts("DOSTAWA_DATA");
    EXPECT_NE(std::find(dates.begin(), dates.end(), "14.06.2027"), dates.end());
    const auto amounts = trimmedTexts("DOSTAWA_ILOSC");
    EXPECT_NE(std::find(amounts.begin(), amounts.end(), "3"), amounts.end());
}

// Text mode announces each band with its flags (the header bands the first flag alone, the
// table's rows 0 and 1) and draws a rule after every position but the last.
TEST_F(RoRapTest, TextModeFlagsAndRulesBetweenPositions) {
    glo().DRUKUJTEKSTOWO = 2;
    option("PozycjeRozdzielajLinia", 1);
    siblings::clearSiblingCalls();
    run(ids_[0]);
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    const auto has = [&](const std::string& start) {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEK,100,1950,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKSTRONY,100,400,1,1)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(POZYCJE,100,200,0,1)"), 4);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(PODPISY,100,950,0)"), 1);
    EXPECT_EQ(has("LINIARAPORTUTXT"), 3);
}

}  // namespace
}  // namespace qv::warehouse_docs
