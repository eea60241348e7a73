// The option window of the register of issue documents (24) driven by the scripted user through
// the router on the embedded database: the fourteen keys in their order, the three checks, the
// signatures looked up by their first three characters (with "Rozchody" as the context word),
// the type list when none matches (chosen, or cancelled: 0 stored), "Wszystkie" clearing the
// signatures, and a saved variant shown again.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analyses/analyses.h"
#include "framework/routers/variant_routers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/support/option_window_fixture.h"

namespace qv::analyses {
namespace {

using qv::testing::KeyValues;

// Builds the whole list a saved variant is compared with, so a test names just the keys it changes
// and the rest are expected as "0". A name in changed that is not among the fourteen is dropped,
// so a misspelled one leaves its key expected as "0".
KeyValues keys(std::map<std::string, std::string> changed) {
    KeyValues out;
    // The sequence matters: the list is filled in this order and compared as a whole with what
    // stored() returns, so a key saved in another place fails the test.
    for (const char* k : {"ZapytajOKontrahenta", "ZapytajOGrupe", "Kontrahent", "IdKontrahenta",
                          "IdGrupy", "Dokumenty", "Status", "Sortowanie", "Syg1", "Syg2", "Syg3",
                          "Syg4", "Syg5", "ZerujZyskUslug"}) {
        out.emplace_back(k, changed.contains(k) ? changed.at(k) : "0");
    }
    return out;
}

// Each test gets a database with a few types, one contractor and one classification, drives the
// window through open(), then looks at GLOBALRESPONSE and the stored keys.
class ZestawDokMagWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_zestaw_dok_mag_war_");
        openDatabase();
        registerAnalyses();
        // Type 13 below belongs to company 2, so this setting decides which of the two "PAR" types
        // a lookup may find.
        temba::glo().ID_FIRMY = 1;
        // "PAR" exists twice on purpose, as 13 for company 2 and 14 for company 1. Ordered by
        // signature, company 1 has PAR (14), SU (12), WZK (11), which makes 14 the first row of
        // its type list.
        db_->execute(
            "insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA) values "
            "(11, 1, 'WZK', 'Wydanie'), (12, 1, 'SU', 'Usługi'), (13, 2, 'PAR', 'Obcy'), "
            "(14, 1, 'PAR', 'Paragon')");
        db_->execute(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (5, 1, "
            "'Beta')");
        db_->execute(
            "insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) "
            "values (3, 1, 'Hurt')");
    }

    // Opens the window of id 24 through the router and answers it with the script; the window's
    // values as it first waited.
    std::map<std::string, std::string> open(double& variant, const std::string& steps) {
        std::map<std::string, std::string> first;
        // The hook is set before the router call because the window runs inside that call. The
        // title check skips other windows, such as a pick list, and the empty check keeps the
        // first capture, so later steps of the script don't alter the returned values.
        script(steps).onWait = [&](win::Window& w) {
            if (first.empty() && w.title() == "Edycja wariantu") {
                first = parameterValues(w);
                for (const char* use :
                     {"?SYG1", "?SYG2", "?SYG3", "?NAZWAKONTRAHENTA", "?NAZWAGRUPY"}) {
                    // The signatures and the two names are read from their controls and added
                    // under the same "?" names, so a test finds them beside the parameters.
                    first[use] = w.control(w.feq(use)).value;
                }
            }
        };
        // variant goes in as 0 for a new variant or as the id of a saved one; after a completed
        // save the tests read the stored keys by it.
        name_ = framework::QD_WARIANTY(24, variant, "");
        return first;
    }

