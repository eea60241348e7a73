// The T-SQL bridge: each construct the library's statements use, run against a small
// fixture, with the rows SQL Server gives for it.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/db/routines.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// Tables and rows that SetUp loads into a new in-memory database before each test; the tests then
// send T-SQL through the connection and check the rows, the rewritten text or the error. The rows
// carry edge cases: client 3 has trailing blanks in NAZWA and a null NIP, client 2 a name starting
// with Ż, document 12 an ILOSC of 0. DATA holds day numbers, and subtracting 36163 gives days
// since 1900-01-01, so 81467 becomes 45304, which is 2024-01-15. Expected values throughout depend
// on these rows, so a changed row means rechecking the cases that read it.
constexpr const char* kFixture = R"sql(
create table KONTRAHENT (ID_KONTRAHENTA integer primary key, NAZWA text collate TSQL,
  NAZWA_PELNA text collate TSQL, NIP text collate TSQL, SYM_KRAJU text collate TSQL,
  KOD_POCZTOWY text collate TSQL, MIEJSCOWOSC text collate TSQL, ULICA_LOKAL text collate TSQL,
  WOJEWODZTWO text collate TSQL, REGON text collate TSQL);
insert into KONTRAHENT values
  (1, 'Kowalski', 'Jan Kowalski', '111', 'PL', '00-001', 'Warszawa', 'Prosta 1', 'mazowieckie', 'R1'),
  (2, 'Żabka', 'Żabka Polska', '222', 'PL', '60-001', 'Poznań', 'Wolna 2', 'wielkopolskie', ''),
  (3, 'abc  ', 'ABC s.c.', null, 'PL', '30-001', 'Kraków', 'Rynek 3', 'małopolskie', null);
create table ADRESY_KONTRAHENTA (ID_ADRESU integer primary key, ID_KONTRAHENTA integer,
  DATA integer, NAZWA_PELNA text collate TSQL, NIP text collate TSQL, SYM_KRAJU text collate TSQL,
  KOD_POCZTOWY text collate TSQL, MIEJSCOWOSC text collate TSQL, ULICA_LOKAL text collate TSQL,
  WOJEWODZTWO text collate TSQL);
insert into ADRESY_KONTRAHENTA values
  (1, 1, 81000, 'Jan Kowalski (stary)', '111', 'PL', '00-002', 'Radom', 'Stara 5', 'mazowieckie'),
  (2, 1, 81467, 'Jan Kowalski (nowy)', '111', 'PL', '00-003', 'Płock', 'Nowa 7', 'mazowieckie');
create table DOKUMENT (ID integer primary key, ID_KONTRAHENTA integer, NUMER text collate TSQL,
  DATA integer, WARTOSC real, ILOSC real, DATAICZAS text collate TSQL);
insert into DOKUMENT values
  (10, 1, 'FV/1/2024', 81467, 100.5, 3, '2024-01-15 13:45:10.000'),
  (11, 2, 'FV/2/2024', 81512, 20.0, 4, '2024-02-29 08:00:00.000'),
  (12, 1, 'FV/3/2023', 81452, 7.25, 0, '2023-12-31 23:59:59.000');
create table ZAZNACZONE (UZYCIE integer, ID_SESJI integer, ID integer);
insert into ZAZNACZONE values (120, 5, 1), (120, 5, 3), (121, 5, 2), (120, 6, 2);
)sql";

// Gives each test its own connection, loaded tables and fixed clock. Nothing written by one test
// reaches the tables of another, which is why ChangesData can delete and insert freely. Routines
// are different: they are registered through free functions that take no connection, so the tests
// use distinct QT_ names for them.
class TsqlBridge : public ::testing::Test {
  protected:
    // The tables must exist before a test body runs, and the clock must be set before a statement
    // calls getdate(), or results would depend on the day the tests run.
    void SetUp() override {
        // A ":memory:" database belongs to the connection that opened it and disappears with it,
        // so there is no file to clean up.
        db = SqliteConnection::open(":memory:");
        // The script is written in SQLite's own SQL and holds many statements in one string. Its
        // text columns name the TSQL collation, so the connection has to know that collation by
        // the time these columns are compared.
        db->executeNative(kFixture);
        // getdate() reads 2024-03-01 09:30:00 local time.
        std::tm local{};
        // tm_year counts from 1900, so 124 is 2024.
        local.tm_year = 124;
        // tm_mon counts from zero, so 2 is March.
        local.tm_mon = 2;
        local.tm_mday = 1;
        local.tm_hour = 9;
        local.tm_min = 30;
        // A negative value makes mktime work out whether daylight saving applies. Left at the zero
        // from the initializer, it would claim standard time, which could move the hour in some
        // time zones.
        local.tm_isdst = -1;
        // mktime reads the fields as local time, so getdate() shows 09:30 in whatever zone the
        // machine is set to, as long as the bridge also converts to local time.
        auto now = std::chrono::system_clock::from_time_t(std::mktime(&local));
        // The base time is captured by value, but the offset is read through this at each call. A
        // test can therefore change afternoon after SetUp and the next getdate() follows it.
        db->setClock([this, now] { return now + afternoon; });
    }
    std::unique_ptr<SqliteConnection> db;
    // Added to the fixed 09:30 whenever the clock is read. It stays zero except in the test that
    // needs a time after noon.
    std::chrono::hours afternoon{0};
};

// One statement and the rows it must give, used for the general constructs and for the accepted
// grouped queries. The construct text only labels a failure.
struct Case {
    const char* construct;
    const char* sql;
    // Values are compared as text, so the spelling also shows the type: an integer result reads 3
    // while a real one reads 10.0. NULL reads as <null>, which keeps it apart from an empty
    // string.
    Rows expected;
};

