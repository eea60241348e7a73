/*
 * Keeps a checklist of classifier columns in step with a ten-character text of choices. Filling
 * the list turns the characters into icons, and a toggle changes one icon and the matching
 * character together. Each row carries its column number in a second cell, because unused columns
 * are skipped and the line number may differ from the column number. Text is handled by whole
 * UTF-8 characters, so positions and cuts never split a letter.
 */
#include "framework/classifier_checklist.h"

#include <charconv>
#include <vector>

#include "platform/runtime/windows/events.h"
#include "platform/temba/globals.h"

namespace qv::framework {

namespace {

// The text cut into its UTF-8 characters.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // A byte of the form 10xxxxxx continues a character, so a cut is made only before other bytes:
    // "aż", three bytes long, gives two parts. An empty text gives none because pos starts at 1.
    for (std::size_t pos = 1; pos <= text.size(); ++pos) {
        if (pos == text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            out.emplace_back(text.substr(start, pos - start));
            start = pos;
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += part;
    }
    return out;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::vector<std::string> parts = characters(text);
    if (parts.size() > count) {
        parts.resize(count);
    }
    return joined(parts);
}

}  // namespace

std::string polaDodatkoweOf(std::string_view saved) {
    std::vector<std::string> parts = characters(saved);
    // Resizing both pads and cuts: "10" gets eight blanks after it, and a text of twelve
    // characters loses the last two.
    parts.resize(kPolaDodatkoweLength, " ");
    return joined(parts);
}

void setUpClassifierChecklist(win::Control& list) {
    list.format = "196L(2)|MJ";
    list.rows.clear();
    list.current = 0;
}

void fillClassifierColumns(win::Control& list, std::string_view kind,
                           std::string_view polaDodatkowe) {
    list.rows.clear();
    list.current = 0;
    const std::vector<std::string> chosen = characters(polaDodatkowe);
    const temba::ClassifierColumns& queue = temba::glo().KOL_KLASYFIKATOROW;
    for (std::int32_t k = 1;; ++k) {
        const temba::ClassifierColumn* column = queue.find(kind, k);
        if (column == nullptr) {
            break;
        }
        if (column->UZYWANA == 0) {
            continue;
        }
        // The length is tested first, so a column beyond the end of a short text counts as not
        // chosen instead of reading past it.
        const bool on = static_cast<std::size_t>(k) <= chosen.size() && chosen[k - 1] == "1";
        list.rows.push_back({win::Cell(firstCharacters(column->NAZWA, kClassifierCaptionShown),
                                       std::string(on ? kClassifierIconOn : kClassifierIconOff)),
                             win::Cell(std::to_string(k))});
    }
    if (!list.rows.empty()) {
        list.current = 1;
    }
}

std::int32_t classifierColumnOf(const win::Row& row) {
    if (row.size() < 2) {
        return 0;
    }
    std::int32_t k = 0;
    const std::string& text = row[1].text;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), k);
    // The whole text has to be a number: "3" gives 3, while "3x" or an empty text gives 0.
    return error == std::errc() && end == text.data() + text.size() ? k : 0;
}

bool toggleClassifierColumn(win::Control& list, std::string& polaDodatkowe) {
    if (list.current < 1 || list.current > static_cast<int>(list.rows.size())) {
        return false;
    }
    win::Row& row = list.rows[list.current - 1];
    const std::int32_t k = classifierColumnOf(row);
    if (k < 1 || k > static_cast<std::int32_t>(kPolaDodatkoweLength)) {
        return false;
    }
    // The icon decides the present state, not the text, so the list must have been filled from the
    // same polaDodatkowe.
    const bool on = row[0].icon != kClassifierIconOn;
    row[0].icon = std::string(on ? kClassifierIconOn : kClassifierIconOff);
    // Made ten characters long before the write, so that position k - 1 exists even when the
    // stored text is shorter.
    std::vector<std::string> parts = characters(polaDodatkoweOf(polaDodatkowe));
    parts[k - 1] = on ? "1" : "0";
    polaDodatkowe = joined(parts);
    return true;
}

void alertClassifierToggleKeys(win::Window& window, int list) {
    window.alert(list, win::key::MouseLeft2);
    window.alert(list, win::key::Space);
}

bool isClassifierToggleKey(const win::Event& event, int list) {
    return event.code == win::event::AlertKey && event.field == list &&
           (event.key == win::key::MouseLeft2 || event.key == win::key::Space);
}

}  // namespace qv::framework
