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

}  // namespace qv::siblings