// Runs a table of statements against the same loaded data. The cases only read, so their order
// does not matter and a new one can go anywhere in the list.
TEST_F(TsqlBridge, GivesSqlServerResults) {
    // The procedure has to be registered before the loop starts, because the exec and call cases
    // name it and an unknown procedure is an error.
    registerProcedure("QT_Echo", [](Connection&, const std::vector<Value>& args) {
        ResultSet result{{"pierwszy", "drugi"}, {}};
        // The first row returns the arguments untouched, which shows that they were evaluated
        // first: call QT_Echo(2 + 3, 'b' + 'c') gives 5 and bc. With a single argument the row is
        // shorter than the two columns, and the missing cell reads as <null>.
        result.rows.push_back(args);
        // The second row reports how many arguments arrived, so {call dbo.QT_Echo(7)} gives 1 even
        // though its first row reads as two cells.
        result.rows.push_back({static_cast<std::int64_t>(args.size()), std::string("koniec")});
        return result;
    });
    // Many cases pin a type rule as well as a value. In the avg case the ids 10, 11 and 12 give
    // 11, the real amounts 3, 4 and 0 give 2.33333333333333, and the distinct clients 1 and 2
    // average to 1, not 1.5, because integers stay integers. In the joined address case client 1
    // has addresses dated 81000 and 81467, so a document dated 81467 gets Płock and one dated
    // 81452 gets Radom, while client 2 has no address row and gets Poznań from KONTRAHENT.
    const Case cases[] = {
        // + decided by the values
        {"+ joins texts",
         "select 'a' + 'b', nazwa + ' ' + nip from kontrahent where id_kontrahenta=1",
         {{"ab", "Kowalski 111"}}},
        {"+ of a text and a number adds",
         "select '1' + 1, 1 + '2.5', nip + 1 from kontrahent where id_kontrahenta=2",
         {{"2", "3.5", "223"}}},
        {"+ with NULL is NULL",
         "select 'a' + null, isnull(nip + 'x', 'brak') from kontrahent where id_kontrahenta=3",
         {{"<null>", "brak"}}},
        {"+ of numbers", "select 2 + 3, wartosc + 1 from dokument where id=10", {{"5", "101.5"}}},
        {"!=, !< and !> compare",
         "select case when 1 != 2 then 1 else 0 end, case when 2 !< 2 then 1 else 0 end, "
         "case when 3 !> 2 then 1 else 0 end",
         {{"1", "1", "0"}}},
        // division
        {"integer and decimal division",
         "select 7/2, -7/2, 7/2.0, 7 % 3, wartosc/2 from dokument where id=11",
         {{"3", "-3", "3.5", "1", "10.0"}}},
        {"avg keeps the values' type",
         "select avg(id), avg(ilosc), avg(distinct id_kontrahenta), avg(case when id > 99 then 1 "
         "end) from dokument",
         {{"11", "2.33333333333333", "1", "<null>"}}},
        {"isnull",
         "select isnull(nip, 'brak') from kontrahent order by id_kontrahenta",
         {{"111"}, {"222"}, {"brak"}}},
        // top
        {"top in the outer query",
         "select top 2 id_kontrahenta from kontrahent order by id_kontrahenta desc",
         {{"3"}, {"2"}}},
        {"top in a subquery",
         "select nazwa from kontrahent where id_kontrahenta = (select top 1 id_kontrahenta from "
         "dokument order by wartosc)",
         {{"Kowalski"}}},
        {"top (n)", "select top (1) numer from dokument order by id", {{"FV/1/2024"}}},
        // hints and names
        {"table hints",
         "select count(*) from kontrahent with (nolock) where id_kontrahenta > 1",
         {{"2"}}},
        {"old hint form and alias",
         "select k.nazwa from kontrahent k (nolock) where k.id_kontrahenta = 1",
         {{"Kowalski"}}},
        {"hint after alias",
         "select count(*) from kontrahent k with (nolock) inner join dokument d with (nolock) on "
         "d.id_kontrahenta = k.id_kontrahenta",
         {{"3"}}},
        {"dbo names", "select count(*) from dbo.kontrahent", {{"3"}}},
        {"bracketed names",
         "select [k].[nazwa] from [kontrahent] [k] where [k].[id_kontrahenta] = 2",
         {{"Żabka"}}},
        {"identifiers ignore case",
         "select K.NAZWA from KONTRAHENT k where K.Id_Kontrahenta = 1",
         {{"Kowalski"}}},
        {"alias = expression",
         "select nazwa_x = nazwa, 'etykieta' = 1 from kontrahent where id_kontrahenta = 1",
         {{"Kowalski", "1"}}},
        // convert and cast
        {"convert style 120 of a day number",
         "select convert(varchar(20), convert(datetime, data-36163), 120) from dokument where "
         "id=10",
         {{"2024-01-15 00:00:00"}}},
        {"convert style 120 of a datetime column",
         "select rtrim(convert(varchar(50), DATAICZAS, 120)) from dokument where id=10",
         {{"2024-01-15 13:45:10"}}},
        {"convert styles 104, 112, 102, 23",
         "select convert(varchar(10), convert(datetime, data-36163), 104), convert(char(8), "
         "convert(datetime, data-36163), 112), convert(varchar(10), convert(datetime, data-36163), "
         "102), convert(varchar(10), convert(datetime, data-36163), 23) from dokument where id=11",
         {{"29.02.2024", "20240229", "2024.02.29", "2024-02-29"}}},
        {"convert of a date in a style",
         "select convert(varchar(10), convert(date, '2024-03-05'), 104), convert(varchar(10), "
         "convert(date, '2024-03-05'), 120)",
         {{"05.03.2024", "2024-03-05"}}},
        {"cast of a day number to datetime",
         "select cast(data-36163 as datetime) from dokument where id=12",
         {{"2023-12-31 00:00:00.000"}}},
        {"convert to varchar cuts and char pads",
         "select convert(varchar(3), 'abcdef'), convert(char(4), 'ab') + '|', convert(char(1), 7)",
         {{"abc", "ab  |", "7"}}},
        {"convert to numbers",
         "select convert(int, '42'), cast(7.9 as int), cast(2.675 as decimal(10,2)), cast('3.5' as "
         "float)",
         {{"42", "7", "2.68", "3.5"}}},
        {"day numbers round-trip through datetime",
         "select datediff(day, 0, convert(datetime, data-36163)) + 36163, cast(cast(data-36163 as "
         "datetime) as int) + 36163 from dokument order by id",
         {{"81467", "81467"}, {"81512", "81512"}, {"81452", "81452"}}},
        // dates
        {"getdate",
         "select convert(varchar(19), getdate(), 120), cast(getdate() as int) + 36163, "
         "datediff(day, 0, getdate()) + 36163",
         {{"2024-03-01 09:30:00", "81513", "81513"}}},
        {"datediff by day, month, year",
         "select datediff(day, convert(datetime, 81452-36163), convert(datetime, 81467-36163)), "
         "datediff(month, '2023-12-31', '2024-01-01'), datediff(year, '2023-12-31', '2024-01-01'), "
         "datediff(dd, '2024-01-02', '2024-01-01')",
         {{"15", "1", "1", "-1"}}},
        {"dateadd",
         "select dateadd(day, 1, '2024-02-28'), dateadd(month, 1, '2024-01-31'), dateadd(yy, -1, "
         "'2024-02-29')",
         {{"2024-02-29 00:00:00.000", "2024-02-29 00:00:00.000", "2023-02-28 00:00:00.000"}}},
        {"year, month, day",
         "select year(convert(datetime, data-36163)), month(convert(datetime, data-36163)), "
         "day(convert(datetime, data-36163)) from dokument where id=11",
         {{"2024", "2", "29"}}},
        {"datetime plus days",
         "select convert(datetime, 81467-36163) + 1, getdate() - 1",
         {{"2024-01-16 00:00:00.000", "2024-02-29 09:30:00.000"}}},
        // text functions
        {"len ignores trailing blanks",
         "select len('ab  '), len('  ab'), len(nazwa), len('Łódź'), len('') from kontrahent where "
         "id_kontrahenta=3",
         {{"2", "4", "3", "4", "0"}}},
        {"lengths beyond the text",
         "select substring('abc', 2, 9223372036854775807), substring('abc', -9223372036854775807, "
         "9223372036854775807), len(str(1, 100000))",
         {{"bc", "", "8000"}}},
        {"left, right, substring",
         "select left('Łódź', 2), right('abc', 2), substring('abcdef', 2, 3), substring('abc', 0, "
         "2), left('ab', 10)",
         {{"Łó", "bc", "bcd", "a", "ab"}}},
        {"charindex ignores case",
         "select charindex('B', 'abc'), charindex('ż', 'Żabka'), charindex('x', 'abc'), "
         "charindex('a', 'aXa', 2)",
         {{"2", "1", "0", "3"}}},
        {"ltrim, rtrim", "select ltrim('  a ') + '|', rtrim('  a  ') + '|'", {{"a |", "  a|"}}},
        {"replace ignores case",
         "select replace('Ala ma kota', 'A', 'x'), replace(' 1 2 ', ' ', '')",
         {{"xlx mx kotx", "12"}}},
        {"str",
         "select str(123.456, 8, 2), str(5), str(123456, 3), str(2.5, 3, 0)",
         {{"  123.46", "         5", "***", "  3"}}},
        {"space, replicate",
         "select space(3) + '|', replicate('ab', 3), replicate(' ', 2) + nazwa from kontrahent "
         "where id_kontrahenta=1",
         {{"   |", "ababab", "  Kowalski"}}},
        {"upper, lower with Polish letters",
         "select upper('żółw'), lower('ĄBĆ')",
         {{"ŻÓŁW", "ąbć"}}},
        {"round half away from zero",
         "select round(2.675, 2), round(-2.5, 0), round(1234, -2), round(wartosc, 0) from dokument "
         "where id=10",
         {{"2.68", "-3.0", "1200", "101.0"}}},
        // tokens
        {"numbers glued to keywords",
         "select count(*) from dokument where data between 0 and 99999and id > 10",
         {{"2"}}},
        {"number glued to order by",
         "select id from dokument where id>10order by id desc",
         {{"12"}, {"11"}}},
        {"comments and N strings", "select /* komentarz */ N'zażółć' -- koniec\n", {{"zażółć"}}},
        {"doubled apostrophes", "select 'O''Brien', len('''')", {{"O'Brien", "1"}}},
        // procedures
        {"exec with arguments", "exec QT_Echo 1, 'a'", {{"1", "a"}, {"2", "koniec"}}},
        {"call with arguments", "call QT_Echo(2 + 3, 'b' + 'c')", {{"5", "bc"}, {"2", "koniec"}}},
        {"call in braces", "{call dbo.QT_Echo(7)}", {{"7", "<null>"}, {"1", "koniec"}}},
        // server functions
        {"table-valued function with alias, joined",
         "select a.nazwa_pelna, a.miejscowosc, k.regon from dbo.QF_Func_AdresKontrahenta(1, 81467) "
         "a inner join kontrahent k on (a.id_kontrahenta=k.id_kontrahenta) where "
         "k.id_kontrahenta=1",
         {{"Jan Kowalski (nowy)", "Płock", "R1"}}},
        {"table-valued function with arguments from a joined table",
         "select d.numer, a.miejscowosc from dokument d inner join "
         "dbo.QF_Func_AdresKontrahenta(d.id_kontrahenta, d.data) a on a.id_kontrahenta = "
         "d.id_kontrahenta order by d.id",
         {{"FV/1/2024", "Płock"}, {"FV/2/2024", "Poznań"}, {"FV/3/2023", "Radom"}}},
        {"scalar server function without from",
         "select dbo.QZ_Func_CzyZaznaczony(120, 5, 1), dbo.QZ_Func_CzyZaznaczony(120, 5, 2)",
         {{"1", "0"}}},
        {"scalar server function in a select list",
         "select id_kontrahenta from kontrahent where dbo.QZ_Func_CzyZaznaczony(120, 5, "
         "id_kontrahenta) > 0 order by 1",
         {{"1"}, {"3"}}},
        // query shapes
        {"parenthesised union members", "(select 1 a) union (select 2) order by 1", {{"1"}, {"2"}}},
        {"union members with top",
         "(select top 1 id from dokument order by id) union all (select top 1 id from dokument "
         "order by id desc)",
         {{"10"}, {"12"}}},
        {"union with top in the first member only",
         "select top 1 id from dokument union all select id_kontrahenta from kontrahent where "
         "id_kontrahenta = 3",
         {{"10"}, {"3"}}},
        {"nested joins with late on clauses",
         "select k.nazwa, d.numer, a.miejscowosc from kontrahent k inner join dokument d inner "
         "join adresy_kontrahenta a on a.id_kontrahenta = d.id_kontrahenta and a.data = d.data on "
         "d.id_kontrahenta = k.id_kontrahenta",
         {{"Kowalski", "FV/1/2024", "Płock"}}},
        {"left outer join",
         "select k.id_kontrahenta, count(d.id) from kontrahent k left outer join dokument d on "
         "d.id_kontrahenta = k.id_kontrahenta group by k.id_kontrahenta order by k.id_kontrahenta",
         {{"1", "2"}, {"2", "1"}, {"3", "0"}}},
        {"marks subquery",
         "select nazwa from kontrahent where id_kontrahenta in (select id from zaznaczone where "
         "uzycie=120 and id_sesji=5) order by nazwa",
         {{"abc  "}, {"Kowalski"}}},
        {"exists and case",
         "select id_kontrahenta, case when exists (select 1 from dokument d where d.id_kontrahenta "
         "= k.id_kontrahenta) then 'tak' else 'nie' end from kontrahent k order by 1",
         {{"1", "tak"}, {"2", "tak"}, {"3", "nie"}}},
        {"derived table",
         "select count(*) from (select distinct id_kontrahenta from dokument) x",
         {{"2"}}},
        // collation
        {"text compares ignoring case and trailing blanks",
         "select (select count(*) from kontrahent where nazwa = 'ŻABKA'), (select count(*) from "
         "kontrahent where nazwa = 'abc'), (select count(*) from kontrahent where nazwa = "
         "'zabka'), case when 'A' = 'a ' then 1 else 0 end",
         {{"1", "1", "0", "1"}}},
        {"like ignores case, keeps accents",
         "select nazwa from kontrahent where nazwa like 'ż%' or nazwa like 'ABC' or nazwa like "
         "'z%' order by id_kontrahenta",
         {{"Żabka"}, {"abc  "}}},
        {"like sets and not like",
         "select id_kontrahenta from kontrahent where nazwa like '[j-l]%' or (nazwa not like '%a%' "
         "and nazwa like '_b_')",
         {{"1"}}},
        {"order by uses the collation",
         "select miejscowosc from kontrahent order by miejscowosc",
         {{"Kraków"}, {"Poznań"}, {"Warszawa"}}},
        {"computed sort and group terms use the collation",
         "select isnull(nazwa, '') from kontrahent order by isnull(nazwa, '')",
         {{"abc  "}, {"Kowalski"}, {"Żabka"}}},
        {"computed values compare with the collation",
         "select case when rtrim(nazwa) = upper(rtrim(nazwa)) then 1 else 0 end, case when "
         "rtrim(nazwa) = rtrim(nazwa_pelna) then 1 else 0 end from kontrahent where "
         "id_kontrahenta = 3",
         {{"1", "0"}}},
        {"computed group terms use the collation",
         "select count(*) from (select rtrim(nazwa) n from kontrahent union all select 'ABC') x "
         "group by x.n + '' order by 1",
         {{"1"}, {"1"}, {"2"}}},
        {"like with an escape character",
         "select case when '10%' like '10!%' escape '!' then 1 else 0 end, case when '105' like "
         "'10!%' escape '!' then 1 else 0 end",
         {{"1", "0"}}},
        {"bracketed name with a doubled bracket", "select 1 as [a]]b]", {{"1"}}},
        {"double-quoted names",
         "select \"nazwa\" from kontrahent where id_kontrahenta = 1",
         {{"Kowalski"}}},
        {"datepart",
         "select datepart(quarter, '2024-08-15'), datepart(dayofyear, '2024-03-01'), datepart(hh, "
         "'2024-03-01 17:05:00')",
         {{"3", "61", "17"}}},
        {"statement ended by semicolons", "select 1;;", {{"1"}}},
    };
    for (const auto& c : cases) {
        // The label is attached to failures raised in this pass only, and it is dropped when the
        // pass ends.
        SCOPED_TRACE(c.construct);
        try {
            // The streamed part is evaluated only when the comparison fails, so the rewritten SQL
            // is printed for a failing case and costs nothing for a passing one.
            EXPECT_EQ(readAll(*db, c.sql), c.expected) << c.sql << "\n→ " << db->rewrite(c.sql);
        } catch (const Error& e) {
            // An Error is recorded as a failure of this case and the loop goes on, so one
            // unsupported construct does not hide the results of those after it.
            ADD_FAILURE() << c.sql << ": " << e.what();
        }
    }
}

