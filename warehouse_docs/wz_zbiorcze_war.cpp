// WZ_ZbiorczeWar, the option window of the collective goods-issue list (report 47): the
// variant's name and its 16 options on two tabs, the company's price list, the document
// classifier columns. The list never prints the contractor's id: its box is cleared
// and disabled.

#include <cmath>

#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/document_window.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

// Describes an options window as one constexpr table of controls and leaves building and running
// it to PricedDocumentWindow. The class adds the rules that tie the options together:
// updateFieldStates derives the dependent controls from the pricing option. A variant's values
// travel through loadVariantParameters and saveVariantParameters, which walk the same key list,
// WZZbiorczeKeys. The control names below are shared by the table and the code that looks controls
// up, so the two sides must keep using the same constants.
constexpr std::string_view Sheet = "?Arkusz";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";
constexpr std::string_view Wycena = "?PAR:Wycena";
constexpr std::string_view PoPozycjach = "?PAR:Po_Pozycjach";
constexpr std::string_view PriceList = "?IdCeny";
constexpr std::string_view IdKlienta = "?PAR:DrukujIdKlienta";
constexpr std::string_view Checklist = "?PolaDodatkowe";

constexpr std::array<std::string_view, 3> SortLines = {"wg nazwy", "wg indeksu katalogowego",
                                                       "wg indeksu handlowego"};
// The report id is a double, and 47 is exact in a double, so the plain == in updateFieldStates is
// reliable.
constexpr double kCollectiveReport = 47;

// Rows name their parent by its use string, and a parent stands before the rows that name it. The
// order of the Wycena radios matters: the values 1 and 2 tested in updateFieldStates go with
// Radio1 (purchase prices) and Radio2 (catalogue price), so a radio inserted above them would
// shift the meaning of stored variants.
constexpr OptionControl Controls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option(Wycena, key::Wycena, "Wycena", Tab1, true),
    radio("?Wycena:Radio0", "Ceny rzeczywiste sprzedaży", Wycena),
    radio("?Wycena:Radio1", "Ceny rzeczywiste zakupu", Wycena),
    radio("?Wycena:Radio2", "Cena sprzedaży z kartoteki", Wycena),
    radio("?Wycena:Radio3", "Wydruk bez cen", Wycena),
    check(PoPozycjach, key::Po_Pozycjach, "Rozbijaj na dostawy"),
    layout(Kind::DropList, PriceList, "", Tab1),
    check("?PAR:DrukujOpisWyceny", key::DrukujOpisWyceny, "Drukuj opis wyceny"),
    option("?PAR:DrukujSpecZamKli", key::DrukujSpecZamKli,
           "Numery zamówień zrealizownych dokumentem wydania"),
    radio("?DrukujSpecZamKli:Radio0", "Nie drukuj", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio1", "Drukuj numery zamówień klienta", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio2", "Drukuj numery własne zamówień", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio3", "Drukuj numery zamówień własne i klienta",
          "?PAR:DrukujSpecZamKli"),
    option("?PAR:DrukujIndeks", key::DrukujIndeks, "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DrukujIndeks"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DrukujIndeks"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DrukujIndeks"),
    check("?PAR:Identw2Linii", key::Identw2Linii, "Drukuj identyfikator w drugiej linii"),
    layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", "Sortuj pozycje", Tab1),
    framework::parameter({.kind = Kind::DropList, .use = "?PAR:Sortowanie", .parent = Tab1},
                         key::SortowanieZbiorczy),
    layout(Kind::Group, "?GrupaDrukuj", "Drukuj", Tab1),
    check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Specyfikację ilościową"),
    check("?PAR:Lokalizacja", key::Lokalizacja, "Lokalizację towaru w magazynie"),
    check("?PAR:DrukujPracownika", key::DrukujPracownika,
          "Personalia pracownika w polu \"wystawił\""),
    check(IdKlienta, key::DrukujIdKlienta, "Identyfikator kontrahenta"),
    check("?PAR:DrukujGodzine", key::DrukujGodzine, "Godzinę wystawienia"),
    option("?PAR:DrukujWage", key::DrukujWage, "Drukuj wagę"),
    radio("?DrukujWage:Radio0", "brak", "?PAR:DrukujWage"),
    radio("?DrukujWage:Radio1", "pozycje", "?PAR:DrukujWage"),
    radio("?DrukujWage:Radio2", "podsumowanie", "?PAR:DrukujWage"),

    layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet),
    layout(Kind::List, Checklist, "Zaznacz pole do wydruku", Tab2),
    option("?PAR:PrzedPoPozycjach", key::PrzedPoPozycjach, "Drukuj pola", Tab2),
    radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PrzedPoPozycjach"),
    radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PrzedPoPozycjach"),
};

class WzZbiorczeWar : public PricedDocumentWindow {
  public:
    WzZbiorczeWar(double reportId, double& variantId, std::string_view previousName)
        : PricedDocumentWindow("WZ_ZbiorczeWar", reportId, variantId, previousName, Controls,
                               PriceList, Checklist) {
        // Done in the body because form() belongs to the base, which has to be constructed from
        // Controls first.
        numberRadios(form());
        setUpLists(SortLines);
    }

  protected:
    // The deliveries split serves the purchase prices (its value stays when disabled), the
    // price list the catalogue price.
    void updateFieldStates() override {
        // With pricing 1 the deliveries box opens and the price list is not offered; with 2 it is
        // the other way round; with 0 or 3 neither is available.
        const double pricing = number(Wycena);
        enable(PoPozycjach, pricing == 1);
        offerPriceList(pricing == 2);
        if (reportId() == kCollectiveReport) {
            // Disabling alone would leave the old value in the box, so a variant stored with the
            // option ticked is set to 0 first. Other report ids keep the box usable.
            setNumber(IdKlienta, 0);
            enable(IdKlienta, false);
        }
    }

    void loadVariantParameters() override {
        for (const framework::VariantKey* k : WZZbiorczeKeys) {
            // The stored text is looked up by the key's name, while loadParameter gets the whole
            // key to find where the value belongs.
            loadParameter(*k, vorrun::WARTOSCPARAMETRU(k->name));
        }
        // The price list has no key in the control table, so it is shown in a step of its own,
        // from idCeny_.
        prices_.show(form(), idCeny_);
    }

    void saveVariantParameters() override {
        // Walking the list used for loading means that a key added to WZZbiorczeKeys is both read
        // and written.
        for (const framework::VariantKey* k : WZZbiorczeKeys) {
            saveParameter(*k);
        }
    }
};

}  // namespace

std::string WZ_ZbiorczeWar(double reportId, double& variantId, std::string_view previousName) {
    WzZbiorczeWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
