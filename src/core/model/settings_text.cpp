#include "core/model/settings_text.h"

#include "core/model/colour.h"
#include "core/model/number_text.h"
#include "core/model/text_encoding.h"

#include <algorithm>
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
// bar-settings dialog's ranges. Lines after 67 are ignored. A line that does not convert
// costs only its own value, which takes its default.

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

// Reads one value after another; a line that is missing or does not convert gives the
// value's default and marks the reading as salvaged.
class SettingsReader {
public:
    explicit SettingsReader(std::string_view bytes) : lines_(bytes) {}

    void text(std::string& field) {
        auto line = next_line();
        field = line ? std::move(*line) : std::string{};
    }

    void colour_text(std::string& field) {
        auto line = next_line();
        if (line && !parse_colour_text(*line)) salvaged_ = true;
        field = line ? std::move(*line) : std::string{default_bar_color_text};
    }

    template <typename Value, typename Parse>
    void number(Value& field, Value fallback, Parse parse) {
        const auto line = next_line();
        const std::optional<Value> value = line ? parse(*line) : std::nullopt;
        if (line && !value) salvaged_ = true;
        field = value.value_or(fallback);
    }

    void layout_value(std::int16_t& field, std::int16_t fallback, LayoutRange range) {
        number(field, fallback, parse_int16_text);
        field = clamped_to(range, field);
    }

    SettingsReading reading() const {
        if (!any_line_) return SettingsReading::empty;
        return salvaged_ ? SettingsReading::salvaged : SettingsReading::whole;
    }

private:
    std::optional<std::string> next_line() {
        auto line = lines_.next();
        if (line)
            any_line_ = true;
        else
            salvaged_ = true;
        return line;
    }

    LineReader lines_;
    bool any_line_ = false;
    bool salvaged_ = false;
};

void read_slot(SettingsReader& reader, Slot& slot) {
    reader.text(slot.command);
    reader.text(slot.name);
    reader.text(slot.icon_file);
    reader.number(slot.icon_number, std::int16_t{0}, parse_int16_text);
    reader.text(slot.start_in);
    reader.text(slot.argument);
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

SettingsReading read_settings_text(std::string_view bytes, AppState& state, BarPosition& position) {
    SettingsReader reader(bytes);
    for (int k = 0; k < stored_slot_count; ++k) read_slot(reader, state.slot_table[static_cast<std::size_t>(k)]);
    const BarPosition default_position;
    const BarLayout defaults;
    BarLayout& layout = state.layout;
    reader.number(position.bar_left, default_position.bar_left, parse_position_text);
    reader.number(position.bar_top, default_position.bar_top, parse_position_text);
    reader.colour_text(layout.bar_color_text);
    reader.layout_value(layout.button_size, defaults.button_size, button_size_range);
    reader.layout_value(layout.button_spacing, defaults.button_spacing, button_spacing_range);
    reader.layout_value(layout.vertical_border, defaults.vertical_border, vertical_border_range);
    reader.layout_value(layout.horizontal_border, defaults.horizontal_border, horizontal_border_range);
    return reader.reading();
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

SettingsReading read_rows_text(std::string_view bytes, AppState& state) {
    SettingsReader reader(bytes);
    for (int k = stored_slot_count; k < slot_count; ++k) read_slot(reader, state.slot_table[static_cast<std::size_t>(k)]);
    return reader.reading();
}

}  // namespace tavilune