TEST_F(TsqlBridge, GetdateRoundsToTheNearestDayAsTheServerDoes) {
    // cast(datetime as int) rounds: after noon it is the next day on the server too.
    afternoon = std::chrono::hours(5);
    // The clock now reads 14:30, about 0.60 of a day. The cast rounds 45350.60 up to 45351, giving
    // 81514, while datediff counts midnights passed and stays at 45350, giving 81513. At 09:30 the
    // fraction is about 0.40 and both agree, as the getdate case shows.
    EXPECT_EQ(
        readAll(*db, "select cast(getdate() as int) + 36163, datediff(day, 0, getdate()) + 36163"),
        (Rows{{"81514", "81513"}}));
}

// Checks the affected-row counts that execute returns, then reads the tables back to see that the
// right rows changed. The steps build on one another, so their order matters for the final counts.
TEST_F(TsqlBridge, ChangesData) {
    // The rowlock hint must be accepted and left without effect on the result. ILOSC of document
    // 10 goes from 3 to 4.
    EXPECT_EQ(db->execute("update dokument with (rowlock) set ilosc = ilosc + 1 where id = 10"), 1);
    // T-SQL allows DELETE without FROM, a form SQLite's own grammar lacks, so this passes only
    // through the rewrite.
    EXPECT_EQ(db->execute("delete dokument where id = 12"), 1);
    EXPECT_EQ(db->execute(
                  "insert into zaznaczone (uzycie, id_sesji, id) values (120, 7, 1), (120, 7, 2)"),
              2);
    EXPECT_EQ(db->execute("delete from zaznaczone where uzycie=120 and id_sesji=7 and id=2"), 1);
    // INSERT with SELECT adds one row per client, hence three. Session 7 is absent from the loaded
    // rows, so the count at the end sees only what this test wrote.
    EXPECT_EQ(db->execute("insert into zaznaczone (uzycie, id_sesji, id) select 121, 7, "
                          "id_kontrahenta from kontrahent"),
              3);
    // Document 12 is gone and ILOSC prints as 4.0 because the column is real.
    EXPECT_EQ(readAll(*db, "select id, ilosc from dokument order by id"),
              (Rows{{"10", "4.0"}, {"11", "4.0"}}));
    // Two rows were inserted, one deleted and three more added, which leaves four.
    EXPECT_EQ(readAll(*db, "select count(*) from zaznaczone where id_sesji = 7"), (Rows{{"4"}}));
}

