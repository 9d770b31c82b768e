#pragma once

#include "model/icon_handle.h"

#include <filesystem>

namespace tavilune {

// A .png, .svg(z) or .xpm file fitted to 32 x 32 with its transparency; vector images are
// drawn at 32 x 32 directly.
IconHandle image_file_icon(const std::filesystem::path& file);

}  // namespace tavilune
