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
using framework::WholeRange;
using temba::Level;
using win::Kind;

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
constexpr std::string_view kDefaultSort = "wg porządku dodawania";
constexpr std::array<std::string_view, 4> SortLines = {
    "wg porządku dodawania", "wg nazwy", "wg indeksu katalogowego", "wg indeksu handlowego"};
constexpr WholeRange ThreeDigits{0, 999};
constexpr double ReportWithoutClientId = 16;

constexpr OptionControl sortList() {
    return {.kind = Kind::DropList,
            .use = Sortowanie,
            .key = "Sortowanie",
            .type = ParameterType::Text,
            .defaultValue = kDefaultSort,
            .parent = Tab1};
}
constexpr OptionControl nameLength(std::string_view parent) {
    return {.kind = Kind::Entry,
            .use = "?PAR:DLUGOSCNAZWYTXT",
            .key = "DlugoscNazwyTxt",
            .picture = "n3",
            .range = ThreeDigits,
            .parent = parent};
}

// The second and third tabs, the same in both windows.
#define QV_PZ_COMMON_TABS                                                              \
    layout(Kind::Tab, Tab2, "&2) Pola dodatkowe", Sheet),                              \
        layout(Kind::List, Checklist, "Zaznacz pole do wydruku", Tab2),                \
        option("?PAR:PRZEDPOPOZYCJACH", "PrzedPoPozycjach", "Drukuj pola", Tab2),      \
        radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PRZEDPOPOZYCJACH"), \
        radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PRZEDPOPOZYCJACH"),    \
        layout(Kind::Tab, Tab3, "&3) Ustawienia wydruku", Sheet),                      \
        layout(Kind::Prompt, "?PAR:ODGORY:Prompt", "Margines górny", Tab3),            \
        OptionControl{.kind = Kind::Spin,                                              \
                      .use = "?PAR:ODGORY",                                            \
                      .key = "Margines górny",                                         \
                      .picture = "n3",                                                 \
                      .range = ThreeDigits,                                            \
                      .parent = Tab3},                                                 \
        layout(Kind::String, "?PAR:ODGORY:mm", "mm", Tab3),                            \
        layout(Kind::Prompt, "?PAR:ODLEWEJ:Prompt", "Margines od lewej ", Tab3),       \
        OptionControl{.kind = Kind::Spin,                                              \
                      .use = "?PAR:ODLEWEJ",                                           \
                      .key = "Margines boczny",                                        \
                      .picture = "n-14",                                               \
                      .range = ThreeDigits,                                            \
                      .parent = Tab3},                                                 \
        layout(Kind::String, "?PAR:ODLEWEJ:mm", "mm", Tab3),                           \
        layout(Kind::Check, Logo, "Drukuj logo", Tab3)

