// Changes to contractors from the contractor list, on the embedded database with its
// procedures and a scripted user: the statements, the drop targets, the moves (one contractor
// or the marked ones, the question, the right "EKontr" for the company), the delete ("UKontr",
// the box, "Lock"), insert and change through a form the test supplies, with the semaphore
// release and the audit entry after it.

#include <gtest/gtest.h>

#include "framework/contractors/contractor_changes.h"
#include "tests/framework_contractors/list_steps_fixture.h"

namespace qv::framework {
namespace {

using testing::kOtherUser;

// Runs contractor moves, deletes, inserts and changes against real tables while run() plays the
// user's answers from a short script. A test prepares the marks, the refused rights and, through
// standOn, the global contractor record that edytujKontrahenta works on. It then acts inside run()
// and compares the returned response, the texts shown and the rows left in the database. The
// supplied form is shared state outside the fixture and its callbacks capture a test's local
// variables by reference, so TearDown removes it before the base class cleans up.
class ContractorChanges : public testing::ListStepsTest {
  protected:
    void TearDown() override {
        setContractorForm({});
        ListStepsTest::TearDown();
    }
    std::string classificationOf(int id) {
        return value("select ID_KLASYFIKACJI from KONTRAHENT where ID_KONTRAHENTA=" +
                     std::to_string(id));
    }
    // Ordered by entry number, so back() is the newest entry. Tests index these columns: 5 is
    // AKCJA and 6 is OPIS.
    std::vector<std::vector<std::string>> audit() {
        return rows(
            "select ID_FIRMY, PARAMETR, ID_UZYTKOWNIKA, ID_REKORDU, TABELA, AKCJA, OPIS, "
            "RODZAJ from DZIENNIK_ZMIAN order by ID_WPISU");
    }
    // Starts from an empty record so that no field of the previous contractor survives. Name and
    // NIP are loaded because the audit description is made of them, as in "O'Neil-333".
    void standOn(int id) {
        temba::kontrahent() = temba::KONTRAHENT{};
        temba::kontrahent().ID_KONTRAHENTA = id;
        temba::kontrahent().NAZWA =
            value("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=" + std::to_string(id));
        temba::kontrahent().NIP =
            value("select NIP from KONTRAHENT where ID_KONTRAHENTA=" + std::to_string(id));
    }
};

TEST_F(ContractorChanges, StatementTextsAndQuestions) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The apostrophe in O'Neil is doubled because the name stands inside an SQL literal. An empty
    // NIP still leaves the hyphen, giving 'Kowalski-'. The two blanks after "call" in the log
    // statement are part of the expected text.
    const Case cases[] = {
        {changeClassificationSql(1, 30, 102, 7, 0), "call QF_ZmienKlasyfikacje(1,30,102,7,0)"},
        {changePriceGroupSql(2, 125, 202, 7, 120), "call QF_ZmienGrupeCenowa(2,125,202,7,120)"},
        {skasujKontrahentaSql(33, 7), "call QFW_KartotekaZapisSkasuj('kontrahent',33,7)"},
        {zwolnijSemaforSql(33, 7), "call QFW_KartotekaSemaforPoloz('kontrahent',33,7)"},
        {logEntrySql(1, 7, 32, 2, "O'Neil", "333"),
         "call  QF_ZapiszDoLogu(1,0,7,32,'KONTRAHENT',2,'O''Neil-333',3)"},
        {logEntrySql(1, 7, 30, 1, "Kowalski", ""),
         "call  QF_ZapiszDoLogu(1,0,7,30,'KONTRAHENT',1,'Kowalski-',3)"},
        {pytanieOPrzeniesienie({MoveTarget::Kind::Classification, 102, "Hurtownie"}),
         "Czy wszystkich zaznaczonych kontrahentów przenieść do klasyfikacji Hurtownie?"},
        {pytanieOPrzeniesienie({MoveTarget::Kind::PriceGroup, 202, "Detal"}),
         "Czy wszystkich zaznaczonych kontrahentów przenieść do grupy Detal?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST_F(ContractorChanges, DropTakesOnlyANodeBelowWszystkieOfTab2Or3) {
    // Rows count from 1 while the vector counts from 0: row 3 is nodes[2], id 102. Row 1 is
    // "wszystkie", which is no target.
    std::vector<temba::TreeNode> nodes(3);
    nodes[0].text = "wszystkie";
    nodes[1].text = "Stały klient";
    nodes[1].id = 101;
    nodes[2].text = "Hurtownie";
    nodes[2].id = 102;
    struct Case {
        int tab, row;
        const char* dragId;
        std::optional<MoveTarget::Kind> kind;
        double id;
    };
    // Rows 0 and 4 lie just outside the three nodes and must give no target instead of reading
    // past the vector. The tab decides the kind: 2 gives a classification, 3 a price group.
    const Case cases[] = {
        {1, 2, "kon_drag", std::nullopt, 0},
        {2, 1, "kon_drag", std::nullopt, 0},
        {2, 0, "kon_drag", std::nullopt, 0},
        {2, 4, "kon_drag", std::nullopt, 0},
        {2, 2, "inny_drag", std::nullopt, 0},
        {2, 3, "kon_drag", MoveTarget::Kind::Classification, 102},
        {3, 2, "kon_drag", MoveTarget::Kind::PriceGroup, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row) + " " + c.dragId);
        auto target = dropTarget(c.tab, c.row, c.dragId, nodes);
        // Stops the test on a mismatch, so c.kind is known to hold a value wherever target does
        // and can be dereferenced below.
        ASSERT_EQ(target.has_value(), c.kind.has_value());
        if (target) {
            EXPECT_EQ(target->kind, *c.kind);
            EXPECT_EQ(target->id, c.id);
        }
    }
    // The node's text travels along as the target's name, which the question to the user then
    // shows.
    EXPECT_EQ(dropTarget(2, 3, "kon_drag", nodes)->name, "Hurtownie");
}

TEST_F(ContractorChanges, MovesTheDraggedContractorOrTheMarkedOnes) {
    const MoveTarget hurtownie{MoveTarget::Kind::Classification, 102, "Hurtownie"};
    // No marks: the dragged contractor alone, nothing asked.
    run("", [&] { EXPECT_TRUE(przeniesKontrahenta(hurtownie, 30)); });
    // Contractor 31 keeps its classification, so the statement touched the dragged one alone.
    EXPECT_EQ(classificationOf(30), "102");
    EXPECT_EQ(classificationOf(31), "101");

    // Marks: the question names the classification; No changes nothing, not even the dragged.
    mark({31, 32, 33});
    const MoveTarget staly{MoveTarget::Kind::Classification, 101, "Stały klient"};
    run("answer No", [&] { EXPECT_FALSE(przeniesKontrahenta(staly, 30)); });
    EXPECT_TRUE(
        told("Czy wszystkich zaznaczonych kontrahentów przenieść do klasyfikacji "
             "Stały klient?"));
    EXPECT_EQ(classificationOf(30), "102");
    EXPECT_EQ(classificationOf(31), "101");

    // Yes: the marked ones move, the dragged unmarked one stays.
    run("answer Yes", [&] { EXPECT_TRUE(przeniesKontrahenta(hurtownie, 30)); });
    // 30 has 102 from the first move, not from this one. 34 was neither dragged nor marked and
    // keeps 101.
    EXPECT_EQ(rows("select ID_KONTRAHENTA, ID_KLASYFIKACJI from KONTRAHENT where ID_FIRMY=1 "
                   "order by 1"),
              (std::vector<std::vector<std::string>>{
                  {"30", "102"}, {"31", "102"}, {"32", "102"}, {"33", "102"}, {"34", "101"}}));

    // A price group the same way.
    run("answer Yes", [&] {
        EXPECT_TRUE(przeniesKontrahenta({MoveTarget::Kind::PriceGroup, 202, "Detal"}, 30));
    });
    // The marks on 31, 32 and 33 still stand after the previous move, so the count is 3 and leaves
    // out the dragged 30.
    EXPECT_EQ(value("select count(*) from KONTRAHENT where ID_GRUPY=202"), "3");
}

TEST_F(ContractorChanges, MoveAsksEKontrForTheCurrentCompany) {
    const MoveTarget hurtownie{MoveTarget::Kind::Classification, 102, "Hurtownie"};
    refuse("EKontr", 2);  // refused in the other company only
    run("", [&] { EXPECT_TRUE(przeniesKontrahenta(hurtownie, 30)); });
    EXPECT_EQ(classificationOf(30), "102");

    // Company 1 is the current one, so this refusal counts where the one for company 2 did not.
    refuse("EKontr", 1);
    run("answer", [&] {
        EXPECT_FALSE(przeniesKontrahenta({MoveTarget::Kind::Classification, 101, "S"}, 30));
    });
    EXPECT_TRUE(told("Brak uprawnień na edytowanie kontrahentów!"));
    // The refusal is the one box: the right is checked before anything is moved.
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(classificationOf(30), "102");
}

TEST_F(ContractorChanges, FailedMoveShowsTheDriversText) {
    // Classification 103 does not exist in company 1, so the procedure raises an error. Its text
    // is shown in a box, which the scripted answer closes, and the move reports false.
    run("answer", [&] {
        EXPECT_FALSE(przeniesKontrahenta({MoveTarget::Kind::Classification, 103, "Obca"}, 30));
    });
    EXPECT_TRUE(told("The classification 103 does not exist in company 1."));
    EXPECT_EQ(classificationOf(30), "101");
}

TEST_F(ContractorChanges, DeleteRefusalsKeepTheContractor) {
    struct Case {
        const char* what;
        int id;
        bool refuseRight;
        const char* script;
        const char* message;  // the last box's text
    };
    // The cases follow the order of the checks: the right, the question, the hold by another user,
    // then the database's own constraint. Each script has as many answers as boxes appear, so the
    // last two need a Yes first and then an answer to the message.
    const Case cases[] = {
        {"right refused", 30, true, "answer", "Brak uprawnień na usuwanie kontrahentów!"},
        {"the user says no", 30, false, "answer", "Czy usunąć bieżącego kontrahenta?"},
        {"another user edits it", 31, false, "answer Yes\nanswer",
         "Kontrahent jest aktualizowany przez innego użytkownika!"},
        {"documents name it", 30, false, "answer Yes\nanswer", "REFERENCE constraint"},
    };
    // This document blocks deleting contractor 30. The first two cases are not affected, because
    // they end before the delete is tried.
    sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_KONTRAHENTA) values (1, 30)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the refusal left by an earlier case; otherwise the later ones would stop at the
        // right and never reach their own check.
        sql("delete from UPRAWNIENIE");
        if (c.refuseRight) {
            refuse("UKontr");
        }
        standOn(c.id);
        int response = 0;
        run(c.script, [&] { response = edytujKontrahenta(temba::DeleteRecord); });
        EXPECT_EQ(response, temba::RequestCancelled);
        EXPECT_TRUE(told(c.message));
        EXPECT_EQ(
            value("select count(*) from KONTRAHENT where ID_KONTRAHENTA=" + std::to_string(c.id)),
            "1");
    }
    // Checked once after the loop: none of the four refusals may leave an entry.
    EXPECT_TRUE(audit().empty());
}

