/*
 * Checks that IconThemeLookup stays bounded on oversized index.theme files. A folder listed 10000
 * times is consulted once, and a theme inheriting 10001 themes leads to at most 64 themes being
 * searched. The fixture writes files under one temporary "icons" folder and builds a lookup over
 * that folder, with theme "Theme" and size 16. find returns the icon's path and records what it
 * consulted in a ConsultedFiles list that the tests count.
 */
#include "desktop/xdg/icon_theme_lookup.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tavilune {
namespace {

namespace fs = std::filesystem;

class IconThemeIndex : public ::testing::Test {
protected:
    // The name is relative to the icons folder, and parent folders are created first so nested
    // theme paths can be written in one call.
    void write(const std::string& name, const std::string& text) {
        const fs::path file = icons() / name;
        fs::create_directories(file.parent_path());
        testing::write_bytes(file, text);
    }
    fs::path icons() const { return dir_.path() / "icons"; }
    // A fresh lookup for each call, searching only the fixture's icons folder for theme "Theme" at
    // size 16.
    IconThemeLookup lookup() const { return IconThemeLookup(DesktopSearch{{icons()}, {}, {}, {"Theme"}, {}}, 16); }

    testing::TemporaryDirectory dir_;
};

// Joins count copies with commas, so repeated("a", 3) gives "a,a,a" and a count of 0 gives "".
std::string repeated(const std::string& item, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + item;
    return list;
}

TEST_F(IconThemeIndex, AFolderNamedManyTimesIsListedOnce) {
    write("Theme/16x16/apps/run.png", "");
    // The same Directories entry 10000 times, with one section giving it size 16.
    write("Theme/index.theme", "[Icon Theme]\nDirectories=" + repeated("16x16/apps", 10000) + "\n[16x16/apps]\nSize=16\n");
    ConsultedFiles consulted;
    EXPECT_EQ(lookup().find("run", consulted), icons() / "Theme/16x16/apps/run.png");
    // Exactly one visit proves duplicates in Directories are dropped before folders are searched.
    EXPECT_EQ(std::count(consulted.begin(), consulted.end(), icons() / "Theme/16x16/apps"), 1);
}

TEST_F(IconThemeIndex, AtMost64ThemesAreSearchedInheritedOnesIncluded) {
    write("Parent/16x16/apps/run.png", "");
    write("Parent/index.theme", "[Icon Theme]\nDirectories=16x16/apps\n[16x16/apps]\nSize=16\n");
    std::string parents = "Parent";
    // "Parent" comes first so the icon is still found, followed by 10000 themes that have no
    // folder at all.
    for (int i = 0; i < 10000; ++i) parents += ",Missing" + std::to_string(i);
    write("Theme/index.theme", "[Icon Theme]\nInherits=" + parents + "\n");
    ConsultedFiles consulted;
    EXPECT_EQ(lookup().find("run", consulted), icons() / "Parent/16x16/apps/run.png");
    const auto index_files = std::count_if(consulted.begin(), consulted.end(),
                                           [](const fs::path& file) { return file.filename() == "index.theme"; });
    // Each theme's index is consulted twice: for the themes it inherits, and for its folders.
    EXPECT_LE(index_files, 2 * 64);
}

}  // namespace
}  // namespace tavilune
