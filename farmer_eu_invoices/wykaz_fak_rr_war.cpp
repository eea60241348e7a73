// WykazFak_RR_War: the option window of the list of VAT-RR invoices (id 60). Its one option is
// which documents the list takes, three radios in the group "Rodzaj dokumentu"; a variant that
// never saved it shows "Wszystkie". Nothing is checked.

#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"

namespace qv::farmer_eu_invoices {
namespace {

using framework::OptionControl;
using framework::option_window::option;
using framework::option_window::radio;

constexpr std::string_view Rodzaj = "?PAR:Rodzaj";

// The radios in their order, with the value each one stands for.
constexpr struct {
    std::string_view use;
    std::string_view text;
    std::string_view value;
} kKinds[] = {
    {"?PAR:Rodzaj:Radio1", "Wszystkie", "0"},
    {"?PAR:Rodzaj:Radio2", "Pierwotne", "1"},
    {"?PAR:Rodzaj:Radio3", "Korekty", "2"},
};

constexpr OptionControl Controls[] = {
    option(Rodzaj, wykaz_fak_rr::Rodzaj, "Rodzaj dokumentu", {}),
    radio(kKinds[0].use, kKinds[0].text, Rodzaj),
    radio(kKinds[1].use, kKinds[1].text, Rodzaj),
    radio(kKinds[2].use, kKinds[2].text, Rodzaj),
};

class WykazFakRRWar final : public framework::VariantWindow {
  public:
    WykazFakRRWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("WykazFak_RR_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        for (const auto& kind : kKinds) {
            form().control(kind.use).radioValue = std::string(kind.value);
        }
    }
};

}  // namespace

std::string WykazFak_RR_War(double reportId, double& variantId, std::string_view previousName) {
    WykazFakRRWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::farmer_eu_invoices
