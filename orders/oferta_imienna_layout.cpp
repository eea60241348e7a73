#include "orders/oferta_imienna_layout.h"

#include <array>
#include <cstdint>

namespace qv::orders {
namespace {

using namespace qv::orders::layout;
using report::Align;

// Number, name, quantity, unit | price before discount, discount, unit price, value.
constexpr std::array<std::int32_t, 9> kBorders = {0,    280,  2650, 3500,  kNarrowTable,
                                                  5000, 5500, 6350, kTable};
constexpr TableGeometry kGeometry{kBorders, 5};

OrderTable table() {
    return OrderTable{kGeometry,
                      {
                          {2, "STRING_ILOSC", "Ilość", "ILOSC_ZAM", "@s15", Align::Right},
                          {3, "STRING_JM", "J. miary", "POZZV:JEDNOSTKA", "@s10", Align::Center},
                      },
                      {4, 5, 6, 7}};
}

OrderLayoutNames makeNames() {
    OrderLayoutNames names = orderLayoutNames(kGeometry);
    names.narrowedRules.push_back("LINEPOZYCJI");  // the rule under each item line too
    return names;
}

}  // namespace

const report::Layout& ofertaImiennaLayout() {
    static const report::Layout layout =
        orderLayout(table(), {"Dnia", "DLA", false}, "Specyfikacja egzemplarzy");
    return layout;
}

const layout::OrderLayoutNames& ofertaImiennaNames() {
    static const layout::OrderLayoutNames names = makeNames();
    return names;
}

}  // namespace qv::orders
