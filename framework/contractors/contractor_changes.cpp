// Changes to contractors from the contractor list, each through a database procedure.

#include "framework/contractors/contractor_changes.h"

#include <charconv>
#include <mutex>
#include <utility>

#include "platform/db/result_channel.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/list_columns.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"

namespace qv::framework {
namespace {

// Serves both as the key under which marked contractors are counted and as the usage value handed
// to the move procedures, so the two stay in agreement.
constexpr std::int32_t kMarkedContractors = 120;
constexpr std::string_view kDragId = "kon_drag";

// Both move procedures take the same arguments in the same order, so only the name and the meaning
// of target differ.
std::string moveSql(std::string_view procedure, std::int32_t company, double contractor,
                    double target, std::int32_t user, std::int32_t usage) {
    return "call " + std::string(procedure) + "(" + std::to_string(company) + "," +
           db::sqlNumber(contractor) + "," + db::sqlNumber(target) + "," + std::to_string(user) +
           "," + std::to_string(usage) + ")";
}

std::int32_t company() {
    return temba::glo().ID_FIRMY;
}

std::int32_t user() {
    return temba::glo().ID_UZYTKOWNIKA;
}

// A right of the user; a refusal is told with its message.
bool granted(bool allowed, std::string_view refusal) {
    if (!allowed) {
        vorrun::MSG_OSTRZEZENIE(refusal);
    }
    return allowed;
}

// Runs a procedure; its failure is shown with the driver's text.
bool runShowingFailure(const std::string& sql) {
    // On failure the driver's text is fetched straight away, before another statement can replace
    // it.
    if (vorrun::EXECSQL(sql)) {
        return true;
    }
    vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
    return false;
}

// A local static is created on first use, so a form can be registered even while other static
// objects are still being set up.
std::mutex& formMutex() {
    static std::mutex mutex;
    return mutex;
}

ContractorForm& formSlot() {
    static ContractorForm form;
    return form;
}

// Hands out a copy, so the lock is released before the form runs. Otherwise a form that called
// setContractorForm would wait for the mutex its own thread holds.
ContractorForm suppliedForm() {
    std::lock_guard lock(formMutex());
    return formSlot();
}

}  // namespace

std::string changeClassificationSql(std::int32_t company, double contractor, double classification,
                                    std::int32_t user, std::int32_t usage) {
    return moveSql("QF_ZmienKlasyfikacje", company, contractor, classification, user, usage);
}

std::string changePriceGroupSql(std::int32_t company, double contractor, double group,
                                std::int32_t user, std::int32_t usage) {
    return moveSql("QF_ZmienGrupeCenowa", company, contractor, group, user, usage);
}

std::string skasujKontrahentaSql(double contractor, std::int32_t user) {
    return "call QFW_KartotekaZapisSkasuj('kontrahent'," + db::sqlNumber(contractor) + "," +
           std::to_string(user) + ")";
}

std::string zwolnijSemaforSql(double contractor, std::int32_t user) {
    return "call QFW_KartotekaSemaforPoloz('kontrahent'," + db::sqlNumber(contractor) + "," +
           std::to_string(user) + ")";
}

std::string logEntrySql(std::int32_t company, std::int32_t user, double contractor,
                        std::int32_t action, std::string_view name, std::string_view nip) {
    // Name and NIP are joined before quoting, so sqlText handles the whole text at once: Alfa and
    // 123 are logged as Alfa-123.
    return "call  QF_ZapiszDoLogu(" + std::to_string(company) + ",0," + std::to_string(user) + "," +
           db::sqlNumber(contractor) + ",'KONTRAHENT'," + std::to_string(action) + "," +
           vorrun::sqlText(std::string(name) + "-" + std::string(nip)) + ",3)";
}

std::optional<MoveTarget> dropTarget(int tab, int row, std::string_view dragId,
                                     const std::vector<temba::TreeNode>& nodes) {
    // Rows count from 1 and the first one is no target: row 2 gives nodes[1], the last valid row
    // is nodes.size(). Tab 2 leads to a classification, tab 3 to a price group, and anything else
    // to no target.
    if ((tab != 2 && tab != 3) || dragId != kDragId || row <= 1 ||
        row > static_cast<int>(nodes.size())) {
        return std::nullopt;
    }
    const temba::TreeNode& node = nodes[static_cast<std::size_t>(row - 1)];
    return MoveTarget{tab == 2 ? MoveTarget::Kind::Classification : MoveTarget::Kind::PriceGroup,
                      node.id, node.text.str()};
}

std::string pytanieOPrzeniesienie(const MoveTarget& target) {
    const char* into = target.kind == MoveTarget::Kind::Classification
                           ? "Czy wszystkich zaznaczonych kontrahentów przenieść do klasyfikacji "
                           : "Czy wszystkich zaznaczonych kontrahentów przenieść do grupy ";
    return into + target.name + "?";
}

bool wolnoEdytowac() {
    // This right is asked for the current company, unlike the rights to add and delete.
    return granted(vorrun::POBIERZUPRAWNIENIE("EKontr", company()) != 0,
                   "Brak uprawnień na edytowanie kontrahentów!");
}

bool wolnoDodac() {
    return granted(vorrun::POBIERZUPRAWNIENIE("DKontr") != 0,
                   "Brak uprawnień na dodawanie kontrahentów!");
}

// The right is checked before the question, so a user without it is not asked to confirm. False
// covers a refused right, a declined question and a failed procedure alike.
bool przeniesKontrahenta(const MoveTarget& target, double contractor) {
    if (!wolnoEdytowac()) {
        return false;
    }
    // Stays 0 when nothing is marked; the dragged contractor is then moved without a question.
    // With one or more marked, the user must confirm and usage becomes 120. The dragged
    // contractor's id is passed in both cases.
    std::int32_t usage = 0;
    if (vorrun::ILEZAZNACZONYCH(kMarkedContractors) >= 1) {
        if (vorrun::MSG_PYTANIE(pytanieOPrzeniesienie(target)) != win::button::Yes) {
            return false;
        }
        usage = kMarkedContractors;
    }
    const std::string sql =
        target.kind == MoveTarget::Kind::Classification
            ? changeClassificationSql(company(), contractor, target.id, user(), usage)
            : changePriceGroupSql(company(), contractor, target.id, user(), usage);
    return runShowingFailure(sql);
}

int deleteContractor(double contractor) {
    if (!granted(vorrun::POBIERZUPRAWNIENIE("UKontr") != 0,
                 "Brak uprawnień na usuwanie kontrahentów!")) {
        return temba::RequestCancelled;
    }
    // No is the default button, so Enter pressed by habit does not delete.
    if (win::message("Czy usunąć bieżącego kontrahenta?", vorrun::kTitlePytanie,
                     win::Icon::Exclamation, win::button::Yes + win::button::No,
                     win::button::No) != win::button::Yes) {
        return temba::RequestCancelled;
    }
    if (vorrun::EXECSQL(skasujKontrahentaSql(contractor, user()))) {
        return temba::RequestCompleted;
    }
    // Copied first because the text is both searched and shown. A message containing "Lock" is
    // replaced by the notice that another user is updating the contractor; others are shown as
    // they came.
    const std::string error = vorrun::FILEERRORMSG();
    vorrun::MSG_OSTRZEZENIE(error.find("Lock") != std::string::npos
                                ? "Kontrahent jest aktualizowany przez innego użytkownika!"
                                : error);
    return temba::RequestCancelled;
}

void poFormularzu(int request, int response, const temba::KONTRAHENT& contractor) {
    const bool completed = response == temba::RequestCompleted;
    // An edit releases the semaphore even when it was cancelled, or the contractor would stay
    // held. An insert does so only when completed, and a deletion not at all.
    if ((request == temba::InsertRecord && completed) || request == temba::ChangeRecord) {
        runShowingFailure(zwolnijSemaforSql(contractor.ID_KONTRAHENTA, user()));
    }
    // Only completed requests are logged, with the request number as the action. After a deletion
    // the name and NIP still come from the record buffer.
    if (completed) {
        runShowingFailure(logEntrySql(company(), user(), contractor.ID_KONTRAHENTA, request,
                                      contractor.NAZWA, contractor.NIP));
    }
}

void setContractorForm(ContractorForm form) {
    std::lock_guard lock(formMutex());
    formSlot() = std::move(form);
}

bool contractorFormSupplied() {
    // Tests a copy taken under the lock; the form itself is not called.
    return static_cast<bool>(suppliedForm());
}

int edytujKontrahenta(int request) {
    // A reference to the shared record buffer: the form changes it in place, so poFormularzu sees
    // the id and name the form left there.
    temba::KONTRAHENT& contractor = temba::kontrahent();
    int response = temba::RequestCancelled;
    if (request == temba::DeleteRecord) {
        response = deleteContractor(contractor.ID_KONTRAHENTA);
    } else {
        const ContractorForm form = suppliedForm();
        if (!form) {
            return temba::RequestCancelled;
        }
        const bool allowed = request == temba::InsertRecord ? wolnoDodac() : wolnoEdytowac();
        // Returns before poFormularzu, since no form has run and there is nothing to release or
        // log.
        if (!allowed) {
            return temba::RequestCancelled;
        }
        if (request == temba::InsertRecord) {
            // Emptied only after the right is granted, so a refused insert leaves the current
            // contractor in the buffer. The company is set afterwards because the reset clears it
            // too.
            contractor = temba::KONTRAHENT{};
            contractor.ID_FIRMY = company();
        }
        response = form(request, contractor);
    }
    poFormularzu(request, response, contractor);
    return response;
}

bool konfiguracjaKolumn() {
    if (!granted(vorrun::POBIERZUPRAWNIENIE("KonfKolKontr") != 0,
                 "Brak uprawnień na konfigurację kolumn!")) {
        return false;
    }
    // Only the answer 1 counts as true; a refused right gives false without opening the
    // configuration.
    return vorrun::KONFIGURACJA_KOLUMN("Kontrahent_Brw") == 1;
}

}  // namespace qv::framework
