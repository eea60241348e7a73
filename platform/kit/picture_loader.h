#pragma once
// Reads picture files for pages: PNG, JPEG and Windows BMP, told apart by their first bytes
// (not by the name), into cairo surfaces.

#include <cairo.h>

#include <string>

namespace qv::kit::detail {

// The picture as a new surface (the caller destroys it), or nullptr when the file is missing,
// of another kind (GIF, metafiles) or damaged.
cairo_surface_t* loadPicture(const std::string& file);

}  // namespace qv::kit::detail
