// The choosers: one variant read, one call; the response is the called report's.

#include "analyses/historia_choosers.h"

#include <cstdlib>
#include <string>

#include "analyses/historia_sumaryczna.h"
#include "analyses/historia_szczegolowa.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/variants.h"

namespace qv::analyses {
namespace {

// A key never saved reads empty, which counts as 0 (as does a value that is not a number).
bool detailed() {
    const std::string level = vorrun::WARTOSCPARAMETRU(framework::history::Szczegoly.name);
    return std::strtod(level.c_str(), nullptr) == 0;
}

}  // namespace

void PRZYCHODYSUMARYCZNE_PRE(std::uint8_t preview) {
    if (detailed()) {
        PrzychodySumaryczneSzczeg_Rap(preview);
    } else {
        PrzychodySumaryczne_Rap(preview);
    }
}

void ROZCHODYSUMARYCZNE_PRE(std::uint8_t preview) {
    if (detailed()) {
        RozchodySumaryczneSzczeg_Rap(preview);
    } else {
        RozchodySumaryczne_Rap(preview);
    }
}

}  // namespace qv::analyses
