// Launches real commands through launch_slot and the Linux shell. The commands are small
// scripts that write down their working directory and arguments.
#include "core/launch/launch_slot.h"
#include "desktop/xdg/linux_shell.h"
#include "support/launch_sandbox.h"
#include "support/scoped_environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::LaunchSandbox;
using testing::Record;
using testing::RecordingShell;
using testing::current_directory;
using testing::wait_for_record;
using Words = std::vector<std::string>;

// Fixture: each test gets a fresh sandbox holding bin/recorder, which writes its working directory
// and arguments to record. It also gets "work dir", whose name holds a space, and a RecordingShell
// whose launch thread, watcher and notices the tests inspect.
class LaunchTest : public ::testing::Test {
protected:
    // Fills the fixed slot, lets launch_slot hand the work to the rig's launch thread, and waits
    // on take_outcome. Any notice has therefore been posted when this returns. The record may
    // still be on its way, which take_record waits for.
    void launch(const std::string& command, const std::string& argument = "", const std::string& start_in = "") {
        Slot& slot = state.slot_table[launched_slot];
        slot.command = command;
        slot.argument = argument;
        slot.start_in = start_in;
        launch_slot(state, launched_slot, rig.shell);
        EXPECT_TRUE(rig.take_outcome()) << "the outcome of the launch never came";
    }
    // The record of the launch, removed so that the next launch writes a fresh one.
    Record take_record() {
        auto taken = wait_for_record(record);
        fs::remove(record);
        if (!taken) ADD_FAILURE() << "the launched command wrote no record";
        // A missing record fails the test but still yields an empty Record, so the caller's
        // comparisons run and print a readable diff.
        return taken.value_or(Record{});
    }
    fs::path write_desktop_entry(const std::string& name, const std::string& body, int mode = 0644) {
        // Every entry starts with the group header, Type=Application and Name=Test, so %c expands
        // to "Test" unless a test adds a localised name. The default mode leaves the entry not
        // executable.
        return sandbox.write_file(name, "[Desktop Entry]\nType=Application\nName=Test\n" + body, mode);
    }

    // All single-launch tests use this slot; the many-launch test fills slots 0 to 49 instead.
    static constexpr std::size_t launched_slot = 37;
    LaunchSandbox sandbox;
    // Members are initialised in declaration order: the sandbox exists before the rest are made
    // inside it, and record is set before write_recorder puts its path into the script.
    fs::path record = sandbox.root() / "record";
    fs::path bin = sandbox.make_dir("bin");
    fs::path recorder = sandbox.write_recorder("bin/recorder", record);
    fs::path work = sandbox.make_dir("work dir");
    RecordingShell rig;
    AppState state;
};

// An argument text and the exact words the recorder must receive; an empty list means it got no
// arguments at all.
struct ArgumentCase {
    const char* argument;
    Words args;
};

TEST_F(LaunchTest, ArgumentIsSplitLikeAShellQuotesButNeverRunThroughOne) {
    // x is a witness: the "; rm -rf x" row would delete it if the text ever reached a shell, so it
    // must survive every row.
    fs::create_directory(work / "x");
    // Double and single quotes group words and are dropped, a backslash escapes a blank, and
    // spaces, tabs and unquoted newlines all separate words, so "first\ntouch pwned" gives three
    // words. Operators, $(), backticks, $HOME, globs and ~ arrive as literal text, and
    // "a;touch${IFS}pwned" stays one word because it holds no blank. Text whose quoting never
    // closes, such as "It's here" or a lone trailing backslash, is split on blanks with its quote
    // or backslash kept.
    const ArgumentCase cases[] = {
        {"", {}},
        {"one two\t three", {"one", "two", "three"}},
        {"\"a b\" 'c d' e\\ f", {"a b", "c d", "e f"}},
        {"\"\" ''", {"", ""}},
        {"\"it's\" 'C:\\dir\\file'", {"it's", "C:\\dir\\file"}},
        {"--opt=\"a b\"", {"--opt=a b"}},
        {"'line\nbreak'", {"line\nbreak"}},
        {"first\ntouch pwned", {"first", "touch", "pwned"}},
        {"; rm -rf x", {";", "rm", "-rf", "x"}},
        {"$(touch pwned)", {"$(touch", "pwned)"}},
        {"\"$(touch pwned)\"", {"$(touch pwned)"}},
        {"`touch pwned`", {"`touch", "pwned`"}},
        {"a | touch pwned", {"a", "|", "touch", "pwned"}},
        {"a && touch pwned || touch pwned", {"a", "&&", "touch", "pwned", "||", "touch", "pwned"}},
        {"> pwned", {">", "pwned"}},
        {"a;touch${IFS}pwned", {"a;touch${IFS}pwned"}},
        {"\"$HOME\" * ~ ?", {"$HOME", "*", "~", "?"}},
        // Text that does not split by quoting launches split on blanks, quotes kept.
        {"It's here", {"It's", "here"}},
        {"--name=O'Brien $(touch pwned)", {"--name=O'Brien", "$(touch", "pwned)"}},
        {"trailing\\", {"trailing\\"}},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(std::string("argument: [") + c.argument + "]");
        // Every row runs in work, so a pwned file would appear there if any text ran as a command.
        launch(recorder, c.argument, work);
        EXPECT_EQ(take_record().args, c.args);
        EXPECT_FALSE(fs::exists(work / "pwned"));
        EXPECT_TRUE(fs::exists(work / "x"));
    }
    // No row yields a notice: even unbalanced text launches instead of failing.
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, ExistingStartInBecomesCurrentAndIsWhereTheCommandRuns) {
    launch(recorder, "", work);
    EXPECT_EQ(take_record().cwd, work.string());
    // The bar's own process changes directory too, not only the child.
    EXPECT_EQ(current_directory(), work.string());
}

