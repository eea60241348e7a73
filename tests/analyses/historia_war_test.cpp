// The receipt and issue history option windows (6, 18, 59; 7, 19) driven by the scripted user
// through the router on the embedded database: what a new variant shows and the eighteen keys
// in their saving order, the state of deliveries kept at the detailed level, the levels and
// their grouping, the contractor limit and its two refusals, the price basis, the signatures
// with their lookup and GLO:KONTEKST, the category, and where the two windows differ.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/analyses.h"
#include "framework/routers/variant_routers.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/support/option_window_fixture.h"

namespace qv::analyses {
namespace {

using qv::testing::KeyValues;

// What one control shows at a moment: its value and whether it can be used.
struct Shown {
    std::string value;
    bool enabled = false;
    std::string text;
};
using Snapshot = std::map<std::string, Shown>;

// The real database, with the category names' statements written down.
class RecordingConnection : public db::Connection {
  public:
    explicit RecordingConnection(std::shared_ptr<db::SqliteConnection> db) : db_(std::move(db)) {}
    std::unique_ptr<db::Cursor> run(std::string_view sql) override {
        if (sql.find("kategoria_artykulu") != std::string_view::npos) {
            categoryQueries.emplace_back(sql);
        }
        return db_->run(sql);
    }
    long long execute(std::string_view sql) override { return db_->execute(sql); }
    std::vector<std::string> categoryQueries;

  private:
    std::shared_ptr<db::SqliteConnection> db_;
};

// The keys of a new variant as saved: every key in the saving order, "IdCeny" before "IdGrupy".
KeyValues newVariantKeys() {
    return {{"Szczegoly", "0"},     {"GrupujWKategorie", "1"},
            {"GrupujCenami", "0"},  {"BruttoNetto", "0"},
            {"ZakupSprzedaz", "0"}, {"ZapytajOKontrahenta", "0"},
            {"ZapytajOGrupe", "0"}, {"Dostawca", "0"},
            {"IdKontrahenta", "0"}, {"IdCeny", "0"},
            {"IdGrupy", "0"},       {"ZapytajOCene", "0"},
            {"IdKategorii", "0"},   {"Fakturowane", "0"},
            {"Syg1", ""},           {"Syg2", ""},
            {"Syg3", ""},           {"Syg4", ""}};
}

class HistoriaWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_historia_war_");
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_MAGAZYNU = 3;
        temba::glo().ID_UZYTKOWNIKA = 1;
        openDatabase();
        registerAnalyses();
        db_->execute(
            "insert into CENA (ID_FIRMY, ID_CENY, NAZWA, ZAZNACZONA) values (1, 1, 'Hurtowa', 0), "
            "(1, 2, 'Detaliczna', 0), (2, 3, 'Obca', 0)");
        db_->execute(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ZABLOKOWANY, BLOKOWANIE, "
            "SEMAFOR) values (11, 1, 'Alfa', 0, 0, 0), (12, 1, 'Beta', 0, 0, 0)");
        db_->execute(
            "insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values "
            "(21, 1, 'Hurtownie')");
        db_->execute(
            "insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA, RABAT) values "
            "(31, 1, 'Stali klienci', 0)");
        db_->execute(
            "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values "
            "(3, 1, 'GŁ', 'Główny')");
        db_->execute(
            "insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, ID_NADRZEDNEJ, NAZWA) values "
            "(41, 1, null, 'Napoje gazowane i niegazowane w butelkach')");
        db_->execute(
            "insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, RODZAJ) "
            "values (1, 1, 'PZ', 'Przyjęcie zewnętrzne', 'Przychód'), "
            "(2, 1, 'WZ', 'Wydanie zewnętrzne', 'Rozchód'), "
            "(3, 2, 'XX', 'Obcy dokument', 'Rozchód')");
        recording_ = std::make_shared<RecordingConnection>(db_);
        db::setCurrentConnection(recording_);
        vorrun::INICJUJWARIANT(0, 0);
        siblings::clearSiblingCalls();
    }

