// The shared printout texts: the account text, the payment-due line, word wrap, apostrophes,
// the decimal comma and the control swap.

#include <string>
#include <vector>

#include "framework/printout_texts.h"
#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/report/report.h"
#include "tests/framework_printout/printout_fixture.h"

namespace qv::framework::testing {
namespace {

// A 24-digit account whose IBAN check digits are 60, and one of another bank (77).
constexpr const char* kAccount = "102010260000123456789012";
// The same 24 digits as kAccount with dashes and blanks mixed in, so a case using it shows that
// the separators are dropped before the number is grouped.
constexpr const char* kWritten = "1020-1026 0000 1234-5678 9012";

// Adds virtual accounts to the common fixture. They are keyed by contractor and account together,
// so a case picks one, misses it or meets a blank one through its two ids alone.
class AccountText : public PrintoutTest {
  protected:
    void SetUp() override {
        PrintoutTest::SetUp();
        // Contractor 5 has a usable number under account 2. Contractor 6 has a row there too, but
        // it holds only blanks, so finding a row is not enough to replace the printed number.
        sql("insert into RACHUNEK_WIRTUALNY_KONTRAHENTA (ID_KONTRAHENTA, ID_RACHUNKU, "
            "NUMER_RACHUNKU) values (5, 2, '11 4020 0400 0035 0276 5432 10'), "
            "(6, 2, '   ')");
    }
};

// The sources of the number in order of precedence: a virtual account that is not blank replaces
// the given number, then the configuration or the force flag decides whether the check digits are
// worked out or taken as given. Rows expecting the IBAN form pass 99, so a result starting with 60
// or 77 must have been computed from the number itself.
TEST_F(AccountText, Cases) {
    const struct {
        const char* iban;  // configuration "IBAN"
        const char* check;
        const char* number;
        // 1 asks for the IBAN form whatever the configuration says. A number that cannot take that
        // form, such as 12-345, then gives an empty text instead of falling back to the given
        // check digits.
        std::uint8_t force;
        // The second and third rows differ only in this value and expect the same text.
        std::uint8_t setting;
        // Both ids must match a stored row: 5 with 2 finds the virtual account, 5 with 3 keeps the
        // number passed in.
        std::int32_t contractor;
        std::int32_t account;
        const char* expected;
    } cases[] = {
        // Blanks and dashes go, 2 + 6 x 4; a shorter number leaves the last group empty.
        {"", "", kWritten, 0, 0, 0, 0, "10 2010 2600 0012 3456 7890 12"},
        {"", "60", kAccount, 0, 1, 0, 0, "60 1020 1026 0000 1234 5678 9012"},
        {"", "60", kAccount, 0, 0, 0, 0, "60 1020 1026 0000 1234 5678 9012"},
        {"", "  ", kAccount, 0, 1, 0, 0, "10 2010 2600 0012 3456 7890 12"},
        // A virtual account replaces the number and drops the check digits.
        {"", "60", kAccount, 0, 1, 5, 2, "11 4020 0400 0035 0276 5432 10"},
        {"", "60", kAccount, 0, 1, 5, 3, "60 1020 1026 0000 1234 5678 9012"},  // other account
        {"", "60", kAccount, 0, 1, 6, 2, "60 1020 1026 0000 1234 5678 9012"},  // a blank one
        // "IBAN" = "Tak": the IBAN form, or the check digits and the number as they are.
        {"Tak", "99", kAccount, 0, 1, 0, 0, "60 1020 1026 0000 1234 5678 9012"},
        {"Tak", "99", "12-345", 0, 1, 0, 0, "99 1234 5"},
        {"Tak", "99", kAccount, 0, 1, 5, 2, "77 1140 2004 0000 3502 7654 3210"},
        {"tak", "99", kAccount, 0, 1, 0, 0, "99 1020 1026 0000 1234 5678 9012"},
        // Forced: the IBAN form, empty when it cannot be made.
        {"", "99", kAccount, 1, 0, 0, 0, "60 1020 1026 0000 1234 5678 9012"},
        {"", "99", "12-345", 1, 0, 0, 0, ""},
        {"Tak", "99", "12-345", 1, 0, 0, 0, ""},
        // A longer text (a foreign IBAN) keeps every character, its last group shorter.
        {"", "", "MT84MALT011000012345MTLCAST001S", 0, 0, 0, 0,
         "MT 84MA LT01 1000 0123 45MT LCAS T001 S"},
    };
    for (const auto& c : cases) {
        // The configuration outlives a single call, so each case writes its own value, the empty
        // one included. Otherwise a "Tak" from one row would carry over into the next.
        setting("IBAN", c.iban);
        // The two flags are cast to int for the message because a std::uint8_t is streamed as a
        // character, and 0 or 1 would be unreadable.
        EXPECT_EQ(
            FormatujNumerRachunku(c.check, c.number, c.force, c.setting, c.contractor, c.account),
            c.expected)
            << c.iban << " " << c.check << " " << c.number << " force " << int(c.force)
            << " setting " << int(c.setting) << " ids " << c.contractor << "," << c.account;
    }
}

TEST_F(AccountText, TheServerFunctionGivesTheAccountOrAnEmptyTextAndGoesWithItsContractor) {
    // Runs a statement and gives its first column, with NULL spelled out so that it can't be
    // mistaken for an empty text. It uses EXPECT_TRUE because the ASSERT macros return without a
    // value, which a lambda returning a string does not allow.
    const auto value = [&](std::string_view statement) {
        auto cursor = sqlite_->run(statement);
        EXPECT_TRUE(cursor->next());
        return cursor->isNull(0) ? std::string("NULL") : cursor->text(0);
    };
    EXPECT_EQ(value("select dbo.QF_Func_RachunekWirtualnyKontr(5,2)"),
              "11 4020 0400 0035 0276 5432 10");
    // No row for this pair, and below a null contractor: both give an empty text, not NULL, so a
    // caller can use the result without a null check.
    EXPECT_EQ(value("select dbo.QF_Func_RachunekWirtualnyKontr(5,3)"), "");
    EXPECT_EQ(value("select dbo.QF_Func_RachunekWirtualnyKontr(null,2)"), "");
    // The fixture stores only the virtual account, so the contractor himself is added here to give
    // the delete procedure a record to remove.
    sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA) values (5, 'Z kontem wirtualnym')");
    sqlite_->execute("call QFW_KartotekaZapisSkasuj('kontrahent',5,1)");
    EXPECT_EQ(value("select count(*) from RACHUNEK_WIRTUALNY_KONTRAHENTA where ID_KONTRAHENTA=5"),
              "0");
}

TEST_F(AccountText, AsksForTheVirtualAccountByBothIds) {
    // Statements logged during set-up are dropped, so front() is the first one the formatting
    // itself sends.
    connection_->statements.clear();
    FormatujNumerRachunku("60", kAccount, 0, 1, 5, 2);
    // Stops the test when nothing was sent, since front() on an empty vector is undefined.
    ASSERT_FALSE(connection_->statements.empty());
    EXPECT_EQ(connection_->statements.front(), "select dbo.QF_Func_RachunekWirtualnyKontr(5,2)");
    connection_->statements.clear();
    // With both ids left out they default to 0, and the server is still asked, with 0,0.
    FormatujNumerRachunku("60", kAccount, 0, 1);
    EXPECT_EQ(connection_->statements.front(), "select dbo.QF_Func_RachunekWirtualnyKontr(0,0)");
}

// ---- TerminPlatnosciTekst (15 March 2025 is day 81892)

TEST_F(PrintoutTest, PaymentDueLine) {
    // The days run from the sale date to the due date, or from the issue date when the
    // configuration says so: 81892 - 81878 = 14. A due date equal to the starting day gives no
    // line at all, while one before it, 81892 - 81895 = -3, prints as 0 days. Exactly one day
    // takes the singular "dzień".
    const struct {
        // Compared with case: "Wystawienia" counts from the issue date, 81892 - 81885 = 7, but
        // "wystawienia" falls back to the sale date and gives 1.
        const char* countFrom;  // configuration "TermPlatOdDaty"
        std::int32_t issue, sale, due;
        const char* expected;
    } cases[] = {
        {"", 81800, 81892, 81892, ""},
        {"", 81800, 81891, 81892, "Termin: 1 dzień upływa 15.03.2025"},
        {"", 81800, 81878, 81892, "Termin: 14 dni upływa 15.03.2025"},
        {"", 81800, 81895, 81892, "Termin: 0 dni upływa 15.03.2025"},
        {"Wystawienia", 81885, 81891, 81892, "Termin: 7 dni upływa 15.03.2025"},
        {"Wystawienia", 81892, 81800, 81892, ""},
        {"wystawienia", 81885, 81891, 81892, "Termin: 1 dzień upływa 15.03.2025"},
        {"Sprzedaży", 81885, 81891, 81892, "Termin: 1 dzień upływa 15.03.2025"},
    };
    for (const auto& c : cases) {
        setting("TermPlatOdDaty", c.countFrom);
        EXPECT_EQ(TerminPlatnosciTekst(c.issue, c.sale, c.due), c.expected)
            << c.countFrom << " " << c.issue << " " << c.sale << " " << c.due;
    }
}

// ---- PodzielTekstNaLinie

struct WrapCase {
    const char* text;
    std::uint32_t width;
    // Counted in characters, not bytes. In the long place name "ń" takes two bytes, yet 30 still
    // lands on the final "ka".
    std::uint32_t start;
    const char* line;
    // Where the following line starts. 0 means the text is finished, which is unambiguous because
    // a line that moves on never ends at 0.
    std::uint32_t next;
};

TEST(PodzielTekstNaLinie, OneLine) {
    // Traced for width 10 from 0: the window is the 11 characters "Ala ma kota", its last blank is
    // at 6, so the line is "Ala ma" and the next start is 6. That blank then opens the next line,
    // and callers strip it if they don't want it. A blank in the first place is no break point, as
    // breaking there would give an empty line and the same start again.
    const WrapCase cases[] = {
        // Broken at the last blank within width + 1 characters; the next line starts at it.
        {"Ala ma kota a kot ma Alę", 10, 0, "Ala ma", 6},
        {"Ala ma kota a kot ma Alę", 10, 6, " kota a", 13},
        {"Ala ma kota a kot ma Alę", 10, 13, " kot ma", 20},
        {"Ala ma kota a kot ma Alę", 10, 20, " Alę", 0},
        // No blank from the second to the (width + 1)-th character: cut hard at the width.
        {"Konstantynopolitańczykowianeczka", 10, 0, "Konstantyn", 10},
        {"Konstantynopolitańczykowianeczka", 10, 30, "ka", 0},
        {" abcdefghijkl", 10, 0, " abcdefghi", 10},
        // A blank right after the width breaks there; only blanks after it: the last line.
        {"abcdefghij  ", 10, 0, "abcdefghij", 0},
        {"abcdefghij k", 10, 0, "abcdefghij", 10},
        // No longer than the width: 0 at once.
        {"krótki", 10, 0, "krótki", 0},
        {"dokładnie.", 10, 0, "dokładnie.", 0},
        {"", 10, 0, "", 0},
        {"Ala ma kota", 10, 40, "", 0},  // past the end
        {"Ala ma kota", 0, 0, "", 0},    // a width of 0 would never move on
    };
    for (const WrapCase& c : cases) {
        // Starts with leftover text, so the cases expecting an empty line prove that the output is
        // overwritten and not just left untouched.
        std::string line = "poprzednia";
        EXPECT_EQ(PodzielTekstNaLinie(c.text, c.width, c.start, line, 255), c.next)
            << c.text << " from " << c.start;
        EXPECT_EQ(line, c.line) << c.text << " from " << c.start;
    }
}

TEST(PodzielTekstNaLinie, ALongTextPrintsEveryWordOnceWithinTheWidth) {
    const std::string text =
        "Towar pozostaje własnością sprzedawcy do chwili zapłaty całej należności. Reklamacje "
        "ilościowe przyjmujemy w dniu dostawy, jakościowe w ciągu czternastu dni od jej daty; "
        "zwrot opakowań zwrotnych następuje najpóźniej z następną dostawą.";
    std::vector<std::string> lines;
    std::uint32_t start = 0;
    // 0 is both the first start and the end mark, so the check comes after the call. The limit of
    // 100 lines ends the loop if the start ever stops advancing.
    do {
        std::string line;
        start = PodzielTekstNaLinie(text, 24, start, line, 255);
        // Removes the blank that a continued line begins with, so the lines can be joined again
        // with one blank each.
        const auto first = line.find_first_not_of(' ');
        lines.push_back(first == std::string::npos ? "" : line.substr(first));
    } while (start != 0 && lines.size() < 100);
    std::string joined;
    for (const std::string& line : lines) {
        std::size_t characters = 0;
        for (unsigned char c : line) {
            // Counts characters in UTF-8 by skipping continuation bytes, those of the form
            // 10xxxxxx. "ś" is two bytes but adds one, which matches how the width is measured.
            characters += (c & 0xC0) != 0x80;
        }
        EXPECT_LE(characters, 24u) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Joining with single blanks restores the text only because no word is longer than the width.
    // A word cut hard would come back with a blank inside it.
    EXPECT_EQ(joined, text);
    EXPECT_GT(lines.size(), 8u);
}

// ---- PodwojApostrofy

TEST_F(PrintoutTest, ApostrophesDoubledMakeALiteralThatReadsBackAsTheText) {
    // Blanks at both ends are removed, inner ones stay, and every apostrophe becomes two. The last
    // rows grow from 2,000 to 2,001 and from 1,500 to 3,000 characters.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"O'Brien i D'Artagnan", "O''Brien i D''Artagnan"},
        {"  bez apostrofów   ", "bez apostrofów"},
        {"''", "''''"},
        {"", ""},
        // Past 2,000 characters once doubled: nothing is cut, no apostrophe is left alone.
        {std::string(1999, 'a') + "'", std::string(1999, 'a') + "''"},
        {std::string(1500, '\''), std::string(3000, '\'')},
    };
    for (const auto& c : cases) {
        const std::string doubled = PodwojApostrofy(c.text);
        EXPECT_EQ(doubled, c.expected) << c.text.substr(0, 40);
        // The real proof: the doubled text is put between quotes and read back by the database. An
        // apostrophe left single would end the literal early.
        auto cursor = sqlite_->run("select '" + doubled + "'");
        ASSERT_TRUE(cursor->next());
        // What comes back is the original without its outer blanks, so the expectation is trimmed
        // the same way. A text with no other character gives npos and expects an empty result.
        const auto first = c.text.find_first_not_of(' ');
        const auto last = c.text.find_last_not_of(' ');
        EXPECT_EQ(cursor->text(0),
                  first == std::string::npos ? "" : c.text.substr(first, last - first + 1));
    }
}

TEST(ZamienKropkeNaPrzecinek, FirstPointOnly) {
    EXPECT_EQ(ZamienKropkeNaPrzecinek("  12.50.3 "), "12,50.3");
    EXPECT_EQ(ZamienKropkeNaPrzecinek("bez kropki"), "bez kropki");
    // The result is held to 50 characters: 49 nines and the comma fill it, and the 5 after them is
    // dropped.
    EXPECT_EQ(ZamienKropkeNaPrzecinek(std::string(49, '9') + ".5"), std::string(49, '9') + ",");
}

// ---- ZamienPolozenieKontrolek

const report::Layout kHeader{
    .title = "Nagłówek",
    .body = {500, 500, 7250, 9800},
    .bands = {report::Band{"DANENAGLOWKOWE",
                           1000,
                           {
                               report::Caption{"STRING7", {100, 0, 1500, 180}, "Sprzedawca"},
                               report::Caption{"STRINGNABYWCA", {4000, 50, 2500, 200}, "Nabywca"},
                               report::Caption{"STRING125", {100, 400, 500, 180}, "NIP:"},
                           }}}};

// Position, size and visibility as one text, in whatever unit the report is set to at the moment
// of the call.
std::string placeOf(report::Report& r, std::string_view use) {
    report::ControlRef c = r.control(use);
    return std::to_string(c.x()) + "," + std::to_string(c.y()) + "," + std::to_string(c.width()) +
           "," + std::to_string(c.height()) + (c.hidden() ? " hidden" : "");
}

// The swap exchanges sizes as well as positions and leaves a third control alone. Captions stay
// with their own controls.
TEST(ZamienPolozenieKontrolek, TwoControlsExchangePlacesAndASecondSwapRestoresThem) {
    report::Report r(kHeader);
    ZamienPolozenieKontrolek(r, "STRING7", "STRINGNABYWCA");
    EXPECT_EQ(placeOf(r, "STRING7"), "4000,50,2500,200");
    EXPECT_EQ(placeOf(r, "STRINGNABYWCA"), "100,0,1500,180");
    EXPECT_EQ(placeOf(r, "STRING125"), "100,400,500,180");
    r.print("DANENAGLOWKOWE");
    const std::string log = report::pageLog(r.finish());
    // Printed positions add the body's origin of 500,500 to the control's place: 4000 + 500 and 50
    // + 500 here, 100 + 500 and 0 + 500 below.
    EXPECT_NE(log.find("DANENAGLOWKOWE|STRING7|Sprzedawca|4500,550"), std::string::npos) << log;
    EXPECT_NE(log.find("DANENAGLOWKOWE|STRINGNABYWCA|Nabywca|600,500"), std::string::npos) << log;

    // A second report from the same layout starts from the original places, because the swap
    // changed only the first report's controls. This one goes through the overload that takes
    // control ids.
    report::Report again(kHeader);
    const int a = again.control("STRING7").id();
    const int b = again.control("STRINGNABYWCA").id();
    ZamienPolozenieKontrolek(again, a, b);
    ZamienPolozenieKontrolek(again, a, b);
    EXPECT_EQ(placeOf(again, "STRING7"), "100,0,1500,180");
    EXPECT_EQ(placeOf(again, "STRINGNABYWCA"), "4000,50,2500,200");
}

TEST(ZamienPolozenieKontrolek, WorksInTheReportsUnitAndShowsBothControls) {
    report::Report r(kHeader);
    r.control("STRINGNABYWCA").hide();
    r.setUnits(report::Unit::Millimetres);
    // Both places are read after the unit is changed, so the values before and after the swap are
    // in millimetres and can be compared.
    const std::string before7 = placeOf(r, "STRING7");
    const std::string beforeNabywca = placeOf(r, "STRINGNABYWCA");
    ZamienPolozenieKontrolek(r, "STRING7", "STRINGNABYWCA");
    // The suffix is added because the place was noted while STRINGNABYWCA was hidden. STRING7
    // takes over that place but not the hidden state, and the next check shows STRINGNABYWCA
    // visible too.
    EXPECT_EQ(placeOf(r, "STRING7") + " hidden", beforeNabywca);
    EXPECT_EQ(placeOf(r, "STRINGNABYWCA"), before7);
    EXPECT_THROW(ZamienPolozenieKontrolek(r, "STRING7", "NIE_MA"), std::out_of_range);
}

}  // namespace
}  // namespace qv::framework::testing
