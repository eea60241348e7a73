#pragma once
// BrowseClass: the data library's list class. A view over one table and the tables it joins,
// shown a page at a time in a list control of a window: sort orders over key columns (each
// ascending or descending), a key range (a column held to one value, the company of most
// lists), a locator per order (incremental, entry, or a filter on a text anywhere in the
// field), an SQL filter of its own, and the statement of the view as it stands.
//
// Rows are never read all at once. Every order ends with the view's unique column, so a row's
// key values name its place in the order; a page is read with "top <page>" from the key of the
// row it follows (keyset paging), so the first page of a large table costs what the top rows
// of one index cost. Moving down or up past the page, a page down or up, Home and End read
// the rows next to the page from the database.
//
// A window builds the view, adds its orders, binds the list control (and the locator entry)
// with Init after the controls exist, and hands each event of its window to TakeEvent.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/windows/window.h"

namespace qv::temba {

class ErrorClass;

// How the locator of an order moves the list.
enum class LocatorKind {
    None,
    Incremental,  // to the first row that begins with the text, as it is typed
    Entry,        // the same, when the entry is left with Enter or Tab
    Filter,       // only the rows whose field holds the text anywhere
};

// A column the view reads: an expression of the query ("A.NAZWA", "B.NAZWA").
struct ViewColumn {
    std::string expression;
    bool numeric = false;  // compared as a number (ids, codes); otherwise as text
};

// A table joined to the view's table: "left outer join <table> <alias> on <on>".
struct ViewJoin {
    std::string table;
    std::string alias;
    std::string on;
};

struct ViewDefinition {
    std::string table;  // "KONTRAHENT"
    std::string alias;  // "A"
    std::vector<ViewJoin> joins;
    std::vector<ViewColumn> columns;
    std::size_t uniqueColumn = 0;  // the column that tells two rows apart (the primary key)
    // The columns shown, in the order of the list's cells (by default every column).
    std::vector<std::size_t> shownColumns;
};

// One column of an order's key.
struct KeyColumn {
    std::size_t column = 0;
    bool descending = false;
};

struct SortOrder {
    std::vector<KeyColumn> key;  // the range column first, when the view has one
    LocatorKind locator = LocatorKind::None;
    std::size_t locatorColumn = 0;
    std::string locatorText;  // each order keeps its own
};

// A value read from the database: its text and whether it was NULL.
struct ViewValue {
    std::string text;
    bool null = true;
};
using ViewRecord = std::vector<ViewValue>;

class BrowseClass {
  public:
    explicit BrowseClass(ViewDefinition view, std::size_t pageSize = 20);
    virtual ~BrowseClass() = default;
    BrowseClass(const BrowseClass&) = delete;
    BrowseClass& operator=(const BrowseClass&) = delete;

    // Binds the list control and the locator entry (0: none) of an open or opening window and
    // alerts the list's moving keys. A failed read is reported through `errors` when given.
    void Init(win::Window& window, int list, int locator = 0, ErrorClass* errors = nullptr);

    // Holds a column to one value (an SQL literal: a number or a quoted text) in every order.
    void AddRange(std::size_t column, std::string value);
    // Adds an order; returns its number (from 1). The unique column is added to its key as the
    // last tie-break when the key lacks it.
    int AddSortOrder(std::vector<KeyColumn> key);
    void AddLocator(int order, LocatorKind kind, std::size_t column);
    SortOrder& Order(int order);
    int CurrentOrder() const { return currentOrder_; }
    int OrderCount() const { return static_cast<int>(orders_.size()); }
    // Makes an order the active one (the entry shows its locator text); read again with
    // ResetSort.
    void SetOrder(int order);
    // The active order's key as text: "A.ID_FIRMY,-A.NAZWA,-A.ID_KONTRAHENTA" ("-" descending).
    std::string OrderText() const;

    // The view's SQL filter. A text starting with "+" is joined by "and" to the view's own
    // conditions (range and locator filter); any other text replaces them; empty removes it.
    void SetFilter(std::string filter) { filter_ = std::move(filter); }
    const std::string& Filter() const { return filter_; }

