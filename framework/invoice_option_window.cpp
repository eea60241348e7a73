// The option window the invoice printouts share, over the controls and keys each one gives.

#include "framework/invoice_option_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/classifier_checklist.h"
#include "framework/invoice_keys.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/variants.h"

namespace qv::framework::option_window {

namespace {

using temba::Level;

// The two controls whose values together warn on saving.
constexpr std::string_view SwapUse = "?PAR:ZmianaSprzedawcyOdb";
constexpr std::string_view GapUse = "?PAR:OdstepSprzNab";

constexpr std::string_view SortUse = "?PAR:Sortowanie";

// The window's control of the key, or with the use name, before or after the buttons.
template <class Match>
const OptionControl* findControl(const WindowDescription& opis, Match matches) {
    for (std::span<const OptionControl> controls : {opis.kontrolki, opis.poPrzyciskach}) {
        for (const OptionControl& c : controls) {
            if (matches(c)) {
                return &c;
            }
        }
    }
    return nullptr;
}

const OptionControl* controlOfKey(const WindowDescription& opis, std::string_view key) {
    return findControl(opis, [key](const OptionControl& c) { return c.key == key; });
}

const OptionControl* controlOfUse(const WindowDescription& opis, std::string_view use) {
    return findControl(opis, [use](const OptionControl& c) { return c.use == use; });
}

class InvoiceVariantWindow : public VariantWindow {
  public:
    InvoiceVariantWindow(const WindowDescription& opis, double reportId, double& variantId,
                         std::string_view previousName)
        : VariantWindow(std::string(opis.nazwa), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), opis.kontrolki, opis.poPrzyciskach),
          opis_(opis) {
        focusHighlight = opis.podswietlenie;
        numberRadios(form());
        if (hasSortList()) {
            for (std::string_view line : opis.sortowanie) {
                form().control(SortUse).rows.push_back(lineRow(line));
            }
        }
        for (std::string_view line : BoldLines) {
            form().control(BoldList).rows.push_back(lineRow(line));
        }
        win::Control& list = form().control(Checklist);
        setUpClassifierChecklist(list);
        alertClassifierToggleKeys(form(), list.feq);
    }

  protected:
    Level LoadWindow() override {
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        form().setValue(Sheet, "1");
        if (hasSortList()) {
            showSortLine();
        }
        fillClassifierColumns(form().control(Checklist), RodzajKlasyfikatorow, polaDodatkowe_);
        if (opis_.zakladkaBold == "1") {
            showBoldChoice();
            form().select(form().feq(BoldList));
        }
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
        for (const VariantKey* k : opis_.klucze) {
            std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            const OptionControl* c = controlOfKey(opis_, k->name);
            if (k == &invoice_key::KolumnaBold) {
                kolumnaBold_ = parameterValue(value);
            } else if (k == &invoice_key::PolaDodatkowe) {
                polaDodatkowe_ = polaDodatkoweOf(value);
            } else if (k == &invoice_key::MarginesGorny) {
                setNumber(Margin, parameterValue(value));
                marginRead_ = std::move(value);
            } else if (c == nullptr) {
                // No control: the value goes back as it came.
                bezKontrolki_.emplace_back(k->name, std::move(value));
            } else if (c->type == ParameterType::Text) {
                setText(c->use, value.empty() ? std::string(c->defaultValue) : std::move(value));
            } else {
                setNumber(c->use, parameterValue(value));
            }
        }
    }

    void saveVariantParameters() override {
        for (const VariantKey* k : opis_.klucze) {
            const std::string_view name = k->name;
            const OptionControl* c = controlOfKey(opis_, name);
            if (k == &invoice_key::KolumnaBold) {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, kolumnaBold_);
            } else if (k == &invoice_key::PolaDodatkowe) {
                vorrun::ZAPISZWARTOSCPARAMETRU(name, polaDodatkowe_);
            } else if (k == &invoice_key::MarginesGorny) {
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
        if (controlOfUse(opis_, SwapUse) != nullptr && controlOfUse(opis_, GapUse) != nullptr &&
            number(SwapUse) == 1 && number(GapUse) > 0) {
            vorrun::MSG_OSTRZEZENIE(OstrzezenieOdstepu);
        }
    }

  public:
    Level TakeAccepted() override {
        const int field = event().field;
        const bool margin = field == form().feq(Margin);
        const bool marginFits = margin && typedNumber(form().value(field), ThreeDigitPicture,
                                                      invoice_key::MarginesGorny.range);
        const Level level = VariantWindow::TakeAccepted();
        if (marginFits) {
            marginTyped_ = true;
        }
        if (field == form().feq(BoldList) && form().control(field).current > 0) {
            kolumnaBold_ = form().control(field).current - 1;
        }
        return level;
    }

    // Moving to the bold list's tab shows the stored bold choice. A plain bold list (no drop list)
    // takes the line as soon as it is chosen.
    Level TakeNewSelection() override {
        const int field = event().field;
        if (field == form().feq(BoldList) && form().control(field).kind == Kind::List &&
            form().control(field).current > 0) {
            kolumnaBold_ = form().control(field).current - 1;
        }
        if (event().field == form().feq(Sheet) && opis_.zakladkaBold != "1" &&
            form().value(Sheet) == opis_.zakladkaBold) {
            showBoldChoice();
        }
        return VariantWindow::TakeNewSelection();
    }

    Level TakeFieldEvent() override {
        win::Control& list = form().control(Checklist);
        if (isClassifierToggleKey(event(), list.feq)) {
            toggleClassifierColumn(list, polaDodatkowe_);
        }
        return VariantWindow::TakeFieldEvent();
    }

  private:
    bool hasSortList() const { return controlOfUse(opis_, SortUse) != nullptr; }

    // The sort list stands on the line of the stored text (on none for a text it does not offer).
    void showSortLine() {
        win::Control& list = form().control(form().feq(SortUse));
        const auto lines = opis_.sortowanie;
        const auto line = std::find(lines.begin(), lines.end(), list.value);
        list.current = line == lines.end() ? 0 : static_cast<int>(line - lines.begin()) + 1;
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

}  // namespace

std::string editVariant(const WindowDescription& opis, double reportId, double& variantId,
                        std::string_view previousName) {
    InvoiceVariantWindow window(opis, reportId, variantId, previousName);
    std::string name = window.run();
    return opis.nazwaPoAnulowaniu ? window.variantName() : name;
}

}  // namespace qv::framework::option_window
