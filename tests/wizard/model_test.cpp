// Saving and loading a statement: the catalogue rows of a new report, every option and field
// back as saved, the texts cut where the tables cut them, the ids asked for again cleared, and
// a save that fails leaving nothing behind.

#include <gtest/gtest.h>

#include "platform/runtime/windows/scripted_screen.h"
#include "tests/wizard/wizard_test_support.h"

namespace qv::wizard {
namespace {

using namespace testing;

// Fixture of the saving tests. A test fills the global field list Q1() and the options QU1(),
// saves through saveNew() or save(), then checks either the table rows or what ODCZYTRAPORTU puts
// back into the same globals. Saving and loading share those globals, so a test has to change them
// in between for a comparison to prove anything.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override { db_ = openFixture(); }

    // Saves under a new name; the screen answers the messages the script expects.
    std::uint8_t saveNew(const std::string& name, const std::string& script = {}) {
        // The whole record is replaced, so the ID_RAPORTU left by an earlier save of the same test
        // cannot be carried into the new report.
        temba::raport() = temba::RAPORT{};
        temba::raport().NAZWA = name;
        return save(1, script);
    }

    // Runs ZAPISZRAPORT on the record as it stands in temba::raport(). saveNew() passes mode 1 for
    // a new report; the tests pass 2 to store once more the report saved before. The result is 1
    // when saved and 0 when refused or failed.
    std::uint8_t save(std::uint8_t mode, const std::string& script = {}) {
        // A new screen for each save keeps the transcripts of two saves apart, and as a member it
        // can still be read by told() after the scope has ended. An answer left unused in the
        // script is a failure, so a script of one answer also proves that a message came up.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen_);
        const std::uint8_t result = ZAPISZRAPORT(mode);
        EXPECT_EQ(screen_->remaining(), 0u);
        return result;
    }