TEST_F(LaunchTest, EmptyStartInRunsTheCommandInTheCurrentDirectory) {
    const fs::path before = sandbox.make_dir("before");
    // This moves the test process itself; with an empty start_in, that directory stays in force
    // for the child and for the bar.
    fs::current_path(before);
    launch(recorder);
    EXPECT_EQ(take_record().cwd, before.string());
    EXPECT_EQ(current_directory(), before.string());
}

TEST_F(LaunchTest, MissingStartInIsSkippedAndTheCommandStillRuns) {
    const fs::path before = sandbox.make_dir("before");
    fs::current_path(before);
    launch(recorder, "arg", (sandbox.root() / "missing").string());
    const Record started = take_record();
    EXPECT_EQ(started.cwd, before.string());
    EXPECT_EQ(started.args, Words{"arg"});
    EXPECT_EQ(current_directory(), before.string());
    // Skipping the missing folder is silent: no notice is posted.
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, CurrentDirectoryStaysChangedForLaterLaunches) {
    launch(recorder, "", work);
    take_record();
    // This launch has an empty start_in, so it inherits the directory the first launch made
    // current.
    launch(recorder);
    EXPECT_EQ(take_record().cwd, work.string());
}

// The launch runs later, on the launch thread, held up here behind another task: it takes
// the directory and environment the bar had at the click, whatever changed since.
TEST_F(LaunchTest, LaunchTakesTheCurrentDirectoryAndEnvironmentOfItsClick) {
    // The probe writes its physical directory (pwd -P) and TAVILUNE_PROBE, separated by NULs, into
    // a .part file and then moves it into place, so wait_for_record never reads a half-written
    // record.
    const fs::path probe = sandbox.write_file(
        "work dir/tools/probe",
        "#!/bin/sh\n"
        "printf '%s\\0' \"$(pwd -P)\" \"$TAVILUNE_PROBE\" > '" + record.string() + ".part'\n"
        "/bin/mv '" + record.string() + ".part' '" + record.string() + "'\n",
        0755);
    std::promise<void> release;
    // This first task blocks the launch thread on the shared future, so the probe's launch waits
    // in the queue behind it until release is set.
    rig.launch_thread.run([held = release.get_future().share()] { held.wait(); });
    fs::current_path(work);
    {
        testing::ScopedEnvironment at_click("TAVILUNE_PROBE", "at the click");
        // The command is relative and start_in is empty, so both depend on the directory that is
        // current at the click, which is work.
        state.slot_table[launched_slot].command = "tools/probe";
        // The variable reads "at the click" only inside this block; launch_slot must take it now,
        // since it reads "later" by the time the task runs.
        launch_slot(state, launched_slot, rig.shell);
    }
    testing::ScopedEnvironment later("TAVILUNE_PROBE", "later");
    fs::current_path(sandbox.make_dir("elsewhere"));
    // Only now does the queued launch run, after both the directory and the variable have changed.
    release.set_value();
    ASSERT_TRUE(rig.take_outcome());
    EXPECT_THAT(rig.notices.notices, IsEmpty());
    const Record started = take_record();
    EXPECT_EQ(started.cwd, work.string());
    // The probe's second field, its variable, lands in args; this value shows the environment was
    // taken at the click.
    EXPECT_EQ(started.args, Words{"at the click"});
}

