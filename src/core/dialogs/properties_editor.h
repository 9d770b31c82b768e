#pragma once

#include "core/dialogs/windows_browsed_fields.h"
#include "core/dialogs/icon_choice.h"
#include "core/dialogs/store_edited_slot.h"
#include "core/model/icon_handle.h"
#include "core/model/shortcut_fields.h"
#include "core/model/slot_table.h"
#include "core/ports/icon_extractor.h"

#include <cstdint>
#include <string>

namespace tavilune {

// The fields of "Application Property" that take typing.
enum class PropertiesField { name, command, argument, start_in };

// The texts of those fields, as they show them.
struct FieldTexts {
    std::string name;
    std::string command;
    std::string argument;
    std::string start_in;

    bool operator==(const FieldTexts&) const = default;
};

// What "Application Property" edits, apart from its windows: the field texts, the chosen
// icon (a file the fields do not show and its icon number) and the icon the preview shows.
// A front end shows it, hands it the picker's and the chooser's answers with the texts as
// typed so far, and on OK takes the result to store.
class PropertiesEditor {
public:
    // Starts from `loaded`, slot `slot` of the table; an empty slot shows no icon.
    PropertiesEditor(int slot, const Slot& loaded, IconExtractor& icons, std::string own_executable);

    const FieldTexts& texts() const { return texts_; }
    const std::string& icon_file() const { return icon_file_; }
    std::int16_t icon_number() const { return icon_number_; }
    // Nothing while the preview is blank.
    const IconHandle& preview() const { return preview_; }
    // Where typing goes first, over the field's text: the name of a slot that has a command,
    // else the command.
    PropertiesField first_field() const { return first_field_; }

    // The icon picker's answer.
    void pick_icon(const IconChoice& choice);
    // A file chosen by "Browse...", in fields the desktop's rule made of it; a field it does
    // not give ends the filling there, as browsed_fields says.
    void browse(const FieldTexts& typed, const BrowsedFields& browsed);
    // The application "Applications..." took, a shortcut named `name`: it gives every field
    // and the icon, which the preview shows as the bar would show the slot's. An icon number
    // a slot cannot hold is 0.
    void take_shortcut(const std::string& name, const ShortcutFields& shortcut);
    // What OK gives to store.
    EditedSlot ok(const FieldTexts& typed) const;

private:
    int slot_;
    IconExtractor& icons_;
    std::string own_executable_;
    FieldTexts texts_;
    std::string icon_file_;
    std::int16_t icon_number_;
    IconHandle preview_;
    PropertiesField first_field_;
};

}  // namespace tavilune
