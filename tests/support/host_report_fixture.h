#pragma once
// The reports run from the host on a demo database of the suite's own (the host fixture's work
// folder and program): a report of a document in a mode, its pages read by pdftotext, and
// figures of the same database computed by sqlite3 itself to hold the reports' figures against.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace qv::testing {

class HostReportFixture : public HostFixture {
  protected:
    // Makes the work folder /tmp/<name>_<pid> and the demo database in it.
    static void openWork(const std::string& name) {
        work_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }

    // Runs a report of a document in a mode, its output in the work folder's out.
    static Result report(const std::string& id, const std::string& document,
                         const std::string& mode, const std::string& out,
                         std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {
            "report", id,   "--db",  database().string(),   "--document", document,
            "--mode", mode, "--out", (work_ / out).string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return host(arguments);
    }
    static Result report(const std::string& id, double document, const std::string& mode,
                         const std::string& out, std::vector<std::string> more = {}) {
        return report(id, std::to_string(static_cast<long long>(document)), mode, out,
                      std::move(more));
    }
    static std::string pdfText(const std::filesystem::path& pdf) {
        return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, work_).out;
    }
    // The rows of a statement as the host's sql command prints them.
    static std::string sql(const std::string& statement) {
        return host({"sql", "--db", database().string(), statement}).out;
    }
    // The first column of a statement's rows run by sqlite3 itself (texts compared in binary):
    // the first row's alone, or every row's joined by ";".
    static std::string sqlite(const std::string& statement) {
        return sqliteColumn(statement, false);
    }
    static std::string sqliteRows(const std::string& statement) {
        return sqliteColumn(statement, true);
    }
    // The same, each row's value apart (empty ones left out).
    static std::vector<std::string> sqliteList(const std::string& statement) {
        std::vector<std::string> values;
        std::istringstream rows(sqliteRows(statement));
        for (std::string value; std::getline(rows, value, ';');) {
            if (!value.empty()) {
                values.push_back(value);
            }
        }
        return values;
    }
    // A number computed by sqlite3 itself; 0 when there is none.
    static double number(const std::string& statement) {
        const std::string text = sqlite(statement);
        return text.empty() ? 0 : std::stod(text);
    }
    // What a Python checker (a script under the source folder, given the database first)
    // prints after a key and a blank: "netto 12.50" gives "12.50" for "netto".
    static std::string checked(const std::string& checker,
                               const std::vector<std::string>& arguments, const std::string& key) {
        std::vector<std::string> command = {"python3", checker, database().string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ProgramResult python = runProgram(command, work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::istringstream lines(python.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(key + " ", 0) == 0) {
                return line.substr(key.size() + 1);
            }
        }
        return {};
    }
    static std::filesystem::path script(const std::string& name, const std::string& steps) {
        return writeFile(name, steps);
    }

  private:
    static std::string sqliteColumn(const std::string& statement, bool everyRow) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        // The database's text collation, here comparing bytes.
        sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     const int c = std::memcmp(
                                         a, b, static_cast<std::size_t>(std::min(la, lb)));
                                     return c != 0 ? c : la - lb;
                                 });
        sqlite3_stmt* prepared = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, statement.c_str(), -1, &prepared, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        std::string value;
        for (bool first = true; (first || everyRow) && sqlite3_step(prepared) == SQLITE_ROW;
             first = false) {
            const unsigned char* text = sqlite3_column_text(prepared, 0);
            if (!value.empty()) {
                value += ';';
            }
            if (text != nullptr) {
                value.append(reinterpret_cast<const char*>(text));
            }
        }
        sqlite3_finalize(prepared);
        sqlite3_close(db);
        return value;
    }
};

// The first amount of money (a comma and two decimals, blanks between thousands) on the line
// of the text that holds the caption; -1 without one.
inline double amountAfter(const std::string& text, const std::string& caption) {
    const std::size_t at = text.find(caption);
    if (at == std::string::npos) {
        return -1;
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    static const std::regex money(R"((\d{1,3}(?: \d{3})*),(\d\d))");
    std::smatch match;
    if (!std::regex_search(line, match, money)) {
        return -1;
    }
    std::string whole = match[1].str();
    whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
    return std::stod(whole + "." + match[2].str());
}

// The pages' net value of the "Razem:" line: its first amount of money; -1 without one.
inline double summaryNet(const std::string& text) {
    return amountAfter(text, "Razem:");
}

}  // namespace qv::testing
