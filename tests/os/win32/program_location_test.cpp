/*
 * Checks what settings_place_facts reports about a program folder and the user and chosen folders
 * it is given, and that the running test program finds its own executable, its folder and the user
 * settings folder.
 */
#include "os/win32/program_location.h"

#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;
using testing::utf8_folder;

TEST(ProgramLocationTest, TheFolderSaysWhetherTheProgramIsInstalledAndHoldsSettings) {
    TemporaryDirectory dir;
    const std::string folder = utf8_folder(dir.path());
    // An empty folder holds neither marker file, so the program counts as not installed and its
    // folder as holding no settings; the user folder is passed back as given.
    SettingsPlaceFacts facts = settings_place_facts(folder, "C:\\users\\ann\\Tavilune\\", std::nullopt);
    EXPECT_FALSE(facts.installed);
    EXPECT_FALSE(facts.program_folder_holds_settings);
    EXPECT_TRUE(facts.program_folder_writable);
    EXPECT_EQ(facts.user_folder, "C:\\users\\ann\\Tavilune\\");
    // The writable check must remove whatever it wrote to probe the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the writable test leaves nothing behind";

    // With the "installed" marker and the settings file in place, both facts turn true, and a
    // chosen folder is passed back unchanged.
    dir.write("installed");
    dir.write("Tavilune.ini");
    facts = settings_place_facts(folder, "", std::string("D:\\chosen\\"));
    EXPECT_TRUE(facts.installed);
    EXPECT_TRUE(facts.program_folder_holds_settings);
    EXPECT_EQ(facts.chosen_folder, std::optional<std::string>("D:\\chosen\\"));
}

TEST(ProgramLocationTest, TheProgramKnowsItsOwnFileAndFolder) {
    const std::string file = program_file_path();
    const std::string folder = program_folder();
    EXPECT_TRUE(file.ends_with(".exe")) << file;
    EXPECT_TRUE(folder.ends_with("\\")) << folder;
    // A match at position 0 means the file path begins with the folder, so the executable lies
    // directly under or below that folder.
    EXPECT_EQ(file.rfind(folder, 0), 0u) << file << " in " << folder;
    EXPECT_TRUE(user_settings_folder().ends_with("\\Tavilune\\")) << user_settings_folder();
}

}  // namespace
}  // namespace tavilune
