/*
 * Checks private_runtime_directory: the runtime directory given is used only when it exists with
 * mode 0700. Otherwise a directory named after the user id is made under the temporary base, and
 * it is refused when it is a link, open to others or owned by another user.
 */
#include "platform/desktop/runtime_directory.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
        // chmod runs after creation so that the umask cannot change the mode being tested.
        chmod(path.c_str(), mode);
        return path;
    }
    // The fallback name carries the user id, for example tavilune-1000 for uid 1000.
    fs::path fallback() const { return base() / ("tavilune-" + std::to_string(getuid())); }

    const fs::path& base() const { return temporary_.path(); }

    TemporaryDirectory temporary_;
};

TEST_F(RuntimeDirectoryTest, TheSessionsPrivateRuntimeDirectoryIsUsed) {
    // A 0700 runtime directory is returned as it is, and no fallback is made.
    const fs::path runtime = make_directory("run", 0700);
    EXPECT_EQ(private_runtime_directory(runtime.string(), base(), getuid()), runtime);
    EXPECT_FALSE(fs::exists(fallback()));
}

TEST_F(RuntimeDirectoryTest, WithoutAUsableRuntimeDirectoryAPrivateOneIsMadeUnderTheTemporaryBase) {
    const fs::path open_to_others = make_directory("open", 0755);
    // An empty value, a directory open to others and a missing one each fall back.
    for (const std::string& xdg : {std::string(), open_to_others.string(), (base() / "missing").string()}) {
        SCOPED_TRACE(xdg);
        EXPECT_EQ(private_runtime_directory(xdg, base(), getuid()), fallback());
        struct stat info {};
        // lstat looks at the entry itself, so a link cannot pass for a directory.
        ASSERT_EQ(lstat(fallback().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST_F(RuntimeDirectoryTest, AFallbackThatOthersCouldReachIsRefused) {
    const fs::path elsewhere = make_directory("elsewhere", 0700);
    // A link placed where the fallback goes, even one to a private directory, gives nothing.
    fs::create_directory_symlink(elsewhere, fallback());
    EXPECT_EQ(private_runtime_directory("", base(), getuid()), std::nullopt) << "symbolic link";
    fs::remove(fallback());

    // A fallback with mode 0777 is refused.
    make_directory(fallback().filename().c_str(), 0777);
    EXPECT_EQ(private_runtime_directory("", base(), getuid()), std::nullopt) << "open to others";
    fs::remove(fallback());

    make_directory(fallback().filename().c_str(), 0700);
    // The fallback is private, but a uid one higher does not own it.
    EXPECT_EQ(private_runtime_directory("", base(), getuid() + 1), std::nullopt) << "owned by another user";
}

}  // namespace
}  // namespace tavilune
