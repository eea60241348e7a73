// RO_War, the option window of the packaging settlement (report 54): the variant's name and its
// options on two tabs, the company's price list, the document classifier columns to print.
// The keys without a control (the deliveries split, the order numbers, the issued column) are
// read and saved back as they were.

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/document_window.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/ro_rap.h"

namespace qv::warehouse_docs {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

// These names tie the control table to the class: entries in Controls carry them or give them as
// their parent, and RoWar uses some of them again to reach a control. One constant for both uses
// keeps the two from drifting apart.
constexpr std::string_view Sheet = "?Arkusz";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";
constexpr std::string_view Wycena = "?PAR:Wycena";
constexpr std::string_view PriceList = "?IdCeny";
constexpr std::string_view Checklist = "?PolaDodatkowe";

// The texts for the sort list reach the window through setUpLists in the constructor, because the
// ?PAR:Sortowanie entry in Controls has no text of its own.
constexpr std::array<std::string_view, 5> SortLines = {"wg porządku dodawania", "wg nazwy",
                                                       "wg indeksu katalogowego",
                                                       "wg indeksu handlowego", "wg lokalizacji"};
// Read and saved back unchanged.
constexpr const framework::VariantKey* KeptKeys[] = {&key::Po_Pozycjach, &key::DrukujSpecZamKli,
                                                     &key::DrukujWydano};

// A radio belongs to the option group it names as parent, and it is the group, not the radio, that
// carries the variant key. The price list and the checklist stand here without a key; the
// constructor hands their names to the base class instead. A key of ROKeys that gets no control
// here belongs in KeptKeys.
constexpr OptionControl Controls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option(Wycena, key::Wycena, "Wycena", Tab1, true),
    radio("?Wycena:Radio0", "Ceny rzeczywiste sprzedaży", Wycena),
    radio("?Wycena:Radio2", "Cena sprzedaży z kartoteki", Wycena),
    radio("?Wycena:Radio3", "Wydruk bez cen", Wycena),
    layout(Kind::DropList, PriceList, "", Tab1),
    check("?PAR:DrukujOpisWyceny", key::DrukujOpisWyceny, "Drukuj opis wyceny"),
    check("?PAR:NrSeriiDataWaznosci", key::NrSeriiDataWaznosci, "Drukuj nr serii i datę ważności"),
    option("?PAR:Jednostki", key::Jednostki, "Jednostki"),
    radio("?Jednostki:Radio0", "Dokumentu", "?PAR:Jednostki"),
    radio("?Jednostki:Radio1", "Magazynowania", "?PAR:Jednostki"),
    radio("?Jednostki:Radio2", "Dom. sprzedaży", "?PAR:Jednostki"),
    option("?PAR:DrukujPKW_SWW", key::DrukujPKW_SWW, " Drukuj symbol"),
    radio("?DrukujPKW_SWW:Radio0", "SWW/KU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio1", "PKWiU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DrukujPKW_SWW"),
    option("?PAR:DrukujIndeks", key::DrukujIndeks, "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DrukujIndeks"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DrukujIndeks"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DrukujIndeks"),
    check("?PAR:Identw2Linii", key::Identw2Linii, "Drukuj identyfikator w drugiej linii"),
    layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", "Sortuj pozycje", Tab1),
    framework::parameter({.kind = Kind::DropList, .use = "?PAR:Sortowanie", .parent = Tab1},
                         key::Sortowanie),
    check("?PAR:PozycjeRozdzielajLinia", key::PozycjeRozdzielajLinia, "Pozycje rozdzielaj linią"),
    check("?PAR:DrukujWage", key::DrukujWage, "Drukuj wagę"),
    check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Specyfikację ilościową"),
    check("?PAR:Lokalizacja", key::Lokalizacja, "Lokalizację towaru w magazynie"),
    check("?PAR:DrukujPracownika", key::DrukujPracownika,
          "Personalia pracownika w polu \"wystawił\""),
    check("?PAR:DrukujIdKlienta", key::DrukujIdKlienta, "Identyfikator kontrahenta"),
    check("?PAR:DrukujKodyEgz", key::DrukujKodyEgz, "Specyfikację egzemplarzową"),
    check("?PAR:DrukujGodzine", key::DrukujGodzine, "Godzinę wystawienia"),
    check("?PAR:DrukujUwagi", key::DrukujUwagi, "Uwagi na dokumencie"),

    layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet),
    layout(Kind::List, Checklist, "Zaznacz pole do wydruku", Tab2),
    option("?PAR:PrzedPoPozycjach", key::PrzedPoPozycjach, "Drukuj pola", Tab2),
    radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PrzedPoPozycjach"),
    radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PrzedPoPozycjach"),
};

// Compares addresses, not key names. This works because ROKeys and KeptKeys both point at the same
// key objects; a copy of a key would not be found.
bool kept(const framework::VariantKey* k) {
    return std::find(std::begin(KeptKeys), std::end(KeptKeys), k) != std::end(KeptKeys);
}

// Adds to the priced document window what is special to this report: the uneven numbering of the
// pricing buttons and the keys that pass through without a control. ROKeys drives both loading and
// saving, so a key added there takes part in both.
class RoWar : public PricedDocumentWindow {
  public:
    // The base class receives Controls first, so the radios already exist on the form when the
    // body numbers them. The variant id goes on by reference, not as a copy.
    RoWar(double reportId, double& variantId, std::string_view previousName)
        : PricedDocumentWindow("RO_War", reportId, variantId, previousName, Controls, PriceList,
                               Checklist) {
        numberRadios();
        setUpLists(SortLines);
    }

  protected:
    // The price list serves the catalogue price only.
    void updateFieldStates() override {
        // The 2 is the radio value that numberRadios gives to the catalogue price button. With 0
        // (actual prices) or 3 (no prices) the list is not offered.
        const bool catalogue = number(Wycena) == 2;
        offerPriceList(catalogue);
    }

    // Splits the keys in two: a kept key is parked as a number in kept_, any other goes to
    // loadParameter.
    void loadVariantParameters() override {
        for (const framework::VariantKey* k : ROKeys) {
            std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            if (kept(k)) {
                kept_[k] = framework::parameterValue(value);
            } else {
                loadParameter(*k, std::move(value));
            }
        }
        // Comes after the loop, when all the keys, IdCeny among them, have been read.
        prices_.show(form(), idCeny_);
    }

    // Writes in the order of ROKeys, taking kept keys from kept_ and the rest through
    // saveParameter. It relies on loadVariantParameters having run: the map's [] creates a missing
    // entry as 0, so a kept key that was not loaded would be saved as 0.
    void saveVariantParameters() override {
        for (const framework::VariantKey* k : ROKeys) {
            if (kept(k)) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, kept_[k]);
            } else {
                saveParameter(*k);
            }
        }
    }

  private:
    // An option group's buttons give it 0, 1, 2, ... in their order; the pricing's give 0, 2
    // and 3 (the purchase prices have no button).
    void numberRadios() {
        // The namespace qualifier is needed, since the plain name would find this member, which
        // takes no argument. The general numbering has to come first so that the loop below can
        // replace it for the pricing group. Counted by position, the third button, without prices,
        // would get 2 and be taken for the catalogue price.
        warehouse_docs::numberRadios(form());
        for (std::string_view n : {"0", "2", "3"}) {
            // The same digit serves as name suffix and as value: "3" finds ?Wycena:Radio3 and
            // makes it set the group to 3.
            form().control("?Wycena:Radio" + std::string(n)).radioValue = std::string(n);
        }
    }

    // Values of the kept keys between load and save, by the address of the key.
    std::map<const framework::VariantKey*, double> kept_;
};

}  // namespace

// The window lives only for this call.
std::string RO_War(double reportId, double& variantId, std::string_view previousName) {
    RoWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
