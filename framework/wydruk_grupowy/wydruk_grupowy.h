#pragma once
// Group printing: every document the user marked in a list of the host, printed in one go with
// the default printout of its kind. While the batch runs the module's group-printing flag is 1:
// the print-configuration window runs unseen and prints at once, and the document printouts keep
// their progress windows hidden.

#include <cstdint>

namespace qv::framework {

// The usage codes of the marks a batch understands.
inline constexpr std::uint8_t kMarksWarehouseDocuments = 1;
inline constexpr std::uint8_t kMarksFinancialDocuments = 3;
inline constexpr std::uint8_t kMarksTradeDocuments = 4;
inline constexpr std::uint8_t kMarksSettlements = 5;
inline constexpr std::uint8_t kMarksProductionOrders = 49;
inline constexpr std::uint8_t kMarksOrders = 202;

// Prints the user's marked documents of a usage code (exported). Asks first; 0 when the user
// declines, 1 once the batch has run, whether or not anything printed. The marks stay; the
// report parameters' KONTEKST and ID_STRING keep what the last document set.
std::uint8_t WYDRUKGRUPOWY(std::uint8_t usage);

}  // namespace qv::framework
