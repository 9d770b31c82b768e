/*
 * Checks the accessible names of the bar and of its buttons. The bar is named by its one-based
 * row. A button is named by its slot's name, else by the last part of its command's path, else by
 * a numbered empty-button label.
 */
#include "core/bar/accessible_names.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(AccessibleNames, TheBarIsNamedAfterItsRow) {
    // The argument is a row offset in slots: offset 90 names row 10, because each row holds ten
    // slots (offset / 10 + 1).
    EXPECT_EQ(bar_name(0), "Tavilune, row 1");
    EXPECT_EQ(bar_name(90), "Tavilune, row 10");
}

// Builds a slot with only its command and name set; every other field keeps Slot's default.
Slot slot_of(const char* command, const char* name) {
    Slot slot;
    slot.command = command;
    slot.name = name;
    return slot;
}

TEST(AccessibleNames, AButtonIsNamedByItsSlotsNameElseItsCommandsFileName) {
    const struct {
        const char* what;
        Slot slot;
        int column;
        const char* name;
    } cases[] = {
        {"a name", slot_of("/usr/bin/xclock", "Digital clock"), 0, "Digital clock"},
        {"a name on an empty slot", slot_of("", "Later"), 0, "Later"},
        {"a program", slot_of("/usr/bin/xclock", ""), 0, "xclock"},
        {"a Windows path", slot_of("C:\\Tools\\calc.exe", ""), 0, "calc.exe"},
        {"a bare command", slot_of("xterm", ""), 0, "xterm"},
        {"a folder with its separator at the end", slot_of("/home/user/", ""), 0, "/home/user/"},
        {"the first empty button", slot_of("", ""), 0, "Empty button 1"},
        {"the last", slot_of("", ""), 9, "Empty button 10"},
    };
    // The column only numbers empty buttons, counting from one. A command that ends in a separator
    // has no last part, so the whole command becomes the name.
    for (const auto& c : cases) EXPECT_EQ(button_name(c.slot, c.column), c.name) << c.what;
}

}  // namespace
}  // namespace tavilune
