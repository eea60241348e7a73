#pragma once
// The wizard's workbench ANALIZATOR, "Generator zestawień asortymentowych": the field list with
// its marks, the statement's options on six tabs, the result list and its output, the saving.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::wizard {

// Mode 0 opens the report in the RAPORT buffer, 1 starts a new statement, 2 goes on with the
// statement in the globals. 1 when the statement was saved during the call.
std::uint8_t ANALIZATOR(std::uint8_t mode);

// The access rows of a report just created: one full access per user group of the company, and
// the report rights read again. A report saved again keeps the rows it has (an administrator may
// have limited them).
void writeNewReportAccess();

// The column widths of a list format as the workbench lays the result list out ("21R(2)|M~Lp~"
// then one "width justification(2)|M~header~@picture@" per field column); empty when the format
// is not one.
std::vector<std::int32_t> listColumnWidths(std::string_view format);

// The workbench icon of a field by its sort and sum marks (0 none … 5).
std::int32_t fieldIcon(std::uint8_t sort, std::uint8_t total);

// The export file's name after "Rodzaj raportu" chose `kind` (1 XLS, 2 CSV, 3 text): the default
// in the documents folder when `name` is empty, else the other kinds' extensions swapped for the
// chosen one. Kind 0 keeps the name.
std::string exportFileName(std::string name, std::uint8_t kind, const std::string& documents);

}  // namespace qv::wizard
