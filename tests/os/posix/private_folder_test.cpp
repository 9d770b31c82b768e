/*
 * Checks that make_private_directories creates each missing directory of a path with owner-only
 * rights, succeeds again once they exist, and fails where a file stands in the way.
 */
#include "os/posix/private_folder.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

TEST(MakePrivateDirectories, MakesMissingParentsWithOwnerOnlyRights) {
    TemporaryDirectory root;
    const std::string inner = (root.path() / "config" / "tavilune").string() + "/";
    ASSERT_TRUE(make_private_directories(inner));
    for (const auto& made : {root.path() / "config", root.path() / "config" / "tavilune"}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // Only the permission bits are compared: 0700 lets the owner alone read, write and enter.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(make_private_directories(inner));  // already there
}

TEST(MakePrivateDirectories, FailsWhereAFileStandsInTheWay) {
    TemporaryDirectory root;
    root.write("config", "not a directory");
    EXPECT_FALSE(make_private_directories((root.path() / "config" / "tavilune").string()));
}

}  // namespace
}  // namespace tavilune
