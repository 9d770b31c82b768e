#include "os/posix/file_access.h"
#include "os/posix/replace_file.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tavilune {
namespace {

using testing::read_bytes;
using testing::TemporaryDirectory;
using testing::write_bytes;

TEST(ReplaceFile, CreatesAndReplacesWithoutLeftovers) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    ASSERT_TRUE(replace_file(path.string(), "first"));
    EXPECT_EQ(read_bytes(path), "first");
    ASSERT_TRUE(replace_file(path.string(), "second, longer"));
    ASSERT_TRUE(replace_file(path.string(), "3"));
    EXPECT_EQ(read_bytes(path), "3");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ReplaceFile, KeepsThePermissionsOfTheOldFile) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    write_bytes(path, "old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(replace_file(path.string(), "new"));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ReplaceFile, MissingDirectoryFails) {
    TemporaryDirectory dir;
    EXPECT_FALSE(replace_file((dir.path() / "missing" / "file").string(), "x"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReplaceFile, DirectoryInTheWayFailsAndCleansUp) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.path() / "file");
    EXPECT_FALSE(replace_file((dir.path() / "file").string(), "x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Whatever a settings entry links to that is not the user's own regular file is never
// written through: the entry itself becomes a regular file, and what it pointed at stays.
TEST(ReplaceFile, NeverWritesThroughALinkToAnythingButTheUsersRegularFile) {
    struct Case {
        const char* name;
        // Makes what the link points at inside `elsewhere`; gives the link's target.
        std::function<fs::path(const fs::path& elsewhere)> make;
        std::function<void(const fs::path& target)> expect_untouched;
    };
    const std::vector<Case> cases{
        {"a FIFO",
         [](const fs::path& elsewhere) {
             EXPECT_EQ(::mkfifo((elsewhere / "fifo").c_str(), 0600), 0);
             return elsewhere / "fifo";
         },
         [](const fs::path& target) { EXPECT_TRUE(fs::is_fifo(target)); }},
        {"a folder",
         [](const fs::path& elsewhere) {
             fs::create_directory(elsewhere / "folder");
             return elsewhere / "folder";
         },
         [](const fs::path& target) { EXPECT_TRUE(fs::is_empty(target)); }},
        {"nothing", [](const fs::path& elsewhere) { return elsewhere / "missing"; },
         [](const fs::path& target) { EXPECT_FALSE(fs::exists(fs::symlink_status(target))); }},
        {"itself", [](const fs::path&) { return fs::path("file"); }, [](const fs::path&) {}},
    };
    for (const Case& c : cases) {
        TemporaryDirectory dir;
        TemporaryDirectory elsewhere;
        const fs::path entry = dir.path() / "file";
        const fs::path target = c.make(elsewhere.path());
        fs::create_symlink(target, entry);
        EXPECT_TRUE(replace_file(entry.string(), "new")) << c.name;
        EXPECT_FALSE(fs::is_symlink(entry)) << c.name;
        EXPECT_EQ(read_bytes(entry), "new") << c.name;
        c.expect_untouched(elsewhere.path() / target);
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"file"}) << c.name;
    }
}

// Only root can make a device node; the node is a private one in a test folder, a copy of
// /dev/null's numbers, never the system's own.
TEST(ReplaceFile, NeverWritesThroughALinkToADeviceNode) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TemporaryDirectory dir;
    TemporaryDirectory elsewhere;
    const fs::path device = elsewhere.path() / "device";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    fs::create_symlink(device, dir.path() / "file");
    EXPECT_TRUE(replace_file((dir.path() / "file").string(), "new"));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_FALSE(fs::is_symlink(dir.path() / "file"));
    EXPECT_EQ(read_bytes(dir.path() / "file"), "new");
}

TEST(ReplaceFile, AnEntryThatIsNotARegularFileIsReplacedNotOpened) {
    TemporaryDirectory dir;
    const fs::path entry = dir.path() / "file";
    ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    EXPECT_TRUE(replace_file(entry.string(), "new"));
    EXPECT_EQ(read_bytes(entry), "new");
}

