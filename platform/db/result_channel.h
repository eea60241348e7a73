#pragma once
// The pass-through result records of free SQL, VAX, VAX1 and VAX2, and the process's
// current connection that free SQL runs on.
//
// A channel runs one statement and holds the current row as texts, each cut to its
// column's width (in characters): VAX and VAX1 read at most 22 columns of up to 1000
// characters, VAX2 50 columns (the first 1000 characters wide, the next four 500, the
// rest 100). Each thread has its own three channels; they can be open at the same time.
//
// A row value (of a channel or of a cursor) is read as a number by amountValue and wholeValue.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/runtime/values/decimal.h"

namespace qv::db {

// A row value that is not a plain decimal number ("12,5", "abc") is never read as 0 or as the
// number it starts with: it is the server's own conversion error, the one a statement
// converting that text would fail with (Error). A number beyond the decimal range (or, read
// as a whole number, beyond 64 bits) is the decimals' own std::overflow_error, which the
// exports name with the document being read.

// The places of an amount read as written, not rounded.
inline constexpr int kAsWritten = -1;

// A row value as an amount: a decimal rounded to `places` (halves away from zero; kAsWritten
// keeps the places written). Empty (NULL) and blank text are 0.
Decimal amountValue(std::string_view text, int places = 2);
// A row value as a whole number: the decimal cut toward zero, as the server converts a
// decimal to an integer. Empty (NULL) and blank text are 0.
std::int64_t wholeValue(std::string_view text);

// A number written into a statement: ids, day numbers, counters. Its whole part, cut toward
// zero as the server converts a numeric or float literal into an integer column (12.7 is 12,
// -12.7 is -12); written without a decimal point or an exponent, so that a comparison with an
// integer column finds the row the server's own conversion finds. NaN, infinities and values
// beyond bigint throw Error with the server's arithmetic overflow: a statement never carries
// "nan" or a cut-off number.
std::string sqlNumber(double value);

// A text as an SQL string literal: in apostrophes, every apostrophe inside doubled ("O'Neil"
// is 'O''Neil'). Text enters a statement through this alone (vorrun::sqlText is this one).
std::string sqlText(std::string_view text);
// The same text as it stands between the apostrophes of a literal the caller writes itself
// (a LIKE pattern's '%…%'): every apostrophe doubled.
std::string sqlTextInside(std::string_view text);

// The server's text of a value it cannot convert: "Conversion failed when converting the
// varchar value '12,5' to data type int."
std::string conversionFailedText(std::string_view text, std::string_view type);

// The connection the library's free SQL uses; channels run on it unless told otherwise.
void setCurrentConnection(std::shared_ptr<Connection> connection);
// Throws Error when none is set.
std::shared_ptr<Connection> currentConnection();

class ResultChannel {
  public:
    // widths: one entry per column the channel reads.
    explicit ResultChannel(std::vector<std::size_t> widths);

    // Runs a statement on the current connection (or on the given one), replacing what
    // the channel had open. Throws Error when it cannot run; the channel is then closed
    // and its values empty.
    void open(std::string_view sql);
    void open(std::string_view sql, std::shared_ptr<Connection> connection);
    // Reads the next row into the values; false (and empty values) after the last one.
    // Throws Error when the row cannot be computed.
    bool next();
    void close();
    bool isOpen() const { return cursor_ != nullptr; }

    // Columns the open statement returns that the channel reads (at most its width count).
    int columnCount() const { return columns_; }
    // The current row's value of a column (0-based); empty beyond the read columns.
    const std::string& value(std::size_t index) const;
    // The current row's value of a column read by amountValue, or by wholeValue.
    Decimal amount(std::size_t index) const { return amountValue(value(index)); }
    std::int64_t whole(std::size_t index) const { return wholeValue(value(index)); }
    std::size_t width(std::size_t index) const { return widths_.at(index); }
    std::size_t capacity() const { return widths_.size(); }

  private:
    void clearValues();

    std::vector<std::size_t> widths_;
    std::vector<std::string> values_;
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Cursor> cursor_;
    int columns_ = 0;
};

// This thread's channels.
ResultChannel& VAX();
ResultChannel& VAX1();
ResultChannel& VAX2();

}  // namespace qv::db