// Launches queue up on the launch thread while the bar goes on: each runs with its own
// command, argument and directory, in the order of the clicks.
TEST_F(LaunchTest, ManyLaunchesInFlightAtOnceEachRunWithTheirOwnArguments) {
    const fs::path records = sandbox.make_dir("records");
    // Each launch's record is later looked up as records/<i>, where i is also the launch's first
    // argument.
    const fs::path numbered = sandbox.write_recorder_into("numbered", records);
    constexpr int launches = 50;
    for (int i = 0; i < launches; ++i) {
        Slot& slot = state.slot_table[static_cast<std::size_t>(i)];
        slot.command = numbered;
        // Argument i is the number and then a quoted run of i*40 x's, so for i = 49 that is 1960
        // x's; later launches carry long quoted words.
        slot.argument = std::to_string(i) + " '" + std::string(static_cast<std::size_t>(i) * 40, 'x') + "'";
        slot.start_in = sandbox.make_dir("dir " + std::to_string(i));
        launch_slot(state, i, rig.shell);
    }
    // Every one of the 50 outcomes must arrive before any record is checked.
    for (int i = 0; i < launches; ++i) ASSERT_TRUE(rig.take_outcome()) << "launch " << i;
    EXPECT_THAT(rig.notices.notices, IsEmpty());
    // The watcher holds one entry per launch, 50 in all.
    EXPECT_THAT(rig.watcher.handed, SizeIs(launches));
    for (int i = 0; i < launches; ++i) {
        SCOPED_TRACE("launch " + std::to_string(i));
        const auto seen = wait_for_record(records / std::to_string(i));
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->cwd, (sandbox.root() / ("dir " + std::to_string(i))).string());
        EXPECT_THAT(seen->args, ElementsAre(std::to_string(i), std::string(static_cast<std::size_t>(i) * 40, 'x')));
    }
}

TEST_F(LaunchTest, RelativeCommandIsFoundInTheStartInDirectory) {
    // The script exists only under work, so finding it shows that the relative command was
    // resolved against start_in.
    sandbox.write_recorder("work dir/tools/local", record);
    launch("tools/local", "a", work);
    EXPECT_EQ(take_record().args, Words{"a"});
}

TEST_F(LaunchTest, BareNameIsFoundOnPath) {
    // bin goes ahead of the rest of PATH, so the bare name "recorder" finds the sandbox script.
    sandbox.put_first_on_path(bin);
    launch("recorder", "--flag 'x y'", work);
    const Record started = take_record();
    EXPECT_EQ(started.args, (Words{"--flag", "x y"}));
    EXPECT_EQ(started.cwd, work.string());
}

TEST_F(LaunchTest, DesktopEntryRunsItsExecLineInItsPathWithTheArgumentAppended) {
    sandbox.put_first_on_path(bin);
    const fs::path entry_dir = sandbox.make_dir("entry dir");
    // Marked executable, as desktops like them; it is still read, never run.
    const fs::path entry = write_desktop_entry(
        "apps/recorder.desktop",
        "Exec=recorder --first %U \"two words\" 100%% %i %c %k --file=%f \"; rm -rf x\"\n"
        "Path=" + entry_dir.string() + "\n", 0755);
    // No start_in is given, so the entry's Path= decides the directory.
    launch(entry, "x 'y z'");
    const Record started = take_record();
    // Traced: %U and %f give nothing since no file is passed, so "--file=%f" leaves "--file=", and
    // %% gives %. %i vanishes because there is no Icon=, %c gives "Test", and %k gives the entry's
    // own path. The double-quoted "; rm -rf x" stays one word, and the argument's words "x" and "y
    // z" are appended last.
    EXPECT_EQ(started.args,
              (Words{"--first", "two words", "100%", "Test", entry.string(), "--file=", "; rm -rf x", "x", "y z"}));
    EXPECT_EQ(started.cwd, entry_dir.string());
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, DesktopEntryPutsItsIconTranslatedNameAndFileIntoItsExecLine) {
    // The folder "my apps" holds a space, yet %k must stay one word.
    const fs::path entry = write_desktop_entry(
        "my apps/recorder.desktop",
        "Exec=\"" + recorder.string() + "\" %i \"--title=%c\" %k\n"
        "Name[de]=Der \"Rekorder\" 100% $(touch pwned)\n"
        "Icon=/icons/my icon.png\n");
    {
        // With LC_ALL set to German at the click, Name[de] is used for %c. Its quotes, % and $()
        // stay literal inside the single word "--title=...".
        testing::ScopedEnvironment german("LC_ALL", "de_DE.UTF-8");
        launch(entry, "", work);
    }
    const Words expected{"--icon", "/icons/my icon.png", "--title=Der \"Rekorder\" 100% $(touch pwned)",
                         entry.string()};
    // %i becomes two words, --icon and the Icon= path, the path's space kept.
    EXPECT_EQ(take_record().args, expected);
    EXPECT_FALSE(fs::exists(work / "pwned"));
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, StartInOutranksTheDesktopEntrysPath) {
    const fs::path entry = write_desktop_entry(
        "app.desktop", "Exec=\"" + recorder.string() + "\"\nPath=" + sandbox.make_dir("entry dir").string() + "\n");
    // start_in is set, so the entry's own Path= folder is not used.
    launch(entry, "", work);
    EXPECT_EQ(take_record().cwd, work.string());
}