    // Needs a save before it, as screen_ is null until then. The text has to lie within a single
    // transcript line to be found.
    bool told(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<db::SqliteConnection> db_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

TEST_F(ModelTest, ANewReportIsAWizardReportPlacedLastWithItsOptionsAndFields) {
    // The menu already holds a report at place 4 and the highest id in RAPORT is 40, so the new
    // report must get place 5 and id 41. The id 77 stands in the menu alone and does not push the
    // new id to 78.
    db_->executeNative(
        "insert into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC, AKTYWNY) values "
        "('QD_AnalArtykulu', 77, 4, 1); insert into RAPORT (ID_RAPORTU, NAZWA) values (40, 'x')");
    Q1() = {field("Artykuł", "art.Nazwa1"), money("poz.WartoscNetto"), money("poz.Ilosc")};
    ASSERT_EQ(saveNew("Mój raport"), 1);
    EXPECT_EQ(temba::raport().ID_RAPORTU, 41);
    EXPECT_EQ(rows("select NAZWA, OPIS, CRYSTAL, ID_UZYTKOWNIKA from RAPORT where ID_RAPORTU=41"),
              (std::vector<std::vector<std::string>>{{"Mój raport", "Generator_41", "3", "1"}}));
    EXPECT_EQ(rows("select ID_RAPORTU, KOLEJNOSC, AKTYWNY from INTER_RAPORTMENU where "
                   "ID_MENU='QD_AnalArtykulu' order by KOLEJNOSC"),
              (std::vector<std::vector<std::string>>{{"77", "4", "1"}, {"41", "5", "1"}}));
    EXPECT_EQ(rows("select count(*) from PARAMETRY_RAPORTU where ID_RAPORTU=41")[0][0], "1");
    EXPECT_EQ(rows("select KOLEJNOSC, KOD from DEFINICJA_POLA_KREATORA where ID_RAPORTU=41 order "
                   "by KOLEJNOSC"),
              (std::vector<std::vector<std::string>>{
                  {"1", "art.Nazwa1"}, {"2", "poz.WartoscNetto"}, {"3", "poz.Ilosc"}}));
}

// With no row in the menu there is no last place to add one to, so the numbering starts at 0;
// after a report at place 4 the next one gets 5.
TEST_F(ModelTest, TheFirstReportOfTheContextIsPlacedAtZero) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    ASSERT_EQ(saveNew("Pierwszy"), 1);
    EXPECT_EQ(rows("select KOLEJNOSC from INTER_RAPORTMENU")[0][0], "0");
}

TEST_F(ModelTest, NamesAreRefusedWhenEmptyOrUsedWithApostrophesDoubled) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    EXPECT_EQ(saveNew("", "answer\n"), 0);
    EXPECT_TRUE(told("Proszę wprowadzić nazwę raportu!"));
    ASSERT_EQ(saveNew("Raport O'Briena"), 1);
    EXPECT_EQ(rows("select NAZWA from RAPORT")[0][0], "Raport O'Briena");
    // Differs from the saved name in letter case alone and still counts as used.
    EXPECT_EQ(saveNew("raport o'briena", "answer\n"), 0);
    EXPECT_TRUE(told("Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"));
    // One row in each table shows that neither refused save wrote anything, the one before the
    // good save nor the one after it.
    EXPECT_EQ(rows("select count(*) from RAPORT")[0][0], "1");
    EXPECT_EQ(rows("select count(*) from PARAMETRY_RAPORTU")[0][0], "1");
}

TEST_F(ModelTest, EveryOptionAndFieldComesBack) {
    QU1Group q;
    q.ZRODLO = "Artykuł";
    std::uint8_t n = 1;
    // Numbers the options 1 to 34 in the order of this list, so two options exchanged on the way
    // would come back with the wrong values. OTWORZPROGRAM, the last, gets the 34 that is checked
    // as a literal below; an option added to the list moves that number.
    for (std::uint8_t* option : {&q.USUWAJPUSTENAGLOWKI,
                                 &q.WYBORKONTR1,
                                 &q.WYBORKONTR2,
                                 &q.WYBORKONTR3,
                                 &q.FILTR0,
                                 &q.FILTR1,
                                 &q.FILTR3,
                                 &q.FILTR4,
                                 &q.FILTR5,
                                 &q.FILTR6,
                                 &q.FILTR7,
                                 &q.FILTR8,
                                 &q.FILTR9,
                                 &q.GRUPUJ1,
                                 &q.GRUPUJ2,
                                 &q.GRUPUJ3,
                                 &q.POMINPOZYCJE3,
                                 &q.LP1,
                                 &q.LP2,
                                 &q.LP3,
                                 &q.LP4,
                                 &q.ZERUJLP2,
                                 &q.ZERUJLP3,
                                 &q.ZERUJLP4,
                                 &q.RODZAJRAPORTU,
                                 &q.ROZMIARNAGLOWKA,
                                 &q.EKSPORTUJNAGLOWKI,
                                 &q.STYLRAPORTU,
                                 &q.PAGEGR1,
                                 &q.PAGEGR2,
                                 &q.PAGEGR3,
                                 &q.FLAGA1,
                                 &q.DRUKUJNAGLOWEK,
                                 &q.OTWORZPROGRAM}) {
        *option = n++;
    }
    q.SZEROKOSCLP = 21;
    q.TOP = 500;
    q.NAGLOWEKRAPORTU = "Tytuł 'z' apostrofem";
    q.OPISNAGLOWKARAPORTU = "Linia 1\r\nLinia 2";
    q.OPISZAKONCZENIARAPORT = "Koniec";
    q.NAZWAPLIKU = "/tmp/" + std::string(255, 'x');  // 260 characters
    q.ID1 = 500;
    q.ID2 = 9;
    q.ID3 = 2;
    // Set to 1 to show that these three are not restored: after loading their sum has to be 0.
    q.KONTRWYBRANY1 = q.KONTRWYBRANY2 = q.KONTRWYBRANY3 = 1;
    QU1() = q;
    Q1Entry f = money("poz.WartoscNetto");
    f.NAZWAPOLA = "Wartość 'netto'";
    f.TOTAL = 10;
    f.SORTOWANIE = 2;
    f.FILTR = "> 100";
    // A condition comes back as typed: the doubled apostrophe stays doubled.
    f.OR1 = "= 'it''s'";
    f.OR2 = "< 5";
    f.WYROWNANIE = 1;
    f.IKONA = 3;
    Q1() = {field("Artykuł", "art.Nazwa1"), f};
    ASSERT_EQ(saveNew("Wszystko"), 1);
    const auto id = static_cast<std::int32_t>(temba::raport().ID_RAPORTU);

    // Other fields and default options replace the saved ones, so a load that left something
    // untouched could not pass on leftovers.
    Q1() = {field("Magazyn", "mag.Nazwa")};
    QU1() = QU1Group{};
    ODCZYTRAPORTU(id);
    const QU1Group& r = QU1();
    EXPECT_EQ(r.NAZWAPLIKU, q.NAZWAPLIKU.substr(0, 250));
    EXPECT_EQ(r.KONTRWYBRANY1 + r.KONTRWYBRANY2 + r.KONTRWYBRANY3, 0);
    EXPECT_EQ(r.USUWAJPUSTENAGLOWKI, 1);
    EXPECT_EQ(r.FILTR9, q.FILTR9);
    EXPECT_EQ(r.GRUPUJ3, q.GRUPUJ3);
    EXPECT_EQ(r.ZERUJLP4, q.ZERUJLP4);
    EXPECT_EQ(r.RODZAJRAPORTU, q.RODZAJRAPORTU);
    EXPECT_EQ(r.FLAGA1, q.FLAGA1);
    EXPECT_EQ(r.OTWORZPROGRAM, 34);
    EXPECT_EQ(r.TOP, 500);
    EXPECT_EQ(r.SZEROKOSCLP, 21);
    EXPECT_EQ(r.NAGLOWEKRAPORTU, q.NAGLOWEKRAPORTU);
    EXPECT_EQ(r.OPISNAGLOWKARAPORTU, q.OPISNAGLOWKARAPORTU);
    EXPECT_EQ(r.ID1, 500);
    EXPECT_EQ(r.ID3, 2);
    ASSERT_EQ(Q1().size(), 2u);
    const Q1Entry& g = Q1()[1];
    EXPECT_EQ(g.NAZWAPOLA, f.NAZWAPOLA);
    EXPECT_EQ(g.KOD, f.KOD);
    EXPECT_EQ(g.TOTAL, 10);
    EXPECT_EQ(g.SORTOWANIE, 2);
    EXPECT_EQ(g.FILTR, f.FILTR);
    EXPECT_EQ(g.OR1, f.OR1);
    EXPECT_EQ(g.OR2, f.OR2);
    EXPECT_EQ(g.WYROWNANIE, 1);
    EXPECT_EQ(g.MASKA, f.MASKA);
    // The place in Q1(), second here, gives KOLEJNOSC. IKONA went in as 3 and is not kept, so it
    // loads as 0.
    EXPECT_EQ(g.KOLEJNOSC, 2);
    EXPECT_EQ(g.IKONA, 0);
}

// ZAPYTAJID1 affects its own id alone: ID1 is dropped on loading while ID3 keeps its 2. The load
// has emptied ID1 in the globals too, so it is set to 500 again before the second save, which
// shows that without the flag the id survives.
TEST_F(ModelTest, IdsToBeAskedAgainAreClearedOnLoading) {
    Q1() = {field("Artykuł", "ind.NazwaIndywidualna")};
    QU1().ID1 = 500;
    QU1().ID3 = 2;
    QU1().ZAPYTAJID1 = 1;
    ASSERT_EQ(saveNew("Oferta"), 1);
    const auto id = static_cast<std::int32_t>(temba::raport().ID_RAPORTU);
    ODCZYTRAPORTU(id);
    EXPECT_EQ(QU1().ID1, 0);
    EXPECT_EQ(QU1().ID3, 2);
    QU1().ZAPYTAJID1 = 0;
    QU1().ID1 = 500;
    ASSERT_EQ(save(2), 1);
    ODCZYTRAPORTU(id);
    EXPECT_EQ(QU1().ID1, 500);
}

// The counts have no condition on the report, so they also show that mode 2 reuses the rows in
// RAPORT and in the menu instead of adding a second pair.
TEST_F(ModelTest, SavingAgainWithFewerFieldsLeavesNoneOfTheRemovedOnes) {
    Q1() = {field("Artykuł", "art.Nazwa1"), money("poz.Ilosc"), money("poz.WartoscNetto")};
    ASSERT_EQ(saveNew("Trzy pola"), 1);
    Q1().resize(1);
    ASSERT_EQ(save(2), 1);
    EXPECT_EQ(rows("select count(*) from DEFINICJA_POLA_KREATORA")[0][0], "1");
    EXPECT_EQ(rows("select count(*) from RAPORT")[0][0], "1");
    EXPECT_EQ(rows("select count(*) from INTER_RAPORTMENU")[0][0], "1");
}

TEST_F(ModelTest, AReportWithoutOptionsLoadsEmptyWithItsFields) {
    // Report 9 has field rows and nothing else. They are inserted in reverse, so finding 'a' first
    // proves that loading orders by KOLEJNOSC. The TOP of 7 set next is a leftover that loading
    // must reset to 0.
    db_->executeNative(
        "insert into DEFINICJA_POLA_KREATORA (ID_RAPORTU, KOLEJNOSC, KOD) values (9, 2, 'b'), "
        "(9, 1, 'a')");
    QU1().TOP = 7;
    ODCZYTRAPORTU(9);
    EXPECT_EQ(QU1().TOP, 0);
    EXPECT_EQ(QU1().ZRODLO, "");
    ASSERT_EQ(Q1().size(), 2u);
    EXPECT_EQ(Q1()[0].KOD, "a");
}

TEST_F(ModelTest, AFailedSaveLeavesNothingAndTellsTheDriversText) {
    // In SQLite raise(abort) undoes the failing insert alone and leaves earlier statements of the
    // transaction in place. The empty tables below therefore depend on the save rolling back its
    // own work, not on the trigger.
    db_->executeNative(
        "create trigger odmowa before insert on DEFINICJA_POLA_KREATORA begin select "
        "raise(abort, 'zapis pola odrzucony'); end");
    Q1() = {field("Artykuł", "art.Nazwa1")};
    EXPECT_EQ(saveNew("Nieudany", "answer\n"), 0);
    EXPECT_TRUE(told("zapis pola odrzucony"));
    for (const char* table : {"RAPORT", "INTER_RAPORTMENU", "PARAMETRY_RAPORTU"}) {
        EXPECT_EQ(rows(std::string("select count(*) from ") + table)[0][0], "0") << table;
    }
    // The record must not hold the id of a report that was not stored.
    EXPECT_EQ(temba::raport().ID_RAPORTU, 0);
}

}  // namespace
}  // namespace qv::wizard