constexpr OptionControl PzControls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option(Wycena, "Wycena", "Wycena", Tab1, true),
    radio("?Wycena:Radio0", "Ceny rzeczywiste zakupu", Wycena),
    radio("?Wycena:Radio1", "Cena sprzedaży z kartoteki", Wycena),
    radio("?Wycena:Radio2", "Ceny sprzedaży z dokumentu", Wycena),
    radio("?Wycena:Radio3", "Bez cen", Wycena),
    layout(Kind::DropList, PriceList, "", Tab1),
    check("?PAR:DRUKUJOPISWYCENY", "DrukujOpisWyceny", "Drukuj opis wyceny"),
    layout(Kind::Prompt, "?PAR:DLUGOSCNAZWYTXT:Prompt", "Ilość znaków nazwy na wydruku tekst.",
           Tab1),
    nameLength(Tab1),
    check("?PAR:DRUKUJOPISPOZYCJI", "DrukujOpisPozycji", "Drukuj opis pozycji"),
    check("?PAR:NIEDRUKUJNAZWYCD", "NieDrukujNazwyCD", "Nie drukuj nazwy cd."),
    option("?PAR:DRUKUJPKW_SWW", "DrukujPKW_SWW", " Drukuj symbol"),
    radio("?DrukujPKW_SWW:Radio0", "SWW/KU", "?PAR:DRUKUJPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio1", "PKWiU", "?PAR:DRUKUJPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DRUKUJPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio3", "PLU", "?PAR:DRUKUJPKW_SWW"),
    option("?PAR:DRUKUJSPECZAMKLI", "DrukujSpecZamKli",
           "Numery zamówień zrealizownych dokumentem przyjęcia"),
    radio("?DrukujSpecZamKli:Radio0", "Nie drukuj", "?PAR:DRUKUJSPECZAMKLI"),
    radio("?DrukujSpecZamKli:Radio1", "Drukuj numery zamówień klienta", "?PAR:DRUKUJSPECZAMKLI"),
    radio("?DrukujSpecZamKli:Radio2", "Drukuj numery własne zamówień", "?PAR:DRUKUJSPECZAMKLI"),
    radio("?DrukujSpecZamKli:Radio3", "Drukuj numery zamówień własne i klienta",
          "?PAR:DRUKUJSPECZAMKLI"),
    option("?PAR:DRUKUJINDEKS", "DrukujIndeks", "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio3", "Brak", "?PAR:DRUKUJINDEKS"),
    check("?PAR:IDENTW2LINII", "Identw2Linii", "Drukuj identyfikator w drugiej linii"),
    layout(Kind::Prompt, "?PAR:SORTOWANIE:Prompt", "Sortuj pozycje", Tab1),
    sortList(),
    check("?PAR:POZYCJEROZDZIELAJLINIA", "PozycjeRozdzielajLinia", "Pozycje rozdzielaj linią"),
    check("?PAR:LOKALIZACJA", "Lokalizacja", "Lokalizację towaru w magazynie"),
    check("?PAR:DRUKUJSPECILOSCI", "DrukujSpecIlosci", "Specyfikację ilościową"),
    check("?PAR:DRUKUJPRACOWNIKA", "DrukujPracownika",
          "Personalia pracownika w polu \"sporządził\""),
    check(IdKlienta, "DrukujIdKlienta", "Identyfikator kontrahenta"),
    check("?PAR:DRUKUJKODYEGZ", "DrukujKodyEgz", "Specyfikację egzemplarzową"),
    check("?PAR:DRUKUJGODZINE", "DrukujGodzine", "Godzinę wystawienia"),
    check("?PAR:DRUKUJNRSERII", "DrukujNrSerii", "Numer serii"),
    check("?PAR:DRUKUJDATEWAZNOSCI", "DrukujDateWaznosci", "Datę ważności"),
    check("?PAR:DRUKUJUWAGI", "DrukujUwagi", "Uwagi na dokumencie"),
    check("?PAR:DRUKUJVAT", "DrukujVat", "Specyfikację VAT"),
    QV_PZ_COMMON_TABS,
};

constexpr std::string_view WJakichCenach = "?PAR:WJAKICHCENACH";

constexpr OptionControl WzkControls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option("?PAR:DRUKUJINDEKS", "DrukujIndeks", "Drukuj "),
    radio("?DrukujIndeks:Radio0", "Numer katalogowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio1", "Numer handlowy", "?PAR:DRUKUJINDEKS"),
    radio("?DrukujIndeks:Radio2", "Kod kreskowy (numerycznie)", "?PAR:DRUKUJINDEKS"),
    check("?PAR:IDENTW2LINII", "Identw2Linii", "Drukuj w drugiej linii"),
    layout(Kind::Prompt, "?PAR:SORTOWANIE:Prompt", "Sortuj pozycje", Tab1),
    sortList(),
    check("?PAR:POZYCJEROZDZIELAJLINIA", "PozycjeRozdzielajLinia", "Pozycje rozdzielaj linią"),
    layout(Kind::Prompt, "?PAR:DLUGOSCNAZWYTXT:Prompt", "Ilość znaków nazwy na wydruku tekst.",
           Tab1),
    nameLength(Tab1),
    layout(Kind::Group, "?Drukuj", "Drukuj", Tab1),
    check("?PAR:DRUKUJPRACOWNIKA", "DrukujPracownika",
          "Personalia pracownika w polu \"sporządził\"", "?Drukuj"),
    check(IdKlienta, "DrukujIdKlienta", "Identyfikator kontrahenta", "?Drukuj"),
    check("?PAR:DRUKUJGODZINE", "DrukujGodzine", "Godzinę wystawienia", "?Drukuj"),
    check("?PAR:DRUKUJDATEWAZNOSCI", "DrukujDateWaznosci", "Datę ważności", "?Drukuj"),
    check("?PAR:DRUKUJNRSERII", "DrukujNrSerii", "Nr serii", "?Drukuj"),
    {.kind = Kind::Option,
     .use = WJakichCenach,
     .text = "W cenach",
     .key = "WJakichCenach",
     .type = ParameterType::Text,
     .defaultValue = "s",
     .parent = Tab1},
    radio("?WJakichCenach:Radio0", "sprzedaży", WJakichCenach),
    radio("?WJakichCenach:Radio1", "zakupu", WJakichCenach),
    QV_PZ_COMMON_TABS,
};

