// The barcode stand-ins: MERVANT's barcode window (typed by the scripted user) and VRSCAN's
// scans, named thread and reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/mervant.h"
#include "platform/siblings/vrscan.h"

namespace qv::siblings {
namespace {

// Checks barcode entry by hand and by scanner. A table of Entry rows drives OKNOKODUKRESKOWEGO
// through scripted screens, comparing the answer, the code afterwards and the entry as first
// shown. The scanner test walks scanBarcode and GETBARCODE through their conditions in order: no
// thread named, a thread without a window, then an open window.
struct Entry {
    const char* what;
    std::string code;
    std::uint8_t fresh;
    const char* script;
    std::uint8_t answer;
    std::string after;
    std::string shown;  // the entry as the window opened
};

TEST(BarcodeWindow, TakesACodeOfAtMost29Characters) {
    // The limit counts characters, not bytes: the first four letters take 7 bytes in UTF-8, so 29
    // characters are those 7 bytes plus 25 sevens, which is the substr(0, 7 + 25) expected below.
    const std::string longCode = "ŻÓŁW" + std::string(30, '7');
    const Entry cases[] = {
        {"fresh: empty entry", "old", 1, "type ?Kod 590123\npress ?OK", 1, "590123", ""},
        {"to correct: the code shown", "59012x", 0, "press ?OK", 1, "59012x", "59012x"},
        {"cut to 29 characters", "", 1,
         "type ?Kod \"ŻÓŁW777777777777777777777777777777\"\npress ?OK", 1,
         longCode.substr(0, 7 + 25), ""},
        {"cancelled", "old", 1, "type ?Kod 1\npress ?Anuluj", 0, "old", ""},
        {"blank code", "old", 1, "type ?Kod \"  \"\npress ?OK", 0, "old", ""},
        {"closed", "old", 0, "close", 0, "old", "old"},
    };
    for (const Entry& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shown = "?";
        class Watching : public win::ScriptedScreen {
          public:
            Watching(std::string_view script, std::string& shown)
                : win::ScriptedScreen(script), shown_(shown) {}
            win::Input nextEvent(win::Window& window) override {
                // The entry is captured before the first scripted event can alter it. The mark "?"
                // means not yet captured; an empty string would not do, as a fresh window shows
                // just that.
                if (shown_ == "?") {
                    shown_ = window.value("?Kod");
                }
                return win::ScriptedScreen::nextEvent(window);
            }

          private:
            std::string& shown_;
        };
        auto screen =
            std::make_shared<Watching>(std::string("window \"Kod kreskowy\"\n") + c.script, shown);
        win::ScreenScope scope(screen);
        std::string code = c.code;
        EXPECT_EQ(OKNOKODUKRESKOWEGO(code, c.fresh), c.answer);
        EXPECT_EQ(code, c.after);
        EXPECT_EQ(shown, c.shown);
        // Nothing may be left over: the window must have consumed the whole script.
        EXPECT_EQ(screen->remaining(), 0u);
    }
}

TEST(Scanner, DeliversReadsToTheNamedThreadOnly) {
    clearScanner();
    clearSiblingCalls();
    EXPECT_FALSE(scanBarcode("590123")) << "no thread named";
    std::string code = "stays";
    EXPECT_EQ(GETBARCODE(code), 0) << "the scan was dropped";
    EXPECT_EQ(code, "stays");

    SETTHREADBARCODE(win::currentThread());
    EXPECT_EQ(barcodeThread(), win::currentThread());
    EXPECT_FALSE(scanBarcode("590123")) << "no window open on the thread";

    win::Window window("Kontrahenci");
    window.open();
    // With 1 as the second argument the first read finds nothing and the second delivers the code,
    // cut from 35 characters to 29.
    EXPECT_TRUE(scanBarcode(std::string(35, '1'), 1));
    EXPECT_EQ(GETBARCODE(code), 0);
    EXPECT_EQ(GETBARCODE(code), 1);
    EXPECT_EQ(code, std::string(29, '1'));
    window.close();
    clearScanner();
    EXPECT_EQ(barcodeThread(), 0);
}

}  // namespace
}  // namespace qv::siblings
