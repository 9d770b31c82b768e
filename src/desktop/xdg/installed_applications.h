#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// An application that the desktop's menus offer.
struct InstalledApplication {
    std::string name;             // Name=, for the messages locale, on one line
    std::filesystem::path entry;  // its desktop entry

    bool operator==(const InstalledApplication&) const = default;
};

// The applications of the desktop entries in `application_dirs` and their subfolders, one
// per desktop file ID ("kde/app.desktop" is "kde-app.desktop"): the entry in the earliest
// folder stands for its ID, a hidden one too. Left out are entries of another Type= than
// Application, Hidden= or NoDisplay= ones, those that OnlyShowIn=/NotShowIn= keep from all
// of `current_desktops`, those whose TryExec= is no program (is_program_file, a bare name
// looked up on PATH), and those without a Name=. In no particular order.
std::vector<InstalledApplication> installed_applications(const std::vector<std::filesystem::path>& application_dirs,
                                                         std::string_view messages_locale,
                                                         const std::vector<std::string>& current_desktops);

// The desktops of XDG_CURRENT_DESKTOP ("ubuntu:GNOME" names two); none when it is unset.
std::vector<std::string> current_desktops_from_environment();

}  // namespace tavilune
