#pragma once

#include <optional>
#include <string>

namespace tavilune {

// What decides where the settings live.
struct SettingsPlaceFacts {
    std::string program_folder;  // the running program's folder, ending in a separator
    // An installation put the program there (a marker the installation writes says so): it
    // is shared by every user and never written by the program.
    bool installed = false;
    bool program_folder_holds_settings = false;  // a settings file stands there
    bool program_folder_writable = false;        // this user may create files there
    // The user's own folder for the program's settings, ending in a separator; empty when the
    // system names none.
    std::string user_folder;
    std::optional<std::string> chosen_folder;  // named on the command line
};

struct SettingsPlace {
    std::string folder;  // ending in a separator
    // An older installation's settings file in the program's folder, read as the starting
    // point of a user who has none yet, and never written.
    std::optional<std::string> seed_folder;
};

// A chosen folder wins. An installed program keeps the settings in the user's folder; a
// portable copy beside itself, as long as its folder holds them or may be written, else in
// the user's folder too. Nothing when the settings have no place: an installed program, or
// an unwritable portable one, with no user folder known.
std::optional<SettingsPlace> settings_place(const SettingsPlaceFacts& facts);

}  // namespace tavilune
