/*
 * Splits the text into lines and sorts "Key=Value" lines into the group named by the latest
 * "[Group]" header, keeping values raw. Two helpers then read values back: one undoes string
 * escapes, and one picks the variant of a key that best fits a locale.
 */
#include "core/formats/key_file.h"

#include "core/model/trimmed.h"

#include <algorithm>
#include <vector>

namespace tavilune {

namespace {

// A line's own carriage return, from a file written on Windows, is a blank here too.
constexpr std::string_view blanks = " \t\r";

}  // namespace
KeyFile parse_key_file(std::string_view text) {
    KeyFile file;
    KeyFileGroup* group = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Blanks are trimmed before any test, so an indented "#" or "[" still counts as a comment
        // or header.
        const std::string_view line = trimmed(text.substr(0, end), blanks);
        // A last line without '\n' ends the loop by emptying the text.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const bool well_formed = line.size() > 1 && line.back() == ']';
            // A repeated header reopens the same group, so its keys merge in. A bare "[" or a line
            // not ending in ']' sets no group, and the lines after it are skipped until a good
            // header.
            group = well_formed ? &file[std::string(line.substr(1, line.size() - 2))] : nullptr;
            continue;
        }
        const auto equals = line.find('=');
        if (!group || equals == std::string_view::npos) continue;
        // emplace leaves an existing key alone, which is what makes the first of two equal keys
        // win.
        group->emplace(trimmed(line.substr(0, equals), blanks), trimmed(line.substr(equals + 1), blanks));
    }
    return file;
}

std::string unescaped_string_value(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash as the last character has nothing to escape and is kept as is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': result += ' '; break;
            case 'n': result += '\n'; break;
            case 't': result += '\t'; break;
            case 'r': result += '\r'; break;
            case '\\': result += '\\'; break;
            default:
                result += '\\';
                result += value[i];
        }
    }
    return result;
}

std::optional<std::string> localized_value(const KeyFileGroup& group, const std::string& key,
                                           std::string_view locale) {
    // For "de_AT.UTF-8@euro": at is 11, modifier is "@euro", named is "de_AT", and language is
    // "de".
    const std::size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view{} : locale.substr(at);
    const std::string_view named = locale.substr(0, std::min(locale.find('.'), at));
    const std::size_t underscore = named.find('_');
    const std::string_view language = named.substr(0, underscore);
    std::vector<std::string> keys;
    // The language is empty for an empty locale or one starting with '_', and then only the plain
    // key is tried.
    if (!language.empty() && named != "C" && named != "POSIX") {
        const auto localized = [&](std::string_view name, std::string_view with_modifier) {
            return key + "[" + std::string(name) + std::string(with_modifier) + "]";
        };
        if (underscore != std::string_view::npos) {
            if (!modifier.empty()) keys.push_back(localized(named, modifier));
            keys.push_back(localized(named, ""));
        }
        if (!modifier.empty()) keys.push_back(localized(language, modifier));
        keys.push_back(localized(language, ""));
    }
    keys.push_back(key);
    for (const std::string& each : keys)
        if (const auto found = group.find(each); found != group.end()) return found->second;
    return std::nullopt;
}

}  // namespace tavilune
