// Group printing on the embedded database with a scripted user: which printout runs for which
// marked document (the report procedures registered with the dispatch record their calls, the
// user slots around each run name its report id), the launch context and the text key each run
// sees, the group-printing flag, and the batch's answer.

#include "framework/wydruk_grupowy/wydruk_grupowy.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/module.h"
#include "platform/vorrun/free_sql.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

using Strings = std::vector<std::string>;

// The scripted user, who also notes every window that opens and whether it showed.
class WatchingScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;

    void opened(const win::Window& window) override {
        windows.push_back(window.title() + (window.hidden() ? " (unseen)" : " (shown)"));
        win::ScriptedScreen::opened(window);
    }

    Strings windows;
};

class GroupPrinting : public testing::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        module_ = std::make_unique<app::LoadedModule>();
        sql("insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL) values (1, 'Faktura VAT', 0), "
            "(2, 'Korekta WZ', 0), (3, 'WZ', 0), (4, 'PZ', 0), (5, 'Paragon', 0), (15, 'MW', 0), "
            "(16, 'MP', 0), (23, 'Rachunek', 0), (26, 'Zlecenie', 0), (53, 'Korekta PZ', 0), "
            "(101, 'Nota', 0), (102, 'Wezwanie', 0), (111, 'KP/KW', 0), (112, 'Przelew', 0), "
            "(113, 'Kompensata', 0), (117, 'Wpłata', 0), (201, 'Zamówienie od odbiorcy', 0), "
            "(202, 'Zamówienie do dostawcy', 0)");
        // Whatever a run sees of the flag and the report parameters.
        onCall = [](testing::ReportCallRecord& call) {
            call.extra = "flag=" + std::to_string(app::outputState().TrybWydrukuGrupowego) +
                         " id=" + temba::parametryRaportu().ID_STRING.str();
        };
    }

    void TearDown() override {
        module_.reset();
        RunTest::TearDown();
    }

    void mark(std::uint8_t usage, const std::vector<int>& ids) {
        for (int id : ids) {
            sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (" + std::to_string(usage) +
                ", " + std::to_string(kUser) + ", " + std::to_string(id) + ")");
        }
    }

    void attach(std::string_view context, int report) {
        sql("insert into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC, AKTYWNY) values ('" +
            std::string(context) + "', " + std::to_string(report) + ", 1, 1)");
    }

    // The batch, with the user saying yes; the script must be used up and no window may wait
    // or show: the print-configuration window of each run opens unseen.
    std::uint8_t batch(std::uint8_t usage, const std::string& steps = "answer Yes") {
        auto screen = std::make_shared<WatchingScreen>(steps);
        win::installScreen(screen);
        const std::uint8_t answer = WYDRUKGRUPOWY(usage);
        EXPECT_EQ(screen->remaining(), 0u);
        for (const std::string& window : screen->windows) {
            EXPECT_TRUE(window.ends_with("(unseen)")) << window;
        }
        windows = screen->windows;
        return answer;
    }

    // Each run as its report id and document (from the user slot before it), the procedure
    // called and the launch context it saw.
    Strings runs() const {
        Strings out;
        std::size_t next = 0;
        for (const std::string& slot : siblings::siblingCallTexts("VORDEF")) {
            if (slot.starts_with("SLOTY_RUN(XGWW1,")) {
                const std::string what = slot.substr(slot.find(',') + 1);
                out.push_back(what.substr(0, what.size() - 1) + " " +
                              (next < calls.size() ? calls[next].text + " @" + calls[next].kontekst
                                                   : std::string("nothing")));
                ++next;
            }
        }
        return out;
    }

    std::unique_ptr<app::LoadedModule> module_;
    Strings windows;  // the windows the last batch opened
};

