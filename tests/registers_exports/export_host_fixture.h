#pragma once
// The exports run from the host on the demo database: the host fixture's work folder, demo
// database, script files and sqlite3 figures, the demo's month of these exports, and the Python
// readers run in the work folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/registers_exports/export_files.h"
#include "tests/support/host_report_fixture.h"

namespace qv::testing {

// 1 and 31 March 2025, the demo's month of these exports, as the system's day numbers.
inline constexpr const char* kMarzec2025 = " between 81878 and 81908";

class ExportHostFixture : public HostReportFixture {
  protected:
    static ProgramResult python(const std::vector<std::string>& arguments) {
        return runPython(arguments, work_);
    }

    // The rate slots of a written file summed by document number, as sumy_stawek.py reads them
    // (`kind` "raks", "dokumenty" or "rejestr"): "number|net|VAT" in grosze, sorted by number,
    // joined by ";". Nothing when the reader for the file is not installed.
    static std::optional<std::string> sumyStawek(const std::string& kind,
                                                 const std::filesystem::path& file) {
        const auto result =
            python({std::string(QV_EXPORTS_TEST_DIR) + "/sumy_stawek.py", kind, file.string()});
        if (result.exitCode == 77) {
            return std::nullopt;
        }
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        std::string out = result.out;
        while (!out.empty() && out.back() == '\n') {
            out.pop_back();
        }
        return out;
    }
    // The VAT rows (INTER_DOKH_VAT) of the trade documents `a` the condition chooses, in the
    // form of sumyStawek: their net and VAT by document number.
    static std::string wierszeVat(const std::string& condition) {
        return sqliteRows(
            "select rtrim(a.NUMER) || '|' || sum(cast(round(v.NETTO * 100) as integer)) || '|' "
            "|| sum(cast(round(v.VAT * 100) as integer)) from DOKUMENT_HANDLOWY a join "
            "INTER_DOKH_VAT v on v.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO where " +
            condition + " group by rtrim(a.NUMER) order by rtrim(a.NUMER)");
    }
};

}  // namespace qv::testing
