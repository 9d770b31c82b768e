/*
 * Two tests check the message shown when a command cannot start. The first calls
 * show_cannot_start_message directly: the box must be visible, non-modal, titled, and name both
 * the command and the reason, and it must be gone once closed and deferred deletes run. The second
 * runs LinuxShell with a real launch thread on three commands that fail in different ways. Right
 * after open() no box exists yet; one must appear through the event loop within 30 seconds.
 */
#include "desktop/xdg/linux_shell.h"
#include "support/launch_sandbox.h"
#include "ui/qt/system/qt_child_watcher.h"
#include "ui/qt/system/qt_desktop_notices.h"
#include "ui/qt/system/qt_ui_thread.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

// Returns null when there is no message box or more than one, so a duplicate message fails the
// tests.
QMessageBox* only_message_box() {
    QMessageBox* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr) continue;
        if (found != nullptr) return nullptr;
        found = box;
    }
    return found;
}

// Flushing DeferredDelete events runs any pending deleteLater at once, so a QPointer to the box
// can be checked straight after.
void close_and_delete(QMessageBox* box) {
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CannotStartMessage, NamesCommandAndReasonWithoutBlockingAndGoesAwayWhenClosed) {
    QPointer<QMessageBox> box = show_cannot_start_message("/opt/tool --x", "No such file or directory");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "Tavilune v2.0");
    EXPECT_TRUE(box->text().contains("/opt/tool --x"));
    EXPECT_TRUE(box->text().contains("No such file or directory"));
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    close_and_delete(box);
    EXPECT_FALSE(box);
}

// Whether the command is missing or its exec fails, the launch thread learns it and the
// event loop shows the message: open never waits for it.
TEST(CannotStartMessage, LinuxShellShowsItWhenTheCommandIsMissingOrItsExecFails) {
    // There are three failure paths: a missing file, a script whose interpreter is missing, and a
    // text file that is not a program. A fake xdg-open with a missing interpreter is put first on
    // PATH, so falling back to it fails too.
    testing::LaunchSandbox sandbox;
    const std::string lost_interpreter = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    const std::string not_a_program = sandbox.write_file("data", "just text\n", 0755);
    // xdg-open, which takes over a file that is no program, cannot run either.
    sandbox.write_file("bin/xdg-open", "#!/nonexistent/interpreter\n", 0755);
    sandbox.put_first_on_path(sandbox.root() / "bin");
    const std::string commands[] = {"/nonexistent/tavilune-tool", lost_interpreter, not_a_program};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        QtDesktopNotices notices;
        QtChildWatcher watcher;
        QtUiThread ui_thread;
        LaunchThread launch_thread;
        LinuxShell shell(notices, watcher, ui_thread, launch_thread);
        shell.open(command, "", "");
        // No box may exist right after open(), since it must not wait for the launch to finish.
        EXPECT_EQ(only_message_box(), nullptr);

        ASSERT_TRUE(QTest::qWaitFor([] { return only_message_box() != nullptr; }, 30000));
        QPointer<QMessageBox> box = only_message_box();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("\"%1\" cannot be started.\n\nNo such file or directory.")
                                   .arg(QString::fromStdString(command)));
        close_and_delete(box);
    }
}

}  // namespace
}  // namespace tavilune
