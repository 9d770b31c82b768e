/*
 * Searches PATH, taken from a given environment rather than the process's own, for an executable
 * program named by a bare name. It also joins a relative path to a directory.
 */
#include "os/posix/program_lookup.h"

#include "os/posix/program_file.h"

#include <unistd.h>

#include <string_view>

namespace tavilune {
namespace {

std::string search_path(const Environment& environment) {
    if (auto path = variable_value(environment, "PATH")) return *path;
    // With no buffer, confstr returns the size the value needs, counting the terminating null, or
    // 0 when there is no value.
    std::string fallback(confstr(_CS_PATH, nullptr, 0), '\0');
    if (fallback.empty()) return "/usr/bin:/bin";
    confstr(_CS_PATH, fallback.data(), fallback.size());
    // Drops the terminating null that confstr wrote into the last byte.
    fallback.pop_back();
    return fallback;
}

}  // namespace

std::optional<std::string> find_on_path(const std::string& name, const Environment& environment,
                                        std::error_code& unreadable) {
    unreadable.clear();
    // A name with '/' is a path already, and an empty name names nothing.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const std::string directories = search_path(environment);
    std::string_view rest = directories;
    while (true) {
        const auto colon = rest.find(':');
        // When no colon is left, colon is npos and the whole rest is the last entry.
        const std::string_view directory = rest.substr(0, colon);
        if (!directory.empty()) {
            std::string candidate{directory};
            candidate += '/';
            candidate += name;
            std::error_code candidate_unreadable;
            if (is_program_file(candidate, candidate_unreadable)) {
                // A program that is found clears any earlier read error, so the error only reports
                // a search that failed.
                unreadable.clear();
                return candidate;
            }
            // Only the first read error is kept. For "a::b" the empty middle entry is skipped, and
            // errors from a and b give a's error.
            if (!unreadable) unreadable = candidate_unreadable;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

std::string absolute_path(const std::string& path, const std::string& directory) {
    // For example, ("bin/x", "/home/u") gives "/home/u/bin/x".
    if (path.starts_with('/') || directory.empty()) return path;
    return directory.ends_with('/') ? directory + path : directory + '/' + path;
}

}  // namespace tavilune
