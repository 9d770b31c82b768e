#include "model/settings_text.h"

#include "model/number_text.h"
#include "model/text_encoding.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

// The settings file is a fixed sequence of 67 lines; a value is known only by its line
// number. No header, sections, keys or comments.
//
//   lines 6k+1 ... 6k+6, for slot k = 0 ... 9:
//       command, name, icon_file, icon_number, start_in, argument
//   61  bar_left, twips          62  bar_top, twips
//   63  bar colour text, kept as written ("&H8000000F", "-2147483633", ...)
//   64  button_size   65  button_spacing   66  vertical_border   67  horizontal_border
//
// Texts are the whole line, blanks included. icon_number and lines 64 ... 67 are 16-bit
// integers; 61 and 62 are decimal numbers. Written in UTF-8 with CR LF after every line.
// Read with CR LF, LF or CR line ends, a last line without one, a leading byte order mark
// skipped, and a line that is not UTF-8 taken as Windows-1252 (files of the Windows
// version). Numbers may have blanks around them; layout values are clamped into the
// bar-settings dialog's ranges. Lines after 67 are ignored.

namespace tavilune {

namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view line_end = "\r\n";

class LineReader {
public:
    // Editors may put byte order marks before the first line; they are not part of the command.
    explicit LineReader(std::string_view bytes) : rest_(bytes) {
        while (rest_.substr(0, utf8_byte_order_mark.size()) == utf8_byte_order_mark)
            rest_.remove_prefix(utf8_byte_order_mark.size());
    }

    std::optional<std::string> next() {
        if (rest_.empty()) return std::nullopt;
        const auto end = rest_.find_first_of("\r\n");
        const std::string_view line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
        }
        return line_as_utf8(line);
    }

private:
    std::string_view rest_;
};

// Reads one value after another; after the first failure every further read fails.
class SettingsReader {
public:
    explicit SettingsReader(std::string_view bytes) : lines_(bytes) {}

    bool text(std::string& field) {
        auto line = next_line();
        if (!line) return false;
        field = std::move(*line);
        return true;
    }

    bool int16(std::int16_t& field) {
        const auto line = next_line();
        const auto value = line ? parse_int16_text(*line) : std::nullopt;
        if (!value) return fail();
        field = *value;
        return true;
    }

    bool layout_value(std::int16_t& field, LayoutRange range) {
        if (!int16(field)) return false;
        field = clamped_to(range, field);
        return true;
    }

    bool position(float& field) {
        const auto line = next_line();
        const auto value = line ? parse_position_text(*line) : std::nullopt;
        if (!value) return fail();
        field = *value;
        return true;
    }

private:
    std::optional<std::string> next_line() {
        if (failed_) return std::nullopt;
        auto line = lines_.next();
        if (!line) fail();
        return line;
    }

    bool fail() {
        failed_ = true;
        return false;
    }

    LineReader lines_;
    bool failed_ = false;
};

bool read_slot(SettingsReader& reader, Slot& slot) {
    return reader.text(slot.command) && reader.text(slot.name) && reader.text(slot.icon_file) &&
           reader.int16(slot.icon_number) && reader.text(slot.start_in) && reader.text(slot.argument);
}

// A text never holds a line end; should one slip in, it must not shift every later line.
void append_text_line(std::string& out, std::string_view text) {
    const auto start = out.size();
    out += text;
    std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                    [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out += line_end;
}

void append_slot(std::string& out, const Slot& slot) {
    append_text_line(out, slot.command);
    append_text_line(out, slot.name);
    append_text_line(out, slot.icon_file);
    append_text_line(out, int16_text(slot.icon_number));
    append_text_line(out, slot.start_in);
    append_text_line(out, slot.argument);
}

}  // namespace

SettingsSource read_settings_text(std::string_view bytes, AppState& state, BarPosition& position) {
    SettingsReader reader(bytes);
    for (int k = 0; k < stored_slot_count; ++k)
        if (!read_slot(reader, state.slot_table[static_cast<std::size_t>(k)])) return SettingsSource::defaults;
    BarLayout& layout = state.layout;
    const bool complete = reader.position(position.bar_left) && reader.position(position.bar_top) &&
                          reader.text(layout.bar_color_text) &&
                          reader.layout_value(layout.button_size, button_size_range) &&
                          reader.layout_value(layout.button_spacing, button_spacing_range) &&
                          reader.layout_value(layout.vertical_border, vertical_border_range) &&
                          reader.layout_value(layout.horizontal_border, horizontal_border_range);
    return complete ? SettingsSource::file : SettingsSource::defaults;
}

std::string settings_text(const AppState& state, BarPosition position) {
    std::string out;
    for (int k = 0; k < stored_slot_count; ++k) append_slot(out, state.slot_table[static_cast<std::size_t>(k)]);
    const BarLayout& layout = state.layout;
    append_text_line(out, position_text(position.bar_left));
    append_text_line(out, position_text(position.bar_top));
    append_text_line(out, layout.bar_color_text);
    append_text_line(out, int16_text(layout.button_size));
    append_text_line(out, int16_text(layout.button_spacing));
    append_text_line(out, int16_text(layout.vertical_border));
    append_text_line(out, int16_text(layout.horizontal_border));
    return out;
}

std::string rows_text(const AppState& state) {
    std::string out;
    for (int k = stored_slot_count; k < slot_count; ++k) append_slot(out, state.slot_table[static_cast<std::size_t>(k)]);
    return out;
}

bool read_rows_text(std::string_view bytes, AppState& state) {
    SettingsReader reader(bytes);
    std::array<Slot, slot_count - stored_slot_count> rows;
    for (Slot& slot : rows)
        if (!read_slot(reader, slot)) return false;
    std::move(rows.begin(), rows.end(), state.slot_table.begin() + stored_slot_count);
    return true;
}

}  // namespace tavilune
