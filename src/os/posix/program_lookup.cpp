#include "os/posix/program_lookup.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

std::string search_path() {
    if (const char* path = std::getenv("PATH")) return path;
    std::string fallback(confstr(_CS_PATH, nullptr, 0), '\0');
    if (fallback.empty()) return "/usr/bin:/bin";
    confstr(_CS_PATH, fallback.data(), fallback.size());
    fallback.pop_back();
    return fallback;
}

}  // namespace

bool is_executable_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> find_on_path(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const std::string directories = search_path();
    std::string_view rest = directories;
    while (true) {
        const auto colon = rest.find(':');
        const std::string_view directory = rest.substr(0, colon);
        if (!directory.empty()) {
            std::string candidate{directory};
            candidate += '/';
            candidate += name;
            if (is_executable_file(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

std::string absolute_path(const std::string& path) {
    if (path.starts_with('/')) return path;
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) return path;
    std::string result = current;
    std::free(current);
    if (!result.ends_with('/')) result += '/';
    return result + path;
}

}  // namespace tavilune
