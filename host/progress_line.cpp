/*
 * Draws a working window's progress as a single terminal line that is overwritten in place. The
 * window's events drive it: show builds the text, cuts it to the terminal's width and writes it,
 * and closed wipes it. The two share the window last drawn, so that closing another window leaves
 * the line alone.
 */
#include "host/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace qv::host {
namespace {

constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr std::string_view kClearToEnd = "\x1b[K";

// The window's progress bar: a visible one, 0 when it has none.
int progressBar(const win::Window& window) {
    for (int feq : window.fields()) {
        if (window.control(feq).kind == win::Kind::Progress && window.visible(feq)) {
            return feq;
        }
    }
    return 0;
}

// With low 0, high 5000 and value 1200 this gives 120000 / 5000 = 24. An empty or reversed range
// gives 0 instead of a division by zero, and a value outside the range is held to 0 or 100.
long long percent(const win::Control& bar) {
    const long long span = static_cast<long long>(bar.high) - bar.low;
    if (span <= 0) {
        return 0;
    }
    const long long done = std::atoll(bar.value.c_str()) - bar.low;
    return std::clamp(done * 100 / span, 0LL, 100LL);
}

// The text cut to the terminal's width less one column, so that it never wraps; a character is
// taken as one column.
std::string fitted(std::string text, int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col < 2) {
        return text;
    }
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // falls between characters. At 80 columns the 80th character is where the text ends,
        // leaving 79.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && ++characters == size.ws_col) {
            text.resize(at);
            break;
        }
    }
    return text;
}

}  // namespace

ProgressLine::ProgressLine(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}

std::string ProgressLine::text(const win::Window& window) {
    if (!window.isOpen() || window.hidden() || window.timer() == 0) {
        return {};
    }
    const int bar = progressBar(window);
    if (bar == 0) {
        return {};
    }
    const win::Control& control = window.control(bar);
    std::string line = window.title();
    if (const auto count = control.extra.find("count"); count != control.extra.end()) {
        line.append("  ").append(count->second);
    }
    return line.append("  ").append(std::to_string(percent(control))).append("%");
}

void ProgressLine::show(const win::Window& window) {
    if (!terminal_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < kRedraw) {
        return;
    }
    const std::string line = text(window);
    // Leaves last_ alone, so a window that is not drawn does not delay the next one that is.
    if (line.empty()) {
        return;
    }
    std::string drawing(1, '\r');
    drawing.append(fitted(line, fd_)).append(kClearToEnd);
    write(drawing);
    drawn_ = &window;
    last_ = now;
}

void ProgressLine::closed(const win::Window& window) {
    // The pointer is only compared, never followed.
    if (drawn_ != &window) {
        return;
    }
    std::string clearing(1, '\r');
    write(clearing.append(kClearToEnd));
    drawn_ = nullptr;
}

void ProgressLine::write(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;  // a terminal that went away: the drawing is only a courtesy
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace qv::host
