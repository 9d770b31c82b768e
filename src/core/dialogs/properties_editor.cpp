/*
 * Holds the properties dialog's texts, chosen icon and preview between the front end's calls.
 * pick_icon, browse and take_shortcut each rewrite part of that state, and ok reads the icon from
 * it but the texts from what the caller passes.
 */
#include "core/dialogs/properties_editor.h"

#include "core/dialogs/picker_icon.h"
#include "core/dialogs/shortcut_applications.h"
#include "core/icons/resolve_icon.h"

#include <utility>

namespace tavilune {

PropertiesEditor::PropertiesEditor(int slot, const Slot& loaded, IconExtractor& icons, std::string own_executable)
    : slot_(slot),
      icons_(icons),
      own_executable_(std::move(own_executable)),
      texts_{loaded.name, loaded.command, loaded.argument, loaded.start_in},
      icon_file_(loaded.icon_file),
      icon_number_(loaded.icon_number),
      first_field_(is_empty(loaded) ? PropertiesField::command : PropertiesField::name) {
    // Only a filled slot gets a preview, resolved as the bar resolves a slot's icon; an empty one
    // leaves preview_ blank.
    if (!is_empty(loaded))
        preview_ = resolve_icon(icons_, loaded.icon_file, loaded.command, loaded.icon_number, own_executable_);
}

void PropertiesEditor::pick_icon(const IconChoice& choice) {
    icon_file_ = choice.file;
    icon_number_ = choice.icon_number;
    preview_ = icon_or_fallback(icons_, choice.file, choice.icon_number);
}

// The command and the dropped icon file come first; the icon changes only once every field
// is filled.
void PropertiesEditor::browse(const FieldTexts& typed, const BrowsedFields& browsed) {
    texts_ = typed;
    texts_.command = browsed.command;
    // The icon file is emptied even when a later field is missing and the handler stops early.
    icon_file_.clear();
    if (!browsed.start_in) return;
    texts_.start_in = *browsed.start_in;
    if (!browsed.name) return;
    texts_.name = *browsed.name;
    // Only a complete fill resets the icon: the preview is resolved from the command alone, with
    // icon 0.
    preview_ = resolve_icon(icons_, "", browsed.command, 0, own_executable_);
    icon_number_ = 0;
}

void PropertiesEditor::take_shortcut(const std::string& name, const ShortcutFields& shortcut) {
    const Slot taken = slot_of_shortcut(name, shortcut);
    texts_ = FieldTexts{taken.name, taken.command, taken.argument, taken.start_in};
    icon_file_ = taken.icon_file;
    icon_number_ = taken.icon_number;
    preview_ = shortcut_icon(icons_, shortcut, own_executable_);
}

EditedSlot PropertiesEditor::ok(const FieldTexts& typed) const {
    // EditedFields takes icon file, name, command, start-in and argument, an order unlike
    // FieldTexts'.
    return EditedSlot{slot_, EditedFields{icon_file_, typed.name, typed.command, typed.start_in, typed.argument},
                      icon_number_};
}

}  // namespace tavilune
