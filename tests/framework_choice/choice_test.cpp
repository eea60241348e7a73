// The report choice by launch context, driven by a scripted user on the embedded database: which
// report runs for which document and launch context (the report procedures registered with the
// dispatch record their calls), the fiscal printer's turn, the outside runners' starts, and the
// choice window itself.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/module.h"
#include "framework/choice/choice.h"
#include "platform/db/collation.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/vordef.h"
#include "platform/siblings/vrfprn.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;

// The scripted user, who also looks at the choice window each time it waits for him.
class WatchingScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;

    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Wybór raportu") {
            if (onChoiceWindow) {
                onChoiceWindow(window);
            }
            const win::Control& list = window.control("?List");
            rows = list.rows;
            current = list.current;
            sortOrder = window.value("?Sortowanie");
            pictureHidden = window.control("?Image1").hidden;
            focus = window.useName(window.focus());
            rearmed = window.extra()["rearmed"];
        }
        return win::ScriptedScreen::nextEvent(window);
    }

    std::function<void(win::Window&)> onChoiceWindow;
    std::vector<win::Row> rows;
    int current = 0;
    std::string sortOrder;
    bool pictureHidden = false;
    std::string focus;
    std::string rearmed;
};

class Choice : public testing::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        module_ = std::make_unique<app::LoadedModule>();
        siblings::clearFiscalAnswers();
        siblings::clearSlotAnswers();
        dir_ = fs::temp_directory_path() /
               ("qv_choice_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Raporty");
        std::ofstream(dir_ / "Raporty" / "zestawienie.rpt") << "rpt";
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().PATH = dir_.string() + "/";
        os_.temporary = dir_.string() + "/";
        osScope_ = std::make_unique<os::ScopedOsServices>(os_);
        IdDokumentuWyboru() = 0;

        sql("insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL, PLIK, PAR_FILTR, KLUCZ) values "
            "(1, 'Faktura VAT', 0, null, 0, null), (3, 'Dokument WZ', 0, null, 0, null), "
            "(4, 'Dokument PZ', 0, null, 0, null), (5, 'Paragon', 0, null, 0, null), "
            "(6, 'Przychody sumaryczne', 0, null, 0, null), "
            "(11, 'Najlepsi odbiorcy', 0, null, 0, null), "
            "(47, 'Specyfikacja zbiorcza', 0, null, 0, null), "
            "(54, 'Dokument RO', 0, null, 0, null), (59, 'Stan dostaw', 0, null, 0, null), "
            "(121, 'Arkusz spisowy', 0, null, 0, null), "
            "(80, 'Analiza Crystal', 1, 'Raporty\\zestawienie.rpt', 1, 'x.ID'), "
            "(81, 'Brakujący Crystal', 1, 'brak.rpt   ', 0, null), "
            "(82, 'Kreator sprzedaży', 3, null, 0, null), "
            "(83, 'Serwer raportów', 4, 'sprzedaz', 1, 'x.ID')");
        // Every built-in report prints at once, without its print-configuration window.
        sql("insert into INTER_RAPORT_UZYTKOWNIK (ID_UZYTKOWNIKA, ID_RAPORTU, IL_KOPII, DRUKARKA, "
            "ZAPYTAJOWARIANT, NIEPYTAJODRUKARKE, ID_WARIANTU) select 7, ID_RAPORTU, 1, '', 0, 1, 0 "
            "from RAPORT");
        sql("insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, SYGNATURA) values (1, 'FV'), "
            "(2, 'FN')");
        // 100 an FN document; 101 printed fiscally before; 102 held by user 8, 103 by the user.
        sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_TYPU, SEMAFOR, "
            "FISKALNY_OK) values (100, 2, null, 0), (101, 1, null, 1), (102, 1, 8, 0), "
            "(103, 1, 7, 0), (104, 1, null, 0)");
        // 104's warehouse documents; 210 is the warehouse document of RO 300.
        sql("insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_DOKUMENTU_HANDLOWEGO, "
            "ID_RO) values (203, 104, null), (201, 104, null), (202, 999, null), (210, null, 300), "
            "(220, null, 0)");
    }

    void TearDown() override {
        siblings::clearFiscalAnswers();
        osScope_.reset();
        module_.reset();
        fs::remove_all(dir_);
        RunTest::TearDown();
    }

    void attach(std::string_view context, int report, int order) {
        sql("insert into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC, AKTYWNY) values ('" +
            std::string(context) + "', " + std::to_string(report) + ", " + std::to_string(order) +
            ", 1)");
    }

    void denyFiscalReprint() {
        sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, DOZWOLONE) values "
            "('DokHandlPonowFiskal', 7, 0)");
    }

    // WYBIERZ_RAPORT with a script that must be used up.
    void choose(const std::string& steps, std::string_view context, std::string_view list,
                double document) {
        screen_ = std::make_shared<WatchingScreen>(steps);
        win::installScreen(screen_);
        WYBIERZ_RAPORT(context, list, document);
        EXPECT_EQ(screen_->remaining(), 0u) << steps;
    }

    // The report procedures that ran, with the launch context each saw.
    std::vector<std::string> ran() const {
        std::vector<std::string> out;
        for (const auto& call : calls) {
            out.push_back(call.text + " @" + call.kontekst);
        }
        return out;
    }

    std::vector<std::string> siblingCallsOf(std::string_view library) const {
        return siblings::siblingCallTexts(library);
    }

    bool transcriptHas(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> programs() const {
        std::vector<std::string> out;
        for (const auto& start : os_.startedPrograms) {
            out.push_back(fs::path(start.arguments.at(0)).filename().string());
        }
        return out;
    }

    using Strings = std::vector<std::string>;
    std::unique_ptr<app::LoadedModule> module_;
    fs::path dir_;
    os::RecordingOs os_;
    std::unique_ptr<os::ScopedOsServices> osScope_;
    std::shared_ptr<WatchingScreen> screen_;
};

