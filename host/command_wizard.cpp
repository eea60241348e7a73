// wizard start|new|open [ID] --db FILE [--script FILE] [working context]: the report wizard as
// the application's menu opens it: the start window with its templates (KREATORZESTAWIEN), the
// workbench on a new statement (ANALIZATOR 1) or on saved report ID (ANALIZATOR 0), answered by
// the script; then what was saved: the report, its options and its fields.

#include <ostream>
#include <string>

#include "host/commands.h"
#include "host/report_job.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/record_buffers.h"
#include "wizard/kreator.h"
#include "wizard/model.h"
#include "wizard/workbench.h"

namespace qv::host {
namespace {

// The statement as saved under the report in the RAPORT buffer.
void tellSaved(std::ostream& out) {
    const auto id = static_cast<long long>(temba::raport().ID_RAPORTU);
    if (id == 0) {
        out << "Nothing was saved.\n";
        return;
    }
    auto cursor = db::currentConnection()->run(
        "select NAZWA from RAPORT where CRYSTAL=3 and ID_RAPORTU=" + std::to_string(id));
    if (!cursor->next()) {
        out << "Nothing was saved.\n";
        return;
    }
    out << "Report " << id << " \"" << cursor->text(0) << "\"\n";
    wizard::ODCZYTRAPORTU(static_cast<std::int32_t>(id));
    const wizard::QU1Group& q = wizard::QU1();
    out << "  title \"" << q.NAGLOWEKRAPORTU << "\", kind " << int(q.RODZAJRAPORTU) << ", FILTR0 "
        << int(q.FILTR0) << ", GRUPUJ1/2/3 " << int(q.GRUPUJ1) << "/" << int(q.GRUPUJ2) << "/"
        << int(q.GRUPUJ3) << "\n";
    for (const wizard::Q1Entry& f : wizard::Q1()) {
        out << "  " << f.KOLEJNOSC << ". " << f.KOD << " \"" << f.NAZWAPOLA << "\" width "
            << f.SZEROKOSCKOLUMNY << " sort " << int(f.SORTOWANIE) << " sum " << int(f.TOTAL)
            << "\n";
    }
}

}  // namespace

int runWizard(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::string usage =
        "usage: quorvane wizard start|new|open ID --db FILE [--script FILE] [working context]";
    if (arguments.free.empty()) {
        throw UsageError(usage);
    }
    const std::string what = arguments.free[0];
    ReportJob job = reportJobOf(arguments, "wizard");
    LibraryCall call;
    call.tell = tellSaved;
    call.what = "The wizard";
    if (what == "start" && arguments.free.size() == 1) {
        call.entry = [] { wizard::KREATORZESTAWIEN(); };
    } else if (what == "new" && arguments.free.size() == 1) {
        call.entry = [] { wizard::ANALIZATOR(1); };
    } else if (what == "open" && arguments.free.size() == 2) {
        const double id =
            static_cast<double>(wholeNumber(arguments.free[1], "the report id", 1, 2147483647));
        call.entry = [id] {
            temba::fetchRaport(id);
            wizard::ANALIZATOR(0);
        };
    } else {
        throw UsageError(usage);
    }
    return runLibraryJob(job, call, out, err);
}

}  // namespace qv::host
