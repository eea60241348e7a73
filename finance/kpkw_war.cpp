// KPKW_War: the cash voucher's option window, with the classifier columns to print on its
// second tab (Space or a double click flips a row).

#include <array>

#include "finance/kpkw.h"
#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"
#include "platform/vorrun/variants.h"

namespace qv::finance {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;

constexpr std::string_view kSheet = "?SHEET1";
constexpr std::string_view kTab1 = "?TAB1";
constexpr std::string_view kTab2 = "?TAB2";
constexpr std::string_view kChecklist = "?LIST3";

// A control wrapped in parameter carries its variant key, and useOf finds it by that key. Parents
// stand before the controls that name them.
constexpr OptionControl kControls[] = {
    {.kind = Kind::Sheet, .use = kSheet},
    {.kind = Kind::Tab, .use = kTab1, .text = "&1) Dane podstawowe", .parent = kSheet},
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:CZY_POZYCJE",
                          .text = "Drukuj pozycje dokumentu",
                          .parent = kTab1},
                         key::DrukujPozycjeKPKW),
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:DRUKUJWWALUCIE",
                          .text = "Dokument walutowy drukuj w walucie",
                          .parent = kTab1},
                         key::DrukujWWalucie),
    framework::parameter(
        {.kind = Kind::Check,
         .use = "?PAR:DRUKUJPRACOWNIKA",
         .text = "Drukuj pracownika jako osobę upoważnioną|do wystawienia dokumentu finansowego",
         .parent = kTab1},
        key::DrukujPracownika),
    framework::parameter({.kind = Kind::Check,
                          .use = "?PAR:DRUKUJWSZ",
                          .text = "Nie drukuj podpisów",
                          .parent = kTab1},
                         key::BezPodpisow),
    {.kind = Kind::Tab, .use = kTab2, .text = "&2) Pola dodatkowe", .parent = kSheet},
    {.kind = Kind::List, .use = kChecklist, .parent = kTab2},
};

// Maps a variant key to its control on the first tab, so loading and saving need no second table.
// A key without a control, such as PolaDodatkowe, gives an empty name.
constexpr std::string_view useOf(std::string_view key) {
    for (const OptionControl& control : kControls) {
        if (control.key == key) {
            return control.use;
        }
    }
    return {};
}

// The check boxes hold their own values, but the classifier choice lives in polaDodatkowe_:
// loading fills it, LoadWindow shows it in the list, TakeFieldEvent flips a column in it, and
// saving writes it back.
class KpkwWar : public framework::VariantWindow {
  public:
    KpkwWar(double reportId, double& variantId, std::string_view name)
        : VariantWindow("KPKW_War", "Edycja wariantu", reportId, variantId, std::string(name),
                        kControls) {
        // The toggle keys must be alerted for this list, or TakeFieldEvent would not receive them.
        win::Control& list = form().control(kChecklist);
        framework::setUpClassifierChecklist(list);
        framework::alertClassifierToggleKeys(form(), list.feq);
    }

  protected:
    Level LoadWindow() override {
        const Level level = VariantWindow::LoadWindow();
        // Any other level means the window did not load normally, so the list is not filled and
        // the level goes back to the caller.
        if (level != Level::Benign) {
            return level;
        }
        form().setValue(kSheet, "1");
        framework::fillClassifierColumns(form().control(kChecklist), "Dokument_finansowy",
                                         polaDodatkowe_);
        return level;
    }

    // Walks the same key list as saving. PolaDodatkowe is text and goes to the member; the others
    // are numbers and go to their check boxes.
    void loadVariantParameters() override {
        for (const framework::VariantKey* k : KPKWKeys) {
            const std::string value = vorrun::WARTOSCPARAMETRU(k->name);
            if (k == &key::PolaDodatkowe) {
                // A variant with no stored value starts from the same default as the member, so
                // the list has a full string to work on.
                polaDodatkowe_ =
                    value.empty() ? std::string("0000000000") : framework::polaDodatkoweOf(value);
            } else {
                setNumber(useOf(k->name), framework::parameterValue(value));
            }
        }
    }

    // Writes the current state under the same keys; PolaDodatkowe comes from the member because no
    // single control holds it.
    void saveVariantParameters() override {
        for (const framework::VariantKey* k : KPKWKeys) {
            if (k == &key::PolaDodatkowe) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, polaDodatkowe_);
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number(useOf(k->name)));
            }
        }
    }

  public:
    // A toggle changes polaDodatkowe_ and the list at once, but reaches the variant only through
    // saveVariantParameters. The event then goes on to the base class whether or not it was a
    // toggle.
    Level TakeFieldEvent() override {
        win::Control& list = form().control(kChecklist);
        if (framework::isClassifierToggleKey(event(), list.feq)) {
            framework::toggleClassifierColumn(list, polaDodatkowe_);
        }
        return VariantWindow::TakeFieldEvent();
    }

  private:
    std::string polaDodatkowe_ = "0000000000";
};

}  // namespace

// variantId is passed by reference, so the window works on the caller's variable, which must
// outlive the run.
std::string KPKW_War(double reportId, double& variantId, std::string_view variantName) {
    KpkwWar window(reportId, variantId, variantName);
    return window.run();
}

}  // namespace qv::finance
