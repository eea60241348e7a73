#include "platform/kit/previewer.h"

#include <variant>

#include "platform/kit/pdf_writer.h"
#include "platform/runtime/report/page_log.h"

namespace qv::kit {

bool HeadlessPreviewer::show(const PageSource& pages, const PreviewSettings& settings) {
    Showing showing;
    showing.settings = settings;
    showing.pageCount = pages.size();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        report::Page page = pages.at(i);
        showing.logs.push_back(report::pageLog(page));
        auto& texts = showing.pages.emplace_back();
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<report::TextItem>(&item)) {
                texts.push_back(ShownText{text->band, text->control, text->text});
            }
        }
    }
    if (!script_.empty()) {
        showing.choice = script_.front();
        script_.pop_front();
    } else {
        showing.choice = otherwise_;
    }
    showings_.push_back(std::move(showing));
    return showings_.back().choice == PreviewChoice::Print;
}

HostPreviewer::HostPreviewer(std::filesystem::path folder, std::ostream& out)
    : folder_(std::move(folder)), out_(out) {
    std::filesystem::create_directories(folder_);
}

bool HostPreviewer::show(const PageSource& pages, const PreviewSettings&) {
    std::filesystem::path file;
    for (int number = 1;; ++number) {
        std::string digits = std::to_string(number);
        file = folder_ / ("podglad-" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') +
                          digits + ".pdf");
        if (!std::filesystem::exists(file)) {
            break;
        }
    }
    writePdf(pages, file);
    files_.push_back(file);
    out_ << file.string() << std::endl;
    return false;
}

}  // namespace qv::kit
