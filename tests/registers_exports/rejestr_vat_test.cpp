// The four VAT registers printed from a small fixture (two companies, user 7): which documents
// each case prints, the totals, rate columns and payment-form rows recomputed from the
// fixture, the layout read back from the page log, the text-mode calls, the footer with the
// company NIP, and the warnings that end or accompany a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "framework/report/texprin_printer.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/siblings/call_log.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/rejestr_vat.h"
#include "tests/framework_report/recording_text_printer.h"
#include "tests/registers_exports/export_fixture.h"

namespace qv::registers {
namespace {

namespace fs = std::filesystem;
using temba::glo;

// Documents: id, company, warehouse, type id, kind, number, issued, sold, received, mode,
// contractor, net, gross, form, fiscal, correction, MP, settled, last settlement.
struct Doc {
    int id;
    int company;
    int warehouse;
    const char* kind;
    const char* number;
    std::int32_t issued, sold, received;
    int mode;
    // Written to both ID_KONTRAHENTA and ID_PLATNIKA, so buyer and payer are the same in each
    // document.
    int contractor;
    const char* form;
    // The defaults start here because the remaining members are set by position: a row lists
    // values only up to the last one that differs. Document 5 stops at fiscal, document 6 writes
    // 0, 1 to reach correction.
    int fiscal = 0;
    // Stored as 1 or as SQL null, never as 0, so a condition on DOK_KOREKTY has to cope with null.
    int correction = 0;
    int mp = 0;
    int settled = 0;
    std::int32_t lastSettled = 0;
    // Kept last so that most rows can leave it out. Document 11 has to spell out the five zeros
    // before it to get type 2, which is the FZUE row of TYP_DOKUMENTU_HANDLOWEGO.
    int type = 1;
};

// VAT rows: document, code, net, VAT.
struct Vat {
    int document;
    const char* code;
    // Gross is not stored here. fill() and the totals test both derive it as net + vat, so a
    // changed amount moves the inserted data and the recomputed totals together.
    double net, vat;
};

// Both fill() and the totals test read this list. The rows are chosen so that each one differs
// from an accepted document in a single condition: documents 3 and 4 swap issue and sale date
// around S, documents 23 and 24 lie one day apart. Moving a date by a single day can change which
// cases list the document.
std::vector<Doc> docs() {
    return {
        // Sales of company 1.
        {1, 1, 1, "s", "FV 1", S + 1, S + 1, 0, 0, 101, "przelew"},
        {2, 1, 1, "s", "FV 2", S + 2, S + 2, 0, 0, 102, "gotówka"},
        {3, 1, 1, "s", "FV 3", S - 2, S + 1, 0, 3, 101, "przelew"},
        {4, 1, 1, "s", "FV 4", S + 2, S - 2, 0, 3, 103, "przelew"},
        {5, 1, 1, "s", "PR 5", S + 3, S + 3, 0, 0, 103, "gotówka", 1},
        {6, 1, 1, "s", "KOR 6", S + 4, S + 4, 0, 0, 102, "przelew", 0, 1},
        {7, 2, 2, "s", "FV 7", S + 4, S + 4, 0, 0, 201, "przelew"},
        {8, 1, 3, "s", "FV 8", S + 5, S + 5, 0, 0, 101, "przelew"},
        {9, 1, 1, "s", "FV 9", S - 9, S - 9, 0, 0, 101, "przelew"},
        {10, 1, 1, "s", "FV 10", S + 6, S + 6, 0, 1, 101, "przelew"},
        {11, 1, 1, "z", "FZUE 11", S + 7, S + 7, S + 7, 0, 103, "przelew", 0, 0, 0, 0, 0, 2},
        // Cash-method sales: part paid in March; older than 91 days; settled before March;
        // nothing in March.
        {12, 1, 1, "s", "FV 12", S - 45, S - 45, 0, 0, 102, "przelew HE", 0, 0, 0, 0, 0},
        {13, 1, 1, "s", "FV 13", S - 92, S - 92, 0, 0, 102, "przelew", 0, 0, 0, 1, S + 3},
        {14, 1, 1, "s", "FV 14", S - 55, S - 55, 0, 0, 102, "przelew", 0, 0, 0, 1, S - 2},
        {15, 1, 1, "s", "FV 15", S - 70, S - 70, 0, 0, 103, "przelew"},
        // Purchases of company 1.
        {21, 1, 1, "z", "FZ 21", S + 8, S + 8, S + 9, 0, 104, "przelew"},
        {22, 1, 1, "z", "FZ 22", S - 41, S - 41, S - 40, 0, 104, "przelew", 0, 0, 1, 1, S + 14},
        {23, 1, 1, "z", "FZ 23", E - 92, E - 92, E - 91, 0, 104, "przelew", 0, 0, 1, 0, 0},
        {24, 1, 1, "z", "FZ 24", E - 91, E - 91, E - 90, 0, 104, "przelew", 0, 0, 1, 0, 0},
        {25, 1, 1, "z", "FZ 25", S - 93, S - 93, S - 92, 0, 104, "przelew", 0, 0, 1, 1, S + 4},
        {26, 1, 1, "z", "FZ 26", S - 20, S - 20, S - 19, 0, 105, "przelew", 0, 0, 0, 1, S + 11},
        {27, 1, 1, "z", "FZ 27", S - 26, S - 26, S - 25, 0, 105, "przelew", 0, 0, 1, 0, S + 17},
        {28, 1, 1, "z", "FZ 28", S + 9, S + 9, S + 10, 0, 105, "gotówka", 0, 1},
    };
}

// One document may have several rows: document 1 has codes 23, 8 and 5, document 21 has 23 and 8.
// Code 22 (document 6, negative amounts) and code 7 (document 28) are the two whose last
// STAWKA_VAT column is 0.
std::vector<Vat> vats() {
    return {
        {1, "23", 100, 23},     {1, "8", 50, 4},       {1, "5", 20, 1},       {2, "23", 200, 46},
        {3, "23", 10, 2.3},     {4, "5", 30, 1.5},     {5, "23", 40, 9.2},    {6, "22", -10, -2.2},
        {7, "23", 70, 16.1},    {8, "8", 80, 6.4},     {9, "23", 90, 20.7},   {10, "23", 60, 13.8},
        {11, "23", 400, 92},    {12, "23", 1000, 230}, {13, "23", 300, 69},   {14, "8", 100, 8},
        {15, "5", 100, 5},      {21, "23", 500, 115},  {21, "8", 100, 8},     {22, "23", 300, 69},
        {23, "23", 81.3, 18.7}, {24, "5", 64, 3.2},    {25, "23", 51, 11.73}, {26, "8", 72.5, 5.8},
        {27, "23", 33.3, 7.66}, {28, "7", 20, 1.4},
    };
}

// Puts the documents into the database, prepares the global program state and runs a register
// against a scripted screen and a headless previewer. The tests then read the outcome back through
// texts(), numbers(), logX() and transcriptHas(), which look only at the latest showing or the
// latest screen, so results of an earlier run must be fetched before the next one.
class RegisterFixture : public ExportFixture {
  protected:
    // The VAT rows go in before the documents because the net and gross written to each document
    // are summed from them on the way.
    void fill(db::SqliteConnection& db) override {
        // In STAWKA_VAT the last column is 1 for 23, 8, 5 and 0 and 0 for 22 and 7. The layout
        // test relies on this: with StawkiVat 1 it expects four rate columns in front of the
        // margin.
        const char* setup[] = {
            "update FIRMA set NAZWA_PELNA = 'Hurtownia Mazur Sp. z o.o.', NIP = '1103712600' "
            "where ID_FIRMY = 1",
            "update FIRMA set NAZWA_PELNA = 'Druga firma', NIP = '5250001009' where ID_FIRMY = 2",
            "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', "
            "'Magazyn główny'), (2, 2, 'M2', 'Drugi'), (3, 1, 'MB', 'Magazyn boczny')",
            "insert into KLASYFIKACJA_KONTRAHENTA values (11, 1, 'Hurt'), (12, 1, 'Detal')",
            "insert into GRUPA_KONTRAHENTA values (21, 1, 'Grupa A', 0), (22, 1, 'Grupa B', 0)",
            "insert into STAWKA_VAT values ('23', 23, '23%', 1), ('8', 8, '8%', 1), ('5', 5, "
            "'5%', 1), ('0', 0, '0%', 1), ('22', 22, '22%', 0), ('7', 7, '7%', 0)",
            "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, TYP_DOKUMENTU) "
            "values (1, 1, 'FV', 's'), (2, 1, 'FZUE', 'z'), (3, 2, 'FZUE', 'z')",
        };
        for (const char* sql : setup) {
            db.execute(sql);
        }
        // The classification and group ids point at the rows inserted above: 11 selects Alfa and
        // Gamma, 22 selects Beta and Gamma, and 21 covers both suppliers. The contractor of
        // company 2 has 0 for both. Beta has no street and Gamma no NIP, so empty address parts
        // are in the data too.
        struct K {
            int id, company, klasyfikacja, grupa;
            const char* name;
            const char* nip;
            const char* street;
        } contractors[] = {
            {101, 1, 11, 21, "Alfa", "1111111111", "ul. Długa 1"},
            {102, 1, 12, 22, "Beta", "2222222222", ""},
            {103, 1, 11, 22, "Gamma", "", "ul. Krótka 3"},
            {104, 1, 12, 21, "Delta", "4444444444", "ul. Polna 4"},
            {105, 1, 12, 21, "Epsilon", "5555555555", "ul. Leśna 5"},
            {201, 2, 0, 0, "Zeta", "6666666666", "ul. Obca 6"},
        };
        for (const K& k : contractors) {
            db.execute(
                "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, "
                "NIP, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, ID_KLASYFIKACJI, ID_GRUPY) "
                "values (" +
                n(k.id) + ", " + n(k.company) + ", '" + k.name + "', '" + k.name + " pełna', '" +
                k.nip + "', '10-001', 'Olsztyn', '" + k.street + "', " + n(k.klasyfikacja) + ", " +
                n(k.grupa) + ")");
        }
        // operator[] starts a missing document at 0. Document 1 adds up to net 100 + 50 + 20 = 170
        // and gross 170 + 28 = 198.
        std::map<int, double> net, gross;
        // Every VAT row also yields one position with the same code, apart from document 2, so a
        // register that reached documents through their positions would lose FV 2.
        for (const Vat& v : vats()) {
            db.execute(
                "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, "
                "VAT) values (" +
                n(v.document) + ", '" + v.code + "', " + std::to_string(v.net) + ", " +
                std::to_string(v.vat) + ")");
            net[v.document] += v.net;
            gross[v.document] += v.net + v.vat;
            if (v.document != 2) {  // the service invoice has no positions
                db.execute(
                    "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_DOK_HANDLOWEGO, "
                    "KOD_VAT, RODZAJ_POZYCJI) values (" +
                    n(v.document) + ", '" + v.code + "', 'R')");
            }
        }
        for (const Doc& d : docs()) {
            db.execute(
                "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
                "ID_TYPU, TYP_DOKUMENTU, NUMER, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, DATA_WPLYWU, "
                "TRYBREJESTRACJI, ID_KONTRAHENTA, ID_PLATNIKA, FORMA_PLATNOSCI, FISKALNY_OK, "
                "DOK_KOREKTY, MP, ROZLICZONY, DATA_OST_ROZLICZENIA, WARTOSC_NETTO, "
                "WARTOSC_BRUTTO) values (" +
                n(d.id) + ", " + n(d.company) + ", " + n(d.warehouse) + ", " + n(d.type) + ", '" +
                d.kind + "', '" + d.number + "', " + n(d.issued) + ", " + n(d.sold) + ", " +
                n(d.received) + ", " + n(d.mode) + ", " + n(d.contractor) + ", " + n(d.contractor) +
                ", '" + d.form + "', " + n(d.fiscal) + ", " + (d.correction ? "1" : "null") + ", " +
                n(d.mp) + ", " + n(d.settled) + ", " + n(d.lastSettled) + ", " +
                std::to_string(net[d.id]) + ", " + std::to_string(gross[d.id]) + ")");
        }
        // The purchase value behind the margin column. Only documents 1 and 2 have one; for
        // document 1 it gives the 41.18 checked in the totals test.
        db.execute("insert into WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO values (1, 100), (2, 50)");
        // Document 12 (gross 1230) paid 615 in March.
        db.execute(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_DOK, ID_DOKUMENTU) values (1, "
            "'h', 12), (2, 'h', 13)");
        // The date of a payment sits on the financial document, not on the link row below. The one
        // for document 13 equals that document's last settlement, S + 3.
        db.execute("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, DATA) values (1, " +
                   n(S + 9) + "), (2, " + n(S + 3) + ")");
        // 615 is half of document 12 (gross 1230), so its register entry must be halved. 369 is
        // the whole gross of document 13 (300 + 69), which stays out because of its age although
        // it was paid.
        db.execute(
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, "
            "ID_ROZRACHUNKU, KWOTA) values (1, 1, 1, 615), (2, 2, 2, 369)");
    }

