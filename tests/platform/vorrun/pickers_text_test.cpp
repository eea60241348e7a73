// Date pickers answered by the scripted user, lines of a text, the Mazovia code page, currency
// rates.

#include <gtest/gtest.h>

#include "platform/runtime/values/dates.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/pickers.h"
#include "platform/vorrun/text_services.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

std::int32_t day(int y, int m, int d) {
    return *toDayNumber(y, m, d);
}

class Pickers : public testing::VorrunTest {
  protected:
    void TearDown() override {
        temba::glo().DATA_OD = temba::glo().DATA_DO = 0;
        temba::glo().DATA_OD_LOC = temba::glo().DATA_DO_LOC = 0;
        temba::glo().WAL_BAZOWA.clear();
        VorrunTest::TearDown();
    }
};

TEST_F(Pickers, DateRangeGoesToTheWorkingCopies) {
    temba::glo().DATA_OD = day(2026, 1, 1);
    temba::glo().DATA_DO = day(2026, 12, 31);
    auto screen = script(
        "window \"Zakres dat\"\n"
        "type ?DATA_OD 31.03.2026\n"
        "type ?DATA_DO 01.03.2026\n"
        "press ?OK\n"
        "answer\n"  // the start after the end is refused
        "type ?DATA_DO \"\"\n"
        "press ?OK\n"
        "window \"Zakres dat\"\n"
        "type ?DATA_OD 99.99.2026\n"
        "press ?Cancel");
    EXPECT_EQ(PYTAJOZAKRESDAT(1), 1);
    EXPECT_EQ(temba::glo().DATA_OD_LOC, day(2026, 3, 31));
    EXPECT_EQ(temba::glo().DATA_DO_LOC, 0) << "an open end";
    EXPECT_EQ(PYTAJOZAKRESDAT(1), 0);
    EXPECT_EQ(temba::glo().DATA_OD_LOC, day(2026, 3, 31)) << "cancel changes nothing";
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_EQ(screen->transcript()[5],
              "message box \"TOVARIX: Ostrzeżenie\": \"Data początkowa jest późniejsza niż data "
              "końcowa!\", buttons [OK] -> OK");
}

TEST_F(Pickers, RangeStartsFromTheGlobalRange) {
    temba::glo().DATA_OD = day(2026, 1, 1);
    temba::glo().DATA_DO = day(2026, 1, 31);
    script("window \"Zakres dat\"\npress ?OK");
    EXPECT_EQ(PYTAJOZAKRESDAT(), 1);
    EXPECT_EQ(temba::glo().DATA_OD_LOC, day(2026, 1, 1));
    EXPECT_EQ(temba::glo().DATA_DO_LOC, day(2026, 1, 31));
}

TEST_F(Pickers, CalendarGivesTheChosenDate) {
    auto screen = script(
        "window Kalendarz\n"
        "type ?DATA 29.02.2025\n"
        "press ?OK\n"
        "answer\n"  // no such day
        "type ?DATA 28.02.2025\n"
        "press ?OK\n"
        "window Kalendarz\n"
        "type ?DATA 01.01.2030\n"
        "key Esc");
    EXPECT_EQ(KALENDARZ(10, 20, day(2025, 2, 1)), day(2025, 2, 28));
    EXPECT_EQ(KALENDARZ(10, 20, day(2025, 2, 1)), day(2025, 2, 1)) << "cancelled";
    EXPECT_EQ(screen->remaining(), 0u);
}

TEST(TextServices, LinesOfAText) {
    std::string line = "stare";
    const std::string text = "pierwsza\r\ndruga\n\ntrzecia\r";
    struct Case {
        std::int32_t n;
        std::uint8_t found;
        const char* line;
    };
    const Case cases[] = {{1, 1, "pierwsza"}, {2, 1, "druga"}, {3, 1, ""}, {4, 1, "trzecia"},
                          {5, 0, ""},         {0, 0, ""},      {-1, 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(POBIERZLINIE(text, line, c.n), c.found) << c.n;
        EXPECT_EQ(line, c.line) << c.n;
    }
    EXPECT_EQ(POBIERZLINIE("", line, 1), 1) << "an empty text is one empty line";
    EXPECT_EQ(REPLACEPROC("2XX0-X", "X", "123"), "21231230-123");
}

TEST(TextServices, MazoviaCodePage) {
    EXPECT_EQ(WINDOWSTOMAZOVIA("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ"),
              "Za\xA7\xA2\x92\x8D g\x91\x9El\x86 ja\xA6\xA4 \x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1");
    EXPECT_EQ(WINDOWSTOMAZOVIA("Kraków 1€"), "Krak\xA2w 1?");
}

TEST_F(Pickers, CurrencyRates) {
    sql("insert into WALUTY (SYM_WALUTY, NAZWA, PRZELICZNIK) values ('EUR','euro',4.2735),"
        "('USD','dolar',3.95)");
    temba::glo().WAL_BAZOWA = "PLN";
    EXPECT_EQ(WAL_POBIERZPRZELICZNIK("EUR", "", day(2026, 12, 17)), 4.2735);
    EXPECT_EQ(WAL_POBIERZPRZELICZNIK("usd "), 3.95);
    EXPECT_EQ(WAL_POBIERZPRZELICZNIK("PLN"), 1);
    EXPECT_EQ(WAL_POBIERZPRZELICZNIK(""), 1);
    EXPECT_EQ(WAL_POBIERZPRZELICZNIK("CHF"), 0);
}

}  // namespace
}  // namespace qv::vorrun
