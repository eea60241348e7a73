#pragma once
// The contractor list's tree panel and the parts of its list filter.
//
// Three node lists, one per tab of the panel: the contractor kinds (the data library's
// KONTR_DRZEWKO, fixed), the company's classifications and its price groups (this library's,
// one of each per process). Every list is filled on the calling thread under its own lock and
// handed out as a copy. The classification and price-group lists are read again when they are
// empty, when the kinds list is not filled (the refresh empties its flag), and when the company
// (GLO:ID_FIRMY) is not the one they were read for.
//
// The list's SQL condition is made of four parts, joined in this order: what the user's rights
// allow, the contractor filter group's condition, the chosen node's condition and the
// marked-only condition.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/temba/kontr_drzewko.h"

namespace qv::framework {

// The tabs of the panel, numbered as the setting "drzewko" keeps them.
enum class TreeTab : int { Kinds = 1, Classifications = 2, PriceGroups = 3 };

// The condition of the kinds list's nodes that the opening adds to the chosen node's.
inline constexpr std::string_view kNotBlocked = "A.ZABLOKOWANY=0";

// The six nodes of the kinds list, in order.
std::vector<temba::TreeNode> contractorKinds();

// Fills the kinds list when its flag says it is not filled.
void fillKindsList();
// Fills the classification and the price-group list when they need it (see above).
void fillClassificationList();
void fillPriceGroupList();
// The refresh (F5): the kinds flag emptied, the classification and price-group lists read
// again, then the kinds list filled.
void refreshNodeLists();
// Forgets the classification and price-group lists (another database for the same company).
void forgetNodeLists();

// A copy of a tab's node list as it stands.
std::vector<temba::TreeNode> nodeList(TreeTab tab);

// The rights part of the condition: refused "OKontrD" gives "A.DOSTAWCA<>1", refused "OKontrO"
// " and A.ODBIORCA<>1" (or "A.ODBIORCA<>1" alone), and the list restriction of the right
// "OKontr" follows with " and ".
std::string contractorRightsCondition();

// The condition parts of one opening of the list.
struct ContractorListConditions {
    std::string rights;      // what the user's rights allow
    std::string filter;      // the contractor filter group's condition
    std::string tree;        // the chosen node's
    std::string markedOnly;  // the marked contractors only
    std::uint8_t markedOnlySwitch = 0;

    // The parts joined with " and ", in order; empty when every part is.
    std::string joined() const;
    // The list's SQL filter: "+" and the joined parts, or empty.
    std::string listFilter() const;
};

// The node of the kinds list that the caller's context word opens the list on: "Odbiorcy" for
// "Sprzedaż", "Dostawcy" for "Zakup"; its place in the list (from 1), 0 for other words.
int firstKindsNode(std::string_view contextWord);

}  // namespace qv::framework
