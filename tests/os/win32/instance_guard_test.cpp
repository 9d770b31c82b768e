/*
 * Checks that the settings folder key is the same for every spelling of one folder and differs for
 * other folders, and that a guard on a folder claims it first only while no other guard in the
 * process holds it. A guard built inside the inner scope is destroyed at its end, which frees the
 * folder for the next claim.
 */
#include "os/win32/instance_guard.h"

#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

TEST(InstanceGuardTest, EverySpellingOfAFolderHasItsKeyAndOtherFoldersHaveOthers) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.path() / "Settings");
    std::filesystem::create_directory(dir.path() / "Other");
    const std::wstring folder = (dir.path() / "Settings").native();
    // The reference key comes from the spelling with a trailing backslash. The loop below expects
    // the bare, upper-case, forward-slash, "..\Settings" and "." spellings to give this same key.
    const std::uintptr_t key = settings_folder_key(folder + L"\\");
    std::wstring upper = folder;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    std::wstring forward = folder;
    for (wchar_t& c : forward)
        if (c == L'\\') c = L'/';
    for (const std::wstring& spelling : {folder, upper, forward + L"/", folder + L"\\..\\Settings\\", folder + L"\\.\\"})
        EXPECT_EQ(settings_folder_key(spelling), key) << testing::utf8_path(spelling);
    EXPECT_NE(settings_folder_key((dir.path() / "Other").native()), key);
    // A folder below Settings that was never made still gets a key of its own.
    EXPECT_NE(settings_folder_key((dir.path() / "Settings" / "Sub").native()), key);
}

TEST(InstanceGuardTest, TheFirstClaimHoldsTheFolderUntilItEnds) {
    TemporaryDirectory dir;
    const std::string folder = testing::utf8_folder(dir.path());
    {
        WindowsInstanceGuard first(folder);
        EXPECT_EQ(first.claim().claim, InstanceClaim::first);
        // A second guard on the same folder, in the same process, is second for as long as the
        // first one lives.
        WindowsInstanceGuard second(folder);
        EXPECT_EQ(second.claim().claim, InstanceClaim::second);
        // A guard on another folder is first even while Settings is held.
        TemporaryDirectory elsewhere;
        WindowsInstanceGuard other(testing::utf8_folder(elsewhere.path()));
        EXPECT_EQ(other.claim().claim, InstanceClaim::first);
    }
    // Every guard from the block has been destroyed here, so the folder can be claimed first
    // again.
    WindowsInstanceGuard after(folder);
    EXPECT_EQ(after.claim().claim, InstanceClaim::first);
}

}  // namespace
}  // namespace tavilune
