/*
 * Fills the fields "Browse..." writes for a chosen file on the Linux desktop, and decides where
 * its chooser opens and which kinds it offers. A readable desktop entry is named by its Name=,
 * made one line, and starts in its Path=. Any other file takes its folder, left blank for the
 * system program folders, and its file name without the extension. folder_of serves both the
 * fields and the chooser's start folder.
 */
#include "desktop/xdg/linux_browse.h"

#include "core/dialogs/browse_filters.h"
#include "core/icons/file_kinds.h"
#include "desktop/xdg/desktop_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tavilune {

namespace {

// The chooser's start folder when the command names no existing folder.
constexpr const char* applications_folder = "/usr/share/applications";

// Where installed programs live; nobody means to work in one of these.
constexpr std::array<std::string_view, 6> program_folders{"/usr/bin", "/bin",           "/usr/sbin",
                                                          "/sbin",    "/usr/local/bin", "/usr/games"};

// The folder of a path: the text before its last "/", which for a file in "/" is "/"; the
// empty text for a name without a folder.
std::string folder_of(const std::string& file_name) {
    // For example, "/usr/bin/vi" gives "/usr/bin", "/vi" gives "/", and "vi" gives the empty text.
    const std::size_t slash = file_name.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : file_name.substr(0, slash);
}

std::string title_without_extension(const std::string& file_name) {
    // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole name is kept: "run.sh"
    // and "/opt/run.sh" both reduce to "run.sh" before the extension goes.
    return std::string(name_without_extension(std::string_view(file_name).substr(file_name.rfind('/') + 1)));
}

// Nothing for names that are not desktop entries or entries that cannot be read, so the caller
// treats them as plain files. An entry without Name= is still used, titled by its file name.
std::optional<LinuxBrowsedFields> desktop_entry_fields(const std::string& file_name) {
    if (!is_desktop_entry_file(file_name)) return std::nullopt;
    const auto entry = read_desktop_entry(file_name);
    if (!entry) return std::nullopt;
    return LinuxBrowsedFields{file_name, entry->path,
                        entry->name ? name_on_one_line(*entry->name) : title_without_extension(file_name)};
}

}  // namespace

LinuxBrowsedFields linux_browsed_fields(const std::string& file_name) {
    if (auto fields = desktop_entry_fields(file_name)) return *std::move(fields);
    const std::string folder = folder_of(file_name);
    // An exact text match, so a deeper folder such as "/usr/bin/tools" keeps its folder as
    // start_in.
    const bool in_program_folder =
        std::find(program_folders.begin(), program_folders.end(), folder) != program_folders.end();
    return LinuxBrowsedFields{file_name, in_program_folder ? std::string() : folder, title_without_extension(file_name)};
}

std::vector<FileFilter> browse_filters() {
    std::vector<FileFilter> filters = application_file_filters();
    // The desktop-entry kind is appended after the shared list, so the shared kinds keep their
    // order and come first.
    filters.push_back({"Applications", {"*" + std::string(desktop_entry_extension)}});
    return filters;
}

std::string chooser_start_folder(const std::string& command) {
    const std::string folder = folder_of(command);
    std::error_code error;
    // A command without '/' gives the empty folder. A failing check reports false through `error`,
    // and both lead to the applications folder.
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder;
    return applications_folder;
}

}  // namespace tavilune
