// The contractor filter group: its default state, its XML form through POBIERZFK and USTAWFK,
// and whole copies in and out from several threads.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "framework/contractors/fk.h"
#include "platform/vorrun/classifiers.h"

namespace qv::framework {
namespace {

// Every field away from its default; texts at their widths where that tells something.
FK everyFieldSet() {
    FK g;
    g.DOST_ODB = 3;
    g.PLATNIKVAT = 1;
    g.ID_KONTRAHENTA = "12345678901234567890";
    g.NAZWA = "Zakład \"Łąka\" & <Syn> 'S.A.'";
    g.ID_KLAS = 0.1;
    g.ID_GRUP = 12345;
    g.ID_PLATNIKA = 1500.5;
    g.KOD = "00-950";
    g.WOJEWODZTWO = "Świętokrzyskie";
    g.MIASTO = "Zielona Góra";
    g.ULICA = "  Polna 5  ";
    g.KRAJ = "PL";
    g.CZY_LIMIT = 1;
    g.LIMIT = Decimal::fromText("1234.50");
    g.LIMIT_DO = Decimal::fromText("-0.05");
    g.CZY_TERMINNAL = 1;
    g.TERMINNAL = 30;
    g.TERMINNAL_DO = 7;
    g.CZY_TERMINZOB = 1;
    g.TERMINZOB = -14;
    g.TERMINZOB_DO = 2147483647;
    g.WYROZNIK = std::string(50, 'W');
    g.ID_HANDLOWCA = 9;
    vorrun::ClassifierValues values;
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = "wartość " + std::to_string(k + 1);
    }
    values[9] = std::string(100, 'z');
    g.TAB_USE = vorrun::packClassifierValues(values);
    g.NUMER_KONTA = "PL61 1090 1014 0000 0712 1981 2874";
    g.NAZWA_PELNA = std::string(99, 'x') + "ż";
    g.KONTRAHENTUE = 1;
    g.ZABLOKOWANY = 2;
    g.UWAGI = "100% 'pewny'\r\nklient\r";
    return g;
}

class FkGroup : public ::testing::Test {
  protected:
    void TearDown() override { setFk(defaultFk()); }
};

TEST_F(FkGroup, DefaultStateAndTheClearedGroup) {
    FK d = defaultFk();
    EXPECT_EQ(d.DOST_ODB, 0);
    EXPECT_EQ(d.PLATNIKVAT, 2);
    EXPECT_EQ(d.TAB_USE, std::string(kTabUseWidth, ' '));
    FK rest = d;
    rest.PLATNIKVAT = 0;
    rest.TAB_USE.clear();
    EXPECT_EQ(rest, FK{}) << "every other field 0 or empty";

    // The group as loaded, or as the list clears it: POBIERZFK resets it first.
    setFk(everyFieldSet());
    clearFk();
    EXPECT_EQ(fk(), FK{});
    std::string xml = POBIERZFK();
    EXPECT_EQ(fk(), defaultFk());
    EXPECT_NE(xml.find("<PLATNIKVAT>2</PLATNIKVAT>"), std::string::npos) << xml;
    EXPECT_EQ(xml, POBIERZFK());

    // Not only a cleared group: any group with VAT payer 0 is reset before it is read.
    FK zero = everyFieldSet();
    zero.PLATNIKVAT = 0;
    setFk(zero);
    EXPECT_EQ(POBIERZFK(), xml);
}

TEST_F(FkGroup, RoundTripRestoresAll29Fields) {
    const FK source = everyFieldSet();
    setFk(source);
    std::string xml = POBIERZFK();
    // All 29 fields, in the group's order.
    const char* names[] = {"DOST_ODB",     "PLATNIKVAT",   "ID_KONTRAHENTA", "NAZWA",
                           "ID_KLAS",      "ID_GRUP",      "ID_PLATNIKA",    "KOD",
                           "WOJEWODZTWO",  "MIASTO",       "ULICA",          "KRAJ",
                           "CZY_LIMIT",    "LIMIT",        "LIMIT_DO",       "CZY_TERMINNAL",
                           "TERMINNAL",    "TERMINNAL_DO", "CZY_TERMINZOB",  "TERMINZOB",
                           "TERMINZOB_DO", "WYROZNIK",     "ID_HANDLOWCA",   "TAB_USE",
                           "NUMER_KONTA",  "NAZWA_PELNA",  "KONTRAHENTUE",   "ZABLOKOWANY",
                           "UWAGI"};
    std::size_t at = 0;
    for (const char* name : names) {
        std::size_t found = xml.find("<" + std::string(name) + ">", at);
        ASSERT_NE(found, std::string::npos) << name << " in order in " << xml;
        at = found;
    }
    EXPECT_NE(xml.find("<LIMIT>1234.50</LIMIT>"), std::string::npos);

    setFk(defaultFk());
    USTAWFK(xml);
    FK restored = fk();
    EXPECT_EQ(restored, source);
    EXPECT_EQ(restored.LIMIT.scale(), 2);
    EXPECT_EQ(restored.LIMIT_DO.scale(), 2);
    EXPECT_EQ(restored.LIMIT_DO, Decimal::fromText("-0.05"));
    vorrun::ClassifierValues values = vorrun::classifierValues(restored.TAB_USE);
    EXPECT_EQ(values[0], "wartość 1");
    EXPECT_EQ(values[8], "wartość 9");
    EXPECT_EQ(values[9], std::string(100, 'z'));
}

TEST_F(FkGroup, BlankTextResetsAndShortClassifiersArePadded) {
    for (const char* blank : {"", " ", "      "}) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        setFk(everyFieldSet());
        USTAWFK(blank);
        EXPECT_EQ(fk(), defaultFk());
    }
    USTAWFK("<FK><MIASTO>Łódź</MIASTO><TAB_USE>czerwony</TAB_USE></FK>");
    FK g = fk();
    EXPECT_EQ(g.MIASTO, "Łódź");
    EXPECT_EQ(g.TAB_USE, "czerwony" + std::string(kTabUseWidth - 8, ' '));
}

