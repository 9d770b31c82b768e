// What "Open" finds a command to be, in a folder of its own: the PATH and the current
// directory come from the request's context, never from the test process.
#include "desktop/xdg/command_kind.h"

#include "support/no_descriptor_left.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <sys/stat.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;

constexpr auto document_mode = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto program_mode = fs::perms::owner_all;

// "program /path", "failure: reason": one text that a table row states at a glance.
std::string described(const Classification& classified) {
    if (const auto* failed = std::get_if<OpenFailure>(&classified)) return "failure: " + failed->reason;
    const CommandTarget& target = std::get<CommandTarget>(classified);
    const char* kind = "";
    switch (target.kind) {
    case CommandKind::url: kind = "url"; break;
    case CommandKind::folder: kind = "folder"; break;
    case CommandKind::desktop_entry: kind = "desktop entry"; break;
    case CommandKind::program: kind = "program"; break;
    case CommandKind::document: kind = "document"; break;
    }
    return std::string(kind) + " " + target.location;
}

struct KindCase {
    std::string command;
    std::string described;
};

class CommandKindTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& text, fs::perms mode = document_mode) {
        const std::string path = folder.write(name, text);
        fs::permissions(path, mode);
        return path;
    }
    std::string program(const std::string& name) { return file(name, "#!/bin/sh\n", program_mode); }

    Classification classify(const std::string& command, const std::string& argument = "") const {
        return classify_command({command, argument, "", LaunchContext{cwd, {"PATH=" + root + "/bin"}}});
    }
    void expect_kinds(const std::vector<KindCase>& cases) const {
        for (const KindCase& c : cases) EXPECT_EQ(described(classify(c.command)), c.described) << c.command;
    }

    testing::TemporaryDirectory folder;
    std::string root = folder.path().string();
    std::string cwd = folder.make_folder("cwd");
    std::string on_path = program("bin/tool");
    std::string url_named_on_path = program("bin/run:it");
    std::string only_on_path = program("bin/only-here");
    std::string tool_here = file("cwd/tool", "a document of the same name\n");
    std::string notes = file("cwd/notes.txt", "text\n");
    std::string colon_named = file("cwd/notes:v2.txt", "text\n");
    std::string marked = file("cwd/marked.txt", "marked executable, but text\n", program_mode);
    std::string local_program = program("cwd/local/run");
    std::string sub = folder.make_folder("cwd/sub");
    std::string entry = file("cwd/app.desktop", "[Desktop Entry]\nExec=tool\nTerminal=true\nPath=" + root + "\n");
    std::string program_entry = program("cwd/script.DESKTOP");
    std::string folder_entry = folder.make_folder("cwd/folder.desktop");
};

TEST_F(CommandKindTest, EachKindIsFoundInItsOrder) {
    const std::string pipe_entry = cwd + "/pipe.desktop";
    ASSERT_EQ(mkfifo(pipe_entry.c_str(), 0644), 0);
    expect_kinds({
        // A program on PATH outranks a file of that name in the current directory ...
        {"tool", "program " + on_path},
        {"run:it", "program " + url_named_on_path},
        // ... which a name with '/' always means.
        {"./tool", "document " + cwd + "/./tool"},
        {"local/run", "program " + local_program},
        {on_path, "program " + on_path},
        {"notes.txt", "document " + notes},
        {"notes:v2.txt", "document " + colon_named},
        {"marked.txt", "document " + marked},
        {"sub", "folder " + sub},
        {cwd, "folder " + cwd},
        // A desktop entry is read, never run, whatever its mode; only a file is one.
        {"app.desktop", "desktop entry " + entry},
        {"script.DESKTOP", "desktop entry " + program_entry},
        {"folder.desktop", "folder " + folder_entry},
        {"pipe.desktop", "document " + pipe_entry},
        // Only a name that names nothing is a URL.
        {"https://example.com/?q=a b&c=$(x)", "url https://example.com/?q=a b&c=$(x)"},
        {"mailto:someone@example.com", "url mailto:someone@example.com"},
    });
}

TEST_F(CommandKindTest, WhatCannotBeOpenedSaysWhy) {
    expect_kinds({
        {"", "failure: There is no command"},
        {std::string("to\0ol", 5), "failure: The command or its argument holds a NUL character"},
        {"missing", "failure: No such file or directory"},
        {"local/missing", "failure: No such file or directory"},
        {"notes.txt/inside", "failure: Not a directory"},
        // A drive letter, not a scheme.
        {"C:\\Windows\\notepad.exe", "failure: No such file or directory"},
    });
    EXPECT_EQ(described(classify("tool", std::string("a\0b", 3))),
              "failure: The command or its argument holds a NUL character");
}

// With no descriptor left a program cannot be told from a document: that is the reason,
// unless something else is found where the command points.
TEST_F(CommandKindTest, AFileThatCannotBeReadToTellIsTheReasonOnlyWhereNothingElseIsFound) {
    const std::vector<KindCase> cases{
        {"only-here", "failure: Too many open files"},
        {"local/run", "failure: Too many open files"},
        {"marked.txt", "failure: Too many open files"},
        {"tool", "document " + tool_here},
        {"run:it", "url run:it"},
        {"notes.txt", "document " + notes},
        {"sub", "folder " + sub},
        {"app.desktop", "desktop entry " + entry},
    };
    std::vector<std::string> seen;
    {
        testing::NoDescriptorLeft exhausted;
        for (const KindCase& c : cases) seen.push_back(described(classify(c.command)));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i], cases[i].described) << cases[i].command;
}

}  // namespace
}  // namespace tavilune
