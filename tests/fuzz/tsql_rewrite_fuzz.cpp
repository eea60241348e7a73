// The T-SQL bridge's rewriter on any text: it rewrites it or refuses it with db::Error; it never
// crashes, hangs or throws anything else, and the same text always gives the same rewrite.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/db/server_routines.h"
#include "platform/db/tsql_rewriter.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::optional<qv::db::RoutineKind> registeredKind(std::string_view name) {
    auto routine = qv::db::routines().find(name);
    if (!routine) {
        return std::nullopt;
    }
    return routine->kind;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::db::registerServerRoutines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = qv::fuzz::asText(data, size);
    const qv::db::RoutineLookup lookup = registeredKind;
    std::optional<qv::db::RewrittenStatement> first;
    try {
        first = qv::db::rewriteTsql(text, lookup);
    } catch (const qv::db::Error&) {
        return 0;
    }
    qv::db::RewrittenStatement again = qv::db::rewriteTsql(text, lookup);
    qv::fuzz::check(again.sql == first->sql && again.procedure == first->procedure,
                    "two rewrites of one text differ: " + qv::fuzz::shown(first->sql) + " and " +
                        qv::fuzz::shown(again.sql));
    return 0;
}
