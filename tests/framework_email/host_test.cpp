// The mail window run from the host on the demo database: the contractors a statement marks get
// one message per recipient of the default mode, as many and to the same addresses as Python
// works out on its own from KONTAKT and KONTRAHENT.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::ProgramResult;
using qv::testing::runProgram;

// The contractors the host marks: the first company's first contractors, among them ones with
// several contacts, contacts without an address and contractors without contacts.
constexpr const char* kMarked =
    "select id_kontrahenta from kontrahent where id_firmy=1 and id_kontrahenta<=120";

class EmailHost : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_email_host_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static ProgramResult host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                out.push_back(line);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    static inline fs::path work_;
};

TEST_F(EmailHost, OneMessagePerRecipientOfTheDefaultMode) {
    const fs::path out = work_ / "out";
    const ProgramResult result =
        host({"email", "120", "--db", database().string(), "--mark", kMarked, "--subject",
              "Nowy cennik", "--text", "Dzień dobry <Kontakt.Imię>", "--out", out.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Zakończono operację przesłania poczty"), std::string::npos)
        << result.out;

    // Every contact with an address; a contact without one, and a contractor without contacts,
    // go to the contractor's own address when it has one.
    const std::string expected = R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
marked = [r[0] for r in db.execute(
    "select ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY=1 and ID_KONTRAHENTA<=120")]
for contractor in marked:
    own = db.execute("select ifnull(ADRES_EMAIL,'') from KONTRAHENT where ID_KONTRAHENTA=?",
                     (contractor,)).fetchone()[0].strip()
    contacts = db.execute("select ifnull(E_MAIL,'') from KONTAKT where ID_KONTRAHENTA=?",
                          (contractor,)).fetchall()
    for (mail,) in contacts or [('',)]:
        address = mail.strip() or own
        if address:
            print(address)
)";
    const std::string sent = R"(
import email, os, sys
from email import policy
folder = sys.argv[1]
for name in os.listdir(folder):
    m = email.message_from_binary_file(open(os.path.join(folder, name), 'rb'),
                                       policy=policy.default)
    assert m['Subject'] == 'Nowy cennik', m['Subject']
    print(m['To'])
)";
    const std::vector<std::string> wanted =
        lines(runProgram({"python3", "-c", expected, database().string()}, work_).out);
    const std::vector<std::string> got =
        lines(runProgram({"python3", "-c", sent, (out / "poczta").string()}, work_).out);
    EXPECT_GT(wanted.size(), 20u);
    EXPECT_EQ(got, wanted);
    EXPECT_NE(result.out.find("Outbox " + (out / "poczta").string() + ": " +
                              std::to_string(wanted.size()) + " new messages"),
              std::string::npos)
        << result.out;
}

TEST_F(EmailHost, CommandLineMistakes) {
    EXPECT_EQ(host({"email", "120", "--db", database().string()}).exitCode, 2);
    EXPECT_EQ(host({"email", "120", "--db", database().string(), "--mark", kMarked}).exitCode, 2);
    EXPECT_EQ(host({"email", "--db", database().string(), "--mark", kMarked}).exitCode, 2);
    const ProgramResult failed = host({"email", "120", "--db", database().string(), "--mark",
                                       "select nothing from nowhere", "--subject", "x"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("the marking statement failed"), std::string::npos) << failed.err;
}

}  // namespace
