#include "platform/temba/kontr_drzewko.h"

namespace qv::temba {
namespace {

struct Shared {
    std::mutex mutex;
    std::vector<TreeNode> nodes;
    std::uint8_t loaded = 0;
};

Shared& shared() {
    static Shared state;
    return state;
}

}  // namespace

KontrDrzewko::KontrDrzewko()
    : KONTR_DRZEWKO(shared().nodes), KONTR_DRZEWKO_LOADED(shared().loaded), lock_(shared().mutex) {}

}  // namespace qv::temba