    // Access filters, report parameters and output state are reached through global accessors, so
    // they outlive a test and are set again here. The footer text also starts afresh without a
    // NIP, which the footer test depends on. Variant 10 is opened last; tests that need variant 9
    // open it themselves.
    void SetUp() override {
        open("qv_reg_");
        fs::create_directories(dir_ / "instance");
        temba::filtryDostepu() = temba::FILTRYDOSTEPU{};
        temba::parametryRaportu().KONTEKST = "REJ_DOK";
        auto& g = glo();
        g.ID_MAGAZYNU = 1;
        g.ZAKRESOPIS = "01.03.2026 - 31.03.2026";
        g.CUINSTANCE = (dir_ / "instance").string();
        g.LOCALPATH = (dir_ / "instance").string();
        g.ILOSCKOPII = 1;
        g.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = "Wydrukowano z programu Tovarix";
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        vorrun::INICJUJWARIANT(10, 0);
    }

    // Where a test switches to another variant with INICJUJWARIANT, it sets its values again
    // afterwards, since it cannot count on those given to the previous one.
    void set(const char* key, const std::string& value) {
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }

    // Runs a register; returns its response.
    int run(RodzajRejestru rodzaj, const std::string& script = {},
            framework::TextModePrinter* text = nullptr) {
        // A new screen for each run, kept in the member so that transcriptHas() can still read it
        // after the scopes below have ended.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        // The three scopes last until run() returns, so the register must do all its work inside
        // the call. The same previewer serves each run and its showings pile up, which is why the
        // readers take back().
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        switch (rodzaj) {
            case RodzajRejestru::SprzedazNonMp:
                RejestrSprzedazyNONMP_Rap(1, text);
                break;
            case RodzajRejestru::SprzedazMp:
                RejestrSprzedazyMP_Rap(1, text);
                break;
            case RodzajRejestru::ZakupNonMp:
                RejestrZakupuNONMP_Rap(1, text);
                break;
            case RodzajRejestru::ZakupMp:
                RejestrZakupuMP_Rap(1, text);
                break;
        }
        // A scripted answer that nobody asked for is left over and fails the test. Passing "answer
        // Ok" therefore also asserts that a message came up. EXPECT is used so that the response
        // is still returned.
        EXPECT_EQ(screen_->remaining(), 0u);
        // The register functions leave their result in this global. The tests compare it with
        // RequestCancelled to see that a run was stopped.
        return temba::GLOBALRESPONSE;
    }

