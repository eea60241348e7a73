// ZwrotyDoDostawcow, the statement of returns to suppliers. Until it is built it prints
// nothing and opens no window: the run ends cancelled.

#include "analyses/zwroty.h"
#include "platform/temba/request.h"

namespace qv::analyses {

void ZwrotyDoDostawcow(std::uint8_t preview) {
    (void)preview;
    temba::GLOBALRESPONSE = temba::RequestCancelled;
}

}  // namespace qv::analyses
