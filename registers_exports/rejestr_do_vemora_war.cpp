// The option window of report 25, RejestrDoVemora_War: the contractor and warehouse filters and
// the documents exported (corrections left out or not; purchases, sales or both). The variant id
// comes by value.

#include <array>
#include <iterator>
#include <vector>

#include "framework/variant_window.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/filtry_raks.h"
#include "registers_exports/rejestr_do_vemora.h"

namespace qv::registers {
namespace {

using framework::OptionControl;
using win::Kind;

constexpr std::string_view Korekty = "?PAR:KOREKTY";
constexpr std::string_view RodzajDokumentu = "?PAR:RodzajDokumentu";

// After the filters; the radios of RodzajDokumentu stand in this order on screen.
constexpr OptionControl Dokumenty[] = {
    {.kind = Kind::Group, .use = "?Dokumenty", .text = "Dokumenty"},
    {.kind = Kind::Check,
     .use = Korekty,
     .text = "Nie włączaj korekt dokumentów",
     .parent = "?Dokumenty"},
    {.kind = Kind::Option, .use = RodzajDokumentu, .text = "", .parent = "?Dokumenty"},
    {.kind = Kind::Radio,
     .use = "?RodzajDokumentu:Rozchodu",
     .text = "Rozchodu",
     .parent = RodzajDokumentu},
    {.kind = Kind::Radio,
     .use = "?RodzajDokumentu:Wszystkie",
     .text = "Przychodu i rozchodu",
     .parent = RodzajDokumentu},
    {.kind = Kind::Radio,
     .use = "?RodzajDokumentu:Przychodu",
     .text = "Przychodu",
     .parent = RodzajDokumentu},
};

// The value each radio of RodzajDokumentu gives, in the order above.
constexpr std::array<std::string_view, 3> WartosciRodzaju = {"2", "0", "1"};

std::vector<OptionControl> kontrolki() {
    std::vector<OptionControl> all = kontrolkiFiltrow({});
    all.insert(all.end(), std::begin(Dokumenty), std::end(Dokumenty));
    return all;
}

class VemorWar final : public OknoFiltrowRaks {
  public:
    VemorWar(double reportId, double variantId, std::string_view name)
        : OknoFiltrowRaks("RejestrDoVemora_War", reportId, framework::VariantIdByValue{variantId},
                          name, kontrolki()) {
        const int option = form().feq(RodzajDokumentu);
        std::size_t i = 0;
        for (int feq : form().fields()) {
            win::Control& radio = form().control(feq);
            if (radio.kind == Kind::Radio && radio.parent == option) {
                radio.radioValue = std::string(WartosciRodzaju.at(i++));
            }
        }
    }

  protected:
    void loadVariantParameters() override {
        wczytajFiltry();
        setNumber(Korekty,
                  framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::KorektyVemora.name)));
        setNumber(RodzajDokumentu,
                  framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::RodzajDokumentu.name)));
    }

    void saveVariantParameters() override {
        zapiszFiltry();
        for (const framework::VariantKey* k : KluczeVemora) {
            vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number("?PAR:" + std::string(k->name)));
        }
    }
};

}  // namespace

std::string RejestrDoVemora_War(double reportId, double variantId, std::string_view name) {
    VemorWar window(reportId, variantId, name);
    return window.run();
}

}  // namespace qv::registers
