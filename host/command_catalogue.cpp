// catalogue [--old] --db FILE [--script FILE] [--from DATE] [--to DATE] [--company N] [--user N]
// [--out DIR] [launch context]: the report catalogue "Zestawienia i analizy" (ZESTAWIENIA2, or
// with --old ZESTAWIENIA2_OLD). The script answers the catalogue and every window a run opens;
// it ends with "close" for the catalogue. Without a script the catalogue is opened and closed.
// Afterwards the host prints what the user saw, the outside programs and the output of the
// runs, and the user's own list as the database keeps it.

#include <ostream>
#include <string>

#include "framework/zestawienia/zestawienia.h"
#include "host/commands.h"
#include "host/report_job.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"

namespace qv::host {
namespace {

// The user's own list (raport_uzytkownika) by report id.
void tellOwnList(std::ostream& out) {
    const std::int32_t user = temba::glo().ID_UZYTKOWNIKA;
    auto cursor = db::currentConnection()->run(
        "select u.ID_RAPORTU, isnull(r.NAZWA, '') from RAPORT_UZYTKOWNIKA u left outer join "
        "RAPORT r on (r.ID_RAPORTU = u.ID_RAPORTU) where u.ID_UZYTKOWNIKA=" +
        std::to_string(user) + " order by u.ID_RAPORTU");
    out << "Moje zestawienia of user " << user << ":";
    bool any = false;
    while (cursor->next()) {
        out << "\n  " << cursor->text(0) << " \"" << cursor->text(1) << "\"";
        any = true;
    }
    out << (any ? "\n" : " none\n");
}

}  // namespace

int runCatalogue(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (!arguments.free.empty()) {
        throw UsageError(
            "usage: quorvane catalogue [--old] --db FILE [--script FILE] [--from DATE] "
            "[--to DATE] [--company N] [--user N] [--out DIR] " +
            std::string(kLaunchContextUsage));
    }
    const bool old = arguments.option("old").value_or("0") == "1";
    ReportJob job = reportJobOf(arguments, "catalogue");
    job.firstSteps = "close\n";
    LibraryCall call;
    call.entry = [old] {
        if (old) {
            framework::ZESTAWIENIA2_OLD();
        } else {
            framework::ZESTAWIENIA2();
        }
    };
    call.tell = tellOwnList;
    call.what = "The catalogue";
    return runLibraryJob(job, call, out, err);
}

}  // namespace qv::host
