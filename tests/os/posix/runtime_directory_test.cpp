#include "os/posix/runtime_directory.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

class RuntimeDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temporary_.path().empty()); }

    fs::path make_directory(const char* name, mode_t mode) {
        const fs::path path = base() / name;
        fs::create_directory(path);
        chmod(path.c_str(), mode);
        return path;
    }
    fs::path fallback() const { return base() / ("tavilune-" + std::to_string(getuid())); }

    const fs::path& base() const { return temporary_base_.empty() ? temporary_.path() : temporary_base_; }

    TemporaryDirectory temporary_;
    fs::path temporary_base_;  // a case's own base, when a table needs a fresh one per case
};

TEST_F(RuntimeDirectoryTest, TheSessionsPrivateRuntimeDirectoryIsUsed) {
    const fs::path runtime = make_directory("run", 0700);
    EXPECT_EQ(private_runtime_directory(runtime.string(), base(), getuid()), runtime);
    EXPECT_FALSE(fs::exists(fallback()));
}

TEST_F(RuntimeDirectoryTest, WithoutAUsableRuntimeDirectoryAPrivateOneIsMadeUnderTheTemporaryBase) {
    const fs::path open_to_others = make_directory("open", 0755);
    for (const std::string& xdg : {std::string(), open_to_others.string(), (base() / "missing").string()}) {
        SCOPED_TRACE(xdg);
        EXPECT_EQ(private_runtime_directory(xdg, base(), getuid()), fallback());
        struct stat info {};
        ASSERT_EQ(lstat(fallback().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

// A fallback someone else could reach is never used; the guard moves to a folder of the
// user's own making, and every later start finds that same folder again.
TEST_F(RuntimeDirectoryTest, AFallbackThatOthersCouldReachIsReplacedByAPrivateMadeOne) {
    const struct {
        const char* name;
        std::function<void()> take_the_fallback;
    } cases[] = {
        {"symbolic link",
         [this] { fs::create_directory_symlink(make_directory("elsewhere", 0700), fallback()); }},
        {"open to others", [this] { make_directory(fallback().filename().c_str(), 0777); }},
        {"a file", [this] { std::ofstream(fallback()) << "x"; }},
    };
    for (const auto& c : cases) {
        TemporaryDirectory temporary;
        temporary_base_ = temporary.path();
        c.take_the_fallback();
        const auto chosen = private_runtime_directory("", base(), getuid());
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_NE(*chosen, fallback()) << c.name;
        EXPECT_EQ(chosen->parent_path(), base()) << c.name;
        struct stat info {};
        ASSERT_EQ(lstat(chosen->c_str(), &info), 0) << c.name;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.name;
        EXPECT_EQ(private_runtime_directory("", base(), getuid()), chosen) << c.name << ": found again";
        temporary_base_.clear();
    }
}

// Folders of the same pattern that are not private (another user's, when the test runs as
// root; open to others otherwise) are passed over.
TEST_F(RuntimeDirectoryTest, MadeFoldersThatAreNotPrivateAreNotTaken) {
    make_directory(fallback().filename().c_str(), 0777);
    const fs::path others = make_directory(("tavilune-" + std::to_string(getuid()) + "-AAAAAA").c_str(), 0755);
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(others.c_str(), 0700), 0);
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    }
    const auto chosen = private_runtime_directory("", base(), getuid());
    ASSERT_TRUE(chosen);
    EXPECT_NE(*chosen, others);
}

}  // namespace
}  // namespace tavilune
