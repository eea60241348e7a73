// The procedures behind the contractor list's changes, run through "call" on the embedded
// database with its real schema: moves into a classification or price group (one contractor or
// the user's marked ones), the delete refused while another user holds the record or documents
// name it, the release of the user's own hold, and the audit row.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/db/schema/schema.h"
#include "platform/db/server_routines.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

class CardProcedures : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(R"sql(
insert into KLASYFIKACJA_KONTRAHENTA values (1, 1, 'Hurt'), (2, 1, 'Detal'), (3, 2, 'Obca');
insert into GRUPA_KONTRAHENTA values (5, 1, 'Cennik A', 0), (6, 2, 'Obcy cennik', 0);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, SEMAFOR, ID_KLASYFIKACJI, ID_GRUPY)
values (10, 1, 'Alfa', '111', 0, 1, 0), (11, 1, 'Beta', '222', 9, 1, 0),
       (12, 1, 'Gamma', '333', 7, 1, 0), (13, 1, 'Delta', '444', 0, 1, 0),
       (20, 2, 'Obcy', '555', 0, 3, 6);
insert into ADRESY_KONTRAHENTA (ID_ADRESU, ID_KONTRAHENTA, DATA) values (1, 10, 80000), (2, 13, 80000);
insert into KONTAKT (ID_KONTAKTU, ID_KONTRAHENTA) values (1, 10);
insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA) values (1, 10);
insert into ZAZNACZONE values (120, 7, 11), (120, 7, 12), (120, 7, 20), (120, 8, 13), (121, 7, 13);
)sql");
    }

    Rows contractors(const char* column) {
        return readAll(*db, std::string("select ID_KONTRAHENTA, ") + column +
                                " from KONTRAHENT order by ID_KONTRAHENTA");
    }

    std::unique_ptr<SqliteConnection> db;
};

