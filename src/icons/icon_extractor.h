#pragma once

#include "model/icon_handle.h"

#include <string>

namespace tavilune {

// The icon service: icon `icon_number` of `file`, or an empty handle when the file has no
// such icon (missing, unreadable, of another kind, number out of range).
class IconExtractor {
public:
    virtual ~IconExtractor() = default;
    virtual IconHandle extract(const std::string& file, int icon_number) = 0;
};

}  // namespace tavilune
