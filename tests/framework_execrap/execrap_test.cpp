// The print-configuration window driven by a scripted user on the embedded database: what each
// button hands the report, the user's settings row, the invoice caption boxes, rights, the
// silent and configure-only runs, the user slots and the re-arming after a run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/module.h"
#include "framework/execrap/execrap.h"
#include "framework/execrap/sibling_entries.h"
#include "framework/report/report_devices.h"
#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/registry.h"
#include "platform/runtime/windows/window.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using testing::ReportCallRecord;

// Each test runs EXECRAP against a script and then looks at the recorded report calls, the
// settings row or the transcript. The onCall hook lets a test look at the window and the globals
// while a report is running, which is the only time some of them hold.
class ExecRap : public testing::RunTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so everything added here lives
        // inside its lifetime.
        RunTest::SetUp();
        module_ = std::make_unique<app::LoadedModule>();
        dir_ = fs::temp_directory_path() /
               ("qv_execrap_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Must come before the mail client is set, because that writes to the registry; the write
        // then lands in this test's own file.
        files::setRegistryPath(dir_ / "registry.ini");
        setMailClient("Microsoft Outlook");
        // Slot answers are kept outside the fixture, so they are cleared before and after each
        // test to stop one test's refusal from reaching the next.
        clearSlotAnswers();
        setPrinterList({"Biuro", "Etykiety", "Kadry"});
        // The current printer, from which a user without a settings row starts.
        runtimePrinter().device = "Biuro";
        // Report 11 allows variants and the fast and text modes; 1 is the VAT invoice; 48 the
        // intra-EU invoice without caption boxes.
        sql("insert into RAPORT (ID_RAPORTU, NAZWA, OPIS, CRYSTAL, WARIANTY, TRYBY_TEKSTOWE, "
            "GRAFIKA_W_SZYBKIM) values (11, 'Najlepsi odbiorcy', 'Ranking odbiorców', 0, 1, 1, 0),"
            "(1, 'Faktura VAT', '', 0, 1, 0, 0), (48, 'Faktura WNT', '', 0, 1, 0, 0)");
        // Variant 6 sorts before variant 5 by name, so a choice by name can be told from one by
        // number. For the invoice, 21 comes first by name and is the variant without a caption of
        // its own.
        sql("insert into WARIANT values (5, 11, 'Top 10'), (6, 11, 'Alfa'), (21, 1, 'Zwykła'), "
            "(22, 1, 'Zz napisem')");
        sql("insert into WARIANT_PARAMETR values (22, 'NapisKopiaOrg', '1')");
        // Document 77 is open and 78 is locked, which decides the caption boxes.
        sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, DOK_ZABLOKOWANY) values "
            "(77, 0), (78, 1)");
        // The launch context that the slots and the report are expected to see.
        temba::parametryRaportu().KONTEKST = "QD_FV_S";
    }

    void TearDown() override {
        clearSlotAnswers();
        module_.reset();
        files::setRegistryPath({});
        fs::remove_all(dir_);
        RunTest::TearDown();
    }

    void setMailClient(const std::string& name) {
        files::Registry().writeValue(files::kMailClientsKey, "", name);
    }

    // Runs the window with a script that must be used up.
    void execrap(const std::string& steps, double report = 11, double document = 0,
                 std::uint8_t configureOnly = 0, std::uint8_t keepContext = 0) {
        // Kept in a member so that transcriptHas can still read the transcript after the window
        // has closed; each run replaces it.
        screen_ = script(steps);
        EXECRAP(report, document, configureOnly, keepContext);
        // A step left over means the window closed too early or was never shown. An empty script
        // therefore also proves a run without a window.
        EXPECT_EQ(screen_->remaining(), 0u) << steps;
    }

    bool transcriptHas(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // One text per row: copies, printer, ask for the variant, do not ask for the printer, default
    // variant. For example "3|Kadry|0|0|0" is three copies on Kadry with no default variant. No
    // row gives an empty list.
    std::vector<std::string> settingsRow(int report = 11) {
        return rows(
            "select cast(IL_KOPII as varchar(10))+'|'+DRUKARKA+'|'+cast(ZAPYTAJOWARIANT as "
            "varchar(10))+'|'+cast(NIEPYTAJODRUKARKE as varchar(10))+'|'+cast(ID_WARIANTU as "
            "varchar(10)) from INTER_RAPORT_UZYTKOWNIK where ID_UZYTKOWNIKA=7 and ID_RAPORTU=" +
            std::to_string(report));
    }

    // Puts user 7 into group 1 and gives the group a kind of access to the report: 0 denies it, 2
    // allows running only. Tests that do not call this work with the full right.
    void accessToReport(int report, int kind) {
        sql("insert into UZYTKOWNIKGRUPY values (7, 1)");
        sql("insert into DOSTEPDORAPORTOW values (1, " + std::to_string(report) + ", " +
            std::to_string(kind) + ")");
        // Loads the rights after both inserts, so that it finds the new rows.
        vorrun::LADUJUPRAWNIENIARAPORTU();
    }

    // The slot calls of the sibling log, one text each.
    std::vector<std::string> slotCalls() { return siblings::siblingCallTexts("VORDEF"); }

    std::unique_ptr<app::LoadedModule> module_;
    fs::path dir_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

TEST_F(ExecRap, EachButtonHandsTheReportItsOutputState) {
    struct Case {
        const char* steps;
        const char* mailClient;
        const char* call;
        std::uint8_t trybWyjscia, wyslijEmailem, emailRaport, outlook, drukujTekstowo;
    };
    // F10 closes the window after printing, so that script ends there, while preview and e-mail
    // leave it open and need a close. The Outlook flag wants the exact client name: "Microsoft
    // Outlook 2016" gives 0.
    const Case cases[] = {
        {"key F10", "Microsoft Outlook", "NajlepsiOdbiorcy_Rap(0,0)", 1, 0, 0, 0, 0},
        {"key F9\nclose", "Microsoft Outlook", "NajlepsiOdbiorcy_Rap(1,0)", 1, 0, 0, 0, 0},
        {"key Ctrl+E\nclose", "Microsoft Outlook", "NajlepsiOdbiorcy_Rap(0,0)", 0, 1, 1, 1, 0},
        {"key Ctrl+E\nclose", "Mozilla Thunderbird", "NajlepsiOdbiorcy_Rap(0,0)", 0, 1, 1, 0, 0},
        {"key Ctrl+E\nclose", "Microsoft Outlook 2016", "NajlepsiOdbiorcy_Rap(0,0)", 0, 1, 1, 0, 0},
        {"key Ctrl+E\nclose", "", "NajlepsiOdbiorcy_Rap(0,0)", 0, 1, 1, 0, 0},
        // Text mode: TEXPRIN e-mails the text; the dispatcher still turns e-mail mode on.
        {"press ?GLO:DRUKUJTEKSTOWO:Radio3\nkey Ctrl+E\nclose", "Microsoft Outlook",
         "NajlepsiOdbiorcy_Rap(0,0)", 0, 0, 1, 1, 2},
        {"press ?GLO:DRUKUJTEKSTOWO:Radio2\nkey F9\nclose", "Microsoft Outlook",
         "NajlepsiOdbiorcy_Rap(1,0)", 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + " / " + c.mailClient);
        calls.clear();
        setMailClient(c.mailClient);
        // Reset so that a 1 left by an earlier case cannot pass for the result of this one.
        app::outputState().KlientPocztyOutlook = 0;
        execrap(c.steps);
        ASSERT_EQ(calls.size(), 1u);
        const ReportCallRecord& call = calls[0];
        EXPECT_EQ(call.text, c.call);
        EXPECT_EQ(call.trybWyjscia, c.trybWyjscia);
        EXPECT_EQ(call.wyslijEmailem, c.wyslijEmailem);
        EXPECT_EQ(call.emailRaport, c.emailRaport);
        EXPECT_EQ(call.drukujTekstowo, c.drukujTekstowo);
        // The flag is compared only where the e-mail key was pressed; for the other cases the
        // table's value has no meaning.
        if (c.emailRaport == 1) {
            EXPECT_EQ(call.outlook, c.outlook);
        }
        EXPECT_EQ(temba::glo().EMAILRAPORT, 0) << "only while the report runs";
    }
    // The last case chose Radio2, which stands for 1. No variant was picked, so the value went to
    // variant 6, the first by name.
    EXPECT_EQ(rows("select WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=6 and "
                   "KLUCZ='DrukujTekstowo'"),
              std::vector<std::string>{"1"})
        << "the mode is kept in the variant at once";
}

TEST_F(ExecRap, PrinterAndCopiesComeFromAndGoToTheUsersRow) {
    // Differs from the current printer Biuro, so the test can tell which of the two a blank field
    // leads to.
    temba::glo().DRUKARKA = "Magazyn";
    // Reads the device while the report runs, the moment at which the chosen printer has to be in
    // force.
    onCall = [](ReportCallRecord& call) { call.extra = reportDevices().printerName; };

    // First use: the current printer, one copy, nothing saved until something changes.
    execrap("type ?INTRAPUZY:IL_KOPII 3\ntype ?INTRAPUZY:DRUKARKA Kadry\nkey F10");
    EXPECT_EQ(settingsRow(), std::vector<std::string>{"3|Kadry|0|0|0"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].copies, 3);
    EXPECT_EQ(calls[0].extra, "Kadry");

    // The next call starts from the row.
    execrap("key F10");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].copies, 3);
    EXPECT_EQ(calls[1].extra, "Kadry");

    // A blank printer is the default printer of GLO:DRUKARKA; a row with no copies prints one.
    sql("update INTER_RAPORT_UZYTKOWNIK set IL_KOPII=0");
    execrap("type ?INTRAPUZY:DRUKARKA \"\"\nkey F10");
    // A row without a default variant took the first one by name when it was read.
    EXPECT_EQ(settingsRow(), std::vector<std::string>{"0|<Drukarka domyślna>|0|0|6"});
    ASSERT_EQ(calls.size(), 3u);
    // No copies in the row still prints one, but the stored 0 is not corrected, as the row above
    // shows.
    EXPECT_EQ(calls[2].copies, 1);
    EXPECT_EQ(calls[2].extra, "Magazyn");

    // The printer list.
    execrap(
        "press ?WybierzDrukarke\nwindow \"Wybór drukarki\"\nchoose ?Drukarki Etykiety\n"
        "press ?Wybierz\npress ?WybierzDrukarke\nwindow \"Wybór drukarki\"\nchoose "
        "?Drukarki Kadry\npress ?Anuluj\nkey F10");
    // The first choice was confirmed and saved; the second was cancelled, so Kadry does not
    // replace Etykiety.
    EXPECT_EQ(settingsRow(), std::vector<std::string>{"0|Etykiety|0|0|6"});
    EXPECT_EQ(calls.back().extra, "Etykiety");
}

