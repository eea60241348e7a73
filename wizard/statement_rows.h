#pragma once
// What the result list, the printout and the exports share: the rows of the statement read one
// by one from VAX2, the purchase fields the user may not see, the grouping levels and the sums
// with their computed totals.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/decimal.h"
#include "wizard/model.h"

namespace qv::wizard {

// A purchase price, purchase value, profit, margin or markup field: without the right
// "ArtykCenOZ" for the current warehouse it shows nothing and is not summed.
bool isPurchaseField(const Q1Entry& field);
// A field whose total is computed from other sums, not added (the margin, the markup and the
// two prices): the sum mark gives it 10.
bool isAveragedField(std::string_view code);
// The fields hidden for the current user (one flag per field of Q1).
std::vector<bool> hiddenPurchaseFields();

// The statement's rows, read from VAX2: one text per field of Q1 (50 at most).
class StatementRows {
  public:
    StatementRows();
    ~StatementRows();
    StatementRows(const StatementRows&) = delete;
    StatementRows& operator=(const StatementRows&) = delete;

    // Runs the statement; false when there is none or the database refused it (the driver's
    // text is then in error()).
    bool open(const std::string& sql);
    // The next row into values(); false at the end, or when reading failed (error() set).
    bool next();
    const std::vector<std::string>& values() const { return values_; }
    const std::string& error() const { return error_; }

  private:
    std::vector<bool> hidden_;
    std::vector<std::string> values_;
    std::string error_;
    bool open_ = false;
};

// Sums of the fields of one level (all 50 list columns), with the computed totals of the four
// averaged fields.
class LevelSums {
  public:
    void clear() { sums_.fill(Decimal(0)); }
    void add(std::size_t field, const Decimal& value) { sums_[field] += value; }
    const Decimal& sum(std::size_t field) const { return sums_[field]; }
    // The total a field shows: the plain sum, or for TOTAL 10 and the four averaged codes the
    // value computed from the sums of net value, gross value, quantity and purchase value.
    Decimal total(std::size_t field) const;

  private:
    Decimal sumOf(const char* code) const;
    std::array<Decimal, kListColumns> sums_{};
};

// A value of a summed field as a decimal of 4 places; what is not a number counts as 0.
Decimal summedValue(const std::string& text);

// The grouping levels, outermost first: warehouse, category, article.
enum Level { Warehouse = 0, Category = 1, Article = 2 };
inline constexpr int kLevels = 3;

// Which levels are active and the column of each one's name field (-1 none).
struct Grouping {
    std::array<bool, kLevels> active{};
    std::array<int, kLevels> column{-1, -1, -1};
};
// The levels of QU1, each named by the first field with its name code; `firstWins` false takes
// the last one instead.
Grouping groupingOf(bool firstWins = true);

// The group-change tracker of one pass: a change of an outer level is a change of every inner
// one, so that a category repeated in the next warehouse is closed and totalled too.
class GroupChanges {
  public:
    explicit GroupChanges(const Grouping& grouping) : grouping_(grouping) {}
    // Takes the row's names; changed(level) tells which levels begin a new group.
    void take(const std::vector<std::string>& values);
    bool changed(int level) const { return changed_[level]; }
    void setAllUnchanged() { changed_.fill(false); }
    void setAllChanged();

  private:
    Grouping grouping_;
    std::array<std::string, kLevels> previous_{};
    std::array<bool, kLevels> changed_{};
};

}  // namespace qv::wizard
