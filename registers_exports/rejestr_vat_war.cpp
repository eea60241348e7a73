// The option windows of the VAT registers: RejestrSprzedazy_War (report 10, the variant id by
// value) and RejestrZakupu_War (report 9, by reference). One window serves both, built on the
// filters' window part with the marked contractors; the purchase side has no margin, own-cost,
// fiscalised-document or payment-form summary options, keeps its marked contractors in the set
// 9120 instead of 10120 and warns with an exclamation mark where the sales side informs.

#include "registers_exports/rejestr_vat_war.h"

#include <array>
#include <span>

#include "framework/routers/option_window_registry.h"
#include "framework/variant_window.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/filtry_raks.h"
#include "registers_exports/rejestr_vat.h"

namespace qv::registers {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

// Builds and runs the window in which a register's variant is edited. Each public function makes
// its control list with kontrolki, puts a RejestrWar on it with the record that describes the
// register, and returns what run gives. Loading and saving walk the same key list, leave the
// filter keys to the base class and move the rest between the variant and the controls. The choice
// of VAT rates is held twice, as the list's line counted from 1 and as stawkiVat_ counted from 0;
// pokazStawki carries it to the list and regulaStawek back.
constexpr std::string_view Korekty = "?PAR:KOREKTY";
// What follows "?PAR:" has to match the key's name: load and save put the control's name together
// from it for keys without a branch of their own.
constexpr std::string_view Fiskalne = "?PAR:DokumentyFiskalizowane";
constexpr std::string_view NieMarzy = "?PAR:NieDrukujMarzy";
constexpr std::string_view NieKosztu = "?PAR:NieDrukujKosztu";
constexpr std::string_view FormaPlatnosci = "?PAR:DrukujFormePlatnosci";
constexpr std::string_view FormyPlatnosci = "?PAR:FormyPlatnosci";
// Has no "?PAR:" in its name, since its value travels through stawkiVat_ and not through the
// general branch.
constexpr std::string_view StawkiVat = "?StawkiVat";
constexpr std::string_view Stawki = "?PAR:Stawki";
constexpr std::string_view StawkiPrzyklad = "?PAR:Stawki:Prompt";
constexpr std::string_view Orientacja = "?PAR:Orientacja";

// The position is the saved value: the first line is 0 and "wybrane" is 2, the number regulaStawek
// tests. Another order would change the meaning of variants already saved.
constexpr std::array<std::string_view, 3> StawkiLinie = {"używane na dokumentach", "wszystkie",
                                                         "wybrane"};

constexpr std::string_view kTipStawkiVat =
    "Wszystkie:\n  wszystkie aktywne zdefiniowane w systemie.\n\nUżywane na dokumentach: \n "
    "takie, które wystąpiły na pozycjach dokumentów w zadanym okresie.\n\nWybrane:\n takie, "
    "które użytkownik sam wyspecyfikował.\n (stawki oddzielone przecinkami np: 22,7) \n\n\n";
constexpr std::string_view kTipStawki =
    "Proszę wpisać stawki oddzielone przecinkami np:\n22,7,NP,0";

constexpr OptionControl layout(Kind kind, std::string_view use, std::string_view text,
                               std::string_view parent = {}) {
    return {.kind = kind, .use = use, .text = text, .parent = parent};
}
constexpr OptionControl check(std::string_view use, std::string_view text,
                              std::string_view parent) {
    return {.kind = Kind::Check, .use = use, .text = text, .parent = parent};
}
// Marked as having dependents because the radio buttons name it as their parent.
constexpr OptionControl option(std::string_view use, std::string_view text) {
    return {.kind = Kind::Option, .use = use, .text = text, .hasDependents = true};
}

// After the filters, in tab order; the keys are read and saved by the window itself.
constexpr OptionControl Dokumenty[] = {
    layout(Kind::Group, "?Dokumenty", "Dokumenty"),
    check(Korekty, "Nie włączaj korekt dokumentów", "?Dokumenty"),
};

// The first check belongs to the group "?Dokumenty", which kontrolki adds just before this list.
constexpr OptionControl Sprzedaz[] = {
    check(Fiskalne, "Nie włączaj dokumentów fiskalizowanych", "?Dokumenty"),
    layout(Kind::Group, "?Opcje", "Opcje"),
    check(NieMarzy, "Nie drukuj marży", "?Opcje"),
    check(NieKosztu, "Nie drukuj kosztu własnego", "?Opcje"),
    check(FormaPlatnosci, "Drukuj formę płatności", "?Opcje"),
    option(FormyPlatnosci, "Formy płatności"),
    layout(Kind::Radio, "?FormyPlatnosci:Bez", " Bez podsumowania", FormyPlatnosci),
    layout(Kind::Radio, "?FormyPlatnosci:Z", " Z podsumowaniem", FormyPlatnosci),
    layout(Kind::Radio, "?FormyPlatnosci:Tylko", " Tylko podsumowanie", FormyPlatnosci),
};

// The purchase window has no group "?Opcje", so this check sits among the documents.
constexpr OptionControl Zakup[] = {
    check(FormaPlatnosci, "Drukuj formę płatności", "?Dokumenty"),
};

constexpr OptionControl Koniec[] = {
    layout(Kind::Group, "?StawkiGrupa", "Stawki vat"),
    layout(Kind::DropList, StawkiVat, "", "?StawkiGrupa"),
    {.kind = Kind::Entry, .use = Stawki, .text = "", .picture = "s49", .parent = "?StawkiGrupa"},
    layout(Kind::Prompt, StawkiPrzyklad, "Przykład: 22,7,NP,0", "?StawkiGrupa"),
    option(Orientacja, "Orientacja wydruku"),
    layout(Kind::Radio, "?Orientacja:Pozioma", "Pozioma", Orientacja),
    layout(Kind::Radio, "?Orientacja:Pionowa", "Pionowa", Orientacja),
};

std::vector<OptionControl> kontrolki(bool sprzedaz) {
    std::vector<OptionControl> all = kontrolkiFiltrow({}, WyborKontrahenta::Zaznaczeni);
    all.insert(all.end(), std::begin(Dokumenty), std::end(Dokumenty));
    if (sprzedaz) {
        all.insert(all.end(), std::begin(Sprzedaz), std::end(Sprzedaz));
    } else {
        all.insert(all.end(), std::begin(Zakup), std::end(Zakup));
    }
    all.insert(all.end(), std::begin(Koniec), std::end(Koniec));
    if (sprzedaz) {
        // The sales register keeps its print orientation in the group "Opcje".
        for (OptionControl& c : all) {
            // Only the option frame moves; its two radio buttons keep Orientacja as parent and so
            // go with it.
            if (c.use == Orientacja) {
                c.parent = "?Opcje";
            }
        }
    }
    return all;
}

// What tells the two registers' windows apart besides their controls.
struct Rejestr {
    std::string_view procedura;
    std::int32_t zachowaniKontrahenci;  // the kept set of the marked contractors
    win::Icon ikona;                    // of the checks' warnings
    framework::KeyOrder klucze;         // in the order they are saved
};
constexpr Rejestr Sprzedazy{"RejestrSprzedazy_War", 10120, win::Icon::Information,
                            KluczeRejestruSprzedazy};
constexpr Rejestr Zakupu{"RejestrZakupu_War", 9120, win::Icon::Exclamation, KluczeRejestruZakupu};

// The two constructors differ only in how the variant id comes in: by reference, so that it can be
// written back, or wrapped as a value.
class RejestrWar final : public OknoFiltrowRaks {
  public:
    RejestrWar(const Rejestr& rejestr, double reportId, double& variantId, std::string_view name,
               std::span<const OptionControl> controls)
        : OknoFiltrowRaks(std::string(rejestr.procedura), reportId, variantId, name, controls),
          rejestr_(rejestr) {
        // Runs in the body, once the base class and rejestr_ are set, because prepare uses both.
        prepare();
    }
    RejestrWar(const Rejestr& rejestr, double reportId, framework::VariantIdByValue variantId,
               std::string_view name, std::span<const OptionControl> controls)
        : OknoFiltrowRaks(std::string(rejestr.procedura), reportId, variantId, name, controls),
          rejestr_(rejestr) {
        prepare();
    }

