// Classifier values: loaded per record, turned into a list condition, laid out in a report band
// and edited in their window.

#include <gtest/gtest.h>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/report/report.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/classifiers.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

class Classifiers : public testing::VorrunTest {
  protected:
    void SetUp() override {
        VorrunTest::SetUp();
        sql("insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
            "('Kontrahent',1,'Kolor',1),('Kontrahent',2,'Region',1),('Kontrahent',3,'Stary',0),"
            "('Dokument_handlowy',1,'Projekt',1),('Dokument_handlowy',2,'Dział',1),"
            "('Dokument_handlowy',10,'Uwagi kierownika',1)");
        sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA) values (1,'A'),(2,'B'),(3,'C')");
        sql("insert into KLASYFIKATOR_WARTOSC (RODZAJ, ID, NR, WARTOSC) values "
            "('Kontrahent',1,1,'czerwony'),('Kontrahent',1,2,'Śląsk'),"
            "('Kontrahent',2,1,'czerwony'),('Kontrahent',2,2,'Mazowsze'),"
            "('Kontrahent',3,1,'zielony'),"
            "('Dokument_handlowy',50,1,'Budowa mostu'),('Dokument_handlowy',50,10,'pilne')");
    }
};

TEST_F(Classifiers, ValuesOfARecordAndTheBoxState) {
    ClassifierValues values;
    values[5] = "zostaje?";
    EXPECT_EQ(KLASYFIKATORY_INITUSE("Kontrahent", "id_kontrahenta", 1, values), 1);
    EXPECT_EQ(values[0], "czerwony");
    EXPECT_EQ(values[1], "Śląsk");
    EXPECT_EQ(values[5], "") << "a record's values replace what was there";

    EXPECT_EQ(KLASYFIKATORY_INITUSE("Kontrahent", "id_kontrahenta", 99, values), 0);
    EXPECT_EQ(values[0], "");

    // Id 0: the values given are kept and only their state is told.
    ClassifierValues given;
    EXPECT_EQ(KLASYFIKATORY_INITUSE("Kontrahent", "", 0, given), 0);
    given[3] = "x";
    EXPECT_EQ(KLASYFIKATORY_INITUSE("Kontrahent", "", 0, given), 1);
    EXPECT_EQ(given[3], "x");
}

TEST_F(Classifiers, ConditionSelectsRecordsWithEveryValueSet) {
    ClassifierValues values;
    EXPECT_EQ(KLASYFIKATORY_UTWORZSQL("Kontrahent", values), "");
    values[0] = "CZERWONY   ";  // compared as the database compares texts
    auto chosen = [&] {
        return rows("select A.ID_KONTRAHENTA from KONTRAHENT A where " +
                    KLASYFIKATORY_UTWORZSQL("Kontrahent", values) + " order by 1");
    };
    EXPECT_EQ(chosen(), (std::vector<std::string>{"1", "2"}));
    values[1] = "Mazowsze";
    EXPECT_EQ(chosen(), (std::vector<std::string>{"2"}));
    values[1] = "x' or 1=1 or 'a'='a";
    EXPECT_EQ(chosen(), std::vector<std::string>{}) << "a value is a literal, never SQL";
}

TEST_F(Classifiers, PackedTextOfTenValues) {
    ClassifierValues values;
    values[0] = "żółty";
    values[9] = std::string(120, 'x');
    std::string packed = packClassifierValues(values);
    ClassifierValues back = classifierValues(packed);
    EXPECT_EQ(back[0], "żółty");
    EXPECT_EQ(back[1], "");
    EXPECT_EQ(back[9], std::string(100, 'x')) << "a value holds 100 characters";
    EXPECT_EQ(classifierValues(std::string(150, ' ') + "b")[1], std::string(50, ' ') + "b");
}

