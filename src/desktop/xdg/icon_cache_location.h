#pragma once

#include "desktop/xdg/desktop_search.h"

#include <string>

namespace tavilune {

// $XDG_CACHE_HOME/tavilune/, or ~/.cache/tavilune/ when XDG_CACHE_HOME is unset or not an
// absolute path; empty (no cache) when neither names an absolute folder.
std::string icon_cache_folder();

// The cache file in `folder` for the icons made in `context`: "icons-" and a checksum of the
// context. Copies of the program of other builds or settings keep files of their own beside
// it, so that starting one does not rewrite the other's. Empty when `folder` is.
std::string icon_cache_file(const std::string& folder, const std::string& context);

// What every cached icon was made under, as one text: the icon side, the folders and themes
// searched, the file type databases, the toolkit (and its version) that drew the images and
// told the types, and the build of the program whose own executable is `own_executable`
// (its size and modification time, which a copy keeps).
std::string icon_cache_context(const DesktopSearch& search, int icon_side, const std::string& toolkit,
                               const std::string& own_executable);

}  // namespace tavilune
