// WZ_War, the option window of the goods-issue note (reports 3, 15 and 56): the variant's name
// and its 30 options on three tabs, the company's price list, the document classifier columns
// to print.

#include <algorithm>
#include <cmath>

#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/document_window.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/wz_rap.h"

namespace qv::warehouse_docs {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

// Lets a user edit one print variant of the goods-issue note. The Controls table declares the
// form, and WzWar hands it to its base window together with the price list and the classifier
// checklist. Values travel between the variant store and the form through the load and save
// overrides, which walk the same key list, WZKeys. In between, the form's own values are the
// shared state, and enabled fields, captions and the limits of reports 15 and 56 are worked out
// from them. WZ_War constructs the window first and then calls run().
constexpr std::string_view Sheet = "?Arkusz";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";
constexpr std::string_view Tab3 = "?Tab3";
constexpr std::string_view Wycena = "?PAR:Wycena";
constexpr std::string_view PoPozycjach = "?PAR:Po_Pozycjach";
constexpr std::string_view PriceList = "?IdCeny";
constexpr std::string_view DrukujIndeks = "?PAR:DrukujIndeks";
constexpr std::string_view IdKlienta = "?PAR:DrukujIdKlienta";
constexpr std::string_view Logo = "?PAR:Logo";
constexpr std::string_view Checklist = "?PolaDodatkowe";
// Once numbered, this button gives Wycena the value 1, FirstRadio gives 0 and PriceListRadio gives
// 2; the tests on number(Wycena) below rely on those values.
constexpr std::string_view PurchaseRadio = "?Wycena:Radio1";
constexpr std::string_view FirstRadio = "?Wycena:Radio0";
constexpr std::string_view PriceListRadio = "?Wycena:Radio2";

// Two captions for the same button: unit prices when the note is split into deliveries, whole
// purchase values when it is not.
constexpr std::string_view kPurchasePrices = "Ceny rzeczywiste zakupu";
constexpr std::string_view kPurchaseValues = "Wartości rzeczywiste zakupu";
// The size is fixed at five: a sixth line will not compile until the count is raised, and a line
// removed without lowering it leaves an empty entry.
constexpr std::array<std::string_view, 5> SortLines = {"wg porządku dodawania", "wg nazwy",
                                                       "wg indeksu katalogowego",
                                                       "wg indeksu handlowego", "wg lokalizacji"};
// Compared with == against the double reportId(), which is exact for whole numbers of this size.
constexpr double ReportWithoutClientId = 15;
constexpr double ReportWithoutPurchase = 56;

// The window in tab order. IdCeny, PolaDodatkowe and Logo are kept by the window itself.
constexpr OptionControl Controls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option(Wycena, key::Wycena, "Wycena", Tab1, true),
    radio(FirstRadio, "Ceny rzeczywiste sprzedaży", Wycena),
    radio(PurchaseRadio, "Ceny rzeczywiste zakupu", Wycena),
    radio(PriceListRadio, "Cena sprzedaży z kartoteki", Wycena),
    radio("?Wycena:Radio3", "Wydruk bez cen", Wycena),
    framework::parameter({.kind = Kind::Check,
                          .use = PoPozycjach,
                          .text = "Rozbijaj na dostawy",
                          .parent = Tab1,
                          .hasDependents = true},
                         key::Po_Pozycjach),
    layout(Kind::DropList, PriceList, "", Tab1),
    check("?PAR:DrukujOpisWyceny", key::DrukujOpisWyceny, "Drukuj opis wyceny"),
    check("?PAR:NrSeriiDataWaznosci", key::NrSeriiDataWaznosci, "Drukuj serię i d. ważn."),
    check("?PAR:NieDrukujNazwyCD", key::NieDrukujNazwyCD, "Brak nazwy cd."),
    check("?PAR:DrukujOpisPozycji", key::DrukujOpisPozycji, "Drukuj opis poz."),
    option("?PAR:DrukujWydano", key::DrukujWydano, "Kolumna wydano/rabat"),
    radio("?DrukujWydano:Radio0", "Brak", "?PAR:DrukujWydano"),
    radio("?DrukujWydano:Radio1", "Pusto", "?PAR:DrukujWydano"),
    radio("?DrukujWydano:Radio2", "Uzupełniaj", "?PAR:DrukujWydano"),
    radio("?DrukujWydano:Radio3", "Rabat zamiast wydano", "?PAR:DrukujWydano"),
    radio("?DrukujWydano:Radio4", "Aktualny stan zamiast wydano", "?PAR:DrukujWydano"),
    option("?PAR:Jednostki", key::Jednostki, "Jednostki"),
    radio("?Jednostki:Radio0", "Dokumentu", "?PAR:Jednostki"),
    radio("?Jednostki:Radio1", "Magazynowania", "?PAR:Jednostki"),
    radio("?Jednostki:Radio2", "Dom. sprzedaży", "?PAR:Jednostki"),
    option("?PAR:DrukujPKW_SWW", key::DrukujPKW_SWW, " Drukuj symbol"),
    radio("?DrukujPKW_SWW:Radio0", "SWW/KU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio1", "PKWiU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio3", "PLU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio4", "Brak", "?PAR:DrukujPKW_SWW"),
    option("?PAR:DrukujSpecZamKli", key::DrukujSpecZamKli,
           "Numery zamówień zrealizownych dokumentem wydania"),
    radio("?DrukujSpecZamKli:Radio0", "Nie drukuj", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio1", "Drukuj numery zamówień klienta", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio2", "Drukuj numery własne zamówień", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio3", "Drukuj numery zamówień własne i klienta",
          "?PAR:DrukujSpecZamKli"),
    option(DrukujIndeks, key::DrukujIndeks, "Drukuj identyfikator"),
    radio("?DrukujIndeks:Radio0", "Brak", DrukujIndeks),
    radio("?DrukujIndeks:Radio1", "Numer katalogowy", DrukujIndeks),
    radio("?DrukujIndeks:Radio2", "Numer handlowy", DrukujIndeks),
    radio("?DrukujIndeks:Radio3", "Kod kreskowy (numerycznie)", DrukujIndeks),
    check("?PAR:Identw2Linii", key::Identw2Linii, "Drukuj identyfikator w drugiej linii"),
    layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", "Sortuj pozycje", Tab1),
    framework::parameter({.kind = Kind::DropList, .use = "?PAR:Sortowanie", .parent = Tab1},
                         key::Sortowanie),
    check("?PAR:PozycjeRozdzielajLinia", key::PozycjeRozdzielajLinia, "Pozycje rozdzielaj linią"),
    check("?PAR:Lokalizacja", key::Lokalizacja, "Lokalizację towaru w magazynie"),
    check("?PAR:DrukujPracownika", key::DrukujPracownika,
          "Personalia pracownika w polu \"wystawił\""),
    check(IdKlienta, key::DrukujIdKlienta, "Identyfikator kontrahenta"),
    check("?PAR:DrukujGodzine", key::DrukujGodzine, "Godzinę wystawienia"),
    check("?PAR:DrukujUwagi", key::DrukujUwagi, "Uwagi na dokumencie"),
    check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Specyfikację ilościową"),
    check("?PAR:DrukujKodyEgz", key::DrukujKodyEgz, "Specyfikację egzemplarzową"),
    check("?PAR:DrukujVat", key::DrukujVat, "Specyfikację VAT"),
    option("?PAR:DrukujWage", key::DrukujWage, "Drukuj wagę"),
    radio("?DrukujWage:Radio0", "brak", "?PAR:DrukujWage"),
    radio("?DrukujWage:Radio1", "pozycje", "?PAR:DrukujWage"),
    radio("?DrukujWage:Radio2", "podsumowanie", "?PAR:DrukujWage"),

    layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet),
    layout(Kind::List, Checklist, "Zaznacz pole do wydruku", Tab2),
    option("?PAR:PrzedPoPozycjach", key::PrzedPoPozycjach, "Drukuj pola", Tab2),
    radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PrzedPoPozycjach"),
    radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PrzedPoPozycjach"),

    layout(Kind::Tab, Tab3, "&3) Ustawienia wydruku", Sheet),
    layout(Kind::Prompt, "?PAR:MarginesGorny:Prompt", "Margines górny", Tab3),
    framework::parameter(
        {.kind = Kind::Entry, .use = "?PAR:MarginesGorny", .picture = "n3", .parent = Tab3},
        key::MarginesGorny),
    layout(Kind::String, "?PAR:MarginesGorny:mm", "mm", Tab3),
    layout(Kind::Prompt, "?PAR:MarginesBoczny:Prompt", "Margines od lewej ", Tab3),
    framework::parameter(
        {.kind = Kind::Entry, .use = "?PAR:MarginesBoczny", .picture = "n-4", .parent = Tab3},
        key::MarginesBoczny),
    layout(Kind::String, "?PAR:MarginesBoczny:mm", "mm", Tab3),
    layout(Kind::Check, Logo, "Drukuj logo", Tab3),
    layout(Kind::Prompt, "?PAR:DlugoscNazwyTxt:Prompt", "Ilość znaków nazwy na wydruku tekst.",
           Tab3),
    framework::parameter(
        {.kind = Kind::Entry, .use = "?PAR:DlugoscNazwyTxt", .picture = "n3", .parent = Tab3},
        key::DlugoscNazwyTxt),
};

// Supplies what is particular to the note; the form, idCeny_ and prices_ come from the base
// window.
class WzWar : public PricedDocumentWindow {
  public:
    // variantId is a reference handed on to the base, so the caller's variable must outlive the
    // window. Radio values, sort lines and logo texts are set here, so they are in place before
    // run() starts.
    WzWar(double reportId, double& variantId, std::string_view previousName)
        : PricedDocumentWindow("WZ_War", reportId, variantId, previousName, Controls, PriceList,
                               Checklist) {
        numberRadios();
        setUpLists(SortLines);
        form().control(Logo).text = "Drukuj logo";
        form().control(Logo).extra["TIP"] = "Drukowanie loga firmowego w nagłówku dokumentu.";
    }

