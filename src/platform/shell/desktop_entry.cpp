// A desktop entry file is UTF-8 text in lines: "# comment", "[Group Name]" and
// "Key=Value" (blanks around '=' allowed). Only the [Desktop Entry] group matters here.
#include "platform/shell/desktop_entry.h"

#include <string_view>

namespace tavilune {
namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The escapes every string value may hold; the Exec quoting rules come after these.
std::string undo_string_escapes(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            result += value[i];
            continue;
        }
        switch (value[i + 1]) {
            case 's': result += ' '; break;
            case 'n': result += '\n'; break;
            case 't': result += '\t'; break;
            case 'r': result += '\r'; break;
            case '\\': result += '\\'; break;
            // An unknown escape is kept whole, backslash included, for the Exec quoting rules to
            // handle. So a literal backslash in a quoted argument needs four in the file: two
            // after this step and one after unquoting.
            default: result += value.substr(i, 2); break;
        }
        ++i;
    }
    return result;
}

bool is_reserved(char c) {
    // Tab and newline are reserved too, so their \t and \n escapes outside quotes make the line
    // malformed.
    static constexpr std::string_view reserved = "\t\n\"'\\><~|&;$*?#()`";
    return reserved.find(c) != std::string_view::npos;
}

bool escapable_in_quotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

bool is_dropped_field_code(char c) {
    static constexpr std::string_view codes = "fFuUdDnNickvm";
    return codes.find(c) != std::string_view::npos;
}

}  // namespace

DesktopEntry parse_desktop_entry(std::string_view text) {
    DesktopEntry entry;
    std::optional<std::string> path;
    std::optional<std::string> terminal;
    bool in_entry_group = false;
    // The text is split at each newline, and the last line need not end with one.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Any header ends the entry group, and only an exact [Desktop Entry] starts it, so
            // keys in every other group are ignored.
            in_entry_group = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!in_entry_group || equals == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, equals));
        const std::string value{trim(line.substr(equals + 1))};
        if (key == "Exec" && !entry.exec) entry.exec = value;
        if (key == "Path" && !path) path = undo_string_escapes(value);
        if (key == "Terminal" && !terminal) terminal = value;
    }
    entry.path = path.value_or("");
    // Anything but exactly true, including a missing key, leaves terminal false.
    entry.terminal = terminal == "true";
    return entry;
}

std::optional<std::vector<std::string>> split_exec_line(std::string_view exec) {
    const std::string line = undo_string_escapes(exec);
    std::vector<std::string> words;
    std::string word;
    // Whether the word holds anything besides field codes; a quoted "" counts.
    bool has_content = false;
    // A run of spaces only finishes words that have no content, which are dropped, so it never
    // yields an empty argument.
    const auto finish_word = [&] {
        if (has_content) words.push_back(std::move(word));
        word.clear();
        has_content = false;
    };
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Field codes are handled before quoting, so inside quotes they are also dropped or turned
        // into %: "--file=%f" gives --file=.
        if (c == '%') {
            if (i + 1 >= line.size()) return std::nullopt;
            const char code = line[++i];
            if (code == '%') {
                word += '%';
                has_content = true;
            } else if (!is_dropped_field_code(code)) {
                return std::nullopt;
            }
        } else if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\') {
                if (i + 1 >= line.size() || !escapable_in_quotes(line[i + 1])) return std::nullopt;
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == ' ') {
            finish_word();
        } else if (c == '"') {
            // A quote can open in the middle of a word and marks content even when empty, so a"b
            // c"d is the single word ab cd, and "" is an empty argument.
            quoted = true;
            has_content = true;
        } else if (is_reserved(c)) {
            return std::nullopt;
        } else {
            word += c;
            has_content = true;
        }
    }
    if (quoted) return std::nullopt;
    finish_word();
    // A line that held only blanks or field codes is refused, and so is one whose first word holds
    // '='.
    if (words.empty() || words.front().find('=') != std::string::npos) return std::nullopt;
    return words;
}

}  // namespace tavilune
