/*
 * Turns the launch options of the command line into a checked LaunchContext and later writes that
 * into the library's global state. The work is split in two: launchContextOf reads the arguments
 * and throws UsageError on bad input without touching global state, and applyLaunchContext makes
 * the changes. Both halves use the same field tables, first to check a name and then to find the
 * member it stands for. Names are stored in the tables' spelling, which the second lookup depends
 * on for GLO fields.
 */
#include "host/launch_context.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/registry.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"

namespace qv::host {
namespace {

using temba::GLO;

// The upper bound for values that are cast to std::int32_t, so those casts cannot overflow.
constexpr long long kLongMax = std::numeric_limits<std::int32_t>::max();
// The largest record id a command line hands on (ids are REAL in the library).
constexpr long long kIdMax = 999999999999LL;

// A GLO field --glo may set: a LONG or BYTE within [0, high], or a text.
struct GloField {
    std::string_view name;
    // The alternative held also records the field's type: gloSetting uses it to decide whether to
    // check a number, and setGlo to choose the conversion.
    std::variant<std::int32_t GLO::*, std::uint8_t GLO::*, std::string GLO::*> field;
    // Read for numeric fields alone; text entries leave it at 0. For a BYTE it must not exceed
    // 255, or setGlo's cast would wrap.
    long long high = 0;
};

// Names must be in upper case, because gloField converts the given name to upper case before
// comparing. A field added here becomes settable and appears in the error text without further
// changes.
const std::array kGloFields = {
    GloField{"ID_MAGAZYNU", &GLO::ID_MAGAZYNU, kLongMax},
    GloField{"ID_KONTA_BANKOWEGO", &GLO::ID_KONTA_BANKOWEGO, kLongMax},
    GloField{"ID_KONTA_MAGAZYNU", &GLO::ID_KONTA_MAGAZYNU, kLongMax},
    GloField{"WAL_BAZOWA", &GLO::WAL_BAZOWA},
    GloField{"MP", &GLO::MP, 1},
    GloField{"WSPOLPRACAZRAKSEM", &GLO::WSPOLPRACAZRAKSEM, 1},
    GloField{"KONTEKST", &GLO::KONTEKST},
    GloField{"DRUKUJTEKSTOWO", &GLO::DRUKUJTEKSTOWO, 2},
    GloField{"DRUKUJORYGINAL", &GLO::DRUKUJORYGINAL, 1},
    GloField{"DRUKUJKOPIE", &GLO::DRUKUJKOPIE, 1},
    GloField{"DRUKUJDUPLIKAT", &GLO::DRUKUJDUPLIKAT, 1},
    GloField{"EMAILADRESS", &GLO::EMAILADRESS},
    GloField{"SUBJECT", &GLO::SUBJECT},
    GloField{"ZAKRES", &GLO::ZAKRES},
    GloField{"ZAKRESOPIS", &GLO::ZAKRESOPIS},
    GloField{"CUDOCUMENTS", &GLO::CUDOCUMENTS},
};

// GLO fields the host sets from its own options or knowledge, and where they come from.
struct OwnField {
    std::string_view name;
    std::string_view source;
};

// Consulted after kGloFields has no match, purely for a more helpful refusal: --glo ID_FIRMY=2 is
// told that the field comes from --company. A name listed in both tables would be settable.
constexpr std::array kOwnFields = {
    OwnField{"ID_FIRMY", "--company"},
    OwnField{"ID_UZYTKOWNIKA", "--user"},
    OwnField{"DATA_OD", "--from"},
    OwnField{"DATA_DO", "--to"},
    OwnField{"ILOSCKOPII", "--copies"},
    OwnField{"LOCALPATH", "--out (the instance folder)"},
    OwnField{"PATH", "--out (the instance folder)"},
    OwnField{"PATH_INI", "--out (the instance folder)"},
    OwnField{"CUINSTANCE", "--out (the instance folder)"},
    OwnField{"CUTEMP", "--out (the instance folder)"},
    OwnField{"DRUKARKA", "the host (the file printer)"},
    OwnField{"WERSJABAZY", "the database"},
    OwnField{"OWNERNAME",
             "the host (the connection text; a password is never taken from the command line)"},
};

// The document classes of FILTRYDOSTEPU by field name.
struct AccessClass {
    std::string_view name;
    std::string temba::FILTRYDOSTEPU::*field;
};

// These names must be in upper case too, since accessClass compares them with the upper-cased
// input.
constexpr std::array kAccessClasses = {
    AccessClass{"MAGAZYNOWE", &temba::FILTRYDOSTEPU::MAGAZYNOWE},
    AccessClass{"HANDLOWE", &temba::FILTRYDOSTEPU::HANDLOWE},
    AccessClass{"FINANSOWE", &temba::FILTRYDOSTEPU::FINANSOWE},
    AccessClass{"ZAMOWIENIA", &temba::FILTRYDOSTEPU::ZAMOWIENIA},
    AccessClass{"ROZRACHUNKI", &temba::FILTRYDOSTEPU::ROZRACHUNKI},
};

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes above 127 can be where char is signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// "NAME=VALUE" split at its first '='.
std::pair<std::string, std::string> assignment(const std::string& option, const std::string& text,
                                               std::string_view form) {
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        throw UsageError("--" + option + " needs " + std::string(form) + ", not \"" + text +
                         "\" (missing '=')");
    }
    // Later equals signs stay in the value: MAGAZYNOWE=ID=5 gives the name MAGAZYNOWE and the
    // value ID=5. An empty value is let through.
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// A text option that must fit its field of `characters` characters.
std::string fitting(const Arguments& arguments, const std::string& name, std::size_t characters) {
    const std::string text = arguments.option(name).value_or("");
    // If cutting to the limit changes the size, the text was too long. It is refused rather than
    // shortened, so a filter is not applied in part.
    if (temba::cutToCharacters(text, characters).size() != text.size()) {
        throw UsageError("--" + name + " holds at most " + std::to_string(characters) +
                         " characters");
    }
    return text;
}

// A missing option gives 0, while text that is not entirely a number is refused.
double realNumber(const Arguments& arguments, const std::string& name) {
    const auto text = arguments.option(name);
    if (!text) {
        return 0;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // 12abc. It also accepts inf and nan, hence the isfinite test.
    if (text->empty() || error != std::errc() || end != text->data() + text->size() ||
        !std::isfinite(value)) {
        throw UsageError("--" + name + " needs a number, not \"" + *text + "\"");
    }
    return value;
}

// The text 5=10,20 gives usage 5 with ids 10 and 20. 5= gives an empty list, which is valid and
// leaves the user no marks of that usage once written.
Marks marksOf(const std::string& text) {
    const auto [usage, list] = assignment("mark", text, "USAGE=ID,...");
    Marks marks;
    marks.usage = static_cast<std::int32_t>(wholeNumber(usage, "--mark's usage code", 1, kLongMax));
    std::size_t start = 0;
    while (start < list.size()) {
        // When no comma is left, find returns npos and min turns it into the end of the list. For
        // 10,20 the commas are at 2 and then 5, giving "10" and "20"; start becomes 6 and the loop
        // ends.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        marks.ids.push_back(static_cast<double>(
            wholeNumber(list.substr(start, comma - start), "--mark's record id", 1, kIdMax)));
        start = comma + 1;
    }
    // After 10, start equals the list's size and the loop ends without seeing the empty last id,
    // so a trailing comma needs its own check.
    if (!list.empty() && list.back() == ',') {
        throw UsageError("--mark's record id must be a whole number from 1 to " +
                         std::to_string(kIdMax) + ", not \"\"");
    }
    return marks;
}

// Returns a reference into the static table, so it stays valid after the call. It is used both to
// check the option and, in applyLaunchContext, to find the member to set.
const AccessClass& accessClass(const std::string& name) {
    for (const AccessClass& known : kAccessClasses) {
        if (upper(name) == known.name) {
            return known;
        }
    }
    std::string names;
    for (const AccessClass& known : kAccessClasses) {
        names += (names.empty() ? "" : ", ") + std::string(known.name);
    }
    throw UsageError("--access-filter: no document class \"" + name + "\" (one of " + names + ")");
}

// "GLO:MP", "glo:mp" and "MP" name the same field.
std::string gloName(const std::string& name) {
    const std::string field = upper(name);
    return field.starts_with("GLO:") ? field.substr(4) : field;
}

const GloField& gloField(const std::string& given) {
    const std::string name = gloName(given);
    for (const GloField& field : kGloFields) {
        if (field.name == name) {
            return field;
        }
    }
    for (const OwnField& own : kOwnFields) {
        if (own.name == name) {
            throw UsageError("--glo: GLO:" + name + " is not set with --glo; it comes from " +
                             std::string(own.source));
        }
    }
    throw UsageError("--glo: unknown GLO field \"" + given +
                     "\"; settable: " + settableGloFields());
}

// Checks the value against its field; the value as it will be set.
std::pair<std::string, std::string> gloSetting(const std::string& text) {
    const auto [name, value] = assignment("glo", text, "NAME=VALUE");
    const GloField& field = gloField(name);
    // wholeNumber is called for its range check and its result is dropped; the value travels on as
    // text and setGlo converts it again.
    if (!std::holds_alternative<std::string GLO::*>(field.field)) {
        wholeNumber(value, "GLO:" + std::string(field.name), 0, field.high);
    }
    // Returns the table's spelling, not the user's: glo:mp=1 becomes MP and 1, which setGlo's
    // exact comparison can find.
    return {std::string(field.name), value};
}

// Expects a pair from gloSetting: a name not in the table is passed over silently, and the
// conversions rely on the range already checked.
void setGlo(const std::string& name, const std::string& value) {
    GLO& g = temba::glo();
    for (const GloField& field : kGloFields) {
        if (field.name != name) {
            continue;
        }
        if (auto text = std::get_if<std::string GLO::*>(&field.field)) {
            g.*(*text) = value;
        } else if (auto flag = std::get_if<std::uint8_t GLO::*>(&field.field)) {
            g.*(*flag) = static_cast<std::uint8_t>(std::stoll(value));
        } else {
            g.*std::get<std::int32_t GLO::*>(field.field) =
                static_cast<std::int32_t>(std::stoll(value));
        }
    }
}

// The user's marks of a usage become exactly the ids given.
void writeMarks(const Marks& marks) {
    // A negative result signals failure, which becomes an exception so that a report does not run
    // on the wrong marks.
    if (vorrun::markExactly(marks.usage, marks.ids) < 0) {
        throw std::runtime_error("the marks of usage " + std::to_string(marks.usage) +
                                 " could not be written: " + vorrun::FILEERRORMSG());
    }
}

void setMailClient(const std::string& name, const std::filesystem::path& instanceFolder) {
    // The registry path is set first so that the value is written to the instance folder's own
    // file.
    files::setRegistryPath(instanceFolder / "registry.ini");
    files::Registry().writeValue(files::kMailClientsKey, "", name);
}

}  // namespace

