// The shape of the free-SQL analyses: the one-record process view, the heading's option lines,
// the footer text, the launch context, the access filter, the purchase-value right and the
// contractor scope.

#include "analyses/analysis_shape.h"

#include "framework/contractors/kontrahent2_brw.h"
#include "framework/printout/layout_kit.h"
#include "framework/sql_text.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"

namespace qv::analyses {
namespace {

using temba::glo;

// Carries out the steps the free-SQL analyses share, from the questions and filters before the run
// to the reading of the rows. Launch parameters, current ids and picker answers come from
// application-wide globals, so they must be read while they still hold this run's values. A caller
// settles its contractor scope and launch selection first, composes its statement from them, and
// then has forEachRow() send it and pass the rows back. Failed queries end up in stopOnFailure(),
// after which the run may go on, so the code behind each such call still returns a usable result.
std::string idText(double id) {
    // Ids are held as double; without the cast to_string would write 12 as 12.000000 into the SQL.
    return std::to_string(static_cast<std::int64_t>(id));
}

bool blank(std::string_view text) {
    return clippedView(text).empty();
}

// Opens a picker in select mode; false unless the user chose a record.
template <class Picker>
bool picked(Picker picker) {
    // The mode and the answer both travel through globals, so the request is set right before the
    // call and the response is read right after it.
    temba::GLOBALREQUEST = temba::SelectRecord;
    picker();
    return temba::GLOBALRESPONSE == temba::RequestCompleted;
}

}  // namespace

void HeaderBlocks::append(std::string& block, int& lines, std::string_view text) {
    // The line count, not the text, decides on the separator: after an empty first line, adding X
    // still gives CR LF X.
    if (lines > 0) {
        block = clipped(block) + "\r\n";
    }
    block += text;
    ++lines;
}

LaunchSelection launchSelection(std::string_view catalogue, std::string_view prefix,
                                std::string_view alias) {
    LaunchSelection out;
    if (temba::parametryRaportu().KONTEKST.str() == catalogue) {
        out.catalogue = true;
        return out;
    }
    // The list's filter loses its trailing blanks before its SQL part is joined to it.
    const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
    const framework::ListCondition list = framework::callingListCondition(
        clipped(params.FILTR.str()), params.FILTRSQL.str(), params.ORDER.str(), prefix, alias);
    if (!blank(list.condition)) {
        // The leading " and " means this text can only follow a condition already present in the
        // caller's where clause.
        out.condition = " and " + list.condition;
    }
    if (!blank(list.order)) {
        out.order = list.order;
    }
    return out;
}

std::string warehouseAccessFilter() {
    return clipped(temba::filtryDostepu().MAGAZYNOWE);
}

// Being final, it leaves the constructor's ProcessRecord as an analysis's only choice of record.
framework::ViewSpec AnalysisReport::viewSpec() const {
    if (record_ == ProcessRecord::User) {
        return {"UZYTKOWNIK", "ID_UZYTKOWNIKA",
                "ID_UZYTKOWNIKA = " + std::to_string(glo().ID_UZYTKOWNIKA)};
    }
    return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
}

void AnalysisReport::appendAccessNote() {
    if (!warehouseAccessFilter().empty()) {
        // Label and value are added as a pair, which keeps both blocks at the same number of
        // lines.
        appendHeaderLabel(kAccessNoteLabel);
        appendHeaderValue(kAccessNote);
    }
}

void AnalysisReport::setHeaderBlocks(report::Report& report) const {
    report.set("OPISPROMPT", header_.labels());
    report.set("OPISWARTOSC", header_.values());
}

std::string AnalysisReport::footerText() {
    return framework::printout::programFooterTextDated();
}

std::string AnalysisReport::headingName(const std::string& sql) {
    std::string name = vorrun::FUNCSQL(sql);
    if (vorrun::ERRORCODE() != vorrun::kNoError) {
        // When the user chooses to go on, this call returns and the heading is printed with an
        // empty name.
        stopOnFailure(vorrun::FILEERRORMSG());
        return {};
    }
    return name;
}

std::string AnalysisReport::companyHeadingName() {
    return headingName("select nazwa from firma where id_firmy=" + std::to_string(glo().ID_FIRMY));
}

std::string AnalysisReport::contractorScopeText(const ContractorScope& scope) {
    // A group's name in brackets after its kind; empty when the group is not found.
    const auto group = [this](std::string_view kind, const std::string& sql) {
        // Trimmed before the test, so a name of blanks only also counts as not found and no empty
        // brackets are printed.
        const std::string name = clipped(headingName(sql));
        return name.empty() ? std::string() : std::string(kind) + " (" + name + ")";
    };
    // Mode 0 and an unknown mode send no query; mode 1 gives the bare name without a kind or
    // brackets.
    switch (scope.mode) {
        case 0:
            return "Wszyscy kontrahenci";
        case 1:
            return headingName("select nazwa from kontrahent where id_kontrahenta=" +
                               idText(scope.idKontrahenta));
        case 2:
            return group("Klasyfikacja kontrahenta",
                         "select nazwa from klasyfikacja_kontrahenta where id_klasyfikacji=" +
                             idText(scope.idGrupy));
        case 3:
            return group(
                "Grupa cenowa kontrahenta",
                "select nazwa from grupa_kontrahenta where id_grupy=" + idText(scope.idGrupy));
        default:
            return {};
    }
}

void AnalysisReport::askContractorScope(ContractorScope& scope) {
    if (scope.askGroup == 1 && scope.mode == 2) {
        if (!picked(siblings::TYP_KONTRAHENTA_BRW)) {
            endRun(temba::RequestCancelled);
        }
        // The picker leaves the chosen record in this shared buffer, and the id is copied at once
        // into the scope.
        scope.idGrupy = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
    } else if (scope.askGroup == 1 && scope.mode == 3) {
        if (!picked(siblings::GRUPA_KONTRAHENTA_BRW)) {
            endRun(temba::RequestCancelled);
        }
        scope.idGrupy = siblings::grupaKontrahenta().ID_GRUPY;
    }
    // Not tied to the mode: with mode 2 and both flags at 1 the user is asked for the
    // classification and then for the contractor.
    if (scope.askContractor == 1) {
        if (!picked(framework::Kontrahent2_Brw)) {
            endRun(temba::RequestCancelled);
        }
        scope.idKontrahenta = temba::kontrahent().ID_KONTRAHENTA;
    }
}

bool AnalysisReport::purchaseValuesAllowed() {
    return vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) == 1;
}

bool AnalysisReport::forEachRow(const std::string& sql,
                                const std::function<void(const db::ResultChannel&)>& line) {
    // Declared before the statement is sent, so it covers every way out, the early return for a
    // refused statement included.
    vorrun::CloseSqlAtEnd closeSql;
    if (!vorrun::EXECSQL(sql)) {
        stopOnFailure(vorrun::FILEERRORMSG());
        return false;
    }
    while (vorrun::nextRow(db::VAX())) {
        // nextRow() moves the channel on, so the callback must copy whatever it wants to keep
        // beyond its own call.
        line(db::VAX());
    }
    // The loop ends alike after the last row and after a failed read; only this code tells them
    // apart. The result is true in both cases, because the statement itself was accepted.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    return true;
}

}  // namespace qv::analyses
