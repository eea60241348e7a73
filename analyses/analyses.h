#pragma once
// The turnover, activity and ranking analyses and their option windows.

namespace qv::analyses {

// Registers the analyses with the dispatchers and their option windows with the routers;
// registerAll() calls it at module start.
void registerAnalyses();

}  // namespace qv::analyses
