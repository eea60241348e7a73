#pragma once
// The stock and stocktaking reports and their option windows.

namespace qv::stock {

// Registers the stock reports with the dispatchers and their option windows with the routers;
// registerAll() calls it at module start.
void registerStock();

}  // namespace qv::stock
