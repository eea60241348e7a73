#include "invoices/faktura_vat_war.h"

#include "invoices/faktura_vat_war_window.h"

#include <algorithm>

#include "framework/classifier_checklist.h"
#include "framework/routers/option_window_registry.h"
#include "framework/variant_window.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/variants.h"

namespace qv::invoices {

namespace {

using framework::ParameterType;
using temba::Level;
using namespace option_window;

// The options of the lists, in the order of their lines; an option group's buttons are worth
// 0, 1, 2, ... in order.
constexpr std::array<std::string_view, 5> SortLines = {"wg porządku dodawania", "wg nazwy",
                                                       "wg indeksu katalogowego",
                                                       "wg indeksu handlowego", "wg lokalizacji"};
constexpr std::array<std::string_view, 5> BoldLines = {
    "Nie wyróżniaj", "LP liczba porządkowa", "Nazwa towaru lub usługi", "Indeks", "Kod kreskowy"};

// The window in tab order.
constexpr OptionControl Controls[] = {
    layout(Kind::Sheet, Sheet, "", ""),
    layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet),
    option("?PAR:DrukujIKat", key::DrukujIKat, "Dla towaru", Tab1),
    radio("?DrukujIKat:Radio0", "Nie drukuj indeksu lub kodu", "?PAR:DrukujIKat"),
    radio("?DrukujIKat:Radio1", "Drukuj indeks katalogowy", "?PAR:DrukujIKat"),
    radio("?DrukujIKat:Radio2", "Drukuj indeks handlowy", "?PAR:DrukujIKat"),
    radio("?DrukujIKat:Radio3", "Drukuj kod kreskowy (numerycznie)", "?PAR:DrukujIKat"),
    check("?PAR:NieDrukujNazwyCD", key::NieDrukujNazwyCD, "Bez nazwy cd."),
    check("?PAR:SklejajNazInd", key::SklejajNazInd, "Nazwa razem z ind./kodem"),
    layout(Kind::Prompt, "?PAR:DlugoscNazwyTxt:Prompt", "Ilość znaków nazwy na wydruku tekst.",
           Tab1),
    framework::parameter({.kind = Kind::Entry,
                          .use = "?PAR:DlugoscNazwyTxt",
                          .picture = ThreeDigitPicture,
                          .parent = Tab1},
                         key::DlugoscNazwyTxt),
    option("?PAR:DrukujPKW_SWW", key::DrukujPKW_SWW, " Drukuj symbol", Tab1),
    radio("?DrukujPKW_SWW:Radio0", "PKWiU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio1", "SWW/KU", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DrukujPKW_SWW"),
    radio("?DrukujPKW_SWW:Radio3", "Brak", "?PAR:DrukujPKW_SWW"),
    check("?PAR:NrSeriiDataWaznosci", key::NrSeriiDataWaznosci, "Drukuj nr serii i datę ważności"),
    check("?PAR:DrukujOpisPozycji", key::DrukujOpisPozycji, "Drukuj opis pozycji"),
    check("?PAR:Certyfikat", key::Certyfikat, "Drukuj nazwę certyfikatu"),
    check("?PAR:DrukujOpisWyceny", key::DrukujOpisWyceny, "Drukuj opis wyceny"),
    check("?PAR:DrukujNaleznosci", key::DrukujNaleznosci, "Drukuj należności kontrahenta"),
    check("?PAR:DrukujDM", key::DrukujDM, "Drukuj nr dok. wydania/ nr paragonów dla FN"),
    check("?PAR:DrukujInfCeneNB", key::DrukujInfCeneNB, "Drukuj inf. ceny brutto (netto)"),
    check("?PAR:UkryjRabat", key::UkryjRabat, "Ukryj kolumnę rabat"),
    check("?PAR:DataSprzedazyCiagla", key::DataSprzedazyCiagla, "Data sprzedaży ciągła"),
    check("?PAR:DrukujKwoteRabatu", key::DrukujKwoteRabatu, "Drukuj kwotę rabatu zbiorczego"),
    check("?PAR:UkryjPlatnika", key::UkryjPlatnika, "Ukryj płatnika gdy inny niż odbiorca"),
    option("?PAR:DrukujSpecZamKli", key::DrukujSpecZamKli,
           "Numery zamówień zrealizowanych dokumentem", Tab1),
    radio("?DrukujSpecZamKli:Radio0", "Nie drukuj", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio1", "Drukuj numery zamówień klienta", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio2", "Drukuj numery własne zamówień", "?PAR:DrukujSpecZamKli"),
    radio("?DrukujSpecZamKli:Radio3", "Drukuj numery własne i klienta", "?PAR:DrukujSpecZamKli"),
    check("?PAR:DrukujIdKlienta", key::DrukujIdKlienta, "Drukuj identyfikator kontrahenta"),
    check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Drukuj specyfikację ilościową"),
    check("?PAR:NapisKopiaOrg", key::NapisKopiaOrg, "Drukuj \"kopia | oryginał | duplikat\""),
    check("?PAR:ZmianaSprzedawcyOdb", key::ZmianaSprzedawcyOdb, "Zamień dane Sprzedawcy z Nabywcą"),
    layout(Kind::Prompt, "?PAR:OdstepSprzNab:Prompt", "Odstęp Sprzedawca-Nabywca w mm:", Tab1),
    framework::parameter(
        {.kind = Kind::Entry, .use = "?PAR:OdstepSprzNab", .picture = "n-14", .parent = Tab1},
        key::OdstepSprzNab),
    check("?PAR:DrukujKodyEgz", key::DrukujKodyEgz, "Drukuj specyfikację egzemplarzową"),
    check("?PAR:DrukujUwagi", key::DrukujUwagi, "Drukuj uwagi"),
    check("?PAR:DrukujPracownika", key::DrukujPracownika, "Drukuj pracownika jako upoważnionego"),
    layout(Kind::String, "?PAR:DrukujPracownika:Linia2", "do wystawienia dokumentu", Tab1),
    check("?PAR:BezPodpisow", key::BezPodpisow, "Nie drukuj podpisów odbierającego"),
    check("?PAR:DrukujZaliczki", key::DrukujZaliczki, "Nie drukuj sekcji zaliczek i wpłat"),
    layout(Kind::Group, Zaliczkowe, "Faktury zaliczkowe", Tab1),
    check("?PAR:Podsumowanie2Fzal", key::Podsumowanie2Fzal, "Drukuj podsumowanie  wcześniejszych ",
          Zaliczkowe),
    layout(Kind::String, "?PAR:Podsumowanie2Fzal:Linia2", "zapłat w stawkach VAT", Zaliczkowe),
    check("?PAR:DrukujDateDokFinFzal", key::DrukujDateDokFinFzal,
          "Drukuj datę dokumentów  finansowych", Zaliczkowe),
    check("?PAR:ZaliczkaZadatek", key::ZaliczkaZadatek, "Użyj nazwy \"zadatkowa\"", Zaliczkowe),

    layout(Kind::Tab, Tab2, "&2) Inne", Sheet),
    layout(Kind::Prompt, "?PAR:MarginesGorny:Prompt",
           "&Margines górny w milimetrach (stały odstęp na każdej stronie)", Tab2),
    // The margin is a number in the window, kept as text by the printout.
    {.kind = Kind::Spin,
     .use = Margin,
     .key = key::MarginesGorny.name,
     .picture = ThreeDigitPicture,
     .range = key::MarginesGorny.range,
     .parent = Tab2},
    layout(Kind::Group, Pozycje, "Pozycje", Tab2),
    layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", "Sortowanie", Pozycje),
    framework::parameter({.kind = Kind::DropList, .use = "?PAR:Sortowanie", .parent = Pozycje},
                         key::Sortowanie),
    layout(Kind::Prompt, "?KolumnaBold:Prompt", "Wyróżniaj czcionką pogrubioną", Pozycje),
    layout(Kind::DropList, BoldList, "", Pozycje),
    check("?PAR:PozycjeRozdzielajLinia", key::PozycjeRozdzielajLinia, "Pozycje rozdzielaj linią",
          Pozycje),
    check("?PAR:KontoSwift", key::KontoSwift, "Nr konta poprzedzony kodem SWIFT", Tab2),
    option("?PAR:DrukujWage", key::DrukujWage, "Drukuj wagę", Tab2),
    radio("?DrukujWage:Radio0", "brak", "?PAR:DrukujWage"),
    radio("?DrukujWage:Radio1", "pozycje", "?PAR:DrukujWage"),
    radio("?DrukujWage:Radio2", "podsumowanie", "?PAR:DrukujWage"),
    option("?PAR:DrukujKGO", key::DrukujKGO, "Drukuj koszt gospodarowania odpadami", Tab2),
    radio("?DrukujKGO:Radio0", "brak", "?PAR:DrukujKGO"),
    radio("?DrukujKGO:Radio1", "pozycje i podsumowanie", "?PAR:DrukujKGO"),
    radio("?DrukujKGO:Radio2", "tylko pozycje", "?PAR:DrukujKGO"),
    radio("?DrukujKGO:Radio3", "tylko podsumowanie", "?PAR:DrukujKGO"),

    layout(Kind::Tab, Tab3, "&3) Pola dodatkowe", Sheet),
    layout(Kind::Group, PolaGroup, "Zaznacz pole do wydruku", Tab3),
    layout(Kind::List, Checklist, "", PolaGroup),
    option("?PAR:PrzedPoPozycjach", key::PrzedPoPozycjach, "Drukuj pola", Tab3),
    radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PrzedPoPozycjach"),
    radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PrzedPoPozycjach"),
};

// The boxes of the intra-EU acquisition invoice: three forced off, two left as saved.
constexpr std::string_view ForcedOffFor48[] = {"?PAR:NapisKopiaOrg", "?PAR:ZmianaSprzedawcyOdb",
                                               "?PAR:BezPodpisow"};
constexpr std::string_view KeptFor48[] = {"?PAR:DrukujNaleznosci", "?PAR:UkryjRabat"};
constexpr double IntraEuAcquisition = 48;

const OptionControl* controlOfKey(std::span<const OptionControl> controls, std::string_view key) {
    for (const OptionControl& c : controls) {
        if (c.key == key) {
            return &c;
        }
    }
    return nullptr;
}

win::Row lineRow(std::string_view text) {
    return {win::Cell(std::string(text))};
}

class InvoiceVariantWindow : public framework::VariantWindow {
  public:
    InvoiceVariantWindow(const WindowDescription& opis, double reportId, double& variantId,
                         std::string_view previousName)
        : VariantWindow(std::string(opis.nazwa), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), opis.kontrolki),
          opis_(opis) {
        numberRadios();
        for (std::string_view line : SortLines) {
            form().control("?PAR:Sortowanie").rows.push_back(lineRow(line));
        }
        for (std::string_view line : BoldLines) {
            form().control(BoldList).rows.push_back(lineRow(line));
        }
        win::Control& list = form().control(Checklist);
        framework::setUpClassifierChecklist(list);
        framework::alertClassifierToggleKeys(form(), list.feq);
    }