    // The rate rule goes before the base class's handling, so stawkiVat_ already holds the new
    // choice when that runs.
    Level TakeAccepted() override {
        if (event().field == form().feq(StawkiVat)) {
            regulaStawek();
        }
        return OknoFiltrowRaks::TakeAccepted();
    }

  protected:
    // Filters are read first, then the remaining keys in the register's order; a key the register
    // does not list is not touched.
    void loadVariantParameters() override {
        wczytajFiltry();
        for (const framework::VariantKey* k : rejestr_.klucze) {
            if (kluczFiltru(k->name)) {
                continue;
            }
            const std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            const double n = framework::parameterValue(value);
            // Keys are told apart by address, so klucze must point at the key objects themselves;
            // a copy with the same name would fall into the general branch.
            if (k == &key::StawkiVat) {
                stawkiVat_ = n;
            } else if (k == &key::Stawki) {
                setText(Stawki, temba::cutString(value, key::Stawki.cut));
            } else if (k == &key::DrukujFormePlatnosci) {
                // Anything but 1 becomes "0", as the check knows only the two texts that prepare
                // gives it.
                setText(FormaPlatnosci, n == 1 ? "1" : "0");
            } else {
                setNumber("?PAR:" + std::string(k->name), n);
            }
        }
        // Waits until the loop is done, because the place of the StawkiVat key in the list is not
        // fixed here.
        pokazStawki();
    }

