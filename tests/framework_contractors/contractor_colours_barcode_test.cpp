// Row colours, the status display and the barcode entries of the contractor list, on the
// embedded database with a scripted user: the colour table, the lookup with its apostrophes
// doubled, F11 through the barcode window, the scanner's event with its five reads and the
// correction loop, and the scanner handed back when a list closes.

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "framework/contractors/contractor_colours.h"
#include "platform/vorrun/list_columns.h"
#include "tests/framework_contractors/list_steps_fixture.h"

namespace qv::framework {
namespace {

using testing::kUser;

class ContractorColours : public testing::ListStepsTest {
  protected:
    // Stands the list on the found contractor: here the ids it stood on.
    StandOnContractor recordStand() {
        return [this] { stoodOn.push_back(temba::kontrahent().ID_KONTRAHENTA); };
    }
    std::vector<double> stoodOn;
};

TEST_F(ContractorColours, FirstMatchingLineOfTheTableColoursTheRow) {
    struct Case {
        const char* what;
        RowState state;
        RowColours expected;
    };
    const Case cases[] = {
        {"edited by the user, even blocked", {kUser, 1, 1}, {0x0000FF, -1, 0x0000FF, -1}},
        {"edited by another user", {9, 0, 0}, {0xFF0000, -1, 0xFF8000, -1}},
        {"edited by another user, blocked", {9, 1, 0}, {0xFF0000, -1, 0xFF8000, -1}},
        {"blocked", {0, 1, 0}, {0x808080, -1, 0, 0x808080}},
        {"blocking set only", {0, 0, 1}, {0x808080, -1, 0, 0x808080}},
        {"free (semaphore below 0)", {-1, 0, 0}, {-1, -1, -1, -1}},
        {"free", {0, 0, 0}, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowColours(c.state, kUser), c.expected);
    }
    win::Row row(24, win::Cell("x"));
    row[5].foreground = 0x123456;
    applyRowColours(row, rowColours({9, 0, 0}, kUser));
    for (const win::Cell& cell : row) {
        EXPECT_EQ(cell.foreground, 0xFF0000);
        EXPECT_EQ(cell.selectedForeground, 0xFF8000);
        EXPECT_EQ(cell.background, -1);
        EXPECT_EQ(cell.selectedBackground, -1);
    }
}

TEST_F(ContractorColours, StatusDisplayShowsTheRowsState) {
    temba::KONTRAHENT k;
    k.SEMAFOR = 9;
    k.FLAGA_STANU = 3;
    showContractorStatus(k);
    const vorrun::DocumentStatus shown = vorrun::shownDocumentStatus();
    EXPECT_EQ(shown.kind, "Kontrahent");
    EXPECT_EQ(shown.semaphore, 9);
    EXPECT_EQ(shown.state, 3);
    EXPECT_EQ(shown.option1, 0);
    EXPECT_EQ(shown.option2, 0);
}

TEST_F(ContractorColours, LookupDoublesApostrophesAndStaysInTheCompany) {
    EXPECT_EQ(kodKreskowySql(1, "AB'12"),
              "select id_kontrahenta from kontrahent where ID_FIRMY=1 and KOD_KRESKOWY='AB''12'");
    EXPECT_TRUE(findBarcode("AB'12", recordStand()));
    EXPECT_TRUE(findBarcode("590123", recordStand()));  // company 2 has it too
    EXPECT_FALSE(findBarcode("' or 1=1 --", recordStand()));
    EXPECT_EQ(stoodOn, (std::vector<double>{32, 30}));
    db::setCurrentConnection(nullptr);  // a lookup that cannot run finds nothing
    EXPECT_FALSE(findBarcode("590123", recordStand()));
}

TEST_F(ContractorColours, F11EntersACodeInTheBarcodeWindow) {
    struct Case {
        const char* script;
        BarcodeEntry expected;
        std::vector<double> stoodOn;
        const char* told;
    };
    const Case cases[] = {
        {"window \"Kod kreskowy\"\ntype ?Kod 590124\npress ?OK", BarcodeEntry::Found, {31}, ""},
        {"window \"Kod kreskowy\"\ntype ?Kod 000\npress ?OK\nanswer",
         BarcodeEntry::NotFound,
         {},
         "Kontrahent o wprowadzonym kodzie kreskowym 000 nie został znaleziony!"},
        {"window \"Kod kreskowy\"\ntype ?Kod 590124\npress ?Anuluj",
         BarcodeEntry::NotEntered,
         {},
         ""},
        {"window \"Kod kreskowy\"\npress ?OK", BarcodeEntry::NotEntered, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        stoodOn.clear();
        BarcodeEntry entry{};
        run(c.script, [&] { entry = wprowadzKodKreskowy(recordStand()); });
        EXPECT_EQ(entry, c.expected);
        EXPECT_EQ(stoodOn, c.stoodOn);
        EXPECT_EQ(boxes(), *c.told ? 1 : 0);
        if (*c.told) {
            EXPECT_TRUE(told(c.told));
        }
    }
    EXPECT_EQ(siblings::siblingCallTexts("MERVANT").front(), "OKNOKODUKRESKOWEGO(,1)");
}

// A list window on this thread that holds the scanner and handles its event.
class ScannerTest : public ContractorColours {
  protected:
    // Scans (after some empty reads), then lets the window take the event.
    bool scanned(const std::string& code, int emptyReads, const std::string& script) {
        bool result = false;
        run(script, [&] {
            win::Window window("Kontrahenci");
            window.add(win::Kind::List, "?Browse");
            ScannerClaim claim;
            window.open();
            EXPECT_TRUE(siblings::scanBarcode(code, emptyReads));
            while (window.accept()) {
                if (window.event().code == siblings::kBarcodeEvent) {
                    result = zdarzenieSkanera(recordStand());
                    window.close();
                }
            }
        });
        return result;
    }
    std::vector<std::string> scannerCalls() { return siblings::siblingCallTexts("VRSCAN"); }
};

TEST_F(ScannerTest, FiveReadsAtMost) {
    EXPECT_TRUE(scanned("590124", 4, ""));
    EXPECT_EQ(stoodOn, (std::vector<double>{31}));
    EXPECT_EQ(scannerCalls().size(), 1u + 5u + 1u);  // claimed, five reads, handed back

    siblings::clearSiblingCalls();
    EXPECT_FALSE(scanned("590124", 5, ""));
    EXPECT_EQ(stoodOn.size(), 1u);
    EXPECT_EQ(scannerCalls(), (std::vector<std::string>{
                                  "SETTHREADBARCODE(" + std::to_string(win::currentThread()) + ")",
                                  "GETBARCODE()", "GETBARCODE()", "GETBARCODE()", "GETBARCODE()",
                                  "GETBARCODE()", "SETTHREADBARCODE(0)"}));
    EXPECT_TRUE(siblings::siblingCallTexts("MERVANT").empty());
    siblings::clearScanner();             // the code after the five empty reads was never fetched
    EXPECT_FALSE(scanned("   ", 0, ""));  // an empty code: nothing more
    EXPECT_TRUE(siblings::siblingCallTexts("MERVANT").empty());
}

TEST_F(ScannerTest, UnknownCodeGoesToTheBarcodeWindowUntilFoundOrGivenUp) {
    // Corrected twice: the window shows the code to correct, the second correction is found.
    EXPECT_TRUE(scanned("59012x", 0,
                        "window \"Kod kreskowy\"\ntype ?Kod 59012y\npress ?OK\n"
                        "window \"Kod kreskowy\"\ntype ?Kod AB'12\npress ?OK"));
    EXPECT_EQ(stoodOn, (std::vector<double>{32}));
    EXPECT_EQ(
        siblings::siblingCallTexts("MERVANT"),
        (std::vector<std::string>{"OKNOKODUKRESKOWEGO(59012x,0)", "OKNOKODUKRESKOWEGO(59012y,0)"}));
    EXPECT_EQ(boxes(), 0);  // no message, no choice

    siblings::clearSiblingCalls();
    EXPECT_FALSE(scanned("59012x", 0, "window \"Kod kreskowy\"\npress ?Anuluj"));
    EXPECT_EQ(stoodOn.size(), 1u);
}

TEST_F(ScannerTest, ClosingListHandsTheScannerBack) {
    const std::int32_t mine = win::currentThread();
    std::optional<ScannerClaim> first;
    first.emplace();
    EXPECT_EQ(siblings::barcodeThread(), mine);
    {
        // A list opened on another thread takes the scanner; closed, it comes back here.
        std::optional<ScannerClaim> second;
        std::int32_t other = 0;
        std::thread([&] {
            second.emplace();
            other = win::currentThread();
        }).join();
        EXPECT_EQ(siblings::barcodeThread(), other);
        second.reset();
        EXPECT_EQ(siblings::barcodeThread(), mine);
    }
    {
        // Closed out of order: the list opened last keeps it.
        std::optional<ScannerClaim> second;
        std::int32_t other = 0;
        std::thread([&] {
            second.emplace();
            other = win::currentThread();
        }).join();
        first.reset();
        EXPECT_EQ(siblings::barcodeThread(), other);
        second.reset();
    }
    EXPECT_EQ(siblings::barcodeThread(), 0);  // no list open: no thread receives the scans
}

}  // namespace
}  // namespace qv::framework
