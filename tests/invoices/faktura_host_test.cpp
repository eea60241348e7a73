// The VAT invoice printout run from the host on the demo database, as a person runs it: each
// kind of demo invoice previewed as a PDF (the currency question answered both ways by a
// script), the bill, the Outlook route's message read by Python's e-mail parser, and the VAT
// summary of the PDF against an independent recomputation from the positions in Python.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

class FakturaHost : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_faktura_host_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static Result host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    static fs::path script(const std::string& name, const std::string& steps) {
        const fs::path file = work_ / name;
        std::ofstream(file) << steps;
        return file;
    }
    static std::string pdfText(const fs::path& pdf) {
        return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, work_).out;
    }
    static int pdfPages(const fs::path& pdf) {
        const std::string info = runProgram({"pdfinfo", pdf.string()}, work_).out;
        std::smatch match;
        static const std::regex pages(R"(Pages:\s+(\d+))");
        return std::regex_search(info, match, pages) ? std::stoi(match[1]) : 0;
    }
    // A database file opened apart from the program. The texts' collation is plain byte
    // order: these statements only compare with texts spelt as stored.
    static sqlite3* open(const fs::path& file, int flags) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     const int c = std::memcmp(a, b, std::min(n1, n2));
                                     return c != 0 ? c : n1 - n2;
                                 });
        return db;
    }
    // The first column of the first row of a statement on a database (the demo's unless
    // told), read apart from the program.
    static std::string value(const std::string& sql, const fs::path& file = database()) {
        sqlite3* db = open(file, SQLITE_OPEN_READONLY);
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return out;
    }
    // Runs statements on a database file apart from the program.
    static void execute(const fs::path& file, const std::string& sql) {
        sqlite3* db = open(file, SQLITE_OPEN_READWRITE);
        char* error = nullptr;
        const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(result, SQLITE_OK) << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // One page of a PDF as pdftotext lays it out.
    static std::string pdfPage(const fs::path& pdf, int page) {
        const std::string n = std::to_string(page);
        return runProgram({"pdftotext", "-layout", "-f", n, "-l", n, pdf.string(), "-"}, work_).out;
    }
    // One page of a PDF drawn as a PNG picture, for a failure's message: the picture stays
    // after the run (the suite's folder does not), and its path is returned.
    static std::string pagePicture(const fs::path& pdf, int page) {
        const fs::path folder = fs::temp_directory_path() / "qv_faktura_host_pages";
        fs::create_directories(folder);
        const std::string n = std::to_string(page);
        const fs::path prefix =
            folder / (pdf.parent_path().filename().string() + "-" + pdf.stem().string() + "-" + n);
        runProgram({"pdftoppm", "-f", n, "-l", n, "-r", "60", "-png", "-singlefile", pdf.string(),
                    prefix.string()},
                   work_);
        return "page " + n + " of " + pdf.string() + " drawn as " + prefix.string() + ".png";
    }
    // The first demo invoice of a kind: a condition on d (DOKUMENT_HANDLOWY) and t (its type).
    static std::string invoice(const std::string& condition) {
        return value(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and "
            "d.ID_FZAL_ORG = 0 and d.TRYBREJESTRACJI in (0, 2) and " +
            condition);
    }
    // Previews an invoice (report 1 unless told) and returns the preview's PDF.
    static fs::path preview(const std::string& name, const std::string& document,
                            const std::string& report = "1", const std::string& steps = {}) {
        std::vector<std::string> arguments = {
            "report",     report,   "--db",  database().string(),
            "--document", document, "--out", (work_ / name).string()};
        if (!steps.empty()) {
            arguments.push_back("--script");
            arguments.push_back(script(name + ".txt", steps).string());
        }
        const Result result = host(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
        return work_ / name / "podglad-0001.pdf";
    }

    static inline fs::path work_;
};

const std::string kPackaging =
    " and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
    "d.ID_DOKUMENTU_HANDLOWEGO and p.RODZAJ_ARTYKULU = 'O')";

TEST_F(FakturaHost, EveryKindOfDemoInvoicePrintsAsAPdf) {
    struct Case {
        const char* name;
        std::string condition;
        const char* report;
        const char* steps;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"net",
         "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and d.ID_PLATNIKA <> "
         "d.ID_KONTRAHENTA" +
             kPackaging,
         "1", "", "Nabywca/płatnik"},
        {"gross", "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Brutto'" + kPackaging, "1", "",
         "Cena brutto"},
        {"fw-euro", "t.SYGNATURA = 'FW' and d.SYM_WAL = 'EUR'", "1",
         "window Drukuj\nkey F9\nanswer EUR\npress ?CLOSE\n", "Faktura VAT walutowa nr FW"},
        {"fw-zloty", "t.SYGNATURA = 'FW' and d.SYM_WAL = 'EUR'", "1",
         "window Drukuj\nkey F9\nanswer PLN\npress ?CLOSE\n", "Faktura VAT nr FW"},
        {"fue", "t.SYGNATURA = 'FUE' and d.TROJSTRONNY_UE = 1", "1", "",
         "VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu"},
        {"receipt", "t.SYGNATURA = 'PR' and d.NUMER_PARAGONU like 'P%'", "1", "",
         "(do paragonu nr PA"},
        {"fn", "t.SYGNATURA = 'FN'", "1", "", "Faktura VAT nr FN"},
        {"grouped", "d.GRUPOWANIE = 1", "1", "", "RAZEM"},
        {"bill", "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto'", "23", "", "Rachunek nr FV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = invoice(c.condition);
        ASSERT_FALSE(document.empty()) << "the demo has no such invoice";
        const fs::path pdf = preview(c.name, document, c.report, c.steps);
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_GT(pdfPages(pdf), 0);
        const std::string text = pdfText(pdf);
        EXPECT_TRUE(contains(text, c.says)) << text;
        EXPECT_TRUE(contains(text, "1 /   1") || contains(text, "/   ")) << text;
    }
}

TEST_F(FakturaHost, TheOutlookRouteMailsThePagesToThePayer) {
    const std::string document = invoice(
        "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and "
        "d.ID_PLATNIKA <> d.ID_KONTRAHENTA" +
        kPackaging);
    const fs::path pdf = preview("mail-preview", document);
    const std::string number =
        value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + document);
    const std::string payer = value(
        "select ID_PLATNIKA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + document);
    // The payer's own address, else its default contact's, else its first contact's.
    std::string recipient =
        value("select ADRES_EMAIL from KONTRAHENT where ID_KONTRAHENTA=" + payer +
              " and ADRES_EMAIL <> ''");
    if (recipient.empty()) {
        recipient = value(
            "select E_MAIL from KONTAKT where ID_KONTRAHENTA=" + payer +
            " and E_MAIL <> '' order by case when DOMYSLNY = 1 then 0 else 1 end, ID_KONTAKTU");
    }
    ASSERT_FALSE(recipient.empty()) << "the demo's payer has an e-mail address";

    const fs::path folder = work_ / "mail";
    const Result result =
        host({"report", "1", "--db", database().string(), "--document", document, "--mode", "email",
              "--mail-client", "Microsoft Outlook", "--out", folder.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    fs::path message;
    for (const auto& entry : fs::directory_iterator(folder / "VH")) {
        if (entry.path().extension() == ".eml") {
            message = entry.path();
        }
    }
    ASSERT_FALSE(message.empty()) << result.out;
    const Result check = runProgram(
        {"python3", QV_SOURCE_DIR "/tests/invoices/check_invoice_mail.py", message.string(),
         recipient, "Faktura VAT nr " + number, std::to_string(pdfPages(pdf))},
        work_);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

// Amounts as pdftotext shows them: a leading minus, blanks between thousands, a decimal comma.
const std::string kAmount = R"((-?\d{1,3}(?: \d{3})*,\d\d))";

double amount(std::string text) {
    std::string plain;
    for (char c : text) {
        if (c == ',') {
            plain += '.';
        } else if (c != ' ') {
            plain += c;
        }
    }
    return std::stod(plain);
}

using VatRows = std::map<std::string, std::vector<double>>;  // code (or OGÓŁEM) -> net, VAT, gross

// The VAT summary rows of a printed invoice: the rows between "RAZEM" and "OGÓŁEM", and the
// totals.
VatRows printedVat(const std::string& text) {
    static const std::regex row("^\\s*" + kAmount + "\\s+(\\S{1,2})\\s+" + kAmount + "\\s+" +
                                kAmount + "\\s*$");
    static const std::regex total("OGÓŁEM\\s+" + kAmount + "\\s+" + kAmount + "\\s+" + kAmount);
    VatRows rows;
    std::istringstream lines(text);
    bool after = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (contains(line, "RAZEM")) {
            after = true;
        } else if (std::regex_search(line, match, total)) {
            rows["OGÓŁEM"] = {amount(match[1]), amount(match[2]), amount(match[3])};
            break;
        } else if (after && std::regex_match(line, match, row)) {
            rows[match[2]] = {amount(match[1]), amount(match[3]), amount(match[4])};
        }
    }
    return rows;
}

// The independent recomputation: "code net vat gross" per rate and "OGÓŁEM net vat gross";
// a currency document with taxed positions adds the VAT in the base currency, which is what
// its VAT column prints.
VatRows recomputedVat(const std::string& output) {
    VatRows rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string code;
        double net = 0, vat = 0, gross = 0, baseVat = 0;
        if (fields >> code >> net >> vat >> gross) {
            rows[code] = {net, fields >> baseVat ? baseVat : vat, gross};
        }
    }
    return rows;
}

TEST_F(FakturaHost, TheVatSummaryAgreesWithARecomputationFromThePositions) {
    const fs::path recompute = QV_SOURCE_DIR "/tests/invoices/vat_recompute.py";
    if (!fs::exists(recompute)) {
        GTEST_SKIP() << "no recomputation script";
    }
    struct Case {
        const char* name;
        std::string condition;
        const char* steps;
    };
    const std::vector<Case> cases = {
        {"vat-net", "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and d.DOK_WAL = 0", ""},
        {"vat-gross", "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Brutto'" + kPackaging, ""},
        {"vat-currency",
         "t.SYGNATURA = 'FW' and d.SYM_WAL = 'USD' and exists (select 1 from "
         "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO "
         "and p.KOD_VAT <> '0')",
         "window Drukuj\nkey F9\nanswer USD\npress ?CLOSE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = invoice(c.condition);
        ASSERT_FALSE(document.empty());
        const VatRows printed = printedVat(pdfText(preview(c.name, document, "1", c.steps)));
        const Result python =
            runProgram({"python3", recompute.string(), database().string(), document}, work_);
        ASSERT_EQ(python.exitCode, 0) << python.err;
        const VatRows expected = recomputedVat(python.out);
        ASSERT_FALSE(expected.empty()) << python.out;
        ASSERT_EQ(printed.size(), expected.size()) << python.out;
        for (const auto& [code, values] : expected) {
            ASSERT_TRUE(printed.count(code)) << code;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(printed.at(code)[k], values[k], 0.005) << code << " column " << k;
            }
        }
    }
}

}  // namespace

namespace {

// The advance chains of the demo: the first advance invoice prints the payments it took and
// its advance VAT; a second one also what the chain received before it; the final invoice what
// was received before it and what it still takes.
TEST_F(FakturaHost, AdvanceChainInvoicesPrintTheirSections) {
    // A chain whose link names its first advance invoice.
    const std::string lancuch =
        "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and exists (select 1 from "
        "DOKUMENT_HANDLOWY f where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG and f.ID_FZAL_ORG = "
        "f.ID_DOKUMENTU_HANDLOWEGO and f.TRYBREJESTRACJI = 3) and ";
    struct Case {
        const char* name;
        std::string condition;
        bool a, b, c;
        const char* trailer;
    };
    const std::vector<Case> cases = {
        {"first-advance",
         lancuch + "d.TRYBREJESTRACJI = 3 and d.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG", false,
         true, true, "ZAPŁACONO: "},
        {"second-advance",
         lancuch + "d.TRYBREJESTRACJI = 3 and d.ID_DOKUMENTU_HANDLOWEGO <> d.ID_FZAL_ORG", true,
         true, true, "ZAPŁACONO: "},
        {"final", lancuch + "d.TRYBREJESTRACJI = 0", true, false, true, "DO ZAPŁATY: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = value(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and " +
            c.condition);
        ASSERT_FALSE(document.empty()) << "the demo has no such chain invoice";
        const std::string text = pdfText(preview(c.name, document));
        EXPECT_EQ(contains(text, "Zestawienie otrzymanych wcześniej części należności"), c.a)
            << text;
        EXPECT_EQ(contains(text, "Pobrana część należności"), c.b) << text;
        EXPECT_TRUE(contains(text, c.b ? "Wartość pobranej części należności"
                                       : "Wartość po uwzględnieniu wcześniej otrzymanych części "
                                         "należności"))
            << text;
        EXPECT_TRUE(contains(text, c.trailer)) << text;
    }
    // The gross chain: its first advance was partly paid back, its second is unpaid.
    const std::string unpaid = value(
        "select max(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
        "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and "
        "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Brutto' and d.TRYBREJESTRACJI = 3 and "
        "d.ID_DOKUMENTU_HANDLOWEGO <> d.ID_FZAL_ORG and exists (select 1 from DOKUMENT_HANDLOWY "
        "f where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG and f.TRYBREJESTRACJI = 3)");
    ASSERT_FALSE(unpaid.empty());
    const std::string text = pdfText(preview("unpaid-advance", unpaid));
    EXPECT_TRUE(contains(text, "korekta zaliczki")) << text;
    EXPECT_TRUE(contains(text, "brak płatności!")) << text;
}

}  // namespace

namespace {

// The first line of a page's text that is not blank.
std::string firstLine(const std::string& page) {
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \f") != std::string::npos) {
            return line;
        }
    }
    return {};
}

