#pragma once
// The data library's contractor kinds tree: the queue KONTR_DRZEWKO and its filled flag
// KONTR_DRZEWKO_LOADED (1 = filled), one pair for the whole process, shared by every thread.
// They are reached only while a KontrDrzewko object holds their lock, so that the test "not
// filled yet" and the filling are one step.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/temba/fixed_text.h"

namespace qv::temba {

// A node of a tree list.
struct TreeNode {
    FixedCString<30> text;   // at most 29 characters shown
    std::int32_t icon = 1;   // the tree's only icon
    std::int32_t level = 0;  // 0 outer entries, 1 the entries inside them
    double id = 0;           // the record the node stands for, 0 for none
    std::string condition;   // SQL condition on the contractor table (alias A); empty = none
};

// The tree and its flag under their lock for the object's life.
class KontrDrzewko {
  public:
    KontrDrzewko();
    KontrDrzewko(const KontrDrzewko&) = delete;
    KontrDrzewko& operator=(const KontrDrzewko&) = delete;

    std::vector<TreeNode>& KONTR_DRZEWKO;
    std::uint8_t& KONTR_DRZEWKO_LOADED;

  private:
    std::unique_lock<std::mutex> lock_;
};

}  // namespace qv::temba
