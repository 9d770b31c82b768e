#pragma once

#include "core/ports/choosers.h"

#include <vector>

namespace tavilune {

// The kinds of file "Browse..." offers, "All Files" first: the patterns name the files of
// the desktop the program came from ("*.*" is every file).
inline std::vector<FileFilter> application_file_filters() {
    std::vector<FileFilter> filters{{"All Files", {"*.*"}}};
    for (const char* extension : {"exe", "lnk", "pif", "bat", "txt", "doc", "bmp", "wav", "avi", "jpg", "ico"}) {
        const std::string pattern = std::string("*.") + extension;
        filters.push_back({pattern, {pattern}});
    }
    return filters;
}

}  // namespace tavilune
