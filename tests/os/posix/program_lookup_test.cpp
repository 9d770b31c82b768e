/*
 * Tests find_on_path, which walks the PATH of the given environment and returns the first entry
 * holding a program, telling through an error code when a candidate cannot be read. Also tests
 * absolute_path, which puts a relative path under a directory and leaves an absolute one as it is.
 */
#include "os/posix/program_lookup.h"

#include "support/no_descriptor_left.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavilune {
namespace {

namespace fs = std::filesystem;

class ProgramLookup : public ::testing::Test {
protected:
    std::string make_dir(const std::string& name) {
        const fs::path folder = folder_.path() / name;
        fs::create_directories(folder);
        return folder.string();
    }
    std::string make_file(const std::string& name, const std::string& content, fs::perms perms = fs::perms::owner_all) {
        const fs::path file = folder_.path() / name;
        fs::create_directories(file.parent_path());
        testing::write_bytes(file, content);
        fs::permissions(file, perms);
        return file.string();
    }
    // The error code lives in the fixture so each test can check it after a lookup.
    std::optional<std::string> find(const std::string& name, const Environment& environment) {
        return find_on_path(name, environment, unreadable);
    }

    testing::TemporaryDirectory folder_;
    std::error_code unreadable;
};

// What the bar would run is what the PATH search finds: only a program counts, whatever
// else carries the name and the execute mark earlier on PATH.
TEST_F(ProgramLookup, FindsTheFirstProgramOnPathPassingOverWhatIsNoProgram) {
    // Before e, every PATH entry holds something named tool that is no program: a directory, a
    // script without '#!', an 'MZ' file, and a script without the execute mark.
    make_dir("a/tool");
    make_file("b/tool", "echo a script without its first line\n");
    make_file("c/tool", "MZ\x90\x00", fs::perms::owner_all);
    make_file("d/tool", "#!/bin/sh\n", fs::perms::owner_read);
    const std::string program = make_file("e/tool", "#!/bin/sh\n");
    make_file("f/tool", "#!/bin/sh\n");
    const std::string root = folder_.path().string();
    // PATHS is a different variable and is not read; the empty entry between a and b is passed
    // over.
    const Environment environment{"PATHS=" + root + "/f", "PATH=" + root + "/a::" + root + "/b:" + root + "/c:" +
                                                              root + "/d:" + root + "/e:" + root + "/f"};
    EXPECT_EQ(find("tool", environment), program);
    EXPECT_FALSE(unreadable);
}

TEST_F(ProgramLookup, PathComesFromTheEnvironmentGivenWithTheSystemsDefaultWhenUnset) {
    const std::string root = folder_.path().string();
    make_file("tool", "#!/bin/sh\n");
    const struct {
        const char* name;
        Environment environment;
        bool found;
    } cases[] = {
        {"sh", {}, true},
        {"sh", {"PATH=" + root}, false},
        {"sh", {"PATH="}, false},
        // An empty entry would mean the current directory, which is never searched.
        {"tool", {"PATH=:" + root + "/none:"}, false},
        {"tool", {"PATH=" + root}, true},
        {"/bin/sh", {}, false},
        {"", {}, false},
    };
    // The current directory is moved into the folder holding 'tool', so a search of it would show;
    // it is restored afterwards.
    const fs::path before = fs::current_path();
    fs::current_path(folder_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" in ") + (c.environment.empty() ? "(unset)" : c.environment.front()));
        // An empty environment stands for PATH unset, where the default still finds sh; a name
        // holding '/', or none at all, is not searched for.
        EXPECT_EQ(find(c.name, c.environment).has_value(), c.found);
        EXPECT_FALSE(unreadable);
    }
    fs::current_path(before);
}

TEST_F(ProgramLookup, AProgramThatCannotBeReadIsNotFoundAndSaysWhy) {
    make_file("bin/tool", "#!/bin/sh\n");
    const Environment environment{"PATH=" + folder_.path().string() + "/bin"};
    std::optional<std::string> found;
    {
        testing::NoDescriptorLeft taken;
        found = find("tool", environment);
    }
    // With descriptors taken, the only candidate cannot be read, so nothing is found and EMFILE is
    // told; the same lookup succeeds afterwards.
    EXPECT_FALSE(found);
    EXPECT_EQ(unreadable, std::errc::too_many_files_open);
    EXPECT_TRUE(find("tool", environment));
    EXPECT_FALSE(unreadable);
}

TEST(AbsolutePath, JoinsARelativePathToTheDirectory) {
    const struct {
        const char* path;
        const char* directory;
        const char* absolute;
    } cases[] = {
        {"tools/run", "/home/ann", "/home/ann/tools/run"},
        {"run", "/", "/run"},
        {"run", "/home/ann/", "/home/ann/run"},
        {"/usr/bin/run", "/home/ann", "/usr/bin/run"},
        {"run", "", "run"},
    };
    // An empty directory leaves the path unchanged, and a directory already ending in '/' gets no
    // second one.
    for (const auto& c : cases) EXPECT_EQ(absolute_path(c.path, c.directory), c.absolute) << c.path;
}

}  // namespace
}  // namespace tavilune
