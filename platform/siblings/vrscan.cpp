#include "platform/siblings/vrscan.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/runtime/windows/window.h"
#include "platform/siblings/call_log.h"

namespace qv::siblings {
namespace {

constexpr std::size_t kCodeCharacters = 29;

// The scanner of the process: the named thread and the reads not yet fetched (nothing: a read
// that gives no code).
struct Scanner {
    std::mutex mutex;
    std::int32_t thread = 0;
    std::deque<std::optional<std::string>> reads;
};

Scanner& scanner() {
    static Scanner instance;
    return instance;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; end < text.size() && n < count; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

}  // namespace

void SETTHREADBARCODE(std::int32_t thread) {
    recordSiblingCall(
        {.library = "VRSCAN", .entry = "SETTHREADBARCODE", .arguments = {std::to_string(thread)}});
    std::lock_guard lock(scanner().mutex);
    scanner().thread = thread;
}

std::int32_t GETBARCODE(std::string& code) {
    std::optional<std::string> read;
    {
        std::lock_guard lock(scanner().mutex);
        if (!scanner().reads.empty()) {
            read = std::move(scanner().reads.front());
            scanner().reads.pop_front();
        }
    }
    recordSiblingCall(
        {.library = "VRSCAN", .entry = "GETBARCODE", .arguments = {read.value_or("")}});
    if (!read) {
        return 0;
    }
    code = firstCharacters(*read, kCodeCharacters);
    return 1;
}

std::int32_t barcodeThread() {
    std::lock_guard lock(scanner().mutex);
    return scanner().thread;
}

bool scanBarcode(std::string code, int emptyReads) {
    std::int32_t thread = 0;
    {
        std::lock_guard lock(scanner().mutex);
        thread = scanner().thread;
        for (int n = 0; n < emptyReads; ++n) {
            scanner().reads.emplace_back();
        }
        scanner().reads.emplace_back(std::move(code));
    }
    if (thread != 0 && win::postToThread(thread, win::Event(kBarcodeEvent))) {
        return true;
    }
    std::lock_guard lock(scanner().mutex);
    scanner().reads.clear();
    return false;
}

void clearScanner() {
    std::lock_guard lock(scanner().mutex);
    scanner().thread = 0;
    scanner().reads.clear();
}

}  // namespace qv::siblings
