/*
 * Decides which Start-menu shortcut targets "Applications..." offers and converts between
 * shortcuts and slots. slot_of_shortcut copies every field and narrows the icon number through
 * slot_icon_number, and shortcut_icon resolves with that same narrowed number, so the preview
 * matches the slot that gets stored.
 */
#include "core/dialogs/shortcut_applications.h"

#include "core/icons/ascii_lower_case.h"
#include "core/icons/resolve_icon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>

namespace tavilune {

namespace {

constexpr std::array<std::string_view, 7> document_extensions{".chm", ".hlp", ".txt", ".pdf", ".url", ".htm", ".html"};

bool is_uninstaller(std::string_view file_name) {
    if (file_name.starts_with("uninst")) return true;
    constexpr std::string_view prefix = "unins";
    constexpr std::string_view extension = ".exe";
    if (!file_name.starts_with(prefix) || !file_name.ends_with(extension)) return false;
    // The run between "unins" and ".exe": "unins000.exe" gives "000", while "unins.exe" gives an
    // empty run, which is not an uninstaller.
    const std::string_view number = file_name.substr(prefix.size(), file_name.size() - prefix.size() - extension.size());
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool is_document(std::string_view file_name) {
    return std::any_of(document_extensions.begin(), document_extensions.end(),
                       [&](std::string_view extension) { return file_name.ends_with(extension); });
}

}  // namespace

bool offers_shortcut_target(std::string_view target) {
    // With no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole target is
    // the file name; a target ending in a separator leaves an empty name, which is not offered.
    const std::string file_name = ascii_lower_case(target.substr(target.find_last_of("\\/") + 1));
    return !file_name.empty() && !is_uninstaller(file_name) && !is_document(file_name);
}

std::int16_t slot_icon_number(int shortcut_icon_number) {
    const bool fits = shortcut_icon_number >= std::numeric_limits<std::int16_t>::min() &&
                      shortcut_icon_number <= std::numeric_limits<std::int16_t>::max();
    // 40000 gives 0; -5 fits and stays -5.
    return fits ? static_cast<std::int16_t>(shortcut_icon_number) : std::int16_t{0};
}

Slot slot_of_shortcut(const std::string& name, const ShortcutFields& shortcut) {
    Slot slot;
    slot.name = name;
    slot.command = shortcut.target;
    slot.argument = shortcut.arguments;
    slot.start_in = shortcut.working_folder;
    slot.icon_file = shortcut.icon_file;
    slot.icon_number = slot_icon_number(shortcut.icon_number);
    return slot;
}

ShortcutFields shortcut_of_slot(const Slot& slot) {
    return {slot.command, slot.argument, slot.start_in, slot.icon_file, slot.icon_number};
}

std::string shortcut_file_name(const std::string& name, const std::string& fallback) {
    // Control characters and any of \/:*?"<>| become "_", so "A/B?" gives "A_B_.lnk".
    std::string file = name;
    for (char& c : file)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view(R"(\/:*?"<>|)").find(c) != std::string_view::npos)
            c = '_';
    // Windows drops trailing dots and spaces from a file name.
    while (!file.empty() && (file.back() == '.' || file.back() == ' ')) file.pop_back();
    // A name that trimming leaves empty, or one of only underscores and spaces ("?" becomes "_"),
    // takes `fallback`, which is used as given.
    if (file.find_first_not_of("_ ") == std::string::npos) file = fallback;
    return file + ".lnk";
}

IconHandle shortcut_icon(IconExtractor& icons, const ShortcutFields& shortcut, const std::string& own_executable) {
    return resolve_icon(icons, shortcut.icon_file, shortcut.target, slot_icon_number(shortcut.icon_number),
                        own_executable);
}

}  // namespace tavilune
