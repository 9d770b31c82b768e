#pragma once

#include "core/model/icon_handle.h"

#include <string>

namespace tavilune {

// The icon service of the desktop.
class IconExtractor {
public:
    virtual ~IconExtractor() = default;
    // Whether `file` is worth asking for an icon: the desktop's own rule of which files hold
    // or name one.
    virtual bool names_icon_source(const std::string& file) = 0;
    // Icon `icon_number` of `file`, or an empty handle when the file has no such icon
    // (missing, unreadable, of another kind, number out of range).
    virtual IconHandle extract(const std::string& file, int icon_number) = 0;
};

}  // namespace tavilune
