#include "app/bar_program.h"
#include "icons/resolve_icon.h"
#include "model/app_state.h"
#include "platform/desktop/platform_choice.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/termination_signals.h"
#include "platform/desktop/x11_window_state.h"
#include "platform/files/program_directory.h"
#include "platform/icon_sources/desktop_icon_extractor.h"
#include "platform/shell/linux_shell.h"
#include "platform/shell/qt_desktop_notices.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>

#include <string>

int main(int argc, char** argv) {
    using namespace tavilune;
    choose_platform(argc, argv);
    QApplication application(argc, argv);

    AppState state;
    state.app_dir = program_directory();
    // Decided before the settings file is touched: a second start must leave it alone.
    SingleInstance instance(state.app_dir);
    if (instance.claim() == InstanceRole::second) return 0;

    const std::string own_executable =
        own_executable_path(state.app_dir, QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
    DesktopIconExtractor icons(own_executable);
    QtDesktopNotices notices;
    LinuxShell shell(notices);
    BarProgram program(state, icons, shell, own_executable);
    BarWindow& bar = program.bar();

    instance.set_raise_handler([&] {
        bar.raise_and_activate();
        request_activation(bar);
    });
    TerminationSignals termination([&] { program.handle(LifeEvent::termination_signal); });
    // Sent at logout and at a session checkpoint alike; the end of the session comes as the
    // platform's quit, which BarProgram takes.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &program,
                     [&](QSessionManager&) { program.handle(LifeEvent::session_checkpoint); });

    program.start_up();
    set_skip_taskbar_and_pager(bar);
    bar.show();
    return QApplication::exec();
}
