/*
 * Pages through an SQL view and mirrors the page held in rows_ into a list control. A move, a new
 * order or a locator text becomes a start condition built from key values; forward or backward
 * passes it to read, which adds the view's own conditions and runs the query. A new page then goes
 * through setRows, Display and setCurrent in that order, and setCurrent ends with the
 * TakeNewSelection hook. The statement kept in sql_ lets ResetSort skip a needless read. An order
 * must be added before AddLocator or SetOrder can name it, and TakeEvent ignores events until Init
 * has bound a window.
 */
#include "platform/temba/browse_class.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/error_class.h"

namespace qv::temba {
namespace {

// The error code the data library reports a failed read of a view with.
constexpr int kViewReadError = 90;

// A text inside a LIKE pattern, its wildcards taken literally.
std::string likeLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        // A wildcard in brackets matches itself, so a typed 5% becomes 5[%] and finds the percent
        // sign, not everything that starts with 5.
        if (c == '%' || c == '_' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return qv::db::sqlTextInside(out);
}

// A value the database gave for a number column, checked to be one.
bool isNumberText(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const std::string copy(text);
    std::strtod(copy.c_str(), &end);
    // strtod alone would also take leading blanks, hexadecimal, "inf" and "nan"; the character
    // list turns these away, since the text goes into the statement without quotes.
    return end == copy.c_str() + copy.size() &&
           copy.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

// A typed text read as a number: its leading number, 0 when it has none.
std::string typedNumber(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) {
        return "0";
    }
    std::string out = copy.substr(0, static_cast<std::size_t>(end - copy.c_str()));
    // "12abc" gives "12". A lead that strtod reads but isNumberText refuses is written out from
    // its value instead, so " 12" gives "12.000000".
    return isNumberText(out) ? out : std::to_string(value);
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) {
            out += separator;
        }
        out += part;
    }
    return out;
}

// Works on its own copy, so the caller's key keeps its directions. Flipping every column, the
// unique one included, gives the exact mirror of the order, which backward and before both rely
// on.
std::vector<KeyColumn> reversed(std::vector<KeyColumn> key) {
    for (KeyColumn& column : key) {
        column.descending = !column.descending;
    }
    return key;
}

}  // namespace

// A page size of 0 is raised to 1. A view without columns is refused too, because the default
// unique column 0 then lies outside it.
BrowseClass::BrowseClass(ViewDefinition view, std::size_t pageSize)
    : view_(std::move(view)), pageSize_(std::max<std::size_t>(pageSize, 1)) {
    if (view_.uniqueColumn >= view_.columns.size()) {
        throw std::invalid_argument("BrowseClass: the unique column is not a column of the view");
    }
    if (view_.shownColumns.empty()) {
        for (std::size_t k = 0; k < view_.columns.size(); ++k) {
            view_.shownColumns.push_back(k);
        }
    }
}

// Reads no rows; the list stays empty until a move or reset is called. The window and the error
// object are kept as plain pointers, so both must outlive their use here.
void BrowseClass::Init(win::Window& window, int list, int locator, ErrorClass* errors) {
    window_ = &window;
    list_ = list;
    locator_ = locator;
    errors_ = errors;
    for (int key :
         {win::key::Up, win::key::Down, win::key::PgUp, win::key::PgDn, win::key::Home,
          win::key::End, win::key::Ctrl + win::key::Home, win::key::Ctrl + win::key::End}) {
        window.alert(list, key);
    }
    if (locator != 0) {
        window.alert(locator, win::key::Enter);
    }
}

// Several ranges are joined by "and". keyStart leaves ranged columns out of its comparisons, so a
// range added later also changes how the following pages are bounded.
void BrowseClass::AddRange(std::size_t column, std::string value) {
    ranges_.emplace_back(column, std::move(value));
}

// Paging continues after the key of the last row shown, so two rows with equal keys would be
// skipped or repeated at a page edge; the unique column prevents that.
int BrowseClass::AddSortOrder(std::vector<KeyColumn> key) {
    const bool hasUnique = std::any_of(key.begin(), key.end(), [this](const KeyColumn& c) {
        return c.column == view_.uniqueColumn;
    });
    if (!hasUnique) {
        // The tie-break follows the direction of the last key column: name descending becomes name
        // descending, id descending. An empty key becomes the unique column ascending.
        key.push_back({view_.uniqueColumn, !key.empty() && key.back().descending});
    }
    SortOrder order;
    order.key = std::move(key);
    orders_.push_back(std::move(order));
    // The first order added becomes active by itself; later ones wait for SetOrder.
    if (currentOrder_ == 0) {
        currentOrder_ = 1;
    }
    return static_cast<int>(orders_.size());
}