// Statements that must fail, whether in the rewrite, when SQLite prepares them or while rows are
// being computed. Each is matched by a fragment of the message, so the wording around it can
// change.
TEST_F(TsqlBridge, FailuresNameTheirCause) {
    struct Failure {
        const char* sql;
        const char* message;
    };
    // The division of wartosc by ilosc works for documents 10 and 11 and fails on document 12,
    // where 7.25 is divided by 0. The cast of 3000000000 exceeds the int maximum of 2147483647.
    // The quoted name \"nie_ma\" must be reported as a missing column, although SQLite by default
    // may take an unknown double-quoted name for a string.
    const Failure failures[] = {
        {"select 1/0", "Divide by zero"},
        {"select 1 where 1 ! 2", "unexpected character '!'"},
        {"select 5 % 0", "Divide by zero"},
        {"select wartosc / ilosc from dokument order by id", "Divide by zero"},
        {"select 'abc' + 1", "Conversion failed"},
        {"select convert(int, '1.5')", "Conversion failed"},
        {"select convert(datetime, 'wczoraj')", "Conversion failed"},
        {"select cast(3000000000 as int)", "Arithmetic overflow"},
        {"select convert(varchar(10), getdate(), 999)", "not a valid style"},
        {"select * from kontrahent for xml auto", "for xml"},
        {"select row_number() over (order by nazwa) from kontrahent", "row_number"},
        {"select nazwa into #t from kontrahent", "select … into"},
        {"declare @x int", "statement 'declare'"},
        {"select @x", "variable '@x'"},
        {"select isnumeric('1')", "function 'isnumeric'"},
        {"select * from kontrahent with (forceseek)", "table hint 'forceseek'"},
        {"update d set ilosc = 1 from dokument d", "update … from"},
        {"exec nie_ma_takiej 1", "unknown procedure 'nie_ma_takiej'"},
        {"select * from dbo.nie_ma_takiej(1) x", "unknown table-valued function"},
        {"select top 10 percent * from kontrahent", "percent"},
        {"select * from kontrahent k cross apply dbo.QF_Func_AdresKontrahenta(k.id_kontrahenta, 1) "
         "a",
         "cross apply"},
        {"select 'niedomknięty", "unterminated string"},
        {"select 1 2 3", "unexpected"},
        {"select left('abc', -1)", "Invalid length parameter"},
        {"select convert(datetime, 99999999)", "out-of-range"},
        {"select dateadd(year, 100000, getdate())", "out-of-range"},
        {"select * from nie_ma_tabeli", "no such table"},
        {"select \"nie_ma\" from kontrahent", "no such column"},
    };
    for (const auto& f : failures) {
        try {
            // The cursor is opened inside the try because many of these statements fail here,
            // before a row is read.
            auto cursor = db->run(f.sql);
            // Reading to the end matters: an error that depends on the data appears only when its
            // row is computed, so stopping after run would miss it.
            while (cursor->next()) {
            }
            // Reached only when the statement ran to its end. It records the failure without
            // leaving the loop, so the remaining statements are still tried.
            ADD_FAILURE() << f.sql << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos)
                << f.sql << ": " << e.what();
        }
    }
}

