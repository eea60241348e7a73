// call NAME [ARG...] --db FILE [--report ID] [working and launch-context options]: runs one of
// the library's exported entries that only the application calls (lookups, the choice window,
// the Crystal parameters window) and prints what it gives. The entries are a table by name;
// the report the entries read from the calling thread's RAPORT buffer, which the application
// leaves there, is fetched with --report.

#include <array>
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/output_state.h"
#include "finance/polecenie_przelewu.h"
#include "framework/choice/choice.h"
#include "framework/choice/context_tables.h"
#include "framework/runners/runners.h"
#include "host/commands.h"
#include "host/report_job.h"
#include "platform/db/connection.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "registers_exports/eksport_do_hellera.h"
#include "registers_exports/eksport_do_vemora.h"
#include "registers_exports/export_file.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "stock/stan_magazynu_rap.h"

namespace qv::host {
namespace {

using Words = std::vector<std::string>;

std::string optional(const Words& words, std::size_t index) {
    return index < words.size() ? words[index] : std::string();
}

void filtrRaportu(const Words& words, std::ostream& out) {
    out << framework::FILTRRAPORTU(words[0], optional(words, 1)) << "\n";
}

void filtrBrowsera(const Words& words, std::ostream& out) {
    out << framework::FILTRBROWSERA(words[0]) << "\n";
}

void miejsceWywolania(const Words& words, std::ostream& out) {
    out << framework::MIEJSCEWYWOLANIA(words[0]) << "\n";
}

void kodKontekstu(const Words& words, std::ostream& out) {
    out << framework::KodKontekstuRaportu(words[0]) << "\n";
}

void wyborRaportu(const Words& words, std::ostream& out) {
    framework::WYBORRAPORTU(words[0], optional(words, 1));
    if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
        out << "No report was chosen.\n";
        return;
    }
    tellChosenReport(out);
}

void parametryRaportu(const Words& words, std::ostream& out) {
    framework::WYKONAJRAPORTCRYSTALACN(0, optional(words, 1));
    out << "Response: " << temba::GLOBALRESPONSE << "\n";
}

void polecenieprzelewu(const Words& words, std::ostream& out) {
    const double settlement =
        static_cast<double>(wholeNumber(words[0], "the settlement id", 0, 2147483647));
    const auto count = static_cast<std::int32_t>(
        words.size() > 1 ? wholeNumber(words[1], "the count", 0, 2147483647) : 0);
    (void)out;
    finance::POLECENIEPRZELEWU(settlement, count);
}

// The stock level report as the application starts it from an article, previewed; the run of
// another mode goes through runCall.
void stanMagazynuRap(const Words& words, std::ostream& out) {
    (void)out;
    stock::STANMAGAZYNU_RAP(
        static_cast<double>(wholeNumber(words[0], "the article id", 0, 2147483647)), 1);
}

void rejestrDoRaksaPre(const Words& words, std::ostream& out) {
    std::string name = optional(words, 0);
    registers::REJESTRDORAKSA_PRE(name);
    out << "Response: " << temba::GLOBALRESPONSE << "\nFile: " << name << "\n";
}

void rejestrDoRaksaWar(const Words& words, std::ostream& out) {
    const double report =
        static_cast<double>(wholeNumber(words[0], "the report id", 0, 2147483647));
    const double variant =
        static_cast<double>(wholeNumber(words[1], "the variant id", 0, 2147483647));
    const std::string name = registers::REJESTRDORAKSA_WAR(report, variant, optional(words, 2));
    out << "Response: " << temba::GLOBALRESPONSE << "\nVariant: " << name << "\n";
}

void eksportDoVemora(const Words&, std::ostream& out) {
    registers::EKSPORTDOVEMORA();
    out << "Response: " << temba::GLOBALRESPONSE << "\n";
}

void eksportDoHellera(const Words&, std::ostream& out) {
    registers::EKSPORTDOHELLERA();
    out << "Response: " << temba::GLOBALRESPONSE << "\n";
}

void eliminacjaPolskichLiter(const Words& words, std::ostream& out) {
    out << registers::ELIMINACJAPOLSKICHLITER(words[0]) << "\n";
}

struct Entry {
    std::string_view name;
    std::size_t least;
    std::size_t most;
    std::string_view arguments;
    void (*run)(const Words&, std::ostream&);
};

constexpr std::array kEntries = {
    Entry{"FILTRRAPORTU", 1, 2, "SQL [TEXT]", filtrRaportu},
    Entry{"FILTRBROWSERA", 1, 1, "CONTEXT", filtrBrowsera},
    Entry{"MIEJSCEWYWOLANIA", 1, 1, "CONTEXT", miejsceWywolania},
    Entry{"KodKontekstuRaportu", 1, 1, "CONTEXT", kodKontekstu},
    Entry{"WYBORRAPORTU", 1, 2, "CONTEXT [LIST]", wyborRaportu},
    Entry{"WYKONAJRAPORTCRYSTALACN", 0, 2, "[ID] [CONTEXT]", parametryRaportu},
    Entry{"POLECENIEPRZELEWU", 1, 2, "SETTLEMENT [COUNT]", polecenieprzelewu},
    Entry{"REJESTRDORAKSA_PRE", 0, 1, "[FILE]", rejestrDoRaksaPre},
    Entry{"REJESTRDORAKSA_WAR", 2, 3, "REPORT VARIANT [NAME]", rejestrDoRaksaWar},
    Entry{"EKSPORTDOVEMORA", 0, 0, "", eksportDoVemora},
    Entry{"EKSPORTDOHELLERA", 0, 0, "", eksportDoHellera},
    Entry{"ELIMINACJAPOLSKICHLITER", 1, 1, "TEXT", eliminacjaPolskichLiter},
    Entry{"STANMAGAZYNU_RAP", 1, 1, "ARTICLE", stanMagazynuRap},
};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

const Entry& entryNamed(const std::string& name) {
    for (const Entry& entry : kEntries) {
        if (sameName(entry.name, name)) {
            return entry;
        }
    }
    throw UsageError("call: no entry \"" + name + "\"; entries: " + callEntries());
}

// Puts the report in the calling thread's RAPORT buffer, as the application's choice leaves it.
bool fetchReport(long long report, std::ostream& err) {
    if (report == 0 || temba::fetchRaport(static_cast<double>(report))) {
        return true;
    }
    const std::string& failure = temba::lastFetchError();
    err << (failure.empty() ? "the catalogue has no report " + std::to_string(report) : failure)
        << "\n";
    return false;
}

}  // namespace

