/*
 * Tests the name predicates: desktop entries, Windows icon sources and images, each known by an
 * ending matched in any case on the last path component, plus name_without_extension and is_url.
 */
#include "core/icons/file_kinds.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(IsDesktopEntryFile, KnowsADesktopEntryByTheEndingOfItsFileNameInAnyCase) {
    const struct {
        const char* file;
        bool entry;
    } cases[] = {
        {"firefox.desktop", true},
        {"Firefox.DESKTOP", true},
        {"/usr/share/applications/org.gnome.Calculator.Desktop", true},
        {"relative/dir/x.desktop", true},
        {"..desktop", true},
        {".desktop", false},
        {"/home/ann/.desktop", false},
        {"/home/ann/.DESKTOP", false},
        {"firefox.desktop.bak", false},
        {"firefox.desktop ", false},
        {"/home/ann/apps.desktop/", false},
        {"/home/ann/apps.desktop/run", false},
        {"firefoxdesktop", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_desktop_entry_file(c.file), c.entry) << '"' << c.file << '"';
}

TEST(FileKinds, EachKindIsKnownByItsEndingInAnyCase) {
    const struct {
        const char* file;
        bool windows_icon;
        bool image;
    } cases[] = {
        {"/w/app.EXE", true, false},  {"lib.dll", true, false},      {"pic.bmp", true, false},
        {"a.Ico", true, false},       {"a.png", false, true},        {"a.SVG", false, true},
        {"a.svgz", false, true},      {"a.xpm", false, true},        {"a.desktop", false, false},
        {"/w/.png", false, false},    {"/w/a.png/", false, false},   {"program", false, false},
        {"a.png.txt", false, false},  {"a.ico ", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_windows_icon_file(c.file), c.windows_icon) << c.file;
        EXPECT_EQ(is_image_file(c.file), c.image) << c.file;
    }
}

TEST(NameWithoutExtension, DropsOnlyWhatLooksLikeAnExtension) {
    const struct {
        const char* file_name;
        const char* name;
    } cases[] = {
        {"run.sh", "run"},
        {"Foo.AppImage", "Foo"},
        {"NOTEPAD.EXE", "NOTEPAD"},
        {"README.HTML", "README"},
        {"Tool Box.sh", "Tool Box"},
        {"archive.tar.gz", "archive.tar"},
        {"org.gnome.Calculator.desktop", "org.gnome.Calculator"},
        {"Bücher.pdf", "Bücher"},
        {"日本語.テキスト", "日本語"},
        {"report.123456789", "report.123456789"},
        {"firefox", "firefox"},
        {"python3.11", "python3.11"},
        {"libfoo.so.6", "libfoo.so.6"},
        {".hidden", ".hidden"},
        {"trailing.", "trailing."},
        {"ten.abcdefghij", "ten.abcdefghij"},
        {"nine.abcdefghi", "nine"},
        {"v2.0b", "v2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(name_without_extension(c.file_name), c.name) << '"' << c.file_name << '"';
}

TEST(IsUrl, IsASchemeOfTwoOrMoreCharactersBeforeAColon) {
    // A scheme is a letter followed by at least one more letter, digit, plus, minus or dot, then a
    // colon; one letter before a colon is a drive, and a leading digit, minus, slash or a blank
    // refuses.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/", true},
        {"mailto:someone@example.org", true},
        {"svn+ssh://host/repo", true},
        {"x-scheme-handler.v2:thing", true},
        {"ab:", true},
        {"C:\\WINDOWS\\NOTEPAD.EXE", false},
        {"/home/me/notes:old.txt", false},
        {"notes.txt", false},
        {"2fa:code", false},
        {"-x:y", false},
        {"my file:1", false},
        {":", false},
        {"", false},
    };
    for (const auto& [command, url] : cases) EXPECT_EQ(is_url(command), url) << '"' << command << '"';
}

}  // namespace
}  // namespace tavilune
