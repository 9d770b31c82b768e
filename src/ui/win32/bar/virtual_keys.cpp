/*
 * Turns Win32 virtual-key codes and key-message flags into the core's key presses, and reads the
 * modifiers with GetKeyState, which gives their state as of the message being handled. key_of maps
 * the named keys one by one, folds the main-row and keypad digits into the same digit keys, and
 * leaves everything else as Key::other.
 */
#include "ui/win32/bar/virtual_keys.h"

namespace tavilune {

namespace {

// Relies on Key's digit enumerators running in order from digit_0; key_of passes only 0 to 9.
Key digit(WPARAM number) { return static_cast<Key>(static_cast<int>(Key::digit_0) + static_cast<int>(number)); }

// The high bit of GetKeyState's result means the key is down.
bool is_down(int virtual_key) { return (::GetKeyState(virtual_key) & 0x8000) != 0; }

}  // namespace

Key key_of(WPARAM virtual_key) {
    switch (virtual_key) {
    case VK_LEFT: return Key::left;
    case VK_RIGHT: return Key::right;
    case VK_TAB: return Key::tab;
    case VK_HOME: return Key::home;
    case VK_END: return Key::end;
    case VK_PRIOR: return Key::page_up;
    case VK_NEXT: return Key::page_down;
    case VK_RETURN: return Key::enter;
    case VK_SPACE: return Key::space;
    case VK_APPS: return Key::menu;
    case VK_ESCAPE: return Key::escape;
    case VK_F4: return Key::f4;
    case VK_F10: return Key::f10;
    case 'Q': return Key::q;
    case 'Y': return Key::y;
    case 'Z': return Key::z;
    default: break;
    }
    // The main-row digits' codes are the characters '0' to '9'; VK_NUMPAD7 minus VK_NUMPAD0 gives
    // 7, so keypad 7 is digit_7 as well.
    if ('0' <= virtual_key && virtual_key <= '9') return digit(virtual_key - '0');
    if (VK_NUMPAD0 <= virtual_key && virtual_key <= VK_NUMPAD9) return digit(virtual_key - VK_NUMPAD0);
    return Key::other;
}

KeyPress key_press_of(WPARAM virtual_key, LPARAM flags, Modifiers held) {
    // Bit 30 is set when the key was already down before this message, as it is for auto-repeat.
    const bool already_down = (flags & (LPARAM{1} << 30)) != 0;
    return {key_of(virtual_key), held, already_down ? KeyRepeat::repeated : KeyRepeat::first};
}

bool asks_for_context_menu(WPARAM virtual_key, Modifiers held) {
    // Only these exact modifier sets count: Shift with the menu key, or Ctrl+Shift+F10, does not
    // ask for the menu.
    return (virtual_key == VK_APPS && held == Modifiers::none) || (virtual_key == VK_F10 && held == Modifiers::shift);
}

KeyPress context_menu_key_press() { return {Key::menu, Modifiers::none, KeyRepeat::first}; }

Modifiers held_modifiers() {
    Modifiers held = Modifiers::none;
    if (is_down(VK_SHIFT)) held = held | Modifiers::shift;
    if (is_down(VK_CONTROL)) held = held | Modifiers::control;
    if (is_down(VK_MENU)) held = held | Modifiers::alt;
    return held;
}

}  // namespace tavilune
