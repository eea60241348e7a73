/*
 * Supplies the node lists of the contractor tree's three tabs and the conditions that narrow the
 * contractor list. The kinds are fixed nodes kept in temba::KontrDrzewko, while classifications
 * and price groups are read from the database for the current company and held here, each behind
 * its own mutex. The loaded flag of the kinds list governs all three: while it is 0, the two
 * company lists are read again too, so a refresh must fill the kinds last. Callers get copies of
 * the lists through nodeList, and ContractorListConditions joins the separate conditions into one
 * filter.
 */
#include "framework/contractors/contractor_tree.h"

#include <mutex>
#include <optional>

#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

// A node list of this library and the company it was read for (none: not read, or the read
// failed).
struct CompanyList {
    std::mutex lock;
    std::vector<temba::TreeNode> nodes;
    // Compared with the current company on each fill, so changing company causes a new read, and
    // the empty value after a failed read matches no company.
    std::optional<std::int32_t> company;
};

CompanyList& classifications() {
    static CompanyList list;
    return list;
}

CompanyList& priceGroups() {
    static CompanyList list;
    return list;
}

temba::TreeNode node(std::string_view text, std::int32_t level, double id,
                     std::string_view condition) {
    temba::TreeNode n;
    n.text = text;
    n.icon = 1;
    n.level = level;
    n.id = id;
    n.condition = std::string(condition);
    return n;
}

// The local object reaches the shared list: a flag set through one KontrDrzewko is seen by those
// created later.
bool kindsListFilled() {
    temba::KontrDrzewko tree;
    return tree.KONTR_DRZEWKO_LOADED != 0;
}

// "wszystkie" and one node per row of the statement (id, name), in the order the server
// gives them. True when the statement ran.
bool readNodes(std::string_view sql, std::string_view conditionPrefix,
               std::vector<temba::TreeNode>& nodes) {
    // The list starts over with "wszystkie" as row 1, and its empty condition narrows nothing. It
    // is there even when the statement fails.
    nodes = {node("wszystkie", 0, 0, "")};
    if (!vorrun::EXECSQL(sql)) {
        return false;
    }
    db::ResultChannel& vax = db::VAX();
    bool ran = true;
    while (vorrun::nextRow(vax)) {
        const std::string& id = vax.value(0);
        // The id goes into the condition as the text the server gave, and as a number into the
        // node: "12" with the prefix "a.id_grupy=" gives "a.id_grupy=12".
        nodes.push_back(node(vax.value(1), 1, std::strtod(id.c_str(), nullptr),
                             std::string(conditionPrefix) + id));
    }
    // The loop ends at the last row or on an error, and only the error code tells them apart.
    // After an error the rows read so far are dropped, so a partial list is not shown as complete.
    if (vorrun::ERRORCODE() != vorrun::kRecordNotAvailable) {
        nodes.resize(1);
        ran = false;
    }
    vorrun::CLOSESQL();
    return ran;
}

void fillCompanyList(CompanyList& list, std::string_view select, std::string_view prefix) {
    const std::int32_t company = temba::glo().ID_FIRMY;
    // Read before the list's lock is taken, so the KontrDrzewko object is already gone when the
    // lock is held.
    const bool stale = !kindsListFilled();
    std::lock_guard guard(list.lock);
    if (!list.nodes.empty() && !stale && list.company == company) {
        return;
    }
    const bool read = readNodes(std::string(select) + std::to_string(company), prefix, list.nodes);
    // A failed read leaves the company empty, so the next fill tries again although the list
    // already holds "wszystkie".
    list.company = read ? std::optional(company) : std::nullopt;
}

void forget(CompanyList& list) {
    std::lock_guard guard(list.lock);
    list.nodes.clear();
    list.company.reset();
}

std::vector<temba::TreeNode> copyOf(CompanyList& list) {
    std::lock_guard guard(list.lock);
    // The copy is made under the lock, so the caller can go on using it while another thread fills
    // the list again.
    return list.nodes;
}

}  // namespace

