// Variant editing through EDYCJAWARIANTU and the four routers: which window opens for which
// report id, what it is given, what comes back and when. The option windows of the other
// subsystems do not exist yet; recording windows stand in for them under the tables' names.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/routers/option_window_registry.h"
#include "framework/routers/option_window_tables.h"
#include "framework/routers/variant_routers.h"
#include "platform/temba/error_class.h"
#include "platform/temba/file_manager.h"
#include "tests/framework_routers/routers_fixture.h"

namespace qv::framework {
namespace {

// What a recording window was asked.
struct Call {
    std::string window;
    double reportId = 0;
    double variantId = 0;
    std::string name;
};

// Stands in for every option window the tables name while a test runs, and puts back what was
// registered before. Each window records its call, leaves `response` in GLOBALRESPONSE, sets the
// variant id to `savedId` (a saved new variant) and returns `answer`.
class RecordingWindows {
  public:
    RecordingWindows() {
        for (const OptionWindowName& w : allOptionWindows()) {
            std::string name(w.name);
            if (w.byValue) {
                previous_[name] = registerOptionWindowByValue(
                    name, [this, name](double report, double id, std::string_view variantName) {
                        return record(name, report, id, variantName);
                    });
            } else {
                previous_[name] = registerOptionWindow(
                    name, [this, name](double report, double& id, std::string_view variantName) {
                        std::string result = record(name, report, id, variantName);
                        id = savedId;
                        return result;
                    });
            }
        }
    }
    ~RecordingWindows() {
        for (auto& [name, window] : previous_) {
            registerOptionWindow(name, std::move(window));
        }
    }

    std::vector<Call> calls;
    int response = temba::RequestCompleted;
    double savedId = 77;
    std::string answer = "Zapisany";

  private:
    std::string record(const std::string& name, double report, double id,
                       std::string_view variantName) {
        calls.push_back({name, report, id, std::string(variantName)});
        temba::GLOBALRESPONSE = response;
        return answer;
    }

