#pragma once

#include "core/model/icon_handle.h"

#include <filesystem>

namespace tavilune {

// A .png, .svg(z) or .xpm file fitted to `side` x `side` pixels with its transparency, larger
// images scaled down smoothly; vector images are drawn at that size directly. A broken PNG
// gives nothing, without a word on standard error.
IconHandle image_file_icon(const std::filesystem::path& file, int side);

}  // namespace tavilune
