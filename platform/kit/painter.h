#pragma once
// Draws a page's display list with cairo; shared by the PDF, PNG, RTF and HTML outputs.

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "platform/runtime/report/page.h"

namespace qv::kit::detail {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Decoded pictures of one output, by file name, so that a logo on every page of a long
// printout is read once (and a PDF holds it once). A picture that cannot be read is
// remembered as missing and prints as nothing.
class ImageCache {
  public:
    cairo_surface_t* get(const std::string& file);

  private:
    static constexpr std::size_t kMaxEntries = 64;
    std::map<std::string, SurfacePtr> images_;
};

// Draws a page onto a context whose user space is the page's own: thousandths of an inch
// from the top left corner. Throws when cairo reports an error on the context.
void paintPage(cairo_t* context, const report::Page& page, ImageCache& images);

// The PNG bytes of a page at a resolution, its pictures taken from the cache.
std::string pngOfPage(const report::Page& page, double dpi, ImageCache& images);

}  // namespace qv::kit::detail
