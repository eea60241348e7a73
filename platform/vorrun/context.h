#pragma once
// The working context the shared run-time library reads: the logged-in user and the current
// company. They are the data library's globals GLO:ID_UZYTKOWNIKA and GLO:ID_FIRMY, which the
// host sets after login; setContext writes the same globals (for hosts and tests that set only
// these two).

#include <cstdint>

namespace qv::vorrun {

struct VorrunContext {
    std::int32_t ID_UZYTKOWNIKA = 0;  // the logged-in user; also the session key of the marks
    std::int32_t ID_FIRMY = 0;        // the current company
};

void setContext(const VorrunContext& context);
VorrunContext context();

}  // namespace qv::vorrun
