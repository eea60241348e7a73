#pragma once
// The text-printing library TEXPRIN as a report in text mode sees it: a report whose printout
// has a text twin answers textModePrinter() with `return &texprinPrinter();`.

#include "framework/report/report_procedure.h"

namespace qv::framework {

// The process's one TextModePrinter over the TEXPRIN entries (platform/siblings/texprin.h).
TextModePrinter& texprinPrinter();

}  // namespace qv::framework