    // Opens the report's window through the router on the variant and answers it with the
    // script, keeping what the history window showed, where its focus was and what
    // GLO:KONTEKST held each time it waited; the name it returns.
    std::string open(double report, double& variant, const std::string& steps) {
        seen_.clear();
        focus_.clear();
        kontekst_.clear();
        script(steps).onWait = [this](win::Window& w) {
            if (w.title() != "Edycja wariantu") {
                return;
            }
            Snapshot shown;
            for (int feq : w.fields()) {
                const win::Control& c = w.control(feq);
                shown[c.use] = {c.value, w.enabled(feq), c.text};
            }
            seen_.push_back(std::move(shown));
            focus_.push_back(w.focus() ? w.control(w.focus()).use : "");
            kontekst_.push_back(temba::glo().KONTEKST);
        };
        return framework::EDYCJAWARIANTU(report, variant);
    }

    // The id of a report's variant of that name (the issue window keeps a new id to itself).
    std::string variantNamed(double report, const std::string& name) {
        auto cursor =
            db_->run("select ID_WARIANTU from WARIANT where ID_RAPORTU=" +
                     std::to_string(static_cast<int>(report)) + " and NAZWA='" + name + "'");
        return cursor->next() ? cursor->text(0) : "";
    }
    KeyValues storedNamed(double report, const std::string& name) {
        const std::string id = variantNamed(report, name);
        return id.empty() ? KeyValues{} : stored(std::stod(id));
    }

    std::shared_ptr<RecordingConnection> recording_;
    std::vector<Snapshot> seen_;
    std::vector<std::string> focus_;
    std::vector<std::string> kontekst_;
};

TEST_F(HistoriaWarTest, ANewVariantOpensAtTheDetailedLevelAndSavesTheKeysInTheirOrder) {
    for (double report : {6.0, 18.0, 7.0, 19.0}) {
        SCOPED_TRACE(report);
        double variant = 0;
        const std::string name = "Nowy " + std::to_string(static_cast<int>(report));
        EXPECT_EQ(open(report, variant, "type ?NAZWAWARIANTU \"" + name + "\"\npress ?OK\n"), name);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        ASSERT_FALSE(seen_.empty());
        const Snapshot& first = seen_.front();
        EXPECT_EQ(first.at("?PAR:SZCZEGOLY").value, "0");
        EXPECT_EQ(first.at("?PAR:GRUPUJWKATEGORIE2").value, "1");  // "po kategoriach"
        EXPECT_FALSE(first.at("?PAR:GRUPUJWKATEGORIE").enabled);
        EXPECT_EQ(first.at("?PAR:BRUTTONETTO").value, "0");
        EXPECT_EQ(first.at("?PAR:ZAKUPSPRZEDAZ").value, "0");
        EXPECT_FALSE(first.at("?NAZWACENY").enabled);
        EXPECT_EQ(first.at("?PAR:DOSTAWCA").value, "0");
        EXPECT_FALSE(first.at("?BUTTON5").enabled);
        EXPECT_FALSE(first.at("?BUTTON6").enabled);
        EXPECT_EQ(first.at("?L_DOKUMENTY").value, "0");  // "Wszystkie"
        EXPECT_TRUE(first.at("?L_DOKUMENTY").enabled);
        EXPECT_FALSE(first.at("?PAR:SYG1").enabled);
        EXPECT_EQ(first.at("?C_KATEGORIA").value, "0");
        EXPECT_FALSE(first.at("?BUTTONK").enabled);
        // Every level can be chosen.
        EXPECT_TRUE(first.at("?SZCZEGOLY:Radio2").enabled);
        EXPECT_TRUE(first.at("?SZCZEGOLY:Radio1").enabled);
        EXPECT_EQ(storedNamed(report, name), newVariantKeys());
        // The receipt window hands the new id back, the issue window keeps it.
        if (report == 6 || report == 18) {
            EXPECT_EQ(std::to_string(static_cast<int>(variant)), variantNamed(report, name));
        } else {
            EXPECT_EQ(variant, 0);
        }
    }
}

