// The two outside runners with the operating system recorded: the argument vectors byte for
// byte, the INI files read back, the user slots around the Crystal program, access and start
// failures.

#include <algorithm>

#include "framework/runners/runners.h"
#include "platform/runtime/files/ini_file.h"
#include "tests/framework_runners/runner_fixture.h"

namespace qv::framework {
namespace {

using testing::RunnerTest;
namespace fs = std::filesystem;

// Runs the Crystal and report server runners against a recording operating system and checks the
// arguments, INI files, slot calls and messages they leave. A test loads a catalogue row with
// report(), calls a runner and reads the records. The Crystal runner checks access, writes its INI
// file, runs slot XGWW1, starts the program and runs slot XGWW2; a refusal or failure before the
// start means no start. The server runner reads its row again and makes no slot calls. The
// constant is the filter expected in either INI file.
constexpr std::string_view kListFilter =
    "ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a "
    "where a.ID_KONTRAHENTA=5)";

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "Łódź" takes
// 7 bytes but counts as 4, and the fixed-width fields are padded by this count.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

class Runners : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // 30: Crystal with the filter flag; 31: Crystal without; 40: report server, every flag.
        sql("insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL, PLIK, KLUCZ, WARUNEK, PAR_FIRMA, "
            "PAR_MAGAZYN, PAR_OBIEKT, PAR_ZAKRES_DO, PAR_ZAKRES_OD, PAR_FILTR, PAR_OPIS_ZAKRESU) "
            "values (30, 'Sprzedaż', 1, 'sprzedaz.rpt', 'ID_DOKUMENTU_HANDLOWEGO', '', 0, 0, 0, "
            "0, 0, 1, 0), (31, 'Zakupy', 1, 'zakupy.rpt', '', '', 0, 0, 0, 0, 0, 0, 0), "
            "(40, 'Obroty', 4, 'Obroty/Miesiac   ', 'ID_DOKUMENTU_HANDLOWEGO', "
            "'a.TYP = ''FV''   ', 1, 1, 1, 1, 1, 1, 1)");
        // Set after the base SetUp, which clears these parameters. The leading plus is missing
        // from kListFilter because the runners drop it.
        temba::parametryRaportu().FILTRSQL = "+a.ID_KONTRAHENTA=5";
    }

    void report(double id) { ASSERT_TRUE(temba::fetchRaport(id)); }

    // Puts user 7 into group 1 and stores a 0 for that group and the report. The membership insert
    // may repeat, as one test calls this twice. The base SetUp loaded the rights before these rows
    // existed, so they are loaded again.
    void refuseAccess(int reportId) {
        sql("insert or ignore into UZYTKOWNIKGRUPY values (7, 1)");
        sql("insert into DOSTEPDORAPORTOW values (1, " + std::to_string(reportId) + ", 0)");
        vorrun::LADUJUPRAWNIENIARAPORTU();
    }

    fs::path productIni() const { return dir_ / "Program Łódź" / "tovarix.ini"; }
    fs::path serverIni() const { return dir_ / "tmp" / "TovarixRS.ini"; }

    // at() throws when no such program was started, which Google Test reports as a failure.
    std::vector<std::string> startedArguments(std::size_t start = 0) const {
        return os_.startedPrograms.at(start).arguments;
    }
};

TEST_F(Runners, CrystalArgumentByteForByte) {
    report(30);
    WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");

    ASSERT_EQ(os_.startedPrograms.size(), 1u);
    EXPECT_FALSE(os_.startedPrograms[0].wait);
    const std::vector<std::string> arguments = startedArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "Lumrex.exe");
    const std::string connection = "serwer,tovarix,jan,Tajne!1";
    const std::string path = (dir_ / "Program Łódź").string();
    // The connection text has 26 characters and gets 229 blanks to reach 255. It is plain ASCII,
    // so size() is enough; the path has Polish letters and needs characters().
    const std::string expected = "\"" + connection + std::string(255 - connection.size(), ' ') +
                                 "\",30,77,1,3,\"" + path +
                                 std::string(260 - characters(path), ' ') + "\",7,4";
    EXPECT_EQ(arguments[1], expected);
    // The program directory holds 260 characters: "Ł" and "ó" and "ź" count once each.
    EXPECT_EQ(characters(arguments[1]), 1 + 255 + 13 + 260 + 5);
}

