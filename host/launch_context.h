#pragma once
// The launch context of a run: what the application's list or menu place puts in place before
// it calls the library, beyond the working context of session.h. One definition for every
// command that runs the library (report, options, choose, call):
//
//   --context WORD           the launch context: KONTEKST of the report parameters and
//                            GLO:KONTEKST
//   --filter TEXT            FILTR: the calling list's filter in dictionary field names
//   --filtersql TEXT         FILTRSQL: the list's ready SQL condition (first character a marker)
//   --order TEXT             ORDER: the list's sort order
//   --id-string TEXT         ID_STRING: a text key handed to a report
//   --id-long N              ID_LONG: an id handed to a report
//   --mark USAGE=ID,...      the user's marks of a usage in ZAZNACZONE (replacing the earlier)
//   --access-filter CLASS=TEXT  the user's data-access filter of a document class
//   --glo NAME=VALUE         a GLO: field (e.g. GLO:MP=1, GLO:DRUKUJTEKSTOWO=2)
//   --mail-client NAME       the default mail program the registry names
//
// --mark, --access-filter and --glo may be given more than once. Every value is checked when
// the command line is read; a mistake is a UsageError that says what is wrong.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/arguments.h"

namespace qv::host {

// The marks of one usage code (ZAZNACZONE.UZYCIE): the records' ids.
struct Marks {
    std::int32_t usage = 0;
    std::vector<double> ids;
};

struct LaunchContext {
    std::optional<std::string> kontekst;
    std::string filter;
    std::string filterSql;
    std::string order;
    std::string idString;
    double idLong = 0;
    std::vector<Marks> marks;
    // The class by its field name in FILTRYDOSTEPU ("HANDLOWE", ...) and the condition.
    std::vector<std::pair<std::string, std::string>> accessFilters;
    // A GLO field by its name without "GLO:" ("MP", ...) and its value, both checked.
    std::vector<std::pair<std::string, std::string>> glo;
    std::optional<std::string> mailClient;
};

// The launch context of the command line. Throws UsageError for a value that cannot be used:
// a text longer than its field holds, a number that is none, a missing '=', an unknown GLO
// field, document class or usage code.
LaunchContext launchContextOf(const Arguments& arguments);

// Puts the launch context in place: the report parameters, the access filters and the GLO
// fields over what the working context set, the marks written to the database for the user of
// the current connection, and the mail program in a registry file of the instance folder
// (registry.ini; the user's own registry is left alone). Throws std::runtime_error when the
// marks or the registry file cannot be written.
void applyLaunchContext(const LaunchContext& launch, const std::filesystem::path& instanceFolder);

// The options for the command's usage line and for --help.
inline constexpr const char* kLaunchContextUsage =
    "[--context WORD] [--filter TEXT] [--filtersql TEXT] [--order TEXT] [--id-string TEXT] "
    "[--id-long N] [--mark USAGE=ID,...] [--access-filter CLASS=TEXT] [--glo NAME=VALUE] "
    "[--mail-client NAME]";

// The GLO fields --glo sets, by name, for --help.
std::string settableGloFields();

}  // namespace qv::host
