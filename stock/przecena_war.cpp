// Przecena_War, the option window of the price-change protocol (report 190): net or gross
// prices, the identifier under each article, the order, only each article's default price
// list, or one chosen price list. The two ways of choosing one price list exclude each other:
// ticking the default one clears the chosen list, choosing a list unticks the default one.

#include "framework/company_price_list.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/vorrun/variants.h"
#include "stock/przecena_rap.h"

namespace qv::stock {
namespace {

using framework::OptionControl;
using framework::option_window::layout;
using framework::option_window::radio;
using temba::Level;
using win::Kind;

// Builds the option window from one static table of controls, most of them bound to a variant key,
// and lets the base VariantWindow run it. The constructor adds radio values and list rows, loading
// fills the controls from the saved variant, TakeAccepted keeps the price choices consistent, and
// saving walks PrzecenaKeyOrder. The chosen price list has no keyed control: its id lives in
// idCeny_, which loading, picking, clearing and saving share, with prices_ showing it on the form.
constexpr std::string_view OpcjeGroup = "?GrupaOpcje";
constexpr std::string_view Ceny = "?PAR:NETTO_BRUTTO";
constexpr std::string_view Identyfikator = "?PAR:IDENTYFIKATOR";
constexpr std::string_view Sortowanie = "?PAR:SORTOWANIE";
constexpr std::string_view Domyslna = "?PAR:DOMYSLNA";
constexpr std::string_view PriceList = "?CEN:NAZWA";
constexpr std::string_view ClearPrice = "?WyczyscCene";

// These texts are matched word for word by przecenaIdentifier; a text it does not know gives an
// empty caption and an empty column.
constexpr std::string_view IdentifierLines[] = {"brak", "indeks katalogowy", "indeks handlowy",
                                                "kod kreskowy", "plu"};
// przecenaOrder tests only for "indeks katalogowy"; "nazwa", like any other text, sorts by the
// article's name.
constexpr std::string_view SortLines[] = {"nazwa", "indeks katalogowy"};

constexpr OptionControl list(std::string_view use, const framework::VariantKey& key) {
    return framework::parameter({.kind = Kind::DropList, .use = use, .parent = OpcjeGroup}, key);
}

// useOf searches this table by key name. The price list and its clear button are plain layout
// entries without a key, which is why Id_ceny is loaded and saved separately.
constexpr OptionControl Controls[] = {
    layout(Kind::Group, OpcjeGroup, "Opcje drukowania", ""),
    framework::parameter(
        {.kind = Kind::Option, .use = Ceny, .text = "Drukuj w cenach", .parent = OpcjeGroup},
        KluczCeny),
    radio("?NETTO_BRUTTO:Radio1", "netto", Ceny),
    radio("?NETTO_BRUTTO:Radio2", "brutto", Ceny),
    layout(Kind::Prompt, "?PAR:IDENTYFIKATOR:Prompt", "Identyfikator", OpcjeGroup),
    list(Identyfikator, KluczIdentyfikator),
    layout(Kind::Prompt, "?PAR:SORTOWANIE:Prompt", "Sortuj po", OpcjeGroup),
    list(Sortowanie, KluczSortowanie),
    framework::parameter({.kind = Kind::Check,
                          .use = Domyslna,
                          .text = "Drukuj tylko domyślną cene sprzedaży",
                          .parent = OpcjeGroup},
                         KluczDomyslna),
    layout(Kind::Prompt, "?CEN:NAZWA:Prompt", "Wybrana cena", OpcjeGroup),
    layout(Kind::DropList, PriceList, "", OpcjeGroup),
    layout(Kind::Button, ClearPrice, "", OpcjeGroup),
};

class PrzecenaWar final : public framework::VariantWindow {
  public:
    PrzecenaWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("Przecena_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        win::Window& w = form();
        // The protocol prints net prices for exactly "netto" and gross for any other non-empty
        // text.
        w.control("?NETTO_BRUTTO:Radio1").radioValue = "netto";
        w.control("?NETTO_BRUTTO:Radio2").radioValue = "brutto";
        for (std::string_view line : IdentifierLines) {
            w.control(Identyfikator).rows.push_back(framework::option_window::lineRow(line));
        }
        for (std::string_view line : SortLines) {
            w.control(Sortowanie).rows.push_back(framework::option_window::lineRow(line));
        }
        w.control(Sortowanie).extra["drop"] = "11";
        w.control(ClearPrice).extra["TIP"] = "Wyczyść wybraną cenę";
    }

    Level TakeAccepted() override {
        const int field = event().field;
        // The pick is taken before the base handler and for every accepted control, so the
        // branches below already see the new id.
        idCeny_ = prices_.picked(form(), field, idCeny_);
        const Level level = VariantWindow::TakeAccepted();
        // Any other level ends the handling here, with idCeny_ already updated but neither price
        // choice adjusted.
        if (level != Level::Benign) {
            return level;
        }
        if (field == form().feq(Domyslna)) {
            // Ticking posts the clear button's event, so a single branch clears the list for both
            // the tick and the button. Unticking changes nothing else.
            if (number(Domyslna) == 1) {
                form().post(win::event::Accepted, form().feq(ClearPrice));
            }
        } else if (field == form().feq(PriceList)) {
            // Picking list 7 with the default ticked gives id 7 and Domyslna 0, and the protocol
            // filters on list 7. With both at 0 it prints every price list.
            if (idCeny_ > 0) {
                setNumber(Domyslna, 0);
            }
        } else if (field == form().feq(ClearPrice)) {
            Update();
            idCeny_ = 0;
            prices_.show(form(), idCeny_);
        }
        return level;
    }

  protected:
    Level LoadWindow() override {
        // The price lists are read first, so whatever the base load goes on to show finds them
        // ready.
        prices_.read(form());
        return VariantWindow::LoadWindow();
    }

    void loadVariantParameters() override {
        VariantWindow::loadVariantParameters();
        // The base loads the keyed controls; this id must be read by name and then shown through
        // prices_.
        idCeny_ = framework::parameterValue(vorrun::WARTOSCPARAMETRU(KluczIdCeny.name));
        prices_.show(form(), idCeny_);
    }

    // The keys in the order the protocol's variant keeps them; the chosen price list is the
    // window's own.
    void saveVariantParameters() override {
        for (const framework::VariantKey* key : PrzecenaKeyOrder) {
            // Keys are compared by address, which works because the order table points at these
            // same key objects. This test must come first, since useOf finds no control for
            // Id_ceny.
            if (key == &KluczIdCeny) {
                vorrun::ZAPISZWARTOSCPARAMETRU(key->name, idCeny_);
            } else if (key->type == framework::KeyType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(key->name, text(useOf(*key)));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(key->name, number(useOf(*key)));
            }
        }
    }

  private:
    static std::string_view useOf(const framework::VariantKey& key) {
        for (const OptionControl& c : Controls) {
            if (c.key == key.name) {
                return c.use;
            }
        }
        // A key without a control ends here. A key added to PrzecenaKeyOrder therefore needs a
        // control in the table or its own branch in saveVariantParameters.
        return {};
    }

    framework::CompanyPriceList prices_{PriceList};
    // Zero means that no single price list is chosen.
    double idCeny_ = 0;
};

}  // namespace

std::string Przecena_War(double reportId, double& variantId, std::string_view previousName) {
    PrzecenaWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::stock
