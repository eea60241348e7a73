/*
 * Runs an option window that edits the stored values of one report variant. The constructors lay
 * out the controls from a table, and that same table later drives loading, checking and saving, so
 * a control's key, type and range are given once. LoadWindow initialises the variant before it
 * reads any value. Accepting the OK button checks the entries, writes the parameters and then
 * saves the variant under its name. Response carries the outcome to run(), which returns the new
 * name after a completed save and the previous name otherwise.
 */
#include "framework/variant_window.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/values/picture.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {

using temba::Level;
using win::Kind;

namespace {

// Counted in characters, and the same number as in the name field's picture "s50"; the two must
// change together.
constexpr std::size_t NameLength = 50;

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count) {
    // Each round takes one lead byte and its continuation bytes, so a character is never split:
    // two characters of "żółw" are 4 bytes.
    std::size_t bytes = 0;
    for (std::size_t chars = 0; bytes < text.size() && chars < count; ++chars) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
    }
    return std::string(text.substr(0, bytes));
}

// Plain decimal text with an optional sign and a decimal point or comma (blank is 0); nothing
// for anything else.
std::optional<double> readNumber(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return 0.0;
    }
    std::string plain(text.substr(first, text.find_last_not_of(' ') + 1 - first));
    // A comma becomes a point, so "2,5" reads as 2.5, while "1,234.5" turns into "1.234.5" and is
    // refused below because reading stops at the second point.
    for (char& c : plain) {
        if (c == ',') {
            c = '.';
        }
    }
    const char* begin = plain.data();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    if (*begin == '+') {
        ++begin;
    }
    double value = 0;
    auto [end, error] = std::from_chars(begin, plain.data() + plain.size(), value);
    // The whole text must be used up, and the finite test is needed because from_chars also reads
    // "inf" and "nan".
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Unreadable text counts as 0 here; typedNumber is the one that tells it apart from a real zero.
double parameterValue(std::string_view text) {
    return readNumber(text).value_or(0);
}

