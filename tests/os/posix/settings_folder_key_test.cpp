/*
 * Checks that settings_folder_key gives one key for every spelling of a folder path and other keys
 * for other folders, whether or not the folder exists yet.
 */
#include "os/posix/settings_folder_key.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// Every way of naming the same settings folder finds the same bar, before the folder is made
// and after; another folder, another.
TEST(SettingsFolderKeyTest, EverySpellingOfAFolderHasItsKeyBeforeTheFolderIsMadeAndAfter) {
    TemporaryDirectory dir;
    const std::string root = dir.path().string();
    std::filesystem::create_directory(dir.path() / "config");
    std::filesystem::create_directory_symlink(dir.path() / "config", dir.path() / "link");
    const std::string folder = root + "/config/not made yet/tavilune";
    const std::uint64_t key = settings_folder_key(folder);
    // Trailing slashes, a symlinked parent, dot and dot-dot inside parts not made yet, and a link
    // followed by dot-dot all name the same folder.
    const std::string spellings[] = {folder, folder + "/", folder + "//", root + "/link/not made yet/tavilune/",
                                     root + "/config/./not made yet/../not made yet/tavilune",
                                     root + "/link/../config/not made yet/tavilune"};
    for (const std::string& spelling : spellings) EXPECT_EQ(settings_folder_key(spelling), key) << "before: " << spelling;
    std::filesystem::create_directories(folder);
    for (const std::string& spelling : spellings) EXPECT_EQ(settings_folder_key(spelling), key) << "after: " << spelling;
    // A different case in the last part, the parent and a subfolder each give another key, so case
    // is not folded and a prefix is not enough.
    EXPECT_NE(settings_folder_key(root + "/config/not made yet/Tavilune"), key);
    EXPECT_NE(settings_folder_key(root + "/config/not made yet"), key);
    EXPECT_NE(settings_folder_key(folder + "/sub"), key);
}

}  // namespace
}  // namespace tavilune
