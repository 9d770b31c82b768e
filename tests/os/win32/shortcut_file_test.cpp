/*
 * Writes real shortcut files through the shell's COM link object and checks that read_shortcut
 * gives back their target, arguments, working folder and icon, with environment variables
 * expanded. Each test runs between COM set-up and tear-down, and files that are not shortcuts give
 * nothing.
 */
#include "os/win32/shortcut_file.h"
#include "os/win32/windows_api.h"

#include "support/temporary_directory.h"
#include "wide_path.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;
using testing::utf8_path;
using testing::write_bytes;

class ShortcutFileTest : public ::testing::Test {
protected:
    // COM must be set up on this thread before CoCreateInstance can make the shell link object.
    void SetUp() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { ::CoUninitialize(); }

    // Saves a shortcut as an installer does; an empty icon file sets no icon.
    fs::path save(const std::wstring& name, const std::wstring& target, const std::wstring& arguments,
                  const std::wstring& working_folder, const std::wstring& icon_file, int icon_number) {
        const fs::path file = dir.path() / (name + L".lnk");
        IShellLinkW* link = nullptr;
        // The shell link object is made in-process; a failure is reported here and leaves link
        // null.
        EXPECT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 reinterpret_cast<void**>(&link))));
        // Without a link the returned path names no file, so the read that follows fails too.
        if (link == nullptr) return file;
        link->SetPath(target.c_str());
        link->SetArguments(arguments.c_str());
        link->SetWorkingDirectory(working_folder.c_str());
        if (!icon_file.empty()) link->SetIconLocation(icon_file.c_str(), icon_number);
        IPersistFile* persist = nullptr;
        // The link is written to disk through its IPersistFile interface.
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            EXPECT_TRUE(SUCCEEDED(persist->Save(file.c_str(), TRUE)));
            persist->Release();
        }
        link->Release();
        return file;
    }

    TemporaryDirectory dir;
};

TEST_F(ShortcutFileTest, GivesWhatTheShortcutHoldsWithVariablesExpanded) {
    const fs::path program = dir.path() / L"Tool Ü.exe";
    write_bytes(program, "MZ");
    ::SetEnvironmentVariableW(L"TAVILUNE_TEST_FOLDER", dir.path().c_str());
    const fs::path file =
        save(L"Tool", program.native(), L"--mode \"a b\"", L"%TAVILUNE_TEST_FOLDER%\\work", L"%TAVILUNE_TEST_FOLDER%\\tool.ico", -101);
    const auto fields = read_shortcut(file);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->target, utf8_path(program));
    EXPECT_EQ(fields->arguments, "--mode \"a b\"");
    EXPECT_EQ(fields->working_folder, utf8_path(dir.path() / L"work"));
    EXPECT_EQ(fields->icon_file, utf8_path(dir.path() / L"tool.ico"));
    EXPECT_EQ(fields->icon_number, -101);
}

TEST_F(ShortcutFileTest, WithoutAnIconTheIconFileIsEmpty) {
    const fs::path program = dir.path() / L"run.exe";
    write_bytes(program, "MZ");
    // An empty icon file skips SetIconLocation, so the shortcut holds no icon at all.
    const auto fields = read_shortcut(save(L"Run", program.native(), L"", L"", L"", 0));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->target, utf8_path(program));
    EXPECT_EQ(fields->icon_file, "");
    EXPECT_EQ(fields->icon_number, 0);
}

TEST_F(ShortcutFileTest, WhatIsNoShortcutGivesNothing) {
    const fs::path broken = dir.path() / L"broken.lnk";
    write_bytes(broken, "not a shortcut at all");
    // Unreadable content, a file that does not exist and a folder all give no fields.
    EXPECT_FALSE(read_shortcut(broken));
    EXPECT_FALSE(read_shortcut(dir.path() / L"missing.lnk"));
    EXPECT_FALSE(read_shortcut(dir.path()));
}

}  // namespace
}  // namespace tavilune