// XML of exactly `characters` characters whose last character closes the root: one character
// cut off leaves text that is not XML, and the group keeps what it had.
std::string xmlOfLength(std::size_t characters, const std::string& pad) {
    const std::string head = "<FK><DOST_ODB>3</DOST_ODB><!--";
    const std::string tail = "--></FK>";
    std::string xml = head;
    for (std::size_t n = head.size() + tail.size(); n < characters; ++n) {
        xml += pad;
    }
    return xml + tail;
}

TEST_F(FkGroup, TextIsCutAt65535Characters) {
    struct Case {
        std::size_t characters;
        const char* pad;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {65535, "x", 3},
        {65536, "x", 0},
        {65535, "ą", 3},  // characters, not bytes
        {65536, "ą", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + c.pad);
        setFk(defaultFk());
        USTAWFK(xmlOfLength(c.characters, c.pad));
        EXPECT_EQ(fk().DOST_ODB, c.kind);
    }
}

// Text that is not a filter the group can take whole sets nothing: a number field must hold a
// number its field keeps, and the file must be UTF-8 XML with the one root FK. The fault names
// the field, or what is wrong with the text.
TEST_F(FkGroup, TextTheGroupCannotTakeSetsNothingAndIsNamed) {
    struct Case {
        std::string xml;
        std::string fault;  // the beginning of fkXmlFault's answer
    };
    // Each case also names a text field first, so that a partial setting would show.
    const std::string city = "<MIASTO>Radom</MIASTO>";
    const Case cases[] = {
        {"<FK>" + city + "<ID_KLAS>1) or (1=1</ID_KLAS></FK>", "FK:ID_KLAS: not a number"},
        {"<FK>" + city + "<ID_GRUP>" + std::string(400, '9') + "</ID_GRUP></FK>",
         "FK:ID_GRUP: not a number"},
        {"<FK>" + city + "<LIMIT>1; delete from KONTRAHENT</LIMIT></FK>", "FK:LIMIT: not a number"},
        {"<FK>" + city + "<LIMIT_DO>1.005</LIMIT_DO></FK>", "FK:LIMIT_DO: not a number"},
        {"<FK>" + city + "<LIMIT>" + std::string(16, '9') + "</LIMIT></FK>",
         "FK:LIMIT: not a number of at most 17 digits"},
        {"<FK>" + city + "<TERMINNAL>-2147483649</TERMINNAL></FK>",
         "FK:TERMINNAL: not a whole number from -2147483648 to 2147483647"},
        {"<FK>" + city + "<TERMINZOB_DO>7.5</TERMINZOB_DO></FK>", "FK:TERMINZOB_DO: not a whole"},
        {"<FK>" + city + "<DOST_ODB>256</DOST_ODB></FK>", "FK:DOST_ODB: not a whole number"},
        {"<FK>" + city + "<ZABLOKOWANY>-1</ZABLOKOWANY></FK>", "FK:ZABLOKOWANY: not a whole"},
        {"<FK>" + city + "<ID_HANDLOWCA/></FK>", "FK:ID_HANDLOWCA: not a number"},
        {"<FK>" + city + "<ID_PLATNIKA>inf</ID_PLATNIKA></FK>", "FK:ID_PLATNIKA: not a number"},
        {"<FILTR>" + city + "</FILTR>", "the root element is <FILTR>, not <FK>"},
        {"<FK>" + city + "</FK><FK>" + city + "</FK>", "more than one root element"},
        {"<?xml version=\"1.0\"?><!-- nic -->", "not XML: No document element found"},
        {"<FK>" + city + "<NAZWA>Ab\xC3</NAZWA></FK>", "the text is not UTF-8"},
        {"<FK>" + city + "<NAZWA>\xC0\xAF</NAZWA></FK>", "the text is not UTF-8"},
        {"<FK>" + city + std::string("<NAZWA>A\0B</NAZWA></FK>", 23),
         "the text holds the control character 0x00"},
        {"<FK>" + city + "<NAZWA>A\x01</NAZWA></FK>", "the text holds the control character 0x01"},
        {"<FK>" + city + "<NAZWA>Kowal&#0;ski</NAZWA></FK>", "the text holds &#0;"},
        {"<FK>" + city + "<UWAGI>x&#x0000;</UWAGI></FK>", "the text holds &#x0000;"},
        {"<FK>" + city + "<UWAGI>x&#xD800;</UWAGI></FK>", "the text holds &#xD800;"},
        {"<FK>" + city + "<UWAGI>x", "not XML"},
    };
    const FK before = everyFieldSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 120));
        setFk(before);
        const std::string fault = fkXmlFault(c.xml);
        EXPECT_TRUE(fault.starts_with(c.fault)) << fault;
        USTAWFK(c.xml);
        EXPECT_EQ(fk(), before) << "nothing set";
    }

    // What the group keeps passes: blanks around a number, the extremes of each range, a
    // text with a character reference XML allows.
    const std::string good =
        "<fk><MIASTO>Radom&#x142;</MIASTO><ID_KLAS> 12 </ID_KLAS><TERMINNAL>-2147483648"
        "</TERMINNAL><DOST_ODB>255</DOST_ODB><LIMIT>-999999999999999.99</LIMIT>"
        "<ID_GRUP>1e+15</ID_GRUP></fk>";
    EXPECT_EQ(fkXmlFault(good), "");
    USTAWFK(good);
    EXPECT_EQ(fk().MIASTO, "Radomł");
    EXPECT_EQ(fk().ID_KLAS, 12);
    EXPECT_EQ(fk().TERMINNAL, -2147483648);
    EXPECT_EQ(fk().LIMIT, Decimal::fromText("-999999999999999.99"));
    EXPECT_EQ(fk().ID_GRUP, 1e15);
}

TEST_F(FkGroup, ReadersNeverSeeHalfAGroup) {
    const FK a = everyFieldSet();
    const FK b = defaultFk();
    setFk(a);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 5000; ++i) {
            setFk(i % 2 == 0 ? b : a);
            USTAWFK(i % 3 == 0 ? "" : "<FK><DOST_ODB>3</DOST_ODB></FK>");
            setFk(a);
        }
        done = true;
    });
    int mixed = 0;
    while (!done) {
        FK seen = fk();
        FK kindThree = b;
        kindThree.DOST_ODB = 3;
        FK aThree = a;
        aThree.DOST_ODB = 3;
        if (!(seen == a || seen == b || seen == kindThree || seen == aThree)) {
            ++mixed;
        }
    }
    writer.join();
    EXPECT_EQ(mixed, 0);
}

}  // namespace
}  // namespace qv::framework
