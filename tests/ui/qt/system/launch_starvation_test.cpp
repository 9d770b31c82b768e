// A launch starved of what it needs (memory for the launch thread or for a child's stack, a
// descriptor) leaves the bar answering, and either still starts the program or says why not.
#include "desktop/xdg/linux_shell.h"
#include "support/launch_sandbox.h"
#include "support/no_descriptor_left.h"
#include "ui/qt/system/qt_child_watcher.h"
#include "ui/qt/system/qt_desktop_notices.h"
#include "ui/qt/system/qt_ui_thread.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <future>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::LaunchSandbox;

// The probe's output once it has ended by itself, or nothing when it hung or crashed.
std::optional<QString> run_probe(const QString& starved, const fs::path& program) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(LAUNCH_STARVATION_PROBE, {starved, QString::fromStdString(program.string())});
    // Only a hang takes this long.
    const bool ended = probe.waitForFinished(60000);
    if (!ended) probe.kill();
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    if (!ended || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        ADD_FAILURE() << (ended ? "the probe failed, exit code " + std::to_string(probe.exitCode()) : "the probe hung")
                      << ", having printed:\n" << output.toStdString();
        return std::nullopt;
    }
    return output;
}

class LaunchStarvation : public ::testing::Test {
protected:
    LaunchSandbox sandbox;
    fs::path record = sandbox.root() / "record";
    fs::path recorder = sandbox.write_recorder("recorder", record);
};

// No thread can be made, so the launch runs on the bar's own thread instead, in a process
// left without a thread beside its one.
TEST_F(LaunchStarvation, WithNoMemoryForTheLaunchThreadTheProgramStillStarts) {
    const auto output = run_probe("thread", recorder);
    ASSERT_TRUE(output);
    EXPECT_EQ(*output, "started\nthreads 1\n");
    EXPECT_TRUE(testing::wait_for_record(record));
}

TEST_F(LaunchStarvation, WithNoMemoryForAChildsStackTheBarSaysWhy) {
    const auto output = run_probe("stack", recorder);
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->endsWith(QStringLiteral("\"%1\" cannot be started.\n\nCannot allocate memory.\nthreads 2\n")
                                     .arg(QString::fromStdString(recorder.string()))))
        << output->toStdString();
    EXPECT_FALSE(fs::exists(record));
}

// The launch waits behind another task on the launch thread, and the event loop goes on
// meanwhile; once the launch runs, it finds no descriptor to read the program with.
TEST_F(LaunchStarvation, WithNoDescriptorLeftTheBarAnswersAndSaysWhy) {
    QtDesktopNotices notices;
    QtChildWatcher watcher;
    QtUiThread ui_thread;
    LaunchThread launch_thread;
    LinuxShell shell(notices, watcher, ui_thread, launch_thread);
    std::promise<void> release;
    launch_thread.run([held = release.get_future().share()] { held.wait(); });
    bool answered = false;
    QPointer<QMessageBox> box;
    {
        testing::NoDescriptorLeft taken;
        shell.open(recorder, "", "");
        QTimer::singleShot(0, [&] {
            answered = true;
            release.set_value();
        });
        const auto message_box = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QMessageBox*>(widget)) return QPointer<QMessageBox>(shown);
            return QPointer<QMessageBox>();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return (box = message_box()) != nullptr; }, 30000));
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("\"%1\" cannot be started.\n\nToo many open files.")
                               .arg(QString::fromStdString(recorder.string())));
    EXPECT_FALSE(fs::exists(record));
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tavilune
