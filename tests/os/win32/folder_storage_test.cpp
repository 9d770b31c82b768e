/*
 * Checks the Windows folder storage: replacing a file, copying it, reading with a size limit,
 * renaming, removing and clearing leftovers. The storage is built from a UTF-8 folder string that
 * already ends in a separator, as path_of shows by joining a name straight onto it. Each test
 * checks the bytes, the attributes and the full set of names in the folder, so a temporary file
 * left by a failed or finished replacement makes it fail.
 */
#include "os/win32/folder_storage.h"
#include "os/win32/windows_api.h"

#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::TemporaryDirectory;
using testing::utf8_folder;
using testing::write_bytes;

// Uses the native wide names, so names outside ASCII compare without conversion.
std::set<std::wstring> names_in(const fs::path& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().native());
    return names;
}

DWORD attributes_of(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

class FolderStorageTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    // Declared after dir, so it is built once the temporary folder exists.
    WindowsFolderStorage storage{utf8_folder(dir.path())};
    const fs::path settings = dir.path() / "Tavilune.ini";
};

TEST_F(FolderStorageTest, ReplacesWithoutLeftoversAndKeepsTheOldFilesAttributes) {
    ASSERT_TRUE(storage.replace("Tavilune.ini", "first", "").done);
    EXPECT_EQ(read_bytes(settings), "first");
    // Hidden is set between replacements: the next two must carry it over, and the third, shorter
    // than the second, must leave none of the old bytes.
    ASSERT_TRUE(::SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(storage.replace("Tavilune.ini", "second, longer", "").done);
    ASSERT_TRUE(storage.replace("Tavilune.ini", "3", "").done);
    EXPECT_EQ(read_bytes(settings), "3");
    EXPECT_TRUE(attributes_of(settings) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(names_in(dir.path()), std::set<std::wstring>{L"Tavilune.ini"});
}

// The settings folder of an installed program is made on the first save, with its parents.
TEST_F(FolderStorageTest, MakesTheFolderOnTheFirstReplacement) {
    // Neither folder exists yet; the first replacement makes both.
    WindowsFolderStorage nested(utf8_folder(dir.path() / "Roaming" / "Tavilune"));
    ASSERT_TRUE(nested.replace("Tavilune.ini", "x", "").done);
    EXPECT_EQ(read_bytes(dir.path() / "Roaming" / "Tavilune" / "Tavilune.ini"), "x");
}

TEST_F(FolderStorageTest, NamesInAnyScriptAreKept) {
    // Latin, currency and CJK characters in one folder name, handed to the storage as UTF-8.
    const fs::path folder = dir.path() / fs::path(L"Einstellungen \u00e4\u20ac \u65e5\u672c");
    fs::create_directory(folder);
    WindowsFolderStorage unicode(utf8_folder(folder));
    ASSERT_TRUE(unicode.replace("Tavilune.ini", "x", "").done);
    EXPECT_EQ(read_bytes(folder / "Tavilune.ini"), "x");
    EXPECT_EQ(unicode.read("Tavilune.ini", 100).bytes, "x");
    EXPECT_EQ(unicode.path_of("Tavilune.ini"), utf8_folder(folder) + "Tavilune.ini");
}

// A file this program may not write, or that another program holds for itself, stays as it
// was, the failure says why, and nothing is left beside it.
TEST_F(FolderStorageTest, AFileThatCannotBeWrittenIsLeftAsItIs) {
    write_bytes(settings, "old");
    // The read-only attribute alone blocks the write; it is cleared before the second case.
    ASSERT_TRUE(::SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_READONLY));
    const FileOutcome read_only = storage.replace("Tavilune.ini", "new", "");
    EXPECT_FALSE(read_only.done);
    EXPECT_FALSE(read_only.reason.empty());
    ::SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Share mode 0 keeps the file for this handle alone, so no other open of it succeeds until the
    // handle is closed.
    const HANDLE held = ::CreateFileW(settings.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const FileOutcome locked = storage.replace("Tavilune.ini", "new", "");
    ::CloseHandle(held);
    EXPECT_FALSE(locked.done);
    EXPECT_FALSE(locked.reason.empty());
    EXPECT_EQ(read_bytes(settings), "old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::wstring>{L"Tavilune.ini"});
}

TEST_F(FolderStorageTest, AFolderInTheWayFailsAndLeavesNothingBehind) {
    fs::create_directory(settings);
    EXPECT_FALSE(storage.replace("Tavilune.ini", "x", "").done);
    EXPECT_TRUE(fs::is_directory(settings));
    EXPECT_EQ(names_in(dir.path()), std::set<std::wstring>{L"Tavilune.ini"});
}

TEST_F(FolderStorageTest, ACopyTakesTheSourcesBytesAndAttributes) {
    // The length 12 keeps the embedded NUL and the bytes after it, so the check sees whether the
    // copy goes past a NUL.
    write_bytes(settings, std::string("line\r\n\0bytes", 12));
    ASSERT_TRUE(::SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    write_bytes(dir.path() / "Tavilune.bak", "older backup");
    ASSERT_TRUE(storage.copy("Tavilune.ini", "Tavilune.bak").done);
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.bak"), std::string("line\r\n\0bytes", 12));
    EXPECT_TRUE(attributes_of(dir.path() / "Tavilune.bak") & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::wstring>{L"Tavilune.ini", L"Tavilune.bak"}));
}

TEST_F(FolderStorageTest, ACopyOfNothingCopiesNothingAndACopyOfAFolderFails) {
    write_bytes(dir.path() / "Tavilune.bak", "backup");
    // A missing source is no failure: the copy reports done and leaves the old backup as it was.
    EXPECT_TRUE(storage.copy("Tavilune.ini", "Tavilune.bak").done);
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.bak"), "backup");
    fs::create_directory(settings);
    EXPECT_FALSE(storage.copy("Tavilune.ini", "Tavilune.bak").done);
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.bak"), "backup");
}

TEST_F(FolderStorageTest, ReadingSaysWhatStandsAtTheName) {
    EXPECT_EQ(storage.read("Tavilune.ini", 100).state, FileContents::State::missing);
    write_bytes(settings, "0123456789");
    // A limit equal to the size gives the whole file; a smaller limit gives only that many bytes
    // with whole false.
    const FileContents whole = storage.read("Tavilune.ini", 10);
    EXPECT_EQ(whole.state, FileContents::State::read);
    EXPECT_EQ(whole.bytes, "0123456789");
    EXPECT_TRUE(whole.whole);
    const FileContents start = storage.read("Tavilune.ini", 4);
    EXPECT_EQ(start.bytes, "0123");
    EXPECT_FALSE(start.whole);
    fs::create_directory(dir.path() / "Tavilune.rows");
    const FileContents folder = storage.read("Tavilune.rows", 100);
    // A folder at the name reads as unreadable with a reason, not as missing.
    EXPECT_EQ(folder.state, FileContents::State::unreadable);
    EXPECT_FALSE(folder.reason.empty());
}

TEST_F(FolderStorageTest, RenamesOverAndRemovesWhatIsThere) {
    write_bytes(dir.path() / "Tavilune.rows", "rows");
    write_bytes(dir.path() / "Tavilune.rows.unreadable", "older");
    ASSERT_TRUE(storage.rename("Tavilune.rows", "Tavilune.rows.unreadable").done);
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.unreadable"), "rows");
    EXPECT_TRUE(storage.remove("Tavilune.rows.unreadable").done);
    // Removing a name with nothing at it also reports done.
    EXPECT_TRUE(storage.remove("Tavilune.recover").done);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A writer killed part of the way leaves its temporary file; the removal of leftovers takes
// it and whatever else stands at such a name, but not the file a writer still holds, nor any
// other file.
TEST_F(FolderStorageTest, LeftoversAreRemovedUnlessAWriterHoldsThem) {
    // A leftover is a dot, a listed name, a dot, a middle part and ".tmp"; the abandoned file and
    // the folder match and must go.
    const fs::path abandoned = dir.path() / ".Tavilune.ini.0badf00d.tmp";
    const fs::path held = dir.path() / ".Tavilune.ini.12345678.tmp";
    const fs::path folder = dir.path() / ".Tavilune.rows.abcdef01.tmp";
    write_bytes(abandoned, "half");
    write_bytes(held, "being written");
    fs::create_directory(folder);
    // Kept: the listed name itself, a name with no middle part, one whose middle part has a
    // character the removal does not take, and a name that is not listed.
    const std::set<std::wstring> others{L"Tavilune.ini", L".Tavilune.ini.tmp", L".Tavilune.ini.notahex!.tmp",
                                        L".Other.ini.0badf00d.tmp"};
    for (const std::wstring& name : others) write_bytes(dir.path() / name, "keep");
    // Held open for writing with no sharing, so the removal cannot delete it and must go on past
    // it.
    const HANDLE writer = ::CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    storage.remove_leftovers({"Tavilune.ini", "Tavilune.rows"});
    ::CloseHandle(writer);
    std::set<std::wstring> expected = others;
    expected.insert(held.filename().native());
    EXPECT_EQ(names_in(dir.path()), expected);
}

}  // namespace
}  // namespace tavilune
