// The receipt printout run from the host on the demo database: an invoice previewed as a
// receipt gets its receipt number (read back with the host's sql command), a receipt prints
// under its own number with its returned position and its unit of six, the VAT lines of the
// PDF against an independent recomputation from the positions in Python, with and without
// packaging, a purchase's returned position, and the refusal of an unregistered document.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::runProgram;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ParagonHost : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_paragon_host_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static Result host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    // The first column of the first row, through the host's sql command.
    static std::string sql(const std::string& statement) {
        const Result result = host({"sql", "--db", database().string(), statement});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::string line = result.out.substr(0, result.out.find('\n'));
        return line.substr(0, line.find('\t'));
    }
    // The first demo document of the company matching a condition on d (DOKUMENT_HANDLOWY)
    // and t (its type).
    static std::string document(const std::string& condition) {
        return sql(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on (t.ID_TYPU = d.ID_TYPU) where d.ID_FIRMY = 1 and " +
            condition);
    }
    // Report 5 previewed (questions answered with their default button); the host's output.
    static Result receipt(const std::string& name, const std::string& id) {
        return host({"report", "5", "--db", database().string(), "--document", id, "--out",
                     (work_ / name).string()});
    }
    static std::string pdfText(const std::string& name) {
        return runProgram(
                   {"pdftotext", "-layout", (work_ / name / "podglad-0001.pdf").string(), "-"},
                   work_)
            .out;
    }
    // The VAT lines of the printout: a rate code and an amount alone on a line.
    static std::map<std::string, std::string> vatLines(const std::string& text) {
        static const std::regex line(R"(^\s+(\S{1,2})\s+(-?\d{1,3}(?: \d{3})*,\d\d)\s*$)");
        std::map<std::string, std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            std::smatch m;
            if (std::regex_match(l, m, line)) {
                out[m[1]] = m[2];
            }
        }
        return out;
    }
    // The gross per rate recomputed from the positions by tests/invoices/vat_recompute.py,
    // packaging left out, with a decimal comma and blank thousands.
    static std::map<std::string, std::string> recomputed(const std::string& id) {
        const Result result =
            runProgram({"python3", QV_SOURCE_DIR "/tests/invoices/vat_recompute.py",
                        database().string(), id, "--comma"},
                       work_);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::map<std::string, std::string> out;
        std::istringstream in(result.out);
        for (std::string code, net, vat, gross; in >> code >> net >> vat >> gross;) {
            in.ignore(1000, '\n');
            if (code == "OGÓŁEM") {
                continue;
            }
            const auto comma = gross.find(',');
            for (auto k = static_cast<long>(comma) - 3; k > (gross[0] == '-' ? 1 : 0); k -= 3) {
                gross.insert(static_cast<std::size_t>(k), " ");
            }
            out[code.substr(0, 2)] = gross;
        }
        return out;
    }

    static inline fs::path work_;
};

TEST_F(ParagonHost, AnInvoiceGetsItsReceiptNumberOnce) {
    const std::string id = document(
        "t.SYGNATURA = 'FV' and d.TRYBREJESTRACJI = 0 and d.BRUTTO_NETTO = 'Netto' and "
        "isnull(d.NUMER_PARAGONU, '') = ''");
    ASSERT_FALSE(id.empty());
    const Result first = receipt("faktura", id);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_TRUE(contains(first.out, "Dokument wystawiony jest w trybie netto")) << first.out;
    const std::string numer =
        sql("select NUMER_PARAGONU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + id);
    EXPECT_TRUE(std::regex_match(numer, std::regex(R"(PR \d+/\d\d/\d{4})"))) << numer;
    EXPECT_TRUE(contains(pdfText("faktura"), "Paragon nr " + numer));
    // Printed again: the same number.
    ASSERT_EQ(receipt("faktura2", id).exitCode, 0);
    EXPECT_EQ(
        sql("select NUMER_PARAGONU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + id),
        numer);
    EXPECT_TRUE(contains(pdfText("faktura2"), "Paragon nr " + numer));
}

TEST_F(ParagonHost, AReceiptWithAReturnAndAUnitOfSix) {
    const std::string id = document(
        "t.SYGNATURA = 'PR' and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
        "p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and p.RODZAJ_POZYCJI = 'P')");
    ASSERT_FALSE(id.empty());
    const std::string numer =
        sql("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + id);
    ASSERT_EQ(receipt("paragon", id).exitCode, 0);
    const std::string text = pdfText("paragon");
    EXPECT_TRUE(contains(text, "Paragon nr " + numer)) << text;
    EXPECT_EQ(sql("select isnull(NUMER_PARAGONU, '') from DOKUMENT_HANDLOWY where "
                  "ID_DOKUMENTU_HANDLOWEGO=" +
                  id),
              "")
        << "a receipt is not numbered again";
    // 10.00 net at 23 % three times; the returned position negative; 12 pieces as 2 packs.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\s3\s+\S+\s+23\s+12,30\s+36,90)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\s-1\s+\S+\s+23\s+[\d ]+,\d\d\s+-)")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\s2\s+opak\s)"))) << text;
    const auto printed = vatLines(text);
    EXPECT_FALSE(printed.empty()) << text;
    EXPECT_EQ(printed, recomputed(id));
}

TEST_F(ParagonHost, PackagingIsLeftOutOfTheVatLines) {
    const std::string id = document(
        "t.SYGNATURA = 'PR' and d.TRYBREJESTRACJI = 0 and exists (select 1 from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
        "d.ID_DOKUMENTU_HANDLOWEGO and p.RODZAJ_ARTYKULU = 'O')");
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(receipt("opakowania", id).exitCode, 0);
    const std::string text = pdfText("opakowania");
    const auto printed = vatLines(text);
    EXPECT_FALSE(printed.empty()) << text;
    EXPECT_EQ(printed, recomputed(id));
}

TEST_F(ParagonHost, APurchasesReturnAndAnUnregisteredSale) {
    const std::string zakup = document(
        "d.TYP_DOKUMENTU = 'z' and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
        "where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and p.RODZAJ_POZYCJI = 'R')");
    ASSERT_FALSE(zakup.empty());
    ASSERT_EQ(receipt("zakup", zakup).exitCode, 0);
    EXPECT_TRUE(std::regex_search(pdfText("zakup"), std::regex(R"(\s-2\s+\S+\s+23\s)")));

    const std::string nierejestrowany = document("d.TRYBREJESTRACJI = 1");
    ASSERT_FALSE(nierejestrowany.empty());
    const Result refused = receipt("nierejestrowany", nierejestrowany);
    EXPECT_TRUE(
        contains(refused.out, "Nie można drukować paragonu do dokumentu nierejestrowanego!"))
        << refused.out;
    EXPECT_TRUE(contains(refused.out, "Report 5 output nothing.")) << refused.out;
    EXPECT_FALSE(fs::exists(work_ / "nierejestrowany" / "podglad-0001.pdf"));
}

}  // namespace
