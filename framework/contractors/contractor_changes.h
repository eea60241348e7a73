#pragma once
// Changes to contractors made from the contractor list: moving the dragged contractor, or all
// the marked ones, into a classification or a price group; deleting a contractor; the
// insert and change through the application's contractor form, with the release of the edit
// semaphore and the audit entry after it. Every change goes through the database's procedures;
// a failure is shown with the driver's text and changes nothing in the window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/temba/contractor_buffers.h"
#include "platform/temba/kontr_drzewko.h"

namespace qv::framework {

// The statements, ids as plain numbers and texts quoted with their apostrophes doubled.
std::string changeClassificationSql(std::int32_t company, double contractor, double classification,
                                    std::int32_t user, std::int32_t usage);
std::string changePriceGroupSql(std::int32_t company, double contractor, double group,
                                std::int32_t user, std::int32_t usage);
std::string skasujKontrahentaSql(double contractor, std::int32_t user);
std::string zwolnijSemaforSql(double contractor, std::int32_t user);
// The audit entry of an insert (1), change (2) or delete (3) of a contractor: its name, a
// hyphen and its tax number as the description.
std::string logEntrySql(std::int32_t company, std::int32_t user, double contractor,
                        std::int32_t action, std::string_view name, std::string_view nip);

// Where a dragged contractor is dropped: a classification (the tree's tab 2) or a price group
// (tab 3), by its node.
struct MoveTarget {
    enum class Kind { Classification, PriceGroup };
    Kind kind = Kind::Classification;
    double id = 0;
    std::string name;
};

// The target of a drop on the tree: only with tab 2 or 3 shown, only for the drag id
// "kon_drag", and only on a row above 1 (row 1 is "wszystkie") that the tab's node list holds.
std::optional<MoveTarget> dropTarget(int tab, int row, std::string_view dragId,
                                     const std::vector<temba::TreeNode>& nodes);

// The question asked before all the marked contractors are moved.
std::string pytanieOPrzeniesienie(const MoveTarget& target);

// Moves the contractor (or, when the user has marks of usage 120 and says yes, every marked
// contractor) into the target, after the right "EKontr" for the current company. True when the
// database changed (the list is then read again from its current row); false when the right
// was refused, the user said no, or the procedure failed (its text shown).
bool przeniesKontrahenta(const MoveTarget& target, double contractor);

// The right "EKontr" for the current company (GLO:ID_FIRMY); a refusal is told to the user.
bool wolnoEdytowac();
// The right "DKontr"; a refusal is told to the user and no record is prepared.
bool wolnoDodac();

// Deletes the contractor after the right "UKontr" and the user's yes. The response: completed
// (1) when it is gone, cancelled (2) otherwise, with the reason shown ("Lock" from the database:
// the contractor is being changed by another user).
int deleteContractor(double contractor);

// After an insert, change or delete (request 1, 2, 3) with the form's response: the semaphore
// release (insert completed, or any change), then the audit entry when the response is
// completed. The contractor is the KON: buffer as the form left it.
void poFormularzu(int request, int response, const temba::KONTRAHENT& contractor);

// The application's contractor form: shows the KON: buffer for the request and answers the
// response (1 completed, 2 cancelled). The host or a test supplies it; without one the list
// offers no insert or change.
using ContractorForm = std::function<int(int request, temba::KONTRAHENT& contractor)>;
void setContractorForm(ContractorForm form);
bool contractorFormSupplied();

// The list's insert, change and delete of the contractor in the KON: buffer, with the rights,
// the form (insert and change), the steps after it and the response. Without a form an insert
// or change is cancelled at once, asking nothing.
int edytujKontrahenta(int request);

// "Konfiguracja kolumn": after the right "KonfKolKontr", the column configuration of the list
// "Kontrahent_Brw"; true when the user changed the columns (the list then reads its layout
// again).
bool konfiguracjaKolumn();

}  // namespace qv::framework
