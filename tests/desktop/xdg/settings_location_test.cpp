/*
 * Checks where settings are kept. user_config_home builds the config root from XDG_CONFIG_HOME and
 * HOME. settings_place takes the facts gathered by settings_place_facts and gives a folder, an
 * optional seed folder, or no place. Its input is a program directory, a config home and an
 * optional chosen folder. The fixture makes a bin folder under a temporary root, marks an
 * installation by writing share/tavilune/installed, and can make bin read-only. As root could
 * still write there, read-only cases run through as_unprivileged_user.
 */
#include "desktop/xdg/settings_location.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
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
    // An absolute XDG_CONFIG_HOME wins; an unset, empty or relative one falls back to
    // HOME/.config; without an absolute HOME the result is empty.
    for (const Case& c : cases)
        EXPECT_EQ(user_config_home(c.xdg_config_home, c.home), c.expected)
            << (c.xdg_config_home ? c.xdg_config_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

// Runs the check with an unprivileged user's rights: root may write anywhere, so as root it
// runs in a child that has become "nobody". Gives the check's result.
bool as_unprivileged_user(const std::function<bool()>& check) {
    // Without root rights the check already meets the folder's permissions, so no child is needed.
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, because once setuid succeeds the process may no
        // longer change its group. _exit ends the child without running the parent's exit
        // handlers.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    // Only a normal exit with status 0 counts, so a failed fork, a signal or a failed drop all
    // give false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SettingsDirectory : public ::testing::Test {
protected:
    SettingsDirectory() {
        // Everyone may pass through, so that an unprivileged user meets only the program
        // directory's own rights.
        using std::filesystem::perms;
        std::filesystem::permissions(root.path(), perms::all & ~perms::others_write & ~perms::group_write);
        // bin starts writable by its owner, which is the portable-copy case.
        std::filesystem::create_directory(program);
    }
    void make_program_directory_read_only() {
        using std::filesystem::perms;
        // Read and execute stay for everyone and write is removed for all, so only root could
        // still add files.
        std::filesystem::permissions(program, perms::owner_read | perms::owner_exec | perms::group_read |
                                                  perms::group_exec | perms::others_read | perms::others_exec);
    }

    // This marker beside bin is what makes a case count as an installed program.
    void install() { root.write("share/tavilune/installed"); }

    // Where the settings of the program in `program_directory` live: "(none)" when nowhere.
    std::string settings_folder(const std::string& home) const {
        // nullopt means no folder was chosen; a missing place reads "(none)" so that it compares
        // as text inside the child's check.
        const auto place = settings_place(settings_place_facts(program_directory, home, std::nullopt));
        return place ? place->folder : "(none)";
    }
    std::optional<std::string> seed_folder() const {
        // Dereferences without a check, so only cases that do have a place may call it.
        return settings_place(settings_place_facts(program_directory, config_home, std::nullopt))->seed_folder;
    }

    TemporaryDirectory root;
    const std::filesystem::path program = root.path() / "bin";
    // Both expected folders end in "/", so results are compared with the trailing slash.
    const std::string program_directory = program.string() + "/";
    const std::string config_home = (root.path() / "config").string();
    const std::string user_folder = config_home + "/tavilune/";
};

TEST_F(SettingsDirectory, AWritablePortableCopyKeepsThemBesideItself) {
    EXPECT_EQ(settings_folder(config_home), program_directory);
    EXPECT_EQ(seed_folder(), std::nullopt);
}

TEST_F(SettingsDirectory, AReadOnlyProgramDirectoryHandsThemToTheConfigHome) {
    make_program_directory_read_only();
    EXPECT_TRUE(as_unprivileged_user([&] { return settings_folder(config_home) == user_folder; }));
    // A trailing slash on the config home gives the same folder, without a doubled slash.
    EXPECT_TRUE(as_unprivileged_user([&] { return settings_folder(config_home + "/") == user_folder; }));
}

// Root may write /usr/bin: an installed program still keeps nobody's settings there.
TEST_F(SettingsDirectory, AnInstalledProgramKeepsThemInTheConfigHomeEvenWhereItMayWrite) {
    install();
    // The owner can write bin here, yet the installed program still uses the config home.
    EXPECT_EQ(settings_folder(config_home), user_folder);
    EXPECT_EQ(seed_folder(), std::nullopt);
}

TEST_F(SettingsDirectory, AnOlderInstallationsFileBesideTheProgramIsOnlyASeed) {
    install();
    root.write("bin/Tavilune.ini", "settings");
    EXPECT_EQ(settings_folder(config_home), user_folder);
    // The old file beside the program becomes the seed, and the folder is still the config home.
    EXPECT_EQ(seed_folder(), program_directory);
}

TEST_F(SettingsDirectory, TheChosenFolderWins) {
    install();
    // A chosen folder is taken even for an installed program, without checking that it exists.
    const auto place = settings_place(settings_place_facts(program_directory, config_home, "/chosen/"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->folder, "/chosen/");
}

TEST_F(SettingsDirectory, AReadOnlyPortableCopyThatHoldsTheFileKeepsThem) {
    root.write("bin/Tavilune.ini", "settings");
    std::filesystem::create_directories(config_home + "/tavilune");
    root.write("config/tavilune/Tavilune.ini", "settings");
    make_program_directory_read_only();
    // bin is read-only but already holds Tavilune.ini, so the settings stay there even though the
    // config home holds one too.
    EXPECT_TRUE(as_unprivileged_user([&] { return settings_folder(config_home) == program_directory; }));
}

TEST_F(SettingsDirectory, WithNoConfigHomeAndNoWritableFolderThereIsNoPlace) {
    make_program_directory_read_only();
    // With no config home and no writable bin, there is no place.
    EXPECT_TRUE(as_unprivileged_user([&] { return settings_folder("") == "(none)"; }));
    install();
    // Checked in this process, perhaps as root: an installed program never falls back to bin, so
    // there is still no place.
    EXPECT_EQ(settings_folder(""), "(none)");
}

}  // namespace
}  // namespace tavilune
