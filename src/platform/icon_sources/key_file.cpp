/*
 * Parses a key file line by line into groups of trimmed keys and values.
 */
#include "platform/icon_sources/key_file.h"

#include <fstream>
#include <system_error>

namespace tavilune {
namespace {

constexpr std::uintmax_t max_key_file_size = 4 * 1024 * 1024;

std::string trimmed(const std::string& text) {
    // Carriage returns are trimmed too, so CRLF lines parse the same as LF lines.
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

KeyFile read_key_file(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > max_key_file_size) return {};
    std::ifstream in(path);
    KeyFile file;
    KeyFileGroup* group = nullptr;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        // A group named a second time merges into the first, because file[] returns the group that
        // already exists.
        if (line.front() == '[' && line.back() == ']') {
            group = &file[line.substr(1, line.size() - 2)];
            continue;
        }
        const auto equals = line.find('=');
        // Lines before any group header, and lines without '=', are skipped.
        if (!group || equals == std::string::npos) continue;
        group->emplace(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
    return file;
}

}  // namespace tavilune
