// The collective goods-issue list on a small fixture of its own, added to the demo database:
// two marked issues of two contractors with lines that merge or not (price, description), a
// returned crate, unit factors 0 and 2, weights in kg, g and "KG", purchase values, and a
// receipt and a correction document that refuse the printout.

#include <gtest/gtest.h>

#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/document_report_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

using temba::glo;
using testing::trimmed;

constexpr int kUser = 77;

// The fixture, once: articles 910001.., documents 910101.., positions 910201...
void addFixture() {
    static bool added = false;
    if (added) {
        return;
    }
    added = true;
    auto& db = *testing::demoDatabase();
    db.executeNative(
        "insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, INDEKS_KATALOGOWY, JED_WAGI, "
        "WAGA, LOKALIZACJA, RODZAJ_ARTYKULU) values "
        "(910001, 1, 'Alfa kawa mielona', '', 'A-1', 'kg', 0.5, 'R1', 'T'), "
        "(910002, 1, 'Beta herbata', '', 'A-2', 'g', 100, '', 'T'), "
        "(910003, 1, 'Gamma cukier', '', 'A-3', 'KG', 1, '', 'T'), "
        "(910004, 1, 'Skrzynka zwrotna', '', 'OP-4', 'kg', 1, '', 'O')");
    db.executeNative(
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
        "NUMER, DATA, ID_KONTRAHENTA, ID_PRACOWNIKA, BRUTTO_NETTO, TRYBREJESTRACJI, DOK_KOREKTY) "
        "values (910101, 1, 1, 0, 'WZT 1/12', 0, 1, 1, 'Netto', 0, 0), "
        "(910102, 1, 1, 0, 'WZT 2/12', 0, 2, 1, 'Netto', 0, 0), "
        "(910103, 1, 1, 0, 'PZT 3/12', 0, 2, 1, 'Netto', 0, 0), "
        "(910104, 1, 1, 0, 'WZK 4/12', 0, 2, 1, 'Netto', 0, 1)");
    db.executeNative(
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, "
        "RABAT2, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, OPIS) values "
        "(910201, 910101, 910003, 10, 'op', 2, '23', 4, 4.92, 0, 0, 'T', 'R', ''), "
        "(910202, 910101, 910001, 3, 'szt', 1, '23', 10, 12.3, -10, -10, 'T', 'R', ''), "
        "(910203, 910102, 910001, 2, 'szt', 1, '23', 10, 12.3, -10, -10, 'T', 'R', 'mielona "
        "drobno'), "
        "(910204, 910101, 910002, 1, 'szt', 1, '8', 5, 5.4, 0, 0, 'T', 'R', ''), "
        "(910205, 910102, 910002, 2, 'szt', 1, '8', 5, 5.4, 0, 0, 'T', 'R', ''), "
        "(910206, 910102, 910002, 1, 'szt', 1, '8', 6, 6.48, 0, 0, 'T', 'R', ''), "
        "(910207, 910102, 910003, 7, 'szt', 0, '23', 4, 4.92, 0, 0, 'T', 'R', ''), "
        "(910208, 910101, 910004, 2, 'szt', 1, '23', 10, 12.3, 0, 0, 'O', 'P', ''), "
        "(910209, 910103, 910001, 5, 'szt', 1, '23', 10, 12.3, 0, 0, 'T', 'P', ''), "
        "(910210, 910104, 910001, 1, 'szt', 1, '23', 10, 12.3, 0, 0, 'T', 'R', ''), "
        "(910211, 910103, 910001, 10, 'szt', 1, '23', 33.33, 41, 0, 0, 'T', 'P', '')");
    // The first issue's coffee came from that receipt.
    db.executeNative(
        "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) values "
        "(910202, 910211, 3)");
    // Coffee of the first issue: 3 pieces for 100,00 bought.
    db.executeNative(
        "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU, "
        "CENA_ZAKUPU_BRUTTO, PRZELICZNIK, KOD_VAT, BRUTTO_NETTO) values "
        "(910301, 910202, 0, 3, 33.3333, 41, 1, '23', 'Netto')");
}

