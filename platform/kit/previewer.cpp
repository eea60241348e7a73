#include "platform/kit/previewer.h"

#include <fstream>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/kit/numbered_file.h"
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
    const std::filesystem::path file = firstFreeFile(folder_, "podglad-", ".pdf");
    writePdf(pages, file);
    shown(file);
    return false;
}

std::unique_ptr<PdfWriter> HostPreviewer::startStream(std::string lateControl) {
    return std::make_unique<PdfWriter>(folder_ / "podglad.pdf", std::move(lateControl));
}

void HostPreviewer::showStream(PdfWriter& document, std::string_view lateText,
                               const PreviewSettings&) {
    const std::filesystem::path file = firstFreeFile(folder_, "podglad-", ".pdf");
    document.setFile(file);
    document.finish(lateText);
    shown(file);
}

void HostPreviewer::showText(const std::string& text) {
    const std::filesystem::path file = firstFreeFile(folder_, "podglad-", ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the text printout to " + file.string());
    }
    shown(file);
}

void HostPreviewer::shown(const std::filesystem::path& file) {
    files_.push_back(file);
    out_ << file.string() << std::endl;
}

}  // namespace qv::kit
