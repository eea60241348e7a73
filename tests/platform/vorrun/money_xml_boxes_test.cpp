// Net and gross by VAT code, amounts in short words, groups as XML, message boxes and the text
// window answered by the scripted user.

#include <gtest/gtest.h>

#include "platform/runtime/values/decimal.h"
#include "platform/vorrun/group_xml.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

class Money : public testing::VorrunTest {
  protected:
    void SetUp() override {
        VorrunTest::SetUp();
        sql("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) values "
            "('23',23,'23%',1),('8',8,'8%',1),('5',5,'5%',1),('zw',0,'zwolniony',1),"
            "('A',23,'stara litera',0)");
    }
};

TEST_F(Money, NetAndGrossByVatCode) {
    struct Case {
        const char* what;
        double amount;
        const char* code;
        double rate;
        double expected;
    };
    const Case cases[] = {
        {"netto", 123, "23", 0, 100},     {"netto", 100, "23", 0, 81.30},
        {"brutto", 81.30, "23", 0, 100},  {"brutto", 10, "8", 0, 10.80},
        {"netto", 10.80, "8", 0, 10},     {"netto", -123, "23", 0, -100},
        {"brutto", 0.5, "23", 0, 0.62},  // 0.615 exactly: half away from zero
        {"brutto", -0.5, "23", 0, -0.62}, {"netto", 0.01, "23", 0, 0.01},
        {"netto", 50, "zw", 0, 50},       {"brutto", 100, "A", 0, 123},  // letter codes by table
        {"brutto", 100, "7", 0, 107},    // not in the table: its number
        {"brutto", 100, "np", 0, 100},   // not in the table, no number: 0%
        {"brutto", 100, "23", 8, 108},   // a rate given wins over the code's
        {"brutto", 100, "23 ", 0, 123},  // trailing blanks of a fixed-width code
    };
    for (const Case& c : cases) {
        double got = std::string_view(c.what) == "netto" ? OBLICZNETTO(c.amount, c.code, c.rate)
                                                         : OBLICZBRUTTO(c.amount, c.code, c.rate);
        EXPECT_EQ(got, c.expected) << c.what << " of " << c.amount << " at " << c.code;
    }
}

TEST_F(Money, RatesAreReadAgainOnRequestOrOnAnotherConnection) {
    EXPECT_EQ(vatRate("8"), 8);
    sql("update STAWKA_VAT set STAWKA=7 where KOD_VAT='8'");
    EXPECT_EQ(vatRate("8"), 8) << "kept";
    reloadVatRates();
    EXPECT_EQ(vatRate("8"), 7);

    auto other = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
    db::applySchema(*other);
    other->executeNative("insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('8', 9)");
    db::setCurrentConnection(other);
    EXPECT_EQ(vatRate("8"), 9);
}

TEST(ShortWords, DigitsAndGrosze) {
    EXPECT_EQ(SLOWNIEKROTKO(123.45), "jeden dwa trzy 45/100");
    EXPECT_EQ(SLOWNIEKROTKO(0.5), "zero 50/100");
    EXPECT_EQ(SLOWNIEKROTKO(-7), "minus siedem 00/100");
    EXPECT_EQ(SLOWNIEKROTKO(1005.995), "jeden zero zero sześć 00/100");
    EXPECT_EQ(SLOWNIEKROTKO(9068.01), "dziewięć zero sześć osiem 01/100");
    EXPECT_EQ(SLOWNIEKROTKO(1e300), "zero 00/100") << "no overflow";
}

// A filter group like the contractor filter: every kind of field.
struct Filter {
    std::uint8_t DOST_ODB = 0;
    std::uint8_t PLATNIKVAT = 0;
    std::string ID_KONTRAHENTA;
    std::string NAZWA;
    double ID_KLAS = 0;
    Decimal LIMIT;
    std::int32_t TERMINNAL = 0;
    std::string TAB_USE;

    Group group() {
        return {
            {"FK:DOST_ODB", &DOST_ODB},
            {"FK:PLATNIKVAT", &PLATNIKVAT},
            {"FK:ID_KONTRAHENTA", &ID_KONTRAHENTA, 20},
            {"FK:NAZWA", &NAZWA, 49},
            {"FK:ID_KLAS", &ID_KLAS},
            {"FK:LIMIT", &LIMIT, 0, 2},
            {"FK:TERMINNAL", &TERMINNAL},
            {"FK:TAB_USE", &TAB_USE, 1000},
        };
    }
};

