// SaldaRozliczWariantOkno: the option window of the settlement balances. Two check boxes and
// two option groups, saved in the order PominPozycjeZerowe, ZamienZeraNaSpacje,
// OdbiorcaDostawca, SaldoWalutowe; no checks and no dependencies.

#include "framework/variant_window.h"
#include "settlements/saldo.h"

namespace qv::settlements {
namespace {

using framework::OptionControl;
using win::Kind;

// These names are constants because other entries below point at them through .parent, so a
// control and its children share one spelling.
constexpr std::string_view Sheet = "?SHEET1";
constexpr std::string_view Tab = "?TAB1";
constexpr std::string_view OdbiorcaDostawca = "?PAR:ODBIORCADOSTAWCA";
constexpr std::string_view SaldoWalutowe = "?PAR:SALDOWALUTOWE";

// Each entry names its container in .parent, and containers stand before their children.
// framework::parameter binds a control to a variant key; plain entries such as the radios have no
// key, since their option group holds the value. The key is stated separately from the control's
// name: "?PAR:DRUKUJWSZ" is bound to ZamienZeraNaSpacje.
constexpr OptionControl kControls[] = {
    {.kind = Kind::Sheet, .use = Sheet},
    {.kind = Kind::Tab, .use = Tab, .text = "&1) Dane podstawowe", .parent = Sheet},
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:POMINPOZYCJEZEROWE",
                          .text = "Pomiń pozycje zerowe",
                          .parent = Tab},
                         key::PominPozycjeZerowe),
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:DRUKUJWSZ",
                          .text = "Zamień zera na spacje",
                          .parent = Tab},
                         key::ZamienZeraNaSpacje),
    framework::parameter({.kind = Kind::Option,
                          .use = OdbiorcaDostawca,
                          .text = "Wydruk kontrahenta",
                          .parent = Tab},
                         key::OdbiorcaDostawca),
    {.kind = Kind::Radio,
     .use = "?ODBIORCADOSTAWCA:0",
     .text = "Odbiorcy i Dostawcy",
     .parent = OdbiorcaDostawca},
    {.kind = Kind::Radio,
     .use = "?ODBIORCADOSTAWCA:1",
     .text = "Odbiorcy",
     .parent = OdbiorcaDostawca},
    {.kind = Kind::Radio,
     .use = "?ODBIORCADOSTAWCA:2",
     .text = "Dostawcy",
     .parent = OdbiorcaDostawca},
    framework::parameter({.kind = Kind::Option,
                          .use = SaldoWalutowe,
                          .text = "Wydruk salda w walucie",
                          .parent = Tab},
                         key::SaldoWalutowe),
    {.kind = Kind::Radio,
     .use = "?SALDOWALUTOWE:0",
     .text = "saldo w walucie bazowej",
     .parent = SaldoWalutowe},
    {.kind = Kind::Radio,
     .use = "?SALDOWALUTOWE:1",
     .text = "z rozbiciem na waluty",
     .parent = SaldoWalutowe},
};

// Adds only the radio values to what the base window does with the control table.
class SaldaWar final : public framework::VariantWindow {
  public:
    SaldaWar(double reportId, double& variantId, std::string_view name)
        : VariantWindow("SaldaRozliczWariantOkno", "Edycja wariantu", reportId, variantId,
                        std::string(name), kControls) {
        // The radios give their option the values 0, 1 and 2.
        for (std::string_view use :
             {"?ODBIORCADOSTAWCA:0", "?ODBIORCADOSTAWCA:1", "?ODBIORCADOSTAWCA:2",
              "?SALDOWALUTOWE:0", "?SALDOWALUTOWE:1"}) {
            // The value is the last character of the control's name, so "?SALDOWALUTOWE:1" gives
            // "1". That holds for one digit only: a name ending in ":10" would give "0". A radio
            // added to the table needs its name in this list as well, or it gets no value here.
            form().control(form().feq(use)).radioValue = std::string(use.substr(use.size() - 1));
        }
    }
};

}  // namespace

// The window lives for this one call, and the result of run() is returned as it comes. variantId
// is passed on by reference, not as a copy.
std::string SaldaRozliczWariantOkno(double reportId, double& variantId, std::string_view name) {
    SaldaWar window(reportId, variantId, name);
    return window.run();
}

}  // namespace qv::settlements
