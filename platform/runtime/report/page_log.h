#pragma once
// A readable log of a printed page, one line per item, for tests and diagnostics:
//   texts   band|control|text|x,y          (line breaks inside the text shown as "\n")
//   boxes   band|control|[box]|x,y,width,height
//   lines   band|control|[line]|x1,y1,x2,y2
//   images  band|control|[image file]|x,y,width,height
// Items appear in the order they were printed.

#include <string>

#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_queue.h"

namespace qv::report {

std::string pageLog(const Page& page);
// Every page of a queue, each started by a line "--- page N".
std::string pageLog(const PageQueue& pages);

}  // namespace qv::report