void BrowseClass::AddLocator(int order, LocatorKind kind, std::size_t column) {
    SortOrder& o = Order(order);
    o.locator = kind;
    o.locatorColumn = column;
}

// Orders are numbered from 1, and any other number throws. The reference points into a vector, so
// a later AddSortOrder can leave it dangling.
SortOrder& BrowseClass::Order(int order) {
    if (order < 1 || order > OrderCount()) {
        throw std::out_of_range("BrowseClass: no order " + std::to_string(order));
    }
    return orders_[static_cast<std::size_t>(order - 1)];
}

void BrowseClass::SetOrder(int order) {
    // Called for its range check alone: a bad number throws here, before the active order has
    // changed.
    Order(order);
    currentOrder_ = order;
    if (window_ != nullptr && locator_ != 0) {
        window_->setValue(locator_, Order(order).locatorText);
    }
}

std::string BrowseClass::OrderText() const {
    std::vector<std::string> parts;
    for (const KeyColumn& column : activeKey()) {
        parts.push_back((column.descending ? "-" : "") + view_.columns[column.column].expression);
    }
    return joined(parts, ",");
}

std::vector<KeyColumn> BrowseClass::activeKey() const {
    // With no orders added, the view still has a definite order, by its unique column going up, so
    // paging works.
    if (currentOrder_ < 1) {
        return {{view_.uniqueColumn, false}};
    }
    return orders_[static_cast<std::size_t>(currentOrder_ - 1)].key;
}

const std::string& BrowseClass::selectList() const {
    // Built on first use and then kept, which holds because the view does not change after
    // construction. The expressions stand in the order of view_.columns, and read depends on this
    // to match result columns to record indexes.
    if (selectList_.empty()) {
        std::vector<std::string> parts;
        for (const ViewColumn& column : view_.columns) {
            parts.push_back(column.expression);
        }
        selectList_ = joined(parts, ", ");
    }
    return selectList_;
}

const std::string& BrowseClass::fromClause() const {
    if (fromClause_.empty()) {
        // The outer joins keep rows of the main table that have no partner, so joined columns can
        // come back NULL; keyStart has to order those as well.
        fromClause_ = view_.table + " " + view_.alias;
        for (const ViewJoin& join : view_.joins) {
            fromClause_ += " left outer join " + join.table + " " + join.alias + " on " + join.on;
        }
    }
    return fromClause_;
}

// A record to read a row into: one the list no longer shows (its texts keep their room), or a
// new one.
ViewRecord BrowseClass::spareRecord() {
    // A reused record still carries its old texts and null flags, so the caller must overwrite
    // each column, as read does.
    if (spare_.empty()) {
        return ViewRecord(view_.columns.size());
    }
    ViewRecord record = std::move(spare_.back());
    spare_.pop_back();
    record.resize(view_.columns.size());  // a record moved on to a page holds nothing
    return record;
}

void BrowseClass::setRows(std::vector<ViewRecord> rows) {
    for (ViewRecord& old : rows_) {
        // The pool stops growing at two pages of records, 40 for a page of 20; records beyond that
        // are freed with the old page.
        if (spare_.size() < 2 * pageSize_) {
            spare_.push_back(std::move(old));
        }
    }
    rows_ = std::move(rows);
}