// The icon of such a file is its entry's Icon=, so the click must run its Exec= too.
TEST_F(LaunchTest, DesktopEntryWithAnUpperCaseEndingRunsItsExecLine) {
    // A recorder also stands in as xdg-open: if the upper-case .DESKTOP file were sent to the
    // opener, the record would hold its path instead of "from-entry".
    sandbox.write_recorder("bin/xdg-open", record);
    sandbox.put_first_on_path(bin);
    const fs::path entry = write_desktop_entry("Recorder.DESKTOP", "Exec=recorder from-entry\n");
    launch(entry, "x");
    EXPECT_EQ(take_record().args, (Words{"from-entry", "x"}));
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, DesktopEntryForATerminalRunsInXTerminalEmulator) {
    sandbox.write_recorder("bin/x-terminal-emulator", record);
    sandbox.put_first_on_path(bin);
    const fs::path entry = write_desktop_entry("top.desktop", "Exec=/bin/echo hello %f\nTerminal=true\n");
    launch(entry, "extra");
    // Terminal=true runs the terminal program with -e and then the Exec words; %f is empty, and
    // the argument "extra" is appended.
    EXPECT_EQ(take_record().args, (Words{"-e", "/bin/echo", "hello", "extra"}));
}

TEST_F(LaunchTest, DesktopEntryTakesAnUnbalancedArgumentSplitOnBlanks) {
    const fs::path entry = write_desktop_entry("quote.desktop", "Exec=\"" + recorder.string() + "\" first\n");
    launch(entry, "It's here");
    // Exec quoting stays strict, but the slot's argument, whose quote never closes, is split on
    // blanks as it is for plain commands.
    EXPECT_EQ(take_record().args, (Words{"first", "It's", "here"}));
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, DocumentsFoldersAndUrlsGoToTheOpenerWithoutTheArgument) {
    // A recorder named xdg-open comes first on PATH, so each record shows what the opener was
    // given.
    sandbox.write_recorder("bin/xdg-open", record);
    sandbox.put_first_on_path(bin);
    const fs::path document = sandbox.write_file("work dir/notes.txt", "text\n");
    const fs::path colon_named = sandbox.write_file("work dir/notes:v2.txt", "text\n");
    // Marked executable but no program: the opener gets them.
    const fs::path marked = sandbox.write_file("work dir/marked.txt", "not a program\n", 0755);
    // Executable files that are not runnable programs still go to the opener, so "touch pwned" is
    // opened, never run.
    const fs::path script = sandbox.write_file("work dir/old-script", "touch pwned\n", 0755);
    const fs::path windows_program = sandbox.write_file("work dir/setup.exe", "MZ\x90", 0755);
    // The $() in the URL must reach the opener as literal text.
    const std::string url = "https://example.com/?q=a&b=$(touch pwned)";
    const struct {
        std::string command;
        std::string opened;
    } cases[] = {
        {document.string(), document.string()},
        {"notes.txt", document.string()},
        {"notes:v2.txt", colon_named.string()},
        {marked.string(), marked.string()},
        {script.string(), script.string()},
        {"old-script", script.string()},
        {windows_program.string(), windows_program.string()},
        {work.string(), work.string()},
        {url, url},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("command: " + c.command);
        // The argument is for programs only: the expected words hold just the target.
        launch(c.command, "--not-for-documents", work);
        const Record opened = take_record();
        EXPECT_EQ(opened.args, Words{c.opened});
        EXPECT_EQ(opened.cwd, work.string());
    }
    // No case made pwned: neither the script body nor the URL's $() was executed.
    EXPECT_FALSE(fs::exists(work / "pwned"));
    EXPECT_THAT(rig.notices.notices, IsEmpty());
}

