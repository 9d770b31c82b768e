// What "Open" starts for each kind of command, looked at before anything is started. PATH
// and the current directory come from the request's context.
#include "desktop/xdg/launch_plan.h"

#include "support/no_descriptor_left.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// on_path puts the fixture's bin folder, holding xdg-open, x-terminal-emulator and tool, on PATH.
// missing points PATH at an empty folder, so no helper is found.
enum class Helpers { on_path, missing };

// One plan_launch call: a trace label, the resolved target with its kind, the command as typed,
// the argument text, a start-in folder that may be relative, and which PATH to use.
struct PlanRequest {
    const char* label;
    CommandTarget target;
    std::string command;
    std::string argument;
    std::string start_in;
    Helpers helpers = Helpers::on_path;
};

class LaunchPlanTest : public ::testing::Test {
protected:
    std::string program(const std::string& name) {
        const std::string path = folder.write(name, "#!/bin/sh\n");
        // Replaces the permissions with owner read, write and execute, so the script counts as
        // executable.
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // Every entry gets Name=Test, which turns up again where Exec uses %c.
    std::string desktop_entry(const std::string& name, const std::string& body) {
        return folder.write("apps/" + name, "[Desktop Entry]\nType=Application\nName=Test\n" + body);
    }
    LaunchContext context(Helpers helpers) const {
        // The current directory is always the fixture's cwd folder, and the environment holds only
        // PATH.
        return {cwd, {"PATH=" + (helpers == Helpers::on_path ? bin : no_helpers)}};
    }
    LaunchPlan plan(const PlanRequest& c) const {
        return plan_launch(c.target, {c.command, c.argument, c.start_in, context(c.helpers)});
    }

    testing::TemporaryDirectory folder;
    // Members initialize in declaration order: folder first, bin before the programs written into
    // it, and cwd before "cwd/work".
    std::string root = folder.path().string();
    std::string bin = folder.make_folder("bin");
    std::string no_helpers = folder.make_folder("no helpers");
    std::string cwd = folder.make_folder("cwd");
    std::string work = folder.make_folder("cwd/work");
    std::string entry_dir = folder.make_folder("entry dir");
    std::string opener = program("bin/xdg-open");
    std::string terminal = program("bin/x-terminal-emulator");
    std::string tool = program("bin/tool");
    std::string local_program = program("cwd/local/run");
    std::string notes = folder.write("cwd/notes.txt", "text\n");
};

TEST_F(LaunchPlanTest, EachKindStartsItsProgramWithItsWordsInItsFolder) {
    // The space in the URL must survive as part of one argument.
    const std::string url = "https://example.com/?q=a b";
    // %k expands to the entry's own path, and Path sets the folder it starts in.
    const std::string entry = desktop_entry("tool.desktop", "Exec=tool --x %k\nPath=" + entry_dir + "\n");
    const std::string lost_path = desktop_entry("lost.desktop", "Exec=tool\nPath=" + root + "/missing\n");
    // Its program relative to the current directory, and its terminal in another folder.
    const std::string terminal_entry =
        desktop_entry("top.desktop", "Exec=local/run %c %f\nTerminal=true\nPath=" + entry_dir + "\n");
    // Traced rows: the url and folder kinds drop the argument, and a relative start-in "work"
    // resolves against cwd. A missing start-in or Path falls back to cwd. The argument "a 'b c'"
    // splits shell-style into "a" and "b c". An entry's argument follows its Exec words. A
    // start-in overrides Path. In the terminal row, %c gives "Test", %f the argument "y z", and
    // "local/run" resolves against cwd although the program runs in entry_dir.
    const struct {
        PlanRequest request;
        std::string program;
        Words args;
        std::string directory;
    } cases[] = {
        {{"url", {CommandKind::url, url}, url, "--not-passed", ""}, opener, {opener, url}, cwd},
        {{"folder", {CommandKind::folder, work}, "work", "--not-passed", "work"}, opener, {opener, work}, work},
        {{"document", {CommandKind::document, notes}, "notes.txt", "", root + "/missing"},
         opener, {opener, notes}, cwd},
        {{"program", {CommandKind::program, tool}, "tool", "a 'b c'", work}, tool, {"tool", "a", "b c"}, work},
        {{"entry", {CommandKind::desktop_entry, entry}, entry, "y", ""},
         tool, {"tool", "--x", entry, "y"}, entry_dir},
        {{"entry, start in", {CommandKind::desktop_entry, entry}, entry, "", "work"},
         tool, {"tool", "--x", entry}, work},
        {{"entry, lost Path", {CommandKind::desktop_entry, lost_path}, lost_path, "", ""}, tool, {"tool"}, cwd},
        {{"terminal", {CommandKind::desktop_entry, terminal_entry}, terminal_entry, "'y z'", ""},
         terminal, {terminal, "-e", local_program, "Test", "y z"}, entry_dir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.label);
        const LaunchPlan planned = plan(c.request);
        const auto* start = std::get_if<DetachedStart>(&planned);
        // When planning fails, the reason is printed so the failing row shows why.
        ASSERT_NE(start, nullptr) << std::get<OpenFailure>(planned).reason;
        EXPECT_EQ(start->program, c.program);
        EXPECT_EQ(start->args, c.args);
        EXPECT_EQ(start->directory, c.directory);
        // Every successful plan passes the context's environment through unchanged.
        EXPECT_EQ(start->environment, context(Helpers::on_path).environment);
    }
}

TEST_F(LaunchPlanTest, WhatCannotStartSaysWhyInTheUsersWords) {
    // Builds a desktop-entry request with empty argument and start-in, so only the entry file and
    // the PATH choice decide the result.
    const auto entry_case = [&](const char* label, const std::string& entry, Helpers helpers = Helpers::on_path) {
        return PlanRequest{label, {CommandKind::desktop_entry, entry}, entry, "", "", helpers};
    };
    // Expected reasons: a URL with no opener on PATH, an entry file that is absent, no Exec key,
    // an unclosed quote in Exec, an Exec program not on PATH, a relative program that exists but
    // is not executable, and a terminal entry with no terminal found.
    const struct {
        PlanRequest request;
        std::string reason;
    } cases[] = {
        {{"no opener", {CommandKind::url, "https://example.com/"}, "https://example.com/", "", "", Helpers::missing},
         "There is no program to open it with: xdg-open was not found"},
        {entry_case("unreadable", root + "/apps/missing.desktop"), "The desktop entry cannot be read"},
        {entry_case("no Exec", desktop_entry("none.desktop", "Icon=x\n")), "The desktop entry has no Exec line"},
        {entry_case("malformed", desktop_entry("bad.desktop", "Exec=tool \"unclosed\n")),
         "The desktop entry's Exec line is malformed"},
        {entry_case("lost program", desktop_entry("lost.desktop", "Exec=no-such-tool %U\n")),
         "Its program \"no-such-tool\" was not found or is not executable"},
        {entry_case("document as program", desktop_entry("doc.desktop", "Exec=./notes.txt\n")),
         "Its program \"./notes.txt\" was not found or is not executable"},
        {entry_case("no terminal", desktop_entry("top.desktop", "Exec=" + tool + "\nTerminal=true\n"),
                    Helpers::missing),
         "It runs in a terminal, and x-terminal-emulator was not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.label);
        const LaunchPlan planned = plan(c.request);
        const auto* failed = std::get_if<OpenFailure>(&planned);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->reason, c.reason);
    }
}

TEST_F(LaunchPlanTest, AnOpenerThatCannotBeReadToTellIsTheReason) {
    // Declared outside the block so the plan outlives the descriptor exhaustion, and the check
    // below runs with descriptors available again.
    LaunchPlan planned;
    {
        testing::NoDescriptorLeft exhausted;
        planned = plan({"url", {CommandKind::url, "https://example.com/"}, "https://example.com/", "", ""});
    }
    const auto* failed = std::get_if<OpenFailure>(&planned);
    ASSERT_NE(failed, nullptr);
    // The reason is the system's message for running out of file descriptors, not a "not found"
    // message.
    EXPECT_EQ(failed->reason, "Too many open files");
}

}  // namespace
}  // namespace tavilune
