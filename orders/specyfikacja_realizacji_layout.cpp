#include "orders/specyfikacja_realizacji_layout.h"

#include <array>
#include <cstdint>

namespace qv::orders {
namespace {

using namespace qv::orders::layout;
using report::Align;

// Number, name, ordered, unit, fulfilled | price before discount, discount, unit price, value.
// The fulfilled quantity stands left of the prices, so that it stays in the table without them.
constexpr std::array<std::int32_t, 10> kBorders = {0,    280,  2300, 2950,  3350, kNarrowTable,
                                                   5000, 5500, 6350, kTable};
constexpr TableGeometry kGeometry{kBorders, 6};

OrderTable table() {
    return OrderTable{
        kGeometry,
        {
            {2, "STRING_ZAMOWIONO", "Zamówiono", "ILOSC_ZAM", "@s15", Align::Right},
            {3, "STRING_JM", "J. m.", "POZZV:JEDNOSTKA", "@s10", Align::Center},
            {4, "STRING_ZREALIZOWANO", "Zrealizowano", "ILOSC_ZRE", "@s15", Align::Right},
        },
        {5, 6, 7, 8}};
}

}  // namespace

const report::Layout& specyfikacjaRealizacjiLayout() {
    static const report::Layout layout =
        orderLayout(table(), {"dnia", "Zamawiający", true}, "Specyfikacja egzemplarzowa");
    return layout;
}

const layout::OrderLayoutNames& specyfikacjaRealizacjiNames() {
    static const layout::OrderLayoutNames names = orderLayoutNames(kGeometry);
    return names;
}

}  // namespace qv::orders