  protected:
    Level LoadWindow() override {
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        form().setValue(Sheet, "1");
        showSortLine();
        framework::fillClassifierColumns(form().control(Checklist), RodzajKlasyfikatorow,
                                         polaDodatkowe_);
        return level;
    }

    // Runs once, after the variant is read: nothing depends on anything else afterwards.
    void updateFieldStates() override {
        const bool disabled =
            opis_.raportZWylaczonymi != 0 && reportId() == opis_.raportZWylaczonymi;
        for (std::string_view use : opis_.wylaczoneZerowane) {
            if (disabled) {
                setNumber(use, 0);
            }
            enable(use, !disabled);
        }
        for (std::string_view use : opis_.wylaczoneZachowane) {
            enable(use, !disabled);
        }
    }

    void loadVariantParameters() override {
        for (const framework::VariantKey* k : opis_.klucze) {
            std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            const OptionControl* c = controlOfKey(opis_.kontrolki, k->name);
            if (k == &key::KolumnaBold) {
                kolumnaBold_ = framework::parameterValue(value);
            } else if (k == &key::PolaDodatkowe) {
                polaDodatkowe_ = framework::polaDodatkoweOf(value);
            } else if (k == &key::MarginesGorny) {
                setNumber(Margin, framework::parameterValue(value));
                marginRead_ = std::move(value);
            } else if (c == nullptr) {
                // No control: the value goes back as it came.
                bezKontrolki_.emplace_back(k->name, std::move(value));
            } else if (c->type == ParameterType::Text) {
                setText(c->use, value.empty() ? std::string(c->defaultValue) : std::move(value));
            } else {
                setNumber(c->use, framework::parameterValue(value));
            }
        }
    }

