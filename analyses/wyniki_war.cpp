// Wyniki_War: the five section switches of the turnover summary, the prices of its warehouse
// issues, services and the warehouse documents tied to trade documents, saved in the summary's
// order. A variant with no section on opens with all five on, as the summary prints it; a save
// with none on is refused.

#include <array>

#include "analyses/wyniki.h"
#include "analyses/wyniki_war.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/runtime/windows/screen.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::option_window::check;
using framework::option_window::layout;
using framework::option_window::option;
using framework::option_window::radio;
using win::Kind;

// Ties five section check boxes, a two-way price choice and two further switches to the variant
// keys in one constexpr table, which the VariantWindow base receives. The constructor gives the
// radios their values, loadVariantParameters fills in defaults after the base has loaded, and
// checkFields refuses a form with no section on. Both overrides ask anySection, so loading and
// checking agree on what counts as a section.
constexpr std::string_view WJakichCenach = "?PAR:WJAKICHCENACH";
constexpr std::string_view SalePrices = "?WJAKICHCENACH:Radio1";
constexpr std::string_view PurchasePrices = "?WJAKICHCENACH:Radio2";

// The section switches.
constexpr std::array<std::string_view, 5> Sections = {
    "?PAR:FAKTURYKOREKTY", "?PAR:SPRZEDAZWGRODZAJOW", "?PAR:OPERACJEFINANSOWE",
    "?PAR:OPERACJEROZRACHUNKOWE", "?PAR:DOKUMENTYMAGAZYNOWE"};

// The first five rows take their names from Sections, so the table and the loops over the sections
// use the same controls. The prompt and both radios name WJakichCenach as the option they belong
// to.
constexpr OptionControl Controls[] = {
    check(Sections[0], wyniki::FakturyKorekty, "Dokumenty handlowe", {}),
    check(Sections[1], wyniki::SprzedazWgRodzajow, "Sprzedaż, zakup wg rodzajów płatności", {}),
    check(Sections[2], wyniki::OperacjeFinansowe, "Operacje finansowe", {}),
    check(Sections[3], wyniki::OperacjeRozrachunkowe, "Rozrachunki z kontrahentami", {}),
    check(Sections[4], wyniki::DokumentyMagazynowe, "Dokumenty magazynowe", {}),
    option(WJakichCenach, wyniki::WJakichCenach, "Dokumenty magazynowe", {}),
    layout(Kind::Prompt, "?WJAKICHCENACH:Prompt", "w cenach", WJakichCenach),
    radio(SalePrices, "sprzedaży", WJakichCenach),
    radio(PurchasePrices, "zakupu", WJakichCenach),
    check("?PAR:BEZUSLUG", wyniki::BezUslug, "Dokumenty magazynowe - pomijaj usługi", {}),
    check("?PAR:DOKMAGHANDLOWE", wyniki::DokMagHandlowe,
          "Pomijaj dok. magazynowe niepowiązane z handlowymi", {}),
};

constexpr std::string_view kSale = "s";
constexpr std::string_view kPurchase = "z";

class WynikiWar final : public framework::VariantWindow {
  public:
    WynikiWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("Wyniki_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        // The radio values must equal what the variant holds for the price choice, since loading
        // puts kSale into that same option.
        form().control(SalePrices).radioValue = std::string(kSale);
        form().control(PurchasePrices).radioValue = std::string(kPurchase);
    }

  protected:
    // The base call must come first: both defaults below depend on the values it loads.
    void loadVariantParameters() override {
        VariantWindow::loadVariantParameters();
        // Only a variant with all five at 0 is changed. With just OperacjeFinansowe on, the loop
        // is skipped and the other four stay off.
        if (!anySection()) {
            for (std::string_view use : Sections) {
                setNumber(use, 1);
            }
        }
        if (text(WJakichCenach).empty()) {
            setText(WJakichCenach, std::string(kSale));
        }
    }

    // The price choice, BEZUSLUG and DOKMAGHANDLOWE don't count here: with only those set, the
    // message appears and the result is false.
    bool checkFields() override {
        if (anySection()) {
            return true;
        }
        win::message("Proszę zaznaczyć przynajmniej jedną opcję.", "TOVARIX: Ostrzeżenie",
                     win::Icon::Exclamation, win::button::Ok);
        return false;
    }

  private:
    // Stops at the first section whose value isn't 0.
    bool anySection() const {
        for (std::string_view use : Sections) {
            if (number(use) != 0) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

std::string Wyniki_War(double reportId, double& variantId, std::string_view previousName) {
    WynikiWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::analyses
