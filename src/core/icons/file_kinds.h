#pragma once

#include <array>
#include <string_view>

namespace tavilune {

// What a file's name says about its kind, compared in ASCII lower case. The one list of
// each kind for icon lookups, the icon picker's file list, launching and browsing.

// Files whose icons the Windows icon readers take out: icons, libraries, programs, bitmaps.
inline constexpr std::array<std::string_view, 4> windows_icon_extensions{".ico", ".dll", ".exe", ".bmp"};

// Image files that stand for themselves as an icon; also the files of an icon theme.
inline constexpr std::array<std::string_view, 4> image_extensions{".png", ".svg", ".svgz", ".xpm"};

inline constexpr std::string_view desktop_entry_extension = ".desktop";

// Whether the last part of `file`'s path has something before `extension`, in any case.
bool has_extension(std::string_view file, std::string_view extension);

// A file name without its extension: the part after the last dot, when that part is 1 to 9
// characters, not all digits, and something precedes the dot ("run.sh" -> "run",
// "python3.11" and ".hidden" stay whole).
std::string_view name_without_extension(std::string_view file_name);

bool is_windows_icon_file(std::string_view file);
bool is_image_file(std::string_view file);
bool is_desktop_entry_file(std::string_view file);

// Whether `command` has the form of a URL, "scheme:...": a letter, then letters, digits,
// '+', '-' or '.', then ':'. A one-letter scheme would be a Windows drive ("C:\..."), which
// names nothing here. Whether a file of that name exists is for the caller to ask.
bool is_url(std::string_view command);

// Whether the name alone says that the file holds or names an icon: an icon, image, program,
// library or desktop entry by its extension.
bool has_icon_source_extension(std::string_view file);

}  // namespace tavilune