// Callers that look up columns by name depend on this rule: an expression without an alias has an
// empty name, and both alias forms, ile = 1 and 2 as dwa, give the alias.
TEST_F(TsqlBridge, ComputedColumnsHaveNoName) {
    auto cursor = db->run(
        "select nazwa, k.nip, count(*), nazwa + 'x', 5, ile = 1, 2 as dwa from kontrahent k "
        "group by nazwa, k.nip");
    std::vector<std::string> names;
    for (int i = 0; i < cursor->columnCount(); ++i) {
        names.push_back(cursor->columnName(i));
    }
    // Plain columns keep the name the table declares, as on the server.
    EXPECT_EQ(names, (std::vector<std::string>{"NAZWA", "NIP", "", "", "", "ile", "dwa"}));
}

TEST_F(TsqlBridge, RewritesAreCachedByText) {
    const std::string sql = "select top 1 nazwa from kontrahent with (nolock) order by nazwa";
    // TOP 1 moves to the end as LIMIT 1, the nolock hint disappears and the keywords come out in
    // upper case. The comparison is exact, so a change in the rewriter's spacing or casing shows
    // up here.
    EXPECT_EQ(db->rewrite(sql), "SELECT nazwa FROM kontrahent ORDER BY nazwa LIMIT 1");
    // A routine registered later is found: the cache starts afresh.
    EXPECT_THROW(db->run("select dbo.QT_Podwoj(2)"), Error);
    // The second argument is the number of parameters, here one. The lambda may read args[0] on
    // the strength of that declared count.
    registerScalarFunction("QT_Podwoj", 1, [](Connection&, const std::vector<Value>& args) {
        return Value{toInt(args[0]) * 2};
    });
    EXPECT_EQ(readAll(*db, "select dbo.QT_Podwoj(21)"), (Rows{{"42"}}));
}

