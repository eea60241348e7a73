// AnalizaPlynnosci_War, the option window of the delivery liquidity analysis (report 50): one
// check box, whether the delivery rows print under each article. The box holds the stored
// value as it is: a value other than 1 shows it unticked and is saved back unchanged unless the
// user clicks the box (then "1" or "0"). The numeric display DD is never set.

#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "stock/analiza_plynnosci.h"

namespace qv::stock {
namespace {

using framework::OptionControl;
using framework::option_window::layout;
using win::Kind;

constexpr std::string_view ParametryGroup = "?GrupaParametry";

constexpr OptionControl Controls[] = {
    layout(Kind::Group, ParametryGroup, "Parametry wariantu", ""),
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:PozycjeDostaw",
                          .text = "Drukuj pozycje dostaw",
                          .parent = ParametryGroup},
                         KluczPozycjeDostaw),
    {.kind = Kind::String, .use = "?DD", .picture = "@n-10.2b", .parent = ParametryGroup},
};

}  // namespace

std::string AnalizaPlynnosci_War(double reportId, double& variantId,
                                 std::string_view previousName) {
    framework::VariantWindow window("AnalizaPlynnosci_War", "Edycja wariantu", reportId, variantId,
                                    std::string(previousName), Controls);
    return window.run();
}

}  // namespace qv::stock
