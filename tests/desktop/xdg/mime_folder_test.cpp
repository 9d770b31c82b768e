/*
 * Checks is_safe_mime_folder against MIME database folders built by the helpers in
 * support/mime_folders.h. Sound layouts must pass: a real cache, a long cache, a package without a
 * cache, an empty folder, and no folder at all. Every case from broken_mime_folders must fail.
 * Each case builds its folder as "mime" inside its own TemporaryDirectory, so no case sees
 * another's files.
 */
#include "desktop/xdg/mime_folder.h"

#include "support/mime_folders.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::make_mime_folder;
using testing::TemporaryDirectory;
using testing::write_bytes;

TEST(MimeFolder, SoundFoldersAreSafe) {
    const testing::MimeFolderCase cases[] = {
        {"a cache built by update-mime-database", [](const fs::path& f) { ASSERT_TRUE(make_mime_folder(f)); }},
        {"a long cache", [](const fs::path& f) { ASSERT_TRUE(make_mime_folder(f, 500)); }},
        {"a package without a cache",
         [](const fs::path& f) {
             // An extra subfolder sits among the package files, so the check must accept a
             // directory beside the XML.
             fs::create_directories(f / "packages" / "old");
             write_bytes(f / "packages" / "mine.xml", testing::mime_package(100));
         }},
        {"a folder without a database", [](const fs::path& f) { fs::create_directories(f); }},
        {"no folder at all", [](const fs::path&) {}},
    };
    for (const testing::MimeFolderCase& c : cases) {
        const TemporaryDirectory dir;
        // make gets a path that does not exist yet, so the "no folder at all" case leaves it
        // absent.
        c.make(dir.path() / "mime");
        EXPECT_TRUE(is_safe_mime_folder(dir.path() / "mime")) << c.what;
    }
}

// Each is unsafe, and the check says so at once, opening no pipe.
TEST(MimeFolder, BrokenFoldersAreUnsafe) {
    for (const testing::MimeFolderCase& c : testing::broken_mime_folders()) {
        const TemporaryDirectory dir;
        c.make(dir.path() / "mime");
        EXPECT_FALSE(is_safe_mime_folder(dir.path() / "mime")) << c.what;
    }
}

}  // namespace
}  // namespace tavilune