TEST_F(Runners, CrystalSectionWrittenInOrder) {
    report(30);
    temba::glo().DATA_DO = 0;
    WYKONAJRAPORTCRYSTALA(0, "QD_ZEST_DH");

    // The description has 12 characters, which leaves 88 blanks. The quotes around it in the file
    // are gone when it is read back, but the blanks stay.
    const std::string pad(100 - characters("Styczeń 2019"), ' ');
    EXPECT_EQ(fileLines(productIni()),
              (std::vector<std::string>{"[Crystal]", "Filtr=" + std::string(kListFilter),
                                        "Zakres_Od=80000", "Zakres_Do=99999",
                                        "Opis_zakresu=\"Styczeń 2019" + pad + "\"",
                                        "Path=" + (dir_ / "Program Łódź").string()}));
    // Read as the outside program reads it: the description at its full width.
    files::IniFile ini(productIni());
    EXPECT_EQ(ini.read("Crystal", "Opis_zakresu", ""), "Styczeń 2019" + pad);
}

TEST_F(Runners, CrystalKeepsTheSavedFilterWithoutTheFlag) {
    // FILTRSQL is set as well, so a write that ignored the flag would replace this value. The
    // range keys are still updated.
    files::IniFile(productIni()).write("Crystal", "Filtr", "a.ID_KONTRAHENTA=1");
    report(31);
    WYKONAJRAPORTCRYSTALA(0, "QD_ZEST_DH");

    files::IniFile ini(productIni());
    EXPECT_EQ(ini.read("Crystal", "Filtr", ""), "a.ID_KONTRAHENTA=1");
    EXPECT_EQ(ini.read("Crystal", "Zakres_Do", ""), "80030");
    EXPECT_EQ(os_.startedPrograms.size(), 1u);
}

TEST_F(Runners, CrystalSlotsAroundTheStart) {
    report(30);
    WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");

    // A slot is three calls under one name: set the context variable, run with the report id and
    // the runner's first argument, then the closing call. So a count of 3 at the start means the
    // first slot had finished.
    EXPECT_EQ(slotCalls(),
              (std::vector<std::string>{
                  "SLOTY_USTAWZMIENNA(XGWW1,$Raport_KontekstUruchomienia,varchar(50),4)",
                  "SLOTY_RUN(XGWW1,30,0,77)", "SLOTY_KASUJZMIENNEGNIAZDA(XGWW1)",
                  "SLOTY_USTAWZMIENNA(XGWW2,$Raport_KontekstUruchomienia,varchar(50),4)",
                  "SLOTY_RUN(XGWW2,30,0,77)", "SLOTY_KASUJZMIENNEGNIAZDA(XGWW2)"}));
    // The program starts between the two slots.
    EXPECT_EQ(os_.siblingCallsBeforeStart, std::vector<std::size_t>{3});
}

TEST_F(Runners, CrystalRefusedBySlotStartsNothing) {
    // An answer of 0 from the first slot stops the run. Its closing call is still made, and XGWW2
    // is never reached.
    siblings::setSlotAnswer("XGWW1", 0);
    report(30);
    WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");

    EXPECT_TRUE(os_.startedPrograms.empty());
    EXPECT_EQ(slotCalls(),
              (std::vector<std::string>{
                  "SLOTY_USTAWZMIENNA(XGWW1,$Raport_KontekstUruchomienia,varchar(50),4)",
                  "SLOTY_RUN(XGWW1,30,0,77)", "SLOTY_KASUJZMIENNEGNIAZDA(XGWW1)"}));
}