// The state of deliveries always runs at the detailed level: the window shows level 0 whatever
// the variant holds, and the other two levels and the grouping box cannot be chosen. The
// receipt history's own ids keep the level.
TEST_F(HistoriaWarTest, TheStateOfDeliveriesKeepsTheDetailedLevel) {
    // "GrupujCenami" has no control: it is saved back as it was read.
    const KeyValues keys = {
        {"Szczegoly", "1"}, {"GrupujWKategorie", "0"}, {"GrupujCenami", "1"}, {"Fakturowane", "1"}};
    double variant59 = savedVariant(59, keys);
    double variant6 = savedVariant(6, keys);

    open(59, variant59, "press ?OK\n");
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_[0].at("?PAR:SZCZEGOLY").value, "0");
    EXPECT_FALSE(seen_[0].at("?SZCZEGOLY:Radio2").enabled);
    EXPECT_FALSE(seen_[0].at("?SZCZEGOLY:Radio1").enabled);
    EXPECT_TRUE(seen_[0].at("?SZCZEGOLY:Radio0").enabled);
    EXPECT_FALSE(seen_[0].at("?PAR:GRUPUJWKATEGORIE").enabled);
    EXPECT_EQ(seen_[0].at("?PAR:GRUPUJWKATEGORIE2").value, "1");
    EXPECT_TRUE(seen_[0].at("?L_DOKUMENTY").enabled);
    auto saved = byKey(variant59);
    EXPECT_EQ(saved["Szczegoly"], "0");
    EXPECT_EQ(saved["GrupujWKategorie"], "1");
    EXPECT_EQ(saved["Fakturowane"], "1");
    EXPECT_EQ(saved["GrupujCenami"], "1");

    open(6, variant6, "press ?OK\n");
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_[0].at("?PAR:SZCZEGOLY").value, "1");
    EXPECT_TRUE(seen_[0].at("?SZCZEGOLY:Radio2").enabled);
    EXPECT_TRUE(seen_[0].at("?PAR:GRUPUJWKATEGORIE").enabled);
    EXPECT_FALSE(seen_[0].at("?PAR:GRUPUJWKATEGORIE2").enabled);
    EXPECT_EQ(byKey(variant6)["Szczegoly"], "1");
}

// What "GrupujWKategorie" holds after each level and grouping, and the signatures kept only at
// the detailed level.
TEST_F(HistoriaWarTest, TheLevelDecidesTheGroupingAndTheSignatures) {
    const struct {
        const char* name;
        const char* steps;
        const char* grupuj;
        const char* syg1;
    } cases[] = {
        {"detailed by contractor", "press ?GRUPUJWKATEGORIE2:Radio2\n", "2", "PZ"},
        {"detailed by category", "", "1", "PZ"},
        {"articles grouped", "press ?SZCZEGOLY:Radio1\npress ?PAR:GRUPUJWKATEGORIE\n", "1", ""},
        {"articles not grouped", "press ?SZCZEGOLY:Radio1\n", "0", ""},
        {"categories only",
         "press ?SZCZEGOLY:Radio1\npress ?PAR:GRUPUJWKATEGORIE\n"
         "press ?SZCZEGOLY:Radio2\n",
         "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (double report : {6.0, 7.0}) {
            SCOPED_TRACE(report);
            const double variant = savedVariant(report, c.name, {{"Syg1", "PZ"}, {"Syg2", "WZ"}});
            double opened = variant;
            open(report, opened, std::string(c.steps) + "press ?OK\n");
            ASSERT_FALSE(seen_.empty());
            // Saved signatures open the signature group at the detailed level.
            EXPECT_EQ(seen_[0].at("?L_DOKUMENTY").value, "1");
            EXPECT_TRUE(seen_[0].at("?PAR:SYG1").enabled);
            auto saved = byKey(variant);
            EXPECT_EQ(saved["GrupujWKategorie"], c.grupuj);
            EXPECT_EQ(saved["Syg1"], c.syg1);
            EXPECT_EQ(saved["Syg2"], std::string(c.syg1).empty() ? "" : "WZ");
        }
    }
}

// "Wszystkie" empties the signatures and closes their group.
TEST_F(HistoriaWarTest, AllDocumentsEmptyTheSignatures) {
    double variant = savedVariant(6, {{"Syg1", "PZ"}, {"Syg3", "WZ"}});
    open(6, variant, "press ?L_DOKUMENTY:Radio0\npress ?OK\n");
    ASSERT_GE(seen_.size(), 2u);
    EXPECT_FALSE(seen_[1].at("?PAR:SYG1").enabled);
    EXPECT_EQ(seen_[1].at("?PAR:SYG3").value, "");
    EXPECT_EQ(byKey(variant)["Syg1"], "");
    EXPECT_EQ(byKey(variant)["Syg3"], "");
}

