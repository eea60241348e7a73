// The option windows of the goods-receipt note: PZ_War (reports 4, 16, 53, 57 and 58) with the
// pricing and the company's price list, and WZK_WAR (report 2, the return of issued goods) with
// the prices a return takes instead. Both keep the document classifier columns to print and the
// print settings.

#include <cmath>
#include <span>

#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/document_window.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/pz_rap.h"

namespace qv::warehouse_docs {
namespace {

using framework::OptionControl;
using framework::ParameterType;
using temba::Level;
using win::Kind;

// Control names are the link between the tables below and the code: the same string is the
// control's name, its children's parent and the argument of form().control(), so a renamed control
// has to change in every one of these places. Only names used in more than one place or by the
// code are constants here.
constexpr std::string_view Sheet = "?Arkusz";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";
constexpr std::string_view Tab3 = "?Tab3";
constexpr std::string_view Wycena = "?PAR:WYCENA";
constexpr std::string_view PriceList = "?NAZWACENY";
constexpr std::string_view IdKlienta = "?PAR:DRUKUJIDKLIENTA";
constexpr std::string_view Logo = "?PAR:LOGO";
constexpr std::string_view Checklist = "?LIST3";
constexpr std::string_view Sortowanie = "?PAR:SORTOWANIE";
// Captions of the sort list, handed to setUpDocumentLists by the constructor. The control itself
// carries no lines, so both windows offer these four, in this order.
constexpr std::array<std::string_view, 4> SortLines = {
    "wg porządku dodawania", "wg nazwy", "wg indeksu katalogowego", "wg indeksu handlowego"};
// A double, because report ids are passed as double here. The equality test in updateFieldStates
// is exact, since a small whole number has an exact double value.
constexpr double ReportWithoutClientId = 16;

// Shared by both control tables, so that the two windows bind the list to key::Sortowanie in the
// same way. It comes without lines; the constructor adds them from SortLines.
constexpr OptionControl sortList() {
    return framework::parameter({.kind = Kind::DropList, .use = Sortowanie, .parent = Tab1},
                                key::Sortowanie);
}
constexpr OptionControl nameLength(std::string_view parent) {
    return framework::parameter(
        {.kind = Kind::Entry, .use = "?PAR:DLUGOSCNAZWYTXT", .picture = "n3", .parent = parent},
        key::DlugoscNazwyTxt);
}

// The second and third tabs, the same in both windows.
#define QV_PZ_COMMON_TABS                                                                   \
    layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet),                                   \
        layout(Kind::List, Checklist, "Zaznacz pole do wydruku", Tab2),                     \
        option("?PAR:PRZEDPOPOZYCJACH", key::PrzedPoPozycjach, "Drukuj pola", Tab2),        \
        radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PRZEDPOPOZYCJACH"),      \
        radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PRZEDPOPOZYCJACH"),         \
        layout(Kind::Tab, Tab3, "&3) Ustawienia wydruku", Sheet),                           \
        layout(Kind::Prompt, "?PAR:ODGORY:Prompt", "Margines górny", Tab3),                 \
        framework::parameter(                                                               \
            {.kind = Kind::Spin, .use = "?PAR:ODGORY", .picture = "n3", .parent = Tab3},    \
            key::MarginesGorny),                                                            \
        layout(Kind::String, "?PAR:ODGORY:mm", "mm", Tab3),                                 \
        layout(Kind::Prompt, "?PAR:ODLEWEJ:Prompt", "Margines od lewej ", Tab3),            \
        framework::parameter(                                                               \
            {.kind = Kind::Spin, .use = "?PAR:ODLEWEJ", .picture = "n-14", .parent = Tab3}, \
            key::MarginesBocznyPZ),                                                         \
        layout(Kind::String, "?PAR:ODLEWEJ:mm", "mm", Tab3),                                \
        layout(Kind::Check, Logo, "Drukuj logo", Tab3)

