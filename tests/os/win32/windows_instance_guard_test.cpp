/*
 * Checks that settings_folder_key gives one key to every spelling of a folder path, both before
 * the folder exists and after it is made, and different keys to its parent, a child and a sibling.
 * It also checks that a WindowsInstanceGuard holds its folder as first until it is destroyed.
 */
#include "os/win32/windows_instance_guard.h"
#include "os/win32/settings_folder_key.h"
#include "os/win32/windows_api.h"

#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// The folder's short name as the system gives it (its 8.3 form where it has one).
std::wstring short_path(const std::filesystem::path& folder) {
    // The buffer is 32768 wide characters, the longest extended path. The call returns the length
    // without the terminator, or 0 when it fails, so a failure leaves an empty string.
    std::wstring path(32768, L'\0');
    path.resize(::GetShortPathNameW(folder.c_str(), path.data(), static_cast<DWORD>(path.size())));
    return path;
}

// Every spelling of the path of a folder `below` an existing one, `parent`.
std::vector<std::wstring> spellings_of(const std::filesystem::path& parent, const std::wstring& below) {
    // The folder need not exist, so only the existing parent is turned into its short form.
    const std::wstring folder = parent.native() + L"\\" + below;
    std::wstring upper = folder;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    std::wstring forward = folder;
    for (wchar_t& c : forward)
        if (c == L'\\') c = L'/';
    const std::wstring name = std::filesystem::path(folder).filename().native();
    // The plain, trailing slash, upper-case, forward-slash, "\\?\" prefixed, "..", "." and
    // short-parent spellings.
    return {folder, folder + L"\\", upper, forward + L"/", L"\\\\?\\" + folder, folder + L"\\..\\" + name + L"\\",
            folder + L"\\.\\", short_path(parent) + L"\\" + below};
}

TEST(InstanceGuardTest, EverySpellingOfAFolderHasItsKeyBeforeTheFolderIsMadeAndAfter) {
    TemporaryDirectory dir;
    // A long name, which the system also gives a short one.
    const std::filesystem::path parent = dir.path() / "Application Data Of Mine";
    std::filesystem::create_directory(parent);
    const std::wstring below = L"Not Made Yet\\Tavilune";
    const std::filesystem::path folder = parent / below;
    // The reference key is taken from the plain UTF-8 spelling, while neither folder below the
    // parent exists.
    const std::uint64_t key = settings_folder_key(testing::utf8_path(folder));
    for (const std::wstring& spelling : spellings_of(parent, below))
        EXPECT_EQ(settings_folder_key(utf8_text(spelling)), key) << "before: " << utf8_text(spelling);
    // Making the folders must not change the key of any spelling.
    std::filesystem::create_directories(folder);
    for (const std::wstring& spelling : spellings_of(parent, below))
        EXPECT_EQ(settings_folder_key(utf8_text(spelling)), key) << "after: " << utf8_text(spelling);
    // The parent, a child and a sibling each get a key of their own.
    EXPECT_NE(settings_folder_key(testing::utf8_path(parent)), key);
    EXPECT_NE(settings_folder_key(testing::utf8_path(folder / "Sub")), key);
    EXPECT_NE(settings_folder_key(testing::utf8_path(parent / "Other")), key);
}

TEST(InstanceGuardTest, TheFirstClaimHoldsTheFolderUntilItEnds) {
    TemporaryDirectory dir;
    const std::string folder = testing::utf8_folder(dir.path());
    {
        // While first lives, a second guard on the same folder is second, and a guard on an
        // unrelated folder is first.
        WindowsInstanceGuard first(folder);
        EXPECT_EQ(first.claim().claim, InstanceClaim::first);
        WindowsInstanceGuard second(folder);
        EXPECT_EQ(second.claim().claim, InstanceClaim::second);
        TemporaryDirectory elsewhere;
        WindowsInstanceGuard other(testing::utf8_folder(elsewhere.path()));
        EXPECT_EQ(other.claim().claim, InstanceClaim::first);
    }
    // All three guards have been destroyed by now, so the folder is first again.
    WindowsInstanceGuard after(folder);
    EXPECT_EQ(after.claim().claim, InstanceClaim::first);
}

}  // namespace
}  // namespace tavilune