// A contractor limit without its contractor or group is refused, with the focus on the button
// that chooses it; asking before printing saves the id 0. The receipt window warns through
// MSG_OSTRZEZENIE, the issue window in a box of its own title.
TEST_F(HistoriaWarTest, AContractorLimitNeedsItsChoiceOrTheQuestion) {
    const struct {
        const char* radio;
        const char* question;
        const char* message;
        const char* focus;
    } limits[] = {
        {"?DOSTAWCA:Radio1", "?PAR:ZAPYTAJOKONTRAHENTA", "Proszę wybrać kontrahenta.", "?BUTTON5"},
        {"?DOSTAWCA:Radio2", "?PAR:ZAPYTAJOGRUPE", "Proszę wybrać grupę, klasyfikację kontrahenta.",
         "?BUTTON6"},
        {"?DOSTAWCA:Radio3", "?PAR:ZAPYTAJOGRUPE", "Proszę wybrać grupę, klasyfikację kontrahenta.",
         "?BUTTON6"},
    };
    const struct {
        double report;
        const char* title;
    } windows[] = {{6, "TOVARIX: Ostrzeżenie"}, {7, "TOVARIX:Ostrzeżenie"}};
    for (const auto& w : windows) {
        for (const auto& l : limits) {
            SCOPED_TRACE(std::to_string(w.report) + l.radio);
            double variant = savedVariant(w.report, l.radio, {});
            open(w.report, variant,
                 std::string("press ") + l.radio + "\npress ?OK\nanswer\npress " + l.question +
                     "\npress ?OK\n");
            EXPECT_EQ(messageBoxes(), "message box \"" + std::string(w.title) + "\": \"" +
                                          l.message + "\", buttons [OK] -> OK\n");
            ASSERT_GE(focus_.size(), 3u);
            EXPECT_EQ(focus_[2], l.focus);
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
            auto saved = byKey(variant);
            EXPECT_EQ(saved["IdKontrahenta"], "0");
            EXPECT_EQ(saved["IdGrupy"], "0");
            EXPECT_EQ(saved["Dostawca"], std::string(1, l.radio[std::string(l.radio).size() - 1]));
        }
    }
}

// The classification, the price group and the contractor chosen through their lookups; a new
// limit clears the group chosen before, and a saved one shows its name again.
TEST_F(HistoriaWarTest, TheContractorLimitTakesItsChoiceAndClearsTheOtherOnes) {
    double variant = 0;
    open(6, variant,
         "type ?NAZWAWARIANTU Grupy\n"
         "press ?DOSTAWCA:Radio2\npress ?BUTTON6\nchoose ?Browse Hurtownie\npress ?Select\n"
         "press ?DOSTAWCA:Radio3\n"
         "press ?BUTTON6\nchoose ?Browse \"Stali klienci\"\npress ?Select\npress ?OK\n");
    ASSERT_GE(seen_.size(), 6u);
    EXPECT_EQ(seen_[3].at("?NAZWAGRUPY").value, "Hurtownie");
    EXPECT_EQ(seen_[4].at("?NAZWAGRUPY").value, "");  // cleared by the new limit
    EXPECT_EQ(seen_[5].at("?NAZWAGRUPY").value, "Stali klienci");
    auto saved = byKey(variant);
    EXPECT_EQ(saved["Dostawca"], "3");
    EXPECT_EQ(saved["IdGrupy"], "31");

    double classified = savedVariant(7, {{"Dostawca", "2"}, {"IdGrupy", "21"}});
    open(7, classified,
         "press ?DOSTAWCA:Radio1\npress ?BUTTON5\nwindow Kontrahenci\nchoose ?Browse 2\n"
         "press ?Wybierz\npress ?OK\n");
    ASSERT_GE(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].at("?NAZWAGRUPY").value, "Hurtownie");
    EXPECT_TRUE(seen_[0].at("?BUTTON6").enabled);
    EXPECT_FALSE(seen_[0].at("?BUTTON5").enabled);
    EXPECT_EQ(seen_[1].at("?NAZWAGRUPY").value, "");
    EXPECT_FALSE(seen_[1].at("?BUTTON6").enabled);
    EXPECT_EQ(seen_[2].at("?NAZWAKONTRAHENTA").value, "Beta");
    EXPECT_EQ(focus_[2], "?PAR:ZAPYTAJOKONTRAHENTA");
    saved = byKey(classified);
    EXPECT_EQ(saved["Dostawca"], "1");
    EXPECT_EQ(saved["IdKontrahenta"], "12");
    EXPECT_EQ(saved["IdGrupy"], "0");

    // "Wszyscy" clears the contractor and its question.
    double all = savedVariant(
        6, "Wszyscy", {{"Dostawca", "1"}, {"IdKontrahenta", "11"}, {"ZapytajOKontrahenta", "1"}});
    open(6, all, "press ?DOSTAWCA:Radio0\npress ?OK\n");
    EXPECT_EQ(seen_[0].at("?NAZWAKONTRAHENTA").value, "Alfa");
    saved = byKey(all);
    EXPECT_EQ(saved["IdKontrahenta"], "0");
    EXPECT_EQ(saved["ZapytajOKontrahenta"], "0");
}

