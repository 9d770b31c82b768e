/*
 * Lists the applications a menu would show. It walks the application folders for desktop entries
 * and keeps one file per desktop file ID. It then drops entries that are not applications, are
 * hidden, have no name, are not meant for the current desktops, or whose TryExec program is
 * absent. The result comes out sorted by ID, because the entries are held in a map.
 */
#include "desktop/xdg/installed_applications.h"

#include "core/formats/desktop_entry.h"
#include "core/icons/file_kinds.h"
#include "desktop/xdg/desktop_files.h"
#include "os/posix/launch_context.h"
#include "os/posix/program_file.h"
#include "os/posix/program_lookup.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace tavilune {
namespace {

// "kde/app.desktop" under the folder is "kde-app.desktop".
std::string desktop_file_id(const std::filesystem::path& relative) {
    std::string id = relative.generic_string();
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

bool shown_on(const DesktopEntry& entry, const std::vector<std::string>& current_desktops) {
    const auto named_in = [&](const std::vector<std::string>& desktops) {
        return std::any_of(current_desktops.begin(), current_desktops.end(), [&](const std::string& desktop) {
            return std::find(desktops.begin(), desktops.end(), desktop) != desktops.end();
        });
    };
    // With OnlyShowIn set, at least one current desktop must be named in it, so no current
    // desktops hides such an entry; NotShowIn then hides the entry if any current desktop is named
    // there.
    if (!entry.only_show_in.empty() && !named_in(entry.only_show_in)) return false;
    return !named_in(entry.not_show_in);
}

bool installed(const std::string& try_exec, const Environment& environment) {
    if (try_exec.empty()) return true;
    // A TryExec with a slash is checked as a path; a bare name is searched on the PATH of the
    // launch environment, and a failed lookup counts as not installed.
    if (try_exec.find('/') != std::string::npos) return is_program_file(try_exec);
    std::error_code unreadable;
    return find_on_path(try_exec, environment, unreadable).has_value();
}

// Every desktop entry by its ID, the earliest folder's for each.
std::map<std::string, std::filesystem::path> entries_by_id(const std::vector<std::filesystem::path>& dirs) {
    std::map<std::string, std::filesystem::path> entries;
    for (const auto& dir : dirs) {
        std::error_code error;
        // An unreadable folder, or an error during the walk, stops only that folder's walk.
        for (std::filesystem::recursive_directory_iterator entry(dir, error), end; !error && entry != end;
             entry.increment(error)) {
            const auto& path = entry->path();
            if (!is_desktop_entry_file(path.native())) continue;
            // emplace never replaces an existing key, so for each ID the entry of the earliest
            // folder wins over later ones.
            entries.emplace(desktop_file_id(path.lexically_relative(dir)), path);
        }
    }
    return entries;
}

}  // namespace

std::vector<InstalledApplication> installed_applications(const std::vector<std::filesystem::path>& application_dirs,
                                                         std::string_view messages_locale,
                                                         const std::vector<std::string>& current_desktops) {
    std::vector<InstalledApplication> applications;
    const Environment environment = current_launch_context().environment;
    for (const auto& [id, file] : entries_by_id(application_dirs)) {
        const auto key_file = read_key_file(file);
        if (!key_file) continue;
        const DesktopEntry entry = desktop_entry_of(*key_file, messages_locale);
        if (entry.type != "Application" || entry.hidden || entry.no_display || !entry.name || entry.name->empty())
            continue;
        if (!shown_on(entry, current_desktops) || !installed(entry.try_exec, environment)) continue;
        applications.push_back({name_on_one_line(*entry.name), file});
    }
    return applications;
}

std::vector<std::string> current_desktops_from_environment() {
    std::vector<std::string> desktops;
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    std::istringstream list(value ? value : "");
    // XDG_CURRENT_DESKTOP is a colon-separated list; empty items are dropped.
    for (std::string desktop; std::getline(list, desktop, ':');)
        if (!desktop.empty()) desktops.push_back(desktop);
    return desktops;
}

}  // namespace tavilune
