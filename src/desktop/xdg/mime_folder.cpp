#include "desktop/xdg/mime_folder.h"

#include "core/formats/mime_cache.h"
#include "os/posix/file_access.h"

#include <system_error>

namespace tavilune {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t largest_types_list = 1024 * 1024;
// The toolkit parses a package of this size in about a tenth of a second, even one made of
// nothing but the patterns it handles slowest; 200,000 types take it minutes.
constexpr std::uintmax_t largest_packages = 256 * 1024;

const char* const cache_name = "mime.cache";
const char* const types_name = "types";
const char* const packages_name = "packages";

bool has_sound_cache(const fs::path& cache) {
    // Read as a plain file only: opening a pipe would wait for a writer.
    const auto bytes = read_file_start(cache.string(), largest_mime_cache);
    if (!bytes || !bytes->whole) return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->bytes.data());
    return is_sound_mime_cache(ByteView({data, bytes->bytes.size()}));
}

bool is_absent_or_small_file(const fs::path& file, std::uintmax_t limit) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) return true;
    return fs::is_regular_file(status) && fs::file_size(file, error) <= limit && !error;
}

bool has_small_plain_packages(const fs::path& packages) {
    std::error_code error;
    std::uintmax_t total = 0;
    // A folder that cannot be listed is not read either.
    for (fs::directory_iterator entry(packages, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unknown;
        const fs::file_status status = fs::status(entry->path(), unknown);
        if (!fs::exists(status) || fs::is_directory(status)) continue;
        if (!fs::is_regular_file(status)) return false;
        total += fs::file_size(entry->path(), unknown);
        if (unknown || total > largest_packages) return false;
    }
    return true;
}

}  // namespace

bool is_safe_mime_folder(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(fs::status(folder / cache_name, error))) return has_small_plain_packages(folder / packages_name);
    return has_sound_cache(folder / cache_name) && is_absent_or_small_file(folder / types_name, largest_types_list);
}

std::vector<fs::path> mime_folder_files(const fs::path& folder) {
    return {folder, folder / cache_name, folder / types_name, folder / packages_name};
}

}  // namespace tavilune
