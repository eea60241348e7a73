#include "framework/dispatch/dispatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "app/output_state.h"
#include "framework/dispatch/dispatch_tables.h"
#include "framework/dispatch/report_registry.h"
#include "framework/routers/order_options.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/window.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {

namespace {

using detail::Arguments;
using detail::Around;
using detail::Route;

const Route* findRoute(std::span<const Route> routes, double reportId) {
    auto found = std::find_if(routes.begin(), routes.end(),
                              [reportId](const Route& route) { return route.id == reportId; });
    return found == routes.end() ? nullptr : &*found;
}

// The procedure a route calls; the stocktaking sheet depends on the current variant's "Ceny"
// (trailing blanks aside, the case counting).
std::string_view procedureOf(const Route& route) {
    if (route.around == Around::StocktakingSheet &&
        clippedView(vorrun::WARTOSCPARAMETRU("Ceny")) == "bezcen") {
        return detail::kSheetWithoutPrices;
    }
    return route.procedure;
}

void callProcedure(const ReportCall& call, const Route& route, double document,
                   std::uint8_t preview) {
    switch (route.arguments) {
        case Arguments::Preview:
            std::get<ReportPreview>(call)(preview);
            break;
        case Arguments::PreviewDocument:
            std::get<ReportPreviewDocument>(call)(preview, document);
            break;
        case Arguments::PreviewZero:
            std::get<ReportPreviewDocument>(call)(preview, 0);
            break;
        case Arguments::PreviewFlag:
            std::get<ReportPreviewFlag>(call)(preview, route.first);
            break;
        case Arguments::PreviewFlagsDocument:
            std::get<ReportPreviewFlagsDocument>(call)(preview, route.first, route.second,
                                                       document);
            break;
        case Arguments::DocumentPreview:
            std::get<ReportDocumentPreview>(call)(document, preview);
            break;
    }
}

// The order printouts read FAKTURA and SUMA from the options block in PARAM.
void setOrderOptions(Around around) {
    if (around != Around::ProFormaInvoice && around != Around::OrderConfirmation &&
        around != Around::OrderListSum) {
        return;
    }
    OpcjeWydrukuQZ options = readOpcjeWydrukuQZ();
    if (around == Around::OrderListSum) {
        options.SUMA = 1;
    } else {
        options.FAKTURA = around == Around::ProFormaInvoice ? 1 : 2;
    }
    writeOpcjeWydrukuQZ(options);
}

// Bill mode is switched off again however the printout ends.
class BillMode {
  public:
    explicit BillMode(bool on) : on_(on) {
        if (on_) {
            app::outputState().TrybRachunku = 1;
        }
    }
    ~BillMode() {
        if (on_) {
            app::outputState().TrybRachunku = 0;
        }
    }
    BillMode(const BillMode&) = delete;
    BillMode& operator=(const BillMode&) = delete;

  private:
    bool on_;
};

// Calls the procedure of a listed id; an id without a route or a registered procedure runs
// nothing and answers false, so that a response left by an earlier run locks nothing.
bool runRoute(const Route* route, double document, std::uint8_t preview) {
    if (route == nullptr) {
        return false;
    }
    std::optional<ReportCall> call = findReportProcedure(procedureOf(*route));
    if (!call) {
        return false;
    }
    setOrderOptions(route->around);
    clearEmailPrepared();
    BillMode bill(route->around == Around::Bill);
    callProcedure(*call, *route, document, preview);
    return true;
}

bool inSet(double reportId, std::initializer_list<double> ids) {
    return std::find(ids.begin(), ids.end(), reportId) != ids.end();
}

// The document was printed, or its e-mail message was really prepared. A report also answers 2
// when it was cancelled or had nothing to print, so for an e-mail run the output tail's own
// word decides.
bool documentWentOut() {
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        return true;
    }
    return temba::glo().EMAILRAPORT == 1 && emailPrepared();
}

void lockWhenSwitched(std::string_view configurationSwitch, const std::string& statement) {
    if (vorrun::POBIERZPARAMKONF("s", configurationSwitch) == "Tak") {
        // The printout is made; a failed lock changes nothing of it.
        vorrun::EXECSQL(statement);
        vorrun::CLOSESQL();
    }
}

std::string lockStatement(std::string_view table, std::string_view column, double document) {
    return "update " + std::string(table) + " with (rowlock) set dok_zablokowany=1  where " +
           std::string(column) + "=" + db::sqlNumber(document) + " and dok_zablokowany=0";
}

// The launch contexts from which a warehouse printout gets a trade document's id.
bool tradeDocumentContext() {
    std::string context = temba::parametryRaportu().KONTEKST.str();
    while (!context.empty() && context.back() == ' ') {
        context.pop_back();
    }
    constexpr std::string_view contexts[] = {"QD_FV_S", "QD_Paragon_S", "QD_Rachunek_S", "QD_FV_W",
                                             "QD_FV_Z", "QZ_FVRR_Z",    "QD_FVk_S"};
    return std::find(std::begin(contexts), std::end(contexts), context) != std::end(contexts);
}

