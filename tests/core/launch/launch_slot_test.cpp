/*
 * Tests launch_slot against a strict mock shell, so any shell call a test does not expect fails
 * it. Each test fills one slot through configured, calls launch_slot with that index, and checks
 * the shell calls that follow. An empty command gives a beep. Otherwise the shell opens the
 * command, argument and start-in, with a change of directory first when start-in is set.
 */
#include "core/launch/launch_slot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using ::testing::_;
using ::testing::InSequence;

class MockShell : public Shell {
public:
    MOCK_METHOD(void, beep, (), (override));
    MOCK_METHOD(void, change_directory, (const std::string& path), (override));
    MOCK_METHOD(void, open, (const std::string& command, const std::string& argument, const std::string& start_in),
                (override));
};

Slot configured(const std::string& command, const std::string& start_in = "", const std::string& argument = "") {
    Slot slot;
    slot.command = command;
    slot.start_in = start_in;
    slot.argument = argument;
    return slot;
}

class LaunchSlotTest : public ::testing::Test {
protected:
    // Indexes state.slot_table directly, so a test writes the very slot launch_slot reads.
    Slot& slot(int index) { return state.slot_table[static_cast<std::size_t>(index)]; }
    AppState state;
    ::testing::StrictMock<MockShell> shell;
};

TEST_F(LaunchSlotTest, EmptyCommandOnlyBeepsWhateverElseTheSlotHolds) {
    slot(4) = configured("", "/tmp", "-x");
    slot(4).name = "Editor";
    // The start-in and argument must not reach the shell: with the strict mock, a stray
    // change_directory or open would fail the test.
    EXPECT_CALL(shell, beep());
    launch_slot(state, 4, shell);
}

TEST_F(LaunchSlotTest, StartInBecomesCurrentBeforeTheCommandOpensThere) {
    slot(13) = configured("/usr/bin/editor", "/home/user/work", "notes.txt");
    // InSequence requires the change of directory strictly before the open.
    InSequence in_order;
    EXPECT_CALL(shell, change_directory("/home/user/work"));
    EXPECT_CALL(shell, open("/usr/bin/editor", "notes.txt", "/home/user/work"));
    launch_slot(state, 13, shell);
}

TEST_F(LaunchSlotTest, EmptyStartInLeavesTheCurrentDirectoryAlone) {
    slot(0) = configured("editor");
    EXPECT_CALL(shell, open("editor", "", ""));
    launch_slot(state, 0, shell);
}

TEST_F(LaunchSlotTest, ArgumentGoesToTheShellUnchanged) {
    const std::string argument = "  \"a b\" 'c' ; rm -rf x $(touch y) `z`\n";
    slot(99) = configured("tool", "", argument);
    EXPECT_CALL(shell, open("tool", argument, ""));
    launch_slot(state, 99, shell);
}

TEST_F(LaunchSlotTest, OnlyTheGivenSlotIsLaunched) {
    slot(12) = configured("left");
    slot(13) = configured("chosen");
    slot(14) = configured("right");
    EXPECT_CALL(shell, open("chosen", _, _));
    launch_slot(state, 13, shell);
}

TEST_F(LaunchSlotTest, SlotOutOfRangeDoesNothing) {
    // Every slot holds a command, so only the index check can keep the shell silent for -1 and
    // slot_count; the strict mock fails on any call.
    for (Slot& each : state.slot_table) each.command = "tool";
    launch_slot(state, -1, shell);
    launch_slot(state, slot_count, shell);
}

}  // namespace
}  // namespace tavilune
