#include "platform/temba/contractor_buffers.h"

namespace qv::temba {

KONTRAHENT& kontrahent() {
    thread_local KONTRAHENT buffer;
    return buffer;
}

KONTRAHENT& kontrahent3() {
    thread_local KONTRAHENT buffer;
    return buffer;
}

}  // namespace qv::temba
