#pragma once
// Writes printout pages into a PDF file, one page at a time, so that memory stays flat
// however many pages a printout has; pages may be added as a report finishes them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kit/page_source.h"
#include "platform/runtime/report/page.h"

namespace qv::kit {

class PdfWriter {
  public:
    // Writes a document that takes the file's name (replacing what is there) when finished;
    // until then it is written beside it under a temporary name. Throws std::runtime_error
    // when the folder cannot be written. The texts of `lateControl` (a use name, case ignored;
    // none when empty) print what finish() is given: each page draws one shared form in
    // their place, written last.
    explicit PdfWriter(const std::filesystem::path& file, std::string lateControl = {});
    // A document not finished is dropped: nothing is left at its name or beside it.
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Adds a page; each page keeps its own size (portrait and landscape mix freely). A page
    // without a size (or larger than 200 inches) is refused with std::invalid_argument and
    // leaves the document as it was.
    void addPage(const report::Page& page);
    // The same for a page the caller no longer needs: it is handed to a worker, not copied.
    void addPage(report::Page&& page);

    // The name the finished document takes instead, in the same folder.
    void setFile(const std::filesystem::path& file);
    // Completes the document, the late control's texts printing `lateText`, and gives it its
    // name; throws std::runtime_error when it could not be written (and then leaves nothing).
    // A document without pages gets one blank A4 page, so that the file is still a valid PDF.
    void finish(std::string_view lateText = {});

    int pageCount() const;
    const std::filesystem::path& file() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes every page of a source into a PDF file; on an error nothing is written at the file's
// name and the error is passed on.
void writePdf(const PageSource& pages, const std::filesystem::path& file);

}  // namespace qv::kit