// A word of a page as `pdftotext -bbox` places it, in points.
struct Word {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Word& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::vector<Word> words(const std::string& bbox) {
    static const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> found;
    for (std::sregex_iterator it(bbox.begin(), bbox.end(), word), end; it != end; ++it) {
        const std::smatch& m = *it;
        found.push_back(
            Word{m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return found;
}

// The copy caption on every page. The demo's invoices are short, so a copy of the demo
// database gets an invoice of 63 positions (its first position repeated). Previewed, every
// page shows "ORYGINAŁ"; printed with ORYGINAŁ and KOPIA ticked, it makes two prints of the
// same pages, every page of the first headed by "ORYGINAŁ" and of the second by "KOPIA", at
// the top of the page above its first row. A correction prints its captions the same way.
TEST_F(FakturaHost, EveryPageOfEachPrintCarriesItsCopyCaption) {
    const std::string document = invoice(
        "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and d.DOK_WAL = 0 and d.GRUPOWANIE = 0");
    const std::string correction = value(
        "select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and "
        "ID_DOK_KORYGOWANEGO > 0 and DOK_WAL = 0");
    ASSERT_FALSE(document.empty());
    ASSERT_FALSE(correction.empty());
    const fs::path copy = work_ / "long.db";
    fs::copy_file(database(), copy, fs::copy_options::overwrite_existing);
    const std::string ofDocument = "ID_DOK_HANDLOWEGO = " + document;
    execute(copy,
            "create temp table added as select p.* from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, (with "
            "recursive n(k) as (select 1 union all select k + 1 from n where k < 63) select k "
            "from n) where p.ID_POZ_DOK_MAG = (select min(ID_POZ_DOK_MAG) from "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where " +
                ofDocument +
                ");"
                "delete from added where rowid > 63 - (select count(*) from "
                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO where " +
                ofDocument +
                ");"
                "update added set ID_POZ_DOK_MAG = (select max(ID_POZ_DOK_MAG) from "
                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO) + rowid, LP = 100 + rowid;"
                "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO select * from added;"
                // The user prints ORYGINAŁ and KOPIA: the print window ticks both.
                "delete from PARAMETR_KONFIGURACJI where ZAKRES = 'u' and KLUCZ like "
                "'WydrDomFvat%';"
                "insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
                "('u', 1, 'WydrDomFvatOryg', 'Tak'), ('u', 1, 'WydrDomFvatKopia', 'Tak');");
    ASSERT_EQ(
        value("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where " + ofDocument, copy),
        "63");

    const auto run = [&](const std::string& name, const std::string& report, const std::string& id,
                         const std::string& mode) {
        const fs::path out = work_ / name;
        const Result result = host({"report", report, "--db", copy.string(), "--document", id,
                                    "--mode", mode, "--out", out.string()});
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
        return out;
    };
    // Every page of a print headed by its caption, the other caption nowhere; the pages.
    const auto captionedPages = [](const fs::path& pdf, const std::string& caption,
                                   const std::string& other) {
        const int pages = pdfPages(pdf);
        for (int n = 1; n <= pages; ++n) {
            const std::string text = pdfPage(pdf, n);
            EXPECT_TRUE(contains(firstLine(text), caption))
                << caption << " does not head the page\n"
                << text << pagePicture(pdf, n);
            EXPECT_FALSE(contains(text, other)) << text << pagePicture(pdf, n);
        }
        return pages;
    };

    const fs::path preview = run("long-preview", "1", document, "preview");
    const int pages = captionedPages(preview / "podglad-0001.pdf", "ORYGINAŁ", "KOPIA");
    EXPECT_GE(pages, 3);

    const fs::path printed = run("long-print", "1", document, "print");
    EXPECT_EQ(captionedPages(printed / "drukarka" / "wydruk-0001.pdf", "ORYGINAŁ", "KOPIA"), pages);
    EXPECT_EQ(captionedPages(printed / "drukarka" / "wydruk-0002.pdf", "KOPIA", "ORYGINAŁ"), pages);
    EXPECT_FALSE(fs::exists(printed / "drukarka" / "wydruk-0003.pdf"));

    const fs::path corrected = run("correction-print", "14", correction, "print");
    EXPECT_GE(captionedPages(corrected / "drukarka" / "wydruk-0001.pdf", "ORYGINAŁ", "KOPIA"), 1);
    EXPECT_GE(captionedPages(corrected / "drukarka" / "wydruk-0002.pdf", "KOPIA", "ORYGINAŁ"), 1);
}

// The correction's VAT table heading as the PDF places its words: "Stawka VAT" in the rate
// column, apart from "Wartość netto" on its left and "Kwota VAT" on its right; no two words of
// the heading touch.
TEST_F(FakturaHost, TheCorrectionsVatHeadingWordsStandApart) {
    const std::string correction = value(
        "select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and "
        "ID_DOK_KORYGOWANEGO > 0 and DOK_WAL = 0");
    ASSERT_FALSE(correction.empty());
    const fs::path pdf = preview("correction-heading", correction, "14");
    bool found = false;
    for (int n = 1; n <= pdfPages(pdf) && !found; ++n) {
        const std::string number = std::to_string(n);
        const std::vector<Word> all = words(
            runProgram({"pdftotext", "-bbox", "-f", number, "-l", number, pdf.string(), "-"}, work_)
                .out);
        const auto stawka =
            std::find_if(all.begin(), all.end(), [](const Word& w) { return w.text == "Stawka"; });
        if (stawka == all.end()) {
            continue;
        }
        found = true;
        // The heading: the words beside "Stawka" and on the line under it.
        std::vector<Word> heading;
        for (const Word& w : all) {
            if (w.bottom > stawka->top - 2 && w.top < stawka->bottom + 12) {
                heading.push_back(w);
            }
        }
        std::map<std::string, std::vector<Word>> byText;
        for (const Word& w : heading) {
            byText[w.text].push_back(w);
        }
        ASSERT_EQ(byText["netto"].size(), 1u) << pagePicture(pdf, n);
        ASSERT_EQ(byText["Kwota"].size(), 1u) << pagePicture(pdf, n);
        EXPECT_LT(byText["netto"][0].right, stawka->left) << pagePicture(pdf, n);
        EXPECT_LT(stawka->right, byText["Kwota"][0].left) << pagePicture(pdf, n);
        for (std::size_t i = 0; i < heading.size(); ++i) {
            for (std::size_t j = i + 1; j < heading.size(); ++j) {
                EXPECT_FALSE(heading[i].overlaps(heading[j]))
                    << heading[i].text << " and " << heading[j].text << " touch; "
                    << pagePicture(pdf, n);
            }
        }
    }
    EXPECT_TRUE(found) << "no page shows the VAT table's heading";
}

// A receipt whose document cannot be numbered stops in the stop box, prints nothing, and the
// host says the run failed.
TEST_F(FakturaHost, AReceiptThatCannotBeNumberedStopsAndTheHostFails) {
    const std::string document = invoice("t.SYGNATURA = 'FV' and d.TRYBREJESTRACJI = 0");
    ASSERT_FALSE(document.empty());
    const fs::path copy = work_ / "unnumbered.db";
    fs::copy_file(database(), copy, fs::copy_options::overwrite_existing);
    execute(copy,
            "update DOKUMENT_HANDLOWY set DATA_WYSTAWIENIA = null where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
                document);
    const fs::path out = work_ / "unnumbered";
    const Result result =
        host({"report", "5", "--db", copy.string(), "--document", document, "--out", out.string()});
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_TRUE(contains(result.out, "message box \"TOVARIX: Błąd\": \"The trade document " +
                                         document + " has no issue date.\", buttons [OK]"))
        << result.out;
    EXPECT_FALSE(fs::exists(out / "podglad-0001.pdf"));
    EXPECT_EQ(value("select count(*) from DOKUMENT_HANDLOWY where NUMER_PARAGONU > '' and "
                    "ID_DOKUMENTU_HANDLOWEGO = " +
                        document,
                    copy),
              "0");
}

}  // namespace
