// Reads any bytes as the companion file of rows 2 to 10. Whatever was read, whole or
// salvaged, must write back to a text that reads the same and writes the same again.
#include "core/model/settings_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AppState state;
    if (read_rows_text(bytes, state) == SettingsReading::empty) return 0;

    const std::string written = rows_text(state);
    AppState again;
    if (read_rows_text(written, again) != SettingsReading::whole) std::abort();
    if (rows_text(again) != written) std::abort();
    return 0;
}
