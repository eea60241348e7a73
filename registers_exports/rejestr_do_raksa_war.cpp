// The option window of report 34, REJESTRDORAKSA_WAR (RejestrDoRAKSA_War): the filters and the
// document kinds on the first tab, the export file, the chart of accounts and the posting
// texts on the second. The variant id comes by value.

#include <array>
#include <vector>

#include "framework/variant_window.h"
#include "platform/runtime/windows/screen.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/filtry_raks.h"
#include "registers_exports/rejestr_do_raksa.h"

namespace qv::registers {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

// Builds the option window of a report variant and carries its values between the screen and the
// stored parameters. The constant tables describe the controls, and kontrolki() joins them with
// the filter controls into the list the base window is built from. Loading and saving both walk
// KluczeRaks and find each control by its name, so a key and its control are tied only by
// spelling. Two keys have no control here; their values rest in members between loading and
// saving. The button beside the file name is handled here, and other accepted events go to the
// base class.
constexpr std::string_view PlikEksportowy = "?PAR:PlikEksportowy";
constexpr std::string_view WybierzPlik = "?WybierzPlik";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";

// An empty parent, the default, is used for the sheet alone; the tabs and groups name theirs.
constexpr OptionControl layout(Kind kind, std::string_view use, std::string_view text,
                               std::string_view parent = {}) {
    return {.kind = kind, .use = use, .text = text, .parent = parent};
}
constexpr OptionControl check(std::string_view use, std::string_view text,
                              std::string_view parent) {
    return {.kind = Kind::Check, .use = use, .text = text, .parent = parent};
}
// Account entries sit straight on the second tab and differ from the posting texts in their
// picture, "s70" against "s100".
constexpr OptionControl konto(std::string_view use, std::string_view text) {
    return {.kind = Kind::Entry, .use = use, .text = text, .picture = "s70", .parent = Tab2};
}
// The parent is the group "?Tresci", which Reszta lists ahead of these entries on the first tab.
constexpr OptionControl tresc(std::string_view use, std::string_view text) {
    return {.kind = Kind::Entry, .use = use, .text = text, .picture = "s100", .parent = "?Tresci"};
}

// Kept apart from Reszta because the filter controls go in between and name Tab1 as their parent.
constexpr OptionControl Poczatek[] = {
    layout(Kind::Sheet, "?Sheet", ""),
    layout(Kind::Tab, Tab1, "&1) Podstawowe", "?Sheet"),
};

// After the filters of the first tab.
constexpr OptionControl Reszta[] = {
    layout(Kind::Group, "?Dokumenty", "Dokumenty", Tab1),
    check("?PAR:Paragony", "Paragony", "?Dokumenty"),
    check("?PAR:FakturyZakupu", "Faktury zakupu", "?Dokumenty"),
    check("?PAR:KorektyZakupu", "Korekty zakupu", "?Dokumenty"),
    check("?PAR:FakturySprzedazy", "Faktury sprzedaży", "?Dokumenty"),
    check("?PAR:KorektySprzedazy", "Korekty sprzedaży", "?Dokumenty"),
    check("?PAR:OperacjeKasowe", "Opercje kasowe", "?Dokumenty"),
    check("?PAR:OperacjeBankowe", "Operacje bankowe", "?Dokumenty"),
    layout(Kind::Group, "?Tresci", "Treści operacji", Tab1),
    tresc("?PAR:TrescZakupu", "Zakup"),
    tresc("?PAR:TrescKorektyZakupu", "Korekta zakupu"),
    tresc("?PAR:TrescSprzedazy", "Sprzedaż"),
    tresc("?PAR:TrescKorektySprzedazy", "Korekta sprzedaży"),
    layout(Kind::Tab, Tab2, "&2) Parametry księgowania", "?Sheet"),
    {.kind = Kind::Entry,
     .use = PlikEksportowy,
     .text = "Plik eksportowy:",
     .picture = "s100",
     .parent = Tab2},
    layout(Kind::Button, WybierzPlik, "...", Tab2),
    konto("?PAR:RozliczeniezOdbiorcami", "Syntetyka konta \"Rozliczenie z odbiorcami\""),
    konto("?PAR:RozliczeniezDostawcami", "Syntetyka konta \"Rozliczenie z dostawcami\""),
    konto("?PAR:PrzychodzeSprzedazy", "Przychód ze sprzedaży"),
    konto("?PAR:VATNaliczony", "Konto \"Rozrachunki z tytułu VAT-u naliczonego\""),
    konto("?PAR:VATNalezny", "Konto \"Rozrachunki z tytułu VAT-u należnego\""),
    konto("?PAR:Towary", "Konto \"Towary\""),
    konto("?PAR:WartoscZakupu", "Konto \"Wartość sprzedaży w cenie zakupu\""),
    konto("?PAR:Kasa", "Konto \"Kasa\""),
    konto("?PAR:Bank", "Konto \"Rachunek bankowy\""),
    konto("?PAR:Pracownicy", "Konto \"Pracownicy\""),
};

// The order of the list is sheet and first tab, then the filters, then the rest, so "?Dokumenty"
// follows the filters.
std::vector<OptionControl> kontrolki() {
    std::vector<OptionControl> all(std::begin(Poczatek), std::end(Poczatek));
    const std::vector<OptionControl> filtry = kontrolkiFiltrow(Tab1);
    all.insert(all.end(), filtry.begin(), filtry.end());
    all.insert(all.end(), std::begin(Reszta), std::end(Reszta));
    return all;
}

// The controls "?PAR:" + key; `Opakowania` and `DostawyNiefakturowane` are kept by the window.
std::string pole(std::string_view key) {
    // The key Kasa gives "?PAR:Kasa". A key added to KluczeRaks therefore needs a control of
    // exactly that name in Reszta, or a branch of its own in both loading and saving.
    return "?PAR:" + std::string(key);
}

// Adds the export's own keys to the filter window; the base class supplies the filters' part
// through wczytajFiltry and zapiszFiltry.
class RaksWar final : public OknoFiltrowRaks {
  public:
    RaksWar(double reportId, double variantId, std::string_view name)
        : OknoFiltrowRaks("RejestrDoRAKSA_War", reportId, framework::VariantIdByValue{variantId},
                          name, kontrolki()) {}

