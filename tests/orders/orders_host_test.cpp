// The order printouts run from the host on the demo database as a person runs them: the
// customer order (201), the supplier order (202), the named offer (204) and the fulfilment
// specification (207) of an order named by warehouse and number, previewed as PDFs whose title,
// names, values and net total pdftotext reads (the total held against the order's value and
// against a recomputation from the positions in Python), an order in euro either way, the
// orders a number names, the text printout, a variant's serial codes; the e-mail message by the
// plain and the Outlook route, read by Python's e-mail parser; and the lock after a print.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::contains;
using qv::testing::runProgram;

// A demo order: its id, number, warehouse and contractor.
struct Order {
    std::string id;
    std::string number;
    std::string warehouse;
    std::string contractor;
};

// The amount after a caption on one line of the pages: blanks between thousands, a decimal
// comma; -1 when there is none.
double amountAfter(const std::string& pages, const std::string& caption) {
    static const std::regex money(R"((-?\d{1,3}(?: \d{3})*,\d\d))");
    const std::size_t at = pages.find(caption);
    if (at == std::string::npos) {
        return -1;
    }
    const std::string line = pages.substr(at, pages.find('\n', at) - at);
    std::smatch match;
    if (!std::regex_search(line, match, money)) {
        return -1;
    }
    std::string plain;
    for (char c : match[1].str()) {
        if (c == ',') {
            plain += '.';
        } else if (c != ' ') {
            plain += c;
        }
    }
    return std::stod(plain);
}

// An amount as the pages print it: blanks between thousands, a decimal comma.
std::string money(const std::string& value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", std::stod(value));
    const std::string text = digits;
    const std::string whole = text.substr(0, text.size() - 3);
    std::string out;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && whole[k - 1] != '-' && (whole.size() - k) % 3 == 0) {
            out += ' ';
        }
        out += whole[k];
    }
    return out + "," + text.substr(text.size() - 2);
}

class OrdersHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_orders_host_test"); }

    // The demo's order of a number in the first warehouse (the first when there are two).
    static Order order(const std::string& number) {
        const std::string id =
            value("select min(ID_ZAMOWIENIA) from ZAMOWIENIE where ID_MAGAZYNU = 1 and NUMER = '" +
                  quote(number) + "'");
        EXPECT_FALSE(id.empty() || id == "NULL") << "the demo has no order " << number;
        const std::string of = " from ZAMOWIENIE where ID_ZAMOWIENIA = " + id;
        return {id, number, "1", value("select ID_KONTRAHENTA" + of)};
    }
    static std::string quote(const std::string& text) {
        std::string out;
        for (char c : text) {
            out += c == '\'' ? std::string("''") : std::string(1, c);
        }
        return out;
    }
    // The positions of orders as the pages must show them: name (its first 20 characters),
    // net value and gross value, one row each.
    static std::vector<std::vector<std::string>> positions(const std::string& orders,
                                                           const std::string& suffix = "") {
        std::vector<std::vector<std::string>> out;
        std::istringstream rows(
            sql("select substring(NAZWA, 1, 20), WARTOSC_NETTO" + suffix + ", WARTOSC_BRUTTO" +
                suffix + " from POZYCJA_ZAMOWIENIA_V where ID_ZAMOWIENIA in (" + orders + ")"));
        for (std::string line; std::getline(rows, line);) {
            std::istringstream fields(line);
            std::string name, net, gross;
            std::getline(fields, name, '\t');
            fields >> net >> gross;
            out.push_back({name, money(net), money(gross)});
        }
        return out;
    }
    // The order's net total recomputed from its positions in Python ("netto", or "netto_wal"
    // in the order's currency); the script also holds the stored values against it.
    static double recomputedNet(const Order& o, const std::string& name = "netto") {
        const Result python =
            runProgram({"python3", QV_SOURCE_DIR "/tests/orders/check_order_totals.py",
                        database().string(), o.id},
                       work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::istringstream lines(python.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(name + " ", 0) == 0) {
                return std::stod(line.substr(name.size() + 1));
            }
        }
        return -1;
    }

    // The host's arguments that name an order as the application hands it to an order
    // printout: the current warehouse, the number and the order's id.
    static std::vector<std::string> naming(const Order& o) {
        return {"--glo", "ID_MAGAZYNU=" + o.warehouse, "--id-string", o.number};
    }

    // Runs a printout of an order in a mode on a database; its output folder.
    static fs::path run(const std::string& report, const Order& o, const std::string& mode,
                        const std::string& out, std::vector<std::string> more = {},
                        const fs::path& db = database()) {
        std::vector<std::string> arguments = {
            "report", report,   "--db", db.string(), "--document",
            o.id,     "--mode", mode,   "--out",     (work_ / out).string()};
        for (const std::vector<std::string>& extra : {naming(o), more}) {
            arguments.insert(arguments.end(), extra.begin(), extra.end());
        }
        const Result result = host(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        return work_ / out;
    }

    // The unsent message of an e-mail run.
    static fs::path message(const fs::path& out) {
        if (fs::is_directory(out / "VH")) {
            for (const auto& entry : fs::directory_iterator(out / "VH")) {
                if (entry.path().extension() == ".eml") {
                    return entry.path();
                }
            }
        }
        return {};
    }
};