  protected:
    // Needs the variant's values in the form already: for report 56 it overwrites Wycena and
    // Po_Pozycjach, and a load that came later would bring a purchase pricing back.
    void adjustLoadedWindow() override {
        if (reportId() == ReportWithoutPurchase) {
            withoutPurchasePricing();
        }
    }

    // Derives the field states from the current values alone, so it can be repeated after any
    // change. With Wycena 1 the split into deliveries is open and the price list is not offered;
    // with Wycena 2 it is the other way round.
    void updateFieldStates() override {
        const double pricing = number(Wycena);
        // Disabling leaves the tick as it was, so a variant may hold Po_Pozycjach 1 beside a
        // pricing other than 1. Code that reads the pair has to test both.
        enable(PoPozycjach, pricing == 1);
        offerPriceList(pricing == 2);
        // The caption follows the split alone and is renewed even while another pricing is chosen.
        form().control(PurchaseRadio).text =
            std::string(number(PoPozycjach) == 1 ? kPurchasePrices : kPurchaseValues);
        // Report 15 takes no client identifier. The value is zeroed as well as locked, so a tick
        // that came with the loaded variant does not linger in a field the user cannot reach.
        if (reportId() == ReportWithoutClientId) {
            setNumber(IdKlienta, 0);
            enable(IdKlienta, false);
        }
    }

    // Reads the keys in their saving order; what goes out in saveVariantParameters comes back here
    // key by key.
    void loadVariantParameters() override {
        for (const framework::VariantKey* k : WZKeys) {
            std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            // Keys are compared by address, which works because WZKeys holds pointers to the key
            // objects themselves and not copies.
            if (k == &key::Logo) {
                // Anything but "1" counts as unticked, including the empty text that saving writes
                // for a cleared box.
                form().setValue(Logo, value == "1" ? "1" : "0");
            } else {
                loadParameter(*k, std::move(value));
            }
        }
        // Stands after the loop, so IdCeny, the third key, has been read before the list is shown
        // for idCeny_.
        prices_.show(form(), idCeny_);
    }

    // Must cover the same keys as the load above; a key handled in one method only would lose its
    // value on the next edit.
    void saveVariantParameters() override {
        for (const framework::VariantKey* k : WZKeys) {
            if (k == &key::Logo) {
                // An unticked logo is stored as an empty text, not as "0"; the load turns it back
                // into "0" for the check box.
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, form().value(Logo) == "1" ? "1" : "");
            } else {
                saveParameter(*k);
            }
        }
    }

  private:
    // An option group's buttons give it 0, 1, 2, ... in their order, except "Brak" of the
    // identifier, listed first, which stores 3.
    void numberRadios() {
        // The qualification is needed: this member hides the shared function of the same name, and
        // an unqualified call with an argument would not compile.
        warehouse_docs::numberRadios(form());
        // By button: "Brak" 3, catalogue number 0, trade number 1, bar code 2.
        constexpr std::string_view kIndexValues[] = {"3", "0", "1", "2"};
        // Has to follow the shared numbering, which would otherwise put 0 to 3 back in button
        // order.
        for (int i = 0; i < 4; ++i) {
            form().control("?DrukujIndeks:Radio" + std::to_string(i)).radioValue =
                std::string(kIndexValues[i]);
        }
    }

    // Report 56 prints no purchase prices.
    void withoutPurchasePricing() {
        // Falls back to the actual sale prices. Left at 1, updateFieldStates would enable the
        // split again, and no visible button would match the pricing.
        if (number(Wycena) == 1) {
            setNumber(Wycena, 0);
        }
        // Cleared whatever the pricing was, because its box is about to disappear.
        setNumber(PoPozycjach, 0);
        for (std::string_view use : {PurchaseRadio, PoPozycjach}) {
            enable(use, false);
            form().control(use).hidden = true;
        }
        win::Control& priceRadio = form().control(PriceListRadio);
        // With evenly spaced buttons this distance is two rows, since the purchase button lies
        // between them.
        const int distance = priceRadio.y - form().control(FirstRadio).y;
        // A quarter of the distance is half a row, which centres the button in the gap left by the
        // hidden one. With buttons at 10, 30, 50 and 70 the distance is 40, so this one moves from
        // 50 to 40, midway between 10 and 70. Dividing by 4.0 keeps the fraction for lround.
        priceRadio.y -= static_cast<int>(std::lround(distance / 4.0));
    }
};

}  // namespace

// The window lives for this call alone; results leave through the returned name and through
// variantId.
std::string WZ_War(double reportId, double& variantId, std::string_view previousName) {
    WzWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
