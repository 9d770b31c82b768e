#pragma once

#include "desktop/xdg/desktop_search.h"

#include <string>

namespace tavilune {

// $XDG_CACHE_HOME/tavilune/icons.cache, or ~/.cache/tavilune/icons.cache when
// XDG_CACHE_HOME is unset or not an absolute path; empty (no cache) when neither names an
// absolute folder.
std::string icon_cache_file();

// What every cached icon was made under, as one text: the icon side, the folders and themes
// searched, the toolkit (and its version) that drew the images, and the build of the program
// whose own executable is `own_executable` (its size and modification time, which a copy
// keeps).
std::string icon_cache_context(const DesktopSearch& search, int icon_side, const std::string& toolkit,
                               const std::string& own_executable);

}  // namespace tavilune
