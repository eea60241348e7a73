// The goods-issue note run on the demo database's warehouse cases: which documents a call
// prints, the notes of a trade document with their own totals and the tail's recipient, the
// advance-invoice lists, weights, deliveries, the layout's column changes, the transfer form,
// small quantities, the fast printout and the footer, read from the pages and their logs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/document_report_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/document_printout.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/wz_rap.h"

namespace qv::warehouse_docs {
namespace {

namespace fs = std::filesystem;
using temba::glo;
using testing::amount;
using testing::first;
using testing::idOf;
using testing::KeptPages;
using testing::trimmed;

// The cases of the demo database.
double caseInvoice() {
    // Grouping by the trade document and asking for a count of three picks an invoice with exactly
    // three issues carrying that remark. Tests below rely on the number: three titles, three
    // footers, one heading box per note.
    return idOf(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where UWAGI = 'Dostawa do "
        "magazynu klienta' group by ID_DOKUMENTU_HANDLOWEGO having count(*) = 3");
}
// ID_FZAL_ORG on a trade document holds the id of the final invoice it belongs to, so the number
// of rows per value is the number of advances. The count is matched exactly: asking for 2 does not
// return the invoice with 4.
double finalWithAdvances(int count) {
    return idOf(
        "select ID_FZAL_ORG from DOKUMENT_HANDLOWY where ID_FZAL_ORG > 0 group by ID_FZAL_ORG "
        "having count(*) = " +
        std::to_string(count));
}
// Takes the lowest id, so for the case invoice this is the note that prints first when the whole
// invoice is printed. Several tests use it as a plain single note with three positions: coffee,
// sweets and the transport service.
double issueOf(double trade) {
    return idOf(
        "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where "
        "ID_DOKUMENTU_HANDLOWEGO = " +
        db::sqlNumber(trade));
}

// Tests set their options and globals first and then call run, because the printout reads them
// while it runs. The results are read afterwards from kept_ (texts, fonts and places on the pages)
// and from told (messages shown).
class WzRapTest : public testing::DocumentReportFixture {
  protected:
    WzRapTest() : DocumentReportFixture("qv_wz_", 3, true) {}

