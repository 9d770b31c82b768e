/*
 * Judges files by name alone. has_extension does the case-blind suffix test that the list checks
 * build on, name_without_extension trims a plausible extension, and is_url looks for a scheme
 * prefix.
 */
#include "core/icons/file_kinds.h"

#include "core/model/text_encoding.h"

#include <algorithm>
#include <cctype>

namespace tavilune {
namespace {

template <std::size_t count>
bool has_any_extension(std::string_view file, const std::array<std::string_view, count>& extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view extension) { return has_extension(file, extension); });
}

}  // namespace

bool has_extension(std::string_view file, std::string_view extension) {
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is the title.
    const std::string_view title = file.substr(file.rfind('/') + 1);
    if (title.size() <= extension.size()) return false;
    const std::string_view ending = title.substr(title.size() - extension.size());
    // Only the file's characters are lowered, so extensions must be given in lower case, as the
    // lists give them.
    return std::equal(ending.begin(), ending.end(), extension.begin(), [](char c, char lower) {
        return std::tolower(static_cast<unsigned char>(c)) == static_cast<unsigned char>(lower);
    });
}

std::string_view name_without_extension(std::string_view file_name) {
    constexpr std::size_t longest_extension = 9;
    const std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return file_name;
    const std::string_view extension = file_name.substr(dot + 1);
    // An empty extension counts as all digits, so "name." stays whole; "archive.tar.gz" loses only
    // ".gz".
    const bool all_digits = std::all_of(extension.begin(), extension.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const std::size_t characters = character_count(extension);
    if (characters == 0 || characters > longest_extension || all_digits) return file_name;
    return file_name.substr(0, dot);
}

bool is_windows_icon_file(std::string_view file) { return has_any_extension(file, windows_icon_extensions); }

bool is_image_file(std::string_view file) { return has_any_extension(file, image_extensions); }

bool is_desktop_entry_file(std::string_view file) { return has_extension(file, desktop_entry_extension); }

bool is_url(std::string_view command) {
    const auto colon = command.find(':');
    // A colon at 0 means no scheme and a colon at 1 means a one-letter drive such as C:, and both
    // are refused. In mailto:x the colon is at 6, and m, a, i, l, t, o are all checked.
    if (colon == std::string_view::npos || colon < 2) return false;
    const auto is_scheme_char = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    return std::isalpha(static_cast<unsigned char>(command.front())) &&
           std::all_of(command.begin(), command.begin() + static_cast<std::ptrdiff_t>(colon), is_scheme_char);
}

bool has_icon_source_extension(std::string_view file) {
    return is_windows_icon_file(file) || is_image_file(file) || is_desktop_entry_file(file);
}

}  // namespace tavilune
