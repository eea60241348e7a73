// ZestIloscWart_War: the option window of the quantity-value statement (ids 8 and 20). The
// level of detail in four radios (3 the summary only down to 0 every document row), grouping
// by category and services; saved in the order "GrupujWKategorie", "Szczegoly", "CzyUsługa".
// Nothing is checked and no control depends on another: the categories-only level turns
// grouping on when the statement runs, while the check box keeps its own state.

#include "analyses/zestawienie_ilosc_wartosc.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/vorrun/variants.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::option_window::check;
using framework::option_window::option;
using framework::option_window::radio;
using win::Kind;

constexpr std::string_view Szczegoly = "?PAR:SZCZEGOLY";
constexpr std::string_view Grupuj = "?PAR:GRUPUJWKATEGORIE";
constexpr std::string_view Uslugi = "?PAR:CZY_USLUGA";

// The radios in their order, with the level each one stands for.
constexpr struct {
    std::string_view use;
    std::string_view text;
    std::string_view value;
} kLevels[] = {
    {"?SZCZEGOLY:Radio3", "Tylko podsumowanie", "3"},
    {"?SZCZEGOLY:Radio2", "Tylko kategorie asortymentowe", "2"},
    {"?SZCZEGOLY:Radio1", "Kategorie i pozycje asortymentowe", "1"},
    {"?SZCZEGOLY:Radio0", "Kategorie, pozycje asortymentowe i pozycje dokumentów", "0"},
};

constexpr OptionControl Controls[] = {
    option(Szczegoly, zestawienie::Szczegoly, "Szczegóły", {}),
    radio(kLevels[0].use, kLevels[0].text, Szczegoly),
    radio(kLevels[1].use, kLevels[1].text, Szczegoly),
    radio(kLevels[2].use, kLevels[2].text, Szczegoly),
    radio(kLevels[3].use, kLevels[3].text, Szczegoly),
    check(Grupuj, zestawienie::GrupujWKategorie, "Grupuj asortyment w kategorie", {}),
    check(Uslugi, zestawienie::CzyUsluga, "Uwzględniaj usługi", {}),
};

class ZestIloscWartWar final : public framework::VariantWindow {
  public:
    ZestIloscWartWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("ZestIloscWart_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        for (const auto& level : kLevels) {
            form().control(level.use).radioValue = std::string(level.value);
        }
    }

  protected:
    // The keys in their saving order, not the order of the controls.
    void saveVariantParameters() override {
        for (const framework::VariantKey* key : ZestawienieKeys) {
            const std::string_view use = key == &zestawienie::GrupujWKategorie ? Grupuj
                                         : key == &zestawienie::Szczegoly      ? Szczegoly
                                                                               : Uslugi;
            vorrun::ZAPISZWARTOSCPARAMETRU(key->name, number(use));
        }
    }
};

}  // namespace

std::string ZestIloscWart_War(double reportId, double& variantId, std::string_view previousName) {
    ZestIloscWartWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::analyses