// The order of the radio rows matters: numberRadios gives each button its value by its place in
// the group, and that value is what a variant stores. In Wycena, "Cena sprzedaży z kartoteki"
// comes second and gets "1", the number updateFieldStates and checkFields test for. Inserting a
// button before it would change what saved variants mean. The price list is a layout row with no
// key; PzWar keeps its choice.
constexpr OptionControl PzControls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option(Wycena, key::Wycena, "Wycena", Tab1, true),
    radio("?Wycena:Radio0", "Ceny rzeczywiste zakupu", Wycena),
    radio("?Wycena:Radio1", "Cena sprzedaży z kartoteki", Wycena),
    radio("?Wycena:Radio2", "Ceny sprzedaży z dokumentu", Wycena),
    radio("?Wycena:Radio3", "Bez cen", Wycena),
    layout(Kind::DropList, PriceList, "", Tab1),
    check("?PAR:DRUKUJOPISWYCENY", key::DrukujOpisWyceny, "Drukuj opis wyceny"),
    layout(Kind::Prompt, "?PAR:DLUGOSCNAZWYTXT:Prompt", "Ilość znaków nazwy na wydruku tekst.",
           Tab1),
    nameLength(Tab1),
    check("?PAR:DRUKUJOPISPOZYCJI", key::DrukujOpisPozycji, "Drukuj opis pozycji"),
    check("?PAR:NIEDRUKUJNAZWYCD", key::NieDrukujNazwyCD, "Nie drukuj nazwy cd."),
    option("?PAR:DRUKUJPKW_SWW", key::DrukujPKW_SWW, " Drukuj symbol"),
    radio("?DrukujPKW_SWW:Radio0", "SWW/KU", "?PAR:DRUKUJPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio1", "PKWiU", "?PAR:DRUKUJPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DRUKUJPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio3", "PLU", "?PAR:DRUKUJPKW_SWW"),
    option("?PAR:DRUKUJSPECZAMKLI", key::DrukujSpecZamKli,
           "Numery zamówień zrealizownych dokumentem przyjęcia"),
    radio("?DrukujSpecZamKli:Radio0", "Nie drukuj", "?PAR:DRUKUJSPECZAMKLI"),
    radio("?DrukujSpecZamKli:Radio1", "Drukuj numery zamówień klienta", "?PAR:DRUKUJSPECZAMKLI"),
    radio("?DrukujSpecZamKli:Radio2", "Drukuj numery własne zamówień", "?PAR:DRUKUJSPECZAMKLI"),
    radio("?DrukujSpecZamKli:Radio3", "Drukuj numery zamówień własne i klienta",
          "?PAR:DRUKUJSPECZAMKLI"),
    option("?PAR:DRUKUJINDEKS", key::DrukujIndeks, "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio3", "Brak", "?PAR:DRUKUJINDEKS"),
    check("?PAR:IDENTW2LINII", key::Identw2Linii, "Drukuj identyfikator w drugiej linii"),
    layout(Kind::Prompt, "?PAR:SORTOWANIE:Prompt", "Sortuj pozycje", Tab1),
    sortList(),
    check("?PAR:POZYCJEROZDZIELAJLINIA", key::PozycjeRozdzielajLinia, "Pozycje rozdzielaj linią"),
    check("?PAR:LOKALIZACJA", key::Lokalizacja, "Lokalizację towaru w magazynie"),
    check("?PAR:DRUKUJSPECILOSCI", key::DrukujSpecIlosci, "Specyfikację ilościową"),
    check("?PAR:DRUKUJPRACOWNIKA", key::DrukujPracownika,
          "Personalia pracownika w polu \"sporządził\""),
    check(IdKlienta, key::DrukujIdKlienta, "Identyfikator kontrahenta"),
    check("?PAR:DRUKUJKODYEGZ", key::DrukujKodyEgz, "Specyfikację egzemplarzową"),
    check("?PAR:DRUKUJGODZINE", key::DrukujGodzine, "Godzinę wystawienia"),
    check("?PAR:DRUKUJNRSERII", key::DrukujNrSerii, "Numer serii"),
    check("?PAR:DRUKUJDATEWAZNOSCI", key::DrukujDateWaznosci, "Datę ważności"),
    check("?PAR:DRUKUJUWAGI", key::DrukujUwagi, "Uwagi na dokumencie"),
    check("?PAR:DRUKUJVAT", key::DrukujVatPZ, "Specyfikację VAT"),
    QV_PZ_COMMON_TABS,
};

