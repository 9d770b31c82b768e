#include "desktop/xdg/mime_folder.h"

#include "support/mime_folders.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::make_mime_folder;
using testing::read_bytes;
using testing::TemporaryDirectory;
using testing::write_bytes;

std::string with_u32(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

void make_fifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

struct FolderCase {
    const char* what;
    std::function<void(const fs::path& folder)> make;
};

TEST(MimeFolder, SoundFoldersAreSafe) {
    const FolderCase cases[] = {
        {"a cache built by update-mime-database", [](const fs::path& f) { ASSERT_TRUE(make_mime_folder(f)); }},
        {"a long cache", [](const fs::path& f) { ASSERT_TRUE(make_mime_folder(f, 500)); }},
        {"a package without a cache",
         [](const fs::path& f) {
             fs::create_directories(f / "packages" / "old");
             write_bytes(f / "packages" / "mine.xml", testing::mime_package(100));
         }},
        {"a folder without a database", [](const fs::path& f) { fs::create_directories(f); }},
        {"no folder at all", [](const fs::path&) {}},
    };
    for (const FolderCase& c : cases) {
        const TemporaryDirectory dir;
        c.make(dir.path() / "mime");
        EXPECT_TRUE(is_safe_mime_folder(dir.path() / "mime")) << c.what;
    }
}

// Damaged databases, among them those that crash QMimeDatabase or keep it waiting, for ever
// or for minutes: each is unsafe, and the check says so at once, opening no pipe.
TEST(MimeFolder, BrokenFoldersAreUnsafe) {
    const auto cache_of = [](const fs::path& f, int fillers = 0) {
        EXPECT_TRUE(make_mime_folder(f, fillers));
        return read_bytes(f / "mime.cache");
    };
    const FolderCase cases[] = {
        {"a truncated cache", [&](const fs::path& f) { write_bytes(f / "mime.cache", cache_of(f, 300).substr(0, 2000)); }},
        {"a cache with a bit flipped in an offset",
         [&](const fs::path& f) {
             std::string cache = cache_of(f);
             cache[20] = static_cast<char>(cache[20] ^ 0x80);
             write_bytes(f / "mime.cache", cache);
         }},
        {"a cache whose glob list lies far beyond its end",
         [&](const fs::path& f) { write_bytes(f / "mime.cache", with_u32(cache_of(f), 20, 0x7FFFFFF0)); }},
        {"an empty cache",
         [&](const fs::path& f) {
             cache_of(f);
             write_bytes(f / "mime.cache", "");
         }},
        {"a pipe at mime.cache",
         [&](const fs::path& f) {
             cache_of(f);
             fs::remove(f / "mime.cache");
             make_fifo(f / "mime.cache");
         }},
        {"a folder at mime.cache",
         [&](const fs::path& f) {
             cache_of(f);
             fs::remove(f / "mime.cache");
             fs::create_directories(f / "mime.cache");
         }},
        {"a pipe at the list of types beside a sound cache",
         [&](const fs::path& f) {
             cache_of(f);
             fs::remove(f / "types");
             make_fifo(f / "types");
         }},
        {"a list of types too long to read at once",
         [&](const fs::path& f) {
             cache_of(f);
             write_bytes(f / "types", std::string(1024 * 1024 + 1, '\n'));
         }},
        {"a 200,000-type package without a cache",
         [](const fs::path& f) {
             fs::create_directories(f / "packages");
             write_bytes(f / "packages" / "huge.xml", testing::slow_mime_package(200'000));
         }},
        {"a link to a pipe among the packages",
         [](const fs::path& f) {
             fs::create_directories(f / "packages");
             write_bytes(f / "packages" / "mine.xml", testing::mime_package());
             make_fifo(f.parent_path() / "pipe");
             fs::create_symlink(f.parent_path() / "pipe", f / "packages" / "linked.xml");
         }},
    };
    for (const FolderCase& c : cases) {
        const TemporaryDirectory dir;
        c.make(dir.path() / "mime");
        EXPECT_FALSE(is_safe_mime_folder(dir.path() / "mime")) << c.what;
    }
}

}  // namespace
}  // namespace tavilune