    std::string name_;
};

TEST_F(ZestawDokMagWarTest, ANewVariantSavesTheFourteenKeysInTheirOrder) {
    double variant = 0;
    const auto shown = open(variant, "type ?NAZWAWARIANTU \"Wszystko\"\npress ?OK\n");
    EXPECT_EQ(shown.at("?PAR:KONTRAHENT"), "0");
    EXPECT_EQ(shown.at("?PAR:DOKUMENTY"), "0");
    EXPECT_EQ(name_, "Wszystko");
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    EXPECT_EQ(stored(variant), keys({}));
}

// "WZK-dluga" is cut to "WZK" and stored as 11. Slot 3 is typed before slot 1 and slot 2 is left
// out, which shows that each entry fills its own key and that gaps are not closed up.
TEST_F(ZestawDokMagWarTest, SignaturesAreLookedUpByTheirFirstThreeCharacters) {
    double variant = 0;
    open(variant,
         "type ?NAZWAWARIANTU \"Wydania\"\npress ?DOKUMENTY:Radio1\ntype ?SYG3 \"WZK-dluga\"\n"
         "type ?SYG1 \"PAR\"\npress ?PAR:ZERUJZYSKUSLUG\npress ?SORTOWANIE:Radio1\n"
         "press ?STATUS:Radio2\npress ?OK\n");
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    // "PAR" is the company's own type (14), not the other company's.
    EXPECT_EQ(stored(variant), keys({{"Dokumenty", "1"},
                                     {"Status", "2"},
                                     {"Sortowanie", "1"},
                                     {"Syg1", "14"},
                                     {"Syg3", "11"},
                                     {"ZerujZyskUslug", "1"}}));
    EXPECT_EQ(temba::glo().KONTEKST, "Rozchody");

    // Opened again: the entries show the types' signatures.
    const auto shown = open(variant, "press ?CANCEL\n");
    EXPECT_EQ(shown.at("?SYG1"), "PAR");
    // Syg2 was stored as 0, and a 0 shows as an empty entry.
    EXPECT_EQ(shown.at("?SYG2"), "");
    EXPECT_EQ(shown.at("?SYG3"), "WZK");
}

TEST_F(ZestawDokMagWarTest, AnUnknownSignatureOpensTheTypeListAndACancelStoresNothing) {
    struct Case {
        const char* name;
        const char* picker;  // the steps in the type list
        const char* after;   // the steps after it
        // An empty value marks the cancelled case and selects the second branch of the loop.
        const char* syg2;
        const char* boxes;
    };
    const Case cases[] = {
        // The first type by signature is chosen.
        {"chosen", "press ?Select\n", "press ?OK\n", "14", ""},
        // Cancelled: 0 stored, so OK asks for a signature; the second OK still has none.
        {"cancelled", "press ?Close\n", "press ?OK\nanswer OK\npress ?CANCEL\n", "", "sygnatur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double variant = 0;
        // No type starts with "XYZ", so leaving the entry opens the list, and the script has to
        // answer that window before it goes on with the case's own steps.
        open(variant, std::string("type ?NAZWAWARIANTU \"Nowy\"\npress ?DOKUMENTY:Radio1\n"
                                  "type ?SYG2 \"XYZ\"\nwindow \"Typy dokumentów magazynowych\"\n") +
                          c.picker + c.after);
        if (c.syg2[0] != '\0') {
            ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
            EXPECT_EQ(byKey(variant).at("Syg2"), c.syg2);
        } else {
            // The refused OK leaves the window open, so the script ends it with ?CANCEL, and that
            // is the response seen here.
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
            EXPECT_NE(messageBoxes().find("Proszę wybrać sygnaturę dokumentu."), std::string::npos)
                << messageBoxes();
        }
    }
}

TEST_F(ZestawDokMagWarTest, TheChecksRefuseAMissingChoiceUnlessAskedBeforePrinting) {
    struct Case {
        const char* name;
        const char* steps;
        const char* message;  // empty: saved
    };
    // In the fourth case a classification is picked first, yet after the switch to Radio3 the same
    // message appears: a choice made for one mode doesn't count for another.
    const Case cases[] = {
        {"no contractor", "press ?KONTRAHENT:Radio1\npress ?OK\nanswer OK\npress ?CANCEL\n",
         "Proszę wybrać kontrahenta."},
        {"contractor asked for",
         "press ?KONTRAHENT:Radio1\npress ?PAR:ZAPYTAJOKONTRAHENTA\n"
         "press ?OK\n",
         ""},
        {"no classification", "press ?KONTRAHENT:Radio2\npress ?OK\nanswer OK\npress ?CANCEL\n",
         "Proszę wybrać grupę, klasyfikację kontrahenta."},
        {"classification chosen then price group",
         "press ?KONTRAHENT:Radio2\npress ?WYBIERZGRUPE\nwindow \"Klasyfikacje kontrahentów\"\n"
         "press ?Select\npress ?KONTRAHENT:Radio3\npress ?OK\nanswer OK\npress ?CANCEL\n",
         "Proszę wybrać grupę, klasyfikację kontrahenta."},
        {"no signature", "press ?DOKUMENTY:Radio1\npress ?OK\nanswer OK\npress ?CANCEL\n",
         "Proszę wybrać sygnaturę dokumentu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 0 gives each case a new variant, so nothing chosen in the case before is
        // carried over.
        double variant = 0;
        open(variant, std::string("type ?NAZWAWARIANTU \"Nowy\"\n") + c.steps);
        if (c.message[0] == '\0') {
            ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
            // IdKontrahenta stays "0" here: the contractor may be missing because
            // ZapytajOKontrahenta is set.
            EXPECT_EQ(stored(variant), keys({{"ZapytajOKontrahenta", "1"}, {"Kontrahent", "1"}}));
        } else {
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
            EXPECT_NE(messageBoxes().find(c.message), std::string::npos) << messageBoxes();
            EXPECT_NE(messageBoxes().find("TOVARIX:Ostrzeżenie"), std::string::npos);
        }
    }
}

// The stored variant starts with Dokumenty 1 and types 11 and 12. The script switches to Radio0,
// back to Radio1 and to Radio0 again, so the saved result is Dokumenty 0 with both signatures 0.
TEST_F(ZestawDokMagWarTest, WszystkieClearsTheSignaturesAndTheGroupIsKeptForItsMode) {
    double variant = savedVariant(24, {{"Kontrahent", "2"},
                                       {"IdGrupy", "3"},
                                       {"Dokumenty", "1"},
                                       {"Syg1", "11"},
                                       {"Syg2", "12"}});
    const auto shown = open(variant,
                            "type ?NAZWAWARIANTU \"Zapisany\"\npress ?DOKUMENTY:Radio0\n"
                            "press ?DOKUMENTY:Radio1\npress ?DOKUMENTY:Radio0\npress ?OK\n");
    EXPECT_EQ(shown.at("?NAZWAGRUPY"), "Hurt");
    // Still "SU", because the values were captured before the script's first press cleared the
    // entries.
    EXPECT_EQ(shown.at("?SYG2"), "SU");
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    const auto saved = byKey(variant);
    // Kontrahent is left at 2 throughout, so clearing the signatures must not touch the
    // classification.
    EXPECT_EQ(saved.at("IdGrupy"), "3");
    EXPECT_EQ(saved.at("Dokumenty"), "0");
    EXPECT_EQ(saved.at("Syg1"), "0");
    EXPECT_EQ(saved.at("Syg2"), "0");
}

}  // namespace
}  // namespace qv::analyses
