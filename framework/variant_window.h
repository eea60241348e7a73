#pragma once
// The option window of a report's variant. Every option window is one VariantWindow: it only
// declares its controls with their variant keys (OptionControl), its dependent-field routine
// (updateFieldStates) and its checks (checkFields).
//
// Opening: the name field takes the previous name, the variant is made current in the shared
// run-time library and every parameter control takes its key's value, then the dependent-field
// routine runs once. "Zatwierdź" (F10): the checks run (a failed check has told the user and
// selected the field, and the window stays open), every parameter is recorded in the order of
// the declaration, and the variant is saved under the name. A saved variant closes the window
// with the completed response; a refused save (the user was told why) leaves the window open on
// the name field with the variant id 0, so that the next "Zatwierdź" saves a new variant.
// "Anuluj", Esc or the close box end it with the cancelled response and store nothing.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/variant_keys.h"
#include "framework/window_shape.h"

namespace qv::framework {

// How a parameter's value is kept in the variant.
enum class ParameterType {
    Number,  // read as a number (empty or not a number is 0), stored as plain decimal text
    Text,    // read and stored as the text
};

// One control of an option window, in the order of the window. A control with a key is a
// variant parameter; the rest (prompts, groups, radios) only belong to the layout.
struct OptionControl {
    win::Kind kind = win::Kind::Entry;
    std::string_view use = {};   // use name, e.g. "?PAR:TOP"
    std::string_view text = {};  // caption: the check box's or button's text, a prompt
    std::string_view key = {};   // variant key; empty for a control that is not a parameter
    ParameterType type = ParameterType::Number;
    // The value a parameter takes when its key holds nothing.
    std::string_view defaultValue = {};
    // A typed number must fit the picture, and a whole-number field (a LONG: kLongRange) its
    // range; an entry that does not is refused with a message and the field gets its value
    // back.
    std::string_view picture = {};
    std::optional<WholeRange> range = {};
    std::string_view parent = {};  // use name of the enclosing group, option or sheet
    // Accepting it runs the dependent-field routine.
    bool hasDependents = false;
};

// A parameter control of a declared key: the control saves under the key's name, by its type,
// and takes its default and range.
constexpr OptionControl parameter(OptionControl control, const VariantKey& key) {
    control.key = key.name;
    control.type = key.type == KeyType::Text ? ParameterType::Text : ParameterType::Number;
    control.defaultValue = key.defaultValue;
    control.range = key.range;
    return control;
}

// The variant id of the six option windows that take it by value.
struct VariantIdByValue {
    double id = 0;
};

class VariantWindow : public WindowShape {
  public:
    // The controls every option window has, around its own.
    static constexpr std::string_view NameUse = "?NAZWAWARIANTU";
    static constexpr std::string_view OkUse = "?OK";
    static constexpr std::string_view CancelUse = "?CANCEL";

    // By reference: the caller's variant id follows the window's (a saved new variant's id, 0
    // after a refused save). By value (six windows): the caller's id stays as it was. The
    // controls stand before the buttons; a window may place a few more after them
    // (afterButtons), which are recorded last.
    VariantWindow(std::string procedureName, std::string title, double reportId, double& variantId,
                  std::string previousName, std::span<const OptionControl> controls,
                  std::span<const OptionControl> afterButtons = {});
    VariantWindow(std::string procedureName, std::string title, double reportId,
                  VariantIdByValue variantId, std::string previousName,
                  std::span<const OptionControl> controls);

    // Runs the window; the variant's name as it stands when the window ends (the previous name
    // after a cancel). GLOBALRESPONSE is 1 when the variant was saved, 2 otherwise.
    std::string run();

    temba::Level TakeAccepted() override;
    temba::Level TakeCloseEvent() override;

    double reportId() const { return reportId_; }
    double variantId() const { return *variantId_; }
    std::string variantName() const;

  protected:
    temba::Level LoadWindow() override;

    // Sets the states and values of the controls that depend on others; runs once after the
    // variant is loaded and again whenever a control with dependents is accepted.
    virtual void updateFieldStates() {}
    // The window's checks before a save. A failed check calls refuse() and answers false.
    virtual bool checkFields() { return true; }
    // Puts the variant's values into the controls, and records the controls' values in the
    // variant, in the declared order. A window with a parameter that is not one control's value
    // adds it here.
    virtual void loadVariantParameters();
    virtual void saveVariantParameters();

    // A parameter control's value as a number (empty or not a number is 0), and set from one.
    double number(std::string_view use) const;
    void setNumber(std::string_view use, double value);
    std::string text(std::string_view use) const;
    void setText(std::string_view use, std::string value);
    void enable(std::string_view use, bool on);
    // Shows a warning, selects the control and answers false (the window stays open).
    bool refuse(std::string_view use, std::string_view message);

  private:
    void build(std::span<const OptionControl> controls,
               std::span<const OptionControl> afterButtons = {});
    void add(const OptionControl& control);
    void save();
    // Whether a typed number fits its control (see OptionControl::picture); one that does not
    // is refused. entriesFit checks every parameter control, in order.
    bool entryFits(const OptionControl& control);
    bool entriesFit();

    double reportId_;
    double ownVariantId_ = 0;
    double* variantId_;
    std::string previousName_;
    std::vector<OptionControl> controls_;
    int nameField_ = 0;
    int okButton_ = 0;
};

// The number a parameter text holds: plain decimal text with an optional sign and a decimal
// point or comma; anything else reads as 0.
double parameterValue(std::string_view text);
// A number as a control shows it: plain decimal text, whole numbers without decimals, never
// an exponent ("1000000", "2.5").
std::string numberText(double value);

// The number typed as `text` into a field with this picture (empty: plain decimal text), when
// the text fits the picture and, with a range, is a whole number within it; nothing otherwise.
std::optional<double> typedNumber(std::string_view text, std::string_view picture,
                                  std::optional<WholeRange> range = std::nullopt);
// What the user is told when an entry is refused; with a range, the range is named.
std::string refusedEntryMessage(std::optional<WholeRange> range);

}  // namespace qv::framework
