#pragma once
// The pages a printout previewed, kept whole for the tests to read: texts with their fonts and
// places, lines and boxes, and the page log.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/kit/previewer.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/report/page_log.h"

namespace qv::warehouse_docs::testing {

// The pages a preview showed, kept whole (texts with their fonts, lines, boxes).
class KeptPages final : public kit::Previewer {
  public:
    bool show(const kit::PageSource& pages, const kit::PreviewSettings& settings) override {
        titles.push_back(settings.title);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            this->pages.push_back(pages.at(i));
        }
        return false;
    }
    // A text printout shown (its CP1250 bytes), kept as UTF-8.
    void showText(const std::string& bytes) override {
        shownTexts.push_back(files::cp1250ToUtf8(bytes));
    }
    // Every text item of a control, in print order.
    std::vector<report::TextItem> texts(std::string_view control) const {
        std::vector<report::TextItem> found;
        for (const report::Page& page : pages) {
            for (const auto& item : page.items) {
                if (const auto* text = std::get_if<report::TextItem>(&item);
                    text != nullptr && text->control == control) {
                    found.push_back(*text);
                }
            }
        }
        return found;
    }
    std::vector<std::string> textsOf(std::string_view control) const {
        std::vector<std::string> found;
        for (const auto& item : texts(control)) {
            found.push_back(item.text);
        }
        return found;
    }
    std::string log() const {
        std::string out;
        for (const report::Page& page : pages) {
            out += report::pageLog(page);
        }
        return out;
    }
    std::vector<report::PageItem> itemsOf(std::string_view band) const {
        std::vector<report::PageItem> found;
        for (const report::Page& page : pages) {
            for (const auto& item : page.items) {
                std::visit(
                    [&](const auto& i) {
                        if (i.band == band) {
                            found.push_back(item);
                        }
                    },
                    item);
            }
        }
        return found;
    }

    std::vector<report::Page> pages;
    std::vector<std::string> titles;
    std::vector<std::string> shownTexts;
};

inline std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// The texts a control printed, in print order, without trailing blanks.
inline std::vector<std::string> trimmedTextsOf(const KeptPages& kept, std::string_view control) {
    std::vector<std::string> out;
    for (const std::string& text : kept.textsOf(control)) {
        out.push_back(trimmed(text));
    }
    return out;
}

// A printed amount ("1 234,56") as a number.
inline double amount(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c == ',') {
            plain += '.';
        } else if (c != ' ') {
            plain += c;
        }
    }
    return plain.empty() ? 0.0 : std::stod(plain);
}

}  // namespace qv::warehouse_docs::testing
