#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavilune {

// How a system writes the path of a folder.
struct PathRules {
    std::string_view separators;  // every separator it takes; the first is the one it writes
    // Its own lower case where names are the same whatever their case; null where case tells
    // them apart.
    std::string (*lower_case)(std::string_view) = nullptr;
};

// The path that stands for a settings folder: its names joined by one separator, none at the
// end, in lower case where the system ignores case. `resolved` is the folder's absolute path
// without "." or ".." names, its deepest existing part as the system resolves it (links and
// short names followed, in the system's own spelling), the rest, not made yet, as named.
std::string key_path(std::string_view resolved, const PathRules& rules);

// One bar per settings folder: every start looks for the running bar by this key, the same
// before the first save makes the folder and after.
std::uint64_t instance_key(std::string_view resolved, const PathRules& rules);

// The key as 16 hexadecimal digits, for the names of the system's objects.
std::string key_text(std::uint64_t key);

}  // namespace tavilune
