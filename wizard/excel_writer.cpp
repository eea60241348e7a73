// The spreadsheet writer's records.

#include "wizard/excel_writer.h"
#include "platform/runtime/values/text.h"

#include <sys/file.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/runtime/files/text_codec.h"
#include "platform/temba/fixed_text.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

// An Excel 5.0 (BIFF5) stream: the workbook's globals, then the one sheet. Texts stay single-byte
// CP1250 (the code page record); the fonts carry the Central European character set (238).
constexpr std::uint16_t kBof = 0x0809;
// Version word of both BOF records. The codes below are BIFF record types; a record is its code,
// the length of its data and the data, all little-endian.
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kBofWorkbook = 0x0005;
constexpr std::uint16_t kBofWorksheet = 0x0010;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kCp1250 = 1250;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kHeader = 0x0014;
constexpr std::uint16_t kFooter = 0x0015;
constexpr std::uint16_t kDefaultRowHeight = 0x0225;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kProtect = 0x0012;
constexpr std::uint16_t kPrintGridlines = 0x002B;
// Two cell records hold numbers: RK packs a value into four bytes, NUMBER carries a full
// eight-byte double.
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kPageBreaks = 0x001B;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::string_view kSheetName = "Arkusz1";
// The number formats are written under the first index of the user-defined ones.
constexpr std::uint16_t kFirstFormat = 164;
// Extended formats: 15 style ones, the default cell one, then one cell format for every font
// (the two font bits), number format and alignment a cell can ask for.
constexpr std::uint16_t kStyleXfs = 15;
// Indexes count from 0, so the styles take 0 to 14, the default cell format 15, and the cell
// formats start at 16. WriteGlobals must write them in exactly this order.
constexpr std::uint16_t kDefaultXf = 15;
constexpr std::uint16_t kFirstCellXf = 16;
constexpr int kCellFonts = 4;
// Has to equal the number of entries InitFormats puts into formats_, because cellFormat and the
// loops in WriteGlobals both count with it.
constexpr int kFormats = 24;
constexpr int kAlignments = 4;
// Rows are stored less one in 16 bits, so 65536 becomes 65535, the largest value that fits.
constexpr std::size_t kMaxRow = 65536;
// A label record's code, length, row, column, format and text length.
constexpr std::size_t kLabelHead = 12;
// The buffered records go to the file in blocks of about this size.
constexpr std::size_t kBlock = 1 << 16;

// Low byte first: 0x0809 goes out as 09 08.
void putWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    putWord(out, static_cast<std::uint16_t>(value >> 16));
}