TEST_F(ExecRap, CopiesPastWhatTheFieldHoldsAreRefusedAndNotSaved) {
    execrap("type ?INTRAPUZY:IL_KOPII 4\nkey F10");
    ASSERT_EQ(settingsRow(), std::vector<std::string>{"4|Biuro|0|0|0"});
    // Values past the limit, in exponent form, zero, negative, fractional and no number at all;
    // each must be refused with the same message.
    for (const char* typed : {"1000", "99999", "1e9", "0", "-5", "2,5", "abc"}) {
        SCOPED_TRACE(typed);
        calls.clear();
        // The answer closes the refusal box, and F10 then prints from the same window with the
        // value that was there before.
        execrap(std::string("type ?INTRAPUZY:IL_KOPII ") + typed + "\nanswer\nkey F10");
        EXPECT_TRUE(transcriptHas("Wprowadź liczbę całkowitą od 1 do 999."));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].copies, 4) << "the copies taken before";
        EXPECT_EQ(settingsRow(), std::vector<std::string>{"4|Biuro|0|0|0"});
    }
    execrap("type ?INTRAPUZY:IL_KOPII 999\nkey F10");
    EXPECT_EQ(calls.back().copies, 999);

    // A row saved with more copies than the field holds prints what the field holds.
    sql("update INTER_RAPORT_UZYTKOWNIK set IL_KOPII=1000000000");
    execrap("key F10");
    EXPECT_EQ(calls.back().copies, 999);
}