void mark(std::initializer_list<int> documents, int usage = 1) {
    auto& db = *testing::demoDatabase();
    db.executeNative("delete from ZAZNACZONE where ID_SESJI = " + std::to_string(kUser));
    for (int document : documents) {
        db.executeNative("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (" +
                         std::to_string(usage) + ", " + std::to_string(kUser) + ", " +
                         std::to_string(document) + ")");
    }
}

class WzZbiorczeRapTest : public testing::DocumentReportFixture {
  protected:
    WzZbiorczeRapTest() : DocumentReportFixture("qv_wzzb_", 47, true) {}

    void SetUp() override {
        DocumentReportFixture::SetUp();
        addFixture();
        glo().ID_UZYTKOWNIKA = kUser;
        glo().ID_MAGAZYNU = 1;
        glo().WERSJABAZY = "3.1.8610";
        mark({910101, 910102});
    }
    void TearDown() override {
        mark({});
        DocumentReportFixture::TearDown();
    }

    int run(const std::string& context = "QD_WZ", const std::string& script = {}) {
        return runPrintout(context, script, [] { WZ_ZbiorczeRap(1, 0); });
    }

    std::vector<std::string> texts(std::string_view control) const {
        std::vector<std::string> out;
        for (const std::string& text : kept_.textsOf(control)) {
            const std::size_t start = text.find_first_not_of(' ');
            out.push_back(start == std::string::npos ? "" : trimmed(text.substr(start)));
        }
        return out;
    }
};

using Lines = std::vector<std::string>;

// Lines merge over documents when everything grouped agrees; a price or a description keeps
// them apart; the lines come in name order.
TEST_F(WzZbiorczeRapTest, LinesMergeInNameOrderAndAreValuedWithTheDiscounts) {
    run();
    EXPECT_EQ(texts("NAGLOWEKDOKUMENTU"), Lines{"Specyfikacja rozchodu zbiorczego"});
    EXPECT_EQ(texts("NUMERY_DOK_ZAZ"), Lines{"WZT 1/12,WZT 2/12,"});
    EXPECT_EQ(texts("TOWAR"),
              (Lines{"Alfa kawa mielona", "Alfa kawa mielona", "Beta herbata", "Beta herbata",
                     "Gamma cukier", "Gamma cukier", "Skrzynka zwrotna"}));
    // Coffee: r = -19, 8,10 a piece; 3 → 24,30, the described 2 → 16,20; printed undiscounted.
    // Tea at 5,00 merged (1 + 2), at 6,00 apart; sugar by factor 2 (10 → 5) and 0 (7 stays);
    // the returned crate negative.
    EXPECT_EQ(texts("ILOSC2"), (Lines{"3", "2", "3", "1", "5", "7", "-2"}));
    EXPECT_EQ(texts("WAR_NETTO"),
              (Lines{"24,30", "16,20", "15,00", "6,00", "20,00", "28,00", "-20,00"}));
    EXPECT_EQ(texts("CENA_NETTO")[0], "10,00");
    EXPECT_EQ(texts("NETTO"), Lines{"89,50"});
    EXPECT_EQ(texts("CSUMA_ILOSCI"), Lines{"19"});
    const Lines lines = texts("LINIAOPISU");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mielona drobno"), lines.end());
    EXPECT_EQ(texts("TEKSTSTOPKI"),
              Lines{"Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0)"});
}

