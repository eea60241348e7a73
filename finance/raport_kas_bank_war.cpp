// RapKasBank_War: the option window of the cash report and bank statement, its one option
// whether contractors print with their full names.

#include "finance/raport_kas_bank.h"
#include "framework/variant_window.h"

namespace qv::finance {
namespace {

using framework::OptionControl;
using win::Kind;

constexpr std::string_view kSheet = "?SHEET1";
constexpr std::string_view kTab = "?TAB1";

constexpr OptionControl kControls[] = {
    {.kind = Kind::Sheet, .use = kSheet},
    {.kind = Kind::Tab, .use = kTab, .text = "Dane podstawowe", .parent = kSheet},
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:NAZWAPELNA",
                          .text = "Drukuj pełne nazwy płatników",
                          .parent = kTab},
                         key::NazwaPelna),
};

class RapKasBankWar : public framework::VariantWindow {
  public:
    RapKasBankWar(double reportId, double& variantId, std::string_view name)
        : VariantWindow("RapKasBank_War", "Edycja wariantu", reportId, variantId, std::string(name),
                        kControls) {}
};

}  // namespace

std::string RapKasBank_War(double reportId, double& variantId, std::string_view variantName) {
    RapKasBankWar window(reportId, variantId, variantName);
    return window.run();
}

}  // namespace qv::finance