TEST_F(LaunchTest, EmptyCommandOnlyBeeps) {
    state.slot_table[launched_slot].argument = "arg";
    state.slot_table[launched_slot].start_in = work;
    // Called directly, because launch() would wait for an outcome of a launch that never starts.
    launch_slot(state, launched_slot, rig.shell);
    EXPECT_EQ(rig.notices.beeps, 1);
    EXPECT_THAT(rig.notices.notices, IsEmpty());
    // start_in is not applied when nothing is launched.
    EXPECT_NE(current_directory(), work.string());
}

TEST_F(LaunchTest, CommandsThatCannotStartAreReportedWithTheirReason) {
    const fs::path empty_bin = sandbox.make_dir("empty bin");
    const fs::path not_executable = sandbox.write_file("plain", "#!/bin/sh\n", 0644);
    const struct {
        std::string command;
        std::string argument;
        std::string reason;
        // dropped also removes the system folders from PATH, so xdg-open and x-terminal-emulator
        // cannot be found.
        LaunchSandbox::SystemPath system_path = LaunchSandbox::SystemPath::kept;
    } cases[] = {
        {"/nonexistent/tool", "", "No such file or directory"},
        {"no-such-program-for-tavilune", "", "No such file or directory"},
        {recorder.string() + "; touch pwned", "", "No such file or directory"},
        {"$(touch pwned)", "", "No such file or directory"},
        // Programs, but their exec fails.
        {sandbox.write_file("lost-interpreter", "#!/nonexistent/interpreter\n", 0755), "", "No such file or directory"},
        {sandbox.write_file("broken", std::string("\x7f" "ELF", 4) + "garbage", 0755), "", "Exec format error"},
        {write_desktop_entry("bad.desktop", "Exec=recorder \"unclosed\n"), "", "Exec line is malformed"},
        {write_desktop_entry("shell.desktop", "Exec=sh -c 'touch pwned'\n"), "", "Exec line is malformed"},
        {write_desktop_entry("none.desktop", "Name=Nothing\n"), "", "no Exec line"},
        {write_desktop_entry("plain.desktop", "Exec=" + not_executable.string() + "\n"), "",
         "was not found or is not executable"},
        {write_desktop_entry("lost.desktop", "Exec=no-such-program-for-tavilune\n"), "",
         "was not found or is not executable"},
        {write_desktop_entry("term.desktop", "Exec=/bin/true\nTerminal=true\n"), "",
         "x-terminal-emulator was not found", LaunchSandbox::SystemPath::dropped},
        {sandbox.write_file("doc.txt", "text\n"), "", "xdg-open was not found", LaunchSandbox::SystemPath::dropped},
        {"https://example.com/", "", "xdg-open was not found", LaunchSandbox::SystemPath::dropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("command: " + c.command + " argument: " + c.argument);
        // empty_bin comes first on PATH, so bare names find nothing there.
        sandbox.put_first_on_path(empty_bin, c.system_path);
        // Cleared for each row, so every row must add exactly one notice of its own.
        rig.notices.notices.clear();
        launch(c.command, c.argument, work);
        ASSERT_EQ(rig.notices.notices.size(), 1U);
        // The notice names the command exactly as the slot held it, even when it is shell-like
        // text that is looked up as one file name.
        EXPECT_EQ(rig.notices.notices.front().command, c.command);
        EXPECT_THAT(rig.notices.notices.front().reason, HasSubstr(c.reason));
    }
    // No row ever ran the recorder or created pwned, and a failure yields a notice, never a beep.
    EXPECT_FALSE(fs::exists(record));
    EXPECT_FALSE(fs::exists(work / "pwned"));
    EXPECT_EQ(rig.notices.beeps, 0);
}

}  // namespace
}  // namespace tavilune
