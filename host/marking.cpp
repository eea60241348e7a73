/*
 * Turns the first column of a statement's result into the user's marks under a usage code, and
 * strips the option that carried the statement.
 */
#include "host/marking.h"

#include <stdexcept>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"

namespace qv::host {

std::size_t markStatementRows(std::int32_t usage, const std::string& statement) {
    if (!vorrun::EXECSQL(statement)) {
        throw std::runtime_error("the marking statement failed: " + vorrun::FILEERRORMSG());
    }
    std::vector<double> ids;
    while (vorrun::nextRow(db::VAX())) {
        const std::string id = db::VAX().value(0);
        // An empty value gives no mark; text that does not start as a number makes std::stod
        // throw.
        if (!id.empty()) {
            ids.push_back(std::stod(id));
        }
    }
    // The ids are all collected first, so the statement is closed before the marks are written.
    vorrun::CLOSESQL();
    if (vorrun::markExactly(usage, ids) < 0) {
        throw std::runtime_error("the marks could not be written: " + vorrun::FILEERRORMSG());
    }
    return ids.size();
}

Arguments withoutMarkOption(Arguments arguments) {
    arguments.options.erase("mark");
    std::erase_if(arguments.given, [](const auto& option) { return option.first == "mark"; });
    return arguments;
}

}  // namespace qv::host
