#include "os/win32/windows_shell.h"
#include "os/win32/windows_api.h"

#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;
using testing::utf8_path;

struct RecordedNotices final : DesktopNotices {
    void beep() override { ++beeps; }
    void cannot_start(const std::string& command, const std::string& reason) override {
        failures.emplace_back(command, reason);
    }
    int beeps = 0;
    std::vector<std::pair<std::string, std::string>> failures;
};

std::wstring current_folder() {
    std::wstring folder(32768, L'\0');
    folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

class WindowsShellTest : public ::testing::Test {
protected:
    void TearDown() override { ::SetCurrentDirectoryW(before_.c_str()); }

    const std::wstring before_ = current_folder();
    RecordedNotices notices;
    LaunchThread launch_thread;
    WindowsShell shell{notices, launch_thread};
    TemporaryDirectory dir;
};

// The drive first, then the folder; a step that fails is passed over and the current folder
// stays as the steps before left it.
TEST_F(WindowsShellTest, TheStartInFolderBecomesCurrentAsFarAsItCan) {
    std::filesystem::create_directory(dir.path() / "start here");
    shell.change_directory(utf8_path(dir.path() / "start here"));
    EXPECT_EQ(std::filesystem::path(current_folder()), dir.path() / "start here");

    shell.change_directory(utf8_path(dir.path() / "missing"));
    EXPECT_EQ(std::filesystem::path(current_folder()), dir.path() / "start here");

    // Z: is the Linux root under Wine, C: the Windows drive; a drive's own current folder is
    // kept for it.
    shell.change_directory("C:\\no such folder");
    EXPECT_EQ(current_folder().substr(0, 2), L"C:");
    shell.change_directory(utf8_path(dir.path() / "start here"));
    EXPECT_EQ(std::filesystem::path(current_folder()), dir.path() / "start here");
}

TEST_F(WindowsShellTest, ACommandTheShellCannotOpenIsToldWithTheSystemsReason) {
    const std::string missing = utf8_path(dir.path() / "missing.exe");
    {
        LaunchThread launching;
        WindowsShell opening(notices, launching);
        opening.open(missing, "--flag", "");
    }  // the launch has run
    ASSERT_EQ(notices.failures.size(), 1u);
    EXPECT_EQ(notices.failures[0].first, missing);
    EXPECT_FALSE(notices.failures[0].second.empty());
    EXPECT_FALSE(notices.failures[0].second.ends_with("."));
}

TEST_F(WindowsShellTest, BeepsThroughTheNotices) {
    shell.beep();
    EXPECT_EQ(notices.beeps, 1);
}

}  // namespace
}  // namespace tavilune