TEST_F(ContractorChanges, DeleteCompletesWithTheAuditEntry) {
    standOn(32);
    int response = 0;
    run("answer Yes", [&] { response = edytujKontrahenta(temba::DeleteRecord); });
    EXPECT_EQ(response, temba::RequestCompleted);
    EXPECT_EQ(value("select count(*) from KONTRAHENT where ID_KONTRAHENTA=32"), "0");
    // The entry reads company 1, user 7, contractor 32 and action 3 for a delete. The apostrophe
    // is single again, since doubling it only served the SQL text.
    EXPECT_EQ(audit(), (std::vector<std::vector<std::string>>{
                           {"1", "0", "7", "32", "KONTRAHENT", "3", "O'Neil-333", "3"}}));
}

TEST_F(ContractorChanges, FormRunsWithRightsThenReleaseAndAudit) {
    std::vector<int> formCalls;
    // Captured by reference, so assigning it later changes what the form already installed will
    // answer.
    int formAnswer = temba::RequestCompleted;
    // Stands in for the edit window. It sets the semaphore to the current user's number 7, so a 0
    // afterwards proves the release ran. It also sets the id, because an insert arrives with a
    // fresh record and both the release and the audit need to know the contractor.
    setContractorForm([&](int request, temba::KONTRAHENT& k) {
        formCalls.push_back(request);
        sql("update KONTRAHENT set SEMAFOR=7 where ID_KONTRAHENTA=32");  // the form holds it
        k.ID_KONTRAHENTA = 32;
        k.NAZWA = "O'Neil & syn";
        return formAnswer;
    });

    // A change cancelled in the form releases the semaphore and writes nothing.
    standOn(32);
    formAnswer = temba::RequestCancelled;
    // The empty script means that no box is expected along the way.
    run("", [&] { EXPECT_EQ(edytujKontrahenta(temba::ChangeRecord), temba::RequestCancelled); });
    EXPECT_EQ(value("select SEMAFOR from KONTRAHENT where ID_KONTRAHENTA=32"), "0");
    EXPECT_TRUE(audit().empty());

    // A completed change: released, then audited with the name's apostrophe doubled.
    formAnswer = temba::RequestCompleted;
    run("", [&] { EXPECT_EQ(edytujKontrahenta(temba::ChangeRecord), temba::RequestCompleted); });
    EXPECT_EQ(value("select SEMAFOR from KONTRAHENT where ID_KONTRAHENTA=32"), "0");
    // The form changed the name in the record only, not in the table, so this description shows
    // that the audit uses the record handed back. The NIP 333 is still the one standOn loaded.
    EXPECT_EQ(audit(), (std::vector<std::vector<std::string>>{
                           {"1", "0", "7", "32", "KONTRAHENT", "2", "O'Neil & syn-333", "3"}}));

    // A completed insert: a fresh record of the company to the form, then release and audit.
    run("", [&] { EXPECT_EQ(edytujKontrahenta(temba::InsertRecord), temba::RequestCompleted); });
    // The entry of the earlier change is still in the table, hence the look at the last one only.
    // Action 1 is an insert, and the missing NIP after the hyphen shows that nothing of contractor
    // 32's old record reached the form.
    EXPECT_EQ(audit().back()[5], "1");
    EXPECT_EQ(audit().back()[6], "O'Neil & syn-");
    // The cancelled change counts too: the form opened three times, although only two audit
    // entries were written.
    EXPECT_EQ(formCalls,
              (std::vector<int>{temba::ChangeRecord, temba::ChangeRecord, temba::InsertRecord}));
}