TEST_F(Runners, NoAccessWritesAndStartsNothing) {
    for (int id : {30, 40}) {
        SCOPED_TRACE(id);
        refuseAccess(id);
        // A new script also brings a new transcript, so the message found below comes from this
        // round's runner.
        script("answer");
        report(id);
        if (id == 30) {
            WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");
        } else {
            WYKONAJRAPORTRS(77, "QD_ZEST_DH");
        }
        EXPECT_TRUE(transcriptHas("Nie masz odpowiednich uprawnień aby wykonać ten raport!"));
        EXPECT_TRUE(os_.startedPrograms.empty());
        EXPECT_TRUE(slotCalls().empty());
    }
    EXPECT_FALSE(fs::exists(productIni()));
    EXPECT_FALSE(fs::exists(serverIni()));
}

TEST_F(Runners, ProgramThatCannotStartIsToldWithoutThePassword) {
    // The entries must match what the runners pass: a bare file name for Lumrex.exe, a full path
    // for Brelvox.exe. The messages show the file name for both.
    os_.missingPrograms = {"Lumrex.exe", (dir_ / "lokalny" / "Brelvox.exe").string()};
    script("answer\nanswer");
    report(30);
    WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");
    report(40);
    // This run adds no slot calls, so the last one in the log still belongs to the Crystal run.
    WYKONAJRAPORTRS(77, "QD_ZEST_DH");

    EXPECT_TRUE(transcriptHas("Nie udało się uruchomić programu Lumrex.exe.\nNo such file"));
    EXPECT_TRUE(transcriptHas("Nie udało się uruchomić programu Brelvox.exe.\nNo such file"));
    for (const std::string& line : screen_->transcript()) {
        EXPECT_EQ(line.find("Tajne"), std::string::npos) << line;
    }
    // The slot after the run still runs: the slot before it did.
    EXPECT_EQ(slotCalls().back(), "SLOTY_KASUJZMIENNEGNIAZDA(XGWW2)");
}

TEST_F(Runners, PasswordMaskedWhereverTheConnectionTextAppears) {
    report(30);
    WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");
    const std::string shown = withoutPassword(startedArguments()[1]);
    EXPECT_EQ(shown.find("Tajne"), std::string::npos);
    // rfind at position 0 tests how the text begins. The fourth comma-separated field is masked,
    // and the next check shows that the fields after it survive.
    EXPECT_EQ(shown.rfind("\"serwer,tovarix,jan,****", 0), 0u) << shown;
    EXPECT_NE(shown.find("\",30,77,1,3,\""), std::string::npos);
    // A connection text without a password has nothing to hide.
    temba::glo().OWNERNAME = "DSN=tovarix";
    EXPECT_EQ(withoutPassword("DSN=tovarix"), "DSN=tovarix");
}

TEST_F(Runners, ServerArgumentsAndIni) {
    report(40);
    temba::glo().DATA_DO = 0;
    WYKONAJRAPORTRS(77, "QD_ZEST_DH");

    ASSERT_EQ(os_.startedPrograms.size(), 1u);
    EXPECT_FALSE(os_.startedPrograms[0].wait);
    // Condition and report path lose the trailing blanks they have in the catalogue. Filtr stays
    // empty in the parameter string although the flag is set, since the filter itself goes to the
    // INI section named after the report path. The description is not padded, unlike for Crystal.
    EXPECT_EQ(startedArguments(),
              (std::vector<std::string>{(dir_ / "lokalny" / "Brelvox.exe").string(), "a.TYP = 'FV'",
                                        "Obroty/Miesiac",
                                        "&id_firmy=1&id_magazynu=3&id_obiektu=77&zakres_od=80000"
                                        "&zakres_do=99999&opis_zakresu=Styczeń 2019&Filtr="}));
    EXPECT_EQ(fileLines(serverIni()),
              (std::vector<std::string>{"[Obroty/Miesiac]", "Filtr=" + std::string(kListFilter)}));
    EXPECT_TRUE(slotCalls().empty());
}