    // Reads the list again in the active order and filter (the order, the filter or the
    // locator changed): the current row stays current when the view still holds it,
    // otherwise the list starts at its first row. Without force nothing is read when neither
    // the order nor the filter changed since the last read.
    void ResetSort(bool force = false);
    // Reads the rows again from the current row (after the rows changed in the database).
    void ResetFromCurrent();
    // Reads the row with this value of the unique column, and the page from it. False when
    // the table has no such row (or it lies outside the range): the list then starts at its
    // first row. A row outside the filter shows the page from the place it would have.
    bool ResetFromKey(std::string_view uniqueValue);

    // Moving through the view.
    void First();
    void Last();
    void PageDown();
    void PageUp();
    void Down();
    void Up();

    // The locator of the active order with a text: incremental and entry locators move to the
    // first row that begins with it (in the order's direction), a filter locator shows only
    // the rows that hold it.
    void Locate(std::string_view text);
    const std::string& LocatorText() const;
    // Empties the active order's locator and the entry; true when the text was not empty.
    bool ClearLocator();

    // The window's events: the list's moving keys, a row chosen, the locator entry accepted
    // (and Enter in it, which acts as Tab). True when the event was the list's.
    virtual bool TakeEvent();

    // The rows of the page and the current one (0-based; -1 when the page is empty).
    const std::vector<ViewRecord>& Rows() const { return rows_; }
    int CurrentRow() const { return current_; }
    bool HasCurrent() const { return current_ >= 0; }
    // The current row's value of a column; empty when there is no current row.
    std::string Value(std::size_t column) const;
    const ViewRecord* Current() const;
    // Makes a row of the page current (0-based) and shows it.
    void SelectRow(int row);

    // The statement of the view as it stands: its columns, its whole condition (range, filter,
    // locator filter) and its order, without the page's limit and key start. Marking
    // "every row of the list" runs it.
    const std::string& Sql() const { return sql_; }
    // The statement of the last page read, as it was sent.
    const std::string& PageSql() const { return pageSql_; }
    // The driver's text of the last failed read; empty after one that ran.
    const std::string& LastError() const { return lastError_; }

    const ViewDefinition& View() const { return view_; }
    std::size_t PageSize() const { return pageSize_; }

  protected:
    // Puts one row of the view into a row of the list control: by default the shown columns'
    // texts. A list adds its icons and colours here.
    virtual void SetQueueRecord(const ViewRecord& record, win::Row& row);
    // The current row changed (moved, chosen, or read again).
    virtual void TakeNewSelection() {}
    win::Window& window() const { return *window_; }
    int listControl() const { return list_; }
    int locatorControl() const { return locator_; }
    // Shows the page in the list control again (after a row's icons or colours changed).
    void Display();

  private:
    std::vector<KeyColumn> activeKey() const;
    const std::string& selectList() const;
    const std::string& fromClause() const;
    ViewRecord spareRecord();
    void setRows(std::vector<ViewRecord> rows);
    std::string condition() const;
    std::string orderBy(const std::vector<KeyColumn>& key) const;
    std::string literal(std::size_t column, const ViewValue& value) const;
    std::string keyStart(const std::vector<KeyColumn>& key, const ViewRecord& from,
                         bool inclusive) const;
    std::string locatorStart(const std::vector<KeyColumn>& key, std::string_view text) const;
    std::vector<ViewRecord> read(const std::vector<KeyColumn>& key, std::string_view start,
                                 std::size_t count);
    std::vector<ViewRecord> forward(std::string_view start, std::size_t count);
    // The rows before a start, read in the reverse direction and given in the view's.
    std::vector<ViewRecord> backward(std::string_view start, std::size_t count);
    std::string after(const ViewRecord& row, bool inclusive) const;
    std::string before(const ViewRecord& row) const;
    void fillFrom(std::string_view start);
    bool sameRow(const ViewRecord& a, const ViewRecord& b) const;
    void report(const std::string& text);
    void rememberSql();
    void setCurrent(int row);

    ViewDefinition view_;
    std::size_t pageSize_;
    std::vector<std::pair<std::size_t, std::string>> ranges_;
    std::vector<SortOrder> orders_;
    int currentOrder_ = 0;
    std::string filter_;

    std::vector<ViewRecord> rows_;
    std::vector<ViewRecord> spare_;  // records read before, kept for their room
    mutable std::string selectList_;
    mutable std::string fromClause_;
    int current_ = -1;
    std::string sql_;
    std::string pageSql_;
    std::string lastError_;

    win::Window* window_ = nullptr;
    int list_ = 0;
    int locator_ = 0;
    ErrorClass* errors_ = nullptr;
};

}  // namespace qv::temba