TEST_F(ContractorChanges, RefusedRightsOpenNoForm) {
    int formCalls = 0;
    setContractorForm([&](int, temba::KONTRAHENT&) {
        ++formCalls;
        return temba::RequestCompleted;
    });
    refuse("DKontr");
    refuse("EKontr", 1);
    standOn(30);
    // Two answers for two refusal boxes, the insert's first and the change's second.
    run("answer\nanswer", [&] {
        EXPECT_EQ(edytujKontrahenta(temba::InsertRecord), temba::RequestCancelled);
        EXPECT_EQ(edytujKontrahenta(temba::ChangeRecord), temba::RequestCancelled);
    });
    EXPECT_TRUE(told("Brak uprawnień na dodawanie kontrahentów!"));
    EXPECT_TRUE(told("Brak uprawnień na edytowanie kontrahentów!"));
    EXPECT_EQ(formCalls, 0);
    EXPECT_TRUE(audit().empty());

    // Without a form nothing is asked at all.
    setContractorForm({});
    // The refusal of EKontr is still in force, yet the run below expects no box, so a missing form
    // has to be noticed before the right is asked.
    EXPECT_FALSE(contractorFormSupplied());
    run("", [&] { EXPECT_EQ(edytujKontrahenta(temba::ChangeRecord), temba::RequestCancelled); });
}

