// The classifier-column checklist on a list control, with the columns read from the embedded
// database into the data library's queue.

#include <gtest/gtest.h>

#include <memory>

#include "framework/classifier_checklist.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/classifiers.h"

namespace qv::framework {
namespace {

class ClassifierChecklistTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*connection_);
        db::setCurrentConnection(connection_);
        // Columns 1-4 and 6-10 in use, 5 not; the warehouse documents have two, with a gap.
        for (int k = 1; k <= 10; ++k) {
            connection_->execute(
                "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
                "('Dokument_handlowy'," +
                std::to_string(k) + ",'Kolumna " + std::to_string(k) + "'," + (k == 5 ? "0" : "1") +
                ")");
        }
        connection_->execute(
            "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA) values "
            "('Dokument_magazynowy', 1, 'Trasa'), ('Dokument_magazynowy', 3, 'Kierowca'), "
            "('Zamowienie', 1, 'Bardzo długi opis kolumny klasyfikatora zamówień do cięcia')");
        ASSERT_TRUE(vorrun::loadClassifierQueue());
    }
    void TearDown() override {
        db::setCurrentConnection(nullptr);
        temba::glo() = temba::GLO{};
    }

    static std::string rows(const win::Control& list) {
        std::string out;
        for (const win::Row& row : list.rows) {
            out += (out.empty() ? "" : ",") + std::to_string(classifierColumnOf(row)) +
                   (row[0].icon == kClassifierIconOn ? "*" : "");
        }
        return out;
    }

    std::shared_ptr<db::SqliteConnection> connection_;
};

TEST_F(ClassifierChecklistTest, TogglesChangeOnlyTheCharacterOfTheirColumn) {
    struct Case {
        const char* saved;        // as the variant holds it
        std::vector<int> rows;    // rows toggled, in turn
        const char* shownBefore;  // column numbers, * chosen
        const char* after;
    };
    const Case cases[] = {
        // Column 5 is not offered: its "1" stays whatever is toggled.
        {"0100100001", {3}, "1,2*,3,4,6,7,8,9,10*", "0110100001"},
        {"0100100001", {3, 9, 2}, "1,2*,3,4,6,7,8,9,10*", "0010100000"},
        // A new variant: blanks stay blanks.
        {"", {3, 6}, "1,2,3,4,6,7,8,9,10", "  1   1   "},
        {"", {3, 3}, "1,2,3,4,6,7,8,9,10", "  0       "},
        // A short or odd text: only "1" means chosen; the rest is kept.
        {"1x1", {1}, "1*,2,3*,4,6,7,8,9,10", "0x1       "},
        {"01234567891", {9}, "1,2*,3,4,6,7,8,9,10", "0123456781"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::string pola = polaDodatkoweOf(c.saved);
        win::Control list;
        setUpClassifierChecklist(list);
        fillClassifierColumns(list, "Dokument_handlowy", pola);
        EXPECT_EQ(rows(list), c.shownBefore);
        for (int row : c.rows) {
            list.current = row;
            EXPECT_TRUE(toggleClassifierColumn(list, pola));
        }
        EXPECT_EQ(pola, c.after);
        // The icons follow the characters.
        win::Control refilled;
        fillClassifierColumns(refilled, "Dokument_handlowy", pola);
        EXPECT_EQ(rows(refilled), rows(list));
    }
}

TEST_F(ClassifierChecklistTest, RowsComeFromTheKindsColumnsUntilTheFirstGap) {
    win::Control list;
    fillClassifierColumns(list, "Dokument_magazynowy", "1111111111");
    EXPECT_EQ(rows(list), "1*");  // no column 2: column 3 is not offered
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][0].text, "Trasa");

    fillClassifierColumns(list, "Zamowienie", "");
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][0].text, "Bardzo długi opis kolumny klasyfikatora zamówień ");

    // A kind without columns: an empty list, and nothing to toggle.
    fillClassifierColumns(list, "Dokument_finansowy", "1");
    EXPECT_TRUE(list.rows.empty());
    std::string pola = polaDodatkoweOf("1");
    EXPECT_FALSE(toggleClassifierColumn(list, pola));
    EXPECT_EQ(pola, "1         ");
}

}  // namespace
}  // namespace qv::framework
