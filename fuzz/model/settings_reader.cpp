// Reads any bytes as a settings file. Whatever was read, whole or salvaged, must write
// back to a text that reads the same and writes the same again.
#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "core/model/settings_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AppState state;
    BarPosition position;
    if (read_settings_text(bytes, state, position) == SettingsReading::empty) return 0;

    const std::string written = settings_text(state, position);
    AppState again;
    BarPosition again_position;
    if (read_settings_text(written, again, again_position) == SettingsReading::empty) std::abort();
    if (settings_text(again, again_position) != written) std::abort();

    // What start-up does next with the values read.
    (void)parse_colour_text(state.layout.bar_color_text);
    const TwipSize window = bar_window_size(state.layout);
    if (window.width <= 0 || window.height <= 0 || window.width > 17040 || window.height > 7020) std::abort();
    return 0;
}