TEST_F(ExecRap, ButtonsShowTheirCaptionsAndKeys) {
    std::vector<std::string> shown;
    // The captions are collected during the run because the window is gone once execrap returns. A
    // hidden button is noted as a dash, so it cannot pass unnoticed.
    onCall = [&](ReportCallRecord&) {
        const win::Window* w = win::topWindow();
        for (const char* use : {"?WariantDomyslny", "?EmailKlawisz", "?PodgladKlawisz",
                                "?DrukujKlawisz", "?CloseKlawisz"}) {
            const int feq = w->feq(use);
            shown.push_back(w->visible(feq) ? w->control(feq).text : "-");
        }
    };
    execrap("key F10");
    EXPECT_EQ(shown, (std::vector<std::string>{"Ustaw jako wariant domyślny", "Ctrl+E", "F9", "F10",
                                               "Esc"}));
}

TEST_F(ExecRap, DefaultVariantIsTheUsersAndRunsNextTime) {
    onCall = [](ReportCallRecord& call) {
        call.extra = std::to_string(vorrun::currentVariantId());
    };
    execrap("key F10");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].extra, "6") << "the first variant by name";
    EXPECT_TRUE(settingsRow().empty()) << "nothing changed, nothing saved";

    // Choosing a variant and making it the default writes a row without any report being run;
    // copies and printer come from the starting values.
    execrap("choose ?NAZWA_WARIANTU \"Top 10\"\npress ?WariantDomyslny\nclose");
    EXPECT_EQ(settingsRow(), std::vector<std::string>{"1|Biuro|0|0|5"});
    execrap("key F10");
    EXPECT_EQ(calls.back().extra, "5");
}