    // The texts of the last previewed run: control -> every text in print order.
    std::map<std::string, std::vector<std::string>> texts() const {
        // Texts of one control are collected across all pages, so for a control printed once per
        // entry the index is the entry number: in the totals test NETTOA1 at 1 belongs to the
        // second document, FV 1.
        std::map<std::string, std::vector<std::string>> out;
        // A cancelled run leaves no showing, and back() on an empty list would be undefined.
        if (previewer_.showings().empty()) {
            return out;
        }
        for (const auto& page : previewer_.showings().back().pages) {
            for (const auto& t : page) {
                out[t.control].push_back(t.text);
            }
        }
        return out;
    }

    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        // A local copy is needed because operator[] is not available on a const map. It also turns
        // a control that was never printed into an empty list, so a register without entries gives
        // {} rather than an error.
        auto all = texts();
        for (std::string t : all["NUMERDOWODU"]) {
            // Printed texts may be padded on the right; without the trim "FV 1" would not equal
            // the expected number.
            while (!t.empty() && t.back() == ' ') {
                t.pop_back();
            }
            out.push_back(t);
        }
        return out;
    }

    // x of the first item of a control in the page log.
    int logX(const std::string& control) const {
        // Reads only the first page of the latest showing. There must be one, as back() and
        // front() are not guarded; call this after a run that previewed.
        std::istringstream log(previewer_.showings().back().logs.front());
        std::string line;
        while (std::getline(log, line)) {
            std::vector<std::string> parts;
            std::stringstream fields(line);
            std::string part;
            // The fields are band, control, text or shape mark, then the coordinates. An empty
            // field in the middle still yields an element, so the coordinates stay at index 3 for
            // a control that printed nothing.
            while (std::getline(fields, part, '|')) {
                parts.push_back(part);
            }
            if (parts.size() >= 4 && parts[1] == control) {
                // The coordinates are separated by commas and x comes first, so the part before
                // the first comma is enough.
                return std::stoi(parts[3].substr(0, parts[3].find(',')));
            }
        }
        // ASSERT macros return void and cannot be used in a function that returns int, so the
        // failure is recorded and -1 goes back to the caller, whose own comparison will usually
        // fail as well.
        ADD_FAILURE() << "no " << control << " in the page log";
        return -1;
    }

