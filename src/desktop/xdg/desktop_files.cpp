/*
 * Reads key files and desktop entries from disk, rejecting files above a size cap, and picks the
 * messages locale from the environment so that entry names come out localized.
 */
#include "desktop/xdg/desktop_files.h"

#include "os/posix/file_access.h"

#include <cstdlib>

namespace tavilune {
namespace {

constexpr std::size_t max_key_file_size = 4 * 1024 * 1024;

}  // namespace

std::optional<KeyFile> read_key_file(const std::filesystem::path& path) {
    const auto text = read_file_start(path.string(), max_key_file_size);
    // A file cut short at the cap (not whole) is rejected instead of being parsed in part.
    if (!text || !text->whole) return std::nullopt;
    return parse_key_file(text->bytes);
}

std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file) {
    const auto key_file = read_key_file(file);
    if (!key_file) return std::nullopt;
    return desktop_entry_of(*key_file, messages_locale_from_environment());
}

std::string messages_locale_from_environment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace tavilune
