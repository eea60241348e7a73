// The window "Parametry raportu": the copies start at 1, "Podgląd" and "Drukuj" run nothing and
// the window stays until "Rezygnuj".

#include "app/module.h"
#include "framework/runners/runners.h"
#include "tests/framework_runners/runner_fixture.h"

namespace qv::framework {
namespace {

using testing::RunnerTest;

// Drives WYKONAJRAPORTCRYSTALACN with scripted steps and checks the shared globals, the recorded
// system and the transcript afterwards. SetUp stores report 30 but puts just its id into the
// buffer, and sets the copies to 5 so that a reset shows. The base TearDown fails a test that
// leaves script steps unused, so a script must match the window step for step.
class ParametryRaportu : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        sql("insert into RAPORT (ID_RAPORTU, NAZWA, OPIS, CRYSTAL, PLIK) values "
            "(30, 'Sprzedaż', 'Zestawienie sprzedaży', 1, 'sprzedaz.rpt')");
        temba::raport().ID_RAPORTU = 30;
        temba::glo().ILOSCKOPII = 5;
    }

    app::LoadedModule module_;
};

TEST_F(ParametryRaportu, PreviewAndPrintRunNothingAndTheWindowStays) {
    script(
        "window \"Parametry raportu\"\n"
        "press ?PokazSQL\n"
        "key F9\n"
        "type ?GLO:ILOSCKOPII 3\n"
        "key F10\n"
        "press ?Podglad\n"
        "key Esc\n");
    // Had F10 or ?Podglad closed the window, the steps after it would stay unused.
    WYKONAJRAPORTCRYSTALACN(0, "");
    EXPECT_EQ(temba::glo().ILOSCKOPII, 3);
    // The test never sets the name, so this shows that the row was fetched by its id.
    EXPECT_EQ(temba::raport().NAZWA.str(), "Sprzedaż");
    EXPECT_TRUE(os_.startedPrograms.empty());
    EXPECT_TRUE(siblings::siblingCalls().empty());
}

TEST_F(ParametryRaportu, CopiesStartAtOneAndRefuseWhatTheFieldCannotHold) {
    script(
        "window \"Parametry raportu\"\n"
        "type ?GLO:ILOSCKOPII 0\n"
        "answer\n"
        "key F9\n"
        "key Esc\n");
    WYKONAJRAPORTCRYSTALACN(0, "");
    EXPECT_TRUE(transcriptHas("message box"));
    // The refused 0 leaves 1, not the 5 from SetUp.
    EXPECT_EQ(temba::glo().ILOSCKOPII, 1);
}

TEST_F(ParametryRaportu, MissingReportOpensNoWindow) {
    temba::raport().ID_RAPORTU = 31;
    script("answer\n");
    WYKONAJRAPORTCRYSTALACN(0, "");
    EXPECT_TRUE(transcriptHas("Brak podanego raportu!"));
    EXPECT_FALSE(transcriptHas("open \"Parametry raportu\""));
}

}  // namespace
}  // namespace qv::framework
