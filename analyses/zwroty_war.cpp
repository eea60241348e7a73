// Zwroty_Rap, the option window of report 22: which statement of returns runs (the chosen
// radio's caption is the value; a variant that names none shows the returns from customers),
// whether services are left out, and which identifier prints under each line. Saved in that
// order; nothing is checked.

#include "analyses/zwroty.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::option_window::check;
using framework::option_window::option;
using framework::option_window::radio;

constexpr std::string_view RodzajZwrotu = "?PAR:RODZAJZWROTU";
constexpr std::string_view PomijajUslugi = "?PAR:POMIJAJUSLUGI";
constexpr std::string_view DrukujIndeks = "?PAR:DRUKUJINDEKS";
constexpr std::string_view OdOdbiorcow = "?RODZAJZWROTU:Radio1";
constexpr std::string_view DoDostawcow = "?RODZAJZWROTU:Radio2";

constexpr OptionControl Controls[] = {
    option(RodzajZwrotu, zwroty::RodzajZwrotu, "Rodzaj zwrotu", {}),
    radio(OdOdbiorcow, zwroty::kOdOdbiorcow, RodzajZwrotu),
    radio(DoDostawcow, zwroty::kDoDostawcow, RodzajZwrotu),
    check(PomijajUslugi, zwroty::PomijajUslugi, "Pomijaj usługi", {}),
    option(DrukujIndeks, zwroty::DrukujIndeks, "Drukuj identyfikator", {}),
    radio("?DRUKUJINDEKS:Radio0", "Brak", DrukujIndeks),
    radio("?DRUKUJINDEKS:Radio1", "Numer katalogowy", DrukujIndeks),
    radio("?DRUKUJINDEKS:Radio2", "Numer handlowy", DrukujIndeks),
    radio("?DRUKUJINDEKS:Radio3", "Kod kreskowy (numerycznie)", DrukujIndeks),
};

class ZwrotyWar final : public framework::VariantWindow {
  public:
    ZwrotyWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("Zwroty_Rap", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        win::Window& w = form();
        framework::option_window::numberRadios(w);
        w.control(OdOdbiorcow).radioValue = std::string(zwroty::kOdOdbiorcow);
        w.control(DoDostawcow).radioValue = std::string(zwroty::kDoDostawcow);
    }

  protected:
    void loadVariantParameters() override {
        VariantWindow::loadVariantParameters();
        if (text(RodzajZwrotu).empty()) {
            setText(RodzajZwrotu, std::string(zwroty::kOdOdbiorcow));
        }
    }
};

}  // namespace

std::string Zwroty_Rap(double reportId, double& variantId, std::string_view previousName) {
    ZwrotyWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::analyses
