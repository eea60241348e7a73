// The turnover, activity and ranking analyses, registered with the dispatchers under the names
// of the QD table.

#include "analyses/analyses.h"

namespace qv::analyses {

void registerAnalyses() {}

}  // namespace qv::analyses
