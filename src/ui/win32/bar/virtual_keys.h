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

// The modifiers held as the message being handled was sent.
Modifiers held_modifiers();

}  // namespace tavilune
