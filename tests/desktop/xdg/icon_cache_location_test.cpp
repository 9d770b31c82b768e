/*
 * Checks where the icon cache lives and how its file is named. The folder comes from an absolute
 * XDG_CACHE_HOME, then from HOME plus .cache, and otherwise there is none. The file name is fixed
 * by the folder and a context text. That text changes with size, themes, icon and MIME folders and
 * the program build, but not when the program is copied with its modification time kept. Each case
 * sets both variables through ScopedEnvironment objects that live for one loop pass.
 */
#include "desktop/xdg/icon_cache_location.h"
#include "support/temporary_directory.h"

#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace tavilune {
namespace {

namespace fs = std::filesystem;

using testing::ScopedEnvironment;

// Expected order: an absolute XDG_CACHE_HOME wins. An unset, empty or relative one falls back to
// HOME plus ".cache". An unset or relative HOME gives the empty string, meaning no cache. Every
// non-empty expected folder ends in "/tavilune/" with its trailing slash.
TEST(IconCacheLocation, FollowsXdgCacheHomeElseHomeElseNone) {
    struct Case {
        std::optional<std::string> cache_home;
        std::optional<std::string> home;
        std::string file;
    };
    const Case cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/tavilune/"},
        {std::nullopt, "/home/me", "/home/me/.cache/tavilune/"},
        {"", "/home/me", "/home/me/.cache/tavilune/"},
        // A relative XDG_CACHE_HOME is invalid and ignored.
        {"cache", "/home/me", "/home/me/.cache/tavilune/"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative/home", ""},
    };
    for (const Case& environment : cases) {
        // A std::nullopt value makes the variable unset for this case rather than set to an empty
        // string, which the third row tests on its own.
        const ScopedEnvironment cache_home("XDG_CACHE_HOME", environment.cache_home);
        const ScopedEnvironment home("HOME", environment.home);
        // The streamed text names the two inputs, with "(unset)" for a missing one, so a failure
        // shows which row broke.
        EXPECT_EQ(icon_cache_folder(), environment.file)
            << environment.cache_home.value_or("(unset)") << " " << environment.home.value_or("(unset)");
    }
}

TEST(IconCacheFile, IsOneFileForEachContext) {
    const std::string first = icon_cache_file("/c/tavilune/", "side 32\ntheme Adwaita\n");
    // The name is the given folder followed by "icons-", some part taken from the context, and
    // ".cache".
    EXPECT_TRUE(first.starts_with("/c/tavilune/icons-") && first.ends_with(".cache")) << first;
    // Equal context text must give the same file on every call, or a later run could not find the
    // cache.
    EXPECT_EQ(icon_cache_file("/c/tavilune/", "side 32\ntheme Adwaita\n"), first);
    EXPECT_NE(icon_cache_file("/c/tavilune/", "side 64\ntheme Adwaita\n"), first);
    // An empty folder, as icon_cache_folder returns when no location is valid, yields an empty
    // file name instead of a relative path.
    EXPECT_EQ(icon_cache_file("", "side 32\n"), "") << "no folder, no cache";
}

TEST(IconCacheContext, DiffersWithWhatIconsAreMadeByAndNotWithACopyOfTheProgram) {
    const testing::TemporaryDirectory dir;
    const std::string program = dir.write("bar/tavilune", "program");
    // The aggregate's first field is icon_dirs, its fourth themes and its fifth mime_dirs, as the
    // variants below show.
    const DesktopSearch search{{"/usr/share/icons"}, {"/usr/share/pixmaps"}, {"/usr/share/applications"},
                               {"Adwaita", "hicolor"}, {"/usr/share/mime"}};
    const std::string context = icon_cache_context(search, 32, "Qt 6", program);

    // A copy elsewhere that keeps the modification time, as an installer or the benchmark
    // makes, is the same build.
    const std::string copy = dir.path() / "elsewhere" / "tavilune";
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(program, copy);
    // Copying the modification time is what makes the copy match. The program's path is therefore
    // not part of the context, while its file attributes are.
    fs::last_write_time(copy, fs::last_write_time(program));
    EXPECT_EQ(icon_cache_context(search, 32, "Qt 6", copy), context);

    // Each variant below changes exactly one input from the base search, so each inequality
    // isolates one ingredient of the context.
    DesktopSearch other_theme = search;
    other_theme.themes.front() = "Breeze";
    DesktopSearch other_folder = search;
    other_folder.icon_dirs.insert(other_folder.icon_dirs.begin(), "/home/me/.icons");
    DesktopSearch other_types = search;
    other_types.mime_dirs.insert(other_types.mime_dirs.begin(), "/home/me/.local/share/mime");
    // Different contents in a different folder stand for a new build of the same program.
    const std::string rebuilt = dir.write("rebuilt/tavilune", "program, rebuilt");
    EXPECT_NE(icon_cache_context(search, 64, "Qt 6", program), context) << "another side";
    EXPECT_NE(icon_cache_context(other_theme, 32, "Qt 6", program), context) << "another theme";
    EXPECT_NE(icon_cache_context(other_folder, 32, "Qt 6", program), context) << "another folder";
    EXPECT_NE(icon_cache_context(other_types, 32, "Qt 6", program), context) << "another type database";
    EXPECT_NE(icon_cache_context(search, 32, "Qt 6", rebuilt), context) << "another build";
}

}  // namespace
}  // namespace tavilune
