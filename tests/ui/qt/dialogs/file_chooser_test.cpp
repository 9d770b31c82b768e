/*
 * Tests QtFileChooser by answering the modal file dialog that choose_file opens, using a callback
 * handed to answer_next_modal. One test fills a temporary folder with a long-named file, a large
 * file and a one-letter file. It then waits until the dialog's tree view lists three rows with
 * every value fitting its column, and rejects the dialog. The other test selects a file and
 * accepts, checking that the full path and the title come back. Each callback writes into locals
 * captured by reference, and those are checked only after choose_file returns.
 */
#include "next_modal.h"
#include "support/temporary_directory.h"
#include "ui/qt/dialogs/file_chooser.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// Passed as the filter list in both tests; neither test checks which filter is active.
const std::vector<FileFilter> all_files{{"All Files", {"*.*"}}, {"*.txt", {"*.txt"}}};

// Whether every value of every column of the folder on show fits its column, and the
// columns fit the view.
bool shown_whole(const QTreeView& view) {
    const QModelIndex folder = view.rootIndex();
    const QAbstractItemModel& files = *view.model();
    // With no rows these loops check nothing, so an empty folder is judged only by the width test
    // below.
    for (int row = 0; row < files.rowCount(folder); ++row)
        for (int column = 0; column < files.columnCount(folder); ++column)
            if (view.header()->sectionSize(column) < view.sizeHintForIndex(files.index(row, column, folder)).width())
                return false;
    // The header's length is the total of its section sizes, so this fails whenever the columns
    // together would need horizontal scrolling.
    return view.header()->length() <= view.viewport()->width();
}

TEST(QtFileChooser, ShowsEveryColumnsValuesWhole) {
    TemporaryDirectory folder;
    folder.write("org.example.Tool.desktop", "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\n");
    folder.write("recording-of-the-meeting-on-tuesday.txt", std::string(10752, 'x'));
    folder.write("a", "");
    int rows = 0;
    bool whole = false;
    std::vector<std::string> cut;
    testing::answer_next_modal([&](QWidget& modal) {
        auto* view = modal.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        // The model fills in rows after the dialog appears, so the condition is polled for up to
        // 20 seconds rather than checked once.
        const bool settled =
            QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3 && shown_whole(*view); }, 20000);
        EXPECT_TRUE(settled) << "the folder was not read, or its columns not fitted, within 20 seconds";
        rows = view->model()->rowCount(view->rootIndex());
        whole = shown_whole(*view);
        // Collects the text of every cut value so that a failure names them in the message below.
        for (int column = 0; column < view->header()->count(); ++column)
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = view->model()->index(row, column, view->rootIndex());
                if (view->header()->sectionSize(column) < view->sizeHintForIndex(index).width())
                    cut.push_back(index.data().toString().toStdString());
            }
        // Rejecting makes choose_file return std::nullopt, which is what the next check expects.
        qobject_cast<QDialog*>(&modal)->reject();
    });
    QtFileChooser chooser;
    EXPECT_EQ(chooser.choose_file("Select Application", all_files, folder.path().string()), std::nullopt);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(cut.empty()) << "cut: " << ::testing::PrintToString(cut);
}

TEST(QtFileChooser, GivesTheChosenFilesFullPath) {
    TemporaryDirectory folder;
    const std::string notes = folder.write("notes.txt", "text");
    std::string title;
    testing::answer_next_modal([&](QWidget& modal) {
        auto& dialog = *qobject_cast<QFileDialog*>(&modal);
        title = dialog.windowTitle().toStdString();
        dialog.selectFile(QString::fromStdString(notes));
        static_cast<QDialog&>(dialog).accept();
    });
    QtFileChooser chooser;
    EXPECT_EQ(chooser.choose_file("Select Application", all_files, folder.path().string()), notes);
    EXPECT_EQ(title, "Select Application");
}

}  // namespace
}  // namespace tavilune
