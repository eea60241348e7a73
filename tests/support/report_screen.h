#pragma once
// What the report tests read of a run besides its pages: the scripted user who also notes the
// progress bar's last count, whether a text was shown, and the detail bands the pages printed.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/report/page.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/runtime/windows/window.h"

namespace qv::testing {

// The scripted user, who also notes the progress bar's last count ("done/to do") when the
// progress window closes.
class CountingScreen final : public win::ScriptedScreen {
  public:
    using ScriptedScreen::ScriptedScreen;
    void closed(const win::Window& window) override {
        if (const int bar = window.find("?PROGRESS:THERMOMETER"); bar != 0) {
            const auto& extra = window.control(bar).extra;
            const auto count = extra.find("count");
            progress = count == extra.end() ? std::string() : count->second;
        }
        ScriptedScreen::closed(window);
    }
    std::string progress;
};

// Whether some line of the user's transcript holds the text.
inline bool transcriptHolds(const win::ScriptedScreen& screen, std::string_view text) {
    for (const std::string& line : screen.transcript()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The bands that printed a text, in order, one entry per print (a band printed twice in a row
// shows twice only when its texts begin again at its first control); the page band is left
// out.
inline std::vector<std::string> printedBands(const std::vector<report::Page>& pages,
                                             std::string_view pageBand) {
    std::vector<std::string> out;
    for (const report::Page& page : pages) {
        std::string last;
        for (const report::PageItem& item : page.items) {
            std::visit(
                [&](const auto& i) {
                    if (i.band != last && i.band != pageBand) {
                        out.push_back(i.band);
                    }
                    last = i.band;
                },
                item);
        }
    }
    return out;
}

}  // namespace qv::testing
