// A stand-in for the bar's launching (Qt's event loop, the launch thread, the watcher and
// the message box), starved of memory:
//     launch_starvation_probe thread|stack PROGRAM
// It limits its address space to what it uses and a little more: with "thread" before the
// first launch, too little for the launch thread's stack; with "stack" once a first launch
// has made that thread and shown a message, none at all, too little for the stack of a
// child. Then it opens PROGRAM and, when the event loop has the outcome, prints "started"
// or the text of the message box, and "threads N" for the threads it runs then.
#include "core/launch/launch_thread.h"
#include "desktop/xdg/linux_shell.h"
#include "ui/qt/system/qt_child_watcher.h"
#include "ui/qt/system/qt_desktop_notices.h"
#include "ui/qt/system/qt_ui_thread.h"

#include <QApplication>
#include <QMessageBox>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace tavilune {
namespace {

// Prints the outcome of a launch and ends the event loop.
class PrintingWatcher final : public ChildWatcher {
public:
    void reap_when_ended(pid_t pid) override {
        watcher_.reap_when_ended(pid);
        std::puts("started");
        QCoreApplication::quit();
    }

private:
    QtChildWatcher watcher_;
};

class PrintingNotices final : public DesktopNotices {
public:
    void beep() override {}
    void cannot_start(const std::string& command, const std::string& reason) override {
        const QMessageBox* box = show_cannot_start_message(command, reason);
        std::printf("%s%s\n", box->isVisible() ? "" : "(hidden) ", box->text().toUtf8().constData());
        QCoreApplication::quit();
    }
};

long status_value(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
    return -1;
}

bool limit_address_space(long headroom) {
    const long in_use = status_value("VmSize") * 1024;
    if (in_use < 0) return false;
    const rlimit limit{static_cast<rlim_t>(in_use + headroom), RLIM_INFINITY};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace
}  // namespace tavilune

int main(int argc, char** argv) {
    using namespace tavilune;
    QApplication application(argc, argv);
    if (argc != 3) return 2;
    const std::string starved = argv[1];
    PrintingNotices notices;
    PrintingWatcher watcher;
    QtUiThread ui_thread;
    LaunchThread launch_thread;
    LinuxShell shell(notices, watcher, ui_thread, launch_thread);
    if (starved == "stack") {
        // As in the bar, text has been drawn before: fonts are loaded.
        shell.open("/nonexistent/tool", "", "");
        QApplication::exec();
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    }
    if (!limit_address_space(starved == "thread" ? 2 * 1024 * 1024 : 0)) return 3;
    shell.open(argv[2], "", "");
    QApplication::exec();
    std::printf("threads %ld\n", status_value("Threads"));
    return 0;
}
