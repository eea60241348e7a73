// The shared pieces of the warehouse documents' option windows.

#include "warehouse_docs/document_window.h"

#include <cmath>

#include "framework/classifier_checklist.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/positions_query.h"

namespace qv::warehouse_docs {

// Numbers the buttons, fills the lists and moves saved variant values in and out of the controls
// for the option windows. PricedDocumentWindow keeps two values outside its controls, the chosen
// price in idCeny_ and the classifier ticks in polaDodatkowe_; events update them and
// saveParameter writes them from there. Other keys go through a search of the control table, where
// the first match wins and no match gives null. The variant has to be loaded before the classifier
// columns are filled, because those are filled from polaDodatkowe_.
const framework::OptionControl* controlOfKey(std::span<const framework::OptionControl> controls,
                                             std::string_view key) {
    for (const framework::OptionControl& c : controls) {
        if (c.key == key) {
            return &c;
        }
    }
    return nullptr;
}

// The order of the form's fields decides both value and place. The value restarts with each group
// while y runs on: groups of two and three buttons get the values 0, 1 and 0, 1, 2 at y 0, 12, 24,
// 36 and 48.
void numberRadios(win::Window& form) {
    int y = 0;
    for (int feq : form.fields()) {
        if (form.control(feq).kind != win::Kind::Option) {
            continue;
        }
        int value = 0;
        for (int other : form.fields()) {
            win::Control& button = form.control(other);
            if (button.kind == win::Kind::Radio && button.parent == feq) {
                button.radioValue = std::to_string(value++);
                button.y = y;
                y += 12;
            }
        }
    }
}

void setUpDocumentLists(win::Window& form, std::string_view sortUse,
                        std::span<const std::string_view> sortLines, std::string_view checklist) {
    // Rows are appended to what the list holds, so a second call for the same window would show
    // the orders twice.
    for (std::string_view line : sortLines) {
        form.control(sortUse).rows.push_back({win::Cell(std::string(line))});
    }
    win::Control& list = form.control(checklist);
    framework::setUpClassifierChecklist(list);
    framework::alertClassifierToggleKeys(form, list.feq);
}

void showDocumentClassifiers(win::Window& form, std::string_view checklist,
                             const std::string& polaDodatkowe) {
    form.setValue("?Arkusz", "1");
    framework::fillClassifierColumns(form.control(checklist), "Dokument_magazynowy", polaDodatkowe);
}

void toggleOnClassifierKey(win::Window& form, const win::Event& event, std::string_view checklist,
                           std::string& polaDodatkowe) {
    win::Control& list = form.control(checklist);
    if (framework::isClassifierToggleKey(event, list.feq)) {
        framework::toggleClassifierColumn(list, polaDodatkowe);
    }
}

// controls_ and checklist_ are views, not copies, so the control table and the checklist's name
// must outlive the window.
PricedDocumentWindow::PricedDocumentWindow(std::string procedureName, double reportId,
                                           double& variantId, std::string_view previousName,
                                           std::span<const framework::OptionControl> controls,
                                           std::string_view priceList, std::string_view checklist)
    : VariantWindow(std::move(procedureName), "Edycja wariantu", reportId, variantId,
                    std::string(previousName), controls),
      prices_(priceList),
      controls_(controls),
      checklist_(checklist) {}

temba::Level PricedDocumentWindow::LoadWindow() {
    prices_.read(form());
    const temba::Level level = VariantWindow::LoadWindow();
    // Any other level ends the loading here, with the classifier columns unfilled and
    // adjustLoadedWindow not called.
    if (level != temba::Level::Benign) {
        return level;
    }
    showDocumentClassifiers(form(), checklist_, polaDodatkowe_);
    adjustLoadedWindow();
    updateFieldStates();
    return level;
}

bool PricedDocumentWindow::checkFields() {
    // An idCeny_ of 0 stands for no chosen price, which matters only under pricing 2.
    if (number("?PAR:Wycena") == 2 && idCeny_ == 0) {
        return refuse(prices_.use(), "Proszę wprowadzić cenę!");
    }
    return true;
}

void PricedDocumentWindow::setUpLists(std::span<const std::string_view> sortLines) {
    setUpDocumentLists(form(), "?PAR:Sortowanie", sortLines, checklist_);
}

void PricedDocumentWindow::offerPriceList(bool on) {
    enable(prices_.use(), on);
    if (!on) {
        // The number goes together with the display: saveParameter writes idCeny_, not the list's
        // text, so clearing the list alone would still save the old price.
        idCeny_ = 0;
        form().control(prices_.use()).value.clear();
        form().control(prices_.use()).current = 0;
    }
}

temba::Level PricedDocumentWindow::TakeAccepted() {
    // Updated before the base class handles the event, so whatever it calls back here sees the new
    // price.
    idCeny_ = prices_.picked(form(), event().field, idCeny_);
    return VariantWindow::TakeAccepted();
}

temba::Level PricedDocumentWindow::TakeFieldEvent() {
    toggleOnClassifierKey(form(), event(), checklist_, polaDodatkowe_);
    return VariantWindow::TakeFieldEvent();
}

void PricedDocumentWindow::loadParameter(const framework::VariantKey& k, std::string value) {
    // Keys are told apart by address, so a copy of IdCeny or PolaDodatkowe would miss its branch
    // and be looked up among the controls. A key added to a variant needs a control in the table
    // or a branch of its own, here and in saveParameter.
    if (&k == &key::IdCeny) {
        idCeny_ = std::trunc(framework::parameterValue(value));
    } else if (&k == &key::PolaDodatkowe) {
        polaDodatkowe_ =
            value.empty() ? std::string("0000000000") : framework::polaDodatkoweOf(value);
    } else if (const framework::OptionControl* c = controlOfKey(controls_, k.name);
               c->type == framework::ParameterType::Text) {
        // A text of blanks only counts as empty here; any other text is set as it stands, outer
        // blanks included.
        const bool empty = value.find_first_not_of(' ') == std::string::npos;
        setText(c->use, empty ? std::string(c->defaultValue) : std::move(value));
    } else {
        setNumber(c->use, framework::parameterValue(value));
    }
}

void PricedDocumentWindow::saveParameter(const framework::VariantKey& k) {
    if (&k == &key::IdCeny) {
        vorrun::ZAPISZWARTOSCPARAMETRU(k.name, idCeny_);
    } else if (&k == &key::PolaDodatkowe) {
        vorrun::ZAPISZWARTOSCPARAMETRU(k.name, polaDodatkowe_);
    } else if (const framework::OptionControl* c = controlOfKey(controls_, k.name);
               c->type == framework::ParameterType::Text) {
        vorrun::ZAPISZWARTOSCPARAMETRU(k.name, text(c->use));
    } else {
        vorrun::ZAPISZWARTOSCPARAMETRU(k.name, number(c->use));
    }
}

}  // namespace qv::warehouse_docs
