// The list class on the embedded database: a view over KONTRAHENT with its payer joined, read a
// page at a time. Every walk through the view (down, up, page by page, from either end, in both
// directions, over NULLs and equal values) must meet the rows in the order the database gives
// for the whole view at once, and never read more than a page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/browse_class.h"
#include "platform/temba/error_class.h"

namespace qv::temba {
namespace {

constexpr std::size_t kId = 0, kFirma = 1, kNazwa = 2, kNip = 3, kKod = 4, kPlatnik = 5;
constexpr std::size_t kPage = 4;

ViewDefinition contractorView() {
    ViewDefinition view;
    view.table = "KONTRAHENT";
    view.alias = "A";
    view.joins = {{"KONTRAHENT3", "B", "B.ID_KONTRAHENTA = A.ID_PLATNIKA"}};
    view.columns = {{"A.ID_KONTRAHENTA", true},  {"A.ID_FIRMY", true}, {"A.NAZWA"}, {"A.NIP"},
                    {"A.KOD_KONTRAHENTA", true}, {"B.NAZWA"}};
    view.uniqueColumn = kId;
    view.shownColumns = {kNazwa, kNip, kPlatnik};
    return view;
}

class Browse : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        // Company 1: names with equal values, NIP with NULLs and blanks; company 2 apart.
        db_->execute(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, KOD_KONTRAHENTA, "
            "ID_PLATNIKA) values "
            "(1, 1, 'Kowalski', '555', 10, 0), (2, 1, 'adamczyk', null, 7, 0), "
            "(3, 1, 'Kowalski', null, 7, 1), (4, 1, 'Łukasz O''Neil', '111', null, 0), "
            "(5, 1, 'Zając', '', 3, 0), (6, 1, 'kowalczyk', '999', 12, 1), "
            "(7, 1, 'Nowak', '111', 1, 0), (8, 1, 'Bąk', null, 20, 6), "
            "(9, 1, 'Adamski 50%', '222', 5, 0), (10, 1, 'Kowal', '333', 5, 0), "
            "(11, 1, 'Wiśniewski', '444', 9, 0), (12, 2, 'Kowalski', '555', 1, 0), "
            "(13, 2, 'Aaa', '000', 1, 0)");
    }
    void TearDown() override {
        db::setCurrentConnection(nullptr);
        win::installScreen(nullptr);
    }

    // A list over company 1 with the orders by name, by NIP and by account number.
    std::unique_ptr<BrowseClass> makeList(std::size_t page = kPage) {
        auto list = std::make_unique<BrowseClass>(contractorView(), page);
        list->AddRange(kFirma, "1");
        list->AddSortOrder({{kFirma}, {kNazwa}});
        list->AddLocator(1, LocatorKind::Incremental, kNazwa);
        list->AddSortOrder({{kFirma}, {kNip}});
        list->AddLocator(2, LocatorKind::Filter, kNip);
        list->AddSortOrder({{kFirma}, {kKod}});
        list->AddLocator(3, LocatorKind::Entry, kKod);
        return list;
    }

    // The ids of the whole view in one statement, as the database orders them.
    std::vector<std::string> expected(const std::string& where, const std::string& order) {
        std::vector<std::string> ids;
        auto cursor = db_->run("select ID_KONTRAHENTA from KONTRAHENT A where A.ID_FIRMY = 1" +
                               where + " order by " + order);
        while (cursor->next()) {
            ids.push_back(cursor->text(0));
        }
        return ids;
    }

    static std::vector<std::string> pageIds(const BrowseClass& list) {
        std::vector<std::string> ids;
        for (const ViewRecord& row : list.Rows()) {
            ids.push_back(row[kId].text);
        }
        return ids;
    }