TEST_F(ExecRap, EditedVariantBecomesCurrent) {
    onCall = [](ReportCallRecord& call) {
        call.extra = std::to_string(vorrun::currentVariantId());
    };
    execrap(
        "press ?EdycjaWariantu\nwindow \"Edycja wariantu\"\ntype ?NAZWAWARIANTU Beta\n"
        "press ?OK\nkey F10");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(rows("select NAZWA from WARIANT where ID_WARIANTU=6"),
              std::vector<std::string>{"Beta"});
    EXPECT_EQ(calls[0].extra, "6");
    // The row is created, but its variant column stays 0: editing makes a variant current for this
    // window, not the user's default.
    EXPECT_EQ(settingsRow(), std::vector<std::string>{"1|Biuro|0|0|0"})
        << "an edit counts as a change of the settings";
}

TEST_F(ExecRap, CaptionBoxesFollowTheVariantTheDocumentAndTheDefaults) {
    onCall = [](ReportCallRecord& call) {
        win::Window* w = win::topWindow();
        // One letter for each box: a dash for hidden, e for enabled, d for disabled. The order is
        // original, copy, duplicate, as in the captions text.
        for (const char* use : {"?GLO:DRUKUJORYGINAL", "?GLO:DRUKUJKOPIE", "?GLO:DRUKUJDUPLIKAT"}) {
            const int feq = w->feq(use);
            call.extra += !w->visible(feq) ? "-" : (w->enabled(feq) ? "e" : "d");
        }
    };
    vorrun::USTAWPARAMKONF("u", "WydrDomFvatOryg", "Tak");
    vorrun::USTAWPARAMKONF("u", "WydrDomFvatKopia", "Nie");
    struct Case {
        double report;
        double document;
        int defaultVariant;  // 0: no settings row
        const char* captions;
        const char* boxes;
    };
    // In the first case the settings Tak and Nie turn into original 1 and copy 0, giving O1K0D0. A
    // locked document overrides them with the duplicate alone, and a variant with its own caption
    // switches all three off, locked or not.
    const Case cases[] = {
        {1, 77, 0, "O1K0D0", "eee"},   // the defaults of the configuration
        {1, 78, 0, "O0K0D1", "dde"},   // a locked invoice prints only as a duplicate
        {1, 77, 22, "O0K0D0", "ddd"},  // the variant prints its own caption
        {1, 78, 22, "O0K0D0", "ddd"},
        {48, 77, 0, "O1K1D1", "---"},  // no boxes: the globals stay as they were
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.report) + " document " +
                     std::to_string(c.document) + " variant " + std::to_string(c.defaultVariant));
        // Each case starts without a row, so the default variant of the case before cannot carry
        // over.
        sql("delete from INTER_RAPORT_UZYTKOWNIK");
        if (c.defaultVariant != 0) {
            sql("insert into INTER_RAPORT_UZYTKOWNIK values (7, 1, 1, 'Biuro', 0, 0, " +
                std::to_string(c.defaultVariant) + ")");
        }
        // All three start at 1, so a 0 in the result was put there by the window, and O1K1D1 for
        // report 48 shows that it left them alone.
        temba::glo().DRUKUJORYGINAL = 1;
        temba::glo().DRUKUJKOPIE = 1;
        temba::glo().DRUKUJDUPLIKAT = 1;
        calls.clear();
        execrap("key F10", c.report, c.document);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].captions, c.captions);
        EXPECT_EQ(calls[0].extra, c.boxes);
    }

    // A click on a box keeps its default for the next invoice.
    calls.clear();
    // The last case removed the settings row, so the plain variant 21 applies and the boxes can be
    // clicked. From O1K0D0 each click reverses one box, which gives O0K1D0, and the two stored
    // defaults swap.
    execrap("press ?GLO:DRUKUJKOPIE\npress ?GLO:DRUKUJORYGINAL\nkey F10", 1, 77);
    EXPECT_EQ(calls[0].captions, "O0K1D0");
    EXPECT_EQ(vorrun::POBIERZPARAMKONF("u", "WydrDomFvatOryg"), "Nie");
    EXPECT_EQ(vorrun::POBIERZPARAMKONF("u", "WydrDomFvatKopia"), "Tak");
}

