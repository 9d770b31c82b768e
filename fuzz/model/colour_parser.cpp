// Parses any bytes as a colour text; whatever converts is a valid colour whose decimal
// text converts back to it.
#include "core/model/colour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto colour = parse_colour_text(text);
    if (!colour) return 0;
    const bool valid = *colour <= 0xFFFFFF ||
                       (is_system_colour(*colour) && system_colour_index(*colour) <= last_system_colour);
    if (!valid) std::abort();
    if (parse_colour_text(colour_decimal_text(*colour)) != colour) std::abort();
    return 0;
}
