// Reads any bytes as a recovery file. It is taken whole or not at all: what was taken must
// write back to a text that reads the same and writes the same again, and what was refused
// must leave the state untouched.
#include "core/model/recovery_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AppState state;
    state.slot_table[42].command = "untouched";
    BarPosition position{7, 9};
    if (!read_recovery_text(bytes, state, position)) {
        if (state.slot_table[42].command != "untouched" || position.bar_left != 7 || position.bar_top != 9) std::abort();
        return 0;
    }
    const std::string written = recovery_text(state, position);
    AppState again;
    BarPosition again_position;
    if (!read_recovery_text(written, again, again_position)) std::abort();
    if (recovery_text(again, again_position) != written) std::abort();
    return 0;
}
