/*
 * Checks how a desktop entry is read and how its Exec line is split into words.
 * parse_desktop_entry keeps exec, path and terminal from the [Desktop Entry] group alone.
 * split_exec_line gives either the words unquoted, with field codes dropped, or nothing for a line
 * it will not take.
 */
#include "platform/shell/desktop_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using ::testing::Optional;
using Words = std::vector<std::string>;

TEST(ParseDesktopEntry, ReadsTheKeysOfTheDesktopEntryGroupOnly) {
    // The comment line, the localized Exec[de] and everything after [Desktop Action New] are
    // passed over. The first plain Exec wins over the later 'second', with the blanks around '='
    // and the trailing blank and CR taken off. '\s' in Path becomes a space.
    const DesktopEntry entry = parse_desktop_entry(
        "# Exec=commented\n"
        "[Desktop Entry]\r\n"
        "Name=Editor\n"
        "Exec[de]=localized\n"
        "Exec = editor --new %U \r\n"
        "Path=/srv/with\\sspace\n"
        "Terminal=true\n"
        "Exec=second\n"
        "[Desktop Action New]\n"
        "Path=/elsewhere\n");
    EXPECT_THAT(entry.exec, Optional(std::string("editor --new %U")));
    EXPECT_EQ(entry.path, "/srv/with space");
    EXPECT_TRUE(entry.terminal);
}

TEST(ParseDesktopEntry, MissingKeysAndOtherGroupsGiveNothing) {
    // Keys of [Other] are not read, and Terminal=yes in the right group still leaves terminal
    // false.
    const DesktopEntry entry = parse_desktop_entry("[Other]\nExec=x\nTerminal=true\n[Desktop Entry]\nTerminal=yes\n");
    EXPECT_EQ(entry.exec, std::nullopt);
    EXPECT_EQ(entry.path, "");
    EXPECT_FALSE(entry.terminal);
    EXPECT_EQ(parse_desktop_entry("").exec, std::nullopt);
    EXPECT_EQ(parse_desktop_entry("Exec=outside any group\n").exec, std::nullopt);
}

struct ExecCase {
    const char* exec;
    Words words;
};

TEST(SplitExecLine, UnquotesAndDropsFieldCodes) {
    const ExecCase cases[] = {
        {"app", {"app"}},
        {"/usr/bin/app  -a   -b", {"/usr/bin/app", "-a", "-b"}},
        {"app %f %F %u %U %d %D %n %N %i %c %k %v %m", {"app"}},
        {"app --file=%f 100%% %%u", {"app", "--file=", "100%", "%u"}},
        {"app \"two words\" \"\"", {"app", "two words", ""}},
        {R"x(app "a\"b" "\$x" "\`y\`")x", {"app", "a\"b", "$x", "`y`"}},
        {R"(app "a\\\\b")", {"app", "a\\b"}},
        {R"(app\sone "a\sb")", {"app", "one", "a b"}},
        {R"x("/opt/my app/run" "; rm -rf x" "$(touch pwned)")x", {"/opt/my app/run", "; rm -rf x", "$(touch pwned)"}},
        {"app a=b", {"app", "a=b"}},
    };
    // '%f' inside a word vanishes and leaves '--file=', '%%' becomes '%', and a quoted empty
    // string stays an empty word.
    for (const ExecCase& c : cases) EXPECT_THAT(split_exec_line(c.exec), Optional(c.words)) << "Exec=" << c.exec;
}

TEST(SplitExecLine, MalformedLinesAreRejected) {
    for (const char* exec : {"", "   ", "%f %U", "app \"unclosed", "app ; rm -rf x", "app $(touch pwned)",
                             "app `id`", "app a|b", "app a>b", "app 'quoted'", "app ~/x", "app *", "app #x",
                             R"(app "\a")", R"(app \\x)", "app %z", "app %", "VAR=1 app", "app\\tx"}) {
        // An unquoted shell character, an unknown or lone '%', an unclosed quote, a backslash
        // outside the known escapes, a leading assignment, and a line with no word left after its
        // field codes all give nullopt.
        EXPECT_EQ(split_exec_line(exec), std::nullopt) << "Exec=" << exec;
    }
}

}  // namespace
}  // namespace tavilune
