#include "platform/db/routines.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/db/sqlite_cursor.h"

namespace qv::db {
namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

struct RoutineRegistry::State {
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Routine>> byName;
    std::uint64_t generation = 0;
};

std::shared_ptr<RoutineRegistry::State> RoutineRegistry::state() const {
    static const auto instance = std::make_shared<State>();
    return instance;
}

void RoutineRegistry::add(Routine routine) {
    auto s = state();
    std::lock_guard lock(s->mutex);
    std::string key = lowerAscii(routine.name);
    s->byName[key] = std::make_shared<const Routine>(std::move(routine));
    ++s->generation;
}

std::shared_ptr<const Routine> RoutineRegistry::find(std::string_view name) const {
    auto s = state();
    std::lock_guard lock(s->mutex);
    auto it = s->byName.find(lowerAscii(name));
    return it == s->byName.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const Routine>> RoutineRegistry::all() const {
    auto s = state();
    std::lock_guard lock(s->mutex);
    std::vector<std::shared_ptr<const Routine>> out;
    for (const auto& [key, routine] : s->byName) {
        out.push_back(routine);
    }
    return out;
}

std::uint64_t RoutineRegistry::generation() const {
    auto s = state();
    std::lock_guard lock(s->mutex);
    return s->generation;
}

RoutineRegistry& routines() {
    static RoutineRegistry registry;
    return registry;
}

void registerScalarFunction(std::string name, int argumentCount, ScalarBody body) {
    routines().add(
        Routine{std::move(name), RoutineKind::Scalar, argumentCount, {}, std::move(body), {}});
}

void registerTableFunction(std::string name, std::vector<std::string> columns, int argumentCount,
                           TableBody body) {
    routines().add(Routine{std::move(name),
                           RoutineKind::TableValued,
                           argumentCount,
                           std::move(columns),
                           {},
                           std::move(body)});
}

void registerProcedure(std::string name, TableBody body) {
    routines().add(Routine{std::move(name), RoutineKind::Procedure, -1, {}, {}, std::move(body)});
}

bool isNull(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

std::string toText(const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        std::string out;
        appendReal(out, *d);
        return out;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    return {};
}

double toDouble(const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return std::strtod(s->c_str(), nullptr);
    }
    return 0;
}

std::int64_t toInt(const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i;
    }
    return static_cast<std::int64_t>(toDouble(value));
}

}  // namespace qv::db