// Each printout of the demo's orders: the title, the contractor's name, every position's name,
// net and gross value, and the net total equal to the order's value and to the recomputation.
TEST_F(OrdersHostTest, EachPrintoutPreviewsTheOrderWithItsNamesValuesAndTotal) {
    const struct {
        const char* report;
        const char* number;
        const char* title;  // before the number when numbered
        bool numbered;
        const char* alsoPrinted = "";
    } cases[] = {
        // 45 positions: names over 35 and 120 characters, discounts and mark-ups, fractions.
        {"201", "ZO/W/1/2026", "Zamówienie nr ", true},
        // The net price of 12.3456 with its four places.
        {"202", "ZD/W/1/2026", "Zamówienie nr ", true, "12,3456"},
        {"204", "ZO/W/1/2026", "Oferta imienna", false},
        {"207", "ZO/W/1/2026", "Specyfikacja realizacji zamówienia nr ", true},
        // The number goes into the statement with its apostrophe doubled.
        {"201", "ZO/W/4'A/2026", "Zamówienie nr ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.number);
        const Order o = order(c.number);
        const fs::path pdf =
            run(c.report, o, "preview", std::string("preview-") + c.report + "-" + o.id) /
            "podglad-0001.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        const std::string pages = pdfText(pdf);
        EXPECT_TRUE(contains(pages, std::string(c.title) + (c.numbered ? o.number : ""))) << pages;
        EXPECT_TRUE(contains(pages, c.alsoPrinted)) << c.alsoPrinted << "\n" << pages;
        // The contractor's full name at the order date, as the address function gives it.
        const std::string name =
            value("select NAZWA_PELNA from dbo.QF_Func_AdresKontrahenta(" + o.contractor +
                  ", (select DATA from ZAMOWIENIE where ID_ZAMOWIENIA = " + o.id + "))");
        EXPECT_TRUE(contains(pages, name.substr(0, 30))) << name << "\n" << pages;
        for (const std::vector<std::string>& position : positions(o.id)) {
            for (const std::string& printed : position) {
                EXPECT_TRUE(contains(pages, printed)) << printed << "\n" << pages;
            }
        }
        const double net = recomputedNet(o);
        EXPECT_NEAR(net,
                    number("select WARTOSC_NETTO from ZAMOWIENIE where ID_ZAMOWIENIA = " + o.id),
                    0.005);
        EXPECT_NEAR(amountAfter(pages, "Wartość netto"), net, 0.005) << pages;
    }
}

// The order in euro, answered with either button: the currency line, the positions' values
// and the total in the currency chosen.
TEST_F(OrdersHostTest, AnEuroOrderPrintsInTheCurrencyAnswered) {
    const Order o = order("ZO/W/2/2026");
    const struct {
        const char* report;
        const char* answer;
        const char* currency;
        bool euro;
    } cases[] = {
        {"201", "EUR", "EUR", true},
        {"201", "PLN", "PLN", false},
        {"207", "EUR", "EUR", true},
        {"207", "Bazowej", "PLN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.answer);
        const std::string name = std::string("euro-") + c.report + "-" + c.answer;
        const fs::path steps = script(name + ".txt", std::string("window Drukuj\nkey F9\nanswer ") +
                                                         c.answer + "\npress ?CLOSE\n");
        const fs::path pdf =
            run(c.report, o, "preview", name, {"--script", steps.string()}) / "podglad-0001.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        const std::string pages = pdfText(pdf);
        EXPECT_TRUE(contains(pages, std::string("Ceny podano w ") + c.currency)) << pages;
        for (const std::vector<std::string>& position : positions(o.id, c.euro ? "_WAL" : "")) {
            EXPECT_TRUE(contains(pages, position[1])) << position[1] << "\n" << pages;
        }
        EXPECT_NEAR(amountAfter(pages, "Wartość netto"),
                    recomputedNet(o, c.euro ? "netto_wal" : "netto"), 0.005)
            << pages;
    }
}

// Two orders of one number in the current warehouse print together in the specification; the
// order of that number in another warehouse does not, and a number without an order prints
// nothing.
TEST_F(OrdersHostTest, TheNumberNamesTheOrdersOfTheCurrentWarehouseOnly) {
    const Order o = order("ZO/W/3/2026");
    const std::string of =
        "select group_concat(ID_ZAMOWIENIA) from ZAMOWIENIE where NUMER = "
        "'ZO/W/3/2026' and ID_MAGAZYNU ";
    const std::string ids = sqlite(of + "= 1");
    const std::string there = sqlite(of + "<> 1");
    ASSERT_NE(ids.find(','), std::string::npos) << "two orders of the number in warehouse 1";
    ASSERT_FALSE(there.empty()) << "one in another warehouse";
    const fs::path pdf = run("207", o, "preview", "two-orders") / "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string pages = pdfText(pdf);
    for (const std::vector<std::string>& position : positions(ids)) {
        EXPECT_TRUE(contains(pages, position[0])) << position[0] << "\n" << pages;
    }
    for (const std::vector<std::string>& position : positions(there)) {
        EXPECT_FALSE(contains(pages, position[0])) << position[0] << "\n" << pages;
    }

    Order none = o;
    none.number = "BRAK/1/2099";
    for (const char* report : {"201", "207"}) {
        EXPECT_FALSE(fs::exists(run(report, none, "preview", std::string("no-order-") + report) /
                                "podglad-0001.pdf"));
    }
}

// In text mode the customer and supplier orders write the text printout (CP1250) with the
// order's total, every band handed to the text printer with 100 columns and the page area's
// width, and no page forced between the positions; the offer prints its pages as ever (the
// specification's window offers no text mode).
TEST_F(OrdersHostTest, InTextModeTheOrdersPrintTextAndTheOthersPages) {
    const fs::path db = copyOfDatabase("text-mode.db");  // the window keeps the mode
    const struct {
        const char* report;
        const char* number;
        bool text;
    } cases[] = {
        {"201", "ZO/W/1/2026", true}, {"202", "ZD/W/1/2026", true}, {"204", "ZO/W/1/2026", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const Order o = order(c.number);
        const fs::path out =
            run(c.report, o, "preview", std::string("text-") + c.report, {"--text-mode"}, db);
        EXPECT_EQ(fs::exists(out / "podglad-0001.txt"), c.text);
        EXPECT_EQ(fs::exists(out / "podglad-0001.pdf"), !c.text);
        if (!c.text) {
            continue;
        }
        const Result utf8 = runProgram(
            {"iconv", "-f", "CP1250", "-t", "UTF-8", (out / "podglad-0001.txt").string()}, work_);
        ASSERT_EQ(utf8.exitCode, 0) << utf8.err;
        EXPECT_TRUE(contains(utf8.out, "Zamówienie nr " + o.number)) << utf8.out;
        EXPECT_NEAR(amountAfter(utf8.out, "Wartość netto"), recomputedNet(o), 0.005) << utf8.out;

        std::ifstream log(out / "texprin.log");
        static const std::regex band(R"re(^ANALIZUJRAPORTTXT\("([A-Z_]+)", (\d+), (\d+))re");
        std::set<std::string> widths;
        int captions = 0;
        for (std::string line; std::getline(log, line);) {
            std::smatch match;
            if (std::regex_search(line, match, band)) {
                EXPECT_EQ(match[2], "100") << line;
                widths.insert(match[3]);
                captions += match[1] == "POZYCJE_ZAMOWIENIA_HEADER" ? 1 : 0;
            }
        }
        EXPECT_EQ(widths.size(), 1u) << "one page-area width for every band";
        EXPECT_EQ(captions, 1);
    }
}

// The serial codes of a variant that prints them: the customer order lists each position's
// codes under one heading, the specification the delivered ones and those still to deliver
// apart; the entries carry the position's place in the order, so numbers are skipped.
TEST_F(OrdersHostTest, AVariantWithSerialCodesListsThemByPosition) {
    const fs::path db = copyOfDatabase("codes.db");
    rows(db,
         "insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (9901, 201, 'Kody'), "
         "(9902, 207, 'Kody'); insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values "
         "(9901, 'DrukujKodyEgz', '1'), (9902, 'DrukujKodyEgz', '1')");
    const fs::path steps =
        script("codes.txt", "choose ?NAZWA_WARIANTU \"Kody\"\nkey F9\npress ?CLOSE\n");
    const Order o = order("ZO/W/1/2026");
    const std::string codes =
        "select group_concat(k.KOD_EGZEMPLARZA, ';') from KOD_EGZEMPLARZA k join "
        "POZYCJA_ZAMOWIENIA p on p.ID_POZYCJI_ZAMOWIENIA = k.ID_POZYCJI_ZAMOWIENIA where "
        "p.ID_ZAMOWIENIA = " +
        o.id;
    // The places of the positions with codes among the order's positions.
    const std::string places = sqlite(
        "select group_concat(n, ';') from (select row_number() over (order by "
        "ID_POZYCJI_ZAMOWIENIA) as n, ID_POZYCJI_ZAMOWIENIA as id from POZYCJA_ZAMOWIENIA where "
        "ID_ZAMOWIENIA = " +
        o.id + ") where id in (select ID_POZYCJI_ZAMOWIENIA from KOD_EGZEMPLARZA)");
    const struct {
        const char* report;
        const char* heading;
        std::map<std::string, std::string> lists;  // list caption -> its codes, ";" between
    } cases[] = {
        {"201", "Specyfikacja zamówionych egzemplarzy", {{"", sqlite(codes)}}},
        {"207",
         "Specyfikacja egzemplarzowa",
         {{"Egzemplarze dostarczone", sqlite(codes + " and k.ID_POZYCJI_DOK_MAG > 0")},
          {"Egzemplarze pozostałe do dostarczenia",
           sqlite(codes + " and k.ID_POZYCJI_DOK_MAG is null")}}},
    };
    static const std::regex entry(R"(^\s+(\d+) +\D)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const fs::path pdf = run(c.report, o, "preview", std::string("codes-") + c.report,
                                 {"--script", steps.string()}, db) /
                             "podglad-0001.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        const std::string pages = pdfText(pdf);
        const std::size_t heading = pages.find(c.heading);
        ASSERT_NE(heading, std::string::npos) << pages;
        EXPECT_EQ(pages.find(c.heading, heading + 1), std::string::npos) << "one heading";
        // The codes under each list caption, and the entries' numbers, as the pages give them
        // (a new page's first line begins with a form feed).
        std::map<std::string, std::set<std::string>> found;
        std::string numbers;
        std::string list;
        std::istringstream lines(pages.substr(heading));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            const std::string trimmed =
                line.substr(std::min(line.find_first_not_of(" \f"), line.size()));
            if (c.lists.count(trimmed) > 0) {
                list = trimmed;
            } else if (std::regex_search(line, match, entry)) {
                numbers += (numbers.empty() ? "" : ";") + match[1].str();
            }
            std::istringstream words(line);
            for (std::string word; words >> word;) {
                if (word.back() == ',') {
                    word.pop_back();
                }
                if (word.rfind("SN-", 0) == 0) {
                    found[list].insert(word);
                }
            }
        }
        EXPECT_EQ(numbers, places);
        for (const auto& [caption, expected] : c.lists) {
            ASSERT_FALSE(expected.empty()) << caption;
            std::set<std::string> wanted;
            std::istringstream each(expected);
            for (std::string code; std::getline(each, code, ';');) {
                wanted.insert(code);
            }
            EXPECT_EQ(found[caption], wanted) << caption << "\n" << pages.substr(heading);
        }
    }
}

// The message of each printout, by the plain route and by Outlook, goes to the contractor with
// the printout's subject.
TEST_F(OrdersHostTest, TheEmailGoesToTheContractorWithThePrintoutsSubject) {
    const struct {
        const char* report;
        const char* number;
        const char* subject;  // before the number when numbered
        bool numbered;
    } cases[] = {
        {"201", "ZO/W/1/2026", "Zamówienie nr ", true},
        {"202", "ZD/W/1/2026", "Zamówienie nr ", true},
        {"204", "ZO/W/1/2026", "Oferta imienna", false},
        {"207", "ZO/W/1/2026", "Zamówienie ", true},
    };
    for (const auto& c : cases) {
        const Order o = order(c.number);
        const std::string address =
            value("select ADRES_EMAIL from KONTRAHENT where ID_KONTRAHENTA = " + o.contractor);
        ASSERT_FALSE(address.empty()) << "the demo's contractor has an e-mail address";
        for (const bool outlook : {false, true}) {
            SCOPED_TRACE(std::string(c.report) + (outlook ? " by Outlook" : " plain"));
            std::vector<std::string> more;
            if (outlook) {
                more = {"--mail-client", "Microsoft Outlook"};
            }
            const fs::path eml = message(
                run(c.report, o, "email",
                    std::string("mail-") + c.report + (outlook ? "-outlook" : "-plain"), more));
            ASSERT_FALSE(eml.empty());
            const Result check = runProgram(
                {"python3", QV_SOURCE_DIR "/tests/orders/check_order_mail.py", eml.string(),
                 address, std::string(c.subject) + (c.numbered ? o.number : "")},
                work_);
            EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        }
    }
}

// With "BlokDokZamPoDruk" "Tak" a print locks the printed order after 201 and 202, not after
// 204 or 207.
TEST_F(OrdersHostTest, PrintLocksTheOrderAfter201And202Only) {
    const fs::path db = copyOfDatabase("lock.db");
    rows(db,
         "insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
         "('s', 0, 'BlokDokZamPoDruk', 'Tak')");
    const struct {
        const char* report;
        const char* number;
        bool locks;
    } cases[] = {{"201", "ZO/W/1/2026", true},
                 {"202", "ZD/W/1/2026", true},
                 {"204", "ZO/W/4'A/2026", false},
                 {"207", "ZO/W/3/2026", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const Order o = order(c.number);
        const auto locked = [&] {
            const std::string out =
                rows(db, "select dok_zablokowany from zamowienie where id_zamowienia = " + o.id);
            return out.substr(0, out.find_first_of("\t\n"));
        };
        ASSERT_EQ(locked(), "0");
        const fs::path out = run(c.report, o, "print", std::string("lock-") + c.report, {}, db);
        EXPECT_TRUE(fs::exists(out / "drukarka" / "wydruk-0001.pdf"));
        EXPECT_EQ(locked(), c.locks ? "1" : "0");
    }
}

}  // namespace

// The pro-forma invoice (203) and the order confirmation (205) of a demo order, and the
// pro-forma of the euro order answered with its currency: the title, the customer, each
// position's name, "RAZEM" equal to the order's stored net value and to the recomputation
// from its positions, and the amount due with its currency.
TEST_F(OrdersHostTest, TheProFormaPrintsTheOrdersValuesAndTotals) {
    const struct {
        const char* report;
        const char* number;
        const char* answer;  // the currency question's answer, or none
        const char* title;
        const char* currency;
    } cases[] = {
        {"203", "ZO/W/1/2026", nullptr, "Faktura PRO Forma wg zam. nr ZO/W/1/2026", "zł"},
        {"205", "ZO/W/1/2026", nullptr, "Potwierdzenie zamówienia klienta nr ", "zł"},
        {"203", "ZO/W/2/2026", "EUR", "Faktura PRO Forma wg zam. nr ZO/W/2/2026", "EUR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.number);
        const Order o = order(c.number);
        const std::string name = std::string("proforma-") + c.report + "-" + o.id;
        std::vector<std::string> more;
        if (c.answer != nullptr) {
            more = {"--script",
                    script(name + ".txt", std::string("window Drukuj\nkey F9\nanswer ") + c.answer +
                                              "\npress ?CLOSE\n")
                        .string()};
        }
        const fs::path pdf = run(c.report, o, "preview", name, more) / "podglad-0001.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        const std::string pages = pdfText(pdf);
        const std::string of = " from ZAMOWIENIE where ID_ZAMOWIENIA = " + o.id;
        std::string title = c.title;
        if (std::string(c.report) == "205") {
            title += value("select NR_ZAMOWIENIA_KLIENTA" + of);
        }
        EXPECT_TRUE(contains(pages, title)) << title << "\n" << pages;
        const std::string customer = value("select NAZWA_PELNA from dbo.QF_Func_AdresKontrahenta(" +
                                           o.contractor + ", (select DATA" + of + "))");
        EXPECT_TRUE(contains(pages, customer.substr(0, 30))) << customer << "\n" << pages;
        // Each position's name: its first word, which its first line always holds. (The line
        // values are the quantity times the price of two places, so they may differ from the
        // stored ones by a grosz.)
        for (const std::vector<std::string>& position : positions(o.id)) {
            const std::string word = position[0].substr(0, position[0].find(' '));
            EXPECT_TRUE(contains(pages, word)) << word;
        }
        const std::string suffix = c.answer != nullptr ? "_WAL" : "";
        const double stored = number("select WARTOSC_NETTO" + suffix + of);
        EXPECT_NEAR(recomputedNet(o, c.answer != nullptr ? "netto_wal" : "netto"), stored, 0.005);
        EXPECT_NEAR(amountAfter(pages, "RAZEM"), stored, 0.005) << pages;
        const std::string due =
            "DO ZAPŁATY: " + money(value("select WARTOSC_BRUTTO" + suffix + of)) + " " + c.currency;
        EXPECT_TRUE(contains(pages, due)) << due << "\n" << pages;
    }
}

// A variant that asks for the SWIFT code: the pro-forma and the order confirmation both print the
// bank's code under the account (the confirmation's option applies as the pro-forma's does).
TEST_F(OrdersHostTest, AProFormaVariantPrintsTheSwiftCode) {
    const fs::path db = copyOfDatabase("swift.db");
    rows(db,
         "insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (9903, 203, 'Swift'), "
         "(9904, 205, 'Swift'); insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values "
         "(9903, 'KontoSwift', '1'), (9904, 'KontoSwift', '1')");
    const fs::path steps =
        script("swift.txt", "choose ?NAZWA_WARIANTU \"Swift\"\nkey F9\npress ?CLOSE\n");
    const Order o = order("ZO/W/1/2026");
    const std::string swift = sqlite(
        "select b.SWIFT from ZAMOWIENIE z join RACHUNEK_FIRMY r on r.ID_RACHUNKU = z.ID_RACHUNKU "
        "join BANKI b on b.ID_BANKU = r.ID_BANKU where z.ID_ZAMOWIENIA = " +
        o.id);
    ASSERT_FALSE(swift.empty()) << "the demo order names an account of a bank with a SWIFT code";
    for (const char* report : {"203", "205"}) {
        SCOPED_TRACE(report);
        const fs::path pdf = run(report, o, "preview", std::string("swift-") + report,
                                 {"--script", steps.string()}, db) /
                             "podglad-0001.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        const std::string pages = pdfText(pdf);
        EXPECT_TRUE(std::regex_search(pages, std::regex("SWIFT +" + swift))) << pages;
    }
    // The variant that never saved the option prints no SWIFT line.
    const fs::path pdf = run("205", o, "preview", "swift-none") / "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_FALSE(contains(pdfText(pdf), "SWIFT"));
}
