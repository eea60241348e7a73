// WYBIERZ_RAPORT: the chosen report run for its place, after the fiscal printer had its turn.

#include <vector>

#include "framework/choice/choice.h"
#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/runners/runners.h"
#include "framework/variant_window.h"
#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/vrfprn.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"

namespace qv::framework {

namespace {

constexpr std::string_view kHeldByOtherUser =
    "Dokument został zablokowany przez innego użytkownika - brak możliwości fiskalizacji "
    "dokumentu!";
constexpr std::string_view kNoRightToReprint = "Brak uprawnień na ponowną fiskalizację dokumentu!";
constexpr std::string_view kNoRoDocument =
    "Nie znaleziono dokumentu RO powiązanego z dokumentem magazynowym!";
constexpr std::string_view kNoWarehouseDocument =
    "Nie znaleziono dokumentu magazynowego powiązanego z dokumentem RO!";

constexpr double kReceipt = 5;
constexpr std::int32_t kCrystal = 1;
constexpr std::int32_t kReportServer = 4;

// A launch context compared as the system compares them: exactly, trailing blanks not counting.
bool is(std::string_view context, std::string_view symbol) {
    return qv::clippedView(context) == symbol;
}

// The first column of the first row as a number; no row counts as 0.
double numberOf(const std::string& sql) {
    return parameterValue(vorrun::FUNCSQL(sql));
}

bool heldByOtherUser(double documentId) {
    return numberOf("select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=" +
                    db::sqlNumber(documentId) + " and (semafor is not null) AND (semafor <> " +
                    std::to_string(temba::glo().ID_UZYTKOWNIKA) + ")") == 1;
}

// The document was printed fiscally before and the user may not print it fiscally again.
bool reprintRefused(double documentId) {
    return vorrun::POBIERZUPRAWNIENIE("DokHandlPonowFiskal") == 0 &&
           numberOf(
               "select 1 from dokument_handlowy with (nolock) where "
               "id_dokumentu_handlowego=" +
               db::sqlNumber(documentId) + " and fiskalny_ok=1") == 1;
}

// The fiscal printer's document id: the whole number, the fraction cut off.
std::int32_t fiscalId(double documentId) {
    return static_cast<std::int32_t>(documentId);
}

// Reports 54 and 3 at the RO and warehouse places print the linked document: false when there
// is none (told to the user).
bool linkedDocument(double reportId, std::string_view context, double& documentId) {
    if (reportId == 54 && is(context, "QD_WZ")) {
        documentId = numberOf(
            "select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_ro=" +
            db::sqlNumber(documentId));
        if (documentId == 0) {
            vorrun::MSG_OSTRZEZENIE(kNoRoDocument);
            return false;
        }
    } else if (reportId == 3 && is(context, "QD_RO")) {
        documentId = numberOf(
            "select id_ro from dokument_magazynowy with (nolock) where id_dok_magazynowego=" +
            db::sqlNumber(documentId));
        if (documentId == 0) {
            vorrun::MSG_OSTRZEZENIE(kNoWarehouseDocument);
            return false;
        }
    }
    return true;
}

// The launch context of the run by report: the warehouse histories take the warehouse list's,
// the collective goods-issue list and the state of deliveries always the list's.
void setLaunchContext(double reportId, std::string_view context, std::string_view listContext) {
    auto& kontekst = temba::parametryRaportu().KONTEKST;
    kontekst = std::string(context);
    if (reportId == 6 || reportId == 7) {
        if (is(listContext, "QD_ZEST_DM")) {
            kontekst = std::string(listContext);
        }
    } else if (reportId == 47 || reportId == 59) {
        kontekst = std::string(listContext);
    }
}

// The sales invoice from the trade-document list goes to the fiscal printer first: false when
// nothing more is to happen (held by another user, or printed fiscally).
bool fiscalInvoiceLetsPrint(double documentId) {
    if (heldByOtherUser(documentId)) {
        vorrun::MSG_OSTRZEZENIE(kHeldByOtherUser);
        return false;
    }
    if (reprintRefused(documentId)) {
        // The fiscal attempt is skipped; the normal printout follows.
        vorrun::MSG_OSTRZEZENIE(kNoRightToReprint);
        return true;
    }
    return siblings::XPRINTFISCALINVOICE(0, fiscalId(documentId)) != 1;
}

void printReceipt(std::string_view context, double documentId) {
    if (is(context, "QD_Paragon_S_Dom")) {
        EXECRAP(kReceipt, documentId, 0, 1);
        return;
    }
    if (heldByOtherUser(documentId)) {
        vorrun::MSG_OSTRZEZENIE(kHeldByOtherUser);
        return;
    }
    if (reprintRefused(documentId)) {
        vorrun::MSG_OSTRZEZENIE(kNoRightToReprint);
        return;
    }
    if (siblings::XPRINTFISCALBILL(0, fiscalId(documentId)) == 0) {
        EXECRAP(kReceipt, documentId, 0, 1);
    }
}

// The goods-issue or goods-receipt printout of a trade document: once per warehouse document
// of it, in the order the database gives them.
void printEveryWarehouseDocument(double reportId, double tradeDocumentId) {
    temba::parametryRaportu().KONTEKST = "";
    std::vector<double> documents;
    db::ResultChannel& cursor = db::VAX1();
    if (vorrun::runOn(cursor,
                      "select id_dok_magazynowego from dokument_magazynowy with "
                      "(nolock) where id_dokumentu_handlowego=" +
                          db::sqlNumber(tradeDocumentId))) {
        while (vorrun::nextRow(cursor)) {
            documents.push_back(parameterValue(cursor.value(0)));
        }
    }
    cursor.close();
    // The ids are read first: the reports run below have the thread's channels to themselves.
    for (double document : documents) {
        EXECRAP(reportId, document, 0, 1);
    }
}

}  // namespace

void WYBIERZ_RAPORT(std::string_view context, std::string_view listContext, double documentId) {
    temba::GLOBALREQUEST = temba::SelectRecord;
    IdDokumentuWyboru() = documentId;
    WYBORRAPORTU(context, listContext);
    if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
        return;
    }
    const double reportId = temba::raport().ID_RAPORTU;
    const std::int32_t kind = temba::raport().CRYSTAL;
    setLaunchContext(reportId, context, listContext);
    if (!linkedDocument(reportId, context, documentId)) {
        return;
    }
    if (is(context, "QD_FV_S") && is(listContext, "QD_ZEST_DH") &&
        !fiscalInvoiceLetsPrint(documentId)) {
        return;
    }
    if (reportId == kReceipt) {
        printReceipt(context, documentId);
        return;
    }
    if (kind == kCrystal) {
        // The runners receive the list's context, not the place's.
        WYKONAJRAPORTCRYSTALA(documentId, listContext);
    } else if (kind == kReportServer) {
        WYKONAJRAPORTRS(documentId, listContext);
    } else if ((reportId == 3 || reportId == 4) && is(listContext, "QD_ZEST_DH")) {
        printEveryWarehouseDocument(reportId, documentId);
    } else {
        EXECRAP(reportId, documentId, 0, 1);
    }
}

}  // namespace qv::framework