std::string BrowseClass::condition() const {
    std::vector<std::string> own;
    for (const auto& [column, value] : ranges_) {
        own.push_back(view_.columns[column].expression + " = " + value);
    }
    if (currentOrder_ >= 1) {
        const SortOrder& order = orders_[static_cast<std::size_t>(currentOrder_ - 1)];
        // The text of a filter locator is part of the view's condition, while incremental and
        // entry locators merely choose where a page starts.
        if (order.locator == LocatorKind::Filter && !order.locatorText.empty()) {
            own.push_back(view_.columns[order.locatorColumn].expression + " like '%" +
                          likeLiteral(order.locatorText) + "%'");
        }
    }
    // With a range in place, "+A.X=1" gives the range and (A.X=1). A "+" followed by nothing but
    // blanks adds no term, which avoids an empty pair of brackets in the statement.
    if (!filter_.empty() && filter_.front() == '+') {
        if (filter_.find_first_not_of(' ', 1) != std::string::npos) {
            own.push_back("(" + filter_.substr(1) + ")");
        }
    } else if (!filter_.empty()) {
        // Assigning the list, not appending to it, is what drops the range and the locator filter
        // gathered above.
        own = {"(" + filter_ + ")"};
    }
    return joined(own, " and ");
}

std::string BrowseClass::orderBy(const std::vector<KeyColumn>& key) const {
    std::vector<std::string> parts;
    for (const KeyColumn& column : key) {
        parts.push_back(view_.columns[column.column].expression +
                        (column.descending ? " desc" : ""));
    }
    return " order by " + joined(parts, ", ");
}

std::string BrowseClass::literal(std::size_t column, const ViewValue& value) const {
    // A numeric column whose text does not pass as a number is quoted like any text. The null flag
    // is not looked at here, so callers must deal with NULL first.
    if (view_.columns[column].numeric && isNumberText(value.text)) {
        return value.text;
    }
    return qv::db::sqlText(value.text);
}

// The rows from a row's place on (or after it), in the order of the key: the first column
// that differs decides, NULL before every value going up and after every value going down.
std::string BrowseClass::keyStart(const std::vector<KeyColumn>& key, const ViewRecord& from,
                                  bool inclusive) const {
    // For a key of name and id, both ascending, after the row ('X', 7), the result is name >= 'X'
    // and ((name > 'X') or (name = 'X' and id > 7)). Each alternative holds the earlier columns
    // equal and moves one column on.
    std::vector<std::string> alternatives;
    std::vector<std::string> equal;
    for (const KeyColumn& k : key) {
        const bool ranged = std::any_of(ranges_.begin(), ranges_.end(),
                                        [&k](const auto& r) { return r.first == k.column; });
        if (ranged) {
            continue;  // one value in every row of the view
        }
        const std::string& c = view_.columns[k.column].expression;
        const ViewValue& v = from[k.column];
        std::string later;
        if (!k.descending) {
            later = v.null ? c + " is not null" : c + " > " + literal(k.column, v);
        } else if (!v.null) {
            // Going down, NULL rows come last, so they still lie ahead of any real value. From a
            // NULL itself nothing lies further on in this column, and later stays empty.
            later = "(" + c + " < " + literal(k.column, v) + " or " + c + " is null)";
        }
        if (!later.empty()) {
            std::vector<std::string> term = equal;
            term.push_back(later);
            alternatives.push_back("(" + joined(term, " and ") + ")");
        }
        // NULL needs its own test here, because "= NULL" matches no row in SQL.
        equal.push_back(v.null ? c + " is null" : c + " = " + literal(k.column, v));
    }
    // The inclusive form adds the row itself, so a page can start on it; paging onwards leaves it
    // out.
    if (inclusive) {
        alternatives.push_back("(" + joined(equal, " and ") + ")");
    }
    if (alternatives.empty()) {
        // Nothing can follow the row, as when each compared column descends and is NULL. An empty
        // start would mean the top of the view, so a condition that is false for each row is
        // returned.
        return "1=0";
    }
    std::string out = "(" + joined(alternatives, " or ") + ")";
    // The first column's bound alone, so that the database starts its index there.
    for (const KeyColumn& k : key) {
        if (std::any_of(ranges_.begin(), ranges_.end(),
                        [&k](const auto& r) { return r.first == k.column; })) {
            continue;
        }
        const ViewValue& v = from[k.column];
        // The extra bound repeats what the alternatives already imply, so it removes no row. It is
        // left out going down, where a plain "<=" would lose the NULL rows, and for a NULL start,
        // which has no value to compare.
        if (!k.descending && !v.null) {
            out =
                view_.columns[k.column].expression + " >= " + literal(k.column, v) + " and " + out;
        }
        break;
    }
    return out;
}