std::string numberText(double value) {
    if (value == 0) {
        return "0";  // also for -0
    }
    char buffer[400];  // room for the largest double written out in full
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// The picture's formatting is taken off before the number is read. A range also demands a whole
// number: with 0 to 255, "12,0" passes as 12, but "12,5" and "256" give nothing. Without a range,
// fractions pass.
std::optional<double> typedNumber(std::string_view text, std::string_view picture,
                                  std::optional<WholeRange> range) {
    std::string plain(text);
    if (!picture.empty()) {
        auto deformatted = tryDeformatPicture(text, picture);
        if (!deformatted) {
            return std::nullopt;
        }
        plain = std::move(*deformatted);
    }
    const std::optional<double> value = readNumber(plain);
    if (!value ||
        (range && (*value != std::trunc(*value) || *value < range->low || *value > range->high))) {
        return std::nullopt;
    }
    return value;
}

std::string refusedEntryMessage(std::optional<WholeRange> range) {
    if (!range) {
        return "Wprowadzona wartość jest nieprawidłowa.";
    }
    return "Wprowadź liczbę całkowitą od " + numberText(range->low) + " do " +
           numberText(range->high) + ".";
}

// Keeps the address of the caller's variantId, and save() writes the new id through it, so that
// variable must outlive the window.
VariantWindow::VariantWindow(std::string procedureName, std::string title, double reportId,
                             double& variantId, std::string previousName,
                             std::span<const OptionControl> controls,
                             std::span<const OptionControl> afterButtons)
    : WindowShape(std::move(procedureName), std::move(title)),
      reportId_(reportId),
      variantId_(&variantId),
      previousName_(std::move(previousName)) {
    build(controls, afterButtons);
}

// The id is held in the window itself, and variantId_ points at that member, so a save does not
// reach the caller's id.
VariantWindow::VariantWindow(std::string procedureName, std::string title, double reportId,
                             VariantIdByValue variantId, std::string previousName,
                             std::span<const OptionControl> controls)
    : WindowShape(std::move(procedureName), std::move(title)),
      reportId_(reportId),
      ownVariantId_(variantId.id),
      variantId_(&ownVariantId_),
      previousName_(std::move(previousName)) {
    build(controls);
}

// Controls are added in reading order: the name, the table's controls, the buttons, then those
// meant to follow the buttons. controls_ keeps this order for loading and saving.
void VariantWindow::build(std::span<const OptionControl> controls,
                          std::span<const OptionControl> afterButtons) {
    win::Window& w = form();
    w.add(Kind::Prompt, "?NAZWAWARIANTU:Prompt", "Nazwa wariantu");
    nameField_ = w.add(Kind::Entry, std::string(NameUse));
    w.control(nameField_).picture = "s50";
    for (const OptionControl& c : controls) {
        add(c);
    }
    okButton_ = w.add(Kind::Button, std::string(OkUse), "Zatwierdź");
    w.control(okButton_).keyCode = win::key::F10;
    w.control(okButton_).isDefault = true;
    w.add(Kind::String, "?OKKlawisz", "F10");
    cancelButton = w.add(Kind::Button, std::string(CancelUse), "Anuluj");
    w.control(cancelButton).keyCode = win::key::Esc;
    w.add(Kind::String, "?CANCELKlawisz", "Esc");
    for (const OptionControl& c : afterButtons) {
        add(c);
    }
}

void VariantWindow::add(const OptionControl& control) {
    win::Window& w = form();
    // The parent is looked up among the controls already added, so the table must list a parent
    // before its children. 0 stands for no parent.
    const int parent = control.parent.empty() ? 0 : w.feq(control.parent);
    const int feq =
        w.add(control.kind, std::string(control.use), std::string(control.text), parent);
    w.control(feq).picture = std::string(control.picture);
    controls_.push_back(control);
}

std::string VariantWindow::run() {
    Run();
    return Response == temba::RequestCompleted ? variantName() : previousName_;
}

std::string VariantWindow::variantName() const {
    return firstCharacters(form().value(nameField_), NameLength);
}

Level VariantWindow::LoadWindow() {
    form().setValue(nameField_, firstCharacters(previousName_, NameLength));
    if (!vorrun::INICJUJWARIANT(reportId_, *variantId_)) {
        // Without its values the window would save blanks over the variant: the user sees the
        // driver's text and the window does not open.
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        Response = temba::RequestCancelled;
        return Level::Fatal;
    }
    // The values go in before updateFieldStates, so that states which depend on them are worked
    // out from the loaded variant.
    loadVariantParameters();
    updateFieldStates();
    return Level::Benign;
}

void VariantWindow::loadVariantParameters() {
    for (const OptionControl& c : controls_) {
        // A control without a key has no stored value and is skipped here, in saving and in the
        // entry check.
        if (c.key.empty()) {
            continue;
        }
        std::string value = vorrun::WARTOSCPARAMETRU(c.key);
        // Only a wholly empty value takes the default; a number stored as blanks is shown as 0.
        if (value.empty()) {
            value = std::string(c.defaultValue);
        }
        if (c.type == ParameterType::Number) {
            setNumber(c.use, parameterValue(value));
        } else {
            setText(c.use, std::move(value));
        }
    }
}

void VariantWindow::saveVariantParameters() {
    for (const OptionControl& c : controls_) {
        if (c.key.empty()) {
            continue;
        }
        if (c.type == ParameterType::Number) {
            vorrun::ZAPISZWARTOSCPARAMETRU(c.key, number(c.use));
        } else {
            vorrun::ZAPISZWARTOSCPARAMETRU(c.key, text(c.use));
        }
    }
}

// The base class handles the event first. Cancel leaves before any check, so a bad entry cannot
// hold the user in the window.
Level VariantWindow::TakeAccepted() {
    Level level = WindowShape::TakeAccepted();
    int field = event().field;
    if (level != Level::Benign || field == cancelButton) {
        return level;
    }
    for (const OptionControl& c : controls_) {
        if (form().find(c.use) != field) {
            continue;
        }
        // A refused entry ends the handling here, so dependent fields are not updated from it.
        if (!entryFits(c)) {
            return Level::Benign;
        }
        if (c.hasDependents) {
            updateFieldStates();
        }
    }
    if (field == okButton_) {
        Update();
        // All entries are checked again, because a loaded value the user never touched has not
        // passed the loop above. checkFields runs only when they fit, and nothing is written
        // unless both agree.
        if (entriesFit() && checkFields()) {
            saveVariantParameters();
            save();
        }
    }
    return Level::Benign;
}

void VariantWindow::save() {
    *variantId_ = vorrun::ZAPISZWARIANT(reportId_, *variantId_, variantName(), previousName_);
    // An id of 0 means the variant was not saved: the window stays without a completed response
    // and the name field is selected for another try.
    if (*variantId_ != 0) {
        SetResponse(temba::RequestCompleted);
    } else {
        form().select(nameField_);
    }
}

// Checks only keyed numbers that have a picture or a range; other controls pass as they are. A
// good entry becomes the new fallback, and a bad one is replaced by the last good value before the
// user is told.
bool VariantWindow::entryFits(const OptionControl& control) {
    if (control.key.empty() || control.type != ParameterType::Number ||
        (control.picture.empty() && !control.range)) {
        return true;
    }
    const int feq = form().feq(control.use);
    if (typedNumber(form().value(feq), control.picture, control.range)) {
        form().control(feq).savedValue = form().value(feq);  // what a refusal goes back to
        return true;
    }
    form().restore(feq);
    return refuse(control.use, refusedEntryMessage(control.range));
}

// Stops at the first entry that does not fit, so the user gets one message at a time.
bool VariantWindow::entriesFit() {
    for (const OptionControl& c : controls_) {
        if (!entryFits(c)) {
            return false;
        }
    }
    return true;
}

Level VariantWindow::TakeCloseEvent() {
    // Closed without a save: nothing was confirmed.
    if (Response == 0) {
        Response = temba::RequestCancelled;
    }
    return WindowShape::TakeCloseEvent();
}

// Reads the control's text through parameterValue, so a blank or unreadable field gives 0.
double VariantWindow::number(std::string_view use) const {
    return parameterValue(text(use));
}

void VariantWindow::setNumber(std::string_view use, double value) {
    setText(use, numberText(value));
}

std::string VariantWindow::text(std::string_view use) const {
    return form().value(use);
}

void VariantWindow::setText(std::string_view use, std::string value) {
    form().setValue(use, std::move(value));
}

void VariantWindow::enable(std::string_view use, bool on) {
    int feq = form().feq(use);
    if (on) {
        form().enable(feq);
    } else {
        form().disable(feq);
    }
}

// Always returns false, so a check can show the message, select the field and fail in one return
// statement.
bool VariantWindow::refuse(std::string_view use, std::string_view message) {
    vorrun::MSG_OSTRZEZENIE(message);
    form().select(form().feq(use));
    return false;
}

}  // namespace qv::framework
