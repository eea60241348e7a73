#include "platform/vorrun/context.h"

#include <mutex>

namespace qv::vorrun {
namespace {

struct SharedContext {
    std::mutex mutex;
    VorrunContext value;
};

SharedContext& shared() {
    static SharedContext instance;
    return instance;
}

}  // namespace

void setContext(const VorrunContext& context) {
    std::lock_guard lock(shared().mutex);
    shared().value = context;
}

VorrunContext context() {
    std::lock_guard lock(shared().mutex);
    return shared().value;
}

}  // namespace qv::vorrun