// The rows from the first one whose locator field begins with the text, in the key's
// direction.
std::string BrowseClass::locatorStart(const std::vector<KeyColumn>& key,
                                      std::string_view text) const {
    // Needs an active order, which Locate checks before it calls. The locator column's direction
    // comes from the key; a column that is not in the key counts as ascending.
    const SortOrder& order = orders_[static_cast<std::size_t>(currentOrder_ - 1)];
    const std::size_t column = order.locatorColumn;
    const std::string& c = view_.columns[column].expression;
    bool descending = false;
    for (const KeyColumn& k : key) {
        if (k.column == column) {
            descending = k.descending;
            break;
        }
    }
    if (view_.columns[column].numeric) {
        const std::string number = typedNumber(text);
        return descending ? "(" + c + " <= " + number + " or " + c + " is null)"
                          : c + " >= " + number;
    }
    if (!descending) {
        return c + " >= " + qv::db::sqlText(text);
    }
    // Going down, 'ABZ' comes before 'AB', so a bare comparison with 'AB' would skip the names
    // that begin with it. The LIKE part brings them in, and the rest lets the page run on past
    // them.
    return "(" + c + " like '" + likeLiteral(text) + "%' or " + c + " < " + qv::db::sqlText(text) +
           " or " + c + " is null)";
}

std::vector<ViewRecord> BrowseClass::read(const std::vector<KeyColumn>& key, std::string_view start,
                                          std::size_t count) {
    std::string where = condition();
    if (!start.empty()) {
        where = where.empty() ? std::string(start) : where + " and " + std::string(start);
    }
    // The start condition narrows the query and "top" limits it, so the key in the order clause
    // must be the one the start was built from. Otherwise the rows returned would not be those
    // next to the start.
    pageSql_ = "select top " + std::to_string(count) + " " + selectList() + " from " +
               fromClause() + (where.empty() ? "" : " where " + where) + orderBy(key);
    rememberSql();
    std::vector<ViewRecord> rows;
    try {
        auto cursor = db::currentConnection()->run(pageSql_);
        const std::size_t columns = view_.columns.size();
        while (rows.size() < count && cursor->next()) {
            ViewRecord row = spareRecord();
            for (std::size_t k = 0; k < columns; ++k) {
                const int index = static_cast<int>(k);
                row[k].null = cursor->isNull(index);
                cursor->textInto(index, row[k].text);
            }
            rows.push_back(std::move(row));
        }
        // Reached once the rows have been read without an error, so an old error text lasts until
        // a read succeeds.
        lastError_.clear();
    } catch (const db::Error& error) {
        // A failure halfway gives no rows instead of part of a page. Callers see the same empty
        // result as at the end of the view; LastError tells the two apart.
        rows.clear();
        report(error.what());
    }
    return rows;
}

void BrowseClass::rememberSql() {
    const std::string where = condition();
    // Uses the active key even while read runs with the reversed one, so paging up does not make
    // the statement look changed to ResetSort.
    sql_ = "select " + selectList() + " from " + fromClause() +
           (where.empty() ? "" : " where " + where) + orderBy(activeKey());
}

std::vector<ViewRecord> BrowseClass::forward(std::string_view start, std::size_t count) {
    return read(activeKey(), start, count);
}

