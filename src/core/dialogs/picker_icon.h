#pragma once

#include "core/ports/icon_extractor.h"

#include <string>

namespace tavilune {

// Icon `icon_number` of `file`, or else whatever the empty file name gives (maybe nothing).
IconHandle icon_or_fallback(IconExtractor& extractor, const std::string& file, int icon_number);

}  // namespace tavilune
