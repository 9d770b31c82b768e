#include "desktop/xdg/settings_location.h"
#include "os/posix/private_folder.h"

#include "os/posix/settings_file.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

TEST(UserConfigHome, FromTheEnvironment) {
    struct Case {
        const char* xdg_config_home;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/config", "/home/ann", "/x/config"},
        {nullptr, "/home/ann", "/home/ann/.config"},
        {"", "/home/ann", "/home/ann/.config"},
        {"relative/config", "/home/ann", "/home/ann/.config"},  // ignored, as the standard says
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(user_config_home(c.xdg_config_home, c.home), c.expected)
            << (c.xdg_config_home ? c.xdg_config_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

// Runs the check with an unprivileged user's rights: root may write anywhere, so as root it
// runs in a child that has become "nobody". Gives the check's result.
bool as_unprivileged_user(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SettingsDirectory : public ::testing::Test {
protected:
    SettingsDirectory() {
        // Everyone may pass through, so that an unprivileged user meets only the program
        // directory's own rights.
        using std::filesystem::perms;
        std::filesystem::permissions(root.path(), perms::all & ~perms::others_write & ~perms::group_write);
        std::filesystem::create_directory(program);
    }
    void make_program_directory_read_only() {
        using std::filesystem::perms;
        std::filesystem::permissions(program, perms::owner_read | perms::owner_exec | perms::group_read |
                                                  perms::group_exec | perms::others_read | perms::others_exec);
    }

    TemporaryDirectory root;
    const std::filesystem::path program = root.path() / "bin";
    const std::string program_directory = program.string() + "/";
    const std::string config_home = (root.path() / "config").string();
};

TEST_F(SettingsDirectory, AWritableProgramDirectoryKeepsThem) {
    EXPECT_EQ(settings_directory(program_directory, config_home), program_directory);
}

TEST_F(SettingsDirectory, AReadOnlyProgramDirectoryHandsThemToTheConfigHome) {
    make_program_directory_read_only();
    const std::string expected = config_home + "/tavilune/";
    EXPECT_TRUE(as_unprivileged_user([&] { return settings_directory(program_directory, config_home) == expected; }));
    EXPECT_TRUE(as_unprivileged_user(
        [&] { return settings_directory(program_directory, config_home + "/") == expected; }));
}

TEST_F(SettingsDirectory, AReadOnlyProgramDirectoryThatHoldsTheFileKeepsThem) {
    root.write("bin/Tavilune.ini", "settings");
    std::filesystem::create_directories(config_home + "/tavilune");
    root.write("config/tavilune/Tavilune.ini", "settings");
    make_program_directory_read_only();
    EXPECT_TRUE(as_unprivileged_user(
        [&] { return settings_directory(program_directory, config_home) == program_directory; }));
}

TEST_F(SettingsDirectory, WithNoConfigHomeTheProgramDirectoryStays) {
    make_program_directory_read_only();
    EXPECT_TRUE(as_unprivileged_user([&] { return settings_directory(program_directory, "") == program_directory; }));
}

TEST(MakePrivateDirectories, MakesMissingParentsWithOwnerOnlyRights) {
    TemporaryDirectory root;
    const std::string inner = (root.path() / "config" / "tavilune").string() + "/";
    ASSERT_TRUE(make_private_directories(inner));
    for (const auto& made : {root.path() / "config", root.path() / "config" / "tavilune"}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(make_private_directories(inner));  // already there
}

TEST(MakePrivateDirectories, FailsWhereAFileStandsInTheWay) {
    TemporaryDirectory root;
    root.write("config", "not a directory");
    EXPECT_FALSE(make_private_directories((root.path() / "config" / "tavilune").string()));
}

TEST(MakePrivateDirectories, TheFirstSaveMakesTheSettingsDirectory) {
    TemporaryDirectory root;
    AppState state;
    state.app_dir = (root.path() / "config" / "tavilune").string() + "/";
    ASSERT_TRUE(save_settings(state, BarPosition{}));
    EXPECT_TRUE(std::filesystem::is_regular_file(state.app_dir + settings_file_name));
}

}  // namespace
}  // namespace tavilune