// Replacing a routine must not disturb a statement already using it. The old version has to live
// until that cursor is gone, and statements started afterwards get the new one.
TEST_F(TsqlBridge, RoutineReplacedWhileAStatementRuns) {
    // Builds a function that returns a fixed number, so the value read tells which registration
    // answered.
    auto version = [](std::int64_t v) {
        return [v](Connection&, const std::vector<Value>&) { return Value{v}; };
    };
    registerScalarFunction("QT_Wersja", 0, version(1));
    // The query gives one row per client, three in all, so after one or two calls to next the
    // statement is still active and holds its function.
    auto running = db->run("select dbo.QT_Wersja() from kontrahent");
    ASSERT_TRUE(running->next());
    // The name differs only in case from the first registration and still replaces it, since
    // routine names are matched without regard to case.
    registerScalarFunction("qt_wersja", 0, version(2));
    // SQLite keeps the running statement's function until it ends.
    EXPECT_EQ(readAll(*db, "select 1"), (Rows{{"1"}}));
    // The second row is computed after the replacement and must still show 1. Without this step
    // the test would only see a value produced before the change.
    ASSERT_TRUE(running->next());
    EXPECT_EQ(running->text(0), "1");
    while (running->next()) {
    }
    // The cursor is drained and then destroyed, so nothing holds the old function when the next
    // statement asks for the new one.
    running.reset();
    EXPECT_EQ(readAll(*db, "select dbo.QT_Wersja()"), (Rows{{"2"}}));
}

