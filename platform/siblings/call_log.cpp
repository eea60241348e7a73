#include "platform/siblings/call_log.h"

#include <mutex>

namespace qv::siblings {

namespace {
struct CallLog {
    std::mutex mutex;
    std::vector<SiblingCall> calls;
};

CallLog& callLog() {
    static CallLog log;
    return log;
}
}  // namespace

std::string SiblingCall::text() const {
    std::string out = entry + "(";
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        out += (k != 0 ? "," : "") + arguments[k];
    }
    return out + ")";
}

void recordSiblingCall(SiblingCall call) {
    CallLog& log = callLog();
    std::lock_guard lock(log.mutex);
    log.calls.push_back(std::move(call));
}

std::vector<SiblingCall> siblingCalls() {
    CallLog& log = callLog();
    std::lock_guard lock(log.mutex);
    return log.calls;
}

void clearSiblingCalls() {
    CallLog& log = callLog();
    std::lock_guard lock(log.mutex);
    log.calls.clear();
}

std::vector<std::string> siblingCallTexts(std::string_view library) {
    std::vector<std::string> out;
    for (const SiblingCall& call : siblingCalls()) {
        if (call.library == library) {
            out.push_back(call.text());
        }
    }
    return out;
}

}  // namespace qv::siblings