std::vector<ViewRecord> BrowseClass::backward(std::string_view start, std::size_t count) {
    // Reversing the order makes "top" take the nearest rows: three rows before 10 arrive as 9, 8,
    // 7 and are turned round to 7, 8, 9.
    std::vector<ViewRecord> rows = read(reversed(activeKey()), start, count);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::string BrowseClass::after(const ViewRecord& row, bool inclusive) const {
    return keyStart(activeKey(), row, inclusive);
}

std::string BrowseClass::before(const ViewRecord& row) const {
    // What comes later in the reversed key is what comes earlier in the view, so keyStart serves
    // both directions.
    return keyStart(reversed(activeKey()), row, false);
}

void BrowseClass::report(const std::string& text) {
    // The text is stored before the error object is called, so LastError already holds it while
    // that call runs.
    lastError_ = text;
    if (errors_ != nullptr) {
        errors_->ThrowFile(kViewReadError, view_.table, text);
    }
}

// A page from a start: the rows from it, and when fewer than a page follow, the rows before
// them to fill the page. The first row from the start becomes current.
void BrowseClass::fillFrom(std::string_view start) {
    std::vector<ViewRecord> rows = forward(start, pageSize_);
    // Nothing lies at or after the start, so the end of the view is shown.
    if (rows.empty()) {
        Last();
        return;
    }
    std::size_t first = 0;
    if (rows.size() < pageSize_) {
        std::vector<ViewRecord> earlier = backward(before(rows.front()), pageSize_ - rows.size());
        // With a page of 20 and 5 rows from the start, up to 15 earlier rows go in front. The
        // start row then sits at index 15, or lower when the view has fewer rows before it.
        first = earlier.size();
        earlier.insert(earlier.end(), std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
        rows = std::move(earlier);
    }
    setRows(std::move(rows));
    Display();
    setCurrent(static_cast<int>(first));
}

bool BrowseClass::sameRow(const ViewRecord& a, const ViewRecord& b) const {
    const ViewValue& x = a[view_.uniqueColumn];
    const ViewValue& y = b[view_.uniqueColumn];
    return x.null == y.null && x.text == y.text;
}

void BrowseClass::ResetSort(bool force) {
    // The old statement must be saved first, because rememberSql overwrites it. It is empty before
    // the first read, and the list is then read even without force.
    const std::string previous = sql_;
    rememberSql();
    if (!force && !previous.empty() && previous == sql_) {
        return;
    }
    const ViewRecord* current = Current();
    if (current == nullptr) {
        First();
        return;
    }
    // A copy is needed because fillFrom replaces rows_, which the pointer points into. The record
    // holds all columns of the view, so it can be placed in the new order as well.
    const ViewRecord anchor = *current;
    fillFrom(after(anchor, true));
    // When the row is gone, fillFrom has made a neighbour current, and the list goes back to its
    // top. TakeNewSelection then runs once for each of the two pages.
    if (!HasCurrent() || !sameRow(rows_[static_cast<std::size_t>(current_)], anchor)) {
        First();
    }
}

void BrowseClass::ResetFromCurrent() {
    const ViewRecord* current = Current();
    if (current == nullptr) {
        First();
        return;
    }
    const ViewRecord anchor = *current;
    // Unlike ResetSort, this does not go back to the top when the row has been deleted: the next
    // row in order becomes current, or the last one if none follows.
    fillFrom(after(anchor, true));
}

bool BrowseClass::ResetFromKey(std::string_view uniqueValue) {
    std::vector<std::string> where;
    // The ranges are applied but not the filter or the locator text, so a row that those hide can
    // still be found and used as a starting place.
    for (const auto& [column, value] : ranges_) {
        where.push_back(view_.columns[column].expression + " = " + value);
    }
    const ViewValue key{std::string(uniqueValue), false};
    where.push_back(view_.columns[view_.uniqueColumn].expression + " = " +
                    literal(view_.uniqueColumn, key));
    const std::string sql = "select top 1 " + selectList() + " from " + fromClause() + " where " +
                            joined(where, " and ");
    ViewRecord row;
    try {
        auto cursor = db::currentConnection()->run(sql);
        if (cursor->next()) {
            row.resize(view_.columns.size());
            for (std::size_t k = 0; k < row.size(); ++k) {
                row[k].null = cursor->isNull(static_cast<int>(k));
                row[k].text = cursor->text(static_cast<int>(k));
            }
        }
    } catch (const db::Error& error) {
        report(error.what());
    }
    // The record stays empty when the query gives no row, which marks the key as not found.
    if (row.empty()) {
        First();
        return false;
    }
    fillFrom(after(row, true));
    return true;
}

void BrowseClass::First() {
    setRows(forward({}, pageSize_));
    Display();
    setCurrent(rows_.empty() ? -1 : 0);
}

void BrowseClass::Last() {
    // Reading backward without a start takes the top rows of the reversed order, which are the
    // last page of the view.
    setRows(backward({}, pageSize_));
    Display();
    setCurrent(static_cast<int>(rows_.size()) - 1);
}

// A page further: the row a page below the current one becomes current (the last row at the
// end of the view).
void BrowseClass::PageDown() {
    if (rows_.empty()) {
        First();
        return;
    }
    std::vector<ViewRecord> next = forward(after(rows_.back(), false), pageSize_);
    if (next.empty()) {
        setCurrent(static_cast<int>(rows_.size()) - 1);
        return;
    }
    std::size_t kept = 0;
    if (next.size() < pageSize_) {
        // The end of the view: the page ends with its last row.
        kept = std::min(rows_.size(), pageSize_ - next.size());
        // With a page of 20 and 3 new rows, the last 17 old rows are kept in front of them, so the
        // final page is still full.
        std::vector<ViewRecord> page(std::make_move_iterator(rows_.end() - kept),
                                     std::make_move_iterator(rows_.end()));
        page.insert(page.end(), std::make_move_iterator(next.begin()),
                    std::make_move_iterator(next.end()));
        next = std::move(page);
    }
    // Rows kept in front push the target down: from row 5 with 17 kept it would be 22, which is
    // cut to the last index, 19. After a full page nothing is kept and the index stays the same.
    const int target =
        std::min(current_ + static_cast<int>(kept), static_cast<int>(next.size()) - 1);
    setRows(std::move(next));
    Display();
    setCurrent(target);
}

void BrowseClass::PageUp() {
    if (rows_.empty()) {
        First();
        return;
    }
    std::vector<ViewRecord> earlier = backward(before(rows_.front()), pageSize_);
    if (earlier.empty()) {
        setCurrent(0);
        return;
    }
    const std::size_t read = earlier.size();
    if (read < pageSize_) {
        // The start of the view: the page begins with its first row.
        const std::size_t kept = std::min(rows_.size(), pageSize_ - read);
        earlier.insert(earlier.end(), std::make_move_iterator(rows_.begin()),
                       std::make_move_iterator(rows_.begin() + static_cast<long>(kept)));
    }
    // Mirrors PageDown: with a page of 20 and 3 rows read, row 19 goes to 19 - 20 + 3 = 2, and row
    // 5 would fall below zero and becomes 0. A full page keeps the index.
    const int target = std::max(current_ - static_cast<int>(pageSize_) + static_cast<int>(read), 0);
    setRows(std::move(earlier));
    Display();
    setCurrent(target);
}

void BrowseClass::Down() {
    if (rows_.empty()) {
        return;
    }
    if (current_ + 1 < static_cast<int>(rows_.size())) {
        setCurrent(current_ + 1);
        return;
    }
    std::vector<ViewRecord> next = forward(after(rows_.back(), false), 1);
    if (next.empty()) {
        return;
    }
    // A full page drops its first row to make room, so the list scrolls by one; a shorter page
    // grows instead.
    if (rows_.size() >= pageSize_) {
        rows_.erase(rows_.begin());
    }
    rows_.push_back(std::move(next.front()));
    Display();
    setCurrent(static_cast<int>(rows_.size()) - 1);
}

void BrowseClass::Up() {
    if (rows_.empty()) {
        return;
    }
    if (current_ > 0) {
        setCurrent(current_ - 1);
        return;
    }
    std::vector<ViewRecord> earlier = backward(before(rows_.front()), 1);
    // Already at the first row of the view: nothing changes and TakeNewSelection is not called.
    if (earlier.empty()) {
        return;
    }
    if (rows_.size() >= pageSize_) {
        rows_.pop_back();
    }
    rows_.insert(rows_.begin(), std::move(earlier.front()));
    Display();
    setCurrent(0);
}

void BrowseClass::Locate(std::string_view text) {
    if (currentOrder_ < 1) {
        return;
    }
    SortOrder& order = Order(currentOrder_);
    // Stored before the switch because condition() takes a filter locator's text from the order,
    // not from an argument.
    order.locatorText = std::string(text);
    if (window_ != nullptr && locator_ != 0) {
        window_->setValue(locator_, order.locatorText);
    }
    switch (order.locator) {
        case LocatorKind::None:
            return;
        case LocatorKind::Filter:
            // Forced, so the rows are read again even when the same text is given twice.
            ResetSort(true);
            return;
        case LocatorKind::Incremental:
        case LocatorKind::Entry:
            if (text.empty()) {
                First();
            } else {
                fillFrom(locatorStart(activeKey(), text));
            }
            return;
    }
}

const std::string& BrowseClass::LocatorText() const {
    // Gives the returned reference something lasting to point to when no order is active.
    static const std::string none;
    if (currentOrder_ < 1) {
        return none;
    }
    return orders_[static_cast<std::size_t>(currentOrder_ - 1)].locatorText;
}

bool BrowseClass::ClearLocator() {
    if (window_ != nullptr && locator_ != 0) {
        window_->setValue(locator_, "");
    }
    if (currentOrder_ < 1) {
        return false;
    }
    std::string& text = Order(currentOrder_).locatorText;
    const bool had = !text.empty();
    // Clears the text without reading. The rows of a filter locator stay narrowed until the caller
    // resets the list, and the return value tells whether there was a text to clear.
    text.clear();
    return had;
}

bool BrowseClass::TakeEvent() {
    if (window_ == nullptr) {
        return false;
    }
    const win::Event& e = window_->event();
    if (e.field == list_ && list_ != 0) {
        if (e.code == win::event::NewSelection) {
            // The control counts rows from 1 and rows_ from 0. A choice of the row already current
            // is ignored, so TakeNewSelection does not run again for it.
            const int row = window_->control(list_).current - 1;
            if (row >= 0 && row < static_cast<int>(rows_.size()) && row != current_) {
                setCurrent(row);
            }
            return false;
        }
        if (e.code != win::event::AlertKey) {
            return false;
        }
        switch (e.key) {
            case win::key::Down:
                Down();
                return true;
            case win::key::Up:
                Up();
                return true;
            case win::key::PgDn:
                PageDown();
                return true;
            case win::key::PgUp:
                PageUp();
                return true;
            case win::key::Home:
            case win::key::Ctrl + win::key::Home:
                First();
                return true;
            case win::key::End:
            case win::key::Ctrl + win::key::End:
                Last();
                return true;
            default:
                return false;
        }
    }
    if (e.field == locator_ && locator_ != 0) {
        if (e.code == win::event::Accepted) {
            Locate(window_->value(locator_));
            return true;
        }
        if (e.code == win::event::AlertKey && e.key == win::key::Enter) {
            // Enter on a text that has already been applied skips the read and just moves on.
            if (window_->value(locator_) != LocatorText()) {
                Locate(window_->value(locator_));
            }
            window_->pressKey(win::key::Tab);
            return true;
        }
    }
    return false;
}

std::string BrowseClass::Value(std::size_t column) const {
    const ViewRecord* row = Current();
    return row != nullptr && column < row->size() ? (*row)[column].text : std::string();
}

const ViewRecord* BrowseClass::Current() const {
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) {
        return nullptr;
    }
    // The pointer goes into rows_ and does not outlast the next read or move; copy the record to
    // keep it longer.
    return &rows_[static_cast<std::size_t>(current_)];
}

void BrowseClass::SelectRow(int row) {
    // A row outside the page is ignored here, whereas setCurrent would pull it to the nearest end.
    if (row >= 0 && row < static_cast<int>(rows_.size())) {
        setCurrent(row);
    }
}

void BrowseClass::SetQueueRecord(const ViewRecord& record, win::Row& row) {
    row.resize(view_.shownColumns.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        // Just the text is written, and Display reuses the cells of the row shown there before. An
        // override that sets icons or colours must therefore set them for each row, or old ones
        // remain.
        row[k].text = record[view_.shownColumns[k]].text;
    }
}

void BrowseClass::Display() {
    if (window_ == nullptr || list_ == 0) {
        return;
    }
    win::Control& list = window_->control(list_);
    list.rows.resize(rows_.size());
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        SetQueueRecord(rows_[k], list.rows[k]);
    }
    // While a page is being replaced, current_ still belongs to the old one; the setCurrent call
    // that follows puts the right row here.
    list.current = current_ + 1;
}

void BrowseClass::setCurrent(int row) {
    // The empty page is handled apart because clamp needs a valid range. It gives -1, which the
    // control sees as 0, no row selected.
    current_ = rows_.empty() ? -1 : std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    if (window_ != nullptr && list_ != 0) {
        window_->control(list_).current = current_ + 1;
    }
    // Called last, when the page, current_ and the control agree, so an override can use Current.
    // It runs even when the index is unchanged, since the row behind it may be a new one.
    TakeNewSelection();
}

}  // namespace qv::temba
