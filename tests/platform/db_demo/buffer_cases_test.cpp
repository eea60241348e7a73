// The demo database's cases of the cash-register sales-buffer reports, the returns to suppliers
// and the list of VAT-RR invoices, and how they grow with the scale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

using BufferCases = DemoStatementsTest;
using Rows = std::vector<std::vector<std::string>>;

// The first read-out of "KASA1" (14 December 2026 at 14:07).
std::string firstReadOut() {
    return "(select min(ID_DRSPAR) from DRSPAR where ECR_NAZWA = 'KASA1' and DATA = " +
           std::to_string(dayNumber(2026, 12, 14)) + " and GODZINA = 5082001)";
}

// A line's article's free stock.
constexpr const char* kFree = "(a.STAN - a.ILOSC_EDYTOWANA - a.ZAREZERWOWANO)";

TEST_F(BufferCases, TheFirstReadOutHoldsEveryKindOfLine) {
    const std::string lines =
        "from POZYCJA_DRSPAR p left join ARTYKUL a on a.ID_ARTYKULU = "
        "p.ID_ARTYKULU where p.ID_DRSPAR = " +
        firstReadOut();
    // Linked to no article.
    EXPECT_EQ(first("select count(*) " + lines + " and p.ID_ARTYKULU <= 0"), "1");
    // Nothing to settle, though the free stock would not cover it.
    EXPECT_EQ(
        first("select count(*) " + lines + " and p.DO_ROZLICZENIA = 0 and p.ILOSC > " + kFree),
        "1");
    // One article under two names, both lines short.
    EXPECT_EQ(first("select count(*) from (select p.ID_ARTYKULU " + lines + " and " + kFree +
                    " < p.DO_ROZLICZENIA group by p.ID_ARTYKULU having count(distinct "
                    "p.NAZWA_ARTYKULU) = 2) x"),
              "1");
    // Two short lines of one name.
    EXPECT_EQ(first("select count(*) from (select p.NAZWA_ARTYKULU " + lines + " and " + kFree +
                    " < p.DO_ROZLICZENIA group by p.ID_ARTYKULU, p.NAZWA_ARTYKULU having "
                    "count(*) = 2) x"),
              "1");
    // A sale and a return of one name.
    EXPECT_EQ(first("select count(*) from (select p.NAZWA_ARTYKULU " + lines +
                    " group by p.NAZWA_ARTYKULU having min(p.ILOSC) < 0 and max(p.ILOSC) > 0) x"),
              "1");
    // Covered lines beside the short ones.
    EXPECT_GE(std::stoll(first("select count(*) " + lines + " and p.ID_ARTYKULU > 0 and " + kFree +
                               " >= p.DO_ROZLICZENIA and p.DO_ROZLICZENIA > 0")),
              2);
}

TEST_F(BufferCases, RegistersAreReadAtMidnightAndUnderLongNames) {
    EXPECT_EQ(all("select ECR_NAZWA, DATA from DRSPAR where GODZINA = 1"),
              (Rows{{"KASA1", std::to_string(dayNumber(2026, 12, 15))}}));
    EXPECT_EQ(first("select count(*) from DRSPAR where len(ECR_NAZWA) > 15 and GODZINA = " +
                    std::to_string((10 * 3600 + 60) * 100 + 1)),
              "1");
    // Every line belongs to a read-out of the first company, and every read-out has lines.
    EXPECT_EQ(first("select count(*) from POZYCJA_DRSPAR p where not exists (select 1 from "
                    "DRSPAR d where d.ID_DRSPAR = p.ID_DRSPAR and d.ID_FIRMY = 1)"),
              "0");
    EXPECT_EQ(first("select count(*) from DRSPAR d where not exists (select 1 from POZYCJA_DRSPAR "
                    "p where p.ID_DRSPAR = d.ID_DRSPAR)"),
              "0");
}

