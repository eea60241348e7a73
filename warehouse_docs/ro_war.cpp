// RO_War, the option window of the packaging settlement (report 54): the variant's name and its
// options on two tabs, the company's price list, the document classifier columns to print.
// The keys without a control (the deliveries split, the order numbers, the issued column) are
// read and saved back as they were.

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
using framework::ParameterType;
using temba::Level;
using win::Kind;

constexpr std::string_view Sheet = "?Arkusz";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";
constexpr std::string_view Wycena = "?PAR:Wycena";
constexpr std::string_view PriceList = "?IdCeny";
constexpr std::string_view Checklist = "?PolaDodatkowe";

constexpr std::string_view kDefaultSort = "wg porządku dodawania";
constexpr std::array<std::string_view, 5> SortLines = {"wg porządku dodawania", "wg nazwy",
                                                       "wg indeksu katalogowego",
                                                       "wg indeksu handlowego", "wg lokalizacji"};
// Read and saved back unchanged.
constexpr std::array<std::string_view, 3> KeptKeys = {"Po_Pozycjach", "DrukujSpecZamKli",
                                                      "DrukujWydano"};

constexpr OptionControl Controls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option(Wycena, "Wycena", "Wycena", Tab1, true),
    radio("?Wycena:Radio0", "Ceny rzeczywiste sprzedaży", Wycena),
    radio("?Wycena:Radio2", "Cena sprzedaży z kartoteki", Wycena),
    radio("?Wycena:Radio3", "Wydruk bez cen", Wycena),
    layout(Kind::DropList, PriceList, "", Tab1),
    check("?PAR:DrukujOpisWyceny", "DrukujOpisWyceny", "Drukuj opis wyceny"),
    check("?PAR:NrSeriiDataWaznosci", "NrSeriiDataWaznosci", "Drukuj nr serii i datę ważności"),
    option("?PAR:Jednostki", "Jednostki", "Jednostki"),
    radio("?Jednostki:Radio0", "Dokumentu", "?PAR:Jednostki"),
    radio("?Jednostki:Radio1", "Magazynowania", "?PAR:Jednostki"),
    radio("?Jednostki:Radio2", "Dom. sprzedaży", "?PAR:Jednostki"),
    option("?PAR:DrukujPKW_SWW", "DrukujPKW_SWW", " Drukuj symbol"),
    radio("?DrukujPKW_SWW:Radio0", "SWW/KU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio1", "PKWiU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DrukujPKW_SWW"),
    option("?PAR:DrukujIndeks", "DrukujIndeks", "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DrukujIndeks"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DrukujIndeks"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DrukujIndeks"),
    check("?PAR:Identw2Linii", "Identw2Linii", "Drukuj identyfikator w drugiej linii"),
    layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", "Sortuj pozycje", Tab1),
    {.kind = Kind::DropList,
     .use = "?PAR:Sortowanie",
     .key = "Sortowanie",
     .type = ParameterType::Text,
     .defaultValue = kDefaultSort,
     .parent = Tab1},
    check("?PAR:PozycjeRozdzielajLinia", "PozycjeRozdzielajLinia", "Pozycje rozdzielaj linią"),
    check("?PAR:DrukujWage", "DrukujWage", "Drukuj wagę"),
    check("?PAR:DrukujSpecIlosci", "DrukujSpecIlosci", "Specyfikację ilościową"),
    check("?PAR:Lokalizacja", "Lokalizacja", "Lokalizację towaru w magazynie"),
    check("?PAR:DrukujPracownika", "DrukujPracownika", "Personalia pracownika w polu \"wystawił\""),
    check("?PAR:DrukujIdKlienta", "DrukujIdKlienta", "Identyfikator kontrahenta"),
    check("?PAR:DrukujKodyEgz", "DrukujKodyEgz", "Specyfikację egzemplarzową"),
    check("?PAR:DrukujGodzine", "DrukujGodzine", "Godzinę wystawienia"),
    check("?PAR:DrukujUwagi", "DrukujUwagi", "Uwagi na dokumencie"),

    layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet),
    layout(Kind::List, Checklist, "Zaznacz pole do wydruku", Tab2),
    option("?PAR:PrzedPoPozycjach", "PrzedPoPozycjach", "Drukuj pola", Tab2),
    radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PrzedPoPozycjach"),
    radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PrzedPoPozycjach"),
};

bool kept(std::string_view key) {
    return std::find(KeptKeys.begin(), KeptKeys.end(), key) != KeptKeys.end();
}

class RoWar : public PricedDocumentWindow {
  public:
    RoWar(double reportId, double& variantId, std::string_view previousName)
        : PricedDocumentWindow("RO_War", reportId, variantId, previousName, Controls, PriceList,
                               Checklist) {
        numberRadios();
        setUpLists(SortLines);
    }

  protected:
    // The price list serves the catalogue price only.
    void updateFieldStates() override {
        const bool catalogue = number(Wycena) == 2;
        offerPriceList(catalogue);
    }

    void loadVariantParameters() override {
        for (std::string_view key : ROKeys) {
            std::string value = vorrun::WARTOSCPARAMETRU(key);
            if (kept(key)) {
                kept_[std::string(key)] = framework::parameterValue(value);
            } else {
                loadParameter(key, std::move(value));
            }
        }
        prices_.show(form(), idCeny_);
    }

    void saveVariantParameters() override {
        for (std::string_view key : ROKeys) {
            if (kept(key)) {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, kept_[std::string(key)]);
            } else {
                saveParameter(key);
            }
        }
    }

  private:
    // An option group's buttons give it 0, 1, 2, ... in their order; the pricing's give 0, 2
    // and 3 (the purchase prices have no button).
    void numberRadios() {
        warehouse_docs::numberRadios(form());
        for (std::string_view n : {"0", "2", "3"}) {
            form().control("?Wycena:Radio" + std::string(n)).radioValue = std::string(n);
        }
    }

    std::map<std::string, double> kept_;
};

}  // namespace

std::string RO_War(double reportId, double& variantId, std::string_view previousName) {
    RoWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