std::string callEntries() {
    std::string list;
    for (const Entry& entry : kEntries) {
        list += (list.empty() ? "" : ", ") + std::string(entry.name);
    }
    return list;
}

int runCall(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.empty()) {
        throw UsageError(
            "usage: quorvane call NAME [ARG...] --db FILE [--report ID] [--user N] "
            "[--company N] [--from DATE] [--to DATE] [--out DIR] [--script FILE] " +
            std::string(kLaunchContextUsage) + "\nentries: " + callEntries());
    }
    const Entry& entry = entryNamed(arguments.free[0]);
    const Words words(arguments.free.begin() + 1, arguments.free.end());
    if (words.size() < entry.least || words.size() > entry.most) {
        throw UsageError("usage: quorvane call " + std::string(entry.name) + " " +
                         std::string(entry.arguments));
    }
    if (entry.name == "ELIMINACJAPOLSKICHLITER") {
        // A text function: no database, no session.
        entry.run(words, out);
        return 0;
    }
    const long long report = arguments.number("report", 0, 1, 2147483647);
    ReportJob job = reportJobOf(arguments, "call");
    if (entry.name == "POLECENIEPRZELEWU") {
        // The payment order prints what it made through the print window: a run of its own,
        // its window confirmed with its default button unless a script answers.
        job.firstSteps = "default";
        std::ostringstream ignored;
        return runLibraryJob(job, {[&] { entry.run(words, ignored); }, {}, "The payment order"},
                             out, err);
    }
    if (entry.name == "STANMAGAZYNU_RAP") {
        // A report of its own, its variant that of --report: the application's output state
        // follows the mode, and the pages go where the mode sends them.
        const double article =
            static_cast<double>(wholeNumber(words[0], "the article id", 0, 2147483647));
        const std::uint8_t preview = job.mode == ReportMode::Preview ? 1 : 0;
        return runLibraryJob(job,
                             {[&] {
                                  app::outputState().setTrybWyjscia(job.mode != ReportMode::Email);
                                  if (fetchReport(report, err)) {
                                      stock::STANMAGAZYNU_RAP(article, preview);
                                  }
                              },
                              {},
                              "The stock level report"},
                             out, err);
    }
    try {
        HostSession session(job.database, job.context, answers(job.script, ""));
        if (!fetchReport(report, err)) {
            return 1;
        }
        std::ostringstream result;
        temba::GLOBALRESPONSE = 0;
        app::outputState().NazwaPlikuEksportu = "";
        entry.run(words, result);
        session.printTranscript(out);
        out << result.str();
        tellExportFile(out);
        if (session.failed()) {
            err << entry.name << " failed: see its stop box above.\n";
            return 1;
        }
        return 0;
    } catch (const std::runtime_error& error) {  // the driver's, the system's or our own text
        err << error.what() << "\n";
    }
    return 1;
}

}  // namespace qv::host