void setOutputModeFromEmail() {
    app::outputState().setTrybWyjscia(temba::glo().EMAILRAPORT != 1);
}

}  // namespace

void EXECQDRAP(double reportId, double documentId, std::uint8_t preview) {
    setOutputModeFromEmail();
    if (!runRoute(findRoute(detail::qdRoutes(), reportId), documentId, preview) ||
        !documentWentOut()) {
        return;
    }
    if (inSet(reportId, {1, 5, 14, 23, 45, 46, 48, 49})) {
        lockWhenSwitched("BlokDokHanPoDruk",
                         lockStatement("dokument_handlowy", "id_dokumentu_handlowego", documentId));
    }
    if (inSet(reportId, {2, 3, 4, 15, 16, 53})) {
        std::string_view column =
            tradeDocumentContext() ? "id_dokumentu_handlowego" : "id_dok_magazynowego";
        lockWhenSwitched("BlokDokMagPoDruk",
                         lockStatement("dokument_magazynowy", column, documentId));
    }
}

void EXECQFRAP(double reportId, double documentId, std::uint8_t preview) {
    bool ran = runRoute(findRoute(detail::qfRoutes(), reportId), documentId, preview);
    if (ran && documentWentOut() && inSet(reportId, {111, 112, 113, 117})) {
        lockWhenSwitched("BlokDokFinPoDruk", lockStatement("dokument_finansowy",
                                                           "id_dokumentu_finansowego", documentId));
    }
}

void EXECQZRAP(double reportId, double documentId, std::uint8_t preview) {
    setOutputModeFromEmail();
    WczytajParametryQZ(reportId, documentId);
    bool ran = runRoute(findRoute(detail::qzRoutes(), reportId), documentId, preview);
    if (ran && documentWentOut() && inSet(reportId, {201, 202})) {
        lockWhenSwitched("BlokDokZamPoDruk",
                         lockStatement("zamowienie", "id_zamowienia", documentId));
    }
}

void EXECVRRAP(double reportId, double documentId, std::uint8_t preview) {
    runRoute(findRoute(detail::vrRoutes(), reportId), documentId, preview);
}

Dispatcher dispatcherFor(double reportId) {
    if (reportId >= 1 && reportId <= 100) {
        return EXECQDRAP;
    }
    if (reportId >= 101 && reportId <= 200) {
        return EXECQFRAP;
    }
    if (reportId >= 201 && reportId <= 300) {
        return EXECQZRAP;
    }
    if (reportId >= 301 && reportId <= 400) {
        return EXECVRRAP;
    }
    return nullptr;
}

RuntimePrinter& runtimePrinter() {
    static RuntimePrinter printer;
    return printer;
}

std::string GETPRINTNAMEINSESSION(std::string_view printer) {
    siblings::recordSiblingCall({.library = "VRDCOLL",
                                 .entry = "GETPRINTNAMEINSESSION",
                                 .arguments = {std::string(printer)}});
    return std::string(printer);
}

int& lastReportResponse() {
    thread_local int response = 0;
    return response;
}

std::uint8_t runSelectedReport(const RunRequest& request, std::uint8_t preview) {
    const auto report = static_cast<std::int32_t>(request.reportId);
    if (vorrun::DOSTEPDORAPORTUOK(report) == vorrun::kReportAccessNone) {
        vorrun::MSG_OSTRZEZENIE("Nie masz odpowiednich uprawnień aby wykonać ten raport!");
        return 1;
    }
    if (std::string name = GETPRINTNAMEINSESSION(request.printer); name != request.printer) {
        runtimePrinter().device = name;
    }
    temba::glo().NUMERSTOPKI = "raport";
    app::outputState().NazwaPlikuRaportu = "raport";
    temba::parametryRaportu() = request.keptParameters;
    auto run = [&] {
        if (request.kind == 0) {
            if (Dispatcher dispatch = dispatcherFor(request.reportId)) {
                dispatch(request.reportId, request.documentId, preview);
            }
        } else if (request.kind == 3) {
            if (WizardReportRunner wizard = wizardReportRunner()) {
                wizard(report, preview, request.owner);
            }
        }
    };
    if (request.aroundReport) {
        request.aroundReport(run);
    } else {
        run();
    }
    lastReportResponse() = temba::GLOBALRESPONSE;
    if (app::outputState().TrybWydrukuGrupowego != 1 && request.rearm != nullptr) {
        request.rearm->post(win::Event(kRearmEvent));
    }
    return 0;
}

}  // namespace qv::framework