std::string settableGloFields() {
    std::string names;
    for (const GloField& field : kGloFields) {
        names += (names.empty() ? "" : ", ") + std::string(field.name);
    }
    return names;
}

LaunchContext launchContextOf(const Arguments& arguments) {
    LaunchContext launch;
    // Presence is kept apart from the text: runReportJob looks up the report's first place in the
    // catalogue when kontekst holds no value.
    if (arguments.option("context")) {
        launch.kontekst = fitting(arguments, "context", 20);
    }
    launch.filter = fitting(arguments, "filter", 1000);
    launch.filterSql = fitting(arguments, "filtersql", 5000);
    launch.order = fitting(arguments, "order", 199);
    launch.idString = fitting(arguments, "id-string", 100);
    launch.idLong = realNumber(arguments, "id-long");
    for (const std::string& text : arguments.values("mark")) {
        launch.marks.push_back(marksOf(text));
    }
    for (const std::string& text : arguments.values("access-filter")) {
        const auto [name, condition] = assignment("access-filter", text, "CLASS=TEXT");
        launch.accessFilters.emplace_back(std::string(accessClass(name).name), condition);
    }
    for (const std::string& text : arguments.values("glo")) {
        launch.glo.push_back(gloSetting(text));
    }
    launch.mailClient = arguments.option("mail-client");
    return launch;
}