TEST_F(ContractorChanges, ReleaseLeavesAnotherUsersHoldAndShowsFailures) {
    temba::KONTRAHENT other;
    other.ID_KONTRAHENTA = 31;
    // Contractor 31 is held by the other user. The release goes out under the current user's
    // number and must leave that hold as it is.
    run("", [&] { poFormularzu(temba::ChangeRecord, temba::RequestCancelled, other); });
    EXPECT_EQ(value("select SEMAFOR from KONTRAHENT where ID_KONTRAHENTA=31"),
              std::to_string(kOtherUser));
    // Without its table the audit entry cannot be written. The response below has to be a
    // completed one, because a cancelled request writes no entry and would show no error.
    sql("drop table DZIENNIK_ZMIAN");
    run("answer", [&] { poFormularzu(temba::DeleteRecord, temba::RequestCompleted, other); });
    EXPECT_TRUE(told("DZIENNIK_ZMIAN"));
}

TEST_F(ContractorChanges, ColumnConfigurationAsksItsRight) {
    refuse("KonfKolKontr");
    // One answer closes the refusal box, and false tells the caller not to go on.
    run("answer", [&] { EXPECT_FALSE(konfiguracjaKolumn()); });
    EXPECT_TRUE(told("Brak uprawnień na konfigurację kolumn!"));
}

}  // namespace
}  // namespace qv::framework
