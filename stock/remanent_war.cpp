// Remanent_War: the option window of the stocktaking printouts (121, 122, 123). The price
// "bez cen" and the stock printed ("Drukuj stany") are offered for the stocktaking sheet (123)
// only; the other two show a saved "bezcen" as "netto" and neither read nor write
// "StanPrzedPo". No checks.

#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/variants.h"
#include "stock/stocktaking.h"

namespace qv::stock {
namespace {

using framework::OptionControl;
using namespace framework::option_window;
namespace key = stocktaking_key;

// Shows the stocktaking options from a static table of controls and moves their values to and from
// the saved variant. Loading is done wholly here, without the base class's version: text keys go
// through textOf, the others through numberOf. Saving walks SaveOrder, which pairs each key with
// its control. Both directions ask reportId() whether the sheet is being printed, and they must
// agree on it, because loading alters what the other reports show.
constexpr std::string_view CenyUse = "?PAR:Ceny";
constexpr std::string_view BezCenUse = "?Ceny:Radio2";
constexpr std::string_view ZakupuSprzedazyUse = "?PAR:ZakupuSprzedazy";
constexpr std::string_view IdentyfikatorUse = "?PAR:Identyfikator";
constexpr std::string_view StanPrzedPoUse = "?PAR:StanPrzedPo";
constexpr std::string_view ZerujStanPrzedUse = "?PAR:ZerujStanPrzed";
constexpr std::string_view StanyPo0Use = "?PAR:StanyPo0";
constexpr std::string_view StanyPoRozneUse = "?PAR:StanyPoRozne";

// Report ids are doubles, and a whole number this small is held exactly, so comparing with == is
// reliable.
constexpr double SheetReport = 123;

constexpr std::string_view IdentifierLines[] = {"brak", "indeks katalogowy", "indeks handlowy",
                                                "kod kreskowy", "plu"};

// The last argument of a radio names the option it belongs to, and must be that option's use.
constexpr OptionControl Controls[] = {
    option(CenyUse, key::Ceny, "Drukuj w cenach", ""),
    radio("?Ceny:Radio0", "netto", CenyUse),
    radio("?Ceny:Radio1", "brutto", CenyUse),
    radio(BezCenUse, "bez cen (arkusz spisowy bez rozbicia na dostawy)", CenyUse),
    option(ZakupuSprzedazyUse, key::ZakupuSprzedazy, "Artykuły w cenach", ""),
    radio("?ZakupuSprzedazy:Radio0", "zakupu", ZakupuSprzedazyUse),
    radio("?ZakupuSprzedazy:Radio1", "sprzedaży", ZakupuSprzedazyUse),
    layout(Kind::Prompt, "?PAR:Identyfikator:Prompt", "Identyfikator", ""),
    framework::parameter({.kind = Kind::DropList, .use = IdentyfikatorUse}, key::Identyfikator),
    option(StanPrzedPoUse, key::StanPrzedPo, "Drukuj stany", ""),
    radio("?StanPrzedPo:Radio0", "przed", StanPrzedPoUse),
    radio("?StanPrzedPo:Radio1", "po", StanPrzedPoUse),
    check(ZerujStanPrzedUse, key::ZerujStanPrzed, "Zeruj stany ", ""),
    option(StanyPo0Use, key::StanyPo0, "Pomijaj stany zerowe", ""),
    radio("?StanyPo0:Radio0", "wszystkie", StanyPo0Use),
    radio("?StanyPo0:Radio1", "przed >0", StanyPo0Use),
    radio("?StanyPo0:Radio2", "po >0", StanyPo0Use),
    radio("?StanyPo0:Radio3", "przed i po >0", StanyPo0Use),
    radio("?StanyPo0:Radio4", "przed lub po >0", StanyPo0Use),
    option(StanyPoRozneUse, key::StanyPoRozne, "Uwzględniaj pozycje o stanach", ""),
    radio("?StanyPoRozne:Radio0", "wszystkie", StanyPoRozneUse),
    radio("?StanyPoRozne:Radio1", "zmienione", StanyPoRozneUse),
    radio("?StanyPoRozne:Radio2", "zwiększone", StanyPoRozneUse),
    radio("?StanyPoRozne:Radio3", "zmniejszone", StanyPoRozneUse),
};

// The control of each key, in the save order.
struct SavedControl {
    // A pointer, so that loading and saving can recognise StanPrzedPo by its address.
    const framework::VariantKey* key;
    std::string_view use;
};
// Values are written in this order, which differs from the order on the window: the identifier
// comes before the purchase or sale choice.
constexpr SavedControl SaveOrder[] = {
    {&key::Ceny, CenyUse},
    {&key::Identyfikator, IdentyfikatorUse},
    {&key::ZakupuSprzedazy, ZakupuSprzedazyUse},
    {&key::StanyPo0, StanyPo0Use},
    {&key::StanyPoRozne, StanyPoRozneUse},
    {&key::ZerujStanPrzed, ZerujStanPrzedUse},
    {&key::StanPrzedPo, StanPrzedPoUse},
};
// Only the counts are compared, seven keys on each side; the order and the pairing with controls
// have to be kept by hand.
static_assert(std::size(SaveOrder) == std::size(kRemanentKeyOrder));

class RemanentWar final : public framework::VariantWindow {
  public:
    RemanentWar(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("Remanent_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        // Runs before the loop below, so that the texts set there have the last word on their
        // radios.
        numberRadios(form());
        // The price options hold their texts.
        for (const auto& [use, value] :
             {std::pair{"?Ceny:Radio0", "netto"}, std::pair{"?Ceny:Radio1", "brutto"},
              std::pair{BezCenUse.data(), "bezcen"}, std::pair{"?ZakupuSprzedazy:Radio0", "zakupu"},
              std::pair{"?ZakupuSprzedazy:Radio1", "sprzedaży"}}) {
            // The braced list needs pairs of one type, hence data() on BezCenUse; it views a whole
            // literal, so the pointer ends in a null character.
            form().control(form().feq(use)).radioValue = value;
        }
        for (std::string_view line : IdentifierLines) {
            form().control(IdentyfikatorUse).rows.push_back(lineRow(line));
        }
    }

  protected:
    // Since the base version is not called, a key missing here would leave its control unset. A
    // new numeric key is picked up by the loop, but a new text key needs its own line.
    void loadVariantParameters() override {
        const bool sheet = reportId() == SheetReport;
        std::string ceny = textOf(key::Ceny);
        // Only the shown value changes at this point. A variant holding "bezcen" opened from
        // report 121 shows "netto", and saving it there writes "netto".
        if (!sheet && ceny == "bezcen") {
            ceny = "netto";
        }
        setText(CenyUse, ceny);
        setText(IdentyfikatorUse, textOf(key::Identyfikator));
        setText(ZakupuSprzedazyUse, textOf(key::ZakupuSprzedazy));
        for (const SavedControl& c : SaveOrder) {
            // Text keys were set above, and StanPrzedPo is left for the lines below because its
            // value depends on the report.
            if (c.key->type != framework::KeyType::Text && c.key != &key::StanPrzedPo) {
                setNumber(c.use, numberOf(*c.key));
            }
        }
        enable(StanPrzedPoUse, sheet);
        // Outside the sheet the disabled option shows 0 whatever the variant holds.
        setNumber(StanPrzedPoUse, sheet ? numberOf(key::StanPrzedPo) : 0);
        enable(BezCenUse, sheet);
    }

    void saveVariantParameters() override {
        const bool sheet = reportId() == SheetReport;
        for (const SavedControl& c : SaveOrder) {
            // Without this skip the 0 put in by loading would be saved: a variant holding 1,
            // opened from report 122, would have 0 written over its choice.
            if (c.key == &key::StanPrzedPo && !sheet) {
                continue;
            }
            // The key's type decides how the control is read, and has to match the way
            // loadVariantParameters filled it.
            if (c.key->type == framework::KeyType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(c.key->name, text(c.use));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(c.key->name, number(c.use));
            }
        }
    }

  private:
    // A text key clipped; empty takes its default.
    static std::string textOf(const framework::VariantKey& k) {
        // Clipping comes before the test, so a value that clips to nothing also takes the default,
        // and the comparison with "bezcen" sees the bare word.
        std::string value = clipped(vorrun::WARTOSCPARAMETRU(k.name));
        return value.empty() ? std::string(k.defaultValue) : value;
    }
    // Unlike textOf, this applies no default of the key; the converted value stands as it is.
    static double numberOf(const framework::VariantKey& k) {
        return framework::parameterValue(vorrun::WARTOSCPARAMETRU(k.name));
    }
};

}  // namespace

// The report id goes to the base class, and loading and saving read it back through reportId().
std::string Remanent_War(double reportId, double& variantId, std::string_view variantName) {
    RemanentWar window(reportId, variantId, variantName);
    return window.run();
}

}  // namespace qv::stock