// The server's grouping rule: a grouped query names a column outside an aggregate only as
// its group by has it.
TEST_F(TsqlBridge, GroupedQueriesNameOnlyGroupedColumns) {
    // The cases show what counts as grouped: a whole expression repeated from GROUP BY, a column
    // with or without its alias, and a column of an outer query used in a subquery. In the case
    // with max(k.id_kontrahenta) inside the subquery, the aggregate belongs to the outer query,
    // which therefore gives one row: the maximum 3 plus z.id 3 is 6.
    const Case accepted[] = {
        {"grouped and aggregated columns",
         "select id_kontrahenta, count(*), sum(wartosc) from dokument group by id_kontrahenta "
         "order by id_kontrahenta",
         {{"1", "2", "107.75"}, {"2", "1", "20.0"}}},
        {"constants beside aggregates without group by",
         "select 'razem', 1, count(*), max(numer) from dokument",
         {{"razem", "1", "3", "FV/3/2023"}}},
        {"a grouped expression",
         "select year(convert(datetime, data-36163)), count(*) from dokument group by "
         "year(convert(datetime, data-36163)) order by 1",
         {{"2023", "1"}, {"2024", "2"}}},
        {"expressions around grouped columns, qualified or not",
         "select isnull(k.nip, '') + '/' + upper(nazwa), count(*) from kontrahent k group by "
         "nip, k.nazwa order by 1",
         {{"/ABC  ", "1"}, {"111/KOWALSKI", "1"}, {"222/ŻABKA", "1"}}},
        {"order by alias, position and aggregate",
         "select id_kontrahenta klient, count(*) ile from dokument group by id_kontrahenta order "
         "by ile desc, klient, 2, sum(wartosc)",
         {{"1", "2"}, {"2", "1"}}},
        {"having with grouped columns and aggregates",
         "select id_kontrahenta from dokument where wartosc > 5 group by id_kontrahenta having "
         "count(*) > 1 and id_kontrahenta > 0",
         {{"1"}}},
        {"outer columns in an aggregated subquery",
         "select k.nazwa, (select count(*) + k.id_kontrahenta from dokument d where "
         "d.id_kontrahenta = k.id_kontrahenta), (select max(numer) + nip from dokument where "
         "id_kontrahenta = k.id_kontrahenta) from kontrahent k order by k.id_kontrahenta",
         {{"Kowalski", "3", "FV/3/2023111"},
          {"Żabka", "3", "FV/2/2024222"},
          {"abc  ", "3", "<null>"}}},
        {"an aggregate of outer columns only belongs to the outer query",
         "select (select max(k.id_kontrahenta) + z.id from zaznaczone z where z.id = 3) from "
         "kontrahent k",
         {{"6"}}},
        {"a grouped derived table under an ungrouped query",
         "select x.klient, x.ile from (select id_kontrahenta klient, count(*) ile from dokument "
         "group by id_kontrahenta) x order by x.ile",
         {{"2", "1"}, {"1", "2"}}},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.construct);
        try {
            EXPECT_EQ(readAll(*db, c.sql), c.expected) << c.sql << "\n→ " << db->rewrite(c.sql);
        } catch (const Error& e) {
            ADD_FAILURE() << c.sql << ": " << e.what();
        }
    }

    // The message is compared whole, so its common ending is kept once and joined to each clause's
    // wording.
    const std::string rest =
        " because it is not contained in either an aggregate function or the GROUP BY clause.";
    // Opens with the quote that closes the column name, so an entry reads \"Column
    // 'kontrahent.nip\" followed by this text. The ORDER BY messages put the name in double quotes
    // and are therefore written out in full.
    const std::string list = "' is invalid in the select list" + rest;
    struct Refusal {
        const char* sql;
        std::string message;
    };
    // The column is reported under its table and not its alias, so k.nazwa becomes
    // kontrahent.nazwa. A dbo prefix written in the query is kept, and a column of a derived table
    // goes by that table's alias, as in x.n. The rule also applies inside subqueries and to each
    // member of a union.
    const Refusal refused[] = {
        {"select nazwa, nip from kontrahent group by nazwa", "Column 'kontrahent.nip" + list},
        {"select k.nazwa, count(*) from kontrahent k", "Column 'kontrahent.nazwa" + list},
        {"select nazwa, count(*) from dbo.kontrahent", "Column 'dbo.kontrahent.nazwa" + list},
        {"select data + 1 from dokument group by data - 1", "Column 'dokument.data" + list},
        {"select k.id_kontrahenta, count(*) from kontrahent k inner join dokument d on "
         "d.id_kontrahenta = k.id_kontrahenta group by d.id_kontrahenta",
         "Column 'kontrahent.id_kontrahenta" + list},
        {"select x.n, count(*) from (select nazwa n, nip from kontrahent) x group by x.nip",
         "Column 'x.n" + list},
        {"select nazwa from kontrahent where id_kontrahenta in (select d.id_kontrahenta from "
         "dokument d group by d.numer)",
         "Column 'dokument.id_kontrahenta" + list},
        {"select 1 union all select nazwa from kontrahent group by nip",
         "Column 'kontrahent.nazwa" + list},
        {"select id_kontrahenta, sum(wartosc) from dokument group by id_kontrahenta order by numer",
         "Column \"dokument.numer\" is invalid in the ORDER BY clause" + rest},
        {"select count(*) from dokument order by data",
         "Column \"dokument.data\" is invalid in the ORDER BY clause" + rest},
        {"select id_kontrahenta from dokument group by id_kontrahenta having wartosc > 1",
         "Column 'dokument.wartosc' is invalid in the HAVING clause" + rest},
    };
    for (const auto& r : refused) {
        try {
            readAll(*db, r.sql);
            ADD_FAILURE() << r.sql << ": accepted";
        } catch (const Error& e) {
            // The whole text must match, unlike FailuresNameTheirCause, because the column name
            // and clause are the point of the message.
            EXPECT_EQ(e.what(), r.message) << r.sql;
        }
    }
}

// Nesting is refused with the server's words long before the rewriter's stack could run
// out: 30,000 levels of each kind that recurs.
TEST_F(TsqlBridge, NestingPastTheLimitIsRefused) {
    // Builds the long statements by repeating one fragment. The fragments carry their own spaces
    // where words would otherwise run together.
    auto repeat = [](std::string_view part, int times) {
        std::string out;
        for (int k = 0; k < times; ++k) {
            out += part;
        }
        return out;
    };
    const int n = 30000;
    // Each entry drives a different recursive path. The minus signs are separated by blanks
    // because two in a row would start a comment. The join entry puts all its ON clauses at the
    // end, so each join nests inside the one before it, and the last entry checks that an update
    // is limited like a query.
    const std::string statements[] = {
        "select " + repeat("(", n) + "1" + repeat(")", n),
        "select " + repeat("- ", n) + "1",
        "select " + repeat("~", n) + "1",
        "select 1 where " + repeat("not ", n) + "1 = 1",
        "select " + repeat("abs(", n) + "1" + repeat(")", n),
        "select " + repeat("case when 1 = 1 then ", n) + "1" + repeat(" end", n),
        repeat("(", n) + "select 1" + repeat(")", n),
        "select 1 from " + repeat("(", n) + "kontrahent" + repeat(")", n),
        "select 1 from kontrahent" + repeat(" join kontrahent", n) + repeat(" on 1 = 1", n),
        "select " + repeat("(select ", n) + "1" + repeat(")", n),
        "update dokument set ilosc = " + repeat("(", n) + "1" + repeat(")", n),
    };
    for (const auto& sql : statements) {
        try {
            // The refusal is expected before anything runs, so the update can go through readAll
            // like the queries.
            readAll(*db, sql);
            // Only the first 60 characters are printed, since a whole statement runs to many
            // thousands.
            ADD_FAILURE() << sql.substr(0, 60) << ": accepted";
        } catch (const Error& e) {
            // All kinds of nesting must give this same text, so the caller sees one message
            // whichever construct went too deep.
            EXPECT_STREQ(e.what(),
                         "Some part of your SQL statement is nested too deeply. Rewrite the query "
                         "or break it up into smaller queries.")
                << sql.substr(0, 60);
        }
    }
    // Well within the limit the rewrite goes through.
    EXPECT_NO_THROW(db->rewrite("select " + repeat("(", 150) + "1" + repeat(")", 150)));
}

