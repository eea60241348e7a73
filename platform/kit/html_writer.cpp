#include "platform/kit/html_writer.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/kit/mail/html_text.h"
#include "platform/kit/painter.h"

namespace qv::kit {
namespace {

// Browsers and mail programs lay out at 96 CSS pixels to the inch.
long cssPixels(std::int32_t thousandths) {
    return std::lround(thousandths * 96 / 1000.0);
}

std::string cssColour(std::int32_t colour) {
    auto value = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF);
    return text;
}

void writeHead(std::ostream& out, const HtmlOptions& options) {
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << mail::htmlEscape(options.title)
        << "</title>\n</head>\n<body style=\"margin:8px;background:"
        << cssColour(options.background) << "\">\n";
}

void writePicture(std::ostream& out, const PagePicture& picture, std::size_t number) {
    out << "<div class=\"page\" id=\"page-" << number << "\"><img src=\""
        << mail::htmlEscape(picture.source) << "\" width=\"" << cssPixels(picture.width)
        << "\" height=\"" << cssPixels(picture.height) << "\" alt=\"Strona " << number
        << "\" style=\"display:block;border:1px solid #c0c0c0;margin:0 0 8px 0\"></div>\n";
}

void writeTail(std::ostream& out) {
    out << "</body>\n</html>\n";
}

void checkStream(const std::ofstream& out, const std::filesystem::path& file) {
    if (!out) {
        throw std::runtime_error("cannot write HTML " + file.string());
    }
}

}  // namespace

std::string htmlOfPictures(const std::vector<PagePicture>& pictures, const HtmlOptions& options) {
    std::ostringstream out;
    writeHead(out, options);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        writePicture(out, pictures[i], i + 1);
    }
    writeTail(out);
    return out.str();
}

void writeHtmlOfPictures(const std::filesystem::path& file,
                         const std::vector<PagePicture>& pictures, const HtmlOptions& options) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    checkStream(out, file);
    out << htmlOfPictures(pictures, options);
    out.close();
    checkStream(out, file);
}

struct HtmlWriter::State {
    std::filesystem::path file;
    std::string prefix;
    double dpi = kDefaultPictureDpi;
    std::ofstream out;
    std::vector<std::filesystem::path> pictures;
    detail::ImageCache images;
    bool finished = false;
};

HtmlWriter::HtmlWriter(const std::filesystem::path& file, std::string picturePrefix,
                       HtmlOptions options, double dpi)
    : state_(std::make_unique<State>()) {
    state_->file = file;
    state_->prefix = std::move(picturePrefix);
    state_->dpi = dpi;
    state_->out.open(file, std::ios::binary | std::ios::trunc);
    checkStream(state_->out, file);
    writeHead(state_->out, options);
}

HtmlWriter::~HtmlWriter() {
    if (!state_->finished) {
        try {
            finish();
        } catch (...) {
            // Left as it is when the writer goes away on an error.
        }
    }
}

std::filesystem::path HtmlWriter::addPage(const report::Page& page) {
    if (state_->finished) {
        throw std::logic_error("HTML already finished: " + state_->file.string());
    }
    std::size_t number = state_->pictures.size() + 1;
    std::string name = state_->prefix + std::to_string(number) + ".png";
    std::filesystem::path picture = state_->file.parent_path() / name;
    std::string png = detail::pngOfPage(page, state_->dpi, state_->images);
    std::ofstream pictureOut(picture, std::ios::binary | std::ios::trunc);
    pictureOut.write(png.data(), static_cast<std::streamsize>(png.size()));
    pictureOut.close();
    if (!pictureOut) {
        throw std::runtime_error("cannot write page picture " + picture.string());
    }
    writePicture(state_->out, PagePicture{name, page.width, page.height}, number);
    checkStream(state_->out, state_->file);
    state_->pictures.push_back(picture);
    return picture;
}

void HtmlWriter::finish() {
    if (state_->finished) {
        return;
    }
    state_->finished = true;
    writeTail(state_->out);
    state_->out.close();
    checkStream(state_->out, state_->file);
}

const std::vector<std::filesystem::path>& HtmlWriter::pictures() const {
    return state_->pictures;
}

std::vector<std::filesystem::path> writeHtml(const PageSource& pages,
                                             const std::filesystem::path& file,
                                             const std::string& picturePrefix,
                                             const HtmlOptions& options, double dpi) {
    HtmlWriter writer(file, picturePrefix, options, dpi);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        writer.addPage(pages.at(i));
    }
    writer.finish();
    return writer.pictures();
}

}  // namespace qv::kit
