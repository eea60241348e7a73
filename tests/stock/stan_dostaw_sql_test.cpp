// The state of deliveries' statement, piece by piece: the whole text of the plain run from the
// stock catalogue, then each variant key, launch context and the access filter changing only
// its own piece; the access filter whole; the grouping; the sort order of a list that has none.

#include <gtest/gtest.h>

#include <string>

#include "stock/stan_dostaw.h"

namespace qv::stock {
namespace {

// The run from the stock catalogue of warehouse 3, user 7, from day 82510 with an open end, at
// net purchase prices, grouped by category.
StanDostawQuery plainQuery() {
    // Each call builds a new query, so a test can change its copy without touching another's. The
    // numbers set here reappear literally in the expected texts below, so changing one means
    // changing those texts too.
    StanDostawQuery query;
    // The result is dereferenced unchecked, which holds only for a context name stanDostawContext
    // knows; for others it comes back empty, as the last test shows. The 3 ends up in
    // "a.id_magazynu=3".
    query.context = *stanDostawContext("STAN_MAG", 3, 7, "", "", "");
    query.idUzytkownika = 7;
    query.dataOd = 82510;
    // Zero means no end date: the statement then carries 99999 both as the last argument of the
    // table function and as the upper bound of "between".
    query.dataDo = 0;
    // The grouping and the variant keep their initial values, which give the order "k.nazwa,
    // a.nazwa" and the column t.cena_netto.
    return query;
}

// The statement is compared character by character, so the doubled blanks count. The text stops
// before the price column, the part that depends on the variant.
constexpr const char* kColumns =
    "select   k.nazwa,  a.nazwa,  a.indeks_katalogowy,  case when t.numer_ost_kor='' then  "
    "h.numerdm else t.numer_ost_kor end as numerdm,  h.data_pozycji,  h.nazwa_kontrahenta,  "
    "h.numerdh,  h.data_dokh,  t.bylo, (t.bylo-t.wydano-t.zarezerwowano) as pozostalo,  "
    "j.skrot,  h.korekta,";
// Ends at the open parenthesis of the table function, so that a test can go on with its arguments.
constexpr const char* kTables =
    " from ARTYKUL a  inner join KATEGORIA_ARTYKULU k on (a.id_kategorii = k.id_kategorii)  "
    "inner join JEDNOSTKA j on (a.id_jednostki = j.id_jednostki)  inner join "
    "HISTORIA_PRZYCHODOW h on (a.id_artykulu = h.id_artykulu)  inner join "
    "QF_Func_RozchodyDostawArtykulow (";

TEST(StanDostawSql, ThePlainRunFromTheStockCatalogue) {
    // The first argument of the table function depends on the context: 0 here, 1 for the marked
    // documents and 10 for the list of articles.
    EXPECT_EQ(stanDostawStatement(plainQuery()),
              std::string(kColumns) + " t.cena_netto,  t.wartosc " + kTables +
                  "0,7,82510,99999) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji "
                  "between 82510 and 99999 and a.id_magazynu=3 order by k.nazwa,  a.nazwa , "
                  "h.data_pozycji, h.id_poz_dok_mag");
}

// What one change of the plain run does to its statement: the text it puts in place of a
// piece of the plain one.
struct Change {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(StanDostawQuery&);
    // Only the first occurrence is replaced, so the piece must be long enough to hit the right
    // place. "99999" alone would match the function argument; "99999 and a.id_magazynu=3" matches
    // the date condition.
    const char* plainPiece;
    const char* piece;
    // A second piece some changes make.
    const char* plainPiece2 = nullptr;
    // Read only when plainPiece2 is set; rows with a single change leave both null.
    const char* piece2 = nullptr;
};

const Change kChanges[] = {
    {"gross prices", [](StanDostawQuery& q) { q.variant.BruttoNetto = 1; }, " t.cena_netto,",
     " t.cena_brutto,"},
    {"sale prices of a price kind, corrections of price left out",
     [](StanDostawQuery& q) {
         // Sale prices change three places: a join to cena_artykulu_v on price kind 4, the
         // condition "h.korekta <> 2", and the price column, now taken from ca instead of t. The
         // column stands far from the other two, hence the second pair of pieces.
         q.variant.ZakupSprzedaz = 1;
         q.variant.IdCeny = 4;
     },
     "t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between 82510 and 99999 and "
     "a.id_magazynu=3",
     "t on (h.id_poz_dok_mag=t.id_pozycji)  LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON "
     "(ca.ID_ARTYKULU = h.ID_ARTYKULU and ca.ID_CENY = 4) where  h.data_pozycji between 82510 "
     "and 99999 and h.korekta <> 2 and a.id_magazynu=3",
     " t.cena_netto,", " ca.cena_netto,"},
    {"one contractor",
     [](StanDostawQuery& q) {
         // Dostawca selects the column to filter on, and with it the field that supplies the
         // number: 1 takes IdKontrahenta, while 2 and 3 both take IdGrupy.
         q.variant.Dostawca = 1;
         q.variant.IdKontrahenta = 12;
     },
     "99999 and a.id_magazynu=3", "99999 and h.ID_KONTRAHENTA=12 and a.id_magazynu=3"},
    {"a classification",
     [](StanDostawQuery& q) {
         q.variant.Dostawca = 2;
         q.variant.IdGrupy = 5;
     },
     "99999 and a.id_magazynu=3", "99999 and h.ID_KLASYFIKACJI_KONTR=5 and a.id_magazynu=3"},
    {"a price group",
     [](StanDostawQuery& q) {
         q.variant.Dostawca = 3;
         q.variant.IdGrupy = 6;
     },
     "99999 and a.id_magazynu=3", "99999 and h.ID_GRUPY_KONTR=6 and a.id_magazynu=3"},
    {"a category and the invoiced positions, glued to what comes before",
     [](StanDostawQuery& q) {
         q.variant.IdKategorii = 9;
         q.variant.Fakturowane = 1;
     },
     "99999 and a.id_magazynu=3",
     "99999and a.id_kategorii=9and h.id_dokumentu_handlowego is not null and a.id_magazynu=3"},
    {"signatures quoted, apostrophes doubled, empty ones left out",
     [](StanDostawQuery& q) {
         // Syg2 stays unset, so the list must run from 'PZ' straight to 'P''Z' with no empty
         // literal between them.
         q.variant.Syg1 = "PZ";
         q.variant.Syg3 = "P'Z";
         q.variant.Syg4 = "PW";
     },
     "99999 and a.id_magazynu=3",
     "99999 and h.sygnatura in ('PZ','P''Z','PW') and a.id_magazynu=3"},
    {"the marked warehouse documents",
     [](StanDostawQuery& q) { q.context = *stanDostawContext("QD_ZEST_DM", 3, 7, "", "", ""); },
     "(0,7,82510,99999) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between "
     "82510 and 99999 and a.id_magazynu=3 order by",
     "(1,7,82510,99999) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between "
     "82510 and 99999 and (h.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 "
     "and id_sesji=7)) order by"},
    {"the list of articles: its filter, its ready condition and its order",
     [](StanDostawQuery& q) {
         // The prefix "ART:" becomes the alias "a.", and the leading "+" of the ready condition
         // gives way to " and ". The list's own order replaces a.nazwa after the group column, and
         // its conditions take the place of the warehouse one.
         q.context = *stanDostawContext("QD_AnalArtykulu", 3, 7, "ART:ID_KATEGORII = 4",
                                        "+a.stan > 0", "ART:INDEKS_KATALOGOWY");
     },
     "(0,7,82510,99999) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between "
     "82510 and 99999 and a.id_magazynu=3 order by k.nazwa,  a.nazwa ,",
     "(10,7,82510,99999) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between "
     "82510 and 99999 and a.ID_KATEGORII = 4 and a.stan > 0 order by k.nazwa, "
     "a.INDEKS_KATALOGOWY ,"},
    {"a closed date range", [](StanDostawQuery& q) { q.dataDo = 82540; },
     "(0,7,82510,99999) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between "
     "82510 and 99999",
     "(0,7,82510,82540) t on (h.id_poz_dok_mag=t.id_pozycji)  where  h.data_pozycji between "
     "82510 and 82540"},
    {"grouped by contractor", [](StanDostawQuery& q) { q.grouping = 2; },
     "select   k.nazwa,  a.nazwa,  a.indeks_katalogowy,  case when t.numer_ost_kor='' then  "
     "h.numerdm else t.numer_ost_kor end as numerdm,  h.data_pozycji,  h.nazwa_kontrahenta,",
     "select   h.nazwa_kontrahenta,  a.nazwa,  a.indeks_katalogowy,  case when "
     "t.numer_ost_kor='' then  h.numerdm else t.numer_ost_kor end as numerdm,  h.data_pozycji,  "
     "k.nazwa,",
     " order by k.nazwa,", " order by h.nazwa_kontrahenta,"},
};

TEST(StanDostawSql, EachChangeTouchesOnlyItsOwnPiece) {
    // Every expected text is derived from this one, so a fault common to all runs shows only in
    // the test of the plain run above.
    const std::string plain = stanDostawStatement(plainQuery());
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        // Checked before replacing, so a table row that no longer fits the plain statement fails
        // with its own piece shown rather than throwing in replace.
        const std::size_t at = plain.find(change.plainPiece);
        ASSERT_NE(at, std::string::npos) << change.plainPiece;
        std::string expected = plain;
        expected.replace(at, std::string(change.plainPiece).size(), change.piece);
        if (change.plainPiece2 != nullptr) {
            // Searched in the text already changed, so the first replacement must leave this piece
            // intact.
            const std::size_t at2 = expected.find(change.plainPiece2);
            ASSERT_NE(at2, std::string::npos) << change.plainPiece2;
            expected.replace(at2, std::string(change.plainPiece2).size(), change.piece2);
        }
        // Starts from a new plain query, so that changes from earlier rows don't add up.
        StanDostawQuery query = plainQuery();
        change.apply(query);
        // Comparing whole statements also proves that nothing outside the replaced pieces moved.
        EXPECT_EQ(stanDostawStatement(query), expected);
    }
}

TEST(StanDostawSql, TheAccessFilterEntersWhole) {
    // Longer than the 250 and 2000 characters the conditions were once cut to.
    std::string filter = "a.id_magazynu in (1,2)";
    // Each added condition carries the length reached so far, first 'PZ 22', then 'PZ 45', so all
    // differ and a lost or cut one would break the match.
    while (filter.size() < 2100) {
        filter += " and a.numer <> 'PZ " + std::to_string(filter.size()) + "'";
    }
    StanDostawQuery query = plainQuery();
    query.accessFilter = filter;
    const std::string sql = stanDostawStatement(query);
    // Inside the subquery the alias a is dokument_magazynowy and hides the outer a, which is
    // ARTYKUL; the filter's columns therefore refer to documents. Matching through ") order by"
    // shows that the end of the filter survived.
    EXPECT_NE(sql.find("a.id_magazynu=3 and h.id_dok_magazynowego in (select "
                       "a.id_dok_magazynowego from dokument_magazynowy a where " +
                       filter + ") order by"),
              std::string::npos);
}

TEST(StanDostawSql, TheSortOrderFollowsTheGrouping) {
    StanDostawQuery query = plainQuery();
    query.grouping = 2;
    std::string sql = stanDostawStatement(query);
    EXPECT_EQ(sql.substr(sql.find(" order by")),
              " order by h.nazwa_kontrahenta,  a.nazwa , h.data_pozycji, h.id_poz_dok_mag");
    // Without grouping the group column and its comma drop out, and the order starts at a.nazwa.
    query.grouping = 0;
    sql = stanDostawStatement(query);
    EXPECT_EQ(sql.substr(sql.find(" order by")),
              " order by  a.nazwa, h.data_pozycji, h.id_poz_dok_mag");
}

TEST(StanDostawSql, AListWithoutASortOrderAddsNothingToTheOrder) {
    StanDostawQuery query = plainQuery();
    query.context = *stanDostawContext("QD_AnalArtykulu", 3, 7, "", "", "");
    // With no filter and no ready condition the context adds no condition, not even the warehouse.
    EXPECT_EQ(query.context.condition, "");
    const struct {
        std::uint8_t grouping;
        const char* order;
    } cases[] = {
        {1, " order by k.nazwa , h.data_pozycji, h.id_poz_dok_mag"},
        {2, " order by h.nazwa_kontrahenta , h.data_pozycji, h.id_poz_dok_mag"},
        {0, " order by h.data_pozycji, h.id_poz_dok_mag"},
    };
    for (const auto& c : cases) {
        query.grouping = c.grouping;
        const std::string sql = stanDostawStatement(query);
        EXPECT_EQ(sql.substr(sql.find(" order by")), c.order);
        // An empty sort order must take its comma along; a bare ", ," anywhere would be invalid
        // SQL.
        EXPECT_EQ(sql.find(", ,"), std::string::npos);
    }
}

TEST(StanDostawSql, TheGroupingAndTheContexts) {
    framework::HistoryVariant v;
    EXPECT_EQ(stanDostawGrouping(v), 1);  // a variant that never saved them
    v.GrupujWKategorie = 2;
    EXPECT_EQ(stanDostawGrouping(v), 2);
    v.GrupujWKategorie = 0;
    // With Szczegoly at 1 a zero grouping is returned as 0, whereas the untouched variant above
    // gives 1.
    v.Szczegoly = 1;
    EXPECT_EQ(stanDostawGrouping(v), 0);

    // Names are matched with their case: "stan_mag" is refused although "STAN_MAG" is known.
    for (const char* other : {"", "STAN_ZAM", "stan_mag", "QD_ZEST_DH"}) {
        EXPECT_FALSE(stanDostawContext(other, 1, 1, "", "", "")) << other;
    }
}

}  // namespace
}  // namespace qv::stock
