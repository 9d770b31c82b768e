/*
 * Tests for reading key files and desktop entries. parse_key_file turns text into groups of raw,
 * still-escaped keys, and read_key_file loads one from disk with limits on size and file type.
 * unescaped_string_value and localized_value turn raw values into text. parse_desktop_entry builds
 * on these to read only the "Desktop Entry" group. split_exec_line turns an Exec value into
 * program words, rejecting any line that would need a shell to read.
 */
#include "core/formats/key_file.h"
#include "desktop/xdg/desktop_files.h"
#include "support/temporary_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavilune {
namespace {

using ::testing::Optional;
using testing::TemporaryDirectory;
using testing::write_bytes;
using Text = std::optional<std::string>;
using Words = std::vector<std::string>;

// The cases below are checked together in one comparison. A key before any group and a line
// without '=' are dropped. Headers, keys and values are trimmed of blanks and "\r". The first
// value of a repeated key wins, so "second" and "reopened" are lost. A reopened group gains only
// keys it did not have yet, such as Example. Values keep their escapes.
TEST(ParseKeyFile, ReadsGroupsAndKeysAsWritten) {
    const KeyFile file = parse_key_file(
        "Loose=before any group\n"
        "# Key=comment\n"
        "  [Icon Theme]  \r\n"
        "Name = Test Theme \r\n"
        "Name[de]=Testthema\n"
        "Name=second\n"
        "Directories=a,b\n"
        "\n"
        "no equals sign\n"
        "[a]\n"
        "Size=32\n"
        "Comment=with\\sescape\n"
        "[Icon Theme]\n"
        "Name=reopened\n"
        "Example=late\n");
    // Keys stay in the order they were first seen within their group, "Name[de]" counting as a key
    // of its own.
    const KeyFile expected{
        {"Icon Theme",
         {{"Name", "Test Theme"}, {"Name[de]", "Testthema"}, {"Directories", "a,b"}, {"Example", "late"}}},
        {"a", {{"Size", "32"}, {"Comment", "with\\sescape"}}},
    };
    EXPECT_EQ(file, expected);
}

// A header without its closing bracket opens no group, and the keys under it are dropped rather
// than added to the group before it.
TEST(ParseKeyFile, KeysAfterAMalformedHeaderBelongToNoGroup) {
    EXPECT_EQ(parse_key_file("[Desktop Entry\nName=x\n[\nIcon=y\n"), KeyFile{});
    EXPECT_EQ(parse_key_file("[Good]\nA=1\n[Bad\nB=2\n"), (KeyFile{{"Good", {{"A", "1"}}}}));
    EXPECT_EQ(parse_key_file(""), KeyFile{});
    // The length 9 keeps the embedded NULs, so the parser sees the bytes after the first NUL as
    // well.
    EXPECT_EQ(parse_key_file(std::string("\x00\xff[Desktop\x00", 9)), KeyFile{});
}

// read_key_file gives nullopt for anything it will not read, but an empty KeyFile for a readable
// file with no groups.
TEST(ReadKeyFile, ReadsOnlyPlausibleRegularFiles) {
    TemporaryDirectory dir;
    write_bytes(dir.path() / "index.theme", "[Icon Theme]\nInherits=hicolor");
    EXPECT_THAT(read_key_file(dir.path() / "index.theme"),
                Optional(KeyFile{{"Icon Theme", {{"Inherits", "hicolor"}}}}));
    write_bytes(dir.path() / "empty.theme", "");
    // An empty file reads as an empty KeyFile, which is not the same as a failed read.
    EXPECT_THAT(read_key_file(dir.path() / "empty.theme"), Optional(KeyFile{}));

    EXPECT_EQ(read_key_file(dir.path() / "missing.theme"), std::nullopt);
    EXPECT_EQ(read_key_file(dir.path()), std::nullopt);
    EXPECT_EQ(read_key_file(""), std::nullopt);
    const auto fifo = dir.path() / "pipe.desktop";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(read_key_file(fifo), std::nullopt);  // would block a reader that opened it
    // Five MiB of comment text after a valid header is refused, so the size limit is below that
    // whatever the content.
    write_bytes(dir.path() / "huge.theme", "[Icon Theme]\n" + std::string(5 * 1024 * 1024, '#'));
    EXPECT_EQ(read_key_file(dir.path() / "huge.theme"), std::nullopt);
}

TEST(UnescapedStringValue, UndoesTheStringEscapesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {R"(a\sb)", "a b"},
        {R"(a\nb\tc\rd)", "a\nb\tc\rd"},
        {R"(back\\slash)", "back\\slash"},
        {R"(\\s)", "\\s"},
        {R"(keep\x\;)", "keep\\x\\;"},
        {"trailing\\", "trailing\\"},
        {"", ""},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(unescaped_string_value(value), expected) << value;
}

// Only the first unlocalized Exec counts, so "Exec[de]" and the later "Exec=second" are ignored.
// The Action group's Path does not overwrite the entry's Path. Name, Path and Icon come back
// unescaped, while Exec keeps its text for split_exec_line.
TEST(ParseDesktopEntry, ReadsTheKeysOfTheDesktopEntryGroupOnly) {
    const DesktopEntry entry = parse_desktop_entry(
        "# Exec=commented\n"
        "[Desktop Entry]\r\n"
        "Name=Editor\\sOne\n"
        "Exec[de]=localized\n"
        "Exec = editor --new %U \r\n"
        "Path=/srv/with\\sspace\n"
        "Terminal=true\n"
        "Icon=accessories\\stext\n"
        "Exec=second\n"
        "[Desktop Action New]\n"
        "Path=/elsewhere\n");
    EXPECT_THAT(entry.name, Optional(std::string("Editor One")));
    EXPECT_THAT(entry.exec, Optional(std::string("editor --new %U")));
    EXPECT_EQ(entry.path, "/srv/with space");
    EXPECT_TRUE(entry.terminal);
    EXPECT_EQ(entry.icon, "accessories text");
}

// Exec and Name are optional and stay nullopt when absent, while Path and Icon fall back to empty
// strings. Terminal is true only for the exact value "true", so "yes" leaves it false.
TEST(ParseDesktopEntry, MissingKeysAndOtherGroupsGiveNothing) {
    const DesktopEntry entry = parse_desktop_entry("[Other]\nExec=x\nTerminal=true\n[Desktop Entry]\nTerminal=yes\n");
    EXPECT_EQ(entry.exec, std::nullopt);
    EXPECT_EQ(entry.name, std::nullopt);
    EXPECT_EQ(entry.path, "");
    EXPECT_EQ(entry.icon, "");
    EXPECT_FALSE(entry.terminal);
    EXPECT_EQ(parse_desktop_entry("").exec, std::nullopt);
    EXPECT_EQ(parse_desktop_entry("Exec=outside any group\n").exec, std::nullopt);
}

TEST(ParseDesktopEntry, ReadsOnlyTheEntryGroupsUntranslatedName) {
    struct Case {
        const char* label;
        std::string text;
        Text name;
    };
    // "Name=" gives an empty name, not nullopt: only a missing key is absent. A group ends at the
    // next header, so a Name further down belongs to the Action.
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nName=Calculator\n", "Calculator"},
        {"crlf line ends", "[Desktop Entry]\r\nName=Calculator\r\n", "Calculator"},
        {"blanks round the equals sign", "[Desktop Entry]\nName  =  Calc  \n", "Calc"},
        {"escapes", "[Desktop Entry]\nName=a\\sb\\nc\\\\d\\te\n", "a b\nc\\d\te"},
        {"localized key only", "[Desktop Entry]\nName[fr]=Calculatrice\n", std::nullopt},
        {"name of another group", "[Desktop Action new]\nName=New Window\n[Desktop Entry]\nExec=x\n",
         std::nullopt},
        {"entry group ends at the next group", "[Desktop Entry]\nExec=x\n[Desktop Action a]\nName=A\n",
         std::nullopt},
        {"key outside any group", "Name=Loose\n", std::nullopt},
        {"empty name", "[Desktop Entry]\nName=\n", ""},
        {"first of two", "[Desktop Entry]\nName=One\nName=Two\n", "One"},
        {"empty file", "", std::nullopt},
        {"binary junk", std::string("\x00\xff[Desktop\x00", 9), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_desktop_entry(c.text).name, c.name) << c.label;
}

// The suffix after '.' is dropped from the locale, then keys are tried as lang_COUNTRY@MODIFIER,
// lang_COUNTRY, lang@MODIFIER and lang before the plain key. For example, "de_CH.UTF-8@euro" has
// no de_CH key of either form, so it reaches "Name[de@euro]" and gives "Farbe€". "sr_RS" matches
// neither "sr_RS" nor "sr", so it gives "Colour".
TEST(LocalizedValue, TakesTheClosestTranslationOfTheMessagesLocale) {
    const KeyFileGroup all{{"Name", "Colour"},         {"Name[de]", "Farbe"},         {"Name[de_AT]", "Farb"},
                           {"Name[de@euro]", "Farbe€"}, {"Name[de_AT@euro]", "Farb€"}, {"Name[sr@latin]", "Boja"}};
    // A locale with no language part, such as "_AT" or "@euro", matches no translation and falls
    // back to the plain key.
    const std::pair<const char*, const char*> cases[] = {
        {"de_AT.UTF-8@euro", "Farb€"}, {"de_AT.UTF-8", "Farb"},  {"de_AT", "Farb"},   {"de_CH.UTF-8@euro", "Farbe€"},
        {"de_CH.UTF-8", "Farbe"},      {"de", "Farbe"},          {"sr_RS@latin", "Boja"}, {"sr_RS", "Colour"},
        {"fr_FR.UTF-8", "Colour"},     {"C.UTF-8", "Colour"},    {"POSIX", "Colour"},  {"", "Colour"},
        {"_AT", "Colour"},             {"@euro", "Colour"},
    };
    for (const auto& [locale, expected] : cases) EXPECT_THAT(localized_value(all, "Name", locale), Optional(std::string(expected))) << locale;
    EXPECT_THAT(localized_value({{"Name[de]", "Farbe"}}, "Name", "de_DE.UTF-8"), Optional(std::string("Farbe")));
    // Without a plain key, an unmatched locale gives nullopt rather than some other translation.
    EXPECT_EQ(localized_value({{"Name[de]", "Farbe"}}, "Name", "fr_FR"), std::nullopt);
    EXPECT_EQ(localized_value({{"GenericName[de]", "x"}}, "Name", "de"), std::nullopt);
}

// The locale argument picks the translated Name. List keys are split at ';', and a trailing ';'
// adds no empty item.
TEST(ParseDesktopEntry, NamesInTheMessagesLocaleAndReadsWhatMenusNeed) {
    const DesktopEntry entry = parse_desktop_entry(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Text Editor\n"
        "Name[de]=Text\\sbearbeiten\n"
        "Hidden=true\n"
        "NoDisplay=true\n"
        "TryExec=/usr/bin/gedit\n"
        "OnlyShowIn=GNOME;Unity;\n"
        "NotShowIn=KDE\n",
        "de_DE.UTF-8");
    EXPECT_THAT(entry.name, Optional(std::string("Text bearbeiten")));
    EXPECT_EQ(entry.type, "Application");
    EXPECT_TRUE(entry.hidden);
    EXPECT_TRUE(entry.no_display);
    EXPECT_EQ(entry.try_exec, "/usr/bin/gedit");
    EXPECT_EQ(entry.only_show_in, (Words{"GNOME", "Unity"}));
    EXPECT_EQ(entry.not_show_in, (Words{"KDE"}));

    // Booleans are exact: "True" and "1" read as false.
    const DesktopEntry plain = parse_desktop_entry("[Desktop Entry]\nName=Editor\nHidden=True\nNoDisplay=1\n");
    EXPECT_FALSE(plain.hidden);
    EXPECT_FALSE(plain.no_display);
    EXPECT_EQ(plain.type, "");
    EXPECT_TRUE(plain.only_show_in.empty());
    // Each "\r" and each "\n" becomes a space, so "Two\r\nLines\n" gives two spaces between the
    // words and one at the end.
    EXPECT_EQ(name_on_one_line("Two\r\nLines\n"), "Two  Lines ");
}

// The entry read from disk is the parsed text. A missing file and a directory both give nullopt.
TEST(ReadDesktopEntry, GivesNothingForAFileThatCannotBeRead) {
    TemporaryDirectory dir;
    write_bytes(dir.path() / "app.desktop", "[Desktop Entry]\nName=App\nIcon=app\n");
    const auto entry = read_desktop_entry(dir.path() / "app.desktop");
    ASSERT_TRUE(entry);
    EXPECT_THAT(entry->name, Optional(std::string("App")));
    EXPECT_EQ(entry->icon, "app");
    EXPECT_EQ(read_desktop_entry(dir.path() / "missing.desktop"), std::nullopt);
    EXPECT_EQ(read_desktop_entry(dir.path()), std::nullopt);
}

struct ExecCase {
    const char* exec;
    Words words;
};

// Field codes that stand as a whole word vanish, and inside a word only the code is cut out,
// leaving "--file=". "%%" gives one '%'. A quoted "" stays as an empty word.
TEST(SplitExecLine, UnquotesAndDropsFieldCodes) {
    // Values are unescaped twice. R"(app "a\\\\b")" holds four backslashes; the string escapes
    // turn them into two, and the quoting rule then turns those two into one. Likewise "\s"
    // outside quotes becomes a blank that splits words. Shell syntax inside quotes is kept as
    // literal text in one word.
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
    for (const ExecCase& c : cases) EXPECT_THAT(split_exec_line(c.exec), Optional(c.words)) << "Exec=" << c.exec;
}

// Only %i standing alone, unquoted, expands, and it gives two words, "--icon" and the icon. Inside
// a word or in quotes it is dropped, and so is %i when no icon is given. %c and %k put in the name
// and file as they are, so a "%k" inside the name is never expanded again.
TEST(SplitExecLine, PutsInTheIconNameAndFileAsWholeWords) {
    // The values are built to catch re-expansion or unescaping: quotes, a '%', a "\s" and a blank
    // inside a path.
    const ExecFieldValues entry{"my \"icon\" 100% \\s", "Text Editor %k", "/apps/my editor.desktop"};
    const ExecFieldValues bare{};
    const struct {
        const char* label;
        const char* exec;
        ExecFieldValues values;
        Words words;
    } cases[] = {
        {"icon", "app %i -x", entry, {"app", "--icon", "my \"icon\" 100% \\s", "-x"}},
        {"no icon", "app %i -x", bare, {"app", "-x"}},
        {"name", "app %c", entry, {"app", "Text Editor %k"}},
        {"no name", "app %c", bare, {"app"}},
        {"file", "app %k", entry, {"app", "/apps/my editor.desktop"}},
        {"no file", "app %k", bare, {"app"}},
        {"inside a word", "app --name=%c --from=%k", entry,
         {"app", "--name=Text Editor %k", "--from=/apps/my editor.desktop"}},
        {"inside a word, nothing to put in", "app --name=%c", bare, {"app", "--name="}},
        {"inside quotes", "app \"%c: %k\"", entry, {"app", "Text Editor %k: /apps/my editor.desktop"}},
        {"quoted, nothing to put in", "app \"%c\"", bare, {"app", ""}},
        {"two in one word", "app %c%c", entry, {"app", "Text Editor %kText Editor %k"}},
        {"percent signs", "app %%c %%i 100%%", entry, {"app", "%c", "%i", "100%"}},
        {"files and deprecated codes", "app %f %F %u %U %d %D %n %N %v %m", entry, {"app"}},
        {"icon inside a word", "app --icon=%i %ix", entry, {"app", "--icon=", "x"}},
        {"icon inside quotes", "app \"%i\" x", entry, {"app", "", "x"}},
        {"icon beside another code", "app %i%c", entry, {"app", "Text Editor %k"}},
    };
    for (const auto& c : cases) EXPECT_THAT(split_exec_line(c.exec, c.values), Optional(c.words)) << c.label;
}

// Each of these is rejected as a whole, never cut down to a smaller command. That covers an empty
// line, a line of field codes only, an unclosed quote, unknown escapes and codes, and shell
// characters outside quotes. A first word with '=' is rejected too, though "app a=b" above is
// accepted.
TEST(SplitExecLine, MalformedLinesAreRejected) {
    for (const char* exec : {"", "   ", "%f %U", "app \"unclosed", "app ; rm -rf x", "app $(touch pwned)",
                             "app `id`", "app a|b", "app a>b", "app 'quoted'", "app ~/x", "app *", "app #x",
                             R"(app "\a")", R"(app \\x)", "app %z", "app %", "VAR=1 app", "app\\tx"}) {
        EXPECT_EQ(split_exec_line(exec), std::nullopt) << "Exec=" << exec;
    }
}

}  // namespace
}  // namespace tavilune