TEST_F(Runners, ServerParameterStrings) {
    struct Case {
        const char* flags;  // PAR_FIRMA .. PAR_OPIS_ZAKRESU, in the catalogue's order
        const char* parameters;
    };
    // The flags are pasted into the insert in column order, so the fourth is the range end and the
    // fifth its start. With no flag set, the empty text is still passed as an argument.
    const Case cases[] = {
        {"0,0,0,0,0,0,0", ""},
        {"0,0,0,0,0,1,0", "&Filtr="},
        // The range start comes before its end although its flag follows.
        {"0,0,0,1,1,0,0", "&zakres_od=80000&zakres_do=80030"},
        {"0,1,1,0,0,0,1", "&id_magazynu=3&id_obiektu=12.5&opis_zakresu=Styczeń 2019"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each round reuses id 41, so the previous row has to go first.
        sql("delete from RAPORT where ID_RAPORTU = 41");
        sql(std::string("insert into RAPORT (ID_RAPORTU, CRYSTAL, PLIK, WARUNEK, PAR_FIRMA, "
                        "PAR_MAGAZYN, PAR_OBIEKT, PAR_ZAKRES_DO, PAR_ZAKRES_OD, PAR_FILTR, "
                        "PAR_OPIS_ZAKRESU) values (41, 4, 'r41', '', ") +
            c.flags + ")");
        os_.startedPrograms.clear();
        report(41);
        WYKONAJRAPORTRS(12.5, "QD_ZEST_DH");
        ASSERT_EQ(os_.startedPrograms.size(), 1u);
        EXPECT_EQ(startedArguments(),
                  (std::vector<std::string>{(dir_ / "lokalny" / "Brelvox.exe").string(), "", "r41",
                                            c.parameters}));
    }
    // Without the filter flag the key is there, empty.
    EXPECT_EQ(files::IniFile(serverIni()).read("r41", "Filtr"), std::optional<std::string>(""));
}

TEST_F(Runners, ServerConditionReachesTheProgramUnchanged) {
    const std::string condition = "a.NAZWA = 'x\" \"y'; drop table RAPORT; --";
    std::string literal;
    for (char c : condition) {
        // Quotes are doubled for the SQL literal alone; the column holds the condition as written.
        // It must arrive as one argument, neither split at its blanks nor quoted again.
        literal += c == '\'' ? std::string("''") : std::string(1, c);
    }
    sql("update RAPORT set WARUNEK = '" + literal + "' where ID_RAPORTU = 40");
    report(40);
    WYKONAJRAPORTRS(0, "QD_ZEST_DH");
    ASSERT_EQ(startedArguments().size(), 4u);
    EXPECT_EQ(startedArguments()[1], condition);
}

TEST_F(Runners, ServerReadsTheRowAgain) {
    report(40);
    sql("update RAPORT set PLIK = 'Nowy', WARUNEK = 'a.X=1' where ID_RAPORTU = 40");
    // Changes the buffer, not the table. The runner fetches the row again, finds the flag still 1
    // and writes the filter.
    temba::raport().PAR_FILTR = 0;
    WYKONAJRAPORTRS(0, "QD_ZEST_DH");
    EXPECT_EQ(startedArguments()[1], "a.X=1");
    EXPECT_EQ(startedArguments()[2], "Nowy");
    EXPECT_EQ(files::IniFile(serverIni()).read("Nowy", "Filtr", ""), kListFilter);

    // A report removed meanwhile runs nothing.
    os_.startedPrograms.clear();
    sql("delete from RAPORT where ID_RAPORTU = 40");
    script("answer");
    // The buffer still holds report 40, so the message comes from the new fetch by its id.
    WYKONAJRAPORTRS(0, "QD_ZEST_DH");
    EXPECT_TRUE(transcriptHas("Brak podanego raportu!"));
    EXPECT_TRUE(os_.startedPrograms.empty());
}

TEST_F(Runners, IniThatCannotBeWrittenStartsNothing) {
    // The program directory is a file: tovarix.ini cannot be made in it.
    std::ofstream(dir_ / "zajety") << "x";
    temba::glo().PATH = (dir_ / "zajety").string();
    script("answer");
    report(30);
    WYKONAJRAPORTCRYSTALA(77, "QD_ZEST_DH");
    EXPECT_TRUE(transcriptHas("Nie udało się zapisać pliku"));
    EXPECT_TRUE(os_.startedPrograms.empty());
    // The INI file is written before the first slot runs, so a failed write leaves no slot to
    // close.
    EXPECT_TRUE(slotCalls().empty());
}

}  // namespace
}  // namespace qv::framework
