// Marks of the contractor list and choosing, on the embedded database with a scripted user:
// the set texts, marking one, all and inverted by the list's statement, marks made elsewhere
// found through the server function, the marked-only switch, and the choice with its five
// checks in order.

#include <gtest/gtest.h>

#include "framework/contractors/contractor_marks.h"
#include "platform/runtime/windows/window.h"
#include "platform/vorrun/settings.h"
#include "tests/framework_contractors/list_steps_fixture.h"

namespace qv::framework {
namespace {

using testing::kOtherUser;
using testing::kUser;
using Rows = std::vector<std::vector<std::string>>;

// The list's statement as the list class sends it: suppliers of company 1 by name.
constexpr const char* kSuppliersSql =
    "select A.ID_KONTRAHENTA, A.NAZWA from KONTRAHENT A where A.ID_FIRMY=1 and (A.DOSTAWCA=1) "
    "order by A.NAZWA";

class ContractorMarksTest : public testing::ListStepsTest {
  protected:
    Rows marked(int user = kUser, int usage = 120) {
        return rows("select ID from ZAZNACZONE where UZYCIE=" + std::to_string(usage) +
                    " and ID_SESJI=" + std::to_string(user) + " order by ID");
    }
};

TEST_F(ContractorMarksTest, SetTextsSelectTheUsersMarks) {
    EXPECT_EQ(zbiorZaznaczonychKontrahentow(7),
              " in (select id from zaznaczone where uzycie=120 and id_sesji=7) ");
    EXPECT_EQ(tylkoZaznaczeniKontrahenci(7),
              "a.id_kontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=7)");
    EXPECT_EQ(czyZaznaczonySql(7, 30), "select dbo.QZ_Func_CzyZaznaczony(120,7,30)");
    mark({30, 32});
    mark({31}, kOtherUser);
    mark({33}, kUser, 10120);
    EXPECT_EQ(rows("select ID_KONTRAHENTA from KONTRAHENT where ID_KONTRAHENTA" +
                   zbiorZaznaczonychKontrahentow(kUser) + "order by 1"),
              (Rows{{"30"}, {"32"}}));
    EXPECT_EQ(rows("select A.ID_KONTRAHENTA from KONTRAHENT A where " +
                   tylkoZaznaczeniKontrahenci(kUser) + " order by 1"),
              (Rows{{"30"}, {"32"}}));
}

TEST_F(ContractorMarksTest, MarkingActionsChangeTheDatabaseAndTheCount) {
    mark({30, 31});
    mark({31}, kOtherUser);
    mark({32}, kUser, 10120);
    win::Window window("Kontrahenci");
    const int box =
        window.add(win::Kind::Check, "?Zaznaczone", "Ilość zaznaczonych kontrahentów : 0");
    ContractorMarks marks;
    marks.showCountIn(window, box);

    marks.open();  // the user's contractor marks go; others' and kept copies stay
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(marked(kOtherUser), (Rows{{"31"}}));
    EXPECT_EQ(marked(kUser, 10120), (Rows{{"32"}}));

    EXPECT_TRUE(marks.toggle(30));
    EXPECT_TRUE(marks.toggle(33));
    EXPECT_FALSE(marks.toggle(30));
    EXPECT_EQ(marked(), (Rows{{"33"}}));
    EXPECT_EQ(marks.markedCount(), 1);
    EXPECT_EQ(window.control(box).text, "Ilość zaznaczonych kontrahentów : 1");

    // "Zaznacz wszystko" marks what the list's statement selects: the suppliers only.
    marks.markAll(kSuppliersSql);
    EXPECT_EQ(marked(), (Rows{{"31"}, {"32"}, {"33"}}));
    EXPECT_EQ(window.control(box).text, "Ilość zaznaczonych kontrahentów : 3");

    // Inverting over the whole company: the suppliers lose their marks, the others get one.
    marks.invert("select A.ID_KONTRAHENTA from KONTRAHENT A where A.ID_FIRMY=1");
    EXPECT_EQ(marked(), (Rows{{"30"}, {"34"}}));
    EXPECT_TRUE(marks.cache().empty());

    marks.unmarkAll();
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(marks.markedCount(), 0);
    EXPECT_EQ(window.control(box).text, "Ilość zaznaczonych kontrahentów : 0");
}

TEST_F(ContractorMarksTest, RowsShownFindMarksMadeElsewhere) {
    ContractorMarks marks;
    marks.open();
    mark({32});                         // by another window of the same user
    EXPECT_FALSE(marks.rowMarked(32));  // not counted yet: nothing asked
    marks.count();
    EXPECT_TRUE(marks.rowMarked(32));
    EXPECT_FALSE(marks.rowMarked(30));
    EXPECT_EQ(marks.cache(), (std::set<double>{32}));
    // A mark in the cache is taken away by a toggle, in the database too.
    EXPECT_FALSE(marks.toggle(32));
    EXPECT_TRUE(marked().empty());
}

TEST_F(ContractorMarksTest, MarkedOnlySwitchGoesByTheDatabase) {
    ContractorMarks marks;
    marks.open();
    // Nothing marked: the menu leaves the switch off and says so; a switch that is on goes off.
    run("answer", [&] { EXPECT_EQ(przelaczPokazZaznaczone(0, marks), 0); });
    EXPECT_TRUE(told("Brak zaznaczonych kontrahentów."));
    run("", [&] { EXPECT_EQ(przelaczPokazZaznaczone(1, marks), 0); });

    // The count box switched on with nothing marked: off again with the other message.
    MarkedOnlyView view;
    run("answer", [&] { view = showMarked(1, marks, kUser); });
    EXPECT_TRUE(told("Brak zaznaczonych kontrahentów!"));
    EXPECT_EQ(view.on, 0);
    EXPECT_EQ(view.condition, "");
    EXPECT_FALSE(view.clearFilters);

    // A mark the cache has not seen (no row shown yet) still counts.
    mark({31});
    run("", [&] {
        EXPECT_EQ(przelaczPokazZaznaczone(0, marks), 1);
        view = showMarked(1, marks, kUser);
    });
    EXPECT_EQ(view.on, 1);
    EXPECT_EQ(view.condition,
              "a.id_kontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=7)");
    EXPECT_TRUE(view.clearFilters);
    EXPECT_EQ(showMarked(0, marks, kUser).condition, "");
    run("", [&] { EXPECT_EQ(przelaczPokazZaznaczone(1, marks), 0); });
}

TEST_F(ContractorMarksTest, SetChoiceGoesByTheDatabaseAndChecksNothing) {
    ContractorMarks marks;
    marks.open();
    mark({30, 31, 33});  // marked, none of them shown yet
    temba::kontrahent().ID_KONTRAHENTA = 33;
    temba::kontrahent().ZABLOKOWANY = 1;
    temba::kontrahent().SEMAFOR = kOtherUser;
    Choice choice{};
    run("", [&] { choice = chooseContractor({"Sprzedaż", 1, ""}, marks); });
    EXPECT_EQ(choice, Choice::MarkedSet);
    EXPECT_EQ(temba::glo().KONTRAHENT_RESPONSE.str(),
              " in (select id from zaznaczone where uzycie=120 and id_sesji=7) ");
    EXPECT_EQ(temba::kontrahent().ID_KONTRAHENTA, 33);
}

// The five checks of choosing one contractor, in order: each case the KON: buffer, the place's
// context word, the order and locator text, what the user answers and what is told.
TEST_F(ContractorMarksTest, ChoiceChecksInOrder) {
    struct Case {
        const char* what;
        std::function<void(temba::KONTRAHENT&)> contractor;
        ChoiceContext context;
        const char* exactLocator;  // "WyszKonWgLok"
        const char* script;
        Choice expected;
        const char* told;  // the one box shown ("" none)
    };
    auto krakow = [](temba::KONTRAHENT& k) {
        k.ID_KONTRAHENTA = 30;
        k.NAZWA = "Kowalski";
        k.MIEJSCOWOSC = "Kraków";
        k.NIP = "111";
    };
    auto with = [krakow](std::function<void(temba::KONTRAHENT&)> more) {
        return [krakow, more](temba::KONTRAHENT& k) {
            krakow(k);
            more(k);
        };
    };
    const std::string exact = "dokładnie pasujący";
    const Case cases[] = {
        {"a plain contractor", krakow, {"Sprzedaż", 1, ""}, "", "", Choice::OneContractor, ""},
        {"held by another user, before blocked",
         with([](auto& k) {
             k.SEMAFOR = 9;
             k.ZABLOKOWANY = 1;
         }),
         {"Sprzedaż", 1, ""},
         "",
         "answer",
         Choice::Refused,
         "Kontrahent został usunięty lub zablokowany przez innego użytkownika!"},
        {"blocked for a sale",
         with([](auto& k) { k.ZABLOKOWANY = 1; }),
         {"Sprzedaż", 1, ""},
         "",
         "answer",
         Choice::Refused,
         "Obrót magazynowy z kontrahentem został zablokowany!"},
        {"blocked for a purchase",
         with([](auto& k) { k.ZABLOKOWANY = 1; }),
         {"Zakup", 1, ""},
         "",
         "answer",
         Choice::Refused,
         "Obrót magazynowy z kontrahentem został zablokowany!"},
        {"blocked, another place",
         with([](auto& k) { k.ZABLOKOWANY = 1; }),
         {"ListaDH", 1, ""},
         "",
         "",
         Choice::OneContractor,
         ""},
        {"correspondence address differs, no",
         with([](auto& k) { k.ULICA_LOKAL_KOR = "Floriańska 3"; }),
         {"Sprzedaż", 1, ""},
         "",
         "answer No",
         Choice::Refused,
         "Adres jest inny niż adres korespondencyjny."},
        {"correspondence address differs, yes",
         with([](auto& k) { k.ULICA_LOKAL_KOR = "Floriańska 3"; }),
         {"Sprzedaż", 1, ""},
         "",
         "answer Yes",
         Choice::OneContractor,
         "Adres jest inny niż adres korespondencyjny."},
        {"correspondence address differs, a purchase",
         with([](auto& k) { k.ULICA_LOKAL_KOR = "Floriańska 3"; }),
         {"Zakup", 1, ""},
         "",
         "",
         Choice::OneContractor,
         ""},
        {"the same correspondence address",
         with([](auto& k) {
             k.ULICA_LOKAL = k.ULICA_LOKAL_KOR = "Długa 1";
             k.MIEJSCOWOSC_KOR = "Kraków";
         }),
         {"Sprzedaż", 1, ""},
         "",
         "",
         Choice::OneContractor,
         ""},
        {"locator kra on the town Kraków",
         krakow,
         {"Zakup", 4, "kra"},
         exact.c_str(),
         "",
         Choice::OneContractor,
         ""},
        {"locator KRA on the town Kraków",
         krakow,
         {"Zakup", 4, "KRAKÓW"},
         exact.c_str(),
         "",
         Choice::OneContractor,
         ""},
        {"locator war on Kraków, no",
         krakow,
         {"Zakup", 4, "war"},
         exact.c_str(),
         "answer No",
         Choice::Refused,
         "Wartość wpisana w lokatorze jest inna niż wybranego kontrahenta."},
        {"locator war on Kraków, yes",
         krakow,
         {"Zakup", 4, "war"},
         exact.c_str(),
         "answer Yes",
         Choice::OneContractor,
         "Wartość wpisana w lokatorze jest inna niż wybranego kontrahenta."},
        {"locator on the id",
         krakow,
         {"Zakup", 6, "3"},
         exact.c_str(),
         "",
         Choice::OneContractor,
         ""},
        {"locator on the id, another",
         krakow,
         {"Zakup", 6, "4"},
         exact.c_str(),
         "answer No",
         Choice::Refused,
         "Wartość wpisana w lokatorze"},
        {"locator without the exact setting",
         krakow,
         {"Zakup", 4, "war"},
         "",
         "",
         Choice::OneContractor,
         ""},
        {"filter locator of order 2 is not compared",
         krakow,
         {"Zakup", 2, "war"},
         exact.c_str(),
         "",
         Choice::OneContractor,
         ""},
        {"warning shown, do not go on",
         with([](auto& k) { k.POKAZUJ_OSTRZEZENIE = 1; }),
         {"Zakup", 1, ""},
         "",
         "",
         Choice::Refused,
         ""},
        {"no contractor: no checks",
         [](temba::KONTRAHENT& k) {
             k.ID_KONTRAHENTA = 0;
             k.SEMAFOR = 9;
         },
         {"Sprzedaż", 1, ""},
         "",
         "",
         Choice::OneContractor,
         ""},
    };
    ContractorMarks marks;
    marks.open();
    siblings::setWarningAnswer(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vorrun::USTAWPARAMKONF("u", "WyszKonWgLok", c.exactLocator);
        temba::kontrahent() = temba::KONTRAHENT{};
        c.contractor(temba::kontrahent());
        temba::glo().KONTRAHENT_RESPONSE = "";
        Choice choice{};
        run(c.script, [&] { choice = chooseContractor(c.context, marks); });
        EXPECT_EQ(choice, c.expected);
        EXPECT_EQ(boxes(), *c.told ? 1 : 0);
        if (*c.told) {
            EXPECT_TRUE(told(c.told));
        }
        EXPECT_EQ(temba::glo().KONTRAHENT_RESPONSE.str(), "");
    }
    // The warning was asked of the customer library for the one contractor that has it.
    EXPECT_EQ(siblings::siblingCallTexts("MERVANT"),
              (std::vector<std::string>{"OSTRZEZENIE(2,30)"}));
}

}  // namespace
}  // namespace qv::framework