// Besides naming the control, this is what numberRadios compares with to give a group letters
// instead of digits. PzControls has no control of this name, so all groups there get digits.
constexpr std::string_view WJakichCenach = "?PAR:WJAKICHCENACH";

// The DrukujIndeks group has three buttons here and four in PzControls; the shared ones stand in
// the same order, so 0, 1 and 2 mean the same in both windows. Every key of WZKWarKeys except
// PolaDodatkowe and Logo needs a control in this table, because loading and saving look it up
// there.
constexpr OptionControl WzkControls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option("?PAR:DRUKUJINDEKS", key::DrukujIndeks, "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DRUKUJINDEKS"),
    check("?PAR:IDENTW2LINII", key::Identw2Linii, "Drukuj w drugiej linii"),
    layout(Kind::Prompt, "?PAR:SORTOWANIE:Prompt", "Sortuj pozycje", Tab1),
    sortList(),
    check("?PAR:POZYCJEROZDZIELAJLINIA", key::PozycjeRozdzielajLinia, "Pozycje rozdzielaj linią"),
    layout(Kind::Prompt, "?PAR:DLUGOSCNAZWYTXT:Prompt", "Ilość znaków nazwy na wydruku tekst.",
           Tab1),
    nameLength(Tab1),
    layout(Kind::Group, "?Drukuj", "Drukuj", Tab1),
    check("?PAR:DRUKUJPRACOWNIKA", key::DrukujPracownika,
          "Personalia pracownika w polu \"sporządził\"", "?Drukuj"),
    check(IdKlienta, key::DrukujIdKlienta, "Identyfikator kontrahenta", "?Drukuj"),
    check("?PAR:DRUKUJGODZINE", key::DrukujGodzine, "Godzinę wystawienia", "?Drukuj"),
    check("?PAR:DRUKUJDATEWAZNOSCI", key::DrukujDateWaznosci, "Datę ważności", "?Drukuj"),
    check("?PAR:DRUKUJNRSERII", key::DrukujNrSerii, "Nr serii", "?Drukuj"),
    framework::parameter(
        {.kind = Kind::Option, .use = WJakichCenach, .text = "W cenach", .parent = Tab1},
        key::WJakichCenach),
    radio("?WJakichCenach:Radio0", "sprzedaży", WJakichCenach),
    radio("?WJakichCenach:Radio1", "zakupu", WJakichCenach),
    QV_PZ_COMMON_TABS,
};

#undef QV_PZ_COMMON_TABS

