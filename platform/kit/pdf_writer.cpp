#include "platform/kit/pdf_writer.h"

#include <cairo-pdf.h>

#include <stdexcept>
#include <string>

#include "platform/kit/painter.h"

namespace qv::kit {
namespace {

// PDF user space is in points; pages are in thousandths of an inch.
constexpr double kPointsPerUnit = 72.0 / 1000.0;
// PDF pages may be at most 200 inches on a side.
constexpr std::int32_t kMaxSide = 200000;

void check(cairo_status_t status, const std::filesystem::path& file) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write PDF " + file.string() + ": " +
                                 cairo_status_to_string(status));
    }
}

}  // namespace

struct PdfWriter::State {
    std::filesystem::path file;
    detail::SurfacePtr surface;
    detail::ImageCache images;
    int pages = 0;
    bool finished = false;
};

PdfWriter::PdfWriter(const std::filesystem::path& file) : state_(std::make_unique<State>()) {
    state_->file = file;
    report::Page a4;
    state_->surface.reset(cairo_pdf_surface_create(file.c_str(), a4.width * kPointsPerUnit,
                                                   a4.height * kPointsPerUnit));
    check(cairo_surface_status(state_->surface.get()), file);
    cairo_pdf_surface_set_metadata(state_->surface.get(), CAIRO_PDF_METADATA_CREATOR, "quorvane");
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::addPage(const report::Page& page) {
    if (state_->finished) {
        throw std::logic_error("PDF already finished: " + state_->file.string());
    }
    // A page without a size would put the whole document into an error state.
    if (page.width <= 0 || page.height <= 0 || page.width > kMaxSide || page.height > kMaxSide) {
        throw std::invalid_argument("page size out of range: " + std::to_string(page.width) +
                                    " x " + std::to_string(page.height));
    }
    cairo_surface_t* surface = state_->surface.get();
    cairo_pdf_surface_set_size(surface, page.width * kPointsPerUnit, page.height * kPointsPerUnit);
    detail::ContextPtr context(cairo_create(surface));
    cairo_scale(context.get(), kPointsPerUnit, kPointsPerUnit);
    detail::paintPage(context.get(), page, state_->images);
    cairo_show_page(context.get());
    check(cairo_status(context.get()), state_->file);
    ++state_->pages;
}

void PdfWriter::finish() {
    if (state_->finished) {
        return;
    }
    if (state_->pages == 0) {
        addPage(report::Page{});
    }
    state_->finished = true;
    cairo_surface_finish(state_->surface.get());
    check(cairo_surface_status(state_->surface.get()), state_->file);
}

int PdfWriter::pageCount() const {
    return state_->pages;
}

const std::filesystem::path& PdfWriter::file() const {
    return state_->file;
}

void writePdf(const PageSource& pages, const std::filesystem::path& file) {
    try {
        PdfWriter writer(file);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            writer.addPage(pages.at(i));
        }
        writer.finish();
    } catch (...) {
        // No half-written document is left behind to be taken for a good one.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw;
    }
}

}  // namespace qv::kit
