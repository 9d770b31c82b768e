#include "os/posix/program_file.h"

#include "support/no_descriptor_left.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tavilune {
namespace {

namespace fs = std::filesystem;

class ProgramFile : public ::testing::Test {
protected:
    std::string make_file(const std::string& name, fs::perms perms, const std::string& content = "#!/bin/sh\n") {
        const auto path = folder_.path() / name;
        { std::ofstream(path, std::ios::binary) << content; }
        fs::permissions(path, perms);
        return path.string();
    }

    testing::TemporaryDirectory folder_;
};

TEST_F(ProgramFile, ProgramsCountWhateverTheirName) {
    const std::string elf("\x7f" "ELF\x02\x01\x01", 7);
    const std::string programs[] = {
        make_file("MyTool", fs::perms::owner_all),
        make_file("run.sh", fs::perms::owner_all),
        make_file("Foo.AppImage", fs::perms::owner_all, elf),
        make_file("python3.11", fs::perms::owner_exec | fs::perms::owner_read, elf),
        make_file("shared", fs::perms::owner_read | fs::perms::others_exec),
    };
    for (const std::string& program : programs) EXPECT_TRUE(is_program_file(program)) << program;
}

TEST_F(ProgramFile, FilesTheKernelWouldNotRunDoNot) {
    fs::create_directory(folder_.path() / "Folder");
    const std::string files[] = {
        make_file("notes", fs::perms::owner_read),
        make_file("script.sh", fs::perms::owner_read | fs::perms::owner_write),
        // Documents on FAT or NTFS carry the execute mark whatever they hold.
        make_file("report.txt", fs::perms::owner_all, "Dear Ann,\n"),
        make_file("Tool", fs::perms::owner_all, "#"),
        make_file("empty", fs::perms::owner_all, ""),
        (folder_.path() / "Folder").string(),
        (folder_.path() / "missing").string(),
        "",
    };
    for (const std::string& file : files) EXPECT_FALSE(is_program_file(file)) << file;
}

// Only a file that would otherwise count is read; when it cannot be, the reason is told.
// Only the kernel looks into a program that may be executed but not read; only another user
// may execute one that is executable for others alone.
TEST_F(ProgramFile, WhatThisProcessMayExecuteDecides) {
    const std::string execute_only = make_file("sealed", fs::perms::owner_exec | fs::perms::group_exec);
    const std::string others_only = make_file("theirs", fs::perms::owner_read | fs::perms::others_exec);
    const auto as_nobody = [](const std::string& file) {
        // Root may read and execute anything: the rule is seen as an ordinary user sees it.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            ::_exit(is_program_file(file) ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    fs::permissions(folder_.path(), fs::perms::all);
    ASSERT_EQ(::chown(execute_only.c_str(), 65534, 65534), 0);
    EXPECT_EQ(as_nobody(execute_only), 1) << "executable, not readable: a program";
    EXPECT_EQ(as_nobody(others_only), 1) << "executable by others, so by nobody";
    ASSERT_EQ(::chown(others_only.c_str(), 65534, 65534), 0);
    EXPECT_EQ(as_nobody(others_only), 0) << "its owner may not execute it";
}

TEST_F(ProgramFile, WithNoDescriptorLeftAProgramCannotBeToldAndSaysWhy) {
    const std::string program = make_file("tool", fs::perms::owner_all);
    const std::string document = make_file("notes", fs::perms::owner_read);
    std::error_code program_unreadable;
    std::error_code document_unreadable;
    {
        testing::NoDescriptorLeft taken;
        EXPECT_FALSE(is_program_file(program, program_unreadable));
        EXPECT_FALSE(is_program_file(document, document_unreadable));
    }
    EXPECT_EQ(program_unreadable, std::errc::too_many_files_open);
    EXPECT_FALSE(document_unreadable);
    EXPECT_TRUE(is_program_file(program, program_unreadable));
    EXPECT_FALSE(program_unreadable);
}

}  // namespace
}  // namespace tavilune
