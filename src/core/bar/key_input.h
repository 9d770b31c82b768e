#pragma once

#include <cstdint>

namespace tavilune {

// A key as the bar's keyboard handling sees it; each front end translates its own key codes.
// The digits of the main keys and of the keypad are the same keys here.
enum class Key {
    left,
    right,
    tab,  // Shift+Tab, the back tab, is tab with shift held
    home,
    end,
    page_up,
    page_down,
    enter,  // Return and the keypad's Enter
    space,
    menu,  // the context-menu key
    escape,
    f4,
    f10,
    q,
    y,
    z,
    // In order: a digit's key is digit_0 plus the digit.
    digit_0,
    digit_1,
    digit_2,
    digit_3,
    digit_4,
    digit_5,
    digit_6,
    digit_7,
    digit_8,
    digit_9,
    other,
};

// The modifiers held with a key, as a set.
enum class Modifiers : std::uint8_t { none = 0, shift = 1, control = 2, alt = 4 };

constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// A key held down comes again and again: only moves repeat.
enum class KeyRepeat { first, repeated };

struct KeyPress {
    Key key = Key::other;
    Modifiers modifiers = Modifiers::none;
    KeyRepeat repeat = KeyRepeat::first;
};

// Whether the bar had a use for a key; a key it has none for goes on to the window system.
enum class KeyOutcome { used, unused };

}  // namespace tavilune
