#pragma once
// An RTF document of printout pages: one picture per page (the page drawn as a PNG and
// embedded with \pngblip), a page break between pages, paper the size of the page and no
// margins, so that each picture fills its sheet (a page of another size than the one before
// starts a new section of its size). Pages are written as they come, so
// memory stays flat however many pages there are.

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/kit/page_source.h"
#include "platform/kit/png_renderer.h"
#include "platform/runtime/report/page.h"

namespace qv::kit {

class RtfWriter {
  public:
    // Creates (or replaces) the file; throws std::runtime_error when it cannot be written.
    explicit RtfWriter(const std::filesystem::path& file, double dpi = kDefaultPictureDpi);
    ~RtfWriter();
    RtfWriter(const RtfWriter&) = delete;
    RtfWriter& operator=(const RtfWriter&) = delete;

    void addPage(const report::Page& page);
    // Completes the document; throws std::runtime_error when it could not be written.
    void finish();

    int pageCount() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes every page of a source into an RTF document.
void writeRtf(const PageSource& pages, const std::filesystem::path& file,
              double dpi = kDefaultPictureDpi);

}  // namespace qv::kit
