// The option windows of the VAT registers: RejestrSprzedazy_War (report 10, the variant id by
// value) and RejestrZakupu_War (report 9, by reference). One window serves both; the purchase
// side has no margin, own-cost, fiscalised-document or payment-form summary options and keeps
// its marked contractors in the set 9120 instead of 10120.

#include "registers_exports/rejestr_vat_war.h"

#include <array>

#include "framework/contractors/kontrahent2_brw.h"
#include "framework/routers/option_window_registry.h"
#include "framework/variant_window.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/variants.h"

namespace qv::registers {
namespace {

using framework::OptionControl;
using framework::ParameterType;
using temba::Level;
using win::Kind;

constexpr std::int32_t kUzycie = 120;

constexpr std::string_view ZapytajOKontrahenta = "?PAR:ZapytajOKontrahenta";
constexpr std::string_view ZapytajOGrupe = "?PAR:ZapytajOGrupe";
constexpr std::string_view ZapytajOMagazyn = "?PAR:ZapytajOMagazyn";
constexpr std::string_view Dostawca = "?PAR:Dostawca";
constexpr std::string_view Magazyny = "?PAR:Magazyny";
constexpr std::string_view Korekty = "?PAR:KOREKTY";
constexpr std::string_view Fiskalne = "?PAR:DokumentyFiskalizowane";
constexpr std::string_view NieMarzy = "?PAR:NieDrukujMarzy";
constexpr std::string_view NieKosztu = "?PAR:NieDrukujKosztu";
constexpr std::string_view FormaPlatnosci = "?PAR:DrukujFormePlatnosci";
constexpr std::string_view FormyPlatnosci = "?PAR:FormyPlatnosci";
constexpr std::string_view StawkiVat = "?StawkiVat";
constexpr std::string_view Stawki = "?PAR:Stawki";
constexpr std::string_view StawkiPrzyklad = "?PAR:Stawki:Prompt";
constexpr std::string_view Orientacja = "?PAR:Orientacja";
constexpr std::string_view KontrahentNazwa = "?KontrahentNazwa";
constexpr std::string_view GrupaNazwa = "?GrupaNazwa";
constexpr std::string_view MagazynNazwa = "?MagazynNazwa";
constexpr std::string_view WybierzKontrahenta = "?WybierzKontrahenta";
constexpr std::string_view WybierzGrupe = "?WybierzGrupe";
constexpr std::string_view WybierzMagazyn = "?WybierzMagazyn";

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
                              std::string_view parent = {}, bool dependents = false) {
    return {.kind = Kind::Check,
            .use = use,
            .text = text,
            .parent = parent,
            .hasDependents = dependents};
}
constexpr OptionControl option(std::string_view use, std::string_view text) {
    return {.kind = Kind::Option, .use = use, .text = text, .hasDependents = true};
}

// Controls of both windows, in tab order; the keys are read and saved by the window itself.
constexpr OptionControl Wspolne[] = {
    option(Dostawca, "Kontrahent"),
    layout(Kind::Radio, "?Dostawca:Wszyscy", "Wszyscy", Dostawca),
    layout(Kind::Radio, "?Dostawca:Zaznaczeni", "Zaznaczeni", Dostawca),
    layout(Kind::Radio, "?Dostawca:Klasyfikacja", "Wybrana klasyfikacja", Dostawca),
    layout(Kind::Radio, "?Dostawca:Grupa", "Wybrana grupa cenowa", Dostawca),
    layout(Kind::Button, WybierzKontrahenta, ""),
    layout(Kind::String, KontrahentNazwa, ""),
    check(ZapytajOKontrahenta, "Zapytaj o kontrahentów przed wydrukiem"),
    layout(Kind::Button, WybierzGrupe, ""),
    layout(Kind::String, GrupaNazwa, ""),
    check(ZapytajOGrupe, "Zapytaj przed wydrukiem"),
    option(Magazyny, "Magazyn"),
    layout(Kind::Radio, "?Magazyny:Aktualny", "Aktualny", Magazyny),
    layout(Kind::Radio, "?Magazyny:Wszystkie", "Wszystkie", Magazyny),
    layout(Kind::Radio, "?Magazyny:Wybrany", "Wybrany", Magazyny),
    layout(Kind::Button, WybierzMagazyn, ""),
    layout(Kind::String, MagazynNazwa, ""),
    check(ZapytajOMagazyn, "Zapytaj przed wydrukiem"),
    layout(Kind::Group, "?Dokumenty", "Dokumenty"),
    check(Korekty, "Nie włączaj korekt dokumentów", "?Dokumenty"),
};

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

constexpr OptionControl Zakup[] = {
    check(FormaPlatnosci, "Drukuj formę płatności", "?Dokumenty"),
};

constexpr OptionControl Koniec[] = {
    layout(Kind::Group, "?StawkiGrupa", "Stawki vat"),
    layout(Kind::DropList, StawkiVat, "", "?StawkiGrupa"),
    layout(Kind::Entry, Stawki, "", "?StawkiGrupa"),
    layout(Kind::Prompt, StawkiPrzyklad, "Przykład: 22,7,NP,0", "?StawkiGrupa"),
    option(Orientacja, "Orientacja wydruku"),
    layout(Kind::Radio, "?Orientacja:Pozioma", "Pozioma", Orientacja),
    layout(Kind::Radio, "?Orientacja:Pionowa", "Pionowa", Orientacja),
};

std::vector<OptionControl> kontrolki(bool sprzedaz) {
    std::vector<OptionControl> all(std::begin(Wspolne), std::end(Wspolne));
    if (sprzedaz) {
        all.insert(all.end(), std::begin(Sprzedaz), std::end(Sprzedaz));
    } else {
        all.insert(all.end(), std::begin(Zakup), std::end(Zakup));
    }
    all.insert(all.end(), std::begin(Koniec), std::end(Koniec));
    return all;
}

// The keys in the order they are read at opening and in the order they are saved.
constexpr std::array<std::string_view, 17> OdczytSprzedazy = {"ZapytajOKontrahenta",
                                                              "ZapytajOMagazyn",
                                                              "ZapytajOGrupe",
                                                              "Dostawca",
                                                              "Magazyny",
                                                              "IdMagazynu",
                                                              "IdKontrahenta",
                                                              "IdGrupy",
                                                              "KOREKTY",
                                                              "DokumentyFiskalizowane",
                                                              "NieDrukujMarzy",
                                                              "NieDrukujKosztu",
                                                              "DrukujFormePlatnosci",
                                                              "FormyPlatnosci",
                                                              "StawkiVat",
                                                              "Stawki",
                                                              "Orientacja"};
constexpr std::array<std::string_view, 17> ZapisSprzedazy = {"ZapytajOKontrahenta",
                                                             "ZapytajOGrupe",
                                                             "Dostawca",
                                                             "IdKontrahenta",
                                                             "IdGrupy",
                                                             "Magazyny",
                                                             "ZapytajOMagazyn",
                                                             "IdMagazynu",
                                                             "KOREKTY",
                                                             "DokumentyFiskalizowane",
                                                             "NieDrukujMarzy",
                                                             "NieDrukujKosztu",
                                                             "DrukujFormePlatnosci",
                                                             "FormyPlatnosci",
                                                             "StawkiVat",
                                                             "Stawki",
                                                             "Orientacja"};
constexpr std::array<std::string_view, 13> OdczytZakupu = {
    "ZapytajOKontrahenta", "ZapytajOMagazyn", "ZapytajOGrupe", "Dostawca", "Magazyny",
    "IdMagazynu",          "IdKontrahenta",   "IdGrupy",       "KOREKTY",  "DrukujFormePlatnosci",
    "StawkiVat",           "Stawki",          "Orientacja"};
constexpr std::array<std::string_view, 13> ZapisZakupu = {"ZapytajOKontrahenta",
                                                          "ZapytajOGrupe",
                                                          "Dostawca",
                                                          "IdKontrahenta",
                                                          "IdGrupy",
                                                          "Magazyny",
                                                          "ZapytajOMagazyn",
                                                          "IdMagazynu",
                                                          "KOREKTY",
                                                          "DrukujFormePlatnosci",
                                                          "StawkiVat",
                                                          "Stawki",
                                                          "Orientacja"};

std::string nazwa(const std::string& sql) {
    std::string text = vorrun::FUNCSQL(sql);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string id(double value) {
    return std::to_string(static_cast<long long>(value));
}

class RejestrWar final : public framework::VariantWindow {
  public:
    RejestrWar(bool sprzedaz, double reportId, double& variantId, std::string_view name,
               const std::vector<OptionControl>& controls)
        : VariantWindow(sprzedaz ? "RejestrSprzedazy_War" : "RejestrZakupu_War", "Edycja wariantu",
                        reportId, variantId, std::string(name), controls),
          sprzedaz_(sprzedaz) {
        prepare();
    }
    RejestrWar(bool sprzedaz, double reportId, framework::VariantIdByValue variantId,
               std::string_view name, const std::vector<OptionControl>& controls)
        : VariantWindow(sprzedaz ? "RejestrSprzedazy_War" : "RejestrZakupu_War", "Edycja wariantu",
                        reportId, variantId, std::string(name), controls),
          sprzedaz_(sprzedaz) {
        prepare();
    }

    Level TakeAccepted() override {
        const int field = event().field;
        if (field == form().feq(WybierzKontrahenta) || field == form().feq(WybierzGrupe) ||
            field == form().feq(WybierzMagazyn)) {
            Update();
            if (field == form().feq(WybierzKontrahenta)) {
                wybierzKontrahenta();
            } else if (field == form().feq(WybierzGrupe)) {
                wybierzGrupe();
            } else {
                wybierzMagazyn();
            }
            form().select(nastepne(field));
            return Level::Benign;
        }
        if (field == form().feq(StawkiVat)) {
            regulaStawek();
        }
        return VariantWindow::TakeAccepted();
    }

  protected:
    void loadVariantParameters() override {
        const auto read = [&](std::string_view key) { return vorrun::WARTOSCPARAMETRU(key); };
        const auto keys =
            sprzedaz_
                ? std::vector<std::string_view>(OdczytSprzedazy.begin(), OdczytSprzedazy.end())
                : std::vector<std::string_view>(OdczytZakupu.begin(), OdczytZakupu.end());
        for (std::string_view key : keys) {
            const std::string value = read(key);
            const double n = framework::parameterValue(value);
            if (key == "IdKontrahenta") {
                idKontrahenta_ = n;
            } else if (key == "IdGrupy") {
                idGrupy_ = n;
            } else if (key == "IdMagazynu") {
                idMagazynu_ = n;
            } else if (key == "StawkiVat") {
                stawkiVat_ = n;
            } else if (key == "Stawki") {
                setText(Stawki, temba::cutString(value, 49));
            } else if (key == "DrukujFormePlatnosci") {
                setText(FormaPlatnosci, n == 1 ? "1" : "0");
            } else {
                setNumber(std::string("?PAR:") + std::string(key), n);
            }
        }
        pokazStawki();
        pokazNazwy();
        dostawca_ = number(Dostawca);
    }

    void saveVariantParameters() override {
        const auto keys =
            sprzedaz_ ? std::vector<std::string_view>(ZapisSprzedazy.begin(), ZapisSprzedazy.end())
                      : std::vector<std::string_view>(ZapisZakupu.begin(), ZapisZakupu.end());
        for (std::string_view key : keys) {
            if (key == "IdKontrahenta") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, idKontrahenta_);
            } else if (key == "IdGrupy") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, idGrupy_);
            } else if (key == "IdMagazynu") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, idMagazynu_);
            } else if (key == "StawkiVat") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, stawkiVat_);
            } else if (key == "Stawki") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, temba::cutString(text(Stawki), 49));
            } else if (key == "DrukujFormePlatnosci") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, number(FormaPlatnosci) == 1 ? "1" : "0");
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(key,
                                               number(std::string("?PAR:") + std::string(key)));
            }
        }
    }

    void updateFieldStates() override {
        regulaMagazynu();
        if (number(Dostawca) != dostawca_) {
            // A new contractor choice asks for a new group.
            idGrupy_ = 0;
            setText(GrupaNazwa, "");
            dostawca_ = number(Dostawca);
        }
        regulaKontrahenta();
        regulaStawek();
    }

    bool checkFields() override {
        const double d = number(Dostawca);
        if (d == 1 && number(ZapytajOKontrahenta) == 0 && idKontrahenta_ == 0) {
            return refuse(WybierzKontrahenta, "Proszę wybrać kontrahenta.");
        }
        if ((d == 2 || d == 3) && number(ZapytajOGrupe) == 0 && idGrupy_ == 0) {
            return refuse(WybierzGrupe, "Proszę wybrać grupę, klasyfikację kontrahenta.");
        }
        if (number(Magazyny) == 2 && number(ZapytajOMagazyn) == 0 && idMagazynu_ == 0) {
            return refuse(WybierzMagazyn, "Proszę wybrać magazyn.");
        }
        return true;
    }

  private:
    std::int32_t zachowane() const { return sprzedaz_ ? 10120 : 9120; }

    void prepare() {
        numberRadios();
        win::Control& lista = form().control(StawkiVat);
        for (std::string_view line : StawkiLinie) {
            lista.rows.push_back({win::Cell(std::string(line))});
        }
        lista.tip = std::string(kTipStawkiVat);
        form().control(Stawki).tip = std::string(kTipStawki);
        form().control(FormaPlatnosci).trueValue = "1";
        form().control(FormaPlatnosci).falseValue = "0";
    }

    // An option group's buttons give it 0, 1, 2, ... in their order.
    void numberRadios() {
        for (int feq : form().fields()) {
            win::Control& group = form().control(feq);
            if (group.kind != Kind::Option) {
                continue;
            }
            int value = 0;
            for (int other : form().fields()) {
                win::Control& radio = form().control(other);
                if (radio.kind == Kind::Radio && radio.parent == feq) {
                    radio.radioValue = std::to_string(value++);
                }
            }
        }
    }

    int nastepne(int field) const {
        const auto fields = form().fields();
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
            if (fields[i] == field) {
                return fields[i + 1];
            }
        }
        return field;
    }

    void pokazStawki() {
        win::Control& lista = form().control(StawkiVat);
        const int line = static_cast<int>(stawkiVat_) + 1;
        if (line >= 1 && line <= static_cast<int>(lista.rows.size())) {
            lista.current = line;
            lista.value = lista.rows[static_cast<std::size_t>(line - 1)][0].text;
        }
    }

    void pokazNazwy() {
        if (idKontrahenta_ != -1) {
            setText(KontrahentNazwa, nazwa("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=" +
                                           id(idKontrahenta_)));
        } else {
            vorrun::PRZYWROC_TOVARIX_ZAZNACZONE(kUzycie, zachowane());
            const std::int32_t marks = vorrun::ILEZAZNACZONYCH(kUzycie);
            setText(KontrahentNazwa,
                    marks > 0 ? "Zaznaczeni kontrahenci (" + std::to_string(marks) + ")" : "");
        }
        setText(MagazynNazwa,
                nazwa("select NAZWA from MAGAZYN where ID_MAGAZYNU=" + id(idMagazynu_)));
        const double d = number(Dostawca);
        if (d == 2) {
            setText(GrupaNazwa, nazwa("select NAZWA from KLASYFIKACJA_KONTRAHENTA where "
                                      "ID_KLASYFIKACJI=" +
                                      id(idGrupy_)));
        } else if (d == 3) {
            setText(GrupaNazwa,
                    nazwa("select NAZWA from GRUPA_KONTRAHENTA where ID_GRUPY=" + id(idGrupy_)));
        }
    }

    void regulaMagazynu() {
        const bool wybrany = number(Magazyny) == 2;
        enable(MagazynNazwa, wybrany);
        enable(ZapytajOMagazyn, wybrany);
        if (!wybrany) {
            setNumber(ZapytajOMagazyn, 0);
            idMagazynu_ = 0;
            setText(MagazynNazwa, "");
        }
    }

    void regulaKontrahenta() {
        const double d = number(Dostawca);
        const bool kontrahent = d == 1;
        const bool grupa = d == 2 || d == 3;
        enable(WybierzKontrahenta, kontrahent);
        enable(ZapytajOKontrahenta, kontrahent);
        if (!kontrahent) {
            setNumber(ZapytajOKontrahenta, 0);
            idKontrahenta_ = 0;
            setText(KontrahentNazwa, "");
        }
        enable(WybierzGrupe, grupa);
        enable(ZapytajOGrupe, grupa);
        if (!grupa) {
            setNumber(ZapytajOGrupe, 0);
            idGrupy_ = 0;
            setText(GrupaNazwa, "");
        }
    }

    void regulaStawek() {
        win::Control& lista = form().control(StawkiVat);
        if (lista.current > 0) {
            stawkiVat_ = lista.current - 1;
        }
        const bool wybrane = stawkiVat_ == 2;
        enable(Stawki, wybrane);
        form().control(StawkiPrzyklad).hidden = !wybrane;
    }

    static bool wybrano() { return temba::GLOBALRESPONSE == temba::RequestCompleted; }

    void wybierzKontrahenta() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (!wybrano()) {
            return;
        }
        vorrun::ZACHOWAJ_TOVARIX_ZAZNACZONE(kUzycie, zachowane());
        const std::int32_t marks = vorrun::ILEZAZNACZONYCH(kUzycie);
        if (marks > 0) {
            idKontrahenta_ = -1;
            setText(KontrahentNazwa, "Zaznaczeni kontrahenci (" + std::to_string(marks) + ")");
        } else {
            idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
            setText(KontrahentNazwa, temba::kontrahent().NAZWA);
        }
    }

    void wybierzGrupe() {
        const double d = number(Dostawca);
        temba::GLOBALREQUEST = temba::SelectRecord;
        if (d == 2) {
            siblings::TYP_KONTRAHENTA_BRW();
            if (wybrano()) {
                idGrupy_ = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
                setText(GrupaNazwa, siblings::klasyfikacjaKontrahenta().NAZWA);
            }
        } else if (d == 3) {
            siblings::GRUPA_KONTRAHENTA_BRW();
            if (wybrano()) {
                idGrupy_ = siblings::grupaKontrahenta().ID_GRUPY;
                setText(GrupaNazwa, siblings::grupaKontrahenta().NAZWA);
            }
        }
    }

    void wybierzMagazyn() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::MAGAZYN_BRW(temba::glo().ID_FIRMY);
        if (wybrano()) {
            idMagazynu_ = siblings::magazyn().ID_MAGAZYNU;
            setText(MagazynNazwa, siblings::magazyn().NAZWA);
        }
    }

    bool sprzedaz_;
    double idKontrahenta_ = 0;
    double idGrupy_ = 0;
    double idMagazynu_ = 0;
    double stawkiVat_ = 0;
    double dostawca_ = 0;
};

}  // namespace

std::string RejestrSprzedazy_War(double reportId, double variantId, std::string_view name) {
    static const std::vector<OptionControl> controls = kontrolki(true);
    RejestrWar window(true, reportId, framework::VariantIdByValue{variantId}, name, controls);
    return window.run();
}

std::string RejestrZakupu_War(double reportId, double& variantId, std::string_view name) {
    static const std::vector<OptionControl> controls = kontrolki(false);
    RejestrWar window(false, reportId, variantId, name, controls);
    return window.run();
}

void registerRegisterWindows() {
    framework::registerOptionWindowByValue("RejestrSprzedazy_War", &RejestrSprzedazy_War);
    framework::registerOptionWindow("RejestrZakupu_War", &RejestrZakupu_War);
}

}  // namespace qv::registers
