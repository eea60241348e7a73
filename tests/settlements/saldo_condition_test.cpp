// The settlement condition S and the opening condition O of the balances, as a table of
// launches: the catalogue with a range and with the full range, list filters that keep or widen
// to the payers concerned, a ready condition alone, marks, the access filter, an open end.

#include <gtest/gtest.h>

#include "platform/runtime/values/dates.h"
#include "settlements/saldo.h"

namespace qv::settlements {
namespace {

// Compares the built selection texts whole, so a changed blank or letter case in a condition fails
// a test. One base launch is copied and altered field by field, and balanceCondition turns the
// copy into S and its flags. openingCondition works on such a text alone, rewriting the date
// ranges it holds, so the two functions share the wording "A.DATA_WYSTAWIENIA between x AND y".
// The remaining tests cover zakresOpisu and saldoFor, and no test depends on another.
BalanceLaunch launch() {
    BalanceLaunch l;
    l.kontekst = "QF_Rozrachunki";
    l.zakresOpis = "01.03.2026 - 31.03.2026";
    // The two days reach S unchanged as "between 100 AND 200", but only where the condition is
    // built from the launch; a kept filter or a ready condition leaves them out.
    l.dataOd = 100;
    l.dataDo = 200;
    l.firma = 1;
    // Comes back as id_sesji=7 in the subquery on the marked rows.
    l.user = 7;
    return l;
}

TEST(BalanceCondition, FromTheLaunch) {
    struct Case {
        const char* what;
        BalanceLaunch launch;
        const char* s;
        bool restricted;
        // Empty means the case makes no claim about the inner condition; the loop then skips the
        // comparison.
        const char* inner;
    };
    BalanceLaunch catalogue = launch();
    catalogue.kontekst = "ZEST_FIN";
    // Copies of catalogue inherit the ZEST_FIN context, which the loop's check of got.catalogue
    // relies on; the others start from launch() and expect false there.
    BalanceLaunch full = catalogue;
    // The surrounding blanks must not hide the caption: it still counts as the full range, and the
    // days 100 and 200 are dropped from S.
    full.zakresOpis = "  pełny zakres ";
    BalanceLaunch openEnd = catalogue;
    // Taken literally, an end of 0 would give "between 100 AND 0", which matches no row, so 99999
    // stands in as the upper bound.
    openEnd.dataDo = 0;
    BalanceLaunch kept = launch();
    // A filter on these three columns becomes S itself: "ROZ:" turns into "A.", the rest of the
    // text stays, and no date range is added.
    kept.filtr = "ROZ:ID_FIRMY=1 and ROZ:TYP_PLATNIKA='k' and ROZ:ID_PLATNIKA=5";
    BalanceLaunch widened = launch();
    // NUMER describes a single document, so the filter moves into a subquery that finds the
    // payers, and S then takes in their other documents of the period too.
    widened.filtr = "ROZ:ID_FIRMY=1 and ROZ:NUMER like 'FV%'";
    BalanceLaunch marked = launch();
    marked.filtr = "ROZ:ID_FIRMY=1";
    // The filter alone would be kept as it is; the marks are what force the subquery here, with
    // the filter and the marked ids joined inside it.
    marked.marks = true;
    BalanceLaunch sqlOnly = launch();
    // The leading "+" is cut off, and neither company, payer kind nor the launch's days are added.
    sqlOnly.filtrSql = "+A.DATA_WYSTAWIENIA between 10 AND 20";
    BalanceLaunch joined = launch();
    joined.filtr = "ROZ:ID_FIRMY=1";
    joined.filtrSql = "+A.ID_PLATNIKA=3";
    BalanceLaunch access = catalogue;
    // The outer blanks are trimmed and the text goes to the end of S after " and ", with its
    // lower-case alias kept.
    access.accessFilter = " a.ID_PLATNIKA<>9 ";
    const Case cases[] = {
        {"catalogue with a range", catalogue,
         "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 100 AND 200", false,
         ""},
        {"catalogue with the full range", full, "A.ID_FIRMY=1 AND A.typ_platnika= 'k'", false, ""},
        {"an end day 0 is an open end", openEnd,
         "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 100 AND 99999", false,
         ""},
        {"company, payer kind and payer kept", kept,
         "A.ID_FIRMY=1 and A.TYP_PLATNIKA='k' and A.ID_PLATNIKA=5", false, ""},
        {"another column widens to the payers", widened,
         "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 100 AND 200 AND "
         "A.ID_PLATNIKA IN (select distinct id_platnika from rozrachunek_v A where A.ID_FIRMY=1 "
         "and A.NUMER like 'FV%')",
         true, "A.ID_FIRMY=1 and A.NUMER like 'FV%'"},
        {"marks widen to the payers", marked,
         "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 100 AND 200 AND "
         "A.ID_PLATNIKA IN (select distinct id_platnika from rozrachunek_v A where A.ID_FIRMY=1"
         " and A.id_rozrachunku in(select id from zaznaczone where uzycie=5 and id_sesji=7))",
         true, ""},
        {"a ready condition alone starts S", sqlOnly, "A.DATA_WYSTAWIENIA between 10 AND 20", false,
         ""},
        {"filter and ready condition joined", joined, "A.ID_FIRMY=1 and A.ID_PLATNIKA=3", false,
         ""},
        {"access filter", access,
         "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 100 AND 200 and "
         "a.ID_PLATNIKA<>9",
         false, ""},
    };
    for (const Case& c : cases) {
        const BalanceCondition got = balanceCondition(c.launch);
        EXPECT_EQ(got.s, c.s) << c.what;
        EXPECT_EQ(got.restricted, c.restricted) << c.what;
        if (c.inner[0] != '\0') {
            EXPECT_EQ(got.inner, c.inner) << c.what;
        }
        EXPECT_EQ(got.catalogue, c.launch.kontekst == "ZEST_FIN") << c.what;
        // A note in uwagi is expected exactly when an access filter was given.
        EXPECT_EQ(got.uwagi.empty(), c.launch.accessFilter.empty()) << c.what;
    }
}

TEST(OpeningCondition, MovesEveryRangeBeforeItself) {
    // A fixed day keeps the captions independent of the clock. The dates must be real calendar
    // days, because the results are dereferenced directly.
    const std::int64_t today = *toDayNumber(2026, 6, 30);
    const std::int64_t d1 = *toDayNumber(2026, 3, 1);
    const std::int64_t d2 = *toDayNumber(2026, 3, 31);
    const std::int64_t late = *toDayNumber(2026, 12, 31);
    const std::string r1 = std::to_string(d1);
    const std::string r2 = std::to_string(d2);

    // No range: every opening balance is zero.
    Opening none = openingCondition("A.ID_FIRMY=1", false, today);
    // With no range to move, an empty one is appended to the condition, and openingDay stays
    // unset.
    EXPECT_EQ(none.o, "A.ID_FIRMY=1 AND A.DATA_WYSTAWIENIA between 0 AND 0");
    EXPECT_EQ(none.openingCaption, "Saldo poczatkowe");
    EXPECT_EQ(none.closingCaption, "Saldo na 30.06.2026");
    EXPECT_FALSE(none.openingDay);

    // One range closing S; the end after today is capped in the caption only.
    Opening one = openingCondition(
        "A.ID_FIRMY=1 AND A.DATA_WYSTAWIENIA between " + r1 + " AND " + std::to_string(late), false,
        today);
    // The start becomes 0 and the end the day before the old start: 1 March gives 28 February. The
    // late end of 31 December vanishes from the condition and shows only as today's date in the
    // closing caption.
    EXPECT_EQ(one.o,
              "A.ID_FIRMY=1 AND A.DATA_WYSTAWIENIA between 0 AND " + std::to_string(d1 - 1) + " ");
    EXPECT_EQ(one.openingCaption, "Saldo na 28.02.2026");
    EXPECT_EQ(one.closingCaption, "Saldo na 30.06.2026");
    EXPECT_FALSE(one.zakresDat);

    // A range from day 0 is not lowered.
    Opening zero = openingCondition("A.DATA_WYSTAWIENIA between 0 AND " + r2, false, today);
    // Subtracting one day here would give an end of -1, so the end stays at 0.
    EXPECT_EQ(zero.o, "A.DATA_WYSTAWIENIA between 0 AND 0 ");

    // Two ranges: the later one is rewritten first; the later start and the earlier end give
    // the captions, and the second range the "Zakres dat:" line.
    const std::string two = "A.DATA_WYSTAWIENIA between " + r1 + " AND " + r2 +
                            " AND x IN (select 1 from y A where A.DATA_WYSTAWIENIA between " +
                            std::to_string(d1 + 5) + " AND " + std::to_string(d2 - 5) + ")";
    Opening both = openingCondition(two, false, today);
    EXPECT_EQ(both.o, "A.DATA_WYSTAWIENIA between 0 AND " + std::to_string(d1 - 1) +
                          "  AND x IN (select 1 from y A where A.DATA_WYSTAWIENIA between 0 AND " +
                          std::to_string(d1 + 4) + " ");
    // The later start is 6 March (d1 + 5), so the opening balance is that of 5 March; the earlier
    // end is 26 March (d2 - 5), which lies before today and is not capped.
    EXPECT_EQ(both.openingCaption, "Saldo na 05.03.2026");
    EXPECT_EQ(both.closingCaption, "Saldo na 26.03.2026");
    EXPECT_EQ(*both.zakresDat, "06.03.2026 - 26.03.2026");

    // The full range: the list's range names the heading; no second range is looked for.
    Opening full = openingCondition(two, true, today);
    EXPECT_EQ(*full.czakresopis, "01.03.2026 - 31.03.2026");
    EXPECT_FALSE(full.zakresDat);
}

TEST(ZakresOpisu, KeepsWhatFollowsAnyRange) {
    EXPECT_EQ(zakresOpisu("  01.03.2026 - 31.03.2026 "), "01.03.2026 - 31.03.2026");
    // With a caption in front, only the text inside the brackets is returned.
    EXPECT_EQ(zakresOpisu("Dowolny zakres (01.03.2026 - 31.03.2026)"), "01.03.2026 - 31.03.2026");
}

TEST(SaldoRouter, ChoosesByTheTwoKeys) {
    EXPECT_EQ(saldoFor(0, 0), Saldo::Kontrahent);
    // The first keys 1 and 2 both lead to an OdbiorcaDostawca form; the second key decides between
    // the plain and the Wal form.
    EXPECT_EQ(saldoFor(2, 0), Saldo::OdbiorcaDostawca);
    EXPECT_EQ(saldoFor(0, 1), Saldo::WalKontrahent);
    EXPECT_EQ(saldoFor(1, 1), Saldo::WalOdbiorcaDostawca);
}

}  // namespace
}  // namespace qv::settlements
