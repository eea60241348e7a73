// What the option windows of the warehouse documents share: the constructors of their control
// tables, the radio numbering, and the company's price list in a drop list.

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/company_price_list.h"
#include "framework/variant_window.h"
#include "platform/runtime/windows/window.h"
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// The first tab, the parent of a control that names none.
inline constexpr std::string_view FirstTab = "?Tab1";

constexpr framework::OptionControl check(std::string_view use, const framework::VariantKey& key,
                                         std::string_view text,
                                         std::string_view parent = FirstTab) {
    return framework::parameter(
        {.kind = win::Kind::Check, .use = use, .text = text, .parent = parent}, key);
}
constexpr framework::OptionControl option(std::string_view use, const framework::VariantKey& key,
                                          std::string_view text, std::string_view parent = FirstTab,
                                          bool dependents = false) {
    return framework::parameter({.kind = win::Kind::Option,
                                 .use = use,
                                 .text = text,
                                 .parent = parent,
                                 .hasDependents = dependents},
                                key);
}
constexpr framework::OptionControl radio(std::string_view use, std::string_view text,
                                         std::string_view parent) {
    return {.kind = win::Kind::Radio, .use = use, .text = text, .parent = parent};
}
constexpr framework::OptionControl layout(win::Kind kind, std::string_view use,
                                          std::string_view text, std::string_view parent) {
    return {.kind = kind, .use = use, .text = text, .parent = parent};
}

// The control whose value is saved under `key`; none for a key the window keeps itself.
const framework::OptionControl* controlOfKey(std::span<const framework::OptionControl> controls,
                                             std::string_view key);

// An option group's buttons give it 0, 1, 2, ... in their order; the buttons stand 12 apart,
// one under another across the groups.
void numberRadios(win::Window& form);

// The sort orders into the drop list `sortUse`, and the classifier checklist `checklist` with
// the keys that tick it.
void setUpDocumentLists(win::Window& form, std::string_view sortUse,
                        std::span<const std::string_view> sortLines, std::string_view checklist);
// Opens the first tab and fills the checklist with the warehouse document's classifier columns.
void showDocumentClassifiers(win::Window& form, std::string_view checklist,
                             const std::string& polaDodatkowe);
// A tick key on the checklist flips its current column in `polaDodatkowe`.
void toggleOnClassifierKey(win::Window& form, const win::Event& event, std::string_view checklist,
                           std::string& polaDodatkowe);

// The company's prices in a drop list.
using framework::CompanyPriceList;

// An option window with the company's price list (its chosen price saved as IdCeny) and the
// document classifier columns (PolaDodatkowe); every other key is one control's value.
class PricedDocumentWindow : public framework::VariantWindow {
  public:
    PricedDocumentWindow(std::string procedureName, double reportId, double& variantId,
                         std::string_view previousName,
                         std::span<const framework::OptionControl> controls,
                         std::string_view priceList, std::string_view checklist);

    temba::Level TakeAccepted() override;
    temba::Level TakeFieldEvent() override;

  protected:
    // Reads the price list, loads the variant, opens the first tab, fills the classifier
    // columns, then lets the window adjust itself before its states are set again.
    temba::Level LoadWindow() override;
    virtual void adjustLoadedWindow() {}
    // The catalogue price (pricing 2) wants a price from the list.
    bool checkFields() override;

    // The sort orders into "?PAR:Sortowanie", and the classifier checklist with its keys.
    void setUpLists(std::span<const std::string_view> sortLines);
    // Enables the price list; a disabled one forgets its price.
    void offerPriceList(bool on);

    // One saved key into the window, and out of it. A blank text takes its control's default.
    void loadParameter(const framework::VariantKey& k, std::string value);
    void saveParameter(const framework::VariantKey& k);

    CompanyPriceList prices_;
    double idCeny_ = 0;
    std::string polaDodatkowe_ = "0000000000";

  private:
    std::span<const framework::OptionControl> controls_;
    std::string_view checklist_;
};

}  // namespace qv::warehouse_docs
