// quorvane contractor-filter, run as a separate program: the filter handed out as XML and set
// again from it, as the application keeps it between runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

// Runs the built host binary once per step and judges it by exit code, standard output and
// standard error. Each test gets its own empty directory, which SetUp creates and TearDown
// deletes. Files pass between test and program there: one run writes the filter, the test edits
// the text, and a second run reads it back.
class ContractorFilterHost : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        work_ =
            fs::temp_directory_path() / ("qv_contractor_filter_host_" + std::to_string(::getpid()));
        // A run that died before TearDown may have left a directory under a reused process id.
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    void TearDown() override { fs::remove_all(work_); }

    qv::testing::ProgramResult host(const std::string& verb, const std::string& file) {
        return qv::testing::runProgram({QV_HOST_BINARY, "contractor-filter", verb, file}, work_);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program starts.
        std::ofstream(work_ / name, std::ios::binary) << text;
    }

    fs::path work_;
};

TEST_F(ContractorFilterHost, GetWritesTheDefaultAndSetTakesItsEdit) {
    const auto got = host("get", "filtr.xml");
    ASSERT_EQ(got.exitCode, 0) << got.err;
    const std::string xml = qv::testing::readWholeFile(work_ / "filtr.xml");
    EXPECT_EQ(got.out, xml + "\n");
    EXPECT_NE(xml.find("<PLATNIKVAT>2</PLATNIKVAT>"), std::string::npos) << xml;

    std::string edited = xml;
    // The lengths match the searched text: "<DOST_ODB>0" is 11 characters, "<ULICA/>" is 8. If the
    // default lacks either, find gives npos and replace throws, which fails the test.
    edited.replace(edited.find("<DOST_ODB>0"), 11, "<DOST_ODB>2");
    edited.replace(edited.find("<ULICA/>"), 8, "<ULICA>Polna</ULICA>");
    write("edited.xml", edited);
    const auto set = host("set", "edited.xml");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(set.out.find("FK:DOST_ODB=2\n"), std::string::npos) << set.out;
    EXPECT_NE(set.out.find("FK:ULICA=\"Polna\"\n"), std::string::npos) << set.out;
    // The newlines on both sides pin the whole line, so an extra condition would fail; PLATNIKVAT,
    // still 2, adds none.
    EXPECT_NE(set.out.find("\nwarunek: A.odbiorca=1 and A.ULICA_LOKAL LIKE '%Polna%'\n"),
              std::string::npos)
        << set.out;
}

TEST_F(ContractorFilterHost, BlankFileResetsAndTextThatIsNotTheFiltersFails) {
    // Three spaces count as blank and reset the filter, while the zero-byte file below is refused.
    write("blank.xml", "   ");
    const auto blank = host("set", "blank.xml");
    EXPECT_EQ(blank.exitCode, 0) << blank.err;
    EXPECT_NE(blank.out.find("FK:PLATNIKVAT=2\n"), std::string::npos) << blank.out;
    EXPECT_NE(blank.out.find("\nwarunek: \n"), std::string::npos) << blank.out;

    write("broken.xml", "<FK><DOST_ODB>1</DOST_ODB>");
    const auto broken = host("set", "broken.xml");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("nothing set"), std::string::npos) << broken.err;

    write("empty.xml", "");
    const auto empty = host("set", "empty.xml");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("the file is empty); nothing set"), std::string::npos) << empty.err;

    // The valid DOST_ODB comes first, yet the bad ID_KLAS rejects the whole file and nothing is
    // printed.
    write("sql.xml", "<FK><DOST_ODB>2</DOST_ODB><ID_KLAS>1) or (1=1</ID_KLAS></FK>");
    const auto sql = host("set", "sql.xml");
    EXPECT_EQ(sql.exitCode, 1);
    EXPECT_EQ(sql.out, "");
    EXPECT_NE(sql.err.find("(FK:ID_KLAS: not a number); nothing set"), std::string::npos)
        << sql.err;

    const auto missing = host("set", "brak.xml");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("brak.xml"), std::string::npos) << missing.err;

    // An unknown verb exits with 2, apart from the 1 of a file that could not be set.
    const auto wrong = host("put", "filtr.xml");
    EXPECT_EQ(wrong.exitCode, 2);
}

}  // namespace