// The quantity list sums the stored quantities: the returned crate counts positive.
// A statement the server refuses (the factor of 0 of the second issue divides by zero) is
// shown and only its section is left out.
TEST_F(WzZbiorczeRapTest, QuantityListCountsReturnedPackagingPositive) {
    option("DrukujSpecIlosci", 1);
    mark({910101});
    run();
    const Lines units = texts("JEDN");
    const Lines sums = texts("ILOSC2:2");
    ASSERT_EQ(units.size(), sums.size());
    std::map<std::string, std::string> byUnit;
    for (std::size_t i = 0; i < units.size(); ++i) {
        byUnit[units[i]] = sums[i];
    }
    EXPECT_EQ(byUnit["szt"], "6");  // coffee 3, tea 1, the crate 2
    EXPECT_EQ(byUnit["op"], "5");
    EXPECT_EQ(texts("SPEC_SUMA_ILOSCI"), Lines{"11"});
    EXPECT_EQ(texts("ILOSC2").back(), "-2");

    kept_.pages.clear();
    mark({910101, 910102});
    run("QD_WZ", "answer\n");
    EXPECT_TRUE(told("Divide by zero"));
    EXPECT_TRUE(texts("JEDN").empty());
    EXPECT_EQ(texts("TOWAR").size(), 7u);
    EXPECT_FALSE(kept_.itemsOf("PODPISY").empty());
}