    // A preview returns RequestCancelled even when its pages came out, the same value a refused
    // run returns. The result alone therefore does not tell the two apart, and tests that expect a
    // refusal also check the message and the empty pages.
    int run(double document, const std::string& context = {}, const std::string& script = {}) {
        return runPrintout(context, script, [&] { WZ_Rap(1, 0, 1, document); });
    }
};

TEST_F(WzRapTest, ATradeDocumentPrintsEachOfItsIssuesWithItsOwnTotals) {
    const double invoice = caseInvoice();
    ASSERT_GT(invoice, 0);
    // Under this context the id is read as a trade document's and leads to its warehouse
    // documents. Under QD_FV_Z, tested further down, the same number is looked up as a warehouse
    // document.
    run(invoice, "QD_FV_S");
    const auto issues = testing::rows(
        "select NUMER, WARTOSC_NETTO, WARTOSC_BRUTTO, ID_KONTRAHENTA from DOKUMENT_MAGAZYNOWY "
        "where ID_DOKUMENTU_HANDLOWEGO = " +
        db::sqlNumber(invoice) + " order by ID_DOK_MAGAZYNOWEGO");
    // The expected rows are ordered by the warehouse document's id, the order in which the notes
    // print, so index i means the same note in the issues, titles and sums.
    ASSERT_EQ(issues.size(), 3u);
    const auto titles = kept_.textsOf("NAGLOWEKDOKUMENTU");
    const auto nets = kept_.textsOf("NETTO");
    const auto grosses = kept_.textsOf("BRUTTO");
    ASSERT_EQ(titles.size(), 3u);
    ASSERT_EQ(nets.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(trimmed(titles[i]), "DOKUMENT WYDANIA nr " + issues[i][0]);
        // Pricing 0 prints the stored values, made absolute.
        EXPECT_NEAR(amount(nets[i]), std::abs(std::stod(issues[i][1])), 0.001);
        // The tolerance is a tenth of the smallest printed unit: it absorbs binary rounding, but a
        // difference of 0,01 fails.
        EXPECT_NEAR(amount(grosses[i]), std::abs(std::stod(issues[i][2])), 0.001);
    }
    // The tail takes the last document's contractor and title.
    EXPECT_NE(issues[0][3], issues[2][3]);
    // The inequality above gives this check its force: if the first and last notes shared a
    // contractor, the address could not show which document had set it.
    EXPECT_EQ(glo().EMAILADRESS, framework::POBIERZEMAILKONTRAHENTA(std::stod(issues[2][3])));
    EXPECT_EQ(glo().SUBJECT, "DOKUMENT WYDANIA nr " + issues[2][0]);
    // The note numbers contain slashes, which would act as folder separators in a file name, so a
    // number such as 999/12/2026 has to become 999_12_2026. The subject above keeps its slashes.
    std::string attachment = "DOKUMENT WYDANIA nr " + issues[2][0];
    std::replace(attachment.begin(), attachment.end(), '/', '_');
    EXPECT_EQ(trimmed(app::outputState().NazwaPlikuRaportu.str()), attachment);
    // Every position of each note counts from one again.
    const auto lps = kept_.textsOf("LP");
    // One "1" per note gives three. Numbering that ran on through the whole printout would give a
    // single "1".
    EXPECT_EQ(std::count(lps.begin(), lps.end(), "1"), 3);
}

// The VAT table of the first issue: 256,50 + 150,00 at 23 % and 48,00 at 8 %, whether the
// function sums the net values or takes the VAT out of the gross ones.
TEST_F(WzRapTest, VatTablePerRate) {
    option("DrukujVat", 1);
    run(issueOf(caseInvoice()));
    EXPECT_EQ(kept_.textsOf("VAT_STAWKA"), (std::vector<std::string>{"23", "8"}));
    EXPECT_EQ(kept_.textsOf("VAT_NETTO"), (std::vector<std::string>{"406,50", "48,00"}));
    // 23 % of 406,50 is 93,495, rounded to 93,50, and 8 % of 48,00 is 3,84. The gross sum below is
    // then 406,50 + 48,00 + 93,50 + 3,84 = 551,84.
    EXPECT_EQ(kept_.textsOf("VAT_VAT"), (std::vector<std::string>{"93,50", "3,84"}));
    EXPECT_EQ(kept_.textsOf("SUMA_VATBRUTTO"), std::vector<std::string>{"551,84"});
    // The database function is asked directly in both modes and must agree with the printed table.
    // Its numbers come back as plain text with a point, so 406,50 on the page is 406.5 here.
    for (const char* mode : {"Netto", "Brutto"}) {
        EXPECT_EQ(
            testing::rows("select KOD_VAT, NETTO, VAT from "
                          "dbo.QF_Func_PodajTabVatuMag(" +
                          db::sqlNumber(issueOf(caseInvoice())) + ",'" + mode + "')"),
            (std::vector<std::vector<std::string>>{{"23", "406.5", "93.5"}, {"8", "48.0", "3.84"}}))
            << mode;
    }
}

TEST_F(WzRapTest, OtherContextsTakeTheIdAsAWarehouseDocument) {
    const double invoice = caseInvoice();
    // Taken as a warehouse document's id, the invoice's number leads to nothing to print. The run
    // then shows a message, and the scripted "answer" is there to close it.
    EXPECT_EQ(run(invoice, "QD_FV_Z", "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(kept_.pages.empty());
    EXPECT_TRUE(told("Nothing to Preview."));
    run(issueOf(invoice), "QD_FV_Z");
    // One note comes out although the invoice behind it has three: in this context the printout
    // does not go on to the sibling issues.
    EXPECT_EQ(kept_.textsOf("NAGLOWEKDOKUMENTU").size(), 1u);
}

TEST_F(WzRapTest, AnAdvanceInvoiceIsRefused) {
    // An advance is found by its link to a final invoice together with its registration mode. The
    // link alone also serves finalWithAdvances, which needs the other end of it.
    const double advance = idOf(
        "select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where "
        "ID_FZAL_ORG > 0 and TRYBREJESTRACJI = 3");
    ASSERT_GT(advance, 0);
    // The context is the one that accepts trade documents, so the refusal comes from the kind of
    // invoice and not from an id that could not be found.
    EXPECT_EQ(run(advance, "QD_FV_S", "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("Do faktury zaliczkowej nie można drukować dokumentu WZ!"));
    EXPECT_TRUE(kept_.pages.empty());
}

TEST_F(WzRapTest, AdvanceInvoicesThreeToALine) {
    // One and two stay below a full line, and four is the smallest number that leaves a remainder
    // after a line of three.
    for (int count : {1, 2, 4}) {
        SCOPED_TRACE(count);
        // Each round must read its own pages, so those of the round before are dropped first.
        kept_.pages.clear();
        const double final = finalWithAdvances(count);
        ASSERT_GT(final, 0);
        run(final, "QD_FV_S");
        std::vector<std::string> lines;
        // The same control also prints headings, as the last check of the loop shows. The date
        // phrase separates the lines that list invoices from the rest.
        for (const auto& line : kept_.textsOf("LINIAOPISU:2")) {
            if (line.find(" z dnia ") != std::string::npos) {
                lines.push_back(line);
            }
        }
        ASSERT_EQ(lines.size(), count == 4 ? 2u : 1u);
        // Entries on a line are separated by commas, so their number is the commas plus one. With
        // four advances the first line has two commas, giving 3, and the second has none, giving
        // 1.
        const auto texts = [](const std::string& line) {
            return std::count(line.begin(), line.end(), ',') + 1;
        };
        EXPECT_EQ(texts(lines[0]), std::min(count, 3));
        EXPECT_EQ(lines[0][0], ' ');
        if (count == 4) {
            EXPECT_EQ(texts(lines[1]), 1);
        }
        const auto headings = kept_.textsOf("LINIAOPISU:2");
        EXPECT_NE(std::find(headings.begin(), headings.end(),
                            "Dokument wystawiony do faktur zaliczkowych:"),
                  headings.end());
    }
}

TEST_F(WzRapTest, WeightsPerUnitSideBySide) {
    // The sums are kept apart by unit text and not converted: 3 × 0,5 gives 1.5 kg and 2 × 100
    // gives 200 g. The weights print with a decimal point, unlike the amounts, which print with a
    // comma.
    option("DrukujWage", 1);
    run(issueOf(caseInvoice()));
    // 3 × 0,5 kg of coffee and 2 × 100 g of sweets: two amounts, never one.
    EXPECT_EQ(kept_.textsOf("OPISWAGI"), std::vector<std::string>{"Waga razem:  1.5 kg  200 g"});
    EXPECT_EQ(kept_.textsOf("WQ:JED_W").size(), 3u);  // the service is listed without a unit
}

TEST_F(WzRapTest, PurchasePricesByDeliveryKeepTheServiceAndSkipTheRowCheck) {
    // The two options work together: pricing 1 takes purchase prices, and Po_Pozycjach splits a
    // position into one line per delivery it was taken from.
    option("Wycena", 1);
    option("Po_Pozycjach", 1);
    EXPECT_EQ(run(issueOf(caseInvoice())), temba::RequestCancelled);  // a preview answers 2
    // Coffee from two deliveries, sweets from one, the transport from none.
    const auto lines = kept_.textsOf("TOWAR");
    ASSERT_EQ(lines.size(), 4u);
    // The three coffees split into 1 and 2 by delivery, the two sweets stay together and the
    // transport keeps its 1. Three positions thus become four lines, in the order of the
    // positions.
    EXPECT_EQ(kept_.textsOf("ILOSC2"), (std::vector<std::string>{"1", "2", "2", "1"}));
    EXPECT_EQ(kept_.textsOf("KOD_VAT").back(), "23");
    // With no delivery behind it the service has no purchase price, so its value is zero, yet the
    // line and its VAT code still print. A query that demanded a matching delivery would lose it.
    EXPECT_EQ(amount(kept_.textsOf("WAR_NETTO").back()), 0.0);
    // Four printed lines against three stored positions would look like a mismatch, so the
    // comparison must not be made when positions are split by delivery.
    EXPECT_FALSE(told("Wydrukowano inną ilość pozycji"));
}

TEST_F(WzRapTest, NoPricesWithoutIssuedColumnWidensTheNameAndNarrowsTheFrame) {
    // Pricing 3 removes the price and value columns, and the second option removes the issued
    // column. The freed width goes partly to the name column, and the heading box shrinks by the
    // rest.
    option("Wycena", 3);
    option("DrukujWydano", 0);
    run(issueOf(caseInvoice()));
    EXPECT_TRUE(kept_.textsOf("CENA_NETTO").empty());
    EXPECT_TRUE(kept_.textsOf("WAR_BRUTTO").empty());
    EXPECT_TRUE(kept_.textsOf("WYDANO").empty());
    const std::string log = kept_.log();
    // The heading box: 7772 less 380 and 460.
    EXPECT_NE(log.find("NAGLOWEKSTRONY|BOXKOLUMNY|[box]|248,"), std::string::npos);
    // 7772 - 380 - 460 = 6932 is the box's new width. On failure the start of the page log is
    // shown, so the printed figures can be compared at once.
    EXPECT_NE(log.find(",6932,400"), std::string::npos) << log.substr(0, 4000);
    // The unit column moved right by 2600; the name widened by 2600.
    const auto unit = kept_.texts("JEDNOSTKA").front();
    // 248 is the left edge at which the heading box starts too, so the expected place is 248 +
    // 3412 + 20 + 2600 = 6280. The shift must equal the name column's gain below, or the two
    // columns would overlap or leave a gap.
    EXPECT_EQ(unit.at.x, 248 + 3412 + 20 + 2600);
    const auto name = kept_.texts("TOWAR").front();
    // The cell works out at 2812 - 1004 - 40 + 2600 = 4368 wide.
    EXPECT_EQ(name.at.width, 2812 - 1004 - 40 + 2600);
}

TEST_F(WzRapTest, IdentifierOnTheSecondLineWithoutSymbol) {
    // The identifier leaves its own column and goes under the name. With the symbol switched off
    // as well, the name column can take over the width of that heading.
    option("Identw2Linii", 1);
    option("DrukujPKW_SWW", 4);
    option("DrukujWydano", 2);
    run(issueOf(caseInvoice()));
    const auto name = kept_.texts("NAGLOWEKNAZWY").front();
    const auto identifier = kept_.texts("NAGLOWEKINDEKSU").front();
    // 248 + 208 = 456 from the left, and 2600 + 584 = 3184 wide. The identifier heading must share
    // both figures and differ only in height on the page, so that the two headings stand one under
    // the other.
    EXPECT_EQ(name.at.x, 248 + 208);
    EXPECT_EQ(name.at.width, 2600 + 584);  // and the symbol heading's width
    EXPECT_EQ(identifier.at.x, name.at.x);
    EXPECT_EQ(identifier.at.width, name.at.width);
    EXPECT_GT(identifier.at.y, name.at.y);
    // Neither column may print its cell any more; otherwise the identifier would appear twice,
    // here and on the line under the name.
    EXPECT_TRUE(kept_.textsOf("INDEKS").empty());
    EXPECT_TRUE(kept_.textsOf("SYMBOL").empty());
    // The identifier prints on a line of its own under the name.
    const std::string catalogue = first(
        "select a.INDEKS_KATALOGOWY from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join ARTYKUL a on "
        "a.ID_ARTYKULU = p.ID_ARTYKULU where p.ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(issueOf(caseInvoice())) + " order by p.ID_POZ_DOK_MAG");
    const auto lines = kept_.textsOf("LINIAOPISU");
    EXPECT_NE(std::find(lines.begin(), lines.end(), catalogue), lines.end());
}

TEST_F(WzRapTest, ATransferPrintsTheTargetWarehouse) {
    // The demo's transfer is recognised by its remark. If several carry it, the lowest id is
    // taken, so the choice is stable.
    const double transfer = idOf(
        "select min(d.ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY d "
        "where d.UWAGI = 'Przesunięcie na magazyn sklepu'");
    run(transfer);
    ASSERT_EQ(kept_.titles.size(), 1u);
    EXPECT_EQ(kept_.titles[0], "Dokument MW");
    const auto recipient = kept_.textsOf("KON:NAZWA_PELNA");
    ASSERT_EQ(recipient.size(), 1u);
    // rfind with position 0 tests the start of the text only, which leaves the warehouse name
    // after the caption free to be whatever the demo holds.
    EXPECT_EQ(recipient[0].rfind("Magazyn docelowy: ", 0), 0u);
    EXPECT_TRUE(kept_.textsOf("ADRESODBIORCY").empty());
    EXPECT_TRUE(kept_.textsOf("DOKHRAP:NUMER").empty());
}

TEST_F(WzRapTest, ACorrectionNamesTheCorrectedDocumentAndItsCorrections) {
    // An uncorrected document names itself as its original, so the inequality picks originals that
    // have at least one correction. Ordering the chain by id puts the original at index 0 and its
    // corrections after it, in the order they were made.
    const auto chain = testing::rows(
        "select ID_DOK_MAGAZYNOWEGO, NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_ORYGINALNEGO = "
        "(select max(ID_DOK_ORYGINALNEGO) from DOKUMENT_MAGAZYNOWY where ID_DOK_ORYGINALNEGO <> "
        "ID_DOK_MAGAZYNOWEGO and ID_TYPU in (select ID_TYPU from TYP_DOKUMENTU_MAGAZYNOWEGO "
        "where SYGNATURA = 'WZ')) order by ID_DOK_MAGAZYNOWEGO");
    ASSERT_EQ(chain.size(), 3u);
    // The run gets the id of the last correction, yet the title leads with the original's number
    // and puts the correction's own in brackets.
    run(std::stod(chain[2][0]));
    EXPECT_EQ(
        kept_.textsOf("NAGLOWEKDOKUMENTU"),
        std::vector<std::string>{"DOKUMENT WYDANIA nr " + chain[0][1] + " (" + chain[2][1] + ")"});
    const auto list = kept_.textsOf("DUZYTEKST");
    ASSERT_FALSE(list.empty());
    // A long sentence may be broken over several printed pieces, so they are joined before the
    // search. The list names both corrections, the printed one included.
    std::string all;
    for (const auto& line : list) {
        all += line;
    }
    EXPECT_NE(all.find("Wydruk dotyczy dokumentu wydania " + chain[0][1] +
                       " po korektach:  " + chain[1][1] + ", " + chain[2][1]),
              std::string::npos)
        << all;
    // A position taken back prints negative; the total is absolute.
    EXPECT_EQ(kept_.textsOf("ILOSC2"), std::vector<std::string>{"-1"});
    EXPECT_GT(amount(kept_.textsOf("NETTO")[0]), 0);
}

// Quantities of 8 characters keep size 8; from 9 on the quantity and issued cells print in
// size 6, lower, and the sums from then on too.
TEST_F(WzRapTest, LongQuantitiesPrintSmall) {
    auto& db = *testing::demoDatabase();
    const double source = issueOf(caseInvoice());
    // Rows left by an earlier run that stopped halfway would add to the three positions expected
    // here, so they are cleared first. Positions go before the document they belong to.
    db.execute("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = 990001");
    db.execute("delete from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = 990001");
    // Copying an existing note supplies a valid company, warehouse, type and contractor. The copy
    // has no trade document and names itself as its original, so it prints as a single,
    // uncorrected note.
    db.execute(
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, "
        "ID_MAGAZYNU_DOCELOWEGO, ID_TYPU, NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, "
        "ID_RO, ID_FZAL_ORG, ID_DOK_KORYGOWANEGO, ID_PRACOWNIKA, ID_UZYTKOWNIKA, TRYBREJESTRACJI, "
        "WARTOSC_NETTO, WARTOSC_BRUTTO, ODEBRAL, UWAGI, DOK_ZABLOKOWANY, SEMAFOR, "
        "ID_DOK_ORYGINALNEGO, BRUTTO_NETTO, ZNACZNIK, KOREKTA, ID_SADU) select 990001, ID_FIRMY, "
        "ID_MAGAZYNU, "
        "ID_MAGAZYNU_DOCELOWEGO, ID_TYPU, 'WZ 999/12/2026', DATA, ID_KONTRAHENTA, 0, ID_RO, "
        "ID_FZAL_ORG, ID_DOK_KORYGOWANEGO, ID_PRACOWNIKA, ID_UZYTKOWNIKA, TRYBREJESTRACJI, 0, 0, "
        "ODEBRAL, UWAGI, 0, 0, 990001, 'Netto', '', 0, 0 from DOKUMENT_MAGAZYNOWY where "
        "ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(source));
    int id = 990010;
    // Printed, these are 8, 10 and 1 characters long: one at the limit, one beyond it and a short
    // one after the long one. The last shows whether the small size is undone for the next row.
    for (const char* quantity : {"1234.567", "12345.6789", "2"}) {
        // The third position has quantity 2 at a price of 1 000 000, which gives the 2 000 000,00
        // checked below.
        const std::string price = std::string(quantity) == "2" ? "1000000" : "1";
        // Each new position is a copy of the source note's first one, with its own id, quantity
        // and price. The ids rise with the loop, so the rows print in the order of the list.
        db.execute(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, "
            "ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, "
            "CENA_NETTO, CENA_BRUTTO, RABAT, RABAT2, RODZAJ_POZYCJI) select top 1 " +
            std::to_string(id++) + ", 990001, ID_ARTYKULU, " + quantity +
            ", JEDNOSTKA, 1, KOD_VAT, " + price +
            ", 1.23, 0, 0, 'R' from "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = " +
            db::sqlNumber(source) + " order by ID_POZ_DOK_MAG");
    }
    option("DrukujWydano", 2);
    run(990001);
    const auto quantities = kept_.texts("ILOSC2");
    ASSERT_EQ(quantities.size(), 3u);
    EXPECT_EQ(quantities[0].text, "1234,567");
    EXPECT_EQ(quantities[0].font.points, 8);
    EXPECT_EQ(quantities[1].text, "12345,6789");
    EXPECT_EQ(quantities[1].font.points, 6);
    // Back to size 8: the size is decided for each row by its own quantity and does not stick
    // after the long one.
    EXPECT_EQ(quantities[2].font.points, 8);
    const auto issued = kept_.texts("WYDANO");
    EXPECT_EQ(issued[1].font.points, 6);
    EXPECT_EQ(kept_.texts("CSUMA_ILOSCI").front().font.points, 6);
    EXPECT_EQ(kept_.texts("SUMA_WYDANO").front().font.points, 6);
    // Two million print whole.
    EXPECT_EQ(kept_.textsOf("WAR_NETTO").back(), "2 000 000,00");
    // 15 lower than the unit cell's line.
    const auto units = kept_.texts("JEDNOSTKA");
    EXPECT_EQ(quantities[1].at.y - units[1].at.y, 15);
    EXPECT_EQ(quantities[0].at.y, units[0].at.y);
    // The demo database is shared with the other tests, so the added note is taken out again. A
    // failed ASSERT returns before this point, which the deletes at the top make up for on the
    // next run.
    db.execute("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = 990001");
    db.execute("delete from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = 990001");
}

// The discount in the issued column: the combined discount at two places, 8 wide; a discount
// too wide for the column shows as the picture shows an overflow, never a cut number.
TEST_F(WzRapTest, DiscountInTheIssuedColumnOverflowsAsThePictureShows) {
    auto& db = *testing::demoDatabase();
    const double source = issueOf(caseInvoice());
    // Called before and after the test: first to remove what an interrupted run left, then to give
    // the shared database back as it was.
    const auto cleanUp = [&db] {
        db.execute("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = 990002");
        db.execute("delete from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = 990002");
    };
    cleanUp();
    db.execute(
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
        "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_PRACOWNIKA, ID_UZYTKOWNIKA, "
        "TRYBREJESTRACJI, ID_DOK_ORYGINALNEGO, BRUTTO_NETTO, DOK_KOREKTY) select 990002, "
        "ID_FIRMY, ID_MAGAZYNU, ID_TYPU, 'WZ 998/12/2026', DATA, ID_KONTRAHENTA, 0, "
        "ID_PRACOWNIKA, ID_UZYTKOWNIKA, TRYBREJESTRACJI, 990002, 'Netto', 0 from "
        "DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(source));
    // The two discounts combine as a + b + a × b / 100. For 5000 twice that is 5000 + 5000 + 250
    // 000 = 260 000. The cases lie on both sides of the 8 characters: "9 999,00" has exactly 8,
    // while "-1 000,00" needs 9 and is shown as hashes.
    const struct {
        const char* rabat;
        const char* rabat2;
        const char* printed;
    } cases[] = {
        {"-10", "-5", "  -14,50"},     // -10 - 5 + 0,5
        {"9999", "0", "9 999,00"},     // just fits
        {"5000", "5000", "########"},  // 260 000,00 does not
        {"-1000", "0", "########"},    // -1 000,00 with its minus does not either
    };
    int id = 990020;
    for (const auto& c : cases) {
        db.execute(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, "
            "RABAT2, RODZAJ_POZYCJI) select top 1 " +
            std::to_string(id++) + ", 990002, ID_ARTYKULU, 1, JEDNOSTKA, 1, KOD_VAT, 1, 1.23, " +
            c.rabat + ", " + c.rabat2 +
            ", 'R' from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = " +
            db::sqlNumber(source) + " order by ID_POZ_DOK_MAG");
    }
    // Value 3 puts the discount in the issued column; the quantity tests above use 2.
    option("DrukujWydano", 3);
    run(990002);
    const auto issued = kept_.textsOf("WYDANO");
    ASSERT_EQ(issued.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(issued[i], cases[i].printed) << cases[i].rabat << " " << cases[i].rabat2;
    }
    cleanUp();
}

TEST_F(WzRapTest, FastPrintoutOfThreeDocumentsConvertsOnce) {
    // 1 selects the fast printout, which still produces pages; 2 is the text mode tested further
    // down. The graphics flag of 0 is what takes away the boxes, the vertical rules and the page
    // footer.
    glo().DRUKUJTEKSTOWO = 1;
    app::outputState().GrafikaWWydrukuSzybkim = 0;
    run(caseInvoice(), "QD_FV_S");
    ASSERT_EQ(kept_.textsOf("NAGLOWEKDOKUMENTU").size(), 3u);
    for (const auto& title : kept_.texts("NAGLOWEKDOKUMENTU")) {
        EXPECT_EQ(title.font.face, "Courier New");
        EXPECT_EQ(title.font.points, 16);
    }
    int boxes = 0;
    int headingRules = 0;
    int verticals = 0;
    for (const auto& item : kept_.itemsOf("NAGLOWEKSTRONY")) {
        if (std::holds_alternative<report::BoxItem>(item)) {
            ++boxes;
        } else if (const auto* line = std::get_if<report::LineItem>(&item)) {
            // Equal x at both ends means a vertical rule; whatever else turns up in the heading
            // band is counted as a horizontal one.
            if (line->x1 == line->x2) {
                ++verticals;
            } else {
                ++headingRules;
            }
        }
    }
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(verticals, 0);
    // Three notes with two rules each make 6. A layout converted again for the second or third
    // note, with rules added each time, would push the number higher.
    EXPECT_EQ(headingRules, 2 * 3);  // top and bottom of the heading box, once per note
    // No page footer without graphics.
    EXPECT_TRUE(kept_.textsOf("REPORTPAGENUMBER").empty());
}

// A positions or VAT statement that fails shows the driver's words and asks whether to stop:
// "Tak" ends the run with nothing output, "Nie" goes on without the failed part.
TEST_F(WzRapTest, AFailedStatementEndsTheRunNotTheProgram) {
    auto& db = *testing::demoDatabase();
    const double issue = issueOf(caseInvoice());
    option("Wycena", 1);
    option("Po_Pozycjach", 1);
    // Pricing by delivery reads this table, so renaming it makes the positions statement fail
    // while the data stays intact for the way back.
    db.executeNative("alter table HIST_MAG_POM_POZ rename to HIST_MAG_POM_POZ_ODLOZONA");
    EXPECT_EQ(run(issue, {}, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("Przerwać raport?"));
    EXPECT_TRUE(kept_.pages.empty());
    run(issue, {}, "answer No\n");
    // The table gets its name back before the results are checked, so no failed check can leave
    // the shared database without it.
    db.executeNative("alter table HIST_MAG_POM_POZ_ODLOZONA rename to HIST_MAG_POM_POZ");
    EXPECT_EQ(kept_.textsOf("NAGLOWEKDOKUMENTU").size(), 1u);
    EXPECT_TRUE(kept_.textsOf("TOWAR").empty());
    // The missing positions are already known from the question the user answered, so the row
    // count must not raise a second message.
    EXPECT_FALSE(told("Wydrukowano inną ilość pozycji"));

    // Pricing 0 does not need the table used above. The positions print again, and the only
    // statement left to fail is the one for the VAT table.
    kept_.pages.clear();
    option("Wycena", 0);
    option("DrukujVat", 1);
    db.executeNative("alter table STAWKA_VAT rename to STAWKA_VAT_ODLOZONA");
    run(issue, {}, "answer No\n");
    db.executeNative("alter table STAWKA_VAT_ODLOZONA rename to STAWKA_VAT");
    EXPECT_TRUE(told("Przerwać raport?"));
    // All three positions are there, so answering "Nie" dropped the VAT table and nothing else.
    EXPECT_EQ(kept_.textsOf("TOWAR").size(), 3u);
    EXPECT_TRUE(kept_.textsOf("VAT_NETTO").empty());
}

// Text mode hands every band to TEXPRIN before it prints: headings with the first flag 1, the
// rest 0, 100 columns; a rule between positions; the text shown at the end of a preview.
TEST_F(WzRapTest, TextModeGoesThroughTheTextPrinter) {
    glo().DRUKUJTEKSTOWO = 2;
    option("PozycjeRozdzielajLinia", 1);
    option("DrukujWydano", 2);
    // The call log must hold this run alone, because the checks below look at its very first and
    // very last entry.
    siblings::clearSiblingCalls();
    run(issueOf(caseInvoice()));
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("INICJUJRAPORTTXT", 0), 0u);
    EXPECT_EQ(calls.back().rfind("VIEWRAPORTTXT", 0), 0u);
    // Counts the logged calls that begin with the given text, so a check can name a call with its
    // arguments or just the call itself.
    const auto has = [&](const std::string& start) {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEK,100,1950,1,0)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(NAGLOWEKSTRONY,100,400,1,0)"), 1);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(POZYCJE,100,200,0,0)"), 3);
    EXPECT_EQ(has("ANALIZUJRAPORTTXT(PODSUMOWANIE,100,300,0,0)"), 1);
    EXPECT_EQ(has("LINIARAPORTUTXT"), 2);  // after each position but the last
    // The text is shown instead of the pages.
    EXPECT_TRUE(kept_.pages.empty());
}

// The demo's issue with serial codes that has the most positions: one position carries codes.
TEST_F(WzRapTest, SerialCodesNumberedByTheirPlaceUnderOneHeading) {
    // The rows are sorted by the note's number of positions, then by id to break ties, and idOf
    // takes the first. With more positions the place number is less likely to be a plain 1, which
    // a simple counter would print too.
    const double issue = idOf(
        "select p.ID_DOK_MAGAZYNOWEGO from KOD_EGZEMPLARZA k join POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
        "p on p.ID_POZ_DOK_MAG = k.ID_POZYCJI_DOK_MAG join DOKUMENT_MAGAZYNOWY d on "
        "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO join TYP_DOKUMENTU_MAGAZYNOWEGO t on "
        "t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'WZ' group by p.ID_DOK_MAGAZYNOWEGO order by "
        "(select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q where q.ID_DOK_MAGAZYNOWEGO = "
        "p.ID_DOK_MAGAZYNOWEGO) desc, p.ID_DOK_MAGAZYNOWEGO");
    ASSERT_GT(issue, 0);
    // The second column counts the note's positions with an id up to the code's own, which is its
    // place on the note: with two positions before it the result is 3.
    const auto codes = testing::rows(
        "select k.KOD_EGZEMPLARZA, (select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q where "
        "q.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO and q.ID_POZ_DOK_MAG <= p.ID_POZ_DOK_MAG) "
        "from KOD_EGZEMPLARZA k join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_POZ_DOK_MAG = "
        "k.ID_POZYCJI_DOK_MAG where p.ID_DOK_MAGAZYNOWEGO = " +
        db::sqlNumber(issue) + " order by k.KOD_EGZEMPLARZA");
    ASSERT_GT(codes.size(), 1u);
    option("DrukujKodyEgz", 1);
    run(issue);
    const auto lines = kept_.textsOf("LINIAOPISU:2");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Specyfikacja wydanych egzemplarzy"), 1);
    // The number is the position's place among the printed positions, not a count of entries.
    EXPECT_EQ(kept_.textsOf("KOL_NR"), std::vector<std::string>{codes[0][1]});
    // The codes of one position print as a single text, in code order, with a comma and two spaces
    // between them.
    std::string joined;
    for (const auto& code : codes) {
        joined += (joined.empty() ? "" : ",  ") + code[0];
    }
    EXPECT_EQ(kept_.textsOf("DUZYTEKST"), std::vector<std::string>{joined});
}

// Flavour B sets every field's font by its size; A only the size-17 ones. Both turn the boxes
// into rules and keep no vertical rule.
TEST(FastConversion, FlavoursMapTheFonts) {
    for (FastFlavour flavour : {FastFlavour::A, FastFlavour::B}) {
        // The conversion changes the report it is given, so each flavour starts from a fresh
        // layout.
        report::Report r(wzLayout());
        // The two fonts are set by hand so that the flavours give different results: B takes the
        // 6-point field to 7 and changes the 10-point one back to Arial, while A leaves both as
        // they are set here.
        r.control("KOD_VAT").setFont({.face = "Arial", .points = 6});
        r.control("TOWAR").setFont({.face = "Courier New", .points = 10});
        convertForFastMode(r, {flavour, "BOXNAGLOWEK", "BOXKOLUMNY", "LINE_STOPKA"});
        const bool b = flavour == FastFlavour::B;
        EXPECT_EQ(r.control("NAGLOWEKDOKUMENTU").font().face, "Courier New");
        EXPECT_EQ(r.control("NAGLOWEKDOKUMENTU").font().points, 16);
        EXPECT_EQ(r.control("KOD_VAT").font().points, b ? 7 : 6);
        EXPECT_EQ(r.control("TOWAR").font().points, 10);
        EXPECT_EQ(r.control("TOWAR").font().face, b ? "Arial" : "Courier New");
        EXPECT_EQ(r.control("CENA_NETTO").font().points, b ? 8 : 7);
        EXPECT_TRUE(r.control("BOXKOLUMNY").hidden());
        EXPECT_TRUE(r.control("LINE_P3").hidden());
        EXPECT_FALSE(r.control("LINEPOZYCJI").hidden());
        EXPECT_TRUE(r.control("LINE_STOPKA").hidden());
        // The kept box gets no rule, the heading box two, the other six one each (summary, VAT,
        // quantity heading and total, weight, serial codes).
        int created = 0;
        // Controls added at run time have ids from kFirstCreatedControl on, so the layout's own
        // lines are left out of the count. Both flavours must create the same 2 + 6 = 8.
        for (report::ControlRef c : r.controls(report::ControlKind::Line)) {
            created += c.id() >= report::kFirstCreatedControl ? 1 : 0;
        }
        EXPECT_EQ(created, 2 + 6);
    }
}

TEST(PageFooter, HiddenOnTheTractorFeedAndInAFastPrintoutWithoutGraphics) {
    struct Case {
        int paperSource;
        int bin;
        bool fast;
        std::uint8_t graphics;
        bool hidden;
    };
    // An 8 hides the footer whether it comes as paper source or as bin, and the neighbouring 7
    // does not. The graphics flag matters in a fast printout alone: the first case has it at 0 and
    // still shows the footer.
    const Case cases[] = {{0, 0, false, 0, false}, {8, 0, false, 0, true}, {0, 8, false, 1, true},
                          {7, 0, false, 0, false}, {0, 0, true, 0, true},  {0, 0, true, 1, false}};
    for (const Case& c : cases) {
        report::PrinterProperties printer;
        printer.paperSource = c.paperSource;
        // The entry is written for a non-zero bin only, so the other cases also cover a printer
        // that has no such property.
        if (c.bin != 0) {
            printer.other[0x7B06] = c.bin;
        }
        EXPECT_EQ(pageFooterHidden(printer, c.fast, c.graphics), c.hidden)
            << c.paperSource << " " << c.bin << " " << c.fast;
    }
}

}  // namespace
}  // namespace qv::warehouse_docs
