#pragma once
// A report's progress window drawn on a terminal: one line on standard error with the window's
// title, the rows done out of the rows to do and the per cent, redrawn in place (at most ten
// times a second) while the window works and cleared when it closes. Only a visible window
// with a running timer and a progress bar is drawn; when the stream is not a terminal nothing
// is ever written.

#include <chrono>
#include <string>

#include "platform/runtime/windows/window.h"

namespace qv::host {

class ProgressLine {
  public:
    // Draws on the file descriptor when it is a terminal.
    explicit ProgressLine(int fd);

    // The window is open and waits for its next event: drawn when it is a progress window and
    // the last drawing is at least a tenth of a second old.
    void show(const win::Window& window);
    // The window closed: its line is cleared.
    void closed(const win::Window& window);

    // The line a progress window shows ("Generating Report  1200/5000  24%"); empty for
    // another window.
    static std::string text(const win::Window& window);

  private:
    void write(const std::string& bytes) const;

    int fd_;
    bool terminal_;
    const win::Window* drawn_ = nullptr;  // the window whose line stands on the terminal
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace qv::host