// Returns to suppliers of the first company in its two warehouses (by the articles kept there),
// a service among those of the second.
TEST_F(BufferCases, SupplierReturnsInTwoWarehousesWithAService) {
    EXPECT_EQ(all("select a.ID_MAGAZYNU, max(a.RODZAJ = 'Usługa') from "
                  "historia_zwrotow_dostawcow h join ARTYKUL a on a.ID_ARTYKULU = h.ID_ARTYKULU "
                  "where h.ID_FIRMY = 1 group by a.ID_MAGAZYNU order by 1"),
              (Rows{{"1", "0"}, {"2", "1"}}));
    // Returned where the articles are kept; the stock is what the positions leave.
    EXPECT_EQ(first("select count(*) from historia_zwrotow_dostawcow h join ARTYKUL a on "
                    "a.ID_ARTYKULU = h.ID_ARTYKULU where h.ID_MAGAZYNU <> a.ID_MAGAZYNU"),
              "0");
    EXPECT_EQ(first("select count(*) from ARTYKUL a where a.ID_MAGAZYNU = 2 and a.STAN <> "
                    "(select round(sum(case p.RODZAJ_POZYCJI when 'P' then p.ILOSC else -p.ILOSC "
                    "end), 4) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU = "
                    "a.ID_ARTYKULU and p.ID_MAGAZYNU = 2)"),
              "0");
}

// VAT-RR invoices with their funds' deductions in the registration modes the list leaves out,
// and of a farmer without a full name and one whose full name has 120 characters.
TEST_F(BufferCases, VatRrListCases) {
    const std::string withFunds =
        "from DOKUMENT_HANDLOWY a join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = a.ID_TYPU join "
        "KONTRAHENT k on k.ID_KONTRAHENTA = a.ID_KONTRAHENTA where t.SYGNATURA = 'FR' and exists "
        "(select 1 from INTER_DOKH_FUNDUSZ_RR i where i.ID_DOKUMENTU_HANDLOWEGO = "
        "a.ID_DOKUMENTU_HANDLOWEGO)";
    EXPECT_EQ(all("select a.TRYBREJESTRACJI, count(*) " + withFunds +
                  " and a.TRYBREJESTRACJI <> 0 group by a.TRYBREJESTRACJI order by 1"),
              (Rows{{"1", "1"}, {"4", "1"}, {"10", "1"}}));
    EXPECT_EQ(all("select k.NAZWA, len(isnull(k.NAZWA_PELNA, '')) " + withFunds +
                  " and (isnull(k.NAZWA_PELNA, '') = '' or len(k.NAZWA_PELNA) > 50) group by "
                  "k.NAZWA, k.NAZWA_PELNA order by 1"),
              (Rows{{"Kazimierz Nowak", "0"}, {"Władysław Brzęczyszczykiewicz", "120"}}));
    // None of them corrects anything.
    EXPECT_EQ(first("select count(*) " + withFunds + " and a.DOK_KOREKTY is not null"), "0");
}

// Two scales apart: the read-outs (two more a scale, the last and largest twenty lines more), the
// returns of the second warehouse (one more a scale) and the VAT-RR invoices of January to
// September 2026 (two more a scale).
TEST(BufferCasesScale, GrowWithTheScale) {
    struct Figures {
        long long readOuts, largest, returns, invoices;
    };
    const auto figures = [](int scale) {
        auto db = SqliteConnection::open(":memory:");
        generate(*db, Options{scale, 20250101});
        const auto number = [&db](const std::string& sql) {
            auto cursor = db->run(sql);
            return cursor->next() ? std::stoll(cursor->text(0)) : -1;
        };
        return Figures{
            number("select count(*) from DRSPAR"),
            number("select count(*) from POZYCJA_DRSPAR where ID_DRSPAR = (select "
                   "max(ID_DRSPAR) from DRSPAR)"),
            number("select count(distinct ID_DOKUMENTU) from historia_zwrotow_dostawcow where "
                   "ID_MAGAZYNU = 2"),
            number(
                "select count(*) from DOKUMENT_HANDLOWY a join TYP_DOKUMENTU_HANDLOWEGO t on "
                "t.ID_TYPU = a.ID_TYPU where t.SYGNATURA = 'FR' and a.DATA_WYSTAWIENIA between " +
                std::to_string(dayNumber(2026, 1, 1)) + " and " +
                std::to_string(dayNumber(2026, 9, 30)))};
    };
    const Figures one = figures(1);
    const Figures three = figures(3);
    EXPECT_EQ(three.readOuts - one.readOuts, 4);
    EXPECT_EQ(three.largest - one.largest, 40);
    EXPECT_EQ(three.returns - one.returns, 2);
    EXPECT_EQ(three.invoices - one.invoices, 4);
    EXPECT_EQ(one.largest, 20);
}

}  // namespace
}  // namespace qv::db::demo