    static void setDescending(BrowseClass& list, int order) {
        auto& key = list.Order(order).key;
        for (std::size_t k = 1; k < key.size(); ++k) {
            key[k].descending = true;
        }
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

struct Walk {
    int order;
    bool descending;
    const char* sqlOrder;  // the same order for the whole view
};

TEST_F(Browse, EveryWalkMeetsTheRowsInTheOrderOfTheWholeView) {
    const Walk walks[] = {
        {1, false, "A.NAZWA, A.ID_KONTRAHENTA"},
        {1, true, "A.NAZWA desc, A.ID_KONTRAHENTA desc"},
        {2, false, "A.NIP, A.ID_KONTRAHENTA"},
        {2, true, "A.NIP desc, A.ID_KONTRAHENTA desc"},
        {3, false, "A.KOD_KONTRAHENTA, A.ID_KONTRAHENTA"},
        {3, true, "A.KOD_KONTRAHENTA desc, A.ID_KONTRAHENTA desc"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.sqlOrder);
        const std::vector<std::string> all = expected("", walk.sqlOrder);
        ASSERT_EQ(all.size(), 11u);
        auto list = makeList();
        list->SetOrder(walk.order);
        if (walk.descending) {
            setDescending(*list, walk.order);
        }

        // Down from the first row to the end, one row at a time.
        list->First();
        std::vector<std::string> down;
        for (std::size_t k = 0; k < all.size() + 2; ++k) {
            down.push_back(list->Value(kId));
            EXPECT_LE(list->Rows().size(), kPage);
            list->Down();
        }
        down.resize(all.size());
        EXPECT_EQ(down, all);
        EXPECT_EQ(list->Value(kId), all.back()) << "Down stops at the last row";

        // Up from the last row to the start.
        list->Last();
        std::vector<std::string> up;
        for (std::size_t k = 0; k < all.size(); ++k) {
            up.insert(up.begin(), list->Value(kId));
            list->Up();
        }
        EXPECT_EQ(up, all);
        EXPECT_EQ(list->Value(kId), all.front());

        // Page by page: each page is a run of the whole view, the last one ends with its end.
        list->First();
        std::vector<std::vector<std::string>> pages{pageIds(*list)};
        for (int k = 0; k < 3; ++k) {
            list->PageDown();
            pages.push_back(pageIds(*list));
        }
        EXPECT_EQ(pages[0], std::vector<std::string>(all.begin(), all.begin() + 4));
        EXPECT_EQ(pages[1], std::vector<std::string>(all.begin() + 4, all.begin() + 8));
        EXPECT_EQ(pages[2], std::vector<std::string>(all.end() - 4, all.end()));
        EXPECT_EQ(pages[3], pages[2]);
        EXPECT_EQ(list->Value(kId), all.back());
        list->PageUp();
        EXPECT_EQ(pageIds(*list), std::vector<std::string>(all.end() - 8, all.end() - 4));
        list->PageUp();
        list->PageUp();
        EXPECT_EQ(pageIds(*list), std::vector<std::string>(all.begin(), all.begin() + 4));
        EXPECT_EQ(list->Value(kId), all.front());
        EXPECT_NE(list->PageSql().find("select top 4 "), std::string::npos) << list->PageSql();
    }
}

TEST_F(Browse, TheStatementCarriesRangeFilterAndOrderButNoPageLimit) {
    auto list = makeList();
    list->SetFilter("+A.NIP is not null and A.NAZWA <> 'Nowak'");
    list->ResetSort(true);
    EXPECT_EQ(list->Sql(),
              "select A.ID_KONTRAHENTA, A.ID_FIRMY, A.NAZWA, A.NIP, A.KOD_KONTRAHENTA, B.NAZWA "
              "from KONTRAHENT A left outer join KONTRAHENT3 B on B.ID_KONTRAHENTA = "
              "A.ID_PLATNIKA where A.ID_FIRMY = 1 and (A.NIP is not null and A.NAZWA <> 'Nowak') "
              "order by A.ID_FIRMY, A.NAZWA, A.ID_KONTRAHENTA");
    EXPECT_EQ(list->OrderText(), "A.ID_FIRMY,A.NAZWA,A.ID_KONTRAHENTA");
    // The statement run whole gives the rows the pages show.
    std::vector<std::string> whole;
    auto cursor = db_->run(list->Sql());
    while (cursor->next()) {
        whole.push_back(cursor->text(0));
    }
    EXPECT_EQ(whole, expected(" and A.NIP is not null and A.NAZWA <> 'Nowak'",
                              "A.NAZWA, A.ID_KONTRAHENTA"));
    EXPECT_EQ(pageIds(*list), std::vector<std::string>(whole.begin(), whole.begin() + 4));

    // A filter without "+" stands for the whole condition: company 2 shows too.
    list->SetFilter("A.NAZWA = 'Kowalski'");
    list->ResetSort(true);
    EXPECT_EQ(pageIds(*list), (std::vector<std::string>{"1", "3", "12"}));
    list->SetFilter("");
    list->ResetSort(true);
    EXPECT_EQ(list->Rows().size(), kPage);
}

TEST_F(Browse, LocatorsMoveOrFilterByTheirKind) {
    auto list = makeList();
    list->First();
    // Incremental: to the first name that begins with the text (case and Polish letters as the
    // database compares them), the page filled from there.
    list->Locate("kow");
    EXPECT_EQ(list->Value(kNazwa), "Kowal");
    list->Locate("ł");
    EXPECT_EQ(list->Value(kNazwa), "Łukasz O'Neil");
    list->Locate("zz");  // past the end: the last page, on its last row
    EXPECT_EQ(list->Value(kNazwa), "Zając");
    EXPECT_EQ(list->Rows().size(), kPage);
    // Going down, the first row that begins with the text is the greatest of them.
    setDescending(*list, 1);
    list->ResetSort(true);
    list->Locate("kow");
    EXPECT_EQ(list->Value(kNazwa), "Kowalski");
    EXPECT_EQ(list->Value(kId), "3");
    list->Locate("");
    EXPECT_EQ(list->Value(kNazwa), "Zając");

    // Filter: only the rows whose NIP holds the text anywhere; % is a character like any other.
    list->SetOrder(2);
    list->Locate("1");
    EXPECT_EQ(pageIds(*list), (std::vector<std::string>{"4", "7"}));
    EXPECT_NE(list->Sql().find("A.NIP like '%1%'"), std::string::npos);
    list->SetOrder(1);
    list->Order(1).locator = LocatorKind::Filter;
    list->Locate("50%");
    EXPECT_EQ(pageIds(*list), (std::vector<std::string>{"9"}));
    list->Locate("O'N");
    EXPECT_EQ(pageIds(*list), (std::vector<std::string>{"4"}));
    EXPECT_TRUE(list->ClearLocator());
    EXPECT_FALSE(list->ClearLocator());

    // Entry locator on a number: the first account number not below it.
    list->SetOrder(3);
    list->ResetSort(true);
    list->Locate("8");
    EXPECT_EQ(list->Value(kKod), "9");
    list->Locate("x");  // no number: from the start
    EXPECT_EQ(list->Value(kId),
              expected(" and A.KOD_KONTRAHENTA is not null", "A.KOD_KONTRAHENTA, A.ID_KONTRAHENTA")
                  .front());
}

TEST_F(Browse, ResetsKeepTheCurrentRowWhileTheViewHoldsIt) {
    auto list = makeList();
    // From a key: the row and the page from it; near the end the page is filled from above.
    EXPECT_TRUE(list->ResetFromKey("11"));
    EXPECT_EQ(list->Value(kNazwa), "Wiśniewski");
    EXPECT_EQ(pageIds(*list), (std::vector<std::string>{"4", "7", "11", "5"}));
    EXPECT_EQ(list->CurrentRow(), 2);
    // Another company's row is not in the view: the list starts at its first row.
    EXPECT_FALSE(list->ResetFromKey("12"));
    EXPECT_EQ(list->CurrentRow(), 0);
    EXPECT_FALSE(list->ResetFromKey("1 or 1=1"));

    // A new order keeps the current row; a filter that drops it starts at the top.
    ASSERT_TRUE(list->ResetFromKey("7"));
    list->SetOrder(3);
    list->ResetSort();
    EXPECT_EQ(list->Value(kId), "7");
    EXPECT_EQ(list->CurrentRow(), 0);
    list->SetFilter("+A.NAZWA like 'K%'");
    list->ResetSort();
    EXPECT_EQ(list->Value(kId), "10");  // the lowest account number of the K names
    // A row outside the filter: the page from its place (account 20, past the last one).
    EXPECT_TRUE(list->ResetFromKey("8"));
    EXPECT_EQ(list->Value(kId), "6");
    // The payer's name comes from the joined table.
    list->SetFilter("");
    list->ResetFromKey("8");
    EXPECT_EQ(list->Value(kPlatnik), "kowalczyk");
}

TEST_F(Browse, AFailedReadIsReportedAndShowsNoRows) {
    ErrorClass errors;
    errors.Init();
    win::Window window("Lista");
    int listControl = window.add(win::Kind::List, "?List");
    auto list = makeList();
    list->Init(window, listControl, 0, &errors);
    list->SetFilter("+A.NIEMA = 1");
    win::installScreen(std::make_shared<win::ScriptedScreen>("answer"));
    list->ResetSort(true);
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_FALSE(list->HasCurrent());
    EXPECT_NE(list->LastError().find("NIEMA"), std::string::npos) << list->LastError();
    ASSERT_EQ(errors.history().size(), 1u);
    EXPECT_EQ(errors.history()[0].file, "KONTRAHENT");
    EXPECT_TRUE(window.control(listControl).rows.empty());
}

// The list in a window driven by the scripted user: the moving keys, a row clicked, the
// locator typed and left with Enter.
TEST_F(Browse, TheWindowsKeysAndLocatorMoveTheList) {
    win::Window window("Kontrahenci");
    const int listControl = window.add(win::Kind::List, "?List");
    const int locator = window.add(win::Kind::Entry, "?Lokator");
    const int after = window.add(win::Kind::Button, "?Dalej");
    auto list = makeList();
    list->Init(window, listControl, locator);
    list->First();
    std::vector<std::string> seen;
    auto screen = std::make_shared<win::ScriptedScreen>(
        "select ?List\nkey PgDn\nkey End\nkey Home\nkey Down\nclick ?List 3\n"
        "type ?Lokator kow\nselect ?Lokator\nkey Enter\nclose");
    win::ScreenScope scope(screen);
    window.open();
    while (window.accept()) {
        if (list->TakeEvent()) {
            window.cycle();
        }
        const win::Event& e = window.event();
        if (e.code == win::event::AlertKey || e.code == win::event::NewSelection ||
            e.code == win::event::Accepted) {
            seen.push_back(list->Value(kNazwa));
        }
    }
    EXPECT_EQ(screen->remaining(), 0u);
    // PgDn, End, Home, Down, the click, the typed locator, Enter in it.
    EXPECT_EQ(seen, (std::vector<std::string>{"kowalczyk", "Zając", "adamczyk", "Adamski 50%",
                                              "Bąk", "Kowal", "Kowal"}));
    EXPECT_EQ(window.control(listControl).rows.size(), kPage);
    EXPECT_EQ(window.control(listControl).rows[0][0].text, "Kowal");
    EXPECT_EQ(window.control(listControl).rows[0].size(), 3u);
    EXPECT_EQ(window.focus(), after) << "Enter in the locator acts as Tab";
}

}  // namespace
}  // namespace qv::temba
