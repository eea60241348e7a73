#include "app/output_state.h"

namespace qv::app {

OutputState& outputState() {
    static OutputState state;
    return state;
}

}  // namespace qv::app