TEST(GroupXml, RoundTripRestoresEveryField) {
    Filter source;
    source.DOST_ODB = 3;
    source.PLATNIKVAT = 255;
    source.ID_KONTRAHENTA = "123";
    source.NAZWA = "Zakład \"Łąka\" & <Syn> 'S.A.'";
    source.ID_KLAS = 0.1;
    source.LIMIT = Decimal::fromText("-1234.50");
    source.TERMINNAL = -14;
    source.TAB_USE = std::string(100, ' ') + "czerwony" + std::string(892, ' ');

    std::string xml = GRUPADOXML(source.group());
    EXPECT_NE(xml.find("<FK>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<DOST_ODB>3</DOST_ODB>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<LIMIT>-1234.50</LIMIT>"), std::string::npos) << xml;

    Filter target;
    target.NAZWA = "stara";
    ASSERT_TRUE(XMLDOGRUPY(xml, target.group()));
    EXPECT_EQ(target.DOST_ODB, 3);
    EXPECT_EQ(target.PLATNIKVAT, 255);
    EXPECT_EQ(target.ID_KONTRAHENTA, "123");
    EXPECT_EQ(target.NAZWA, source.NAZWA);
    EXPECT_EQ(target.ID_KLAS, 0.1);
    source.ID_KLAS = -1.5e300;  // far beyond any decimal: still exact
    ASSERT_TRUE(XMLDOGRUPY(GRUPADOXML(source.group()), target.group()));
    EXPECT_EQ(target.ID_KLAS, -1.5e300);
    EXPECT_EQ(target.LIMIT, source.LIMIT);
    EXPECT_EQ(target.LIMIT.scale(), 2);
    EXPECT_EQ(target.TERMINNAL, -14);
    EXPECT_EQ(target.TAB_USE, source.TAB_USE) << "blanks kept, 1000 characters";
}

TEST(GroupXml, PartialWrongAndBrokenText) {
    Filter group;
    group.NAZWA = "bez zmian";
    group.TERMINNAL = 30;
    ASSERT_TRUE(
        XMLDOGRUPY("<FK><dost_odb>2</dost_odb><TERMINNAL>abc</TERMINNAL>"
                   "<ID_KONTRAHENTA>123456789012345678901234</ID_KONTRAHENTA>"
                   "<NIEZNANE>1</NIEZNANE></FK>",
                   group.group()));
    EXPECT_EQ(group.DOST_ODB, 2) << "element names compare without case";
    EXPECT_EQ(group.TERMINNAL, 0) << "not a number";
    EXPECT_EQ(group.ID_KONTRAHENTA, "12345678901234567890") << "cut to the field";
    EXPECT_EQ(group.NAZWA, "bez zmian") << "not named: kept";

    EXPECT_FALSE(XMLDOGRUPY("<FK><DOST_ODB>1</DOST_ODB>", group.group()));
    EXPECT_FALSE(XMLDOGRUPY("", group.group()));
    EXPECT_EQ(group.DOST_ODB, 2) << "broken text changes nothing";
}

class Boxes : public testing::VorrunTest {};

TEST_F(Boxes, QuestionAnswersYesOrNo) {
    auto screen = script("answer Tak\nanswer Nie\nanswer\nanswer Yes");
    EXPECT_EQ(MSG_PYTANIE("Adres jest inny niż adres korespondencyjny.|Czy kontynuować?"), 2);
    EXPECT_EQ(MSG_PYTANIE("Czy usunąć?"), 4);
    EXPECT_EQ(MSG_PYTANIE("Domyślnie?"), 2) << "Yes is the default";
    EXPECT_EQ(MSG_PYTANIE("Własny tytuł?", "Eksport"), 2);
    auto transcript = screen->transcript();
    ASSERT_EQ(transcript.size(), 4u);
    EXPECT_EQ(transcript[0],
              "message box \"TOVARIX: Pytanie\": \"Adres jest inny niż adres korespondencyjny.\n"
              "Czy kontynuować?\", buttons [Tak] [Nie] -> Tak");
    EXPECT_NE(transcript[3].find("\"Eksport\""), std::string::npos);
}

TEST_F(Boxes, WarningAndInformationTitles) {
    auto screen = script("answer\nanswer");
    MSG_OSTRZEZENIE("Nie masz odpowiednich uprawnień aby wykonać ten raport!");
    MSG_INFORMACJA("Brak zaznaczonych kontrahentów.|Zaznacz kontrahentów.");
    auto transcript = screen->transcript();
    ASSERT_EQ(transcript.size(), 2u);
    EXPECT_EQ(transcript[0].rfind("message box \"TOVARIX: Ostrzeżenie\": \"Nie masz", 0), 0u)
        << transcript[0];
    EXPECT_EQ(transcript[1].rfind("message box \"TOVARIX: Informacja\": \"Brak zaznaczonych "
                                  "kontrahentów.\nZaznacz kontrahentów.\"",
                                  0),
              0u)
        << transcript[1];
}

TEST_F(Boxes, TextWindowShowsTheTextUntilClosed) {
    auto screen = script("window \"Podgląd zapytanie\"\npress ?Zamknij");
    ERRORWIN("select a.nazwa|x from artykul a", "Podgląd zapytanie");
    EXPECT_EQ(screen->remaining(), 0u);

    screen = script("window \"Podgląd zapytanie\"\nkey Esc");
    ERRORWIN("select 1", "Podgląd zapytanie");
    EXPECT_EQ(screen->remaining(), 0u);

    script("");
    EXPECT_THROW(ERRORWIN("select 1", "Bez odpowiedzi"), win::UnscriptedWait)
        << "a window nobody answers fails instead of hanging";
}

}  // namespace
}  // namespace qv::vorrun
