// A contractor's own article names and prices on the embedded database with its real schema:
// the contractor's price list first, then its group's, then the article's own.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;

// Article 1 is in contractor 7's list, article 2 only in group 3's list, article 3 in neither
// (its own first price kind in EUR); the purchase side of contractor 7's list never counts.
constexpr const char* kFixture = R"sql(
insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('23', 23), ('8', 8);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, VAT_SPRZEDAZY) values
  (1, 1, 'Młotek', 'M-1', '23'), (2, 1, 'Kielnia', 'K-2', '8'), (3, 1, 'Łopata', 'L-3', '23');
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO,
  SYM_WALUTY) values
  (10, 1, 1, 20, 24.6, null), (11, 2, 1, 30, 32.4, null), (12, 3, 2, 55, 67.65, 'USD'),
  (13, 3, 1, 50, 61.5, 'EUR');
insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, SPRZEDAZ_ZAKUP,
  NAZWA_ARTYKULU, INDEKS, CENA_NETTO) values
  (1, 7, 1, 0, 'Młotek ciesielski', 'KL-1', 18.33), (2, 7, 3, 1, 'Zakup', 'Z', 1);
insert into CENNIK_INDYWIDUALNY (ID_CENNIKA, ID_GRUPY, ID_ARTYKULU, SPRZEDAZ_ZAKUP,
  NAZWA_ARTYKULU, INDEKS, CENA_NETTO) values
  (1, 3, 2, 0, '', 'G-2', 25), (2, 3, 1, 0, 'Grupowy', 'G-1', 19);
)sql";

TEST(ContractorPriceRoutines, TakeTheContractorsListThenTheGroupsThenTheArticlesOwn) {
    auto db = SqliteConnection::open(":memory:");
    applySchema(*db);
    db->executeNative(kFixture);
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"QD_Func_PobierzNazweArtykuluIndywidualna(1,7,3,0)", "Młotek ciesielski"},
        {"QD_Func_PobierzNazweArtykuluIndywidualna(1,8,3,0)", "Grupowy"},
        {"QD_Func_PobierzNazweArtykuluIndywidualna(2,7,3,0)", "Kielnia"},  // the group's is empty
        {"QD_Func_PobierzNazweArtykuluIndywidualna(3,7,3,0)", "Łopata"},   // purchase side only
        {"QD_Func_PobierzNazweArtykuluIndywidualna(1,null,null,0)", "Młotek"},
        {"QD_Func_PobierzIndeksArtykuluIndywidualny(1,7,3,0)", "KL-1"},
        {"QD_Func_PobierzIndeksArtykuluIndywidualny(2,0,3,0)", "G-2"},
        {"QD_Func_PobierzIndeksArtykuluIndywidualny(3,7,3,0)", "L-3"},
        {"QD_Func_PobierzCenaKontrahenta(1,7,3,0,'Netto')", "18.33"},
        {"QD_Func_PobierzCenaKontrahenta(1,7,3,0,'brutto')", "22.55"},  // 18.33 × 1.23
        {"QD_Func_PobierzCenaKontrahenta(2,7,3,0,'Brutto')", "27.0"},
        {"QD_Func_PobierzCenaKontrahenta(3,7,3,0,'Netto')", "50.0"},  // first price kind
        {"QD_Func_PobierzCenaKontrahenta(3,7,3,0,'Brutto')", "61.5"},
        {"QD_Func_PobierzWaluteCenyKontrahenta(1,7,3,0,0)", "PLN"},
        {"QD_Func_PobierzWaluteCenyKontrahenta(3,7,3,0,0)", "EUR"},
        {"QD_Func_PobierzWaluteCenyKontrahenta(2,0,0,0,0)", "PLN"},  // none stored
        {"QD_Func_PobierzWaluteCenyKontrahenta(9,0,0,0,0)", ""},     // no such article
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(readAll(*db, std::string("select dbo.") + c.call)[0][0], c.expected);
    }
}

}  // namespace
}  // namespace qv::db
