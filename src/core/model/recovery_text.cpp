/*
 * Writes a session's recovery text as the settings text followed by the rows text, and reads it
 * back by splitting at the end of the settings lines. Reading fills a copy and commits the state
 * and the position only when both parts read whole.
 */
#include "core/model/recovery_text.h"

#include "core/model/settings_text.h"

namespace tavilune {

namespace {

// Where the line after the first `count` lines ends with CR LF starts; npos when there
// are fewer lines.
std::size_t after_lines(std::string_view bytes, int count) {
    std::size_t at = 0;
    for (int line = 0; line < count; ++line) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string_view::npos) return std::string_view::npos;
        at = end + 2;
    }
    return at;
}

}  // namespace

std::string recovery_text(const AppState& state, BarPosition position) {
    return settings_text(state, position) + rows_text(state);
}

bool read_recovery_text(std::string_view bytes, AppState& state, BarPosition& position) {
    // The split counts only CR LF line ends, so a text with LF or CR ends finds no split and is
    // refused as a whole.
    const std::size_t rows_start = after_lines(bytes, settings_line_count);
    if (rows_start == std::string_view::npos) return false;
    // Fields the text does not hold keep the caller's current values, since reading starts from a
    // copy of them.
    AppState read = state;
    BarPosition read_position;
    if (read_settings_text(bytes.substr(0, rows_start), read, read_position) != SettingsReading::whole) return false;
    if (read_rows_text(bytes.substr(rows_start), read) != SettingsReading::whole) return false;
    state = std::move(read);
    position = read_position;
    return true;
}

}  // namespace tavilune
