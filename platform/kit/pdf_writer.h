#pragma once
// Writes printout pages into a PDF file, one page at a time, so that memory stays flat
// however many pages a printout has.

#include <filesystem>
#include <memory>

#include "platform/kit/page_source.h"
#include "platform/runtime/report/page.h"

namespace qv::kit {

class PdfWriter {
  public:
    // Creates (or replaces) the file; throws std::runtime_error when it cannot be written.
    explicit PdfWriter(const std::filesystem::path& file);
    ~PdfWriter();  // finishes the file when finish() was not called, without reporting errors
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Adds a page; each page keeps its own size (portrait and landscape mix freely). A page
    // without a size (or larger than 200 inches) is refused with std::invalid_argument and
    // leaves the document as it was.
    void addPage(const report::Page& page);
    // The same for a page the caller no longer needs: it is handed to a worker, not copied.
    void addPage(report::Page&& page);

    // Completes the file; throws std::runtime_error when it could not be written. A document
    // without pages gets one blank A4 page, so that the file is still a valid PDF.
    void finish();

    int pageCount() const;
    const std::filesystem::path& file() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes every page of a source into a PDF file; on an error the file is removed and the
// error passed on.
void writePdf(const PageSource& pages, const std::filesystem::path& file);

}  // namespace qv::kit
