#include "icons/icon_source_name.h"

#include "icons/lower_case.h"
#include "platform/files/desktop_entry.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tavilune {
namespace {

bool ends_with_lower_case(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() && lower_case(std::string_view(text).substr(text.size() - ending.size())) == ending;
}

bool has_icon_extension(const std::string& file) {
    constexpr std::array<std::string_view, 7> endings{".exe", ".dll", ".bmp", ".ico", ".png", ".svg", ".xpm"};
    return std::any_of(endings.begin(), endings.end(),
                       [&](std::string_view ending) { return ends_with_lower_case(file, ending); });
}

}  // namespace

bool names_icon_source(const std::string& file) {
    return has_icon_extension(file) || is_desktop_entry_file(file) || is_executable_without_extension(file);
}

bool is_executable_without_extension(const std::string& file) {
    const std::filesystem::path path(file);
    if (file.empty() || path.has_extension()) return false;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    constexpr auto any_exec = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                              std::filesystem::perms::others_exec;
    return (status.permissions() & any_exec) != std::filesystem::perms::none;
}

}  // namespace tavilune
