#include "core/session/instance_key.h"

#include <algorithm>
#include <cstdio>

namespace tavilune {

std::string key_path(std::string_view resolved, const PathRules& rules) {
    const char separator = rules.separators.front();
    // The root's separators ("/", or the "\\" of a network path) stay; the names follow.
    const std::size_t names_start = std::min(resolved.find_first_not_of(rules.separators), resolved.size());
    std::string path(names_start, separator);
    for (std::size_t start = names_start; start < resolved.size();) {
        const std::size_t end = std::min(resolved.find_first_of(rules.separators, start), resolved.size());
        if (end > start) {
            if (path.size() > names_start) path += separator;
            path += resolved.substr(start, end - start);
        }
        start = end + 1;
    }
    return rules.lower_case ? rules.lower_case(path) : path;
}

std::uint64_t instance_key(std::string_view resolved, const PathRules& rules) {
    // FNV-1a: the same on every system, and plenty to tell a user's folders apart.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : key_path(resolved, rules)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string key_text(std::uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

}  // namespace tavilune