// The user's own file in another folder is written through, atomically in its own folder.
TEST(ReplaceFile, ALinkIntoAnotherFolderIsWrittenThrough) {
    TemporaryDirectory dir;
    TemporaryDirectory elsewhere;
    const fs::path target = elsewhere.path() / "real";
    write_bytes(target, "old");
    fs::create_symlink(target, dir.path() / "file");
    EXPECT_TRUE(replace_file((dir.path() / "file").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "file"));
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"file"});
    EXPECT_EQ(names_in(elsewhere.path()), std::set<std::string>{"real"});
}

// A save killed part of the way leaves its temporary file; the name is fixed, so there is
// never more than one, and start-up removes it before the next save.
TEST(ReplaceFile, ALeftoverTemporaryFileIsRemovedAndTheNextSaveWorks) {
    TemporaryDirectory dir;
    const fs::path entry = dir.path() / "file";
    write_bytes(entry, "old");
    write_bytes(dir.path() / ".file.tmp", "half of a");
    EXPECT_FALSE(replace_file(entry.string(), "new"));  // created exclusively: not someone else's
    EXPECT_EQ(read_bytes(entry), "old");
    remove_leftover_temporary(entry.string());
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"file"});
    EXPECT_TRUE(replace_file(entry.string(), "new"));
    EXPECT_EQ(read_bytes(entry), "new");
}

// Only a regular file of that one name goes; a link of that name is not followed.
TEST(ReplaceFile, LeftoverRemovalTouchesNothingElse) {
    TemporaryDirectory dir;
    TemporaryDirectory elsewhere;
    write_bytes(elsewhere.path() / "kept", "kept");
    fs::create_symlink(elsewhere.path() / "kept", dir.path() / ".file.tmp");
    write_bytes(dir.path() / ".other.tmp", "other");
    remove_leftover_temporary((dir.path() / "file").string());
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{".file.tmp", ".other.tmp"}));
    EXPECT_EQ(read_bytes(elsewhere.path() / "kept"), "kept");
}

TEST(FileAccess, ReadFileStart) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    EXPECT_FALSE(read_file_start(path.string(), 100));
    write_bytes(path, "0123456789");
    const auto whole = read_file_start(path.string(), 100);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bytes, "0123456789");
    EXPECT_TRUE(whole->whole);
    const auto exact = read_file_start(path.string(), 10);
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->whole);
    const auto part = read_file_start(path.string(), 4);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bytes, "0123");
    EXPECT_FALSE(part->whole);
}

TEST(FileAccess, ReadFileStartAcrossItsBuffer) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "large";
    std::string bytes(200 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    write_bytes(path, bytes);
    const auto whole = read_file_start(path.string(), bytes.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bytes, bytes);
    EXPECT_TRUE(whole->whole);
    const auto part = read_file_start(path.string(), 65536 + 3);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bytes, bytes.substr(0, 65536 + 3));
    EXPECT_FALSE(part->whole);
}

// Only plain files are read: a pipe without a writer would hold the bar for ever.
TEST(FileAccess, ReadFileStartRefusesWhatIsNotAPlainFile) {
    TemporaryDirectory dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(read_file_start(fifo.string(), 100));
    EXPECT_FALSE(read_file_start(dir.path().string(), 100));
    EXPECT_FALSE(read_file_start("/dev/null", 100));
}

TEST(FileAccess, CopyReplaces) {
    TemporaryDirectory dir;
    write_bytes(dir.path() / "a", "new");
    write_bytes(dir.path() / "b", "old and longer");
    EXPECT_TRUE(copy_file_replacing((dir.path() / "a").string(), (dir.path() / "b").string()));
    EXPECT_EQ(read_bytes(dir.path() / "b"), "new");
    EXPECT_FALSE(copy_file_replacing((dir.path() / "missing").string(), (dir.path() / "b").string()));
    EXPECT_EQ(read_bytes(dir.path() / "b"), "new");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a", "b"}));
}

// Opening a FIFO would wait for a writer: the copy refuses it at once and keeps the target.
TEST(FileAccess, CopyFromAFifoIsRefused) {
    TemporaryDirectory dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    write_bytes(dir.path() / "b", "old");
    EXPECT_FALSE(copy_file_replacing((dir.path() / "fifo").string(), (dir.path() / "b").string()));
    EXPECT_EQ(read_bytes(dir.path() / "b"), "old");
}

}  // namespace
}  // namespace tavilune