TEST_F(GroupPrinting, DecliningPrintsNothingAndLeavesTheFlag) {
    mark(kMarksTradeDocuments, {100});
    for (const char* answer : {"answer No", "answer"}) {
        SCOPED_TRACE(answer);
        auto screen = script(answer);
        EXPECT_EQ(WYDRUKGRUPOWY(kMarksTradeDocuments), 0);
        EXPECT_EQ(screen->remaining(), 0u);
        EXPECT_NE(screen->transcript().at(0).find(
                      "\"TOVARIX: Pytanie\": \"Czy chcesz wykonać grupowy wydruk zaznaczonych "
                      "dokumentów?\", buttons [Tak] [Nie]"),
                  std::string::npos)
            << screen->transcript().at(0);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(statementsContaining("zaznaczone").empty());
    EXPECT_EQ(app::outputState().TrybWydrukuGrupowego, 0);
}

TEST_F(GroupPrinting, AnUnknownUsageReadsTheMarksAndPrintsNothing) {
    mark(7, {10, 11});
    EXPECT_EQ(batch(7), 1);
    EXPECT_EQ(statementsContaining("select id from zaznaczone"),
              Strings{"select id from zaznaczone where uzycie=7 and id_sesji=7"});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(app::outputState().TrybWydrukuGrupowego, 0);
}

TEST_F(GroupPrinting, WarehouseDocumentsByKindInTheMarksOrder) {
    sql("insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, SYGNATURA, RODZAJ) values "
        "(1, 'WZ', 'Rozchód'), (2, 'PZ', 'Przychód'), (3, 'WZk', 'Korekta rozchodu'), "
        "(4, 'MW', 'MW'), (5, 'PZk', 'Korekta przychodu'), (6, 'MP', 'MP'), "
        "(7, 'SU', 'Sprzedaż usług'), (8, 'ZU', 'Zakup usług'), (9, 'X', 'Inwentaryzacja'), "
        "(10, 'WZ2', 'Rozchód  ')");
    sql("insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_TYPU) values (10, 1), (11, 2), "
        "(12, 3), (13, 4), (14, 5), (15, 6), (16, 7), (17, 8), (18, 9), (19, 10), (21, 5)");
    // 20 does not exist: skipped without a message, like the inventory (18).
    mark(kMarksWarehouseDocuments, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    // The list's own launch context, which only the corrections keep for their run.
    temba::parametryRaportu().KONTEKST = "QD_ZEST_DM";
    EXPECT_EQ(batch(kMarksWarehouseDocuments), 1);
    EXPECT_EQ(runs(), (Strings{
                          "3,0,10 WZ_Rap(0,0,1,10) @",
                          "4,0,11 PZ_Rap(0,0,1,11) @",
                          "2,0,12 PZ_Rap(0,0,1,12) @QD_WZk",
                          "15,0,13 WZ_Rap(0,0,1,13) @",
                          "53,0,14 PZ_Rap(0,0,1,14) @QD_PZk",
                          "16,0,15 PZ_Rap(0,0,1,15) @",
                          "3,0,16 WZ_Rap(0,0,1,16) @",
                          "4,0,17 PZ_Rap(0,0,1,17) @",
                          "3,0,19 WZ_Rap(0,0,1,19) @",
                          "53,0,21 PZ_Rap(0,0,1,21) @QD_PZk",
                      }));
    EXPECT_EQ(windows.size(), 10u);
    EXPECT_EQ(windows.at(0), "Drukuj (unseen)");
    for (const auto& call : calls) {
        EXPECT_EQ(call.extra, "flag=1 id=");
        // Printed at once, never previewed.
        EXPECT_EQ(call.text.substr(call.text.find('(') + 1, 1), "0");
    }
    // The launch context of the last document stays; the marks stay too.
    EXPECT_EQ(temba::parametryRaportu().KONTEKST.str(), "QD_PZk");
    auto marks = sqlite_->run("select count(*) from ZAZNACZONE where UZYCIE=1");
    ASSERT_TRUE(marks->next());
    EXPECT_EQ(marks->text(0), "12");
    EXPECT_EQ(app::outputState().TrybWydrukuGrupowego, 0);
}

TEST_F(GroupPrinting, FinancialDocumentsBySignature) {
    sql("insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, SYGNATURA) values (1, 'KP'), (2, 'KW'), "
        "(3, 'PW'), (4, 'BP'), (5, 'K'), (6, 'BW')");
    sql("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_TYPU) values (30, 1), "
        "(31, 2), (32, 3), (33, 4), (34, 5), (35, 6)");
    mark(kMarksFinancialDocuments, {30, 31, 32, 33, 34, 35});
    EXPECT_EQ(batch(kMarksFinancialDocuments), 1);
    EXPECT_EQ(runs(), (Strings{
                          "111,0,30 KPKW_Rap(0,30) @",
                          "111,0,31 KPKW_Rap(0,31) @",
                          "112,0,32 PrzelewWgTypu(0,32) @",
                          "117,0,33 PrzelewWgTypu(0,33) @",
                          "113,0,34 K_Rap(0,34) @",
                      }));
    Strings seen;
    for (const auto& call : calls) {
        seen.push_back(call.extra);
    }
    EXPECT_EQ(seen, (Strings{"flag=1 id=KP", "flag=1 id=KW", "flag=1 id=PW", "flag=1 id=BP",
                             "flag=1 id=K"}));
    // A signature that prints nothing is still handed over.
    EXPECT_EQ(temba::parametryRaportu().ID_STRING.str(), "BW");
}

TEST_F(GroupPrinting, TradeDocumentsByTheirDefaultLaunchContext) {
    attach("QD_FV_S_Dom", 1);
    attach("QD_FV_W_Dom", 1);
    attach("QD_Paragon_S_Dom", 5);
    sql("insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, SYGNATURA) values (1, 'FV'), (2, 'FW'), "
        "(3, 'FUE'), (4, 'FN'), (5, 'PR'), (6, 'RZ')");
    sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_TYPU) values (40, 1), "
        "(41, 2), (42, 3), (43, 4), (44, 5), (45, 6)");
    mark(kMarksTradeDocuments, {40, 41, 42, 43, 44, 45});
    EXPECT_EQ(batch(kMarksTradeDocuments), 1);
    // FW and FUE share one place; FN has none and is skipped without a word.
    EXPECT_EQ(runs(), (Strings{
                          "1,0,40 FakturaVAT_Rap(0,40) @QD_FV_S_Dom",
                          "1,0,41 FakturaVAT_Rap(0,41) @QD_FV_W_Dom",
                          "1,0,42 FakturaVAT_Rap(0,42) @QD_FV_W_Dom",
                          "5,0,44 Paragon_Rap(0,44) @QD_Paragon_S_Dom",
                          "23,0,45 FakturaVAT_Rap(0,45) @",
                      }));
    // The receipt's place prints without the fiscal printer.
    EXPECT_TRUE(siblings::siblingCallTexts("VRFPRN").empty());
}

