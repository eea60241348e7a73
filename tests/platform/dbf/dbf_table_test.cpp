// FoxPro tables: the header and records byte for byte against bytes laid out here by hand,
// number and date forms, and the file read back with a small reader of the format's fields.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/runtime/files/dbf_table.h"
#include "platform/runtime/files/text_codec.h"
#include "temp_dir.h"

namespace qv::files {
namespace {

using testing::TempDir;

// One field of each type the tests use, 28 bytes of data in all. A record is one byte longer
// because a deletion flag comes first, so the fields start at offsets 1, 4, 16, 20 and 28, which
// the tests below use as plain numbers.
DbfLayout smallLayout() {
    return DbfLayout({{"KOD", 'C', 3, 0},
                      {"KWOTA", 'N', 12, 2},
                      {"STAWKA", 'N', 4, 1},
                      {"DATA", 'D', 8, 0},
                      {"ROZL", 'L', 1, 0}});
}

// Takes numbers rather than a string literal, so zero bytes stay in the result; values above 127,
// such as 193, keep their bit pattern in the cast.
std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Builds the 32-byte field descriptor: name padded with NULs to 11 bytes, type, four-byte offset,
// width, decimals, then zeros. Only the lowest offset byte is filled in, so it serves offsets up
// to 255.
std::string descriptor(std::string name, char type, int offset, int width, int decimals) {
    name.resize(11, '\0');
    std::string out = name + type + bytesOf({offset, 0, 0, 0, width, decimals});
    out.resize(32, '\0');
    return out;
}

// Binary mode keeps line-end bytes as they are; a file that cannot be opened gives an empty
// string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Starts from the highest byte: E8 03 gives 3, then 3 * 256 + 232 = 1000. The unsigned cast keeps
// bytes above 127 from being sign-extended into the higher bits.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

TEST(DbfTable, WritesHeaderRecordsAndEndMarkByteForByte) {
    TempDir dir;
    const DbfLayout layout = smallLayout();
    // The header's date comes from this argument and not from the clock, so the expected bytes
    // stay fixed.
    const auto day = *toDayNumber(2025, 3, 7);
    DbfWriter writer(dir.path() / "t.dbf", layout, day, kDbfMazovia);
    DbfRecord record(layout);
    record.setText("KOD", "TVXY");
    record.setNumber("KWOTA", Decimal::fromText("-1234.5"));
    record.setNumber("STAWKA", Decimal(12));
    record.setDate("DATA", day);
    record.setLogical("ROZL", true);
    writer.append(record);
    // A cleared record is not all blanks: the second expected row has zeros at each number's
    // decimals, a blank date and F.
    record.clear();
    writer.append(record);
    writer.finish();

    // The year is 2025 - 1900 = 125, then month, day and the record count 2 in four bytes. The
    // header length is 32 + 5 * 32 + 1 = 193 and the record length 1 + 28 = 29.
    std::string expected = bytesOf({0x03, 125, 3, 7, 2, 0, 0, 0, 193, 0, 29, 0});
    expected.resize(32, '\0');
    // Byte 29 is the code page mark, here the one for Mazovia.
    expected[29] = static_cast<char>(0x69);
    expected += descriptor("KOD", 'C', 1, 3, 0) + descriptor("KWOTA", 'N', 4, 12, 2) +
                descriptor("STAWKA", 'N', 16, 4, 1) + descriptor("DATA", 'D', 20, 8, 0) +
                descriptor("ROZL", 'L', 28, 1, 0) + "\r";
    // The leading space is the deletion flag of a live record; TVXY is cut to the field's three
    // places.
    expected += std::string(" TVX") + "    -1234.50" + "12.0" + "20250307" + "T";
    expected += std::string("    ") + "        0.00" + " 0.0" + "        " + "F";
    expected += "\x1a";
    EXPECT_EQ(readFile(dir.path() / "t.dbf"), expected);
}

TEST(DbfTable, NumberFormsAndTooWideNumbers) {
    struct Case {
        const char* value;
        int width, decimals;
        const char* text;
    };
    // Half a unit rounds up (0.005 to 0.01), the zero before the point stays, and no point is
    // written for 0 decimals. 999999999.99 fills its 12 places exactly.
    const Case cases[] = {{"0", 12, 2, "        0.00"},
                          {"12", 4, 1, "12.0"},
                          {"0.005", 12, 2, "        0.01"},
                          {"-0.5", 6, 2, " -0.50"},
                          {"999999999.99", 12, 2, "999999999.99"},
                          {"7", 3, 0, "  7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(dbfNumber(Decimal::fromText(c.value), c.width, c.decimals), c.text) << c.value;
    }
    // With the decimals added these need 13 places of 12, 5 of 4, and 12 of 11, the minus sign
    // counting as a place.
    EXPECT_THROW(dbfNumber(Decimal::fromText("1000000000"), 12, 2), FileError);
    EXPECT_THROW(dbfNumber(Decimal::fromText("100"), 4, 1), FileError);
    EXPECT_THROW(dbfNumber(Decimal::fromText("-99999999.99"), 11, 2), FileError);
    // Set into a record, a number too wide names its field, the number and the width.
    const DbfLayout layout = smallLayout();
    DbfRecord record(layout);
    try {
        record.setNumber("STAWKA", Decimal::fromText("123.45"));
        ADD_FAILURE() << "no error";
    } catch (const DbfNumberTooWide& e) {
        EXPECT_EQ(e.field(), "STAWKA");
        // The error carries the number as rounded to the field's one decimal, not the 123.45
        // passed in.
        EXPECT_EQ(e.number(), "123.5");
        EXPECT_EQ(e.width(), 4);
        EXPECT_STREQ(e.what(), "DBF number 123.5 does not fit in field STAWKA of 4 places");
    }
}

TEST(DbfTable, TextsCutDatesBlankAndWrongFieldsRefused) {
    const DbfLayout layout = smallLayout();
    DbfRecord record(layout);
    record.setText("KOD", "\x86\x8d");  // Mazovia bytes pass unchanged
    // Day number 0 stands for no date and leaves the field blank.
    record.setDate("DATA", 0);
    EXPECT_EQ(record.bytes().substr(0, 4), std::string(" \x86\x8d "));
    EXPECT_EQ(record.bytes().substr(20, 8), std::string(8, ' '));
    EXPECT_THROW(record.setText("KWOTA", "1"), std::invalid_argument);
    EXPECT_THROW(record.setText("NIEMA", "1"), std::out_of_range);
    // Twelve characters do not fit the descriptor's 11-byte name.
    EXPECT_THROW(DbfLayout({{"ZADLUGANAZWA", 'C', 3, 0}}), std::invalid_argument);
    EXPECT_THROW(DbfLayout({{"M", 'M', 10, 0}}), std::invalid_argument);
}

TEST(DbfTable, ReadBackByTheHeaderOfAThousandRecords) {
    TempDir dir;
    const DbfLayout layout = smallLayout();
    DbfWriter writer(dir.path() / "big.dbf", layout, *toDayNumber(2000, 1, 31), kDbfMazovia);
    DbfRecord record(layout);
    for (int i = 0; i < 1000; ++i) {
        record.setNumber("KWOTA", Decimal(i));
        writer.append(record);
    }
    writer.finish();
    const std::string bytes = readFile(dir.path() / "big.dbf");
    EXPECT_EQ(bytes[1], 100);  // 2000 - 1900
    const auto count = littleEndian(bytes, 4, 4);
    const auto header = littleEndian(bytes, 8, 2);
    const auto length = littleEndian(bytes, 10, 2);
    ASSERT_EQ(count, 1000u);
    // Header 193 + 1000 * 29 + 1 end mark = 29194 bytes. A mismatch stops the test here, before
    // the offsets below are used.
    ASSERT_EQ(bytes.size(), header + count * length + 1);
    // The last record starts at 193 + 999 * 29, and KWOTA lies 4 bytes into it.
    EXPECT_EQ(bytes.substr(header + 999 * length + 4, 12), "      999.00");
    EXPECT_EQ(bytes.back(), '\x1a');
}

// Names in the Mazovia code page read back by Debian's dbfread: code page 437 with the Polish
// letters at their Mazovia places.
TEST(DbfTable, MazoviaNamesReadBackByDbfread) {
    TempDir dir;
    const DbfLayout layout({{"NAZWA", 'C', 20, 0}});
    DbfWriter writer(dir.path() / "m.dbf", layout, *toDayNumber(2025, 3, 7), kDbfMazovia);
    DbfRecord record(layout);
    for (const char* name : {"Müller", "Łódź Żółć Ćma", "Señor Ärzte"}) {
        // ñ has no place in Mazovia and becomes a question mark, which the script expects in
        // Se?or; ü and Ä survive.
        record.setText("NAZWA", utf8ToMazoviaLossy(name));
        writer.append(record);
    }
    writer.finish();
    // The stream is a temporary, so the script is flushed and closed before Python starts.
    std::ofstream(dir.path() / "read.py") << R"(
import sys, dbfread
polish = str.maketrans('\u00e5\u00ec\u00c5\u00c9\u00e6\u00c6\u00f2\u00ff\u00a3\u20a7\u00e1\u00ed\u00fa\u00f1\u00d1\u00aa\u00ba',
                       'ąćĄĘęłĆŚŁśŹŻÓńŃźż')
names = [r['NAZWA'].translate(polish) for r in dbfread.DBF(sys.argv[1], encoding='cp437')]
assert names == ['Müller', 'Łódź Żółć Ćma', 'Se?or Ärzte'], names
)";
    const std::string command = "/usr/bin/python3 " + (dir.path() / "read.py").string() + " " +
                                (dir.path() / "m.dbf").string();
    // A failed assert in the script gives a non-zero exit status, and so does a missing
    // interpreter or dbfread module.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(DbfTable, UnwritableFolderIsAFileError) {
    const DbfLayout layout = smallLayout();
    // The error comes from the constructor, before any record is appended.
    EXPECT_THROW(DbfWriter("/nonexistent-folder/x.dbf", layout, 1, kDbfMazovia), FileError);
}

}  // namespace
}  // namespace qv::files