    void saveVariantParameters() override {
        for (const framework::VariantKey* k : rejestr_.klucze) {
            // A true result means the filter part has dealt with the key, so it must not be
            // written again below.
            if (zapiszFiltr(k->name)) {
                continue;
            }
            if (k == &key::StawkiVat) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, stawkiVat_);
            } else if (k == &key::Stawki) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name,
                                               temba::cutString(text(Stawki), key::Stawki.cut));
            } else if (k == &key::DrukujFormePlatnosci) {
                // This key is written as the text "1" or "0", unlike the numbers of the general
                // branch.
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number(FormaPlatnosci) == 1 ? "1" : "0");
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number("?PAR:" + std::string(k->name)));
            }
        }
    }

    // The rate rule follows the base class so that its setting of the Stawki field is the one that
    // stands.
    void updateFieldStates() override {
        OknoFiltrowRaks::updateFieldStates();
        regulaStawek();
    }

  private:
    void prepare() {
        zachowujZaznaczonych(rejestr_.zachowaniKontrahenci);
        ikonaOstrzezenia(rejestr_.ikona);
        win::Control& lista = form().control(StawkiVat);
        for (std::string_view line : StawkiLinie) {
            // The rows have to exist before a variant is loaded, since pokazStawki accepts only
            // lines within them.
            lista.rows.push_back({win::Cell(std::string(line))});
        }
        lista.tip = std::string(kTipStawkiVat);
        form().control(Stawki).tip = std::string(kTipStawki);
        form().control(FormaPlatnosci).trueValue = "1";
        form().control(FormaPlatnosci).falseValue = "0";
    }

    void pokazStawki() {
        win::Control& lista = form().control(StawkiVat);
        const int line = static_cast<int>(stawkiVat_) + 1;
        if (line >= 1 && line <= static_cast<int>(lista.rows.size())) {
            lista.current = line;
            lista.value = lista.rows[static_cast<std::size_t>(line - 1)][0].text;
        }
    }

    void regulaStawek() {
        win::Control& lista = form().control(StawkiVat);
        // With no line selected, current is not above 0 and the loaded number is kept; taking it
        // over regardless would turn it into -1.
        if (lista.current > 0) {
            stawkiVat_ = lista.current - 1;
        }
        // Rates can be typed only with "wybrane"; with the other choices the field is disabled and
        // its example hidden, but the text stays.
        const bool wybrane = stawkiVat_ == 2;
        enable(Stawki, wybrane);
        form().control(StawkiPrzyklad).hidden = !wybrane;
    }

    // Held by reference, which is sound because the records Sprzedazy and Zakupu last as long as
    // the program.
    const Rejestr& rejestr_;
    double stawkiVat_ = 0;
};

}  // namespace

std::string RejestrSprzedazy_War(double reportId, double variantId, std::string_view name) {
    // Built on the first call and kept, because the window receives only a span, which does not
    // own the controls.
    static const std::vector<OptionControl> controls = kontrolki(true);
    RejestrWar window(Sprzedazy, reportId, framework::VariantIdByValue{variantId}, name, controls);
    return window.run();
}

std::string RejestrZakupu_War(double reportId, double& variantId, std::string_view name) {
    // A separate list from the sales one, as kontrolki gives the two registers different controls.
    static const std::vector<OptionControl> controls = kontrolki(false);
    RejestrWar window(Zakupu, reportId, variantId, name, controls);
    return window.run();
}

void registerRegisterWindows() {
    // The two calls differ because the functions do: this one takes the variant id by value, the
    // purchase one by reference.
    framework::registerOptionWindowByValue("RejestrSprzedazy_War", &RejestrSprzedazy_War);
    framework::registerOptionWindow("RejestrZakupu_War", &RejestrZakupu_War);
}

}  // namespace qv::registers