#undef QV_PZ_COMMON_TABS

// What the two windows share: the checklist, the logo and the keys in their orders.
class ReceiptOptions : public framework::VariantWindow {
  public:
    ReceiptOptions(std::string name, double reportId, double& variantId,
                   std::string_view previousName, std::span<const OptionControl> controls,
                   std::span<const std::string_view> readOrder,
                   std::span<const std::string_view> saveOrder)
        : VariantWindow(std::move(name), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), controls),
          controls_(controls),
          readOrder_(readOrder),
          saveOrder_(saveOrder) {
        numberRadios();
        setUpDocumentLists(form(), Sortowanie, SortLines, Checklist);
        form().control(Logo).extra["TIP"] = "Drukowanie loga firmowego w nagłówku dokumentu.";
    }

    Level TakeFieldEvent() override {
        toggleOnClassifierKey(form(), event(), Checklist, polaDodatkowe_);
        return VariantWindow::TakeFieldEvent();
    }

  protected:
    Level LoadWindow() override {
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        showDocumentClassifiers(form(), Checklist, polaDodatkowe_);
        return level;
    }

    // A key the window keeps itself (not a control's value): read and saved by the window.
    virtual bool loadOwn(std::string_view key, const std::string& value) {
        (void)key;
        (void)value;
        return false;
    }
    virtual bool saveOwn(std::string_view key) {
        (void)key;
        return false;
    }

    void loadVariantParameters() override {
        for (std::string_view key : readOrder_) {
            std::string value = vorrun::WARTOSCPARAMETRU(key);
            if (loadOwn(key, value)) {
                continue;
            }
            if (key == framework::kPolaDodatkoweKey) {
                polaDodatkowe_ = framework::polaDodatkoweOf(value);
            } else if (key == "Logo") {
                form().setValue(Logo, value == "1" ? "1" : "0");
            } else if (const OptionControl* c = controlOfKey(key); c->type == ParameterType::Text) {
                const bool empty = value.find_first_not_of(' ') == std::string::npos;
                setText(c->use, empty ? std::string(c->defaultValue) : std::move(value));
            } else {
                setNumber(c->use, framework::parameterValue(value));
            }
        }
    }

    void saveVariantParameters() override {
        for (std::string_view key : saveOrder_) {
            if (saveOwn(key)) {
                continue;
            }
            if (key == framework::kPolaDodatkoweKey) {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, polaDodatkowe_);
            } else if (key == "Logo") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, form().value(Logo) == "1" ? "1" : "");
            } else if (const OptionControl* c = controlOfKey(key); c->type == ParameterType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, text(c->use));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, number(c->use));
            }
        }
    }

  private:
    const OptionControl* controlOfKey(std::string_view key) const {
        return warehouse_docs::controlOfKey(controls_, key);
    }

    // An option group's buttons give it 0, 1, 2, ... in their order; the prices of a return
    // give "s" and "z".
    void numberRadios() {
        static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5"};
        static constexpr std::string_view kPrices[] = {"s", "z"};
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
                    button.radioValue.assign(prices ? kPrices[n % 2] : kDigits[n % 6]);
                    ++n;
                }
            }
        }
    }

    std::span<const OptionControl> controls_;
    std::span<const std::string_view> readOrder_;
    std::span<const std::string_view> saveOrder_;
    std::string polaDodatkowe_ = "0000000000";
};

