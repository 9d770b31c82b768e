/*
 * Checks installed_applications, which scans application folders in order and returns the name and
 * file of each desktop entry a menu would show. The folders are user first, then system, then one
 * that does not exist. Also checks the helpers that read the current desktops and the messages
 * locale from the environment, and that read_desktop_entry picks its name by that locale.
 */
#include "desktop/xdg/desktop_files.h"
#include "desktop/xdg/installed_applications.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace tavilune {
namespace {

using testing::ScopedEnvironment;
using testing::TemporaryDirectory;
using ::testing::UnorderedElementsAreArray;

// Builds the smallest entry that is listed, a typed application with a name and Exec line. Any
// extra lines are appended after Exec.
std::string entry(const std::string& name, const std::string& more = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=app\n" + more;
}

class InstalledApplicationsTest : public ::testing::Test {
protected:
    // The missing folder is passed on purpose: a folder that does not exist must be skipped, not
    // fail the scan.
    std::vector<InstalledApplication> listed(const std::string& locale = "",
                                             const std::vector<std::string>& desktops = {}) const {
        return installed_applications({user.path(), system.path(), missing}, locale, desktops);
    }
    static std::vector<std::string> names(const std::vector<InstalledApplication>& applications) {
        std::vector<std::string> names;
        for (const auto& application : applications) names.push_back(application.name);
        return names;
    }