// What the two windows share: the checklist, the logo and the keys in the order each saves.
class ReceiptOptions : public framework::VariantWindow {
  public:
    // The controls and keys are held as views, so they must outlive the window; the callers pass
    // constexpr tables, which do. The body runs after the base constructor because it works on the
    // form's controls, which have to exist by then.
    ReceiptOptions(std::string name, double reportId, double& variantId,
                   std::string_view previousName, std::span<const OptionControl> controls,
                   framework::KeyOrder keys)
        : VariantWindow(std::move(name), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), controls),
          controls_(controls),
          keys_(keys) {
        numberRadios();
        setUpDocumentLists(form(), Sortowanie, SortLines, Checklist);
        form().control(Logo).extra["TIP"] = "Drukowanie loga firmowego w nagłówku dokumentu.";
    }

    // The checklist is not bound to a key through a control, so its keystrokes are handled here
    // together with polaDodatkowe_, the string that is later saved. The base class still receives
    // the event afterwards.
    Level TakeFieldEvent() override {
        toggleOnClassifierKey(form(), event(), Checklist, polaDodatkowe_);
        return VariantWindow::TakeFieldEvent();
    }

  protected:
    // The checklist is shown after the base class has loaded the window, so that it reflects the
    // polaDodatkowe_ of the variant. Any level other than Benign is passed on at once and the
    // checklist is left unfilled.
    Level LoadWindow() override {
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        showDocumentClassifiers(form(), Checklist, polaDodatkowe_);
        return level;
    }

    // A key the window keeps itself (not a control's value): read and saved by the window.
    virtual bool loadOwn(const framework::VariantKey& k, const std::string& value) {
        (void)k;
        (void)value;
        // False sends the key on to the common handling. An override that returns true has dealt
        // with the key completely, and the loop goes on to the next one.
        return false;
    }
    virtual bool saveOwn(const framework::VariantKey& k) {
        (void)k;
        // A class that overrides loadOwn for a key has to override this for the same key too, or
        // saving would look for a control the key doesn't have.
        return false;
    }

    // Each key takes the first path that fits: the window's own, the classifier columns, the logo,
    // then a text or a number control. Keys are recognised by address, not by name, so the key
    // tables must point at the key:: objects themselves. A key that reaches the last two paths
    // must have a control in controls_, since the result of the lookup is used without a test.
    void loadVariantParameters() override {
        for (const framework::VariantKey* k : keys_) {
            std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            if (loadOwn(*k, value)) {
                continue;
            }
            if (k == &key::PolaDodatkowe) {
                polaDodatkowe_ = framework::polaDodatkoweOf(value);
            } else if (k == &key::Logo) {
                // Only "1" ticks the box; an empty value, which is how saving stores an unticked
                // logo, comes back as "0".
                form().setValue(Logo, value == "1" ? "1" : "0");
            } else if (const OptionControl* c = controlOfKey(k->name);
                       c->type == ParameterType::Text) {
                // An empty value and one of spaces alone both give npos, and the control then
                // takes its default, so a text option group does not open on a blank value. The
                // string may be moved from because this is its last use in the pass.
                const bool empty = value.find_first_not_of(' ') == std::string::npos;
                setText(c->use, empty ? std::string(c->defaultValue) : std::move(value));
            } else {
                setNumber(c->use, framework::parameterValue(value));
            }
        }
    }

    // Walks the same keys in the same order as loading and splits them the same way, so a new
    // special case in one method needs its counterpart in the other.
    void saveVariantParameters() override {
        for (const framework::VariantKey* k : keys_) {
            if (saveOwn(*k)) {
                continue;
            }
            if (k == &key::PolaDodatkowe) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, polaDodatkowe_);
            } else if (k == &key::Logo) {
                // Unticked is stored as an empty text, not as "0"; loading treats both alike.
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, form().value(Logo) == "1" ? "1" : "");
            } else if (const OptionControl* c = controlOfKey(k->name);
                       c->type == ParameterType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, text(c->use));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number(c->use));
            }
        }
    }

  private:
    const OptionControl* controlOfKey(std::string_view key) const {
        // The namespace is spelled out because inside the class the plain name finds this member,
        // which hides the free function.
        return warehouse_docs::controlOfKey(controls_, key);
    }

    // An option group's buttons give it 0, 1, 2, ... in their order; the prices of a return
    // give "s" and "z".
    void numberRadios() {
        static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5"};
        static constexpr std::string_view kPrices[] = {"s", "z"};
        // For each option group the inner pass visits all fields and numbers the radios whose
        // parent is that group, in field order. The four Wycena buttons get "0" to "3"; the two of
        // WJakichCenach get "s" for "sprzedaży" and "z" for "zakupu".
        for (int feq : form().fields()) {
            win::Control& group = form().control(feq);
            if (group.kind != Kind::Option) {
                continue;
            }
            const bool prices = group.use == WJakichCenach;
            std::size_t n = 0;
            for (int other : form().fields()) {
                win::Control& button = form().control(other);
                if (button.kind == Kind::Radio && button.parent == feq) {
                    // The remainder keeps the index inside the array, but values repeat once it is
                    // used up: a seventh button would get "0" again. The largest groups in the
                    // tables have four.
                    button.radioValue.assign(prices ? kPrices[n % 2] : kDigits[n % 6]);
                    ++n;
                }
            }
        }
    }

    std::span<const OptionControl> controls_;
    framework::KeyOrder keys_;
    // Lives outside the form: loading replaces it, the checklist works on it and saving writes it.
    std::string polaDodatkowe_ = "0000000000";
};

