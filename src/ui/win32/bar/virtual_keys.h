#pragma once

#include "core/bar/key_input.h"
#include "os/win32/windows_api.h"

namespace tavilune {

// The core's key for a virtual-key code: the keypad's digits are the digits, and Enter,
// main or keypad, is the one VK_RETURN.
Key key_of(WPARAM virtual_key);

// A WM_KEYDOWN or WM_SYSKEYDOWN as the bar's keys see it; lParam's bit 30 tells a key
// already down, `held` the modifiers held with it.
KeyPress key_press_of(WPARAM virtual_key, LPARAM flags, Modifiers held);

// The context-menu key and Shift+F10, which the bar leaves to the system to turn into
// WM_CONTEXTMENU, as every window does: the menu, here the properties dialog, then opens once
// the key is handled, and no release of it reaches the dialog.
bool asks_for_context_menu(WPARAM virtual_key, Modifiers held);

// The key press that WM_CONTEXTMENU from the keyboard stands for.
KeyPress context_menu_key_press();

// The modifiers held as the message being handled was sent.
Modifiers held_modifiers();

}  // namespace tavilune
