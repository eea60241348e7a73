#pragma once
// HTML documents of printout pages: one picture per page, in page order. The pages are drawn
// as PNG files next to the document (or supplied by the caller, e.g. as "cid:" parts of an
// e-mail), and the document shows each at its printed size. Texts are not positioned as
// HTML text: a page picture looks the same in every browser and mail program.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/page_source.h"
#include "platform/kit/png_renderer.h"
#include "platform/runtime/report/page.h"

namespace qv::kit {

struct HtmlOptions {
    std::string title;                   // the document's title (UTF-8)
    std::int32_t background = 0xFFFFFF;  // Windows colour behind the pages
};

// One page's picture as the document refers to it.
struct PagePicture {
    std::string source;         // the image's address as written into src
    std::int32_t width = 8268;  // page size, thousandths of an inch
    std::int32_t height = 11693;
};

// An HTML document showing the given pictures, one per page (an e-mail body, for one).
std::string htmlOfPictures(const std::vector<PagePicture>& pictures,
                           const HtmlOptions& options = {});

// Writes an HTML document showing the given pictures, one per page.
// Throws std::runtime_error when the file cannot be written.
void writeHtmlOfPictures(const std::filesystem::path& file,
                         const std::vector<PagePicture>& pictures, const HtmlOptions& options = {});

// Writes an HTML document and its page pictures page by page: page n is drawn into
// `picturePrefix` + n + ".png" (n from 1) in the document's folder and shown from there.
class HtmlWriter {
  public:
    HtmlWriter(const std::filesystem::path& file, std::string picturePrefix,
               HtmlOptions options = {}, double dpi = kDefaultPictureDpi);
    ~HtmlWriter();
    HtmlWriter(const HtmlWriter&) = delete;
    HtmlWriter& operator=(const HtmlWriter&) = delete;

    // Draws the page's picture and adds it; returns the picture's path.
    std::filesystem::path addPage(const report::Page& page);
    void finish();

    const std::vector<std::filesystem::path>& pictures() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes every page of a source as a picture and an HTML document showing them; returns the
// pictures' paths.
std::vector<std::filesystem::path> writeHtml(const PageSource& pages,
                                             const std::filesystem::path& file,
                                             const std::string& picturePrefix,
                                             const HtmlOptions& options = {},
                                             double dpi = kDefaultPictureDpi);

}  // namespace qv::kit