    // Looks through the screen of the latest run only; run() must have been called first, as
    // screen_ is null until then.
    bool transcriptHas(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
    // Held by pointer because its directory is known only in SetUp.
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

// Turns a printed amount back into a number: "1 234,50" loses its space, the comma becomes a dot,
// and the result is 1234.5. A blank field counts as 0, which is how the empty rate columns of KOR
// 6 are compared. Text that does not begin with a number makes stod throw.
double printed(std::string text) {
    std::string plain;
    for (char c : text) {
        if (c == ',') {
            plain += '.';
        } else if (c != ' ') {
            plain += c;
        }
    }
    return plain.empty() ? 0.0 : std::stod(plain);
}

using Numbers = std::vector<std::string>;

// One row of the table below: the variant values to set, where the report is started from, and the
// document numbers expected in print order.
struct Case {
    const char* name;
    RodzajRejestru rodzaj;
    std::vector<std::pair<const char*, const char*>> variant;
    Numbers expected;
    const char* kontekst = "REJ_DOK";
    // Used only when kontekst is not REJ_DOK. The pattern keeps FV and FZUE numbers and drops PR 5
    // and KOR 6, which is why these two are missing from the list cases.
    const char* filtr = "DOKH:NUMER like 'F%'";
    // Numbers sort as text, so the list case expects "FV 12" before "FV 2".
    const char* order = "DOKH:NUMER";
};

class RegisterCaseTest : public RegisterFixture, public ::testing::WithParamInterface<Case> {};

// Applies the variant values over those of SetUp, runs the register and compares the numbers
// including their order. Catalogue runs are expected by issue date: FV 3, issued at S - 2, comes
// before FV 1 at S + 1 although both were sold on the same day.
TEST_P(RegisterCaseTest, PrintsTheDocumentsOfTheCase) {
    const Case& c = GetParam();
    for (const auto& [key, value] : c.variant) {
        set(key, value);
    }
    temba::parametryRaportu().KONTEKST = c.kontekst;
    // For the catalogue the filter and order of the case are not passed on, so the defaults in
    // Case do no harm there.
    if (std::string(c.kontekst) != "REJ_DOK") {
        temba::parametryRaportu().FILTR = c.filtr;
        temba::parametryRaportu().ORDER = c.order;
    }
    run(c.rodzaj);
    // Also demanded of the case that expects no documents: a register that selects nothing is
    // still previewed, unlike a cancelled one.
    ASSERT_EQ(previewer_.showings().size(), 1u);
    EXPECT_EQ(numbers(), c.expected);
}

const RodzajRejestru kSNon = RodzajRejestru::SprzedazNonMp;
const RodzajRejestru kSMp = RodzajRejestru::SprzedazMp;
const RodzajRejestru kZNon = RodzajRejestru::ZakupNonMp;
const RodzajRejestru kZMp = RodzajRejestru::ZakupMp;

INSTANTIATE_TEST_SUITE_P(
    Registers, RegisterCaseTest,
    ::testing::Values(
        // Mode 3 by sale date (FV 3 in, FV 4 out); FV 2 without positions enters; FZUE by its
        // type; the other company, warehouse 3, February and mode 1 stay out.
        Case{"salesCatalogue", kSNon, {}, {"FV 3", "FV 1", "FV 2", "PR 5", "KOR 6", "FZUE 11"}},
        Case{"salesAllWarehouses",
             kSNon,
             {{"Magazyny", "1"}},
             {"FV 3", "FV 1", "FV 2", "PR 5", "KOR 6", "FV 8", "FZUE 11"}},
        Case{"salesWithoutCorrections",
             kSNon,
             {{"KOREKTY", "1"}},
             {"FV 3", "FV 1", "FV 2", "PR 5", "FZUE 11"}},
        Case{"salesWithoutFiscalised",
             kSNon,
             {{"DokumentyFiskalizowane", "1"}},
             {"FV 3", "FV 1", "FV 2", "KOR 6", "FZUE 11"}},
        Case{"salesOneContractor",
             kSNon,
             {{"Dostawca", "1"}, {"IdKontrahenta", "101"}},
             {"FV 3", "FV 1"}},
        Case{"salesContractorNotANumber",
             kSNon,
             {{"Dostawca", "1"}, {"IdKontrahenta", "101 or 1=1"}},
             {}},
        Case{"salesClassification",
             kSNon,
             {{"Dostawca", "2"}, {"IdGrupy", "11"}},
             {"FV 3", "FV 1", "PR 5", "FZUE 11"}},
        Case{"salesPriceGroup",
             kSNon,
             {{"Dostawca", "3"}, {"IdGrupy", "22"}},
             {"FV 2", "PR 5", "KOR 6", "FZUE 11"}},
        // Started from a list: its filter and order, whatever the dates.
        Case{
            "salesList",
            kSNon,
            {},
            {"FV 1", "FV 12", "FV 13", "FV 14", "FV 15", "FV 2", "FV 3", "FV 4", "FV 9", "FZUE 11"},
            "ListaDH"},
        // A list order that does not tell the documents apart still keeps each document's
        // rows together: FV 1 with its three codes is one entry.
        Case{"salesListByContractor",
             kSNon,
             {},
             {"FV 1", "FV 3", "FV 9"},
             "ListaDH",
             "DOKH:ID_KONTRAHENTA=101",
             "DOKH:ID_KONTRAHENTA"},
        // Cash method: FV 12 paid in March, FV 15 at its 90th day in March; FV 13 paid in March
        // but older than 91 days, FV 14 settled before March, the March invoices unpaid (no
        // entry); the list's filter is not used.
        Case{"salesCashMethod", kSMp, {}, {"FV 15", "FV 12"}},
        Case{"salesCashMethodFromList", kSMp, {}, {"FV 12", "FV 15"}, "ListaDH"},
        // Purchases: received in March (FZ 21), settled cash-method document received 40 days
        // before (FZ 22), unsettled at 91 days (FZ 23) but not at 90 (FZ 24); FZ 25 received
        // 92 days before; FZ 26 settled in March but not cash-method; FZ 28 a correction.
        Case{"purchaseCatalogue", kZNon, {}, {"FZ 23", "FZ 22", "FZUE 11", "FZ 21", "FZ 28"}},
        Case{"purchaseWithoutCorrections",
             kZNon,
             {{"KOREKTY", "1"}},
             {"FZ 23", "FZ 22", "FZUE 11", "FZ 21"}},
        Case{"purchaseSupplier", kZNon, {{"Dostawca", "1"}, {"IdKontrahenta", "105"}}, {"FZ 28"}},
        // By the last settlement: FZ 27 is not marked settled.
        Case{"purchaseCashMethod", kZMp, {}, {"FZ 25", "FZ 22", "FZ 26"}},
        Case{"purchaseCashMethodGroup",
             kZMp,
             {{"Dostawca", "3"}, {"IdGrupy", "21"}},
             {"FZ 25", "FZ 22", "FZ 26"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With Dostawca 1 and IdKontrahenta -1 the contractors come from marks instead of a single id. The
// two kept sets hold different contractors, so taking the wrong set would print other documents:
// 102 has FV 2 and KOR 6 among the sales, 105 has FZ 28 among the purchases.
TEST_F(RegisterFixture, MarkedContractorsAreRestoredFromTheKeptSet) {
    vorrun::ZAZNACZSQL(10120, 102);
    vorrun::ZAZNACZSQL(9120, 105);
    set("Dostawca", "1");
    set("IdKontrahenta", "-1");
    run(RodzajRejestru::SprzedazNonMp);
    EXPECT_EQ(numbers(), (Numbers{"FV 2", "KOR 6"}));
    // The mark was put into set 10120 only, so finding one in set 120 shows that the run copied it
    // over.
    EXPECT_EQ(vorrun::ILEZAZNACZONYCH(120), 1);
    auto t = texts();
    bool described = false;
    for (const auto& v : t["WARTOSCI"]) {
        described = described || v.find("Zaznaczeni kontrahenci (1)") != std::string::npos;
    }
    EXPECT_TRUE(described);
    // The second half starts variant 9, to which the marks in 9120 belong, and has to select the
    // marked contractors anew.
    vorrun::INICJUJWARIANT(9, 0);
    set("Dostawca", "1");
    set("IdKontrahenta", "-1");
    run(RodzajRejestru::ZakupNonMp);
    EXPECT_EQ(numbers(), (Numbers{"FZ 28"}));
}

// The totals, the rate columns and the payment-form rows from the fixture's VAT rows.
TEST_F(RegisterFixture, TotalsRateColumnsAndPaymentFormsAddEachDocumentOnce) {
    set("StawkiVat", "2");
    set("Stawki", "23,8,5");
    set("FormyPlatnosci", "1");
    set("DrukujFormePlatnosci", "1");
    // The answer is for the warning checked at the end of the test: code 22 of KOR 6 is not among
    // the chosen rates.
    run(RodzajRejestru::SprzedazNonMp, "answer Ok\n");
    auto t = texts();
    // FV 3, FV 1 (three codes, one entry), FV 2, PR 5, KOR 6, FZUE 11.
    const std::set<int> selected = {3, 1, 2, 5, 6, 11};
    double net = 0, gross = 0;
    std::map<std::string, double> rateNet, rateVat;
    std::map<std::string, double> formNet;
    std::map<int, std::string> forms;
    for (const Doc& d : docs()) {
        forms[d.id] = d.form;
    }
    // By these rows the net is 810 and the gross 985.3. The three rate columns hold 750, 50 and
    // 20, together 820; the difference of 10 is the -10 of KOR 6, which has no column.
    for (const Vat& v : vats()) {
        if (selected.count(v.document)) {
            net += v.net;
            gross += v.net + v.vat;
            rateNet[v.code] += v.net;
            rateVat[v.code] += v.vat;
            formNet[forms[v.document]] += v.net;
        }
    }
    // Six entries come from eight VAT rows. Printing one entry per row, or adding a document's
    // header value for each of its rows, would show up here or in the totals.
    ASSERT_EQ(t["NUMERDOWODU"].size(), 6u);
    EXPECT_NEAR(printed(t["S_NETTO"].at(0)), net, 0.001);
    EXPECT_NEAR(printed(t["S_BRUTTO"].at(0)), gross, 0.001);
    EXPECT_NEAR(printed(t["S_VAT"].at(0)), gross - net, 0.001);
    // In the same order as the Stawki value, because that order decides the column numbers:
    // SNETTOA1 is 23, SNETTOA2 is 8, SNETTOA3 is 5.
    const char* codes[] = {"23", "8", "5"};
    for (int i = 0; i < 3; ++i) {
        const std::string nr = std::to_string(i + 1);
        EXPECT_NEAR(printed(t["SNETTOA" + nr].at(0)), rateNet[codes[i]], 0.001) << codes[i];
        EXPECT_NEAR(printed(t["SVATA" + nr].at(0)), rateVat[codes[i]], 0.001) << codes[i];
    }
    // FV 1 is the second entry: its three codes in their columns.
    EXPECT_NEAR(printed(t["NETTOA1"].at(1)), 100, 0.001);
    EXPECT_NEAR(printed(t["NETTOA2"].at(1)), 50, 0.001);
    EXPECT_NEAR(printed(t["VATA3"].at(1)), 1, 0.001);
    // The unknown code 22 of KOR 6 fills no column but counts in the entry.
    EXPECT_NEAR(printed(t["WARTOSCNETTO"].at(4)), -10, 0.001);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(printed(t["NETTOA" + std::to_string(i)].at(4)), 0, 0.001);
    }
    // Payment forms in the order they first appear.
    ASSERT_EQ(t["QS_FORMA"].size(), 2u);
    // Only the first seven characters are compared, so padding after the name does not matter.
    EXPECT_EQ(t["QS_FORMA"][0].substr(0, 7), "przelew");
    // Transfers add up to 10 + 170 - 10 + 400 = 570 and cash to 200 + 40 = 240, together again
    // 810.
    EXPECT_NEAR(printed(t["QS_NETTO"][0]), formNet["przelew"], 0.001);
    EXPECT_NEAR(printed(t["QS_NETTO"][1]), formNet["gotówka"], 0.001);
    // Margin of FV 1: (170 - 100) / 170.
    EXPECT_NEAR(printed(t["MARZA"].at(1)), 41.18, 0.001);
    EXPECT_TRUE(transcriptHas("inne niż wybrane w wariancie wydruku"));
}

// An entry of the cash-method register carries the share that falls into the period rather than
// the document's full value. The share is payment divided by gross, 615 / 1230 = 0.5, and applies
// alike to net, VAT, gross and the rate columns.
TEST_F(RegisterFixture, CashMethodTakesThePeriodsPart) {
    set("StawkiVat", "1");
    run(RodzajRejestru::SprzedazMp, "answer Ok\n");
    auto t = texts();
    ASSERT_EQ(numbers(), (Numbers{"FV 15", "FV 12"}));
    // FV 15: unpaid at its 90th day, the whole amount.
    EXPECT_NEAR(printed(t["WARTOSCNETTO"].at(0)), 100, 0.001);
    // FV 12: 615 of 1230 paid in March gives half of each amount.
    EXPECT_NEAR(printed(t["WARTOSCNETTO"].at(1)), 500, 0.001);
    EXPECT_NEAR(printed(t["WARTOSCVAT"].at(1)), 115, 0.001);
    EXPECT_NEAR(printed(t["WARTOSCBRUTTO"].at(1)), 615, 0.001);
    EXPECT_NEAR(printed(t["NETTOA1"].at(1)), 500, 0.001);
    // The total must follow the printed shares: 100 + 500 = 600, where the full documents would
    // give 1100.
    double net = 0;
    for (const auto& v : t["WARTOSCNETTO"]) {
        net += printed(v);
    }
    EXPECT_NEAR(printed(t["S_NETTO"].at(0)), net, 0.001);
}

TEST_F(RegisterFixture, EmptyRateListWarnsAndPrintsNothing) {
    set("StawkiVat", "2");
    // StawkiVat 2 takes its rates from Stawki, which is left unset here; the run must stop with
    // the message before anything is previewed.
    EXPECT_EQ(run(RodzajRejestru::ZakupMp, "answer Ok\n"), temba::RequestCancelled);
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(transcriptHas("Proszę wpisać stawki vat w wariancie wydruku!"));
}

TEST_F(RegisterFixture, PurchasePriceRightRefusedPrintsNothing) {
    // The update has no condition, so no user remains administrator, and the row below then
    // refuses the right to user 7. Both have to be in place before run().
    db_->execute("update UZYTKOWNIK set ADMINISTRATOR = 0");
    db_->execute(
        "insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0)");
    EXPECT_EQ(run(RodzajRejestru::ZakupNonMp, "answer Ok\n"), temba::RequestCancelled);
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(transcriptHas("Brak uprawnień na oglądanie cen zakupu!"));
}

TEST_F(RegisterFixture, RateColumnsLayoutSummaryShiftAndPortrait) {
    set("StawkiVat", "1");  // 23, 8, 5, 0; the correction's 22 warns
    run(RodzajRejestru::SprzedazNonMp, "answer Ok\n");
    // Positions are compared relative to the title, so the page margin cancels out. The value is
    // kept for the second run, which prints on the same layout.
    const int body = logX("TYTUL");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(logX("STAWKA_C" + std::to_string(i)) - body, 6200 + 760 * (i - 1));
    }
    // The margin column follows four rate columns although the loop checks three: 6200 + 3040 =
    // 9240. The fourth is the 0 rate, which no document uses.
    EXPECT_EQ(logX("MARZA_C") - body, 6200 + 760 * 4);
    // Remembered before the next run, because logX() reads only the latest showing.
    const int netto = logX("NETTO_C");

    set("FormyPlatnosci", "2");
    run(RodzajRejestru::SprzedazNonMp, "answer Ok\n");
    // The summary drops the document rows and moves the amount columns 1500 to the left, so the
    // first rate column lands at 4700.
    EXPECT_EQ(logX("NETTO_C"), netto - 1500);
    EXPECT_EQ(logX("STAWKA_C1") - body, 6200 - 1500);
    EXPECT_TRUE(texts()["NUMERDOWODU"].empty());
    EXPECT_FALSE(texts()["QS_FORMA"].empty());

    vorrun::INICJUJWARIANT(9, 0);
    set("StawkiVat", "1");
    set("Orientacja", "1");
    run(RodzajRejestru::ZakupNonMp, "answer Ok\n");
    // Upright paper has its own start and a narrower step: 6885, 7585, 8285. The title position is
    // read again here, since the page is a different one.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(logX("STAWKA_C" + std::to_string(i)) - logX("TYTUL"), 6885 + 700 * (i - 1));
    }
    const auto& settings = previewer_.showings().back();
    EXPECT_NE(settings.logs.front().find("WYDRUKOWANO"), std::string::npos);
    EXPECT_EQ(logX("DATAWYDRUKU") - logX("TYTUL"), 9450 - 3500);
    // The title rule loses 3500 of its width.
    const std::string& log = previewer_.showings().back().logs.front();
    EXPECT_NE(log.find("LINIATYTULU|[line]|"), std::string::npos);
    // 19 is the length of the search text "LINIATYTULU|[line]|", so the rest begins with the four
    // coordinates.
    const std::string rule = log.substr(log.find("LINIATYTULU|[line]|") + 19);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Without all four numbers the width below would be computed from the zeros set above, hence
    // ASSERT.
    ASSERT_EQ(std::sscanf(rule.c_str(), "%d,%d,%d,%d", &x1, &y1, &x2, &y2), 4);
    EXPECT_EQ(x2 - x1, 10938 - 3500);
}

// The value 1 in DRUKUJTEKSTOWO still goes through the previewer but changes the look of the sales
// register. It stays set for the second run, which shows that the cash-method register ignores
// this restyling.
TEST_F(RegisterFixture, FastPrintoutRestylesTheStandardSalesRegister) {
    glo().DRUKUJTEKSTOWO = 1;
    run(RodzajRejestru::SprzedazNonMp);
    const std::string& log = previewer_.showings().back().logs.front();
    EXPECT_EQ(log.find("POZYCJAA|POZLN1|[line]"), std::string::npos);  // vertical rules hidden
    // No box may remain on the whole first page, whichever band it belongs to.
    EXPECT_EQ(log.find("[box]"), std::string::npos);
    EXPECT_NE(log.find("KRAWEDZ"), std::string::npos);
    EXPECT_EQ(log.find("STOPKA|TEKSTSTOPKI"), std::string::npos);
    // The cash-method register keeps its rules and boxes.
    run(RodzajRejestru::SprzedazMp);
    EXPECT_NE(previewer_.showings().back().logs.front().find("[box]"), std::string::npos);
}

// A text printer handed to the register receives the bands in print order instead of drawn pages.
// The test compares band name and flags only and leaves out the sizes between them, so it survives
// a change of band height.
TEST_F(RegisterFixture, TextModeHandsEveryBandWithItsFlags) {
    framework::testing::RecordingTextPrinter text;
    glo().DRUKUJTEKSTOWO = 2;
    run(RodzajRejestru::SprzedazNonMp, "", &text);
    // ASSERT guards the fixed indexes 0 to 4 below.
    ASSERT_GE(text.calls.size(), 5u);
    EXPECT_EQ(text.calls[0], "INICJUJ");
    EXPECT_EQ(text.calls[1].substr(0, 26), "ANALIZUJ NAGLOWEKRAPORTUA ");
    // Takes everything after the last space of the recorded call. The report header gives "11",
    // its two flags written together, while a band with a single flag gives one digit.
    auto flags = [](const std::string& call) { return call.substr(call.rfind(' ') + 1); };
    EXPECT_EQ(flags(text.calls[1]), "11");
    EXPECT_EQ(text.calls[2].substr(0, 31), "ANALIZUJ INFORMACJANAGLOWKOWAA ");
    EXPECT_EQ(flags(text.calls[2]), "11");
    EXPECT_EQ(text.calls[3].substr(0, 19), "ANALIZUJ NAGLOWEKA ");
    EXPECT_EQ(flags(text.calls[3]), "1");
    EXPECT_EQ(text.calls[4].substr(0, 18), "ANALIZUJ POZYCJAA ");
    EXPECT_EQ(flags(text.calls[4]), "0");
    EXPECT_EQ(text.calls.back().substr(0, 4), "VIEW");
}

// Through the TEXPRIN stand-in, as the dispatcher runs them: the bands of the purchase register
// with their flags, then the text shown.
TEST_F(RegisterFixture, TextModeThroughTheTexprinStandIn) {
    vorrun::INICJUJWARIANT(9, 0);
    glo().DRUKUJTEKSTOWO = 2;
    // The call log is shared by the whole process, so calls of earlier tests would otherwise come
    // first and break the check of calls.front().
    siblings::clearSiblingCalls();
    screen_ = std::make_shared<win::ScriptedScreen>("");
    {
        // The same setup as in run(), repeated because this test enters through REJESTRZAKUPU_RAP,
        // which chooses the purchase register itself.
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        REJESTRZAKUPU_RAP(1, &framework::texprinPrinter());
    }
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    // Keeps the band calls only, so that the opening and closing calls do not shift the indexes.
    // In the expected texts the flags follow the two sizes: "1,1" for the headers, "1" for the
    // column header, "0" for the entries and the summary.
    std::vector<std::string> bands;
    for (const std::string& call : calls) {
        if (call.starts_with("ANALIZUJRAPORTTXT(")) {
            bands.push_back(call);
        }
    }
    ASSERT_GE(bands.size(), 4u);
    EXPECT_EQ(calls.front(), "INICJUJRAPORTTXT()");
    EXPECT_EQ(bands[0], "ANALIZUJRAPORTTXT(NAGLOWEKRAPORTUA,100,420,1,1)");
    EXPECT_EQ(bands[1], "ANALIZUJRAPORTTXT(INFORMACJANAGLOWKOWAA,100,200,1,1)");
    EXPECT_EQ(bands[2], "ANALIZUJRAPORTTXT(NAGLOWEKA,100,540,1)");
    EXPECT_EQ(bands[3], "ANALIZUJRAPORTTXT(POZYCJAA,100,313,0)");
    EXPECT_EQ(bands.back(), "ANALIZUJRAPORTTXT(PODSUMOWANIEA,100,313,0)");
    EXPECT_TRUE(calls.back().starts_with("VIEWRAPORTTXT("));
}

// The NIP is appended to a global text that the second run finds already extended, so adding it
// blindly would print it twice. Sales and purchase registers are mixed to show that the check
// holds across them.
TEST_F(RegisterFixture, FooterGetsTheCompanyNipOnceOverTwoRuns) {
    run(RodzajRejestru::SprzedazNonMp);
    run(RodzajRejestru::ZakupMp);
    const std::string footer = glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY;
    EXPECT_EQ(footer, "Wydrukowano z programu Tovarix NIP firmy 1103712600");
    EXPECT_EQ(texts()["TEKSTSTOPKI"].at(0), footer);
    // The subject, by contrast, is replaced by each run and names the latest register.
    EXPECT_EQ(glo().SUBJECT, "Rejestr zakupu VAT");
}

TEST_F(RegisterFixture, NoDocumentPrintsTheTotalWithZeros) {
    // Dates far from those in the fixture, set after SetUp so that they win. toDayNumber returns
    // an optional; it can be dereferenced directly because both dates exist.
    glo().DATA_OD = *toDayNumber(2020, 1, 1);
    glo().DATA_DO = *toDayNumber(2020, 1, 31);
    run(RodzajRejestru::SprzedazNonMp);
    auto t = texts();
    EXPECT_TRUE(t["NUMERDOWODU"].empty());
    // The summary band is printed exactly once even without entries, and its amounts read as 0.
    ASSERT_EQ(t["S_NETTO"].size(), 1u);
    EXPECT_NEAR(printed(t["S_NETTO"][0]), 0, 0.001);
}

}  // namespace
}  // namespace qv::registers
