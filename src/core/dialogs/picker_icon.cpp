/*
 * Asks the extractor for the icon, then on an empty handle retries with an empty file name and
 * icon 0.
 */
#include "core/dialogs/picker_icon.h"

namespace tavilune {

IconHandle icon_or_fallback(IconExtractor& extractor, const std::string& file, int icon_number) {
    if (IconHandle icon = extractor.extract(file, icon_number)) return icon;
    return extractor.extract("", 0);
}

}  // namespace tavilune
