#pragma once
// Server routines of the embedded database: scalar functions, table-valued functions and
// procedures written in C++. Any subsystem can add to the registry; every SQLite
// connection makes the registered routines callable from its T-SQL (functions in select
// lists and without from, table-valued functions in from with alias and in joins,
// procedures by "exec name args" and "call name(args)").

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/connection.h"

namespace qv::db {

// One SQL value: NULL, integer, real or text (UTF-8).
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

bool isNull(const Value& value);
// Text form as a cursor reads it (NULL → empty).
std::string toText(const Value& value);
// Number of a value; a text is read as a number, NULL and non-numbers give 0.
double toDouble(const Value& value);
std::int64_t toInt(const Value& value);

// Rows a table-valued function or a procedure gives back.
struct ResultSet {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

enum class RoutineKind { Scalar, TableValued, Procedure };

using ScalarBody = std::function<Value(Connection&, const std::vector<Value>&)>;
using TableBody = std::function<ResultSet(Connection&, const std::vector<Value>&)>;

struct Routine {
    std::string name;  // without "dbo."; looked up ignoring case
    RoutineKind kind;
    int argumentCount;                 // -1: any (procedures only)
    std::vector<std::string> columns;  // table-valued functions: the result columns
    ScalarBody scalar;                 // scalar functions
    TableBody table;                   // table-valued functions and procedures
};

class RoutineRegistry {
  public:
    // Adds a routine, replacing one of the same name.
    void add(Routine routine);
    std::shared_ptr<const Routine> find(std::string_view name) const;
    std::vector<std::shared_ptr<const Routine>> all() const;
    // Grows with every change, so that connections know when to register again.
    std::uint64_t generation() const;

  private:
    struct State;
    std::shared_ptr<State> state() const;
};

// The process's registry.
RoutineRegistry& routines();

void registerScalarFunction(std::string name, int argumentCount, ScalarBody body);
void registerTableFunction(std::string name, std::vector<std::string> columns, int argumentCount,
                           TableBody body);
void registerProcedure(std::string name, TableBody body);

}  // namespace qv::db
