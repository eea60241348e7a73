// The Vemor exchange file: the field formats, the line laid out by bytes in CP1250, the
// framing, the name under the documents folder, and a failed write that leaves no file.

#include "registers_exports/plik_vemora.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/globals.h"
#include "tests/support/file_size_limit.h"

namespace qv::registers {
namespace {

namespace fs = std::filesystem;

// Checks the fixed-width format from single fields up to the finished file. The formatting
// functions come first, then LiniaVemora, whose setters take a column counted from 1 and write
// into a line of 517 bytes, and then PlikVemora, which takes lines through dopisz and puts the
// file at its name on zamknij. The file tests share a fixture with a folder of their own, and the
// last test swaps the global documents folder and puts it back.
TEST(PlikVemora, AmountsDatesAndNumbersInTheirForms) {
    struct Case {
        const char* value;
        const char* expected;
    };
    // Results are 12 characters wide, right-aligned: 0.005 rounds up to 0.01, and -0.004 rounds to
    // zero without keeping its sign.
    for (const Case& c :
         {Case{"1234.56", "     1234.56"}, Case{"-1234.56", "    -1234.56"},
          Case{"0", "        0.00"}, Case{"0.005", "        0.01"}, Case{"-0.004", "        0.00"},
          Case{"999999999.99", "999999999.99"}, Case{"-99999999.99", "-99999999.99"}}) {
        EXPECT_EQ(kwotaVemora(Decimal::fromText(c.value)), c.expected) << c.value;
    }
    // With two decimals both need 13 characters, the minus being one of them in the second; a cut
    // amount would be a wrong one, so it throws.
    for (const char* tooWide : {"1000000000", "-100000000"}) {
        EXPECT_THROW(kwotaVemora(Decimal::fromText(tooWide)), KwotaZaSzeroka) << tooWide;
    }
    EXPECT_EQ(dataVemora(*toDayNumber(2025, 3, 7)), "20250307");
    EXPECT_EQ(dataVemora(0), "        ");

    LiniaVemora line;
    line.numer(1, 42);
    line.data(10, *toDayNumber(2025, 12, 31));
    line.kwota(225, Decimal::fromText("-5.5"));
    EXPECT_EQ(line.bajty().size(), 517u);
    // Column 10 is offset 9: the number fills columns 1 to 8, and the untouched column 9 stays
    // blank.
    EXPECT_EQ(line.bajty().substr(0, 17), "      42 20251231");
    EXPECT_EQ(line.bajty().substr(224, 12), "       -5.50");
}

TEST(PlikVemora, TextsAreCp1250BytesCutOrPaddedToTheirColumns) {
    LiniaVemora line;
    line.tekst(54, 10, "Łódź\r\nul.\tX");
    line.tekst(64, 4, "€uro");    // the euro sign is CP1250's 0x80
    line.tekst(68, 3, "日本語");  // no place in CP1250
    line.tekstDoPrawej(508, 3, "DE");
    line.tekstDoPrawej(100, 3, "ABCDE");  // cut from the left
    const std::string& b = line.bajty();
    // Width is counted after conversion: four letters, two blanks for CR LF, "ul." and a blank for
    // the tab make ten bytes, so the X is cut.
    EXPECT_EQ(b.substr(53, 10), "\xA3\xF3\x64\x9F  ul. ");
    EXPECT_EQ(b.substr(63, 4), "\x80uro");
    EXPECT_EQ(b.substr(67, 3), "???");
    EXPECT_EQ(b.substr(507, 3), " DE");
    EXPECT_EQ(b.substr(99, 3), "CDE");
    EXPECT_EQ(b.substr(510), std::string(7, ' '));
    EXPECT_EQ(b.size(), 517u);
}

class PlikVemoraFile : public ::testing::Test {
  protected:
    // The removal clears what an earlier run with the same process id may have left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qv_plik_vemora_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            out.push_back(e.path().filename());
        }
        return out;
    }

    fs::path dir_;
};

TEST_F(PlikVemoraFile, FramesTheLinesAndAppearsOnlyWhenClosed) {
    const fs::path target = dir_ / "eksp2vem.vmx";
    {
        PlikVemora empty(target);
        EXPECT_FALSE(fs::exists(target));
        empty.zamknij();
    }
    EXPECT_EQ(read(target), "\r\n\xFF");

    PlikVemora file(target);
    LiniaVemora a, b;
    a.numer(1, 1);
    b.numer(1, 2);
    file.dopisz(a);
    file.dopisz(b);
    EXPECT_EQ(read(target), "\r\n\xFF") << "the older file stays until the new one is complete";
    file.zamknij();
    EXPECT_EQ(file.linii(), 2);
    // Two lines make 2 + 2 * 519 + 1 = 1041 bytes.
    EXPECT_EQ(read(target), "\r\n" + a.bajty() + "\r\n" + b.bajty() + "\r\n\xFF");
    EXPECT_EQ(entries(), std::vector<fs::path>{"eksp2vem.vmx"});
}

TEST_F(PlikVemoraFile, AFailureLeavesNoFileAtTheName) {
    // A folder that does not exist.
    EXPECT_THROW(PlikVemora(dir_ / "brak" / "x.vmx"), files::FileError);

    // A write that fails as on a full disk: the older file stays, no temporary one is left.
    const fs::path target = dir_ / "x.vmx";
    std::ofstream(target, std::ios::binary) << "old";
    {
        std::optional<testing_support::FileSizeLimit> limit;
        // The opening CR LF and five lines of 519 bytes end at 2597; the sixth reaches 3116 and
        // passes the limit. Buffering may delay the error, so zamknij stands inside the expected
        // block too.
        limit.emplace(3000);
        EXPECT_THROW(
            {
                PlikVemora file(target);
                for (int i = 0; i < 10; ++i) {
                    file.dopisz(LiniaVemora());
                }
                file.zamknij();
            },
            files::FileError);
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), std::vector<fs::path>{"x.vmx"});

    // Abandoned before closing: nothing at the name.
    { PlikVemora file(dir_ / "y.vmx"); }
    EXPECT_FALSE(fs::exists(dir_ / "y.vmx"));
}

TEST(PlikVemora, ABareNameGoesUnderTheDocumentsFolder) {
    auto& folder = temba::glo().CUDOCUMENTS;
    const std::string saved = folder;
    folder = "/srv/dok";
    EXPECT_EQ(nazwaPlikuVemora("eksp2vem.vmx   "), "/srv/dok/eksp2vem.vmx");
    // A separator of either kind marks a name with a folder, which is returned as it stands.
    EXPECT_EQ(nazwaPlikuVemora("inne/plik.vmx"), "inne/plik.vmx");
    EXPECT_EQ(nazwaPlikuVemora("C:\\dane\\plik.vmx"), "C:\\dane\\plik.vmx");
    folder = "";
    EXPECT_EQ(nazwaPlikuVemora("eksp2vem.vmx"), "eksp2vem.vmx");
    folder = saved;
}

}  // namespace
}  // namespace qv::registers