// Adds the one setting that no control in PzControls is bound to, the price id under key::IdCeny.
// It is kept in idCeny_, and the overrides below keep that member, the price list and the pricing
// group in step.
class PzWar final : public ReceiptOptions {
  public:
    PzWar(double reportId, double& variantId, std::string_view previousName)
        : ReceiptOptions("PZ_War", reportId, variantId, previousName, PzControls, PZWarKeys) {}

    Level TakeAccepted() override {
        // The id is brought up to date before the base class handles the event, so whatever
        // follows from it already sees the new choice.
        idCeny_ = prices_.picked(form(), event().field, idCeny_);
        return ReceiptOptions::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        // The list is read before the base class loads the window, so that the saved price can be
        // shown in it when loadOwn gets its id.
        prices_.read(form());
        return ReceiptOptions::LoadWindow();
    }

    // The price list only with the list's prices; report 16 prints no contractor id.
    void updateFieldStates() override {
        // Any other pricing clears the id as well as the displayed text and row. Going from 1 to 3
        // and back to 1 therefore leaves no price chosen, and checkFields asks for one again.
        const bool priceList = number(Wycena) == 1;
        enable(PriceList, priceList);
        if (!priceList) {
            idCeny_ = 0;
            form().control(PriceList).value.clear();
            form().control(PriceList).current = 0;
        }
        if (reportId() == ReportWithoutClientId) {
            // The value is reset as well as disabled, because a variant may have been stored with
            // 1 and saving reads the control's value whether or not it is enabled.
            setNumber(IdKlienta, 0);
            enable(IdKlienta, false);
        }
    }

    bool checkFields() override {
        // An id of 0 means that no price is chosen. It is refused only with pricing 1; with 0, 2
        // or 3 the id is meant to be 0.
        if (number(Wycena) == 1 && idCeny_ == 0) {
            return refuse(PriceList, "Proszę wprowadzić cenę!");
        }
        return true;
    }

    bool loadOwn(const framework::VariantKey& k, const std::string& value) override {
        if (&k != &key::IdCeny) {
            return false;
        }
        // The id is cut to a whole number, so a stored 12.7 would become 12, and a value below 1
        // becomes 0, which counts as no price.
        idCeny_ = std::trunc(framework::parameterValue(value));
        prices_.show(form(), idCeny_);
        // True keeps the key away from the control lookup, which would find nothing for it in
        // PzControls.
        return true;
    }

    bool saveOwn(const framework::VariantKey& k) override {
        if (&k != &key::IdCeny) {
            return false;
        }
        // Written for every pricing, so that a variant changed from the list's prices to another
        // pricing has its old id overwritten with 0.
        vorrun::ZAPISZWARTOSCPARAMETRU(k.name, idCeny_);
        return true;
    }

  private:
    CompanyPriceList prices_{PriceList};
    double idCeny_ = 0;
};

// Differs from the base only in its tables. It overrides neither loadOwn nor saveOwn, so all its
// keys take the common path, and there is no price to check.
class WzkWar final : public ReceiptOptions {
  public:
    WzkWar(double reportId, double& variantId, std::string_view previousName)
        : ReceiptOptions("WZk_War", reportId, variantId, previousName, WzkControls, WZKWarKeys) {}
};

}  // namespace

// The window holds variantId by reference and lives only for this call, so the caller's variable
// outlasts it.
std::string PZ_War(double reportId, double& variantId, std::string_view previousName) {
    PzWar window(reportId, variantId, previousName);
    return window.run();
}

std::string WZK_WAR(double reportId, double& variantId, std::string_view previousName) {
    WzkWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
