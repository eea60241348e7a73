#pragma once
// The working context the shared run-time library reads: the logged-in user and the
// current company. The host sets it once per process (after login); every thread reads it.

#include <cstdint>

namespace qv::vorrun {

struct VorrunContext {
    std::int32_t ID_UZYTKOWNIKA = 0;  // the logged-in user; also the session key of the marks
    std::int32_t ID_FIRMY = 0;        // the current company
};

void setContext(const VorrunContext& context);
VorrunContext context();

}  // namespace qv::vorrun
