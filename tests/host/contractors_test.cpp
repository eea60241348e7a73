// quorvane contractors on the demo database, run as a separate program: a script sets the
// contractor filter (town, customers), marks rows and chooses; what the list selected is
// checked against the contractors picked out by a Python program reading the same database
// file with its own sqlite3 module (no SQL condition of ours, no collation of ours).

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace qv::testing {
namespace {

// Customers of company 1 not blocked whose town begins with the text, case not counting,
// as ids one a line.
constexpr const char* kPythonCustomersIn = R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
prefix = sys.argv[2].casefold()
for id, company, customer, blocked, town in db.execute(
        "select ID_KONTRAHENTA, ID_FIRMY, ODBIORCA, ZABLOKOWANY, MIEJSCOWOSC from KONTRAHENT"):
    if company == 1 and customer == 1 and blocked == 0 and (town or "").casefold().startswith(prefix):
        print(id)
)";

// The filter window from the list (F8): customers ("odbiorcy", kind 2) in towns beginning with
// "Kra"; then what the list does.
std::string filteredScript(const std::string& then) {
    return "window \"Kontrahenci\"\n"
           "key F8\n"
           "window \"Filtr kontrahentów\"\n"
           "press ?FK1:DOST_ODB:Radio3\n"
           "type ?FK1:MIASTO Kra\n"
           "press ?OK\n"
           "window \"Kontrahenci\"\n" +
           then;
}

std::string line(const std::string& out, const std::string& start) {
    const auto at = out.find("\n" + start);
    if (at == std::string::npos) {
        return {};
    }
    const auto from = at + 1 + start.size();
    return out.substr(from, out.find('\n', from) - from);
}

std::set<std::string> words(const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        found.insert(word);
    }
    return found;
}

class ContractorsCommand : public HostFixture {
  protected:
    static void SetUpTestSuite() { makeWork("quorvane_contractors", "20250101"); }

    static std::set<std::string> customersInKra() {
        const Result python =
            runProgram({"python3", "-c", kPythonCustomersIn, database().string(), "Kra"}, work_);
        EXPECT_EQ(python.exitCode, 0) << python.err;
        return words(python.out);
    }
    static std::set<std::string> marked() {
        return words(
            rows(database(), "select ID from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1"));
    }
};

TEST_F(ContractorsCommand, FilteredListMarksThreeAndChoosesTheSet) {
    const std::set<std::string> expected = customersInKra();
    ASSERT_GT(expected.size(), 3u) << "the demo needs more than three customers in Kra...";

    // Every row the list shows under the filter, marked by "Zaznacz wszystko": as many as the
    // Python program found, and the same ones.
    const Result all = host({"contractors", "--db", database().string(), "--choose", "--script",
                             writeFile("all.txt", filteredScript("key MouseRight\n"
                                                                 "menu \"Zaznacz wszystko\"\n"
                                                                 "close\n"))
                                 .string()});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(line(all.out, "Response: "), "2") << all.out;
    EXPECT_EQ(line(all.out, "ILEZAZNACZONYCH(120): "), std::to_string(expected.size()));
    EXPECT_EQ(marked(), expected);

    // Three rows marked with Space and the set chosen; the opening removed the earlier marks.
    const Result three = host(
        {"contractors", "--db", database().string(), "--choose", "--script",
         writeFile("three.txt", filteredScript("key Space\nkey Space\nkey Space\npress ?Wybierz\n"))
             .string()});
    ASSERT_EQ(three.exitCode, 0) << three.err;
    EXPECT_EQ(line(three.out, "Response: "), "1") << three.out;
    EXPECT_EQ(line(three.out, "GLO:KONTRAHENT_RESPONSE: "),
              "\" in (select id from zaznaczone where uzycie=120 and id_sesji=1) \"");
    EXPECT_EQ(line(three.out, "ILEZAZNACZONYCH(120): "), "3");
    const std::set<std::string> chosen = marked();
    EXPECT_EQ(chosen.size(), 3u);
    for (const std::string& id : chosen) {
        EXPECT_TRUE(expected.count(id)) << id << " is no customer in Kra...";
    }
    // The current row after the three (Space moves down) is in the caller's KON: buffer.
    const std::string current = line(three.out, "KON:ID_KONTRAHENTA: ");
    EXPECT_TRUE(expected.count(current.substr(0, current.find(' ')))) << current;
}

TEST_F(ContractorsCommand, ContextWordChoosesTheFirstNodeAndOnlyItsWordsAreTaken) {
    // A purchase window's list opens on "Dostawcy": the default button takes its first row.
    const Result chosen =
        host({"contractors", "--db", database().string(), "--choose", "--word", "Zakup"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(line(chosen.out, "Response: "), "1") << chosen.out;
    const std::string current = line(chosen.out, "KON:ID_KONTRAHENTA: ");
    const std::string id = current.substr(0, current.find(' '));
    EXPECT_EQ(rows(database(),
                   "select DOSTAWCA, ZABLOKOWANY from KONTRAHENT where ID_KONTRAHENTA = " + id),
              "1\t0\n")
        << current;
    EXPECT_EQ(line(chosen.out, "GLO:KONTRAHENT_RESPONSE: "), "\"\"");

    // A plain list is closed by the user; nothing chosen lands in KON:.
    const Result plain = host({"contractors", "--db", database().string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(line(plain.out, "KON:ID_KONTRAHENTA: "), "0") << plain.out;

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"contractors", "--db", database().string(), "--word", "Kupno"},
          std::vector<std::string>{"contractors", "--choose"},
          std::vector<std::string>{"contractors", "extra", "--db", database().string()}}) {
        const Result refused = host(wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.back();
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
}

TEST_F(ContractorsCommand, SaleAsksAboutTheDemosCorrespondenceAddress) {
    // The demo's contractor whose correspondence address differs from its seat, chosen from a
    // sales window: the question comes, and only a yes chooses.
    struct Case {
        const char* answer;
        const char* then;  // a refused choice leaves the list open
        const char* response;
    };
    for (const Case& c : {Case{"Nie", "close\n", "2"}, Case{"Tak", "", "1"}}) {
        const std::string script = std::string(
                                       "window \"Kontrahenci\"\n"
                                       "type ?Lokator \"Biuro Rachunkowe Wi\"\n"
                                       "press ?Wybierz\n"
                                       "answer ") +
                                   c.answer + "\n" + c.then;
        const Result result =
            host({"contractors", "--db", database().string(), "--choose", "--word", "Sprzedaż",
                  "--script", writeFile("sale.txt", script).string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(contains(result.out, "Adres jest inny niż adres korespondencyjny."))
            << result.out;
        EXPECT_EQ(line(result.out, "Response: "), c.response) << result.out;
        EXPECT_TRUE(
            contains(line(result.out, "KON:ID_KONTRAHENTA: "), "\"Biuro Rachunkowe Wiśniewska\""))
            << result.out;
    }
}

}  // namespace
}  // namespace qv::testing
