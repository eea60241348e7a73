#include "platform/kit/rtf_writer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/kit/painter.h"

namespace qv::kit {
namespace {

// RTF sizes are in twips, 1440 to the inch; pages are in thousandths of an inch.
long twips(std::int32_t thousandths) {
    return std::lround(thousandths * 1.44);
}

constexpr std::size_t kHexPerLine = 128;

// Starts a section of the page's size without margins, and its paragraph.
void writeSection(std::ofstream& out, const report::Page& page) {
    out << "\\sectd\\sbkpage\\pgwsxn" << twips(page.width) << "\\pghsxn" << twips(page.height)
        << "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0"
        << (page.width > page.height ? "\\lndscpsxn" : "") << "\n"
        << "\\pard\\plain\\sb0\\sa0\n";
}

void writeHex(std::ofstream& out, const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string line;
    line.reserve(kHexPerLine + 1);
    for (unsigned char byte : bytes) {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
        if (line.size() >= kHexPerLine) {
            line += '\n';
            out << line;
            line.clear();
        }
    }
    if (!line.empty()) {
        out << line << '\n';
    }
}

}  // namespace

struct RtfWriter::State {
    std::filesystem::path file;
    std::ofstream out;
    double dpi = kDefaultPictureDpi;
    detail::ImageCache images;
    int pages = 0;
    std::int32_t lastWidth = 0;
    std::int32_t lastHeight = 0;
    bool finished = false;
};

RtfWriter::RtfWriter(const std::filesystem::path& file, double dpi)
    : state_(std::make_unique<State>()) {
    state_->file = file;
    state_->dpi = dpi;
    state_->out.open(file, std::ios::binary | std::ios::trunc);
    if (!state_->out) {
        throw std::runtime_error("cannot write RTF " + file.string());
    }
}

RtfWriter::~RtfWriter() {
    if (!state_->finished) {
        try {
            finish();
        } catch (...) {
            // An unfinished document is left as it is when the writer goes away on an error.
        }
    }
}

void RtfWriter::addPage(const report::Page& page) {
    if (state_->finished) {
        throw std::logic_error("RTF already finished: " + state_->file.string());
    }
    std::string png = detail::pngOfPage(page, state_->dpi, state_->images);
    PixelSize pixels = pixelSize(page, state_->dpi);
    auto& out = state_->out;
    bool sameSize = page.width == state_->lastWidth && page.height == state_->lastHeight;
    if (state_->pages == 0) {
        out << "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
            << "\\paperw" << twips(page.width) << "\\paperh" << twips(page.height)
            << "\\margl0\\margr0\\margt0\\margb0\n";
        writeSection(out, page);
    } else if (sameSize) {
        out << "\\page\n";
    } else {
        // A page of another size (landscape after portrait) starts a section of its own
        // size; the section break is also the page break.
        out << "\\sect";
        writeSection(out, page);
    }
    state_->lastWidth = page.width;
    state_->lastHeight = page.height;
    out << "{\\pict\\pngblip\\picw" << pixels.width << "\\pich" << pixels.height << "\\picwgoal"
        << twips(page.width) << "\\pichgoal" << twips(page.height) << "\n";
    writeHex(out, png);
    out << "}\n";
    if (!out) {
        throw std::runtime_error("cannot write RTF " + state_->file.string());
    }
    ++state_->pages;
}

void RtfWriter::finish() {
    if (state_->finished) {
        return;
    }
    state_->finished = true;
    auto& out = state_->out;
    if (state_->pages == 0) {
        out << "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    }
    out << "\\par\n}\n";
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write RTF " + state_->file.string());
    }
}

int RtfWriter::pageCount() const {
    return state_->pages;
}

void writeRtf(const PageSource& pages, const std::filesystem::path& file, double dpi) {
    RtfWriter writer(file, dpi);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        writer.addPage(pages.at(i));
    }
    writer.finish();
}

}  // namespace qv::kit
