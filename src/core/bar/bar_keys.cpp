/*
 * Looks up the undo and redo table in bar_keys.h by an exact key and modifier match, and names a
 * command's key; a command without a row gives empty text.
 */
#include "core/bar/bar_keys.h"

namespace tavilune {

std::optional<BarCommand> command_for(KeyStroke stroke) {
    for (const KeyBinding& binding : bar_keys)
        if (binding.stroke.key == stroke.key && binding.stroke.held == stroke.held) return binding.command;
    return std::nullopt;
}

const char* key_text(BarCommand command) {
    for (const KeyBinding& binding : bar_keys)
        if (binding.command == command) return binding.text;
    return "";
}

}  // namespace tavilune