TEST_F(ExecRap, WithoutTheRightNothingRunsAndTheWindowStaysOpen) {
    accessToReport(11, 0);
    // Each refused attempt shows a box that needs an answer. F10, which otherwise closes the
    // window, leaves it open here, so the closing step is still used.
    execrap("key F10\nanswer\nkey F9\nanswer\nclose");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(transcriptHas("Nie masz odpowiednich uprawnień aby wykonać ten raport!"));
}

TEST_F(ExecRap, RunOnlyUserCannotChangeTheSharedVariant) {
    accessToReport(11, 2);
    // The row asks for the variant before a run, yet the script below has no step for the option
    // window: it must not open for this user.
    sql("insert into INTER_RAPORT_UZYTKOWNIK values (7, 11, 1, 'Biuro', 1, 0, 6)");
    // Asking for the variant would open the option window, which saves the variant: a user who
    // may only run the report prints with the variant as it is. The mode applies to the run
    // but is not stored in the variant.
    execrap("press ?GLO:DRUKUJTEKSTOWO:Radio3\nkey F10");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].drukujTekstowo, 2);
    // No parameter row at all for the shared variant, although the run itself used text mode 2.
    EXPECT_TRUE(rows("select * from WARIANT_PARAMETR where ID_WARIANTU=6").empty());

    // Called directly and not through execrap, since the refused input throws and the check for
    // leftover steps would not be reached.
    screen_ = script("press ?EdycjaWariantu");
    EXPECT_THROW(EXECRAP(11), win::InputRefused) << "the variant group is disabled";
    screen_ = script("press ?WariantDomyslny");
    EXPECT_THROW(EXECRAP(11), win::InputRefused);
}

TEST_F(ExecRap, FullRightAsksForTheVariantBeforeTheRun) {
    // The same row as in the test before, but with the full right, so here the question does come
    // up.
    sql("insert into INTER_RAPORT_UZYTKOWNIK values (7, 11, 1, 'Biuro', 1, 0, 6)");
    // The variant question cancelled: nothing runs and the print button closes the window.
    execrap("key F10\nwindow \"Edycja wariantu\"\npress ?CANCEL");
    EXPECT_TRUE(calls.empty());
    execrap("key F10\nwindow \"Edycja wariantu\"\npress ?OK");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ExecRap, SilentRunConfigureOnlyAndGroupPrinting) {
    // Two copies on Kadry with variant 5, and the printer question switched off, which is what
    // makes the run silent.
    sql("insert into INTER_RAPORT_UZYTKOWNIK values (7, 11, 2, 'Kadry', 0, 1, 5)");
    execrap("");  // never shown: an empty script is enough
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "NajlepsiOdbiorcy_Rap(0,0)");
    EXPECT_EQ(calls[0].copies, 2);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);

    // Configure only shows the window so that the switch can be turned off.
    execrap("window \"Konfiguracja wydruku\"\npress ?INTRAPUZY:NIEPYTAJODRUKARKE\npress ?Drukuj",
            11, 0, 1);
    EXPECT_EQ(calls.size(), 1u) << "configure only runs nothing";
    // Only the switch went from 1 to 0; copies, printer and variant are kept.
    EXPECT_EQ(settingsRow(), std::vector<std::string>{"2|Kadry|0|0|5"});

    // Group printing: never shown, printed without preview, not re-armed.
    app::outputState().TrybWydrukuGrupowego = 1;
    // The row now asks for the printer again, so it is the group mode alone that keeps the window
    // from being shown.
    execrap("");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, "NajlepsiOdbiorcy_Rap(0,0)");
}