TEST_F(CardProcedures, MovesOneContractorOrTheUsersMarkedOnesOfTheCompany) {
    struct Case {
        const char* what;
        const char* call;
        const char* column;
        Rows expected;
    };
    const Case cases[] = {
        {"usage 0 moves the contractor alone",
         "call QF_ZmienKlasyfikacje(1,10,2,7,0)",
         "ID_KLASYFIKACJI",
         {{"10", "2"}, {"11", "1"}, {"12", "1"}, {"13", "1"}, {"20", "3"}}},
        {"usage 120: the user's marks of the company, not the dragged row, not another user's",
         "call QF_ZmienKlasyfikacje(1,10,2,7,120)",
         "ID_KLASYFIKACJI",
         {{"10", "1"}, {"11", "2"}, {"12", "2"}, {"13", "1"}, {"20", "3"}}},
        {"the price group the same way",
         "call QF_ZmienGrupeCenowa(1,13,5,8,120)",
         "ID_GRUPY",
         {{"10", "0"}, {"11", "0"}, {"12", "0"}, {"13", "5"}, {"20", "6"}}},
        {"a contractor of another company stays",
         "call QF_ZmienGrupeCenowa(1,20,5,7,0)",
         "ID_GRUPY",
         {{"10", "0"}, {"11", "0"}, {"12", "0"}, {"13", "0"}, {"20", "6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        db->execute(c.call);
        EXPECT_EQ(contractors(c.column), c.expected);
    }
}

TEST_F(CardProcedures, RefusesAClassificationOrGroupTheCompanyLacks) {
    for (const char* call :
         {"call QF_ZmienKlasyfikacje(1,10,3,7,0)", "call QF_ZmienGrupeCenowa(1,10,6,7,0)",
          "call QF_ZmienGrupeCenowa(1,10,99,7,0)"}) {
        SCOPED_TRACE(call);
        EXPECT_THROW(db->execute(call), Error);
    }
    EXPECT_EQ(contractors("ID_KLASYFIKACJI")[0], (std::vector<std::string>{"10", "1"}));
    EXPECT_EQ(contractors("ID_GRUPY")[0], (std::vector<std::string>{"10", "0"}));
}

TEST_F(CardProcedures, DeleteIsRefusedWithLockWhileAnotherUserHoldsTheRecord) {
    try {
        db->execute("call QFW_KartotekaZapisSkasuj('kontrahent',11,7)");
        FAIL() << "the delete went through";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Lock"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readAll(*db, "select NAZWA from KONTRAHENT where ID_KONTRAHENTA=11"),
              (Rows{{"Beta"}}));
}

TEST_F(CardProcedures, DeleteRemovesTheContractorWithItsOwnRows) {
    db->execute("call QFW_KartotekaZapisSkasuj('kontrahent',12,7)");  // held by the user himself
    db->execute("call QFW_KartotekaZapisSkasuj('KONTRAHENT',10,7)");
    EXPECT_EQ(readAll(*db, "select ID_KONTRAHENTA from KONTRAHENT order by 1"),
              (Rows{{"11"}, {"13"}, {"20"}}));
    EXPECT_EQ(readAll(*db, "select ID_KONTRAHENTA from ADRESY_KONTRAHENTA"), (Rows{{"13"}}));
    EXPECT_EQ(readAll(*db, "select count(*) from KONTAKT"), (Rows{{"0"}}));
    EXPECT_EQ(readAll(*db, "select count(*) from RACHUNEK_KONTRAHENTA"), (Rows{{"0"}}));
}

TEST_F(CardProcedures, DeleteRefusesWhatItCannotDeleteWithoutLosingData) {
    db->executeNative(
        "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_KONTRAHENTA) values (1, 13);"
        "insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_PLATNIKA, ID_PLATNIKA) values (1, 'k', 12);"
        "insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_PLATNIKA, ID_PLATNIKA) values (2, 'p', 10);");
    struct Case {
        const char* call;
        const char* words;
    };
    const Case cases[] = {
        {"call QFW_KartotekaZapisSkasuj('kontrahent',13,7)", "REFERENCE constraint"},
        {"call QFW_KartotekaZapisSkasuj('kontrahent',12,7)", "dbo.ROZRACHUNEK"},
        {"call QFW_KartotekaZapisSkasuj('kontrahent',99,7)", "does not exist"},
        {"call QFW_KartotekaZapisSkasuj('artykul',10,7)", "Unknown card"},
        {"call QFW_KartotekaZapisSkasuj('kontrahent',10)", "expects 3 parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        try {
            db->execute(c.call);
            ADD_FAILURE() << "went through";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(readAll(*db, "select count(*) from KONTRAHENT"), (Rows{{"5"}}));
    EXPECT_EQ(readAll(*db, "select count(*) from ADRESY_KONTRAHENTA"), (Rows{{"2"}}));
    // An employee's settlement (payer kind 'p') with the same number does not hold contractor 10.
    db->execute("call QFW_KartotekaZapisSkasuj('kontrahent',10,7)");
}

TEST_F(CardProcedures, SemaphoreReleaseFreesOnlyTheUsersOwnHold) {
    db->execute("call QFW_KartotekaSemaforPoloz('kontrahent',12,7)");
    db->execute("call QFW_KartotekaSemaforPoloz('kontrahent',11,7)");
    EXPECT_EQ(contractors("SEMAFOR"),
              (Rows{{"10", "0"}, {"11", "9"}, {"12", "0"}, {"13", "0"}, {"20", "0"}}));
}

TEST_F(CardProcedures, AuditRowKeepsTheCallsValuesAndTheServersTime) {
    db->setClock([] {
        using namespace std::chrono;
        // 2024-01-15 13:45:30.250
        return system_clock::time_point{sys_days{year{2024} / 1 / 15}} + hours{13} + minutes{45} +
               seconds{30} + milliseconds{250};
    });
    db->execute("call  QF_ZapiszDoLogu(1,0,7,10,'KONTRAHENT',3,'O''Neil & syn-111',3)");
    EXPECT_EQ(readAll(*db,
                      "select ID_FIRMY, PARAMETR, ID_UZYTKOWNIKA, ID_REKORDU, TABELA, AKCJA, "
                      "OPIS, RODZAJ, DATA, GODZINA from DZIENNIK_ZMIAN"),
              (Rows{{"1", "0", "7", "10", "KONTRAHENT", "3", "O'Neil & syn-111", "3", "81467",
                     "4953026"}}));
}

}  // namespace
}  // namespace qv::db
