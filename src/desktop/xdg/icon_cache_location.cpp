/*
 * Places the icon cache under the XDG cache folder and names its file by a CRC-32 of a text that
 * lists everything the icons were made from, so a change in any of those inputs selects a
 * different file.
 */
#include "desktop/xdg/icon_cache_location.h"

#include "os/posix/posix_file_stamp.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tavilune {
namespace {

std::filesystem::path absolute_environment_path(const char* name) {
    const char* value = std::getenv(name);
    const std::filesystem::path path(value ? value : "");
    // A relative or unset value gives an empty path, which the callers treat as not set.
    return path.is_absolute() ? path : std::filesystem::path();
}

void add_line(std::string& text, const std::string& line) { text += line + '\n'; }

}  // namespace

std::string icon_cache_folder() {
    std::filesystem::path cache_home = absolute_environment_path("XDG_CACHE_HOME");
    if (cache_home.empty()) {
        const std::filesystem::path home = absolute_environment_path("HOME");
        if (home.empty()) return {};
        cache_home = home / ".cache";
    }
    // The trailing slash lets icon_cache_file append the file name by plain concatenation.
    return (cache_home / "tavilune").string() + "/";
}

std::string icon_cache_file(const std::string& folder, const std::string& context) {
    if (folder.empty()) return {};
    const auto* bytes = reinterpret_cast<const Bytef*>(context.data());
    // This is zlib's CRC-32 started from its initial value. Its 32 bits fill exactly eight hex
    // digits, so the name "icons-%08lx.cache" is 20 characters and fits the 32-byte buffer.
    const uLong checksum = crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(context.size()));
    char name[32];
    std::snprintf(name, sizeof name, "icons-%08lx.cache", checksum);
    return folder + name;
}

std::string icon_cache_context(const DesktopSearch& search, int icon_side, const std::string& toolkit,
                               const std::string& own_executable) {
    std::string context;
    add_line(context, "side " + std::to_string(icon_side));
    for (const auto& dir : search.icon_dirs) add_line(context, "icons " + dir.string());
    for (const auto& dir : search.pixmap_dirs) add_line(context, "pixmaps " + dir.string());
    for (const auto& dir : search.application_dirs) add_line(context, "applications " + dir.string());
    for (const auto& theme : search.themes) add_line(context, "theme " + theme);
    for (const auto& dir : search.mime_dirs) add_line(context, "mime " + dir.string());
    add_line(context, "toolkit " + toolkit);
    // A missing or unreadable executable gives a default stamp, so the context is still built.
    const FileStamp program = stamp_of(own_executable).value_or(FileStamp{});
    add_line(context, "program " + std::to_string(program.size) + " " + std::to_string(program.modified_ns));
    return context;
}

}  // namespace tavilune
