// report ID --db FILE [--mode preview|print|email] [--from DATE] [--to DATE] [--company N]
// [--user N] [--copies N] [--out DIR] [--script FILE]: runs a report of the library as the
// application would, with the working context taken from the command line, and says where its
// output went.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/report/report_devices.h"
#include "host/commands.h"
#include "host/report_job.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

// A date of the command line, "YYYY-MM-DD", as a day number.
std::int32_t dayNumber(const Arguments& arguments, const std::string& name) {
    const auto text = arguments.option(name);
    if (!text) {
        return 0;
    }
    int year = 0, month = 0, day = 0;
    char dash1 = 0, dash2 = 0;
    std::optional<DayNumber> number;
    if (std::sscanf(text->c_str(), "%4d%c%2d%c%2d", &year, &dash1, &month, &dash2, &day) == 5 &&
        dash1 == '-' && dash2 == '-' && text->size() == 10) {
        number = toDayNumber(year, month, day);
    }
    if (!number) {
        throw UsageError("--" + name + " needs a date as YYYY-MM-DD, not " + *text);
    }
    return static_cast<std::int32_t>(*number);
}

ReportMode modeOf(const Arguments& arguments) {
    const std::string mode = arguments.option("mode").value_or("preview");
    if (mode == "preview") {
        return ReportMode::Preview;
    }
    if (mode == "print") {
        return ReportMode::Print;
    }
    if (mode == "email") {
        return ReportMode::Email;
    }
    throw UsageError("--mode must be preview, print or email, not " + mode);
}

std::string rangeText(std::int32_t from, std::int32_t to) {
    const std::string start = from > 0 ? formatPicture(static_cast<std::int64_t>(from), "d17") : "";
    const std::string end = to > 0 ? formatPicture(static_cast<std::int64_t>(to), "d17") : "";
    if (to == 0) {
        return start.empty() ? "wszystkie" : "od " + start;
    }
    return start.empty() ? "do " + end : start + " - " + end;
}

// The working context the application sets before it calls a report.
void setContext(const ReportJob& job) {
    auto& g = temba::glo();
    g = temba::GLO{};
    g.ID_FIRMY = job.company;
    g.ID_UZYTKOWNIKA = job.user;
    g.DATA_OD = job.from;
    g.DATA_DO = job.to;
    g.ZAKRESOPIS = rangeText(job.from, job.to);
    g.ZAKRESPOS = job.from > 0 || job.to > 0 ? 2 : 1;
    g.ILOSCKOPII = job.copies;
    g.CUINSTANCE = job.out.string();
    g.LOCALPATH = job.out.string();
    g.PATH_INI = (job.out / "quorvane.ini").string();
    g.WERSJABAZY = job.databaseVersion;
    temba::filtryDostepu() = temba::FILTRYDOSTEPU{};
    vorrun::setContext({job.user, job.company});
}

// The output state, set after the module is loaded (loading clears it).
void setOutputState(const ReportJob& job) {
    auto& g = temba::glo();
    auto& state = app::outputState();
    state.setTrybWyjscia(job.mode != ReportMode::Email);
    state.WyslijEmailem = job.mode == ReportMode::Email ? 1 : 0;
    state.NazwaPlikuRaportu = "raport";
    g.EMAILRAPORT = job.mode == ReportMode::Email ? 1 : 0;
}

void tellOutput(const ReportJob& job, const kit::FilePrinter& printer, std::ostream& out) {
    if (job.mode == ReportMode::Print) {
        for (const auto& printed : printer.jobs()) {
            out << "Printed " << printed.pages << " page(s), " << printed.copies << " copies, to "
                << printed.file.string() << "\n";
        }
    } else if (job.mode == ReportMode::Email && temba::GLOBALRESPONSE == temba::RequestCancelled) {
        const fs::path message =
            job.out / "VH" /
            ("vh" + std::to_string(app::outputState().ZnacznikPlikowTymczasowych) + ".eml");
        if (fs::exists(message)) {
            out << "E-mail message: " << message.string() << "\n";
        }
    }
}

}  // namespace

int runReportJob(const ReportJob& job, std::ostream& out, std::ostream& err) {
    if (job.report != 11 && job.report != 52) {
        err << "report " << job.report << " cannot be run from the host yet (11 and 52 can)\n";
        return 2;
    }
    if (!fs::exists(job.database)) {
        err << "no database " << job.database.string() << "\n";
        return 1;
    }
    try {
        fs::create_directories(job.out);
        std::shared_ptr<db::SqliteConnection> db =
            db::SqliteConnection::open(job.database.string());
        db::setCurrentConnection(db);
        setContext(job);

        app::LoadedModule module;
        app::QUORVANE_INIT(nullptr, nullptr);
        setOutputState(job);
        auto screen = job.script.empty()
                          ? std::make_shared<win::ScriptedScreen>(
                                "", win::ScriptedScreen::WhenDone::PressDefault)
                          : win::ScriptedScreen::fromFile(
                                job.script, win::ScriptedScreen::WhenDone::PressDefault);
        win::ScreenScope screenScope(screen);
        kit::HostPreviewer previewer(job.out, out);
        kit::FilePrinter printer(job.out / "drukarka");
        framework::ScopedReportDevices devices({&previewer, &printer, {}, {}});

        vorrun::INICJUJWARIANT(job.report, 0);
        framework::NAJLEPSIODBIORCY_RAP(job.mode == ReportMode::Preview ? 1 : 0,
                                        job.report == 52 ? 1 : 0);
        temba::glo().EMAILRAPORT = 0;
        for (const auto& line : screen->transcript()) {
            if (line.rfind("open ", 0) != 0 && line.rfind("close ", 0) != 0 &&
                line.rfind("cursor ", 0) != 0) {
                out << "  " << line << "\n";
            }
        }
        tellOutput(job, printer, out);
        out << "Response: " << temba::GLOBALRESPONSE << "\n";
        app::QUORVANE_KILL();
        db::setCurrentConnection(nullptr);
        return 0;
    } catch (const db::Error& error) {
        err << error.what() << "\n";
    } catch (const std::system_error& error) {
        err << error.what() << "\n";
    } catch (const std::runtime_error& error) {
        err << error.what() << "\n";
    }
    db::setCurrentConnection(nullptr);
    return 1;
}

int runReport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 1) {
        throw UsageError(
            "usage: quorvane report ID --db FILE [--mode preview|print|email] [--from DATE] "
            "[--to DATE] [--company N] [--user N] [--copies N] [--out DIR] [--script FILE]");
    }
    ReportJob job;
    try {
        job.report = std::stoi(arguments.free[0]);
    } catch (const std::exception&) {
        throw UsageError("the report id must be a whole number, not " + arguments.free[0]);
    }
    const auto database = arguments.option("db");
    if (!database) {
        throw UsageError("report needs --db FILE");
    }
    job.database = *database;
    job.mode = modeOf(arguments);
    job.from = dayNumber(arguments, "from");
    job.to = dayNumber(arguments, "to");
    job.company = static_cast<std::int32_t>(arguments.number("company", 1, 1, 2147483647));
    job.user = static_cast<std::int32_t>(arguments.number("user", 1, 1, 2147483647));
    job.copies = static_cast<std::int32_t>(arguments.number("copies", 1, 1, 999));
    job.out = arguments.option("out").value_or((fs::current_path() / "wydruki").string());
    job.script = arguments.option("script").value_or("");
    return runReportJob(job, out, err);
}

}  // namespace qv::host
