#include "core/launch/launch_words.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using ::testing::Optional;
using Words = std::vector<std::string>;

// args[0] is the command as the user typed it, not the file it was found as: programs that
// look at their own name (busybox, a link named "vi") behave as the user asked.
TEST(LaunchWords, AProgramStartsWithItsCommandAsTypedThenTheArgumentsWords) {
    const struct {
        const char* command;
        const char* argument;
        Words words;
    } cases[] = {
        {"vi", "", {"vi"}},
        {"tools/run me", "one 'two three'", {"tools/run me", "one", "two three"}},
        {"/bin/app", "\"$HOME\" ; x", {"/bin/app", "$HOME", ";", "x"}},
        {"app", "It's here", {"app", "It's", "here"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(program_words(c.command, c.argument), c.words) << c.command << " " << c.argument;
}

// The argument's words follow everything the Exec line stands for, and what a field code
// put in is never split again.
TEST(LaunchWords, ADesktopEntrysArgumentWordsFollowItsExpandedExecLine) {
    const ExecFieldValues values{"my icon", "Two Words", "/apps/my app.desktop"};
    const struct {
        const char* exec;
        const char* argument;
        Words words;
    } cases[] = {
        {"app", "", {"app"}},
        {"app %U --x", "a 'b c'", {"app", "--x", "a", "b c"}},
        {"app %i %c %k", "last", {"app", "--icon", "my icon", "Two Words", "/apps/my app.desktop", "last"}},
        {"\"/opt/my app/run\" \"--title=%c\"", "It's", {"/opt/my app/run", "--title=Two Words", "It's"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(desktop_entry_words(c.exec, values, c.argument), Optional(c.words)) << c.exec;
}

TEST(LaunchWords, AMalformedExecLineGivesNoWordsWhateverTheArgument) {
    for (const char* argument : {"", "x", "'y z'"}) {
        EXPECT_EQ(desktop_entry_words("app \"unclosed", {}, argument), std::nullopt) << argument;
        EXPECT_EQ(desktop_entry_words("", {}, argument), std::nullopt) << argument;
    }
}

TEST(LaunchWords, ATerminalRunsTheProgramFoundWithTheEntrysOtherWords) {
    const struct {
        Words words;
        Words in_terminal;
    } cases[] = {
        {{"top"}, {"/usr/bin/x-terminal-emulator", "-e", "/usr/bin/top"}},
        {{"top", "-d", "two words"}, {"/usr/bin/x-terminal-emulator", "-e", "/usr/bin/top", "-d", "two words"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal_words("/usr/bin/x-terminal-emulator", "/usr/bin/top", c.words), c.in_terminal);
}

}  // namespace
}  // namespace tavilune
