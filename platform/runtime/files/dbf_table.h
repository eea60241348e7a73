#pragma once
// FoxPro 2.x tables without memo fields (DBF), written record by record to a stream.
//
// The header: version 0x03, the last-update date as YY MM DD (year - 1900), the record count
// (32-bit little-endian), the header length 32 + 32 * fields + 1, the record length 1 + the
// sum of the widths, the code-page mark at byte 29, then one 32-byte descriptor per field and
// the terminator 0x0D. Each record starts with a blank deletion flag; 0x1A ends the file.
//
// Values are laid out as FoxPro does: C left-aligned and blank-padded, cut to the width (the
// text is taken as bytes already in the table's code page); N right-aligned with "." and the
// field's decimals; D as YYYYMMDD, blanks for no date; L "T" or "F". A number too wide for its
// field is an error, never a row of stars or a cut number.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"

namespace qv::files {

// FoxPro's code-page mark for Mazovia (code page 620).
inline constexpr std::uint8_t kDbfMazovia = 0x69;

struct DbfField {
    std::string name;  // up to 10 characters
    char type = 'C';   // C, N, D or L
    int width = 0;
    int decimals = 0;
};

// The field list of a table with its offsets; checks names, types and widths once.
class DbfLayout {
  public:
    explicit DbfLayout(std::vector<DbfField> fields);

    const std::vector<DbfField>& fields() const { return fields_; }
    // Position of a field by name; throws std::out_of_range for a name not in the table.
    std::size_t indexOf(std::string_view name) const;
    // Offset of a field's bytes inside a record (the deletion flag is byte 0).
    int offsetOf(std::size_t index) const { return offsets_[index]; }
    int recordLength() const { return recordLength_; }
    int headerLength() const { return 32 + 32 * static_cast<int>(fields_.size()) + 1; }

  private:
    std::vector<DbfField> fields_;
    std::unordered_map<std::string, std::size_t> byName_;
    std::vector<int> offsets_;
    int recordLength_ = 1;
};

// The header bytes for `count` records, last updated on `updated`.
std::string dbfHeader(const DbfLayout& layout, std::uint32_t count, DayNumber updated,
                      std::uint8_t codePage);

// One record in its file form, values set by field name.
class DbfRecord {
  public:
    explicit DbfRecord(const DbfLayout& layout);

    // A cleared record: texts and dates blank, numbers 0, logicals "F".
    void clear();

    void setText(std::string_view field, std::string_view bytes);
    // Throws DbfNumberTooWide naming the field when the number does not fit.
    void setNumber(std::string_view field, const Decimal& value);
    void setDate(std::string_view field, DayNumber day);
    void setLogical(std::string_view field, bool value);

    std::string_view bytes() const { return bytes_; }

  private:
    std::size_t checked(std::string_view field, char type) const;
    void put(std::size_t index, std::string_view text);

    const DbfLayout* layout_;
    std::string bytes_;
};

// A table file being written: the header is written on open, records are appended, and
// finish() writes the end mark and the final record count. Every failure throws FileError.
class DbfWriter {
  public:
    DbfWriter(const std::filesystem::path& path, const DbfLayout& layout, DayNumber updated,
              std::uint8_t codePage);

    void append(const DbfRecord& record);
    void finish();
    std::uint32_t count() const { return count_; }

  private:
    void check(const char* what);

    std::filesystem::path path_;
    const DbfLayout* layout_;
    DayNumber updated_;
    std::uint8_t codePage_;
    std::ofstream out_;
    std::uint32_t count_ = 0;
};

// A number that does not fit its N field: the field's name (empty when no field was named), the
// number's text and the field's width.
class DbfNumberTooWide : public FileError {
  public:
    DbfNumberTooWide(std::string field, std::string number, int width);
    const std::string& field() const { return field_; }
    const std::string& number() const { return number_; }
    int width() const { return width_; }

  private:
    std::string field_, number_;
    int width_;
};

// The text of a number in an N field of `width` with `decimals`; throws DbfNumberTooWide when it
// does not fit.
std::string dbfNumber(const Decimal& value, int width, int decimals);

}  // namespace qv::files