TEST_F(GroupPrinting, SettlementsAndProductionOrders) {
    sql("insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_DOK, POZOSTALO) values (50, 'n', 0), "
        "(51, 'n', 12.5), (52, 'h', 0), (53, 'h', 0.01), (54, 'f', -3), (55, 'N', 9)");
    mark(kMarksSettlements, {50, 51, 52, 53, 54, 55, 56});
    EXPECT_EQ(batch(kMarksSettlements), 1);
    // An interest note prints even when nothing is left; any other settlement only while
    // something is ("N" is not "n"); 56 does not exist.
    EXPECT_EQ(runs(), (Strings{
                          "101,0,50 Nota_Rap(0,50) @",
                          "101,0,51 Nota_Rap(0,51) @",
                          "102,0,53 Wezwanie_Rap(0,53) @",
                          "102,0,55 Wezwanie_Rap(0,55) @",
                      }));

    calls.clear();
    siblings::clearSiblingCalls();
    mark(kMarksProductionOrders, {60});
    EXPECT_EQ(batch(kMarksProductionOrders), 1);
    EXPECT_EQ(runs(), Strings{"26,0,60 ZlecenieProdukcyjne_Rap(0,60) @"});
}

TEST_F(GroupPrinting, OrdersByTheirKindText) {
    attach("QZ_Zamowienia1_Dom", 201);
    attach("QZ_Zamowienia2_Dom", 202);
    sql("insert into ZAMOWIENIE (ID_ZAMOWIENIA, RODZAJ, NUMER) values (70, 'O', 'ZO 1/2026'), "
        "(71, 'D', 'ZD 7/2026'), (72, 'X', 'ZX 1/2026')");
    mark(kMarksOrders, {70, 71, 72, 73});
    EXPECT_EQ(batch(kMarksOrders), 1);
    EXPECT_EQ(runs(), (Strings{
                          "201,0,70 Zamowienie_od_odbiorcy(0) @QZ_Zamowienia1_Dom",
                          "202,0,71 Zamowienie_do_dostawcy(0) @QZ_Zamowienia2_Dom",
                      }));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].extra, "flag=1 id=ZO 1/2026");
    EXPECT_EQ(calls[1].extra, "flag=1 id=ZD 7/2026");
    // An order of another kind still leaves its number; one that is not there leaves nothing.
    EXPECT_EQ(temba::parametryRaportu().ID_STRING.str(), "ZX 1/2026");
}

TEST_F(GroupPrinting, TheReportsOfABatchMayUseEveryResultChannel) {
    sql("insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_DOK, POZOSTALO) values (50, 'n', 0), "
        "(51, 'n', 1), (52, 'n', 2)");
    mark(kMarksSettlements, {50, 51, 52});
    // Each printout reads its own rows through VAX, VAX1 and VAX2 and closes them.
    onCall = [](testing::ReportCallRecord&) {
        for (db::ResultChannel* channel : {&db::VAX(), &db::VAX1(), &db::VAX2()}) {
            ASSERT_TRUE(vorrun::runOn(*channel, "select ID_ROZRACHUNKU from ROZRACHUNEK"));
            while (vorrun::nextRow(*channel)) {
            }
            channel->close();
        }
    };
    EXPECT_EQ(batch(kMarksSettlements), 1);
    EXPECT_EQ(runs(), (Strings{"101,0,50 Nota_Rap(0,50) @", "101,0,51 Nota_Rap(0,51) @",
                               "101,0,52 Nota_Rap(0,52) @"}));
}

TEST_F(GroupPrinting, AFailingMarksStatementEndsTheBatchAtOnce) {
    sql("drop table ZAZNACZONE");
    EXPECT_EQ(batch(kMarksTradeDocuments), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(vorrun::ERRORCODE(), vorrun::kFileSystemError);
    EXPECT_EQ(app::outputState().TrybWydrukuGrupowego, 0);
}

TEST_F(GroupPrinting, TheFlagIsResetWhenARunThrows) {
    sql("insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, SYGNATURA) values (6, 'RZ')");
    sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_TYPU) values (45, 6), "
        "(46, 6)");
    mark(kMarksTradeDocuments, {45, 46});
    onCall = [](testing::ReportCallRecord&) { throw std::runtime_error("the printer is gone"); };
    auto screen = script("answer Yes");
    EXPECT_THROW(WYDRUKGRUPOWY(kMarksTradeDocuments), std::runtime_error);
    EXPECT_EQ(app::outputState().TrybWydrukuGrupowego, 0);
}

}  // namespace
}  // namespace qv::framework
