#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune {

// A freedesktop key file (index.theme, .desktop): "[Group]" headers, "Key=Value" lines with
// blanks around '=' allowed, "#" comments. Values are kept as written. A key given twice is
// an error in the format; the first one counts, as the desktop does. Localized keys such as
// "Name[de]" are keys of their own. Keys before the first header or after a malformed one
// belong to no group and are passed over.
using KeyFileGroup = std::map<std::string, std::string>;
using KeyFile = std::map<std::string, KeyFileGroup>;

KeyFile parse_key_file(std::string_view text);

// A string value with its escapes \s \n \t \r \\ undone; any other backslash stays.
std::string unescaped_string_value(std::string_view value);

// The value of `key` as written for the messages locale `locale` ("de_AT.UTF-8@euro", as
// LC_MESSAGES gives it): the first of key[de_AT@euro], key[de_AT], key[de@euro], key[de]
// and key that the group has. The locales "C" and "POSIX", and the empty one, take key.
std::optional<std::string> localized_value(const KeyFileGroup& group, const std::string& key,
                                           std::string_view locale);

}  // namespace tavilune