void putDouble(std::vector<std::uint8_t>& out, double value) {
    std::uint64_t bits = 0;
    // memcpy reads the double's bits without breaking the aliasing rules; the shifts then put out
    // the lowest byte first.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

// A one-byte-length text: the CP1250 bytes, at most 255.
void putText(std::vector<std::uint8_t>& out, std::string_view text) {
    // Cut after the conversion, so the limit counts encoded bytes and the length always fits its
    // one byte.
    const std::string bytes = spreadsheetText(text).substr(0, 255);
    out.push_back(static_cast<std::uint8_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

struct Reference {
    // Empty when the reference has no letter; formulaTokens then puts in a column derived from the
    // formula's own cell.
    std::optional<int> column;  // from the letter
    int row = 0;
};

// An optional column letter and one to three digits.
std::optional<Reference> parseReference(std::string_view text) {
    Reference ref;
    std::size_t i = 0;
    if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        // Columns count from 0 and a single letter is read: A gives 0, c and C both give 2. A
        // second letter is not a digit, so the loop below refuses the reference.
        ref.column = std::toupper(static_cast<unsigned char>(text[i])) - 'A';
        ++i;
    }
    const std::string_view digits = text.substr(i);
    if (digits.empty() || digits.size() > 3) {
        return std::nullopt;
    }
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        ref.row = ref.row * 10 + (c - '0');
    }
    return ref;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the end makes the end act as a separator, so the last part is kept.
    // Empty text gives one empty part. The parts are views into the caller's text and must not
    // outlive it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

// Owns the stream: dropping file_ on any path closes it, which also releases the lock taken in
// Create. Close sets the pointer to null after its own fclose so that the file is not closed
// twice.
struct ExcelWriterClass::File {
    std::FILE* stream = nullptr;
    ~File() {
        if (stream != nullptr) {
            std::fclose(stream);
        }
    }
};

std::string spreadsheetText(std::string_view text) {
    return files::utf8ToCp1250Lossy(text);
}

std::vector<std::uint8_t> formulaTokens(std::string_view text, std::uint16_t cellColumn) {
    // An empty result means that the text is not a sum this function can encode; WriteCell then
    // writes it as a label.
    if (!text.starts_with("=SUM(") || !text.ends_with(")")) {
        return {};
    }
    // Six characters go: the five of "=SUM(" and the closing bracket. "=SUM(C5:C9)" has 11, which
    // leaves the 5 of "C5:C9".
    const std::string_view inside = text.substr(5, text.size() - 6);
    const int ownColumn = std::to_string(cellColumn).front() - '0';
    std::vector<std::uint8_t> tokens;
    if (const auto colon = inside.find(':'); colon != std::string_view::npos) {
        const auto first = parseReference(inside.substr(0, colon));
        const auto last = parseReference(inside.substr(colon + 1));
        if (!first || !last) {
            return {};
        }
        // An area reference: both rows, then both columns. Rows are stored from 0, and the two top
        // bits (0xC000) mark row and column as relative. C5:C9 gives 25 04 C0 08 C0 02 02,
        // followed by the sum attribute.
        tokens.push_back(0x25);
        putWord(tokens, static_cast<std::uint16_t>((first->row - 1) | 0xC000));
        putWord(tokens, static_cast<std::uint16_t>((last->row - 1) | 0xC000));
        tokens.push_back(static_cast<std::uint8_t>(first->column.value_or(ownColumn)));
        tokens.push_back(static_cast<std::uint8_t>(last->column.value_or(ownColumn)));
        tokens.insert(tokens.end(), {0x19, 0x10, 0x00, 0x00});  // the sum attribute
        return tokens;
    }
    const auto parts = split(inside, ',');
    // A list needs 2 to 19 references. "=SUM(C5)" has one and no colon, so it yields no tokens.
    if (parts.size() < 2 || parts.size() >= 20) {
        return {};
    }
    for (std::string_view part : parts) {
        const auto ref = parseReference(part);
        if (!ref) {
            return {};
        }
        // One reference token for each part; the operands come before the function, as the
        // format's postfix order requires.
        tokens.push_back(0x24);
        putWord(tokens, static_cast<std::uint16_t>((ref->row - 1) | 0xC000));
        tokens.push_back(static_cast<std::uint8_t>(ref->column.value_or(ownColumn)));
    }
    // A function with a variable number of arguments: the count, then function 4, SUM.
    // "=SUM(C5,C7)" becomes 24 04 C0 02, 24 06 C0 02, 42 02 04 00.
    tokens.insert(tokens.end(), {0x42, static_cast<std::uint8_t>(parts.size()), 0x04, 0x00});
    return tokens;
}

ExcelWriterClass::ExcelWriterClass() {
    // The formats have to be in place before Create, which writes them out with the globals.
    InitFormats();
}

// Defined here because File is complete only in this source, and the owning pointer needs the full
// type to delete it. Destruction closes the stream but writes nothing: the buffered records and
// the final EOF go out in Close.
ExcelWriterClass::~ExcelWriterClass() = default;

void ExcelWriterClass::InitFormats() {
    // The position is the number callers use, counted from 1: format 5 is "#,##0.00", written
    // under index 164 + 4 = 168. Moving an entry changes the look of cells that ask for it by
    // number.
    formats_ = {
        "General",
        "0",
        "0.00",
        "#,##0",
        "#,##0.00",
        R"(#,##0\ "$";\-#,##0\ "$")",
        R"(#,##0\ "$";[Red]\-#,##0\ "$")",
        R"(#,##0.00\ "$";\-#,##0.00\ "$")",
        R"(#,##0.00\ "$";[Red]\-#,##0.00\ "$")",
        "0%",
        "0.00%",
        "0.00E+00",
        "dd/mm/yy",
        R"(dd/\ mmm\ yy)",
        R"(dd/\ mmm)",
        R"(mmm\ yy)",
        R"(h:mm\ AM/PM)",
        R"(h:mm:ss\ AM/PM)",
        "hh:mm",
        "hh:mm:ss",
        R"(dd/mm/yy\ hh:mm)",
        "##0.0E+0",
        "mm:ss",
        "@",
    };
}

bool ExcelWriterClass::isOpen() const {
    return file_ && file_->stream != nullptr;
}

// Starts a record in the buffer; endRecord fills in its length.
std::size_t ExcelWriterClass::beginRecord(std::uint16_t code) {
    // An offset rather than a pointer, because the vector may move its storage while the record
    // grows.
    const std::size_t start = out_.size();
    putWord(out_, code);
    putWord(out_, 0);
    return start;
}

std::int32_t ExcelWriterClass::endRecord(std::size_t start) {
    // The length leaves out the record's own four bytes of code and length, so a record without
    // data has 0.
    const std::size_t length = out_.size() - start - 4;
    out_[start + 2] = static_cast<std::uint8_t>(length & 0xFF);
    out_[start + 3] = static_cast<std::uint8_t>(length >> 8);
    // The buffer is flushed between records, never inside one, so the length bytes patched above
    // are still in memory.
    return lastError_ = out_.size() >= kBlock ? flush() : 0;
}

std::int32_t ExcelWriterClass::flush() {
    const std::size_t size = out_.size();
    const bool written = size == 0 || std::fwrite(out_.data(), 1, size, file_->stream) == size;
    // Emptied after a failure too, so the buffer cannot keep growing; the lost block is remembered
    // through writeError_.
    out_.clear();
    if (!written) {
        const std::int32_t error = errno != 0 ? errno : EIO;
        // The first failure is kept, so Close can report it even if the caller ignored the result
        // at the time.
        if (writeError_ == 0) {
            writeError_ = error;
        }
        return error;
    }
    // Counts bytes that reached the stream; WriteGlobals adds the buffered ones to get a position
    // in the file.
    flushed_ += size;
    return 0;
}

std::int32_t ExcelWriterClass::record(std::uint16_t code, const std::vector<std::uint8_t>& data) {
    if (!isOpen()) {
        return lastError_ = EBADF;
    }
    const std::size_t start = beginRecord(code);
    out_.insert(out_.end(), data.begin(), data.end());
    return endRecord(start);
}

double ExcelWriterClass::SerialDate(std::int32_t date, std::int32_t time) {
    // The whole part is the day and the fraction the time: date 36171 with time 4319999 gives 10 +
    // 4320000 / 8640000 = 10.5.
    return static_cast<double>(date - 36161) + static_cast<double>(time + 1) / 8640000.0;
}

std::int32_t ExcelWriterClass::Create(std::string_view fileName) {
    const std::string name = clipped(temba::cutString(fileName, 255));
    file_ = std::make_unique<File>();
    pageBreaks_.clear();
    out_.clear();
    // A flush comes after the record that passes kBlock, so the extra 1024 lets a record of
    // ordinary size overshoot without a reallocation.
    out_.reserve(kBlock + 1024);
    flushed_ = 0;
    writeError_ = 0;
    file_->stream = std::fopen(name.c_str(), "wb");
    if (file_->stream == nullptr) {
        const int error = errno;
        file_.reset();
        return lastError_ = error;
    }
    // LOCK_NB makes a second writer fail at once instead of waiting for the first one to finish.
    if (::flock(::fileno(file_->stream), LOCK_EX | LOCK_NB) != 0) {
        // Saved before reset, because the fclose in File's destructor may change errno.
        const int error = errno;
        file_.reset();
        return lastError_ = error;
    }
    std::setvbuf(file_->stream, nullptr, _IONBF, 0);  // the writer keeps its own blocks
    return WriteGlobals();
}

namespace {

std::vector<std::uint8_t> bof(std::uint16_t type) {
    std::vector<std::uint8_t> data;
    putWord(data, kBiff5);
    putWord(data, type);
    putWord(data, 0);  // build
    putWord(data, 0);  // year
    return data;
}

// An extended format: font, number format, type and protection, the alignment (bottom, with
// the horizontal one given) and the attributes it sets, automatic colours, no pattern or lines.
std::vector<std::uint8_t> extendedFormat(int font, int format, int alignment, bool style) {
    std::vector<std::uint8_t> data;
    putWord(data, static_cast<std::uint16_t>(font));
    putWord(data, static_cast<std::uint16_t>(kFirstFormat + format));
    // Style formats and cell formats differ in this word and in the attribute byte; cells are
    // locked and take style 0 as their parent. The lock has an effect once SetProtect has been
    // switched on.
    putWord(data, style ? 0xFFF5 : 0x0001);
    data.push_back(static_cast<std::uint8_t>(0x20 | alignment));
    data.push_back(style ? 0x00 : 0xFC);
    putLong(data, 0x40 | (0x41 << 7));
    putLong(data, 0);
    return data;
}

}  // namespace

// The workbook's globals (code page, number formats, extended formats, the sheet's name and
// place) and the start of the sheet.
std::int32_t ExcelWriterClass::WriteGlobals() {
    // Each step runs only while error is 0, so the first failure ends the sequence and is the one
    // returned.
    std::int32_t error = record(kBof, bof(kBofWorkbook));
    if (error == 0) {
        std::vector<std::uint8_t> codePage;
        putWord(codePage, kCp1250);
        error = record(kCodePage, codePage);
    }
    if (error == 0) {
        error = WriteFormats();
    }
    for (int i = 0; i < kStyleXfs && error == 0; ++i) {
        error = record(kXf, extendedFormat(0, 0, 0, true));
    }
    if (error == 0) {
        error = record(kXf, extendedFormat(0, 0, 0, false));
    }
    // The nesting fixes the numbering that cellFormat computes: alignment changes fastest, then
    // number format, then font. The 4 * 24 * 4 = 384 formats take the indexes 16 to 399.
    for (int font = 0; font < kCellFonts && error == 0; ++font) {
        for (int format = 0; format < kFormats && error == 0; ++format) {
            for (int alignment = 0; alignment < kAlignments && error == 0; ++alignment) {
                error = record(kXf, extendedFormat(font, format, alignment, false));
            }
        }
    }
    if (error != 0) {
        return error;
    }
    std::vector<std::uint8_t> sheet;
    // The position of the next record, whether or not blocks have already gone to the file. With
    // the 7 letters of the sheet's name the sum below adds 4 + 6 + 1 + 7 + 4 = 22 bytes; a change
    // to this record's fields has to be matched there.
    const std::uint64_t here = flushed_ + out_.size();
    // The sheet starts after this record and the globals' EOF.
    putLong(sheet, static_cast<std::uint32_t>(here + 4 + 6 + 1 + kSheetName.size() + 4));
    putWord(sheet, 0);  // a visible worksheet
    putText(sheet, kSheetName);
    if (const std::int32_t e = record(kBoundSheet, sheet)) {
        return e;
    }
    // Ends the globals. The BOF after it opens the sheet, so whatever the caller writes from then
    // on belongs to the sheet.
    if (const std::int32_t e = record(kEof, {})) {
        return e;
    }
    return record(kBof, bof(kBofWorksheet));
}

std::int32_t ExcelWriterClass::WriteFormats() {
    std::int32_t error = 0;
    for (std::size_t i = 0; i < formats_.size() && error == 0; ++i) {
        std::vector<std::uint8_t> data;
        putWord(data, static_cast<std::uint16_t>(kFirstFormat + i));
        putText(data, formats_[i]);
        error = record(kFormat, data);
    }
    return error;
}

std::int32_t ExcelWriterClass::Close() {
    std::int32_t first = 0;
    if (file_ && file_->stream != nullptr) {
        bool written = true;
        if (!pageBreaks_.empty()) {
            std::vector<std::uint16_t> rows = pageBreaks_;
            // The page breaks may have been added in any order, but the record lists them
            // ascending.
            std::sort(rows.begin(), rows.end());
            std::vector<std::uint8_t> data;
            putWord(data, static_cast<std::uint16_t>(rows.size()));
            for (std::uint16_t row : rows) {
                putWord(data, row);
            }
            first = record(kPageBreaks, data);
            written = first == 0;
        }
        if (written) {
            first = record(kEof, {});
        }
        // The flush runs whatever happened before; its result counts only if nothing failed
        // earlier. A block lost in a previous flush takes precedence over the error of this one.
        if (const std::int32_t error = flush(); first == 0) {
            first = writeError_ != 0 ? writeError_ : error;
        }
        // fclose can be the first call to report a failed write, so its result counts too.
        if (std::fclose(file_->stream) != 0 && first == 0) {
            first = errno;
        }
        file_->stream = nullptr;
    }
    file_.reset();
    return first;
}

void ExcelWriterClass::AddPageBreak(std::int32_t row) {
    // Only collected here, because one record holds all the breaks of the sheet and Close writes
    // it. Row 51 is stored as 50.
    pageBreaks_.push_back(static_cast<std::uint16_t>(row - 1));
}

std::int32_t ExcelWriterClass::SetPrintGridlines(std::uint8_t on) {
    std::vector<std::uint8_t> data;
    putWord(data, on != 0 ? 1 : 0);
    return record(kPrintGridlines, data);
}

std::int32_t ExcelWriterClass::SetProtect(std::uint8_t on) {
    std::vector<std::uint8_t> data;
    putWord(data, on != 0 ? 1 : 0);
    return record(kProtect, data);
}

std::int32_t ExcelWriterClass::SetColumnWidth(std::int32_t first, std::int32_t last,
                                              std::int32_t width) {
    std::vector<std::uint8_t> data;
    // Columns are given from 1 and stored from 0, the last one included. Widths are in 1/256 of a
    // character: 12 becomes 3072.
    putWord(data, static_cast<std::uint16_t>(first - 1));
    putWord(data, static_cast<std::uint16_t>(last - 1));
    putWord(data, static_cast<std::uint16_t>(width * 256));
    putWord(data, kDefaultXf);
    putWord(data, 0);
    putWord(data, 0);
    return record(kColInfo, data);
}

std::int32_t ExcelWriterClass::SetDefaultRowHeight(std::int32_t points) {
    std::vector<std::uint8_t> data;
    putWord(data, 0);
    // Heights are in twentieths of a point, so 15 points are stored as 300.
    putWord(data, static_cast<std::uint16_t>(points * 20));
    return record(kDefaultRowHeight, data);
}

std::int32_t ExcelWriterClass::AddFont(std::string_view name, std::int32_t points,
                                       std::uint8_t attributes) {
    std::vector<std::uint8_t> data;
    // Cell formats refer to fonts by number, 0 to 3, so the order of the AddFont calls decides
    // which font the two font bits of a cell select. The lowest attribute bit chooses between the
    // weights 700 and 400.
    putWord(data, static_cast<std::uint16_t>(points * 20));
    data.push_back(attributes);
    data.push_back(0);
    putWord(data, 8);
    putWord(data, (attributes & 1) != 0 ? 700 : 400);
    putWord(data, 0);
    data.insert(data.end(), {0, 0, 238, 0});
    putText(data, name);
    return record(kFont, data);
}

std::int32_t ExcelWriterClass::SetFooter(std::string_view text) {
    std::vector<std::uint8_t> data;
    putText(data, text);
    return record(kFooter, data);
}

std::int32_t ExcelWriterClass::SetHeader(std::string_view text) {
    std::vector<std::uint8_t> data;
    putText(data, text);
    return record(kHeader, data);
}

std::int32_t ExcelWriterClass::SetMargin(std::uint16_t code, double inches) {
    std::vector<std::uint8_t> data;
    // The code selects the margin; the data is the same single double, in inches, for whichever
    // one is asked for.
    putDouble(data, inches);
    return record(code, data);
}

std::int32_t ExcelWriterClass::SetRowHeight(std::int32_t row, std::int32_t points) {
    if (row < 1 || static_cast<std::size_t>(row) > kMaxRow) {
        return lastError_ = kRowOutOfRange;
    }
    std::vector<std::uint8_t> data;
    putWord(data, static_cast<std::uint16_t>(row - 1));
    putWord(data, 0);
    putWord(data, 256);
    putWord(data, static_cast<std::uint16_t>(points * 20));
    putWord(data, 0);
    putWord(data, 0);
    putWord(data, 0x0140);  // a height of its own
    putWord(data, kDefaultXf);
    return record(kRow, data);
}

namespace {

// The cell format of a font (its two bits), a number format (from 1) and an alignment (0-3); a
// format outside the 24 is "General".
std::uint16_t cellFormat(std::uint8_t fontBits, std::uint8_t alignment, std::uint8_t format) {
    // The two top bits of the byte: 0x40 is font 1, 0xC0 is font 3. The lower bits play no part.
    const int font = (fontBits >> 6) & 3;
    const int picture = format >= 1 && format <= kFormats ? format - 1 : 0;
    // Font bits 0x40, format 5 and alignment 2 give 16 + (24 + 4) * 4 + 2 = 130. The largest
    // result is 399, the last format WriteGlobals writes.
    return static_cast<std::uint16_t>(kFirstCellXf + (font * kFormats + picture) * kAlignments +
                                      (alignment & 3));
}

bool inSheet(std::int32_t row, std::int32_t column) {
    // Both numbers count from 1; the upper limits are the last values that putCell can store less
    // one within the sheet.
    return row >= 1 && static_cast<std::size_t>(row) <= kMaxRow && column >= 1 && column <= 256;
}

// A cell record's start: its row, column and extended format.
void putCell(std::vector<std::uint8_t>& out, std::uint16_t format, std::int32_t row,
             std::int32_t column) {
    putWord(out, static_cast<std::uint16_t>(row - 1));
    putWord(out, static_cast<std::uint16_t>(column - 1));
    putWord(out, format);
}

}  // namespace

// A label made in place: the text without trailing blanks (one blank when nothing else is
// left), CP1250 (never more bytes than the UTF-8 text has), at most 255 bytes.
std::int32_t ExcelWriterClass::label(std::uint16_t format, std::int32_t row, std::int32_t column,
                                     std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    const std::string_view shown = end == std::string_view::npos ? " " : text.substr(0, end + 1);
    const std::size_t start = out_.size();
    // Room for the longest possible result, so the text can be converted straight into the buffer.
    // "Łódź" has 7 bytes in UTF-8 and reserves 12 + 7; its 4 bytes in CP1250 leave 16 after the
    // final resize.
    out_.resize(start + kLabelHead + std::min<std::size_t>(shown.size(), 255));
    // Taken after the resize, which may move the storage.
    std::uint8_t* at = out_.data() + start;
    const std::size_t length = files::utf8ToCp1250Lossy(
        shown, reinterpret_cast<char*>(at + kLabelHead), out_.size() - start - kLabelHead);
    const std::uint16_t words[] = {kLabel,
                                   0,  // the record's length, filled in by endRecord
                                   static_cast<std::uint16_t>(row - 1),
                                   static_cast<std::uint16_t>(column - 1),
                                   format,
                                   static_cast<std::uint16_t>(length)};
    for (std::uint16_t word : words) {
        *at++ = static_cast<std::uint8_t>(word & 0xFF);
        *at++ = static_cast<std::uint8_t>(word >> 8);
    }
    // Gives back the unused room before endRecord, which works out the length from the buffer's
    // size.
    out_.resize(start + kLabelHead + length);
    return endRecord(start);
}

std::int32_t ExcelWriterClass::WriteFormula(std::uint16_t format, std::int32_t row,
                                            std::int32_t column,
                                            const std::vector<std::uint8_t>& tokens) {
    std::vector<std::uint8_t> data;
    putCell(data, format, row, column);
    // A placeholder result; the option word below asks the reading program to calculate the value.
    putDouble(data, 0.0);
    putWord(data, 2);  // calculated when the file is opened
    putLong(data, 0);
    putWord(data, static_cast<std::uint16_t>(tokens.size()));
    data.insert(data.end(), tokens.begin(), tokens.end());
    return record(kFormula, data);
}

std::int32_t ExcelWriterClass::WriteCell(std::uint8_t kind, std::uint8_t fontBits,
                                         std::uint8_t alignment, std::uint8_t format,
                                         std::string_view text, std::int32_t row,
                                         std::int32_t column, std::uint8_t firstAttribute) {
    if (kind != kCellLabel && kind != kCellFormula) {
        // Number kinds given as text are converted and passed to the other overload; text that
        // does not start with a number becomes 0. An unknown kind writes nothing and returns the
        // last error unchanged.
        return kind == kCellInteger || kind == kCellNumber
                   ? WriteCell(kind, fontBits, alignment, format,
                               std::strtod(std::string(text).c_str(), nullptr), row, column,
                               firstAttribute)
                   : lastError_;
    }
    if (!inSheet(row, column)) {
        return lastError_ = kRowOutOfRange;
    }
    // label puts its record straight into the buffer, past the check in record(), so the file has
    // to be known open here.
    if (!isOpen()) {
        return lastError_ = EBADF;
    }
    const std::uint16_t xf = cellFormat(fontBits, alignment, format);
    if (kind == kCellFormula) {
        // When the text cannot be encoded as a sum, control falls through to label and the cell
        // shows the formula's text.
        const auto tokens = formulaTokens(text, static_cast<std::uint16_t>(column - 1));
        if (!tokens.empty()) {
            return WriteFormula(xf, row, column, tokens);
        }
    }
    return label(xf, row, column, text);
}

std::int32_t ExcelWriterClass::WriteCell(std::uint8_t kind, std::uint8_t fontBits,
                                         std::uint8_t alignment, std::uint8_t format, double number,
                                         std::int32_t row, std::int32_t column,
                                         std::uint8_t /*firstAttribute*/) {
    // The text kinds need the overload that takes text; here they leave the file and the last
    // error as they are.
    if (kind != kCellInteger && kind != kCellNumber) {
        return lastError_;
    }
    if (!inSheet(row, column)) {
        return lastError_ = kRowOutOfRange;
    }
    if (!isOpen()) {
        return lastError_ = EBADF;
    }
    // The cell is built directly in the buffer, without the temporary vector that record() takes;
    // many cells may be written.
    const std::size_t start = beginRecord(kind == kCellInteger ? kRk : kNumber);
    putCell(out_, cellFormat(fontBits, alignment, format), row, column);
    if (kind == kCellInteger) {
        // A whole number as the file's compressed number: the 16-bit word cut toward zero.
        const auto word = static_cast<std::uint16_t>(static_cast<std::int64_t>(number));
        // In an RK value bit 1 marks an integer, which sits above the two lowest bits: 5 is stored
        // as 5 * 4 + 2 = 22.
        putLong(out_, (static_cast<std::uint32_t>(word) << 2) | 2);
    } else {
        putDouble(out_, number);
    }
    return endRecord(start);
}

}  // namespace qv::wizard
