/*
 * Tests folder_tree, which builds the rows of a folder tree from a top folder, the path to open,
 * that folder's subfolder names and a separator. Each folder from the top down to the open one
 * gets an open row one level deeper than its parent, and the subfolders follow as closed rows one
 * level below the open folder. open_row is the index of the open folder's row.
 */
#include "core/dialogs/folder_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using Kind = FolderRow::Kind;

TEST(FolderTree, ShowsTheFoldersDownToTheOpenOneThenItsSubfolders) {
    // The depth counts the parts of the path below the top. The full paths are rebuilt with the
    // separator, without doubling the one that already ends the drive root.
    const FolderTree tree = folder_tree("C:\\", "C:\\Windows\\System32", {"drivers", "wbem"}, '\\');
    const std::vector<FolderRow> expected{
        {"C:\\", 0, "C:\\", Kind::open},
        {"Windows", 1, "C:\\Windows", Kind::open},
        {"System32", 2, "C:\\Windows\\System32", Kind::open},
        {"drivers", 3, "C:\\Windows\\System32\\drivers", Kind::closed},
        {"wbem", 3, "C:\\Windows\\System32\\wbem", Kind::closed},
    };
    EXPECT_EQ(tree.rows, expected);
    EXPECT_EQ(tree.open_row, 2u);
}

// A path equal to the top, or outside it, opens the top at row 0. /media/stick2 counts as outside
// /media/stick even though it shares the prefix.
TEST(FolderTree, OpensTheTopForARootOrAPathOutsideIt) {
    struct Case {
        const char* top;
        const char* path;
        char separator;
        const char* subfolder;
    };
    const Case cases[] = {
        {"C:\\", "C:\\", '\\', "C:\\a"},
        {"C:\\", "D:\\games", '\\', "C:\\a"},
        {"/", "/", '/', "/a"},
        {"/media/stick", "/media/stick", '/', "/media/stick/a"},
        {"/media/stick", "/media/stick2/icons", '/', "/media/stick/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FolderTree tree = folder_tree(c.top, c.path, {"a"}, c.separator);
        ASSERT_EQ(tree.rows.size(), 2u);
        EXPECT_EQ(tree.open_row, 0u);
        EXPECT_EQ(tree.rows[0], (FolderRow{c.top, 0, c.top, Kind::open}));
        EXPECT_EQ(tree.rows[1], (FolderRow{"a", 1, c.subfolder, Kind::closed}));
    }
}

TEST(FolderTree, EmptyPartsOfThePathNameNoFolder) {
    // Doubled and trailing separators give no rows, so only icons appears below the top, and the
    // open row joins it with a single separator.
    const FolderTree tree = folder_tree("/media/stick", "/media/stick//icons/", {}, '/');
    ASSERT_EQ(tree.rows.size(), 2u);
    EXPECT_EQ(tree.rows[1], (FolderRow{"icons", 1, "/media/stick/icons", Kind::open}));
    EXPECT_EQ(tree.open_row, 1u);
}

}  // namespace
}  // namespace tavilune
