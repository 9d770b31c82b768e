/*
 * Maps installed applications' programs to their icon names. The first icon_for call walks every
 * application folder, parses each desktop entry file, and records the first word of its Exec line
 * against its Icon value. Later calls only look the program up, first by its full path and then by
 * its file name.
 */
#include "platform/icon_sources/application_icons.h"

#include "icons/file_kinds.h"
#include "platform/files/desktop_entry.h"

#include <algorithm>
#include <system_error>

namespace tavilune {
namespace {

constexpr int max_folder_depth = 4;

std::vector<std::filesystem::path> desktop_files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(dir, std::filesystem::directory_options::skip_permission_denied,
                                                        error);
    for (const std::filesystem::recursive_directory_iterator end; !error && entry != end; entry.increment(error)) {
        // A folder at depth 4 is listed but not entered, so files are found at most four levels
        // below dir.
        if (entry.depth() >= max_folder_depth) entry.disable_recursion_pending();
        if (is_desktop_entry_file(entry->path().native())) files.push_back(entry->path());
    }
    // Sorting fixes the order, and emplace keeps the first entry for a program, so the first file
    // by path wins.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> exec_program(const DesktopEntry& entry) {
    if (!entry.exec) return std::nullopt;
    const auto words = split_exec_line(*entry.exec);
    if (!words) return std::nullopt;
    // A successful split always has at least one word, and that word is the program.
    return words->front();
}

}  // namespace

ApplicationIcons::ApplicationIcons(std::vector<std::filesystem::path> application_dirs)
    : dirs_(std::move(application_dirs)) {}

std::optional<std::string> ApplicationIcons::icon_for(const std::filesystem::path& program) {
    read_entries();
    for (const std::string& key : {program.string(), program.filename().string()})
        if (const auto found = icon_by_program_.find(key); found != icon_by_program_.end()) return found->second;
    return std::nullopt;
}

void ApplicationIcons::read_entries() {
    if (read_) return;
    read_ = true;
    for (const auto& dir : dirs_)
        for (const auto& file : desktop_files(dir)) {
            const auto entry = read_desktop_entry(file);
            if (!entry || entry->icon.empty()) continue;
            if (const auto program = exec_program(*entry)) icon_by_program_.emplace(*program, entry->icon);
        }
}

}  // namespace tavilune
