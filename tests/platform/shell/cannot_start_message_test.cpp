/*
 * Tests the message shown when a command cannot be started, both through show_cannot_start_message
 * directly and through LinuxShell::open with QtDesktopNotices when the program or its script
 * interpreter is missing. The box must show the command and the reason, must not be modal, and
 * must be deleted once closed, which a QPointer turning null reveals.
 */
#include "launch_sandbox.h"
#include "platform/shell/linux_shell.h"
#include "platform/shell/qt_child_reaper.h"
#include "platform/shell/qt_desktop_notices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

// Returns the single QMessageBox among the top-level widgets, or null when there is none or more
// than one.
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

void close_and_delete(QMessageBox* box) {
    box->close();
    // Delivers pending deferred deletions at once, so a box that deletes itself on close is gone
    // before the next check.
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

TEST(CannotStartMessage, LinuxShellShowsItWhenTheCommandIsMissingOrItsExecFails) {
    testing::LaunchSandbox sandbox;
    const std::string lost_interpreter = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    // The second command exists but names an interpreter that does not, so the failure comes from
    // exec rather than from a missing file.
    for (const std::string& command : {std::string("/nonexistent/tavilune-tool"), lost_interpreter}) {
        SCOPED_TRACE(command);
        QtDesktopNotices notices;
        QtChildReaper reaper;
        LinuxShell shell(notices, reaper);
        shell.open(command, "", "");

        QPointer<QMessageBox> box = only_message_box();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->text().contains(QString::fromStdString(command)));
        EXPECT_TRUE(box->text().contains("No such file or directory"));
        close_and_delete(box);
    }
}

}  // namespace
}  // namespace tavilune
