#pragma once

#include "core/model/icon_handle.h"
#include "core/model/shortcut_fields.h"
#include "core/model/slot_table.h"
#include "core/ports/icon_extractor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavilune {

// Whether a Start-menu shortcut to `target` stands for an application that "Applications..."
// offers. Not offered: a shortcut without a target; one to an uninstaller, a file whose
// name, in any case, starts with "uninst" ("Uninstall Foo.exe", "uninst.exe") or is
// "unins" and digits and ".exe" (unins000.exe); one to a document of help or of the web
// (.chm, .hlp, .txt, .pdf, .url, .htm, .html).
bool offers_shortcut_target(std::string_view target);

// The icon number a slot takes from a shortcut's: 0 for one a slot cannot hold.
std::int16_t slot_icon_number(int shortcut_icon_number);

// A button that runs what the shortcut runs, named `name`, with the shortcut's icon; its icon
// itself is for the caller to resolve.
Slot slot_of_shortcut(const std::string& name, const ShortcutFields& shortcut);

// What a shortcut to the slot's button holds: what the button runs, with its icon.
ShortcutFields shortcut_of_slot(const Slot& slot);

// The file name of a shortcut named `name`: with ".lnk", and with "_" for each character a
// Windows file name cannot hold; `fallback` for a name with nothing left to show.
std::string shortcut_file_name(const std::string& name, const std::string& fallback);

// The icon the bar would show for a slot made of the shortcut (resolve_icon).
IconHandle shortcut_icon(IconExtractor& icons, const ShortcutFields& shortcut, const std::string& own_executable);

}  // namespace tavilune
