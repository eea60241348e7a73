#include "platform/db/sqlite_routines.h"

#include <sqlite3.h>

#include <string>

namespace qv::db {
namespace {

Value valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return std::string(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
    }
}

void resultValue(sqlite3_context* ctx, const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_result_int64(ctx, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_result_double(ctx, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        sqlite3_result_text(ctx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(ctx);
    }
}

void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* binding = static_cast<RoutineBinding*>(sqlite3_user_data(ctx));
    std::vector<Value> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int k = 0; k < argc; ++k) {
        args.push_back(valueOf(argv[k]));
    }
    try {
        resultValue(ctx, binding->routine->scalar(*binding->connection, args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- table-valued functions ----------------------------------------------------------

struct FunctionTable {
    sqlite3_vtab base{};
    RoutineBinding* binding = nullptr;
};

struct FunctionCursor {
    sqlite3_vtab_cursor base{};
    ResultSet result;
    std::vector<Value> arguments;
    std::size_t row = 0;
    bool filled = false;  // result holds the rows of arguments
};

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** error) {
    auto* binding = static_cast<RoutineBinding*>(aux);
    const Routine& routine = *binding->routine;
    std::string ddl = "CREATE TABLE x(";
    for (const auto& column : routine.columns) {
        ddl += quoted(column) + ", ";
    }
    for (int k = 0; k < routine.argumentCount; ++k) {
        ddl += "\"argument " + std::to_string(k) + "\" HIDDEN, ";
    }
    ddl.resize(ddl.size() - 2);
    ddl += ")";
    int rc = sqlite3_declare_vtab(db, ddl.c_str());
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto table = std::make_unique<FunctionTable>();
    table->binding = binding;
    *out = &table.release()->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* vtab) {
    std::unique_ptr<FunctionTable> table(reinterpret_cast<FunctionTable*>(vtab));
    return SQLITE_OK;
}

// Every argument must be given by an equality on its hidden column.
int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const Routine& routine = *reinterpret_cast<FunctionTable*>(vtab)->binding->routine;
    auto columnCount = static_cast<int>(routine.columns.size());
    int found = 0;
    for (int k = 0; k < info->nConstraint; ++k) {
        const auto& c = info->aConstraint[k];
        int argument = c.iColumn - columnCount;
        if (argument < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ) {
            continue;
        }
        if (!c.usable) {
            return SQLITE_CONSTRAINT;
        }
        info->aConstraintUsage[k].argvIndex = argument + 1;
        info->aConstraintUsage[k].omit = 1;
        ++found;
    }
    if (found != routine.argumentCount) {
        vtab->zErrMsg =
            sqlite3_mprintf("%s takes %d arguments", routine.name.c_str(), routine.argumentCount);
        return SQLITE_ERROR;
    }
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto cursor = std::make_unique<FunctionCursor>();
    *out = &cursor.release()->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* base) {
    std::unique_ptr<FunctionCursor> cursor(reinterpret_cast<FunctionCursor*>(base));
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = reinterpret_cast<FunctionCursor*>(base);
    auto* table = reinterpret_cast<FunctionTable*>(base->pVtab);
    std::vector<Value> arguments;
    for (int k = 0; k < argc; ++k) {
        arguments.push_back(valueOf(argv[k]));
    }
    cursor->row = 0;
    // A function joined as an inner table is scanned again for every outer row: within one
    // statement the same arguments give the same rows, so they are made once.
    if (cursor->filled && arguments == cursor->arguments) {
        return SQLITE_OK;
    }
    cursor->arguments = std::move(arguments);
    cursor->filled = false;
    try {
        cursor->result =
            table->binding->routine->table(*table->binding->connection, cursor->arguments);
        cursor->filled = true;
    } catch (const std::exception& e) {
        sqlite3_free(table->base.zErrMsg);
        table->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base) {
    ++reinterpret_cast<FunctionCursor*>(base)->row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base) {
    auto* cursor = reinterpret_cast<FunctionCursor*>(base);
    return cursor->row >= cursor->result.rows.size() ? 1 : 0;
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int index) {
    auto* cursor = reinterpret_cast<FunctionCursor*>(base);
    auto* table = reinterpret_cast<FunctionTable*>(base->pVtab);
    auto columnCount = static_cast<int>(table->binding->routine->columns.size());
    if (index >= columnCount) {
        auto argument = static_cast<std::size_t>(index - columnCount);
        resultValue(ctx,
                    argument < cursor->arguments.size() ? cursor->arguments[argument] : Value{});
        return SQLITE_OK;
    }
    const auto& row = cursor->result.rows[cursor->row];
    resultValue(ctx, static_cast<std::size_t>(index) < row.size() ? row[index] : Value{});
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out) {
    *out = static_cast<sqlite3_int64>(reinterpret_cast<FunctionCursor*>(base)->row);
    return SQLITE_OK;
}

const sqlite3_module kFunctionModule = {
    /* iVersion */ 0,
    /* xCreate */ nullptr,
    /* xConnect */ connect,
    /* xBestIndex */ bestIndex,
    /* xDisconnect */ disconnect,
    /* xDestroy */ nullptr,
    /* xOpen */ open,
    /* xClose */ close,
    /* xFilter */ filter,
    /* xNext */ next,
    /* xEof */ eof,
    /* xColumn */ column,
    /* xRowid */ rowid,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

}  // namespace

bool bindRoutine(sqlite3* db, RoutineBinding& binding) {
    const Routine& routine = *binding.routine;
    int rc = SQLITE_OK;
    if (routine.kind == RoutineKind::Scalar) {
        rc =
            sqlite3_create_function_v2(db, routine.name.c_str(), routine.argumentCount, SQLITE_UTF8,
                                       &binding, callScalar, nullptr, nullptr, nullptr);
    } else if (routine.kind == RoutineKind::TableValued) {
        rc =
            sqlite3_create_module_v2(db, routine.name.c_str(), &kFunctionModule, &binding, nullptr);
    }
    return rc == SQLITE_OK;
}

}  // namespace qv::db
