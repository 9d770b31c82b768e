/*
 * Checks the autostart entry helpers. The generated entry text must parse back to the exact
 * command words, and plain words are joined without quoting. The file is written under an
 * owner-only autostart folder and replaced on rewrite. Removal reports a distinct result for each
 * outcome.
 */
#include "desktop/xdg/autostart_entry.h"

#include "core/formats/desktop_entry.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

TEST(AutostartEntry, ItsExecLineRunsExactlyTheWordsGiven) {
    // The commands mix spaces, percent signs, quotes, backslashes, shell metacharacters, tabs and
    // newlines. Any word escaped wrongly comes back split or altered when the Exec value is split
    // again.
    const std::vector<std::vector<std::string>> commands = {
        {"/usr/bin/tavilune"},
        {"/opt/my programs/tavilune", "--settings-dir", "/home/ann/bar settings/"},
        {"/tmp/100%/tavilune", "--keep-above"},
        {"/tmp/quote\"back`slash\\dollar$/tavilune"},
        {"/tmp/semi;colon&amp'apos(paren)#hash*star?q~tilde|pipe<>/tavilune"},
        {"/tmp/tab\tnew\nline/tavilune", "--settings-dir", "/tmp/a=b/"},
    };
    for (const auto& command : commands) {
        // The round trip runs from text to parsed entry to Exec value to split words. A mismatch
        // in any step shows up as unequal word lists.
        const DesktopEntry entry = parse_desktop_entry(autostart_entry_text(command));
        ASSERT_TRUE(entry.exec.has_value()) << command[0];
        EXPECT_EQ(split_exec_line(*entry.exec), command) << *entry.exec;
        EXPECT_EQ(entry.name, "Tavilune");
        EXPECT_FALSE(entry.terminal);
    }
}

TEST(AutostartEntry, PlainWordsStayUnquoted) {
    // Words with no special characters are joined by single spaces, with no quotes added.
    EXPECT_EQ(exec_value({"/usr/bin/tavilune", "--keep-above"}), "/usr/bin/tavilune --keep-above");
}

TEST(AutostartEntry, WrittenIntoAPrivateAutostartFolderAndRemoved) {
    TemporaryDirectory config;
    const std::string home = (config.path() / "config").string();
    const std::string path = autostart_entry_path(home);
    EXPECT_EQ(path, home + "/autostart/tavilune.desktop");

    ASSERT_TRUE(write_autostart_entry(home, {"/usr/bin/tavilune"}));
    EXPECT_EQ(testing::read_bytes(path), autostart_entry_text({"/usr/bin/tavilune"}));
    struct stat info {};
    ASSERT_EQ(::stat((home + "/autostart").c_str(), &info), 0);
    // Only the owner's read, write and search bits may be set on the created folder (0700).
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_TRUE(write_autostart_entry(home, {"/opt/tavilune", "--keep-above"}));  // replaced whole
    EXPECT_EQ(testing::read_bytes(path), autostart_entry_text({"/opt/tavilune", "--keep-above"}));

    // Removing twice tells apart an entry that was deleted from one that was already gone.
    EXPECT_EQ(remove_autostart_entry(home), Removal::removed);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(remove_autostart_entry(home), Removal::none_there);
}

TEST(AutostartEntry, AFileWhereTheFolderBelongsFailsCleanly) {
    TemporaryDirectory config;
    config.write("autostart", "not a folder");
    EXPECT_FALSE(write_autostart_entry(config.path().string(), {"/usr/bin/tavilune"}));
    // A regular file named autostart blocks the folder, so removal reports failed rather than
    // none_there, and the file's bytes stay as they were.
    EXPECT_EQ(remove_autostart_entry(config.path().string()), Removal::failed);
    EXPECT_EQ(testing::read_bytes(config.path() / "autostart"), "not a folder");
}

}  // namespace
}  // namespace tavilune
