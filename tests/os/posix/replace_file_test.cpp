#include "os/posix/file_access.h"
#include "os/posix/replace_file.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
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
    ASSERT_TRUE(replace_file(path.string(), "first").done);
    EXPECT_EQ(read_bytes(path), "first");
    ASSERT_TRUE(replace_file(path.string(), "second, longer").done);
    ASSERT_TRUE(replace_file(path.string(), "3").done);
    EXPECT_EQ(read_bytes(path), "3");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ReplaceFile, KeepsThePermissionsOfTheOldFile) {
    TemporaryDirectory dir;
    const auto path = dir.path() / "file";
    write_bytes(path, "old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(replace_file(path.string(), "new").done);
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ReplaceFile, MissingDirectoryFails) {
    TemporaryDirectory dir;
    EXPECT_FALSE(replace_file((dir.path() / "missing" / "file").string(), "x").done);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReplaceFile, DirectoryInTheWayFailsAndCleansUp) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.path() / "file");
    EXPECT_FALSE(replace_file((dir.path() / "file").string(), "x").done);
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
        EXPECT_TRUE(replace_file(entry.string(), "new").done) << c.name;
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
    EXPECT_TRUE(replace_file((dir.path() / "file").string(), "new").done);
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_FALSE(fs::is_symlink(dir.path() / "file"));
    EXPECT_EQ(read_bytes(dir.path() / "file"), "new");
}

TEST(ReplaceFile, AnEntryThatIsNotARegularFileIsReplacedNotOpened) {
    TemporaryDirectory dir;
    const fs::path entry = dir.path() / "file";
    ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    EXPECT_TRUE(replace_file(entry.string(), "new").done);
    EXPECT_EQ(read_bytes(entry), "new");
}

// The user's own file in another folder is written through, atomically in its own folder.
TEST(ReplaceFile, ALinkIntoAnotherFolderIsWrittenThrough) {
    TemporaryDirectory dir;
    TemporaryDirectory elsewhere;
    const fs::path target = elsewhere.path() / "real";
    write_bytes(target, "old");
    fs::create_symlink(target, dir.path() / "file");
    EXPECT_TRUE(replace_file((dir.path() / "file").string(), "new").done);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "file"));
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"file"});
    EXPECT_EQ(names_in(elsewhere.path()), std::set<std::string>{"real"});
}

// A writer killed part of the way leaves its temporary file. It never stands in the way of
// the next write, whose temporary file has a name of its own, and the removal of leftovers
// takes it, as it takes the fixed name earlier versions wrote to and anything else standing
// at such a name (a link goes, what it points at stays), but not the file a writer still
// holds, nor any other file.
TEST(ReplaceFile, LeftoversNeverStopAWriteAndAreRemovedUnlessAWriterHoldsThem) {
    TemporaryDirectory dir;
    TemporaryDirectory elsewhere;
    const fs::path entry = dir.path() / "file";
    write_bytes(entry, "old");
    write_bytes(dir.path() / ".file.Ab3dE9.tmp", "half of a");
    write_bytes(dir.path() / ".file.tmp", "half of an older one");
    write_bytes(elsewhere.path() / "kept", "kept");
    fs::create_symlink(elsewhere.path() / "kept", dir.path() / ".file.zzzzzz.tmp");
    fs::create_directory(dir.path() / ".file.dirdir.tmp");
    write_bytes(dir.path() / ".other.Ab3dE9.tmp", "another file's");
    write_bytes(dir.path() / ".file.toolong.tmp", "no temporary name");
    write_bytes(dir.path() / ".file.HELD00.tmp", "being written");
    const int held = ::open((dir.path() / ".file.HELD00.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_TRUE(replace_file(entry.string(), "new").done);
    EXPECT_EQ(read_bytes(entry), "new");
    remove_leftover_temporaries(entry.string());
    ::close(held);
    EXPECT_EQ(names_in(dir.path()),
              (std::set<std::string>{"file", ".other.Ab3dE9.tmp", ".file.toolong.tmp", ".file.HELD00.tmp"}));
    EXPECT_EQ(read_bytes(elsewhere.path() / "kept"), "kept");
}

TEST(ReplaceFile, PermissionsComeFromTheOldFileElseAsAsked) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "file";
    ASSERT_TRUE(replace_file(path.string(), "new", 0640).done);
    EXPECT_EQ(*file_mode(path.string()), 0640u);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(replace_file(path.string(), "newer", 0644).done);
    EXPECT_EQ(*file_mode(path.string()), 0600u) << "an existing file keeps its own";
}

TEST(ReplaceFile, FailuresSayWhyInTheSystemsWords) {
    TemporaryDirectory dir;
    const FileOutcome missing = replace_file((dir.path() / "missing" / "file").string(), "x");
    EXPECT_FALSE(missing.done);
    EXPECT_EQ(missing.reason, "No such file or directory");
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
    EXPECT_TRUE(copy_file_replacing((dir.path() / "a").string(), (dir.path() / "b").string()).done);
    EXPECT_EQ(read_bytes(dir.path() / "b"), "new");
    // Nothing to copy is no failure, and the target stays.
    EXPECT_TRUE(copy_file_replacing((dir.path() / "missing").string(), (dir.path() / "b").string()).done);
    EXPECT_EQ(read_bytes(dir.path() / "b"), "new");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a", "b"}));
}

// A private file's copy is as private as the file.
TEST(FileAccess, CopyTakesThePermissionsOfTheFileItCopies) {
    TemporaryDirectory dir;
    write_bytes(dir.path() / "private", "secret");
    fs::permissions(dir.path() / "private", fs::perms::owner_read | fs::perms::owner_write);
    write_bytes(dir.path() / "copy", "old");
    fs::permissions(dir.path() / "copy", fs::perms::all);
    ASSERT_TRUE(copy_file_replacing((dir.path() / "private").string(), (dir.path() / "copy").string()).done);
    EXPECT_EQ(*file_mode((dir.path() / "copy").string()), 0600u);
}

// Opening a FIFO would wait for a writer: the copy refuses it at once and keeps the target.
TEST(FileAccess, CopyFromAFifoIsRefused) {
    TemporaryDirectory dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    write_bytes(dir.path() / "b", "old");
    EXPECT_FALSE(copy_file_replacing((dir.path() / "fifo").string(), (dir.path() / "b").string()).done);
    EXPECT_EQ(read_bytes(dir.path() / "b"), "old");
}

}  // namespace
}  // namespace tavilune
