// The option window of report 34, REJESTRDORAKSA_WAR (RejestrDoRAKSA_War): the filters and the
// document kinds on the first tab, the export file, the chart of accounts and the posting
// texts on the second. The variant id comes by value.

#include <array>

#include "framework/contractors/kontrahent2_brw.h"
#include "framework/routers/option_window_registry.h"
#include "framework/variant_window.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/rejestr_do_raksa.h"

namespace qv::registers {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

constexpr std::string_view ZapytajOKontrahenta = "?PAR:ZapytajOKontrahenta";
constexpr std::string_view ZapytajOGrupe = "?PAR:ZapytajOGrupe";
constexpr std::string_view ZapytajOMagazyn = "?PAR:ZapytajOMagazyn";
constexpr std::string_view Dostawca = "?PAR:Dostawca";
constexpr std::string_view Magazyny = "?PAR:Magazyny";
constexpr std::string_view PlikEksportowy = "?PAR:PlikEksportowy";
constexpr std::string_view KontrahentNazwa = "?KontrahentNazwa";
constexpr std::string_view GrupaNazwa = "?GrupaNazwa";
constexpr std::string_view MagazynNazwa = "?MagazynNazwa";
constexpr std::string_view WybierzKontrahenta = "?WybierzKontrahenta";
constexpr std::string_view WybierzGrupe = "?WybierzGrupe";
constexpr std::string_view WybierzMagazyn = "?WybierzMagazyn";
constexpr std::string_view WybierzPlik = "?WybierzPlik";
constexpr std::string_view Tab1 = "?Tab1";
constexpr std::string_view Tab2 = "?Tab2";

constexpr OptionControl layout(Kind kind, std::string_view use, std::string_view text,
                               std::string_view parent = {}) {
    return {.kind = kind, .use = use, .text = text, .parent = parent};
}
constexpr OptionControl check(std::string_view use, std::string_view text,
                              std::string_view parent) {
    return {.kind = Kind::Check, .use = use, .text = text, .parent = parent};
}
constexpr OptionControl option(std::string_view use, std::string_view text) {
    return {.kind = Kind::Option, .use = use, .text = text, .parent = Tab1, .hasDependents = true};
}
constexpr OptionControl konto(std::string_view use, std::string_view text) {
    return {.kind = Kind::Entry, .use = use, .text = text, .picture = "s70", .parent = Tab2};
}
constexpr OptionControl tresc(std::string_view use, std::string_view text) {
    return {.kind = Kind::Entry, .use = use, .text = text, .picture = "s100", .parent = "?Tresci"};
}

constexpr OptionControl Kontrolki[] = {
    layout(Kind::Sheet, "?Sheet", ""),
    layout(Kind::Tab, Tab1, "&1) Podstawowe", "?Sheet"),
    option(Dostawca, "Kontrahent"),
    layout(Kind::Radio, "?Dostawca:Wszyscy", "Wszyscy", Dostawca),
    layout(Kind::Radio, "?Dostawca:Wybrany", "Wybrany", Dostawca),
    layout(Kind::Radio, "?Dostawca:Klasyfikacja", "Wybrana klasyfikacja", Dostawca),
    layout(Kind::Radio, "?Dostawca:Grupa", "Wybrana grupa cenowa", Dostawca),
    layout(Kind::Button, WybierzKontrahenta, "", Tab1),
    layout(Kind::String, KontrahentNazwa, "", Tab1),
    check(ZapytajOKontrahenta, "Zapytaj przed wydrukiem", Tab1),
    layout(Kind::Button, WybierzGrupe, "", Tab1),
    layout(Kind::String, GrupaNazwa, "", Tab1),
    check(ZapytajOGrupe, "Zapytaj przed wydrukiem", Tab1),
    option(Magazyny, "Magazyn"),
    layout(Kind::Radio, "?Magazyny:Aktualny", "Aktualny", Magazyny),
    layout(Kind::Radio, "?Magazyny:Wszystkie", "Wszystkie", Magazyny),
    layout(Kind::Radio, "?Magazyny:Wybrany", "Wybrany", Magazyny),
    layout(Kind::Button, WybierzMagazyn, "", Tab1),
    layout(Kind::String, MagazynNazwa, "", Tab1),
    check(ZapytajOMagazyn, "Zapytaj przed wydrukiem", Tab1),
    check("?PAR:Paragony", "Paragony", Tab1),
    layout(Kind::Group, "?Dokumenty", "Dokumenty", Tab1),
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

// The keys in the order they are saved; the ids, `Opakowania` and `DostawyNiefakturowane`
// are kept by the window, the rest are the controls "?PAR:" + key.
constexpr std::array<std::string_view, 32> Zapis = {"ZapytajOKontrahenta",
                                                    "ZapytajOGrupe",
                                                    "Dostawca",
                                                    "IdKontrahenta",
                                                    "IdGrupy",
                                                    "Magazyny",
                                                    "ZapytajOMagazyn",
                                                    "IdMagazynu",
                                                    "Paragony",
                                                    "PlikEksportowy",
                                                    "RozliczeniezOdbiorcami",
                                                    "RozliczeniezDostawcami",
                                                    "PrzychodzeSprzedazy",
                                                    "VATNaliczony",
                                                    "VATNalezny",
                                                    "Towary",
                                                    "Opakowania",
                                                    "DostawyNiefakturowane",
                                                    "WartoscZakupu",
                                                    "Kasa",
                                                    "Bank",
                                                    "Pracownicy",
                                                    "FakturyZakupu",
                                                    "KorektyZakupu",
                                                    "FakturySprzedazy",
                                                    "KorektySprzedazy",
                                                    "OperacjeKasowe",
                                                    "OperacjeBankowe",
                                                    "TrescZakupu",
                                                    "TrescKorektyZakupu",
                                                    "TrescSprzedazy",
                                                    "TrescKorektySprzedazy"};

bool tekstowy(std::string_view key) {
    for (std::string_view k : {"PlikEksportowy", "RozliczeniezOdbiorcami", "RozliczeniezDostawcami",
                               "PrzychodzeSprzedazy", "VATNaliczony", "VATNalezny", "Towary",
                               "WartoscZakupu", "Kasa", "Bank", "Pracownicy", "TrescZakupu",
                               "TrescKorektyZakupu", "TrescSprzedazy", "TrescKorektySprzedazy"}) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

std::string pole(std::string_view key) {
    return "?PAR:" + std::string(key);
}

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

class RaksWar final : public framework::VariantWindow {
  public:
    RaksWar(double reportId, double variantId, std::string_view name)
        : VariantWindow("RejestrDoRAKSA_War", "Edycja wariantu", reportId,
                        framework::VariantIdByValue{variantId}, std::string(name), Kontrolki) {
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

    Level TakeAccepted() override {
        const int field = event().field;
        if (field == form().feq(WybierzPlik)) {
            setText(PlikEksportowy, "tovarix.dbf");
            win::FileDialog dialog{"Zapisz plik jako", text(PlikEksportowy), "Pliki wymiany|*.dbf",
                                   true, false};
            if (auto chosen = win::fileDialog(dialog)) {
                setText(PlikEksportowy, *chosen);
            }
            return Level::Benign;
        }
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
        return VariantWindow::TakeAccepted();
    }

  protected:
    void loadVariantParameters() override {
        for (std::string_view key : Zapis) {
            const std::string value = vorrun::WARTOSCPARAMETRU(key);
            const double n = framework::parameterValue(value);
            if (key == "IdKontrahenta") {
                idKontrahenta_ = n;
            } else if (key == "IdGrupy") {
                idGrupy_ = n;
            } else if (key == "IdMagazynu") {
                idMagazynu_ = n;
            } else if (key == "Opakowania") {
                opakowania_ = value;
            } else if (key == "DostawyNiefakturowane") {
                dostawyNiefakturowane_ = value;
            } else if (tekstowy(key)) {
                setText(pole(key), value);
            } else {
                setNumber(pole(key), n);
            }
        }
        dostawca_ = number(Dostawca);
        setText(KontrahentNazwa,
                nazwa("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=" + id(idKontrahenta_)));
        setText(MagazynNazwa,
                nazwa("select NAZWA from MAGAZYN where ID_MAGAZYNU=" + id(idMagazynu_)));
        if (dostawca_ == 2) {
            setText(GrupaNazwa, nazwa("select NAZWA from KLASYFIKACJA_KONTRAHENTA where "
                                      "ID_KLASYFIKACJI=" +
                                      id(idGrupy_)));
        } else if (dostawca_ == 3) {
            setText(GrupaNazwa,
                    nazwa("select NAZWA from GRUPA_KONTRAHENTA where ID_GRUPY=" + id(idGrupy_)));
        }
    }

    void saveVariantParameters() override {
        for (std::string_view key : Zapis) {
            if (key == "IdKontrahenta") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, idKontrahenta_);
            } else if (key == "IdGrupy") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, idGrupy_);
            } else if (key == "IdMagazynu") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, idMagazynu_);
            } else if (key == "Opakowania") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, opakowania_);
            } else if (key == "DostawyNiefakturowane") {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, dostawyNiefakturowane_);
            } else if (tekstowy(key)) {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, text(pole(key)));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(key, number(pole(key)));
            }
        }
    }

    void updateFieldStates() override {
        if (number(Dostawca) != dostawca_) {
            idGrupy_ = 0;
            setText(GrupaNazwa, "");
            dostawca_ = number(Dostawca);
        }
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
        const bool magazyn = number(Magazyny) == 2;
        enable(MagazynNazwa, magazyn);
        enable(ZapytajOMagazyn, magazyn);
        if (!magazyn) {
            setNumber(ZapytajOMagazyn, 0);
            idMagazynu_ = 0;
            setText(MagazynNazwa, "");
        }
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
    int nastepne(int field) const {
        const auto fields = form().fields();
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
            if (fields[i] == field) {
                return fields[i + 1];
            }
        }
        return field;
    }

    static bool wybrano() { return temba::GLOBALRESPONSE == temba::RequestCompleted; }

    void wybierzKontrahenta() {
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (wybrano()) {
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

    double idKontrahenta_ = 0, idGrupy_ = 0, idMagazynu_ = 0, dostawca_ = 0;
    std::string opakowania_, dostawyNiefakturowane_;
};

}  // namespace

std::string REJESTRDORAKSA_WAR(double reportId, double variantId, std::string_view name) {
    RaksWar window(reportId, variantId, name);
    return window.run();
}

}  // namespace qv::registers