void applyLaunchContext(const LaunchContext& launch, const std::filesystem::path& instanceFolder) {
    temba::PARAMETRYRPORTUG& parameters = temba::parametryRaportu();
    // Cleared first so that nothing from an earlier launch remains in the parameters not assigned
    // below.
    parameters.clear();
    parameters.KONTEKST = launch.kontekst.value_or("");
    if (launch.kontekst) {
        // The library reads the launch context from both: the report parameters and GLO.
        temba::glo().KONTEKST = *launch.kontekst;
    }
    parameters.FILTR = launch.filter;
    parameters.FILTRSQL = launch.filterSql;
    parameters.ORDER = launch.order;
    parameters.ID_STRING = launch.idString;
    parameters.ID_LONG = launch.idLong;
    for (const auto& [name, condition] : launch.accessFilters) {
        // A class named twice keeps its last condition; classes not named are left as they are.
        temba::filtryDostepu().*accessClass(name).field = condition;
    }
    // Runs after --context was applied, so --glo KONTEKST=X replaces the GLO copy while the report
    // parameters keep the --context value.
    for (const auto& [name, value] : launch.glo) {
        setGlo(name, value);
    }
    // Each write replaces the marks of its usage, so with 5=10 followed by 5=20 only 20 stays
    // marked.
    for (const Marks& marks : launch.marks) {
        writeMarks(marks);
    }
    if (launch.mailClient) {
        setMailClient(*launch.mailClient, instanceFolder);
    }
}

}  // namespace qv::host
