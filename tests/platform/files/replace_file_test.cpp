/*
 * Tests replace_file, which writes the given bytes to a path and reports success, and two helpers
 * from file_access: read_file_start and copy_file_replacing. Each test works in its own
 * TemporaryDirectory and uses read_bytes and write_bytes to set up and check contents. Besides
 * contents, several tests count the directory entries afterwards, so any temporary file a
 * replacement leaves beside the target, on success or on failure, makes them fail.
 */
#include "platform/files/file_access.h"
#include "platform/files/replace_file.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace tavilune {
namespace {

using testing::read_bytes;
using testing::TemporaryDirectory;
using testing::write_bytes;

// Writing a shorter text after a longer one checks that no old bytes survive past the new end:
// "second, longer" followed by "3" must read back as just "3".
TEST(ReplaceFile, CreatesAndReplacesWithoutLeftovers) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    ASSERT_TRUE(replace_file(path.string(), "first"));
    EXPECT_EQ(read_bytes(path), "first");
    ASSERT_TRUE(replace_file(path.string(), "second, longer"));
    ASSERT_TRUE(replace_file(path.string(), "3"));
    EXPECT_EQ(read_bytes(path), "3");
    // Exactly one entry, the file itself, may remain after the three replacements.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ReplaceFile, KeepsThePermissionsOfTheOldFile) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    write_bytes(path, "old");
    // Owner read and write only, so the check below catches a replacement that gives the new file
    // its own default mode instead of the old file's.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(replace_file(path.string(), "new"));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ReplaceFile, MissingDirectoryFails) {
    TemporaryDirectory dir;
    // The parent directory does not exist, so nothing can be written, and the directory must stay
    // empty, with no temporary file created.
    EXPECT_FALSE(replace_file((dir.path() / "missing" / "file").string(), "x"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReplaceFile, DirectoryInTheWayFailsAndCleansUp) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.path() / "file");
    // A directory at the target cannot be replaced by a file; a count of one entry means only that
    // directory is left and no temporary file stays behind.
    EXPECT_FALSE(replace_file((dir.path() / "file").string(), "x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(FileAccess, ReadFileStart) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    // No file exists yet, so the result is empty.
    EXPECT_FALSE(read_file_start(path.string(), 100));
    write_bytes(path, "0123456789");
    const auto whole = read_file_start(path.string(), 100);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bytes, "0123456789");
    EXPECT_TRUE(whole->whole);
    // A limit equal to the file size, 10 bytes, still counts as the whole file.
    const auto exact = read_file_start(path.string(), 10);
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->whole);
    // With a limit of 4 only "0123" comes back, and whole is false because six bytes remain
    // unread.
    const auto part = read_file_start(path.string(), 4);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bytes, "0123");
    EXPECT_FALSE(part->whole);
}

TEST(FileAccess, CopyReplaces) {
    TemporaryDirectory dir;
    write_bytes(dir.path() / "a", "new");
    write_bytes(dir.path() / "b", "old and longer");
    EXPECT_TRUE(copy_file_replacing((dir.path() / "a").string(), (dir.path() / "b").string()));
    EXPECT_EQ(read_bytes(dir.path() / "b"), "new");
    // A missing source fails and must leave the existing target as it was.
    EXPECT_FALSE(copy_file_replacing((dir.path() / "missing").string(), (dir.path() / "b").string()));
    EXPECT_EQ(read_bytes(dir.path() / "b"), "new");
}

}  // namespace
}  // namespace tavilune
