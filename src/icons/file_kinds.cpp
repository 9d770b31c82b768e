/*
 * Tells file kinds by the ending of a path's last part, compared case-insensitively against tables
 * of lower-case extensions; the table-based checks succeed when any entry matches.
 */
#include "icons/file_kinds.h"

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
    // When there is no '/', rfind gives npos and npos + 1 wraps to 0, so the whole text is the
    // title: "/a/B.ICO" gives "B.ICO", "x.png" stays "x.png".
    const std::string_view title = file.substr(file.rfind('/') + 1);
    // The title must be longer than the extension, so a name that is nothing but the extension
    // never matches.
    if (title.size() <= extension.size()) return false;
    const std::string_view ending = title.substr(title.size() - extension.size());
    // Only the file's characters are lowered, so a table entry must itself be lower case to match.
    return std::equal(ending.begin(), ending.end(), extension.begin(), [](char c, char lower) {
        return std::tolower(static_cast<unsigned char>(c)) == static_cast<unsigned char>(lower);
    });
}

bool is_windows_icon_file(std::string_view file) { return has_any_extension(file, windows_icon_extensions); }

bool is_image_file(std::string_view file) { return has_any_extension(file, image_extensions); }

bool is_desktop_entry_file(std::string_view file) { return has_extension(file, desktop_entry_extension); }

}  // namespace tavilune
