#pragma once

#include "core/model/shortcut_fields.h"

#include <string>
#include <vector>

namespace tavilune {

// An application of the Start menu: the shortcut's file name without ".lnk", and what it holds.
struct StartMenuApplication {
    std::string name;
    ShortcutFields shortcut;
};

// The shortcuts of the user's and of all users' Start-menu Programs folders and their
// subfolders that offers_shortcut_target keeps, in no particular order. A shortcut that
// read_shortcut cannot read and a folder that cannot be read are left out.
std::vector<StartMenuApplication> start_menu_applications();

}  // namespace tavilune