TEST_F(ExecRap, SlotsRunAroundTheWindowWithTheLaunchContext) {
    // Closed without printing, and still both slots run. The second one gets an empty context,
    // because the context is cleared on the way unless the caller asks to keep it.
    execrap("close", 11, 77, 0, 0);
    EXPECT_EQ(slotCalls(),
              (std::vector<std::string>{
                  "SLOTY_USTAWZMIENNA(XGWW1,$Raport_KontekstUruchomienia,varchar(50),QD_FV_S)",
                  "SLOTY_RUN(XGWW1,11,0,77)", "SLOTY_KASUJZMIENNEGNIAZDA(XGWW1)",
                  "SLOTY_USTAWZMIENNA(XGWW2,$Raport_KontekstUruchomienia,varchar(50),)",
                  "SLOTY_RUN(XGWW2,11,0,77)", "SLOTY_KASUJZMIENNEGNIAZDA(XGWW2)"}));

    siblings::clearSiblingCalls();
    // Set again because the run before emptied it.
    temba::parametryRaportu().KONTEKST = "QD_FV_S";
    execrap("key F9\nclose", 11, 77, 0, 1);
    EXPECT_EQ(calls.at(0).kontekst, "QD_FV_S");
    // The first three calls belong to the slot before the window, so index 3 is where the slot
    // after it receives the context, this time the kept one.
    EXPECT_EQ(slotCalls().at(3),
              "SLOTY_USTAWZMIENNA(XGWW2,$Raport_KontekstUruchomienia,varchar(50),QD_FV_S)");

    // The slot before refuses: nothing runs, the window is not shown, no slot after.
    siblings::clearSiblingCalls();
    calls.clear();
    setSlotAnswer("XGWW1", 0);
    execrap("");
    EXPECT_TRUE(calls.empty());
    // Set variable, run and remove variables for the first slot; its clean-up takes place even
    // though it refused.
    EXPECT_EQ(slotCalls().size(), 3u);
}

TEST_F(ExecRap, WindowIsReArmedAfterEachRun) {
    // Reads the window's counter during each report: empty for the first, then 1 and 2, so it goes
    // up between one run and the next and not at its start.
    onCall = [](ReportCallRecord& call) { call.extra = win::topWindow()->extra()["rearmed"]; };
    execrap("key F9\nkey Ctrl+E\nkey F9\nclose");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].extra, "");
    EXPECT_EQ(calls[1].extra, "1");
    EXPECT_EQ(calls[2].extra, "2");
}

TEST_F(ExecRap, MissingReportIsToldAndNothingRuns) {
    // No report 999 is inserted; the only step answers the message, so no window is shown after
    // it.
    execrap("answer", 999);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(transcriptHas("Brak podanego raportu!"));
}

TEST_F(ExecRap, VemorExportGeneratesWithoutPreview) {
    sql("insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL, WARIANTY, TRYBY_TEKSTOWE) values "
        "(25, 'Eksport do Vemora', 0, 0, 0)");
    // Joins the print button's caption, a sign for whether the preview button is visible and one
    // for whether the printer field is enabled; "Generuj--" means neither is.
    onCall = [](ReportCallRecord& call) {
        win::Window* w = win::topWindow();
        call.extra = w->control("?Drukuj").text + (w->visible(w->feq("?Podglad")) ? "+" : "-") +
                     (w->enabled(w->feq("?INTRAPUZY:DRUKARKA")) ? "+" : "-");
    };
    execrap("press ?Drukuj", 25);
    ASSERT_EQ(calls.size(), 1u);
    // The call has a single argument, unlike the other report's two, and is 0 as for a run without
    // preview.
    EXPECT_EQ(calls[0].text, "REJESTRDOVEMORA(0)");
    EXPECT_EQ(calls[0].extra, "Generuj--");
}

}  // namespace
}  // namespace qv::framework
