#include "platform/db/server_routines.h"

#include <gtest/gtest.h>

#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

class ServerRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        db->executeNative(R"sql(
create table KONTRAHENT (ID_KONTRAHENTA integer primary key, NAZWA_PELNA text collate TSQL,
  NIP text collate TSQL, SYM_KRAJU text collate TSQL, KOD_POCZTOWY text collate TSQL,
  MIEJSCOWOSC text collate TSQL, ULICA_LOKAL text collate TSQL, WOJEWODZTWO text collate TSQL,
  REGON text collate TSQL);
insert into KONTRAHENT values
  (1, 'Firma Teraz', '111', 'PL', '00-001', 'Warszawa', 'Prosta 1', 'mazowieckie', 'R1'),
  (2, 'Bez adresów', '222', 'DE', '10115', 'Berlin', 'Hauptstr. 2', null, null);
create table ADRESY_KONTRAHENTA (ID_ADRESU integer primary key, ID_KONTRAHENTA integer,
  DATA integer, NAZWA_PELNA text collate TSQL, NIP text collate TSQL, SYM_KRAJU text collate TSQL,
  KOD_POCZTOWY text collate TSQL, MIEJSCOWOSC text collate TSQL, ULICA_LOKAL text collate TSQL,
  WOJEWODZTWO text collate TSQL);
insert into ADRESY_KONTRAHENTA values
  (10, 1, 80000, 'Firma Dawniej', '101', 'PL', '00-010', 'Radom', 'Stara 1', 'mazowieckie'),
  (11, 1, 81000, 'Firma Potem', '102', 'PL', '00-020', 'Płock', 'Nowa 2', 'mazowieckie'),
  (12, 1, 81000, 'Firma Poprawiona', '103', 'PL', '00-030', 'Płock', 'Nowa 3', 'mazowieckie'),
  (13, 2, 90000, 'Obca przyszła', '999', 'DE', '1', 'Bonn', 'X', null);
create table ZAZNACZONE (UZYCIE integer, ID_SESJI integer, ID integer);
insert into ZAZNACZONE values (120, 5, 1), (120, 5, 1), (121, 5, 2), (120, 6, 2);
)sql");
    }
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(ServerRoutines, AdresKontrahentaGivesTheAddressValidOnTheDate) {
    struct Case {
        const char* what;
        int id;
        int date;
        Rows expected;
    };
    const Case cases[] = {
        {"before the first address: the contractor's own",
         1,
         79999,
         {{"1", "Firma Teraz", "111", "PL", "00-001", "Warszawa", "Prosta 1", "mazowieckie"}}},
        {"on the day an address starts",
         1,
         80000,
         {{"1", "Firma Dawniej", "101", "PL", "00-010", "Radom", "Stara 1", "mazowieckie"}}},
        {"between two addresses: the earlier one",
         1,
         80999,
         {{"1", "Firma Dawniej", "101", "PL", "00-010", "Radom", "Stara 1", "mazowieckie"}}},
        {"two addresses of one day: the later entry",
         1,
         99999,
         {{"1", "Firma Poprawiona", "103", "PL", "00-030", "Płock", "Nowa 3", "mazowieckie"}}},
        {"only a future address: the contractor's own",
         2,
         81000,
         {{"2", "Bez adresów", "222", "DE", "10115", "Berlin", "Hauptstr. 2", "<null>"}}},
        {"no such contractor: no row", 3, 81000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAll(*db, "select * from dbo.QF_Func_AdresKontrahenta(" +
                                   std::to_string(c.id) + "," + std::to_string(c.date) + ")"),
                  c.expected)
            << c.what;
    }
}

TEST_F(ServerRoutines, AdresKontrahentaAsTheCallersUseIt) {
    // The contractor-address lookup and the invoice payer block.
    EXPECT_EQ(
        readAll(*db,
                "select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,"
                "WOJEWODZTWO from dbo.QF_Func_AdresKontrahenta(1,81000)"),
        (Rows{{"Firma Poprawiona", "103", "PL", "00-030", "Płock", "Nowa 3", "mazowieckie"}}));
    EXPECT_EQ(readAll(*db,
                      " select a.nazwa_pelna,a.ULICA_LOKAL,a.KOD_POCZTOWY,a.MIEJSCOWOSC,a.NIP,"
                      "k.REGON,a.SYM_KRAJU  from dbo.QF_Func_AdresKontrahenta(1,80500) a inner "
                      "join kontrahent k on (a.id_kontrahenta=k.id_kontrahenta)  where "
                      "k.id_kontrahenta=1"),
              (Rows{{"Firma Dawniej", "Stara 1", "00-010", "Radom", "101", "R1", "PL"}}));
}

TEST_F(ServerRoutines, CzyZaznaczonyCountsTheUsersMarks) {
    EXPECT_EQ(
        readAll(*db,
                "select dbo.QZ_Func_CzyZaznaczony(120,5,1), dbo.QZ_Func_CzyZaznaczony(120,5,2),"
                " dbo.QZ_Func_CzyZaznaczony(121,5,2), dbo.QZ_Func_CzyZaznaczony(120,7,1),"
                " dbo.QZ_Func_CzyZaznaczony(120,5,null)"),
        (Rows{{"2", "0", "1", "0", "0"}}));
}

TEST(ServerRoutinesSchema, MissingTablesAreTheDriversError) {
    auto db = SqliteConnection::open(":memory:");
    EXPECT_THROW(readAll(*db, "select dbo.QZ_Func_CzyZaznaczony(120,5,1)"), Error);
    EXPECT_THROW(readAll(*db, "select * from dbo.QF_Func_AdresKontrahenta(1,1)"), Error);
}

}  // namespace
}  // namespace qv::db