TEST_F(WzZbiorczeRapTest, WeightListIsKeyedAndTheTotalLeavesOtherUnitsOut) {
    option("DrukujWage", 1);
    run();
    EXPECT_EQ(texts("WQ:LP_W"), (Lines{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(texts("WQ:NUMER_W"), (Lines{"A-1", "A-2", "A-2", "A-3", "OP-4"}));
    EXPECT_EQ(texts("WQ:WAGA"), (Lines{"2,500", "300,000", "100,000", "17,000", "-2,000"}));
    EXPECT_EQ(texts("OPISWAGI"), Lines{"Waga razem:  0.5 kg  400 g"});
    kept_.pages.clear();
    option("DrukujWage", 2);
    run();
    EXPECT_TRUE(texts("WQ:LP_W").empty());
    EXPECT_EQ(texts("OPISWAGI").size(), 1u);
}

TEST_F(WzZbiorczeRapTest, PurchaseValuesGiveThePrice) {
    option("Wycena", 1);
    run();
    EXPECT_EQ(texts("WAR_NETTO")[0], "100,00");
    EXPECT_EQ(texts("CENA_NETTO")[0], "33,33");
}

// Split by deliveries, a line issued from no delivery keeps its own quantity at no price.
TEST_F(WzZbiorczeRapTest, SplitByDeliveriesKeepsALineWithoutADelivery) {
    option("Wycena", 1);
    option("Po_Pozycjach", 1);
    run();
    const Lines quantities = texts("ILOSC2");
    EXPECT_EQ(texts("TOWAR").size(), 6u);  // the tea merges without its price
    EXPECT_EQ(quantities[0], "3");
    EXPECT_EQ(texts("CENA_NETTO")[0], "33,33");
    EXPECT_EQ(texts("WAR_NETTO")[0], "99,99");
    EXPECT_EQ(quantities[1], "2");  // the described coffee: no delivery
    EXPECT_EQ(texts("WAR_NETTO")[1], "0,00");
    EXPECT_EQ(texts("CSUMA_ILOSCI"), Lines{"19"});
}

TEST_F(WzZbiorczeRapTest, RefusalsPrintNothing) {
    struct Case {
        std::string context;
        std::vector<int> marked;
        int usage;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"QD_WZ", {}, 1, "Proszę zaznaczyć przynajmniej jeden magazynowy dokument rozchodowy!"},
        {"QD_FV_S", {}, 4, "Proszę zaznaczyć przynajmniej jeden handlowy dokument rozchodowy!"},
        {"QD_ZEST_DM", {910101, 910103}, 1, "dla dokumentów przychodowych lub korekt!"},
        {"QD_WZ", {910104}, 1, "dla dokumentów przychodowych lub korekt!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        mark({}, c.usage);
        for (int document : c.marked) {
            testing::demoDatabase()->executeNative(
                "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, " +
                std::to_string(kUser) + ", " + std::to_string(document) + ")");
        }
        kept_.pages.clear();
        EXPECT_EQ(run(c.context, "answer\n"), temba::RequestCancelled);
        EXPECT_TRUE(told(c.message));
        EXPECT_TRUE(kept_.pages.empty());
    }
    // Another place prints nothing and says nothing.
    mark({910101});
    EXPECT_EQ(run("QD_ZAM"), temba::RequestCancelled);
    EXPECT_TRUE(kept_.pages.empty());
}

TEST_F(WzZbiorczeRapTest, WithoutPricesTheMiddleColumnsMoveRight) {
    option("Wycena", 3);
    run();
    EXPECT_TRUE(texts("CENA_NETTO").empty());
    const int left = 438;
    EXPECT_EQ(kept_.texts("JEDNOSTKA").front().at.x, left + 5625);
    EXPECT_EQ(kept_.texts("ILOSC2").front().at.x, left + 6042);
    EXPECT_EQ(kept_.texts("KOD_VAT").front().at.x, left + 7084);
    EXPECT_EQ(kept_.texts("TOWAR").front().at.width, 4584);
    const std::string log = kept_.log();
    EXPECT_NE(log.find("NAGLOWEKSTRONY|STRING_WYDANO|"), std::string::npos);
    EXPECT_NE(log.find(std::to_string(left + 6615)), std::string::npos);
}

// The boxes of the headings, totals and quantity list lose their fill unless the
// user's switch says "Tak"; the weight list keeps its own.
TEST_F(WzZbiorczeRapTest, FillsFollowTheUsersSwitch) {
    mark({910101});
    option("DrukujWage", 1);
    option("DrukujSpecIlosci", 1);
    option("DrukujIndeks", 2);
    run();
    std::map<std::string, std::int32_t> fills;
    for (const report::Page& page : kept_.pages) {
        for (const auto& item : page.items) {
            if (const auto* box = std::get_if<report::BoxItem>(&item)) {
                fills[box->control] = box->fill;
            }
        }
    }
    for (const char* box : {"BOXKOLUMNY", "BOXSUMA", "BOXSPECILOSC", "BOXSPECILOSCSUMA"}) {
        ASSERT_EQ(fills.count(box), 1u) << box;
        EXPECT_EQ(fills[box], report::kNoColour) << box;
    }
    EXPECT_EQ(fills["BOXSPECWAGA"], 0xDADADA);
    EXPECT_EQ(fills["BOXWAGA"], 0xDADADA);
    EXPECT_EQ(texts("NAGLOWEKINDEKSU"), Lines{"Kod kreskowy"});
    EXPECT_EQ(texts("NAGLOWEKINDEKSU:2"), Lines{"Kod kreskowy"});
}

TEST_F(WzZbiorczeRapTest, FastPrintoutFonts) {
    glo().DRUKUJTEKSTOWO = 1;
    run();
    const auto title = kept_.texts("NAGLOWEKDOKUMENTU").front();
    EXPECT_EQ(title.font.face, "Courier New");
    EXPECT_EQ(title.font.points, 16);
    const auto described = kept_.texts("OPISZAZNACZENIA").front();
    EXPECT_EQ(described.font.face, "Arial");
    EXPECT_EQ(described.font.points, 8);
    const auto footer = kept_.texts("TEKSTSTOPKI").front();
    EXPECT_EQ(footer.font.face, "MS Serif");
    EXPECT_EQ(footer.font.points, 8);
}

// The footer's version as every printout writes it: the last four characters of the clipped
// database version, a short one filled with zeros, one that is not four digits as 0.00.0.
TEST_F(WzZbiorczeRapTest, FooterVersionAsEveryPrintoutWritesIt) {
    const struct {
        const char* wersjaBazy;
        const char* printed;
    } cases[] = {
        {"3.1.8610", "8.61.0"},
        {"12", "0.01.2"},
        {"3.1.2105  ", "2.10.5"},
        {"3.1.21x5", "0.00.0"},
    };
    for (const auto& c : cases) {
        glo().WERSJABAZY = c.wersjaBazy;
        kept_.pages.clear();
        run();
        EXPECT_EQ(texts("TEKSTSTOPKI"),
                  Lines{std::string("Wydrukowano z programu Tovarix dla Windows (wersja ") +
                        c.printed + ")"})
            << '"' << c.wersjaBazy << '"';
    }
}

}  // namespace
}  // namespace qv::warehouse_docs
