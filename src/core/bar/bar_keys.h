#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tavilune {

// What a key does on the bar.
enum class BarCommand { undo, redo };

// Modifier keys held with a key, as a sum of these.
enum class KeyModifier : std::uint8_t { none = 0, shift = 1, control = 2, alt = 4 };
using KeyModifiers = std::uint8_t;

constexpr KeyModifiers modifiers(KeyModifier a, KeyModifier b = KeyModifier::none) {
    return static_cast<KeyModifiers>(static_cast<KeyModifiers>(a) | static_cast<KeyModifiers>(b));
}

// A key pressed on the bar. A letter key is its capital letter, as both Qt and Win32
// number it.
struct KeyStroke {
    std::uint32_t key = 0;
    KeyModifiers held = 0;
};

struct KeyBinding {
    KeyStroke stroke;
    BarCommand command;
    const char* text;  // how the bar names the key to the user
};

inline constexpr std::array<KeyBinding, 2> bar_keys{{
    {{'Z', modifiers(KeyModifier::control)}, BarCommand::undo, "Ctrl+Z"},
    {{'Z', modifiers(KeyModifier::control, KeyModifier::shift)}, BarCommand::redo, "Ctrl+Shift+Z"},
}};

// The command of a key stroke, exactly as the table has it: other modifiers held make it
// no command.
std::optional<BarCommand> command_for(KeyStroke stroke);

// The key that gives `command`, as the user reads it.
const char* key_text(BarCommand command);

}  // namespace tavilune