// The order PZ_War reads its keys in (its save order is PZWarKeys).
constexpr std::array<std::string_view, 27> PzReadOrder = {
    "Wycena",
    "IdCeny",
    "DrukujOpisWyceny",
    "Lokalizacja",
    "DrukujSpecZamKli",
    "DrukujSpecIlosci",
    "DrukujIndeks",
    "DrukujPracownika",
    "DrukujIdKlienta",
    "Sortowanie",
    "DrukujKodyEgz",
    "DrukujGodzine",
    "DrukujNrSerii",
    "DrukujDateWaznosci",
    "PolaDodatkowe",
    "PrzedPoPozycjach",
    "DrukujPKW_SWW",
    "DrukujUwagi",
    "Identw2Linii",
    "PozycjeRozdzielajLinia",
    "DlugoscNazwyTxt",
    "DrukujOpisPozycji",
    "NieDrukujNazwyCD",
    "DrukujVat",
    "Margines górny",
    "Margines boczny",
    "Logo",
};

class PzWar final : public ReceiptOptions {
  public:
    PzWar(double reportId, double& variantId, std::string_view previousName)
        : ReceiptOptions("PZ_War", reportId, variantId, previousName, PzControls, PzReadOrder,
                         PZWarKeys) {}

    Level TakeAccepted() override {
        idCeny_ = prices_.picked(form(), event().field, idCeny_);
        return ReceiptOptions::TakeAccepted();
    }

  protected:
    Level LoadWindow() override {
        prices_.read(form());
        return ReceiptOptions::LoadWindow();
    }

    // The price list only with the list's prices; report 16 prints no contractor id.
    void updateFieldStates() override {
        const bool priceList = number(Wycena) == 1;
        enable(PriceList, priceList);
        if (!priceList) {
            idCeny_ = 0;
            form().control(PriceList).value.clear();
            form().control(PriceList).current = 0;
        }
        if (reportId() == ReportWithoutClientId) {
            setNumber(IdKlienta, 0);
            enable(IdKlienta, false);
        }
    }

    bool checkFields() override {
        if (number(Wycena) == 1 && idCeny_ == 0) {
            return refuse(PriceList, "Proszę wprowadzić cenę!");
        }
        return true;
    }

    bool loadOwn(std::string_view key, const std::string& value) override {
        if (key != "IdCeny") {
            return false;
        }
        idCeny_ = std::trunc(framework::parameterValue(value));
        prices_.show(form(), idCeny_);
        return true;
    }

    bool saveOwn(std::string_view key) override {
        if (key != "IdCeny") {
            return false;
        }
        vorrun::ZAPISZWARTOSCPARAMETRU(key, idCeny_);
        return true;
    }

  private:
    CompanyPriceList prices_{PriceList};
    double idCeny_ = 0;
};

// The order WZK_WAR reads its keys in (its save order is WZKWarKeys).
constexpr std::array<std::string_view, 16> WzkReadOrder = {
    "DrukujIndeks",
    "DrukujPracownika",
    "DrukujIdKlienta",
    "Sortowanie",
    "Identw2Linii",
    "DrukujGodzine",
    "DrukujNrSerii",
    "DrukujDateWaznosci",
    "PolaDodatkowe",
    "PrzedPoPozycjach",
    "WJakichCenach",
    "DlugoscNazwyTxt",
    "Margines górny",
    "Margines boczny",
    "Logo",
    "PozycjeRozdzielajLinia",
};

class WzkWar final : public ReceiptOptions {
  public:
    WzkWar(double reportId, double& variantId, std::string_view previousName)
        : ReceiptOptions("WZk_War", reportId, variantId, previousName, WzkControls, WzkReadOrder,
                         WZKWarKeys) {}
};

}  // namespace

std::string PZ_War(double reportId, double& variantId, std::string_view previousName) {
    PzWar window(reportId, variantId, previousName);
    return window.run();
}

std::string WZK_WAR(double reportId, double& variantId, std::string_view previousName) {
    WzkWar window(reportId, variantId, previousName);
    return window.run();
}

}  // namespace qv::warehouse_docs