    void saveVariantParameters() override {
        for (const framework::VariantKey* k : opis_.klucze) {
            const std::string_view name = k->name;
            const OptionControl* c = controlOfKey(opis_.kontrolki, name);
            if (k == &key::KolumnaBold) {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, kolumnaBold_);
            } else if (k == &key::PolaDodatkowe) {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, polaDodatkowe_);
            } else if (k == &key::MarginesGorny) {
                // A margin never set stays unset (the printout then keeps the layout's own
                // top), unless the user typed one.
                if (marginTyped_) {
                    vorrun::ZAPISZWARTOSCPARAMETRU(name, number(Margin));
                } else {
                    vorrun::ZAPISZWARTOSCPARAMETRU(name, marginRead_);
                }
            } else if (c == nullptr) {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, wartoscBezKontrolki(name));
            } else if (c->type == ParameterType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, text(c->use));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, number(c->use));
            }
        }
        if (number("?PAR:ZmianaSprzedawcyOdb") == 1 && number("?PAR:OdstepSprzNab") > 0) {
            vorrun::MSG_OSTRZEZENIE(OstrzezenieOdstepu);
        }
    }

  public:
    Level TakeAccepted() override {
        const int field = event().field;
        const bool margin = field == form().feq(Margin);
        const bool marginFits =
            margin && framework::typedNumber(form().value(field), ThreeDigitPicture,
                                             key::MarginesGorny.range);
        const Level level = VariantWindow::TakeAccepted();
        if (marginFits) {
            marginTyped_ = true;
        }
        if (field == form().feq(BoldList) && form().control(field).current > 0) {
            kolumnaBold_ = form().control(field).current - 1;
        }
        return level;
    }

    // Moving to the second tab shows the stored bold choice.
    Level TakeNewSelection() override {
        if (event().field == form().feq(Sheet) && form().value(Sheet) == "2") {
            showBoldChoice();
        }
        return VariantWindow::TakeNewSelection();
    }

    Level TakeFieldEvent() override {
        win::Control& list = form().control(Checklist);
        if (framework::isClassifierToggleKey(event(), list.feq)) {
            framework::toggleClassifierColumn(list, polaDodatkowe_);
        }
        return VariantWindow::TakeFieldEvent();
    }

  private:
    // An option group's buttons give it 0, 1, 2, ... in their order.
    void numberRadios() {
        for (int feq : form().fields()) {
            win::Control& option = form().control(feq);
            if (option.kind != Kind::Option) {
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

    // The sort list stands on the line of the stored text (on none for a text it does not offer).
    void showSortLine() {
        win::Control& list = form().control(form().feq("?PAR:Sortowanie"));
        const auto line = std::find(SortLines.begin(), SortLines.end(), list.value);
        list.current = line == SortLines.end() ? 0 : static_cast<int>(line - SortLines.begin()) + 1;
    }

    void showBoldChoice() {
        win::Control& list = form().control(BoldList);
        const double line = kolumnaBold_ + 1;
        if (line >= 1 && line <= static_cast<double>(list.rows.size())) {
            list.current = static_cast<int>(line);
            list.value = list.rows[list.current - 1][0].text;
        }
    }

    // A key without a control is saved as read; a new variant's reads empty and saves 0.
    std::string wartoscBezKontrolki(std::string_view key) const {
        for (const auto& [k, v] : bezKontrolki_) {
            if (k == key) {
                return v.empty() ? std::string("0") : v;
            }
        }
        return "0";
    }

    const WindowDescription& opis_;
    std::vector<std::pair<std::string_view, std::string>> bezKontrolki_;
    double kolumnaBold_ = 0;
    std::string polaDodatkowe_;
    std::string marginRead_;
    bool marginTyped_ = false;
};

constexpr WindowDescription kVatInvoiceWindow{.nazwa = "FakturaVAT_War",
                                              .kontrolki = Controls,
                                              .klucze = FakturaVATKeys,
                                              .raportZWylaczonymi = IntraEuAcquisition,
                                              .wylaczoneZerowane = ForcedOffFor48,
                                              .wylaczoneZachowane = KeptFor48};

}  // namespace

std::string option_window::editVariant(const WindowDescription& opis, double reportId,
                                       double& variantId, std::string_view previousName) {
    InvoiceVariantWindow window(opis, reportId, variantId, previousName);
    return window.run();
}

std::string FakturaVAT_War(double reportId, double& variantId, std::string_view previousName) {
    return option_window::editVariant(kVatInvoiceWindow, reportId, variantId, previousName);
}

void registerInvoiceWindows() {
    framework::registerOptionWindow("FakturaVAT_War", &FakturaVAT_War);
    framework::registerOptionWindow("FakturaVATKor_War", &FakturaVATKor_War);
}

}  // namespace qv::invoices
