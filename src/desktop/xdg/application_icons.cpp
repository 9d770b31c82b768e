/*
 * Maps programs to the icon names their desktop entries give. The first icon_for call walks each
 * application folder once, reading each desktop entry file and filing its Icon value under the
 * first word of its Exec line; later calls only look the program up. Every call hands back the
 * whole list of folders and entries read, so a caller keeping icons can tell when one must be made
 * again.
 */
#include "desktop/xdg/application_icons.h"

#include "core/icons/file_kinds.h"
#include "desktop/xdg/desktop_files.h"

#include <algorithm>
#include <system_error>

namespace tavilune {
namespace {

// An entry at this depth is still checked as a file, but a folder there is not entered.
constexpr int max_folder_depth = 4;

// The entries under `dir`; adds the folders listed to `consulted`.
std::vector<std::filesystem::path> desktop_files(const std::filesystem::path& dir, ConsultedFiles& consulted) {
    std::vector<std::filesystem::path> files;
    consulted.push_back(dir);
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(dir, std::filesystem::directory_options::skip_permission_denied,
                                                        error);
    // An error opening or stepping the iterator ends the walk, keeping the files found so far.
    for (const std::filesystem::recursive_directory_iterator end; !error && entry != end; entry.increment(error)) {
        if (entry.depth() >= max_folder_depth)
            entry.disable_recursion_pending();
        else if (std::error_code kind_error; entry->is_directory(kind_error))
            consulted.push_back(entry->path());
        if (is_desktop_entry_file(entry->path().native())) files.push_back(entry->path());
    }
    // Sorted paths fix which entry is read first, and so which one wins a program at the emplace
    // below.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> exec_program(const DesktopEntry& entry) {
    if (!entry.exec) return std::nullopt;
    const auto words = split_exec_line(*entry.exec);
    if (!words) return std::nullopt;
    return words->front();
}

}  // namespace

ApplicationIcons::ApplicationIcons(std::vector<std::filesystem::path> application_dirs)
    : dirs_(std::move(application_dirs)) {}

std::optional<std::string> ApplicationIcons::icon_for(const std::filesystem::path& program,
                                                      ConsultedFiles& consulted) {
    read_entries();
    consulted.insert(consulted.end(), consulted_.begin(), consulted_.end());
    // The full path is tried before the bare file name, so /usr/bin/foo finds an entry with
    // Exec=/usr/bin/foo before one with Exec=foo.
    for (const std::string& key : {program.string(), program.filename().string()})
        if (const auto found = icon_by_program_.find(key); found != icon_by_program_.end()) return found->second;
    return std::nullopt;
}

void ApplicationIcons::read_entries() {
    if (read_) return;
    read_ = true;
    for (const auto& dir : dirs_)
        for (const auto& file : desktop_files(dir, consulted_)) {
            consulted_.push_back(file);
            const auto entry = read_desktop_entry(file);
            if (!entry || entry->icon.empty()) continue;
            // emplace keeps the first entry read for a program, across folders in the order given.
            if (const auto program = exec_program(*entry)) icon_by_program_.emplace(*program, entry->icon);
        }
}

}  // namespace tavilune