// The price list with its question for the bases that take one; a basis that does not clears
// both.
TEST_F(HistoriaWarTest, ThePriceListFollowsThePriceBasis) {
    double variant = 0;
    open(6, variant,
         "type ?NAZWAWARIANTU Ceny\npress ?ZAKUPSPRZEDAZ:Radio1\nchoose ?NAZWACENY Detaliczna\n"
         "press ?PAR:ZAPYTAJOCENE\npress ?OK\n");
    auto saved = byKey(variant);
    EXPECT_EQ(saved["ZakupSprzedaz"], "1");
    EXPECT_EQ(saved["IdCeny"], "2");
    EXPECT_EQ(saved["ZapytajOCene"], "1");

    open(6, variant, "press ?ZAKUPSPRZEDAZ:Radio0\npress ?OK\n");
    EXPECT_EQ(seen_[0].at("?NAZWACENY").value, "Detaliczna");
    EXPECT_FALSE(seen_[1].at("?NAZWACENY").enabled);
    EXPECT_EQ(seen_[1].at("?NAZWACENY").value, "");
    saved = byKey(variant);
    EXPECT_EQ(saved["IdCeny"], "0");
    EXPECT_EQ(saved["ZapytajOCene"], "0");
}

// A signature that names a document type of the company is taken as typed; any other opens the
// document-type lookup, whose choice replaces it and whose cancel keeps the focus on it.
// GLO:KONTEKST holds "Rozchody" from the first signature accepted until the window closes.
TEST_F(HistoriaWarTest, SignaturesAreLookedUpAndTheContextWordLastsUntilClosing) {
    for (double report : {6.0, 7.0}) {
        SCOPED_TRACE(report);
        siblings::clearSiblingCalls();
        temba::glo().KONTEKST = "ListaDH";
        double variant = savedVariant(report, {});
        open(report, variant,
             "press ?L_DOKUMENTY:Radio1\n"
             "type ?PAR:SYG1 PZ\n"  // a type of the company: no lookup
             "type ?PAR:SYG2 XX\n"  // another company's: the lookup, cancelled
             "press ?Close\n"
             "type ?PAR:SYG2 QQ\n"  // none: the lookup, a type chosen
             "choose ?Browse 2\npress ?Select\n"
             "type ?PAR:SYG3 \"\"\n"  // an empty entry needs nothing
             "press ?OK\n");
        ASSERT_GE(seen_.size(), 6u);
        EXPECT_EQ(kontekst_[0], "ListaDH");
        EXPECT_EQ(kontekst_[1], "ListaDH");
        EXPECT_EQ(kontekst_[2], "Rozchody");
        EXPECT_EQ(seen_[2].at("?PAR:SYG1").value, "PZ");
        // Cancelled: the typed text stays and the focus is back on it.
        EXPECT_EQ(focus_[3], "?PAR:SYG2");
        EXPECT_EQ(seen_[3].at("?PAR:SYG2").value, "XX");
        EXPECT_EQ(seen_[4].at("?PAR:SYG2").value, "WZ");
        EXPECT_EQ(temba::glo().KONTEKST, "");
        const std::vector<std::string> lookups = siblings::siblingCallTexts("DIKTAR");
        ASSERT_EQ(lookups.size(), 2u);
        for (const std::string& call : lookups) {
            EXPECT_TRUE(call.starts_with("TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(")) << call;
            EXPECT_TRUE(call.ends_with(",,Rozchody)")) << call;  // an empty text, the context
        }
        auto saved = byKey(variant);
        EXPECT_EQ(saved["Syg1"], "PZ");
        EXPECT_EQ(saved["Syg2"], "WZ");
        EXPECT_EQ(saved["Syg3"], "");
    }
}

