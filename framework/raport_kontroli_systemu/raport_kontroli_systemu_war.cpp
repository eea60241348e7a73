// The option window of the check journal: whether the categories print and whether the
// findings carry their technical details. The categories box stores 0 when it is ticked, so
// that a variant never saved prints them. Enter moves between the fields; the window has no
// focus highlight and always opens where its layout puts it.

#include <utility>

#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "framework/variant_window.h"

namespace qv::framework {
namespace {

using win::Kind;

constexpr std::string_view Grupa = "?GROUP1";
constexpr std::string_view DrukujKat = "?DrukujKat";
constexpr std::string_view Infotech = "?Infotech";

constexpr OptionControl Controls[] = {
    {.kind = Kind::Group, .use = Grupa, .text = "Paramtery raportu kontroli systemu"},
    parameter({.kind = Kind::Check,
               .use = DrukujKat,
               .text = " Drukuj kategorie funkcji kontrolnych",
               .parent = Grupa},
              KluczDrukujKat),
    parameter({.kind = Kind::Check,
               .use = Infotech,
               .text = " Drukuj (jeśli są) dodatkowe informacje techniczne",
               .parent = Grupa},
              KluczInfotech),
};

class RaportKontroliSystemuWar : public VariantWindow {
  public:
    RaportKontroliSystemuWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("RaportKontroliSystemu_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        focusHighlight = false;
        keepsPosition = false;
        // Ticked means "print the categories", which the variant keeps as 0.
        win::Control& categories = form().control(DrukujKat);
        std::swap(categories.trueValue, categories.falseValue);
    }
};

}  // namespace

std::string RaportKontroliSystemu_War(double reportId, double& variantId,
                                      std::string_view previousName) {
    RaportKontroliSystemuWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::framework