// A + chain keeps its left-to-right order (texts join before a number is added), however
// long: the rewrite of twenty thousand terms is a left-nested call chain of 100 operands a
// call.
TEST_F(TsqlBridge, LongPlusChains) {
    // Nine '1' texts are joined first into 111111111, and the two numbers are then added to it,
    // giving 111111113. Grouping the terms in any other way could add the numbers first and change
    // the result.
    std::string sql = "select '1'";
    for (int k = 0; k < 8; ++k) {
        sql += " + '1'";
    }
    sql += " + 1 + 1, 'a'";
    // The second column joins 25 texts, 'a' and then twelve pairs of 'b' and the name, so a lost
    // or swapped operand shows in the result.
    for (int k = 0; k < 12; ++k) {
        sql += " + 'b' + nazwa";
    }
    sql += " from kontrahent where id_kontrahenta = 2";
    std::string joined = "a";
    for (int k = 0; k < 12; ++k) {
        joined += "bŻabka";
    }
    EXPECT_EQ(readAll(*db, sql), (Rows{{"111111113", joined}}));

    // One starting term and 19,999 more, adding 2 at odd positions and subtracting 3 at even ones,
    // so the sign changes at every step.
    const int n = 20000;
    std::string chain = "select 1";
    for (int k = 1; k < n; ++k) {
        chain += k % 2 ? " + 2" : " - 3";
    }
    std::string expected = "1";
    // Builds the expected text from the inside out: each pass wraps the call made so far as the
    // first operand of the next one. The inner loop advances k, so this loop has no step of its
    // own.
    for (int k = 1; k < n;) {
        std::string signs;
        std::string operands;
        // Up to 99 new operands join the accumulated one, which makes 100. The 19,999 terms fill
        // 202 passes and leave one over, so the outermost call holds a single added 2.
        for (int m = 0; m < 99 && k < n; ++m, ++k) {
            signs += k % 2 ? '+' : '-';
            operands += k % 2 ? ", 2" : ", 3";
        }
        // A call needs the string of signs only when it mixes both. The leftover term has just a
        // plus, so the outermost call is tsql_add while those inside it are tsql_addsub.
        const bool switches =
            signs.find('+') != std::string::npos && signs.find('-') != std::string::npos;
        const std::string call = switches          ? "tsql_addsub('" + signs + "', "
                                 : signs[0] == '+' ? "tsql_add("
                                                   : "tsql_sub(";
        expected = call + expected + operands + ")";
    }
    // Only the text is compared and the chain is not executed. The empty alias is what gives a
    // computed column its empty name.
    EXPECT_EQ(db->rewrite(chain), "SELECT " + expected + " AS \"\"");
}

// A run of + and - is one call, so that a long concatenation or sum runs whatever its length
// and however often it switches (nested calls stop the embedded database's parser after a few
// dozen levels).
TEST_F(TsqlBridge, RunsOfPlusAndMinusAreOneCall) {
    // The sign string has one character for each operand after the first, so '++--+' with 1 to 6
    // means 1 + 2 + 3 - 4 - 5 + 6. Multiplication binds tighter and becomes an operand of its own,
    // which is why 2 * 3 appears as tsql_mul inside the last call.
    EXPECT_EQ(db->rewrite("select 1 + 2 + 3 - 4 - 5 + 6, 1 + 2, 1 - 2 - 3, 2 * 3 - 1 + 4"),
              "SELECT tsql_addsub('++--+', 1, 2, 3, 4, 5, 6) AS \"\", tsql_add(1, 2) AS \"\", "
              "tsql_sub(1, 2, 3) AS \"\", tsql_addsub('-+', tsql_mul(2, 3), 1, 4) AS \"\"");
    // The chain sits inside upper and isnull, so the long run is also tried as a function argument
    // and not only directly in the select list.
    std::string texts = "select isnull(upper('a'";
    std::string numbers = "select 100";
    std::string expected = "A";
    for (int k = 0; k < 500; ++k) {
        texts += " + 'b' + nazwa";
        expected += "BŻABKA";
        // Even passes subtract 1 and odd ones add 2, 250 times each, so 100 - 250 + 500 gives 350.
        numbers += k % 2 ? " + 2" : " - 1";
    }
    texts += "), '') from kontrahent where id_kontrahenta = 2";
    EXPECT_EQ(readAll(*db, texts), (Rows{{expected}}));
    EXPECT_EQ(readAll(*db, numbers), (Rows{{"350"}}));  // 500 switches
    // Each step keeps the server's meaning: texts join before a number is added, a date moves
    // by days, NULL anywhere gives NULL, an overflow is an error.
    EXPECT_EQ(readAll(*db,
                      "select '1' + '2' + 3 + 4, cast('2025-01-30' as datetime) + 1 + 1 - 3"
                      " - 1, 1 + null + 'a'"),
              (Rows{{"19", "2025-01-28 00:00:00.000", "<null>"}}));
    // The first addition reaches 9223372036854775807, the largest 64-bit integer, and still fits.
    // The second overflows, so the check has to be made at each step within the call.
    EXPECT_THROW(readAll(*db, "select 9223372036854775806 + 1 + 1"), Error);
}

}  // namespace
}  // namespace qv::db
