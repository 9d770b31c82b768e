/*
 * Reads desktop entry files through the key-file reader, and any missing file, group or key reads
 * as an empty string. desktop_entry_icon gives one file's Icon value, and exec_program takes the
 * program from an Exec value. On the first icon_for call, ApplicationIcons builds a map from each
 * Exec program to its Icon over every .desktop file under its folders.
 */
#include "platform/icon_sources/desktop_entry.h"

#include "platform/icon_sources/key_file.h"

#include <algorithm>
#include <system_error>

namespace tavilune {
namespace {

constexpr int max_folder_depth = 4;

KeyFileGroup entry_group(const std::filesystem::path& file) {
    KeyFile key_file = read_key_file(file);
    const auto group = key_file.find("Desktop Entry");
    // A file without a [Desktop Entry] group reads as an empty group, so every later lookup in it
    // gives "".
    return group == key_file.end() ? KeyFileGroup{} : group->second;
}

std::string value(const KeyFileGroup& group, const std::string& key) {
    const auto found = group.find(key);
    return found == group.end() ? "" : found->second;
}

std::vector<std::filesystem::path> desktop_files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(dir, std::filesystem::directory_options::skip_permission_denied,
                                                        error);
    for (const std::filesystem::recursive_directory_iterator end; !error && entry != end; entry.increment(error)) {
        if (entry.depth() >= max_folder_depth) entry.disable_recursion_pending();
        if (entry->path().extension() == ".desktop") files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string desktop_entry_icon(const std::filesystem::path& file) { return value(entry_group(file), "Icon"); }

std::string exec_program(const std::string& exec) {
    // Only spaces separate words, and no escapes are undone. A quoted program runs to the next
    // quote, or to the end when no quote closes it: `  "My App" --x` gives My App, and `firefox
    // %u` gives firefox.
    const auto begin = exec.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    if (exec[begin] == '"') {
        const auto end = exec.find('"', begin + 1);
        return exec.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
    }
    const auto end = exec.find(' ', begin);
    return exec.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

ApplicationIcons::ApplicationIcons(std::vector<std::filesystem::path> application_dirs)
    : dirs_(std::move(application_dirs)) {}

std::optional<std::string> ApplicationIcons::icon_for(const std::filesystem::path& program) {
    read_entries();
    // The full path is tried before the file name, so for /usr/bin/foo an entry naming
    // /usr/bin/foo wins over one naming foo.
    for (const std::string& key : {program.string(), program.filename().string()})
        if (const auto found = icon_by_program_.find(key); found != icon_by_program_.end()) return found->second;
    return std::nullopt;
}

void ApplicationIcons::read_entries() {
    if (read_) return;
    read_ = true;
    for (const auto& dir : dirs_)
        for (const auto& file : desktop_files(dir)) {
            const KeyFileGroup entry = entry_group(file);
            const std::string program = exec_program(value(entry, "Exec"));
            const std::string icon = value(entry, "Icon");
            // Entries without a program or an icon are skipped, and emplace keeps the first file's
            // icon for a program.
            if (!program.empty() && !icon.empty()) icon_by_program_.emplace(program, icon);
        }
}

}  // namespace tavilune
