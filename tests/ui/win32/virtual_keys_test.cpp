/*
 * Tests the Win32 key translation for the bar. key_of maps virtual-key codes to the bar's Key
 * values, and key_press_of adds the repeat flag and the held modifiers. asks_for_context_menu
 * decides which keys are left to the system. context_menu_key_press is the press that comes back
 * when the system raises the menu.
 */
#include "ui/win32/bar/virtual_keys.h"

#include "core/bar/bar_keyboard.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(VirtualKeys, EachKeyOfTheBarsTableHasItsVirtualKey) {
    // The top-row and keypad digit ranges are both tested at their ends and one past them, so an
    // off-by-one at either bound fails.
    const struct {
        WPARAM virtual_key;
        Key key;
    } cases[] = {
        {VK_LEFT, Key::left},
        {VK_RIGHT, Key::right},
        {VK_TAB, Key::tab},
        {VK_HOME, Key::home},
        {VK_END, Key::end},
        {VK_PRIOR, Key::page_up},
        {VK_NEXT, Key::page_down},
        {VK_RETURN, Key::enter},
        {VK_SPACE, Key::space},
        {VK_APPS, Key::menu},
        {VK_ESCAPE, Key::escape},
        {VK_F4, Key::f4},
        {VK_F10, Key::f10},
        {'Q', Key::q},
        {'Y', Key::y},
        {'Z', Key::z},
        {'0', Key::digit_0},
        {'1', Key::digit_1},
        {'9', Key::digit_9},
        {VK_NUMPAD0, Key::digit_0},
        {VK_NUMPAD5, Key::digit_5},
        {VK_NUMPAD9, Key::digit_9},
        // Neighbours of the ranges, and keys the bar has no use for.
        {'0' - 1, Key::other},
        {'9' + 1, Key::other},
        {VK_NUMPAD0 - 1, Key::other},
        {VK_NUMPAD9 + 1, Key::other},  // VK_MULTIPLY
        {'A', Key::other},
        {'q', Key::other},  // VK_F2: virtual keys of letters are capitals
        {VK_UP, Key::other},
        {VK_F9, Key::other},
        {VK_SHIFT, Key::other},
        {VK_CONTROL, Key::other},
        {VK_MENU, Key::other},
        {0xFFFF, Key::other},
    };
    // The virtual key is printed with each failure, since the table runs all cases in one test.
    for (const auto& c : cases) EXPECT_EQ(key_of(c.virtual_key), c.key) << "virtual key " << c.virtual_key;
}

// Only bit 30 (0x40000000) decides a repeat. The scan code, extended bit, context bit and repeat
// count in the other bits leave it at first, as 0x011C0001 shows. 0x6000000F has bit 30 set, so it
// is a repeat.
TEST(VirtualKeys, BitThirtyOfTheFlagsMarksARepeatAndTheModifiersPassThrough) {
    const struct {
        LPARAM flags;
        KeyRepeat repeat;
    } cases[] = {
        {0x00000001, KeyRepeat::first},
        {0x001C0001, KeyRepeat::first},   // Return's scan code
        {0x011C0001, KeyRepeat::first},   // the keypad's Enter: extended
        {0x20000001, KeyRepeat::first},   // Alt held: context code
        {0x40000001, KeyRepeat::repeated},
        {0x6000000F, KeyRepeat::repeated},
    };
    // The same held modifiers go into every case and must come back unchanged, whatever the flags
    // say.
    const Modifiers held = Modifiers::control | Modifiers::shift;
    for (const auto& c : cases) {
        const KeyPress press = key_press_of('Z', c.flags, held);
        EXPECT_EQ(press.key, Key::z);
        EXPECT_EQ(press.modifiers, held);
        EXPECT_EQ(press.repeat, c.repeat) << "flags " << std::hex << c.flags;
    }
}

// Only Apps alone and Shift+F10 exactly are left to the system; adding Control to either makes it
// an ordinary key.
TEST(VirtualKeys, TheContextMenuKeysAreLeftToTheSystemAndComeBackAsTheMenuKey) {
    const struct {
        WPARAM virtual_key;
        Modifiers held;
        bool left_to_the_system;
    } cases[] = {
        {VK_APPS, Modifiers::none, true},
        {VK_F10, Modifiers::shift, true},
        {VK_F10, Modifiers::none, false},
        {VK_F10, Modifiers::shift | Modifiers::control, false},
        {VK_APPS, Modifiers::control, false},
        {VK_RETURN, Modifiers::shift, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asks_for_context_menu(c.virtual_key, c.held), c.left_to_the_system) << "virtual key " << c.virtual_key;
    // The press that returns from the system must act as Shift+F10 does, and that action must
    // exist, so an empty result on both sides cannot pass.
    EXPECT_EQ(key_action(context_menu_key_press()), key_action({Key::f10, Modifiers::shift, KeyRepeat::first}));
    EXPECT_TRUE(key_action(context_menu_key_press()).has_value());
}

}  // namespace
}  // namespace tavilune
