#pragma once
// Rows the cases made after everything else write the same way: a number read back, a report
// variant with its parameters, and the warehouse document a trade document's positions stand
// on.

#include <string>
#include <utility>
#include <vector>

#include "platform/db/demo/generator_parts.h"

namespace qv::db::demo {

// The first column of the statement's first row as a whole number; 0 without a row or for NULL.
long long firstNumber(Run& run, const std::string& sql);

// A variant of a report under a new id, with its parameters (key, value) in their order; its id.
long long writeVariant(Run& run, int report, const std::string& name,
                       const std::vector<std::pair<const char*, const char*>>& parameters);

// The WZ or PZ (the signature) a trade document's positions stand on, in the company's first
// warehouse, numbered in the day's month, under a new id; its id.
long long warehouseDocument(Run& run, const Company& company, const char* signature,
                            long long document, long long party, Grosze net, Grosze gross, int day);

}  // namespace qv::db::demo