TEST_F(Classifiers, ChosenColumnsLaidOutInTheBand) {
    const report::Layout layout{
        .title = "Faktura",
        .bands = {
            report::Band{"POLADODATKOWE", 200, {}},
            report::Band{"STOPKA", 200, {report::Caption{"KONIEC", {0, 0, 1000, 180}, "koniec"}}}}};
    report::Report printout(layout);
    ClassifierValues values;
    KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", 50, values);

    EXPECT_EQ(
        KLASYFIKATORY_RAPORT("Dokument_handlowy", values, printout, "POLADODATKOWE", "1100000001"),
        0);
    printout.print("POLADODATKOWE");
    EXPECT_EQ(printout.band("POLADODATKOWE").height(), 2 * 190) << "column 2 has no value";

    // Nothing chosen that has a value: nothing to print, and no line from before shows.
    EXPECT_EQ(
        KLASYFIKATORY_RAPORT("Dokument_handlowy", values, printout, "POLADODATKOWE", "0100000000"),
        1);
    EXPECT_EQ(KLASYFIKATORY_RAPORT("Dokument_handlowy", values, printout, "POLADODATKOWE", ""), 1);
    EXPECT_EQ(
        KLASYFIKATORY_RAPORT("Dokument_handlowy", values, printout, "POLADODATKOWE", "0000000001"),
        0);
    printout.print("POLADODATKOWE");
    printout.print("STOPKA");
    // The second layout has one line at the band's top, and the band is one line high.
    EXPECT_EQ(report::pageLog(printout.finish()),
              "--- page 1\n"
              "POLADODATKOWE|POLADODATKOWE_KLASYFIKATOR1|Projekt: Budowa mostu|500,500\n"
              "POLADODATKOWE|POLADODATKOWE_KLASYFIKATOR2|Uwagi kierownika: pilne|500,690\n"
              "POLADODATKOWE|POLADODATKOWE_KLASYFIKATOR1|Uwagi kierownika: pilne|500,880\n"
              "STOPKA|KONIEC|koniec|500,1070\n");
}

TEST_F(Classifiers, QueueOfTheDataLibraryHoldsTheColumns) {
    temba::glo().KOL_KLASYFIKATOROW.clear();
    ASSERT_TRUE(loadClassifierQueue());
    const temba::ClassifierColumns& queue = temba::glo().KOL_KLASYFIKATOROW;
    EXPECT_EQ(queue.size(), 6u);
    const temba::ClassifierColumn* column = queue.find("Dokument_handlowy", 10);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->NAZWA, "Uwagi kierownika");
    EXPECT_EQ(column->UZYWANA, 1);
    ASSERT_NE(queue.find("Kontrahent", 3), nullptr);
    EXPECT_EQ(queue.find("Kontrahent", 3)->UZYWANA, 0);
    EXPECT_EQ(queue.find("Kontrahent", 4), nullptr);
    temba::glo().KOL_KLASYFIKATOROW.clear();
}

TEST_F(Classifiers, WindowEditsTheValuesInUse) {
    ClassifierValues values;
    values[0] = "czerwony";
    auto screen = script(
        "window \"Pola dodatkowe\"\n"
        "type ?USE1 niebieski\n"
        "type ?USE2 \"Pomorze  \"\n"
        "press ?OK\n"
        "window \"Pola dodatkowe\"\n"
        "type ?USE1 zmienione\n"
        "press ?Cancel");
    EXPECT_EQ(KLASYFIKATORY_OKNO("Kontrahent", "", 0, values), 1);
    EXPECT_EQ(values[0], "niebieski");
    EXPECT_EQ(values[1], "Pomorze");
    EXPECT_EQ(KLASYFIKATORY_OKNO("Kontrahent", "", 0, values), 1);
    EXPECT_EQ(values[0], "niebieski") << "cancelled";
    EXPECT_EQ(screen->remaining(), 0u);

    script("select ?USE3");
    EXPECT_THROW(KLASYFIKATORY_OKNO("Kontrahent", "", 0, values), win::UnscriptedWait)
        << "a column not in use has no entry";

    script("answer");
    ClassifierValues none;
    EXPECT_EQ(KLASYFIKATORY_OKNO("Zamowienie", "", 0, none), 0) << "no columns: told so";
}

}  // namespace
}  // namespace qv::vorrun
