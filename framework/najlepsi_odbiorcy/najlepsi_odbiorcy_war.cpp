/*
 * Builds the window that edits the ranking's two options, a check box and a count, and runs it for
 * one variant. The control table ties each control to its variant key, and the base window works
 * from that table. The two overrides add the rules between the controls: one keeps the count in
 * step with the box, the other refuses a limited ranking without a usable count.
 */
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_war.h"

#include "framework/variant_window.h"

namespace qv::framework {

namespace {

using win::Kind;

constexpr std::string_view TopOK = "?PAR:TOPOK";
constexpr std::string_view Top = "?PAR:TOP";
constexpr double DefaultTop = 10;

constexpr OptionControl Controls[] = {
    parameter({.kind = Kind::Check,
               .use = TopOK,
               .text = "Ograniczaj ranking kontrahentów do pozycji",
               .hasDependents = true},
              KluczTopOK),
    parameter({.kind = Kind::Spin, .use = Top, .picture = "n-14"}, KluczTop),
};

class NajlepsiOdbiorcyWar : public VariantWindow {
  public:
    NajlepsiOdbiorcyWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("NajlepsiOdbiorcy_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {}

  protected:
    // The count is open only while the ranking is limited; ticking the box offers 10.
    void updateFieldStates() override {
        if (number(TopOK) == 1) {
            enable(Top, true);
            // A count already loaded or typed is kept; just 0 is replaced. Since unticking clears
            // the count, ticking the box again after a typed 25 offers 10, not 25.
            if (number(Top) == 0) {
                setNumber(Top, DefaultTop);
            }
        } else {
            enable(Top, false);
            setNumber(Top, 0);
        }
    }

    // A limited ranking needs at least one position: 0 or fewer would print an empty ranking.
    bool checkFields() override {
        if (number(TopOK) == 1 && number(Top) < 1) {
            return refuse(Top, "Proszę wprowadzić ilość pozycji rankingu.");
        }
        return true;
    }
};

}  // namespace

std::string NajlepsiOdbiorcy_War(double reportId, double& variantId,
                                 std::string_view previousName) {
    NajlepsiOdbiorcyWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::framework
