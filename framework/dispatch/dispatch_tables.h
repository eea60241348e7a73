#pragma once
// The id tables of the four report families: which procedure prints a report id, with which
// arguments, and which ids lock their document after printing. Internal to the dispatchers and
// the registry; callers use dispatch.h.

#include <cstdint>
#include <span>
#include <string_view>

namespace qv::framework::detail {

// How a procedure takes its arguments.
enum class Arguments {
    Preview,               // (preview)
    PreviewDocument,       // (preview, document)
    PreviewZero,           // (preview, 0): the document id is not passed on
    PreviewFlag,           // (preview, first)
    PreviewFlagsDocument,  // (preview, first, second, document)
    DocumentPreview,       // (document, preview)
};

// What a dispatcher does around the call besides passing the arguments.
enum class Around {
    None,
    Bill,               // TrybRachunku is 1 while the VAT invoice printout prints a bill
    StocktakingSheet,   // the sheet without prices when the variant's "Ceny" is "bezcen"
    ProFormaInvoice,    // order options: FAKTURA := 1
    OrderConfirmation,  // order options: FAKTURA := 2
    OrderListSum,       // order options: SUMA := 1
};

struct Route {
    double id;
    std::string_view procedure;
    Arguments arguments;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    Around around = Around::None;
};

// The stocktaking sheet printed instead of SpisZNatury_Rap for a variant without prices.
inline constexpr std::string_view kSheetWithoutPrices = "SpisArkusz_Rap";

// Where a lock statement writes.
enum class LockTable { None, Trade, Warehouse, Financial, Orders };

std::span<const Route> qdRoutes();
std::span<const Route> qfRoutes();
std::span<const Route> qzRoutes();
std::span<const Route> vrRoutes();

// The index of the ReportCall alternative a route's arguments need.
std::size_t callIndex(Arguments arguments);

}  // namespace qv::framework::detail