// The category box opens the category lookup; its choice is saved, and a saved category shows
// its name, cut to the field, from the windows' two statements.
TEST_F(HistoriaWarTest, TheCategoryIsChosenAndShownAgain) {
    double variant = savedVariant(6, {});
    open(6, variant,
         "press ?C_KATEGORIA\npress ?BUTTONK\nchoose ?Browse 1\npress ?Select\npress ?OK\n");
    ASSERT_GE(seen_.size(), 3u);
    EXPECT_FALSE(seen_[0].at("?BUTTONK").enabled);
    EXPECT_TRUE(seen_[1].at("?BUTTONK").enabled);
    EXPECT_EQ(seen_[2].at("?N_KATEGORIA").value, "Napoje gazowane i niegazowane");
    EXPECT_EQ(byKey(variant)["IdKategorii"], "41");
    EXPECT_EQ(siblings::siblingCallTexts("MERVANT").size(), 1u);

    open(6, variant, "press ?C_KATEGORIA\npress ?OK\n");
    EXPECT_EQ(seen_[0].at("?C_KATEGORIA").value, "1");
    EXPECT_EQ(seen_[0].at("?N_KATEGORIA").value, "Napoje gazowane i niegazowane");
    EXPECT_EQ(seen_[1].at("?N_KATEGORIA").value, "");
    EXPECT_FALSE(seen_[1].at("?BUTTONK").enabled);
    EXPECT_EQ(byKey(variant)["IdKategorii"], "0");
}

// The two windows side by side, one row of differences each.
TEST_F(HistoriaWarTest, TheTwoWindowsDifferOnlyWhereTheirTableSays) {
    const struct {
        double report;
        const char* documents;
        bool realPrices;   // a third price basis, "Rzeczywista"
        bool listForSale;  // the price list for "Sprzedaży"
        bool listForReal;  // and for "Rzeczywista"
        const char* categoryQuery;
        const char* warningTitle;
    } windows[] = {
        {6, "Dokumenty", false, true, false,
         "select nazwa from kategoria_artykulu with (nolock) where id_kategorii=41",
         "TOVARIX: Ostrzeżenie"},
        {7, "Dokumenty magazynowe", true, true, false,
         "select nazwa from kategoria_artykulu where id_kategorii=41", "TOVARIX:Ostrzeżenie"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.report);
        recording_->categoryQueries.clear();
        double variant = savedVariant(
            w.report, {{"IdKategorii", "41"}, {"IdCeny", "1"}, {"ZakupSprzedaz", "1"}});
        const std::string real = w.realPrices ? "press ?ZAKUPSPRZEDAZ:Radio2\n" : "";
        open(w.report, variant,
             real + "press ?DOSTAWCA:Radio1\npress ?OK\nanswer\npress ?CANCEL\n");
        ASSERT_FALSE(seen_.empty());
        EXPECT_EQ(seen_[0].at("?L_DOKUMENTY").text, w.documents);
        EXPECT_EQ(seen_[0].count("?ZAKUPSPRZEDAZ:Radio2"), w.realPrices ? 1u : 0u);
        EXPECT_EQ(seen_[0].at("?NAZWACENY").enabled, w.listForSale);
        EXPECT_EQ(seen_[0].at("?NAZWACENY").value, "Hurtowa");
        if (w.realPrices) {
            EXPECT_EQ(seen_[1].at("?NAZWACENY").enabled, w.listForReal);
            EXPECT_EQ(seen_[1].at("?NAZWACENY").value, "");
        }
        EXPECT_EQ(recording_->categoryQueries, std::vector<std::string>{w.categoryQuery});
        EXPECT_NE(messageBoxes().find("message box \"" + std::string(w.warningTitle) + "\""),
                  std::string::npos)
            << messageBoxes();
    }
}

}  // namespace
}  // namespace qv::analyses