    std::map<std::string, OptionWindow> previous_;
};

class VariantEditing : public testing::RoutersTest {
  protected:
    RecordingWindows windows;
};

// Every id of the four tables, the ids of each family without a window, the range ends and ids
// outside 1-400. The window is empty where nothing may open.
struct Case {
    double reportId;
    std::string_view window;
    bool byValue = false;
};

const Case Cases[] = {
    // QD
    {1, "FakturaVAT_War"},
    {23, "FakturaVAT_War"},
    {48, "FakturaVAT_War"},
    {2, "WZK_WAR"},
    {3, "WZ_War"},
    {56, "WZ_War"},
    {15, "WZ_War"},
    {54, "RO_War"},
    {4, "PZ_War"},
    {53, "PZ_War"},
    {57, "PZ_War"},
    {58, "PZ_War"},
    {16, "PZ_War"},
    {6, "PrzychSum_War"},
    {18, "PrzychSum_War"},
    {59, "PrzychSum_War"},
    {7, "RozchSum_War", true},
    {19, "RozchSum_War", true},
    {8, "ZestIloscWart_War"},
    {20, "ZestIloscWart_War"},
    {9, "RejestrZakupu_War"},
    {10, "RejestrSprzedazy_War", true},
    {11, "NajlepsiOdbiorcy_War"},
    {52, "NajlepsiOdbiorcy_War"},
    {12, "WykazDokMag_War", true},
    {14, "FakturaVATKor_War"},
    {49, "FakturaVATKor_War"},
    {17, "Wyniki_War"},
    {21, "StanMagazynu_War"},
    {22, "Zwroty_Rap"},
    {24, "ZestawDokMag_War"},
    {25, "RejestrDoVemora_War", true},
    {26, "ZlecenieProdukcyjne_War"},
    {34, "REJESTRDORAKSA_WAR", true},
    {45, "FakturaVAT_RR_War"},
    {46, "FakturaVAT_RR_Kor_War"},
    {47, "WZ_ZbiorczeWar"},
    {50, "AnalizaPlynnosci_War"},
    {60, "WykazFak_RR_War"},
    {5, ""},
    {13, ""},
    {27, ""},
    {36, ""},
    {30, ""},
    {100, ""},
    // QF
    {101, "Nota_War"},
    {102, "Wezwanie_War"},
    {104, "SaldaRozliczWariantOkno"},
    {111, "KPKW_War"},
    {112, "Przelew_War"},
    {117, "Przelew_War"},
    {115, "RapKasBank_War"},
    {116, "RapKasBank_War"},
    {121, "Remanent_War"},
    {122, "Remanent_War"},
    {123, "Remanent_War"},
    {152, "Ranking_War"},
    {153, "Obrot_Pracownika_War"},
    {154, "ListaKontrahentow_War"},
    {190, "Przecena_War"},
    {103, ""},
    {105, ""},
    {106, ""},
    {113, ""},
    {114, ""},
    {118, ""},
    {131, ""},
    {151, ""},
    {155, ""},
    {200, ""},
    // QZ: the general order window for all but the pro-forma ids and the check journal
    {201, "QZ_WariantyOkno"},
    {202, "QZ_WariantyOkno"},
    {203, "ProFormaWariantOkno"},
    {204, "QZ_WariantyOkno"},
    {205, "ProFormaWariantOkno"},
    {206, "QZ_WariantyOkno"},
    {207, "QZ_WariantyOkno"},
    {208, "QZ_WariantyOkno"},
    {209, "QZ_WariantyOkno"},
    {210, "RaportKontroliSystemu_War"},
    {250, "QZ_WariantyOkno"},
    {300, "QZ_WariantyOkno"},
    // VR
    {310, "RankingTowarow_War", true},
    {301, ""},
    {302, ""},
    {400, ""},
    // outside every range
    {0, ""},
    {-1, ""},
    {401, ""},
    {100.5, ""},
    {200.5, ""},
    {1000, ""},
};

TEST_F(VariantEditing, EachIdOpensItsFamilysWindowWithTheVariant) {
    sql("insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (5, 1, 'Kwartalny')");
    for (const Case& c : Cases) {
        SCOPED_TRACE("report " + std::to_string(c.reportId));
        windows.calls.clear();
        temba::GLOBALRESPONSE = 0;
        double variantId = 5;
        std::string name = EDYCJAWARIANTU(c.reportId, variantId);
        if (c.window.empty()) {
            EXPECT_TRUE(windows.calls.empty()) << windows.calls.front().window;
            EXPECT_EQ(name, "");
            EXPECT_EQ(variantId, 5);
            continue;
        }
        ASSERT_EQ(windows.calls.size(), 1u);
        const Call& call = windows.calls.front();
        EXPECT_EQ(call.window, c.window);
        EXPECT_EQ(call.reportId, c.reportId);
        EXPECT_EQ(call.variantId, 5);
        EXPECT_EQ(call.name, "Kwartalny") << "the window starts from the saved name";
        EXPECT_EQ(name, "Zapisany");
        EXPECT_EQ(variantId, c.byValue ? 5 : 77)
            << "only a window taking the id by reference hands a saved id back";
    }
}

TEST_F(VariantEditing, RoutersAnswerDirectlyForTheirOwnTables) {
    double variantId = 0;
    EXPECT_EQ(QZ_WARIANTY(208, variantId, "Stan"), "Zapisany");
    EXPECT_EQ(QZ_WARIANTY(5, variantId, ""), "Zapisany") << "any id reaching QZ has a window";
    EXPECT_EQ(QD_WARIANTY(13, variantId, "Stan"), "");
    EXPECT_EQ(QF_WARIANTY(17, variantId, "Stan"), "") << "a QD id is not in the QF table";
    EXPECT_EQ(VR_WARIANTY(303, variantId, "Stan"), "");
    ASSERT_EQ(windows.calls.size(), 2u);
    EXPECT_EQ(windows.calls[0].window, "QZ_WariantyOkno");
    EXPECT_EQ(windows.calls[0].name, "Stan");
    EXPECT_EQ(windows.calls[1].window, "QZ_WariantyOkno");
}

TEST_F(VariantEditing, NameComesBackOnlyWhenTheWindowSaved) {
    sql("insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (5, 17, 'Kwartalny')");
    struct {
        double variantId;
        int response;
        std::string_view startName;
        std::string_view result;
    } const cases[] = {
        {5, temba::RequestCompleted, "Kwartalny", "Zapisany"},
        {5, temba::RequestCancelled, "Kwartalny", ""},
        {0, temba::RequestCompleted, "", "Zapisany"},  // a new variant starts without a name
        {0, temba::RequestCancelled, "", ""},
        {999, temba::RequestCompleted, "", "Zapisany"},  // no longer saved: no stale name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.variantId) + "/" + std::to_string(c.response));
        windows.calls.clear();
        windows.response = c.response;
        double variantId = c.variantId;
        EXPECT_EQ(EDYCJAWARIANTU(17, variantId), c.result);
        ASSERT_EQ(windows.calls.size(), 1u);
        EXPECT_EQ(windows.calls[0].name, c.startName);
        EXPECT_EQ(windows.calls[0].variantId, c.variantId);
        EXPECT_EQ(temba::GLOBALRESPONSE, c.response);
    }
}

TEST_F(VariantEditing, IdsOutsideTheRangesKeepTheResponse) {
    sql("insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (5, 401, 'Kwartalny')");
    for (int before : {0, temba::RequestCompleted, temba::RequestCancelled}) {
        temba::GLOBALRESPONSE = before;
        double variantId = 5;
        std::string name = EDYCJAWARIANTU(401, variantId);
        EXPECT_EQ(temba::GLOBALRESPONSE, before);
        // With a completed response left from before, the variant's own name comes back.
        EXPECT_EQ(name, before == temba::RequestCompleted ? "Kwartalny" : "");
    }
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(VariantEditing, WindowNotRegisteredYetIsLikeNoWindow) {
    OptionWindow wyniki = registerOptionWindow("Wyniki_War", {});
    EXPECT_FALSE(optionWindowRegistered("Wyniki_War"));
    temba::GLOBALRESPONSE = temba::RequestCompleted;
    double variantId = 5;
    EXPECT_EQ(EDYCJAWARIANTU(17, variantId), "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variantId, 5);
    EXPECT_TRUE(windows.calls.empty());
    registerOptionWindow("Wyniki_War", std::move(wyniki));
    EXPECT_EQ(EDYCJAWARIANTU(17, variantId), "Zapisany");
}

TEST_F(VariantEditing, ReturnedNameIsCutToFiftyCharacters) {
    windows.answer = std::string(45, 'x') + "źćżółąęńś";
    double variantId = 0;
    EXPECT_EQ(QD_WARIANTY(17, variantId, ""), std::string(45, 'x') + "źćżół");
    EXPECT_EQ(EDYCJAWARIANTU(17, variantId), std::string(45, 'x') + "źćżół");
}

TEST_F(VariantEditing, UnreadableVariantOpensNoWindowAndReportsTheError) {
    temba::ErrorClass errors;
    errors.Init();
    temba::accessObject("WARIANT").SETERRORS(&errors);
    sql("drop table WARIANT");
    auto screen = script("answer");
    temba::GLOBALRESPONSE = temba::RequestCompleted;
    double variantId = 5;
    EXPECT_EQ(EDYCJAWARIANTU(17, variantId), "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_TRUE(windows.calls.empty());
    ASSERT_EQ(errors.history().size(), 1u);
    EXPECT_EQ(errors.history()[0].file, "WARIANT");
    EXPECT_NE(errors.history()[0].message.find("WARIANT"), std::string::npos)
        << errors.history()[0].message;
    temba::accessObject("WARIANT").SETERRORS(nullptr);
}

TEST(OptionWindowRegistry, RefusesNamesAndFormsTheTablesDoNotGive) {
    auto byReference = [](double, double&, std::string_view) { return std::string(); };
    auto byValue = [](double, double, std::string_view) { return std::string(); };
    EXPECT_THROW(registerOptionWindow("Nieznane_War", byReference), std::invalid_argument);
    EXPECT_THROW(registerOptionWindow("wyniki_war", byReference), std::invalid_argument)
        << "names compare exactly";
    EXPECT_THROW(registerOptionWindowByValue("Wyniki_War", byValue), std::invalid_argument)
        << "a by-value window would lose the saved id";
    EXPECT_FALSE(optionWindowRegistered("Wyniki_War"));
}

TEST_F(VariantEditing, ByValueWindowKeepsTheCallersIdWhateverItsForm) {
    // Registered in the by-reference form, the goods ranking's window still gets a copy.
    OptionWindow previous =
        registerOptionWindow("RankingTowarow_War", [](double, double& id, std::string_view) {
            id = 123;
            temba::GLOBALRESPONSE = temba::RequestCompleted;
            return std::string("Ranking");
        });
    double variantId = 0;
    EXPECT_EQ(EDYCJAWARIANTU(310, variantId), "Ranking");
    EXPECT_EQ(variantId, 0);
    registerOptionWindow("RankingTowarow_War", std::move(previous));
}

}  // namespace
}  // namespace qv::framework
