#include "bar/bar_window.h"
#include "launch/launch_slot.h"
#include "dialogs/properties/properties_dialog.h"
#include "dialogs/settings/bar_settings_dialog.h"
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
    BarWindow bar(state, icons, own_executable);

    QtDesktopNotices notices;
    LinuxShell shell(notices);
    BarSeams& seams = bar.seams();
    seams.launch_slot = [&](int slot) { launch_slot(state, slot, shell); };
    seams.show_properties_dialog = [&] { show_properties_dialog(state, icons, bar, own_executable, &bar); };
    seams.show_bar_settings_dialog = [&] { show_bar_settings_dialog(state, bar, &bar); };

    instance.set_raise_handler([&] {
        bar.raise_and_activate();
        request_activation(bar);
    });
    // A logout, SIGTERM or SIGHUP keeps the bar as the exit hint's left click does. It may
    // come while a dialog is open, which refuses the close that quit() asks of every
    // window; exit() ends the dialog's event loop and the program's all the same.
    const auto save_and_end = [&] {
        bar.unload_with_saving();
        QCoreApplication::exit(0);
    };
    TerminationSignals termination(save_and_end);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &bar, [&](QSessionManager&) { save_and_end(); });

    bar.start_up();
    set_skip_taskbar_and_pager(bar);
    bar.show();
    return QApplication::exec();
}