TEST_F(Choice, OneAttachedReportRunsWithoutTheWindowExceptAtTheCashAndBankPlaces) {
    struct Case {
        const char* context;
        const char* steps;
    };
    const Case cases[] = {
        {"QF_RapKAS", "window \"Wybór raportu\"\nkey Enter"},
        {"QF_RapBank", "window \"Wybór raportu\"\nkey Enter"},
        {"QF_RapKAS  ", "window \"Wybór raportu\"\nkey Enter"},
        // Written otherwise, it is any other place.
        {"QF_RapKas", ""},
        {"QF_RAPKAS", ""},
        {"QF_Kontrahent", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        sql("delete from INTER_RAPORTMENU");
        attach(qv::clippedView(c.context), 11, 1);
        calls.clear();
        choose(c.steps, c.context, "", 0);
        EXPECT_EQ(ran(), Strings{"NajlepsiOdbiorcy_Rap(0,0) @" + std::string(c.context)});
        EXPECT_EQ(temba::raport().ID_RAPORTU, 11);
    }
}

TEST_F(Choice, NothingAttachedWarnsAndRunsNothing) {
    attach("QD_ZEST_DM", 11, 1);
    choose("answer", "QF_Kontrahent", "QD_ZEST_DH", 0);
    EXPECT_TRUE(transcriptHas("Brak zdefiniowanych raportów dla danego kontekstu wywołania."));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);

    // A report the user has no access to is not offered either.
    attach("QF_Kontrahent", 6, 1);
    sql("insert into UZYTKOWNIKGRUPY values (7, 1)");
    sql("insert into DOSTEPDORAPORTOW values (1, 6, 0)");
    vorrun::LADUJUPRAWNIENIARAPORTU();
    choose("answer", "QF_Kontrahent", "", 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Choice, AnFNDocumentAtTheInvoicePlaceIsNeverOfferedReports3And5) {
    for (int report : {3, 5, 1, 11}) {
        attach("QD_FV_S", report, report);
    }
    choose("window \"Wybór raportu\"\nchoose ?List \"Najlepsi odbiorcy\"\npress ?Wybierz",
           "QD_FV_S", "", 100);
    ASSERT_EQ(screen_->rows.size(), 2u);
    EXPECT_EQ(screen_->rows[0][0].text, "Faktura VAT");
    EXPECT_EQ(screen_->rows[1][0].text, "Najlepsi odbiorcy");
    EXPECT_EQ(IdDokumentuWyboru(), 0);
    EXPECT_EQ(ran(), Strings{"NajlepsiOdbiorcy_Rap(0,0) @QD_FV_S"});

    // Another document type offers them all.
    choose("window \"Wybór raportu\"\nkey Esc", "QD_FV_S", "", 104);
    EXPECT_EQ(screen_->rows.size(), 4u);
    EXPECT_EQ(IdDokumentuWyboru(), 104);
}

TEST_F(Choice, LaunchContextOfTheRunByReport) {
    struct Case {
        int report;
        const char* context;
        const char* list;
        const char* run;
    };
    const Case cases[] = {
        {59, "QD_ZEST_DH", "", "StanDostaw_Rap(0) @"},
        {59, "STAN_MAG", "QD_ZEST_DM", "StanDostaw_Rap(0) @QD_ZEST_DM"},
        {47, "QD_WZ", "QD_ZEST_DM", "WZ_ZbiorczeRap(0,9) @QD_ZEST_DM"},
        {6, "QD_HistMag", "QD_ZEST_DM", "PRZYCHODYSUMARYCZNE_PRE(0) @QD_ZEST_DM"},
        {6, "QD_HistMag", "QD_ZEST_DH", "PRZYCHODYSUMARYCZNE_PRE(0) @QD_HistMag"},
        {11, "ANAL_SPRZ", "QD_ZEST_DM", "NajlepsiOdbiorcy_Rap(0,0) @ANAL_SPRZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.report) + " " + c.context + "/" + c.list);
        sql("delete from INTER_RAPORTMENU");
        attach(c.context, c.report, 1);
        calls.clear();
        choose("", c.context, c.list, 9);
        EXPECT_EQ(ran(), Strings{c.run});
    }
}

TEST_F(Choice, LinkedRoAndWarehouseDocuments) {
    attach("QD_WZ", 54, 1);
    choose("", "QD_WZ", "QD_ZEST_DM", 300);
    EXPECT_EQ(ran(), Strings{"RO_Rap(0,210) @QD_WZ"}) << "the document whose id_ro is 300";

    calls.clear();
    choose("answer", "QD_WZ", "QD_ZEST_DM", 301);
    EXPECT_TRUE(transcriptHas("Nie znaleziono dokumentu RO powiązanego z dokumentem magazynowym!"));
    EXPECT_TRUE(calls.empty());

    attach("QD_RO", 3, 1);
    choose("", "QD_RO", "", 210);
    EXPECT_EQ(ran(), Strings{"WZ_Rap(0,0,1,300) @QD_RO"});

    calls.clear();
    choose("answer", "QD_RO", "", 220);
    EXPECT_TRUE(
        transcriptHas("Nie znaleziono dokumentu magazynowego powiązanego z dokumentem RO!"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Choice, InvoiceFromTheTradeListGoesToTheFiscalPrinterFirst) {
    attach("QD_FV_S", 1, 1);
    struct Case {
        const char* name;
        double document;
        std::int32_t fiscalAnswer;
        bool reprintDenied;
        Strings fiscal;
        Strings run;
        const char* warning;
    };
    const Case cases[] = {
        {"printed fiscally: nothing else runs",
         104,
         1,
         false,
         {"XPRINTFISCALINVOICE(0,104)"},
         {},
         nullptr},
        {"not printed: the printout follows",
         104,
         0,
         false,
         {"XPRINTFISCALINVOICE(0,104)"},
         {"FakturaVAT_Rap(0,104) @QD_FV_S"},
         nullptr},
        {"the fraction is cut for the fiscal printer",
         104.75,
         0,
         false,
         {"XPRINTFISCALINVOICE(0,104)"},
         {"FakturaVAT_Rap(0,104.75) @QD_FV_S"},
         nullptr},
        {"held by another user",
         102,
         1,
         false,
         {},
         {},
         "Dokument został zablokowany przez innego użytkownika - brak możliwości fiskalizacji "
         "dokumentu!"},
        {"held by the user himself", 103, 1, false, {"XPRINTFISCALINVOICE(0,103)"}, {}, nullptr},
        {"reprint allowed",
         101,
         0,
         false,
         {"XPRINTFISCALINVOICE(0,101)"},
         {"FakturaVAT_Rap(0,101) @QD_FV_S"},
         nullptr},
        {"reprint refused: no fiscal attempt, the printout follows",
         101,
         1,
         true,
         {},
         {"FakturaVAT_Rap(0,101) @QD_FV_S"},
         "Brak uprawnień na ponowną fiskalizację dokumentu!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("delete from UPRAWNIENIE");
        if (c.reprintDenied) {
            denyFiscalReprint();
        }
        siblings::setFiscalInvoiceAnswer(c.fiscalAnswer);
        siblings::clearSiblingCalls();
        calls.clear();
        choose(c.warning ? "answer" : "", "QD_FV_S", "QD_ZEST_DH", c.document);
        EXPECT_EQ(siblingCallsOf("VRFPRN"), c.fiscal);
        EXPECT_EQ(ran(), c.run);
        if (c.warning) {
            EXPECT_TRUE(transcriptHas(c.warning));
        }
    }

    // Outside the trade list the fiscal printer is not asked.
    siblings::clearSiblingCalls();
    calls.clear();
    siblings::setFiscalInvoiceAnswer(1);
    choose("", "QD_FV_S", "", 104);
    EXPECT_TRUE(siblingCallsOf("VRFPRN").empty());
    EXPECT_EQ(ran(), Strings{"FakturaVAT_Rap(0,104) @QD_FV_S"});
}

TEST_F(Choice, ReceiptPrintsWhenTheFiscalPrinterLeavesItToThePrintout) {
    struct Case {
        const char* name;
        const char* context;
        double document;
        std::int32_t billAnswer;
        bool reprintDenied;
        Strings fiscal;
        Strings run;
        const char* warning;
    };
    const Case cases[] = {
        {"the default receipt printout skips every fiscal test",
         "QD_Paragon_S_Dom",
         102,
         1,
         true,
         {},
         {"Paragon_Rap(0,102) @QD_Paragon_S_Dom"},
         nullptr},
        {"fiscal printer leaves it to the report",
         "QD_Paragon_S",
         104,
         0,
         false,
         {"XPRINTFISCALBILL(0,104)"},
         {"Paragon_Rap(0,104) @QD_Paragon_S"},
         nullptr},
        {"fiscal printer printed it",
         "QD_Paragon_S",
         104,
         2,
         false,
         {"XPRINTFISCALBILL(0,104)"},
         {},
         nullptr},
        {"held by another user",
         "QD_Paragon_S",
         102,
         0,
         false,
         {},
         {},
         "Dokument został zablokowany przez innego użytkownika"},
        {"reprint refused: nothing prints",
         "QD_Paragon_S",
         101,
         0,
         true,
         {},
         {},
         "Brak uprawnień na ponowną fiskalizację dokumentu!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("delete from INTER_RAPORTMENU");
        sql("delete from UPRAWNIENIE");
        attach(c.context, 5, 1);
        if (c.reprintDenied) {
            denyFiscalReprint();
        }
        siblings::setFiscalBillAnswer(c.billAnswer);
        siblings::clearSiblingCalls();
        calls.clear();
        choose(c.warning ? "answer" : "", c.context, "", c.document);
        EXPECT_EQ(siblingCallsOf("VRFPRN"), c.fiscal);
        EXPECT_EQ(ran(), c.run);
        if (c.warning) {
            EXPECT_TRUE(transcriptHas(c.warning));
        }
    }
}

TEST_F(Choice, WarehousePrintoutsOfATradeDocumentRunOncePerWarehouseDocument) {
    attach("QD_ZEST_DH", 3, 1);
    attach("QD_ZEST_DH", 4, 2);
    // Each report reads through the thread's result channels itself.
    onCall = [](testing::ReportCallRecord&) {
        vorrun::runOn(db::VAX1(), "select 1");
        vorrun::ESQL("select 2");
    };
    choose("window \"Wybór raportu\"\nchoose ?List \"Dokument WZ\"\nkey Enter", "QD_FV_S",
           "QD_ZEST_DH", 104);
    EXPECT_EQ(ran(), (Strings{"WZ_Rap(0,0,1,201) @", "WZ_Rap(0,0,1,203) @"}));
    EXPECT_EQ(siblingCallsOf("VRFPRN"), Strings{"XPRINTFISCALINVOICE(0,104)"});

    calls.clear();
    choose("window \"Wybór raportu\"\nchoose ?List \"Dokument PZ\"\nkey Enter", "QD_Rachunek_S",
           "QD_ZEST_DH", 104);
    EXPECT_EQ(ran(), (Strings{"PZ_Rap(0,0,1,201) @", "PZ_Rap(0,0,1,203) @"}));

    // A trade document without warehouse documents prints nothing and says nothing.
    calls.clear();
    choose("window \"Wybór raportu\"\nchoose ?List \"Dokument WZ\"\nkey Enter", "QD_FV_S",
           "QD_ZEST_DH", 103);
    EXPECT_TRUE(calls.empty());

    // From another list the document itself is the warehouse document.
    attach("QD_WZ", 3, 1);
    choose("", "QD_WZ", "QD_ZEST_DM", 202);
    EXPECT_EQ(ran(), Strings{"WZ_Rap(0,0,1,202) @QD_WZ"});
}

TEST_F(Choice, OutsideRunnersAreHandedTheListContext) {
    attach("QD_FV_S", 80, 1);
    attach("QD_FV_S", 83, 2);
    attach("QD_ZEST_DH", 81, 3);
    const std::string tradeList =
        "Filtr=x.ID in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a)";

    choose("window \"Wybór raportu\"\nchoose ?List \"Analiza Crystal\"\nkey Enter", "QD_FV_S",
           "QD_ZEST_DH", 104);
    EXPECT_EQ(programs(), Strings{"Lumrex.exe"});
    EXPECT_NE(readFile(dir_ / "tovarix.ini").find(tradeList), std::string::npos);
    EXPECT_TRUE(calls.empty());

    choose("window \"Wybór raportu\"\nchoose ?List \"Serwer raportów\"\nkey Enter", "QD_FV_S",
           "QD_ZEST_DH", 104);
    EXPECT_EQ(programs(), (Strings{"Lumrex.exe", "Brelvox.exe"}));
    EXPECT_NE(readFile(dir_ / "TovarixRS.ini").find(tradeList), std::string::npos);

    // A Crystal row whose file is missing is only coloured: choosing it runs it.
    choose("window \"Wybór raportu\"\nchoose ?List \"Brakujący Crystal\"\nkey Enter", "QD_FV_S",
           "QD_ZEST_DH", 104);
    EXPECT_EQ(programs(), (Strings{"Lumrex.exe", "Brelvox.exe", "Lumrex.exe"}));
    EXPECT_EQ(siblingCallsOf("VRFPRN").size(), 3u) << "each went to the fiscal printer first";
    EXPECT_TRUE(calls.empty());
}

TEST_F(Choice, StatementsReachTheServerAsWritten) {
    attach("QD_FV_S", 3, 1);
    attach("QD_ZEST_DH", 5, 2);
    attach("QD_WZ", 54, 1);
    denyFiscalReprint();
    choose("window \"Wybór raportu\"\nchoose ?List \"Dokument WZ\"\nkey Enter", "QD_FV_S",
           "QD_ZEST_DH", 104);
    choose("", "QD_WZ", "O'Neil", 300);
    // Each statement once, written as the server gets it.
    const char* expected[] = {
        "select 1 from dokument_handlowy dh, typ_dokumentu_handlowego tdh  where "
        "dh.id_typu=tdh.id_typu and tdh.sygnatura='FN' and dh.id_dokumentu_handlowego=104",
        "select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik  from "
        "INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON (i.ID_RAPORTU "
        "= r.ID_RAPORTU) where i.ID_MENU='QD_FV_S' or i.ID_MENU='QD_ZEST_DH' order by "
        "i.KOLEJNOSC",
        "select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik  from "
        "INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON (i.ID_RAPORTU "
        "= r.ID_RAPORTU) where i.ID_MENU='QD_WZ' or i.ID_MENU='O''Neil' order by i.KOLEJNOSC",
        "select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=104 and "
        "(semafor is not null) AND (semafor <> 7)",
        "select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=104 and "
        "fiskalny_ok=1",
        "select id_dok_magazynowego from dokument_magazynowy with (nolock) where "
        "id_dokumentu_handlowego=104",
        "select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_ro=300",
    };
    for (const char* statement : expected) {
        EXPECT_EQ(
            std::count(connection_->statements.begin(), connection_->statements.end(), statement),
            1)
            << statement;
    }
    EXPECT_EQ(ran(),
              (Strings{"WZ_Rap(0,0,1,201) @", "WZ_Rap(0,0,1,203) @", "RO_Rap(0,210) @QD_WZ"}));
}

TEST_F(Choice, StocktakingPrintoutChosenInTheWindowDropsTheListsCondition) {
    temba::parametryRaportu().FILTRSQL = "+a.ID_MAGAZYNU=2";
    auto conditionSeen = [this]() {
        onCall = [](testing::ReportCallRecord& call) {
            call.extra = temba::parametryRaportu().FILTRSQL.str();
        };
    };
    conditionSeen();
    attach("QD_REM", 121, 1);
    choose("", "QD_REM", "QD_ZEST_DM", 5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].extra, "+a.ID_MAGAZYNU=2") << "taken unseen, the condition stays";

    attach("QD_REM", 11, 2);
    calls.clear();
    choose("window \"Wybór raportu\"\nchoose ?List \"Najlepsi odbiorcy\"\nkey Enter", "QD_REM",
           "QD_ZEST_DM", 5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].extra, "+a.ID_MAGAZYNU=2") << "another report keeps it";

    calls.clear();
    choose("window \"Wybór raportu\"\nchoose ?List \"Arkusz spisowy\"\nkey Enter", "QD_REM",
           "QD_ZEST_DH", 5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].extra, "+a.ID_MAGAZYNU=2") << "from another list it stays";

    calls.clear();
    choose("window \"Wybór raportu\"\nchoose ?List \"Arkusz spisowy\"\nkey Enter", "QD_REM",
           "QD_ZEST_DM", 5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].extra, "");
}

TEST_F(Choice, WindowRowsIconsColoursAndSortOrder) {
    attach("QD_ZEST_DH", 11, 5);
    attach("QD_FV_S", 80, 3);
    attach("QD_FV_S", 81, 3);
    attach("QD_ZEST_DH", 82, 1);
    attach("QD_FV_S", 83, 9);
    attach("QD_FV_S", 11, 7);  // attached to both contexts with another order: twice
    attach("QD_ZEST_DM", 6, 0);
    choose("window \"Wybór raportu\"\nkey Esc", "QD_FV_S", "QD_ZEST_DH", 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(screen_->sortOrder, "Wg porządku dodawania") << "a blank saved order";
    struct Expected {
        const char* name;
        const char* icon;
        std::int32_t k1, k2, k3, k4;
    };
    const Expected expected[] = {
        {"Kreator sprzedaży", "~tovarix.ico", 0, -1, -1, -1},
        {"Analiza Crystal", "~crystal.ico", 0, -1, -1, -1},
        {"Brakujący Crystal", "~crystal.ico", 0xC0C0C0, 0x0000FF, 0x0000FF, -1},
        {"Najlepsi odbiorcy", "~raport.ico", 0, -1, -1, -1},
        {"Najlepsi odbiorcy", "~raport.ico", 0, -1, -1, -1},
        {"Serwer raportów", "~repserv.ico", 0, -1, -1, -1},
    };
    ASSERT_EQ(screen_->rows.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        const win::Cell& cell = screen_->rows[k].at(0);
        EXPECT_EQ(cell.text, expected[k].name);
        EXPECT_EQ(cell.icon, expected[k].icon);
        EXPECT_EQ(cell.foreground, expected[k].k1);
        EXPECT_EQ(cell.background, expected[k].k2);
        EXPECT_EQ(cell.selectedForeground, expected[k].k3);
        EXPECT_EQ(cell.selectedBackground, expected[k].k4);
    }
    EXPECT_EQ(screen_->current, 1);
    EXPECT_FALSE(screen_->pictureHidden);

    // Sorted by name, kept for the next time; the highlighted report stays highlighted.
    choose(
        "window \"Wybór raportu\"\nchoose ?List \"Analiza Crystal\"\nchoose ?Sortowanie "
        "Alfabetycznie\nkey Esc",
        "QD_FV_S", "QD_ZEST_DH", 0);
    EXPECT_EQ(screen_->rows.at(0)[0].text, "Analiza Crystal");
    EXPECT_EQ(screen_->rows.at(1)[0].text, "Brakujący Crystal");
    EXPECT_EQ(screen_->rows.at(5)[0].text, "Serwer raportów");
    EXPECT_EQ(screen_->current, 1);
    EXPECT_EQ(vorrun::POBIERZPARAMETROKNA("WyborRaportu", "sortowanie"), "Alfabetycznie");

    vorrun::USTAWPARAMKONF("u", "TerminalGrafika", "Tak");
    choose("window \"Wybór raportu\"\nkey Esc", "QD_FV_S", "QD_ZEST_DH", 0);
    EXPECT_EQ(screen_->sortOrder, "Alfabetycznie");
    EXPECT_EQ(screen_->rows.at(0)[0].text, "Analiza Crystal");
    EXPECT_TRUE(screen_->pictureHidden);
}

TEST_F(Choice, WindowKeys) {
    attach("QD_FV_S", 11, 1);
    attach("QD_FV_S", 6, 2);
    temba::parametryRaportu().KONTEKST = "QD_FV_S";

    // F2 configures the highlighted report and the window stays; F6 goes to the sort list;
    // Ctrl+Shift+F12 opens the slot editor; a re-arming event is taken; a double click chooses.
    choose(
        "window \"Wybór raportu\"\nchoose ?List 2\nkey F2\nwindow \"Konfiguracja wydruku\"\n"
        "press ?CLOSE\nwindow \"Wybór raportu\"\nkey F6\nkey Ctrl+Shift+F12\n"
        "dblclick ?List 1",
        "QD_FV_S", "", 0);
    const Strings slots = siblingCallsOf("VORDEF");
    EXPECT_EQ(std::count(slots.begin(), slots.end(), "EDYTUJSLOTY(WYDRUKI,XGW)"), 1);
    EXPECT_EQ(screen_->focus, "?Sortowanie");
    EXPECT_EQ(ran(), Strings{"NajlepsiOdbiorcy_Rap(0,0) @QD_FV_S"});
    EXPECT_TRUE(transcriptHas("Konfiguracja wydruku"));

    // A finished report run re-arms the window.
    screen_ = std::make_shared<WatchingScreen>("window \"Wybór raportu\"\nselect ?List\nkey Esc");
    screen_->onChoiceWindow = [](win::Window& window) {
        if (window.extra()["rearmed"].empty()) {
            window.post(kRearmEvent);
        }
    };
    win::installScreen(screen_);
    calls.clear();
    WYBORRAPORTU("QD_FV_S");
    EXPECT_EQ(screen_->rearmed, "1");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace qv::framework