    Level TakeAccepted() override {
        if (event().field == form().feq(WybierzPlik)) {
            // The default name goes into the field first because the dialog below takes its
            // starting name from that field.
            setText(PlikEksportowy, "tovarix.dbf");
            win::FileDialog dialog{"Zapisz plik jako", text(PlikEksportowy), "Pliki wymiany|*.dbf",
                                   true, false};
            if (auto chosen = win::fileDialog(dialog)) {
                setText(PlikEksportowy, *chosen);
            }
            // The button's event ends here and is not passed on to the base class.
            return Level::Benign;
        }
        return OknoFiltrowRaks::TakeAccepted();
    }

  protected:
    // Fills the filters, then each key of KluczeRaks, as text or as a number by the key's type.
    void loadVariantParameters() override {
        wczytajFiltry();
        for (const framework::VariantKey* k : KluczeRaks) {
            const std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            // Keys are compared by address, not by name. This works because the keys are inline
            // constexpr variables, which have one address in the whole program, and KluczeRaks
            // holds those same addresses.
            if (k == &key::Opakowania) {
                opakowania_ = value;
            } else if (k == &key::DostawyNiefakturowane) {
                dostawyNiefakturowane_ = value;
            } else if (k->type == framework::KeyType::Text) {
                setText(pole(k->name), value);
            } else {
                setNumber(pole(k->name), framework::parameterValue(value));
            }
        }
    }

    // Mirrors the loading branch by branch; a key treated specially in one must be treated the
    // same way in the other.
    void saveVariantParameters() override {
        zapiszFiltry();
        for (const framework::VariantKey* k : KluczeRaks) {
            if (k == &key::Opakowania) {
                // Written back as loaded, so saving the window does not lose a parameter the user
                // cannot see on it.
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, opakowania_);
            } else if (k == &key::DostawyNiefakturowane) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, dostawyNiefakturowane_);
            } else if (k->type == framework::KeyType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, text(pole(k->name)));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number(pole(k->name)));
            }
        }
    }

  private:
    // Filled by loadVariantParameters and written by saveVariantParameters; until a load they are
    // empty strings.
    std::string opakowania_, dostawyNiefakturowane_;
};

}  // namespace

std::string REJESTRDORAKSA_WAR(double reportId, double variantId, std::string_view name) {
    // The window lives for this one call, so the kept values do not pass from one opening to the
    // next.
    RaksWar window(reportId, variantId, name);
    return window.run();
}

}  // namespace qv::registers
