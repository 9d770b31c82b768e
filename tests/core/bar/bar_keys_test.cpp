/*
 * Checks the bar's key bindings. command_for gives a command only when both the key code and the
 * whole modifier set match a binding. key_text names each command's keys, and no two entries in
 * bar_keys share a stroke.
 */
#include "core/bar/bar_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavilune {
namespace {

// modifiers() can combine flags in a constant expression, so the modifier sets the cases use are
// constants.
constexpr KeyModifiers control = modifiers(KeyModifier::control);
constexpr KeyModifiers control_shift = modifiers(KeyModifier::control, KeyModifier::shift);

TEST(BarKeys, EachStrokeGivesItsCommandOnlyWithExactlyItsModifiers) {
    const struct {
        const char* what;
        KeyStroke stroke;
        std::optional<BarCommand> command;
    } cases[] = {
        {"Ctrl+Z", {'Z', control}, BarCommand::undo},
        {"Ctrl+Shift+Z", {'Z', control_shift}, BarCommand::redo},
        {"Z alone", {'Z', 0}, std::nullopt},
        {"Shift+Z", {'Z', modifiers(KeyModifier::shift)}, std::nullopt},
        {"Ctrl+Alt+Z", {'Z', modifiers(KeyModifier::control, KeyModifier::alt)}, std::nullopt},
        {"Ctrl+Y", {'Y', control}, std::nullopt},
        {"lower-case z is no key code", {'z', control}, std::nullopt},
    };
    // Ctrl+Alt+Z is not undo because the modifiers must match exactly. Key codes are upper-case
    // letters, so 'z' matches nothing.
    for (const auto& c : cases) EXPECT_EQ(command_for(c.stroke), c.command) << c.what;
}

TEST(BarKeys, EveryCommandIsNamedAsTheUserPressesIt) {
    EXPECT_STREQ(key_text(BarCommand::undo), "Ctrl+Z");
    EXPECT_STREQ(key_text(BarCommand::redo), "Ctrl+Shift+Z");
}

// Compares every pair once. Two entries clash when both key and held match, and the failure names
// both by their text.
TEST(BarKeys, NoStrokeIsBoundTwice) {
    for (std::size_t i = 0; i < bar_keys.size(); ++i)
        for (std::size_t j = i + 1; j < bar_keys.size(); ++j)
            EXPECT_FALSE(bar_keys[i].stroke.key == bar_keys[j].stroke.key && bar_keys[i].stroke.held == bar_keys[j].stroke.held)
                << bar_keys[i].text << " and " << bar_keys[j].text;
}

}  // namespace
}  // namespace tavilune