// The first five nodes leave blocked contractors out, "Wszystko" included; they appear only under
// "Zablokowani". The order counts, because firstKindsNode answers a position in this list.
std::vector<temba::TreeNode> contractorKinds() {
    return {
        node("Wszystko", 0, 0, "A.ZABLOKOWANY=0"),
        node("Dostawcy", 1, 0, "A.ZABLOKOWANY=0 and A.DOSTAWCA=1"),
        node("Odbiorcy", 1, 0, "A.ZABLOKOWANY=0 and A.ODBIORCA=1"),
        node("Dostawcy i Odbiorcy", 1, 0, "A.ZABLOKOWANY=0 and A.ODBIORCA=1 and A.DOSTAWCA=1"),
        node("Kontrahent UE", 1, 0, "A.ZABLOKOWANY=0 and A.KontrahentUE=1"),
        node("Zablokowani", 0, 0, "A.ZABLOKOWANY=1"),
    };
}

void fillKindsList() {
    temba::KontrDrzewko tree;
    if (tree.KONTR_DRZEWKO_LOADED == 0) {
        tree.KONTR_DRZEWKO = contractorKinds();
        tree.KONTR_DRZEWKO_LOADED = 1;
    }
}

void fillClassificationList() {
    fillCompanyList(classifications(),
                    "select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy=",
                    "a.id_klasyfikacji=");
}

void fillPriceGroupList() {
    fillCompanyList(priceGroups(),
                    "select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=", "a.id_grupy=");
}

void refreshNodeLists() {
    {
        // The block ends this object before the fills below create their own. fillKindsList comes
        // last because it sets the flag back to 1, after which the company lists would count as
        // fresh and not be read.
        temba::KontrDrzewko tree;
        tree.KONTR_DRZEWKO_LOADED = 0;
    }
    fillClassificationList();
    fillPriceGroupList();
    fillKindsList();
}

void forgetNodeLists() {
    forget(classifications());
    forget(priceGroups());
}

std::vector<temba::TreeNode> nodeList(TreeTab tab) {
    switch (tab) {
        case TreeTab::Kinds: {
            temba::KontrDrzewko tree;
            return tree.KONTR_DRZEWKO;
        }
        case TreeTab::Classifications:
            return copyOf(classifications());
        case TreeTab::PriceGroups:
            return copyOf(priceGroups());
    }
    return {};
}

std::string contractorRightsCondition() {
    std::string condition;
    // Each missing right excludes its whole group, so a contractor that is both supplier and
    // customer disappears when either right is missing. With both missing the text is
    // "A.DOSTAWCA<>1 and A.ODBIORCA<>1".
    if (vorrun::POBIERZUPRAWNIENIE("OKontrD") == 0) {
        condition = "A.DOSTAWCA<>1";
    }
    if (vorrun::POBIERZUPRAWNIENIE("OKontrO") == 0) {
        condition = condition.empty() ? "A.ODBIORCA<>1" : condition + " and A.ODBIORCA<>1";
    }
    const std::string restriction = vorrun::FILTRUPRAWTYLKOWGLISTZAZN("OKontr", 0);
    if (!restriction.empty()) {
        condition = condition.empty() ? restriction : condition + " and " + restriction;
    }
    return condition;
}

std::string ContractorListConditions::joined() const {
    std::string text = vorrun::DODAJKOMPONENTFILTRA("", rights);
    text = vorrun::DODAJKOMPONENTFILTRA(text, filter);
    text = vorrun::DODAJKOMPONENTFILTRA(text, tree);
    return vorrun::DODAJKOMPONENTFILTRA(text, markedOnly);
}

std::string ContractorListConditions::listFilter() const {
    const std::string text = joined();
    // The plus sign is added only to a real condition; with nothing to filter the result is empty,
    // not a lone "+".
    return text.empty() ? std::string() : "+" + text;
}

int firstKindsNode(std::string_view contextWord) {
    // Trailing spaces are cut so that a padded context word still matches.
    while (!contextWord.empty() && contextWord.back() == ' ') {
        contextWord.remove_suffix(1);
    }
    std::string_view wanted;
    if (contextWord == "Sprzedaż") {
        wanted = "Odbiorcy";
    } else if (contextWord == "Zakup") {
        wanted = "Dostawcy";
    } else {
        return 0;
    }
    temba::KontrDrzewko tree;
    for (std::size_t k = 0; k < tree.KONTR_DRZEWKO.size(); ++k) {
        if (tree.KONTR_DRZEWKO[k].text.str() == wanted) {
            // Rows count from 1: with the list as contractorKinds builds it, "Zakup" gives 2 and
            // "Sprzedaż" 3. The answer 0 means no row to choose, also when the kinds list is not
            // filled yet.
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

}  // namespace qv::framework
