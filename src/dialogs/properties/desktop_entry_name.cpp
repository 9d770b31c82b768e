#include "dialogs/properties/desktop_entry_name.h"

#include <fstream>
#include <string_view>

namespace tavilune {

namespace {

// A desktop entry is a few kilobytes; anything far larger is not one worth reading through.
constexpr std::size_t longest_file_read = 1 << 20;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The escapes of a desktop entry's string values. A line end would not survive as a
// single-line field, so \n and \r become blanks.
std::string unescaped(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': result += ' '; break;
        case 'n':
        case 'r': result += ' '; break;
        case 't': result += '\t'; break;
        case '\\': result += '\\'; break;
        default:
            result += '\\';
            result += value[i];
        }
    }
    return result;
}

}  // namespace

bool is_desktop_entry_file(const std::string& file_title) {
    constexpr std::string_view extension = ".desktop";
    return file_title.size() > extension.size() && file_title.ends_with(extension);
}

std::optional<std::string> desktop_entry_name(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    bool in_entry_group = false;
    std::size_t bytes_read = 0;
    std::string line;
    while (bytes_read < longest_file_read && std::getline(file, line)) {
        bytes_read += line.size() + 1;
        if (line.ends_with('\r')) line.pop_back();
        const std::string_view text = trimmed(line);
        if (text.starts_with('[')) {
            if (in_entry_group) break;
            in_entry_group = text == "[Desktop Entry]";
            continue;
        }
        if (!in_entry_group) continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || trimmed(text.substr(0, equals)) != "Name") continue;
        return unescaped(trimmed(text.substr(equals + 1)));
    }
    return std::nullopt;
}

}  // namespace tavilune
