#pragma once
// ExcelWriterClass: a single-sheet spreadsheet file of binary records, an Excel 5.0 (BIFF5)
// stream, written in the order its operations are called. Create writes the workbook's globals
// (the CP1250 code page, the 24 number formats, an extended format for every font, number format
// and alignment a cell can ask for, the sheet's name and place) and starts the sheet; every
// later operation writes its own record into the sheet. Texts are single-byte CP1250 and the
// fonts carry the Central European character set, so that spreadsheet readers read the Polish
// letters.
//
// Rows and columns are counted from 1 by the caller. A row beyond 65536 (its number is a
// 16-bit word in the file) is refused, never wrapped. A cell's font bits, number format and
// alignment choose its extended format; the first attribute byte has no place in the file.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::wizard {

// Record codes the caller passes to SetMargin.
inline constexpr std::uint16_t kLeftMargin = 0x0026;
inline constexpr std::uint16_t kRightMargin = 0x0027;
inline constexpr std::uint16_t kTopMargin = 0x0028;
inline constexpr std::uint16_t kBottomMargin = 0x0029;

// Cell kinds of WriteCell.
inline constexpr std::uint8_t kCellInteger = 0;
inline constexpr std::uint8_t kCellNumber = 1;
inline constexpr std::uint8_t kCellLabel = 2;
inline constexpr std::uint8_t kCellFormula = 6;

// The error of a row the file cannot hold.
inline constexpr std::int32_t kRowOutOfRange = 34;  // ERANGE

class ExcelWriterClass {
  public:
    ExcelWriterClass();
    virtual ~ExcelWriterClass();
    ExcelWriterClass(const ExcelWriterClass&) = delete;
    ExcelWriterClass& operator=(const ExcelWriterClass&) = delete;

    // Every operation that writes answers the file error of its last write (0 none).
    virtual double SerialDate(std::int32_t date, std::int32_t time);
    virtual std::int32_t Close();
    virtual std::int32_t Create(std::string_view fileName);
    virtual void AddPageBreak(std::int32_t row);
    virtual std::int32_t SetPrintGridlines(std::uint8_t on);
    virtual std::int32_t SetProtect(std::uint8_t on);
    virtual std::int32_t SetColumnWidth(std::int32_t first, std::int32_t last, std::int32_t width);
    virtual std::int32_t SetDefaultRowHeight(std::int32_t points);
    virtual std::int32_t AddFont(std::string_view name, std::int32_t points,
                                 std::uint8_t attributes);
    virtual std::int32_t SetFooter(std::string_view text);
    virtual std::int32_t SetHeader(std::string_view text);
    virtual std::int32_t SetMargin(std::uint16_t record, double inches);
    virtual std::int32_t SetRowHeight(std::int32_t row, std::int32_t points);
    // Numbers for kinds 0 and 1, texts for 2 and 6; another kind writes nothing. A whole number
    // (kind 0) is the 16-bit word of the value cut toward zero.
    virtual std::int32_t WriteCell(std::uint8_t kind, std::uint8_t fontBits, std::uint8_t alignment,
                                   std::uint8_t format, std::string_view text, std::int32_t row,
                                   std::int32_t column, std::uint8_t firstAttribute);
    std::int32_t WriteCell(std::uint8_t kind, std::uint8_t fontBits, std::uint8_t alignment,
                           std::uint8_t format, double number, std::int32_t row,
                           std::int32_t column, std::uint8_t firstAttribute);

    // The 24 number formats.
    const std::vector<std::string>& PICTUREFORMAT() const { return formats_; }

  private:
    void InitFormats();
    std::int32_t WriteGlobals();
    std::int32_t WriteFormats();
    std::int32_t WriteFormula(std::uint16_t format, std::int32_t row, std::int32_t column,
                              const std::vector<std::uint8_t>& tokens);
    std::int32_t label(std::uint16_t format, std::int32_t row, std::int32_t column,
                       std::string_view text);
    std::int32_t record(std::uint16_t code, const std::vector<std::uint8_t>& data);
    std::size_t beginRecord(std::uint16_t code);
    std::int32_t endRecord(std::size_t start);
    std::int32_t flush();
    bool isOpen() const;

    struct File;
    std::unique_ptr<File> file_;
    std::vector<std::string> formats_;
    std::vector<std::uint16_t> pageBreaks_;
    // Records not yet in the file, written in large blocks; cells are made in place here.
    std::vector<std::uint8_t> out_;
    std::uint64_t flushed_ = 0;    // bytes already in the file
    std::int32_t writeError_ = 0;  // the first failed block's error, answered again by Close
    std::int32_t lastError_ = 0;
};

// A text as single-byte CP1250 (a character CP1250 lacks becomes "?").
std::string spreadsheetText(std::string_view text);

// The tokens of a sum formula the writer knows ("=SUM(A2:A40)", "=SUM(A1,B2)"), for a cell of
// the zero-based column; empty when the text is of neither shape.
std::vector<std::uint8_t> formulaTokens(std::string_view text, std::uint16_t cellColumn);

}  // namespace qv::wizard