    TemporaryDirectory user;
    TemporaryDirectory system;
    // Declared after system because member initialization follows declaration order, and this path
    // is built from system.path(). The "gone" folder is never created.
    std::filesystem::path missing = system.path() / "gone";
};

TEST_F(InstalledApplicationsTest, ListsTheEntriesThatMenusShow) {
    TemporaryDirectory programs;
    const std::string tool = programs.write("tool", "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    const std::string calculator = system.write("calc.desktop", entry("Calculator"));
    // An entry inside a subfolder is found too, so the scan descends into subfolders.
    const std::string nested = system.write("kde/konsole.desktop", entry("Konsole"));
    const std::string tried = system.write("tried.desktop", entry("Installed Tool", "TryExec=" + tool + "\n"));
    // Every entry from here down must be left out: non-application types, a missing Type, Hidden
    // or NoDisplay set, a missing or empty name, a TryExec whose program is absent either by
    // absolute path or on PATH, unreadable bytes, a file without the .desktop suffix, and a folder
    // named like an entry.
    system.write("link.desktop", "[Desktop Entry]\nType=Link\nName=Web Site\nURL=https://example.org\n");
    system.write("folder.desktop", "[Desktop Entry]\nType=Directory\nName=Games\n");
    system.write("untyped.desktop", "[Desktop Entry]\nName=Untyped\nExec=app\n");
    system.write("hidden.desktop", entry("Hidden", "Hidden=true\n"));
    system.write("nodisplay.desktop", entry("Helper", "NoDisplay=true\n"));
    system.write("nameless.desktop", "[Desktop Entry]\nType=Application\nExec=app\n");
    system.write("emptyname.desktop", entry(""));
    system.write("gone-tool.desktop", entry("Gone Tool", "TryExec=" + programs.path().string() + "/gone\n"));
    system.write("off-path.desktop", entry("Off Path", "TryExec=tavilune-test-no-such-program\n"));
    // The length 10 keeps the leading NUL byte, which a plain string literal would cut off.
    system.write("broken.desktop", std::string("\x00\xff garbage", 10));
    system.write("readme.txt", entry("Not An Entry"));
    system.make_folder("empty.desktop");

    const std::vector<InstalledApplication> expected{
        {"Calculator", calculator}, {"Konsole", nested}, {"Installed Tool", tried}};
    EXPECT_THAT(listed(), UnorderedElementsAreArray(expected));
}

// A user entry shadows the system entry with the same ID. When the user entry is Hidden, the
// system one disappears as well and nothing is listed.
TEST_F(InstalledApplicationsTest, AnEntryOfAnEarlierFolderStandsForItsIdHiddenOrNot) {
    const std::string own = user.write("editor.desktop", entry("My Editor"));
    system.write("editor.desktop", entry("Editor"));
    user.write("game.desktop", entry("Game", "Hidden=true\n"));
    system.write("game.desktop", entry("Game"));
    // kde/viewer.desktop and kde-viewer.desktop have the same ID.
    const std::string flat = user.write("kde-viewer.desktop", entry("Flat Viewer"));
    system.write("kde/viewer.desktop", entry("Nested Viewer"));
    EXPECT_THAT(listed(), UnorderedElementsAreArray(std::vector<InstalledApplication>{
                              {"My Editor", own}, {"Flat Viewer", flat}}));
}

TEST_F(InstalledApplicationsTest, NamesInTheMessagesLocaleOnOneLine) {
    system.write("a.desktop", entry("Files", "Name[de]=Dateien\nName[de_CH]=Dateie\n"));
    // The escaped "\n" in the value ends up as a space, so a name always fits on one line.
    system.write("b.desktop", entry("Two\\nLines"));
    // "de_DE.UTF-8" matches Name[de], "de_CH.UTF-8" prefers the more specific Name[de_CH], and "C"
    // uses the plain Name.
    EXPECT_THAT(names(listed("de_DE.UTF-8")), UnorderedElementsAreArray({"Dateien", "Two Lines"}));
    EXPECT_THAT(names(listed("de_CH.UTF-8")), UnorderedElementsAreArray({"Dateie", "Two Lines"}));
    EXPECT_THAT(names(listed("C")), UnorderedElementsAreArray({"Files", "Two Lines"}));
}

TEST_F(InstalledApplicationsTest, OnlyShowInAndNotShowInFollowTheCurrentDesktops) {
    system.write("gnome.desktop", entry("Gnome Only", "OnlyShowIn=GNOME;\n"));
    system.write("not-kde.desktop", entry("Not In KDE", "NotShowIn=KDE;\n"));
    system.write("any.desktop", entry("Anywhere"));
    // With no current desktops, OnlyShowIn entries are hidden and NotShowIn entries are shown. One
    // matching name anywhere in the list, as "GNOME" after "ubuntu", is enough to apply either
    // key.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{}, {"Not In KDE", "Anywhere"}},
        {{"GNOME"}, {"Gnome Only", "Not In KDE", "Anywhere"}},
        {{"ubuntu", "GNOME"}, {"Gnome Only", "Not In KDE", "Anywhere"}},
        {{"KDE"}, {"Anywhere"}},
        {{"XFCE"}, {"Not In KDE", "Anywhere"}},
    };
    for (const auto& [desktops, expected] : cases)
        EXPECT_THAT(names(listed("", desktops)), UnorderedElementsAreArray(expected)) << desktops.size();
}

TEST(CurrentDesktops, AreTheColonSeparatedNamesOfTheEnvironment) {
    {
        // The trailing colon must not produce an empty desktop name.
        ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME:");
        EXPECT_EQ(current_desktops_from_environment(), (std::vector<std::string>{"ubuntu", "GNOME"}));
    }
    ScopedEnvironment none("XDG_CURRENT_DESKTOP", std::nullopt);
    EXPECT_TRUE(current_desktops_from_environment().empty());
}

TEST(MessagesLocale, IsTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
    // An empty LC_ALL counts as unset, so LC_MESSAGES is used next.
    ScopedEnvironment all("LC_ALL", "");
    ScopedEnvironment messages("LC_MESSAGES", "de_AT.UTF-8");
    ScopedEnvironment lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(messages_locale_from_environment(), "de_AT.UTF-8");
    {
        ScopedEnvironment all_set("LC_ALL", "sv_SE");
        EXPECT_EQ(messages_locale_from_environment(), "sv_SE");
    }
    // With LC_ALL empty and LC_MESSAGES unset, the search falls through to LANG.
    ScopedEnvironment no_messages("LC_MESSAGES", std::nullopt);
    EXPECT_EQ(messages_locale_from_environment(), "fr_FR.UTF-8");

    TemporaryDirectory dir;
    const std::string file = dir.write("a.desktop", entry("Files", "Name[fr]=Fichiers\n"));
    // No locale is passed here, so the name follows the environment: LANG's "fr_FR.UTF-8" matches
    // Name[fr].
    EXPECT_EQ(read_desktop_entry(file)->name, "Fichiers");
}

}  // namespace
}  // namespace tavilune
