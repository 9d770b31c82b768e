/*
 * Program entry: main reads the command line before anything needs a display, answers help,
 * version, autostart and usage errors on the terminal, and otherwise runs the bar. run_bar builds
 * the Qt application, claims the single instance before any settings file is touched, then builds
 * storage, session, icon extraction with its cache, shell and screens and hands them to
 * BarProgram. It connects raise requests, termination signals and session checkpoints to the
 * program, runs the event loop and saves the icon cache once more after it. Its objects are
 * locals, so those declared earlier outlive the later ones holding references to them.
 */
#include "core/icons/resolve_icon.h"
#include "core/model/app_state.h"
#include "core/model/application_title.h"
#include "core/session/session.h"
#include "core/session/settings_files.h"
#include "desktop/xdg/autostart_entry.h"
#include "desktop/xdg/cached_icon_extractor.h"
#include "desktop/xdg/desktop_icon_extractor.h"
#include "desktop/xdg/icon_cache_location.h"
#include "desktop/xdg/linux_shell.h"
#include "desktop/xdg/settings_location.h"
#include "os/posix/folder_storage.h"
#include "os/posix/posix_instance_guard.h"
#include "os/posix/program_directory.h"
#include "ui/qt/app/bar_program.h"
#include "ui/qt/app/qt_command_line.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"
#include "ui/qt/system/platform_choice.h"
#include "ui/qt/system/qt_child_watcher.h"
#include "ui/qt/system/qt_descriptor_watch.h"
#include "ui/qt/system/qt_desktop_notices.h"
#include "ui/qt/system/qt_screens.h"
#include "ui/qt/system/qt_ui_thread.h"
#include "ui/qt/system/save_after_first_paint.h"
#include "ui/qt/system/termination_signals.h"
#include "ui/qt/system/x11_window_state.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    // With argc zero the parser still gets a program name first, as it expects.
    if (arguments.isEmpty()) arguments << QStringLiteral("tavilune");
    return arguments;
}

int report_usage_error(const UsageError& error) {
    std::cerr << "tavilune: " << error.message << '\n' << usage_line() << '\n';
    // Status 2 sets a usage mistake apart from the failures, which return 1.
    return 2;
}

int set_autostart(const SetAutostart& request) {
    const std::string config_home = user_config_home();
    if (config_home.empty()) {
        std::cerr << "tavilune: no configuration directory: neither XDG_CONFIG_HOME nor HOME is set\n";
        return 1;
    }
    // The login entry runs this very executable with the bar options: say
    // {"/opt/tavilune/tavilune", "--settings-dir", "/home/u/conf/", "--keep-above"}.
    std::vector<std::string> command{program_file().string()};
    for (const std::string& argument : bar_arguments(request.bar)) command.push_back(argument);
    const std::string entry = autostart_entry_path(config_home);
    if (request.autostart == Autostart::on) {
        if (!write_autostart_entry(config_home, command)) {
            std::cerr << "tavilune: cannot write " << entry << '\n';
            return 1;
        }
        // exec_value renders the command as the entry's Exec text, the same text that is reported.
        std::cout << autostart_done_text(AutostartDone::written, entry, exec_value(command));
        return 0;
    }
    const Removal removal = remove_autostart_entry(config_home);
    if (removal == Removal::failed) {
        std::cerr << "tavilune: cannot remove " << entry << '\n';
        return 1;
    }
    // Past the failure check a removal either removed the entry or found none.
    const AutostartDone done = removal == Removal::removed ? AutostartDone::removed : AutostartDone::none_to_remove;
    std::cout << autostart_done_text(done, entry, "");
    return 0;
}

// Says why the bar cannot start, on standard error and, with a display, in a message.
int refuse_to_start(const std::string& reason) {
    std::cerr << "tavilune: cannot start: " << reason << '\n';
    // A message box needs the application object; both calls from run_bar come after it is built.
    QMessageBox::critical(nullptr, QString::fromUtf8(application_title),
                          QString::fromStdString("Tavilune cannot start: " + reason + "."));
    return 1;
}

// Without a session bus, Qt's D-Bus library would launch a bus daemon of its own, which
// outlives the bar and, with a read-only home, holds the start-up for seconds. An address that
// names no bus keeps it from trying.
void leave_a_missing_session_bus_missing() {
    // Only an empty or unset address is replaced, so a real session bus is still used.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

int run_bar(int argc, char** argv, const RunBar& options, const std::string& own_directory,
            const std::optional<SettingsPlace>& place) {
    choose_platform(argc, argv);
    leave_a_missing_session_bus_missing();
    // QApplication keeps a reference to argc and takes out the Qt options it recognises; argc is
    // run_bar's own copy, which outlives the application.
    QApplication application(argc, argv);
    // Checked once the application exists, so the refusal can also show as a message.
    if (!place)
        return refuse_to_start("there is no folder for the settings: neither XDG_CONFIG_HOME nor HOME is set, and "
                               "the program's own folder is not one to keep them in");

    AppState state;
    // Decided before any settings file is touched: a second start must leave them alone.
    QtDescriptorWatch descriptor_watch;
    PosixInstanceGuard instance(place->folder, descriptor_watch);
    const ClaimOutcome claim = instance.claim();
    // A second start ends with status 0, touching no settings file.
    if (claim.claim == InstanceClaim::second) return 0;
    if (claim.claim == InstanceClaim::refused) return refuse_to_start(claim.reason);

    FolderStorage settings(place->folder);
    std::optional<FolderStorage> seed;
    if (place->seed_folder) seed.emplace(*place->seed_folder);
    // Without a seed folder the session gets a null seed; `seed` is declared before `session` and
    // so outlives it.
    Session session(state, settings, seed ? &*seed : nullptr);

    const std::string own_executable =
        own_executable_path(own_directory, QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
    // Icons are made for the sharpest screen; a screen of fewer device pixels scales them down.
    const int icon_side = icon_side_for(application.devicePixelRatio());
    const DesktopSearch search = desktop_search_from_environment(QIcon::themeName().toStdString());
    DesktopIconExtractor desktop_icons(own_executable, search, icon_side, image_file_icon, file_type_icon_names);
    // The context names the cache file and is handed to the cache too; it is built from the
    // search, the icon side, the Qt version and the executable.
    const std::string cache_context = icon_cache_context(search, icon_side, std::string("Qt ") + qVersion(), own_executable);
    CachedIconExtractor icons(desktop_icons, icon_cache_file(icon_cache_folder(), cache_context), cache_context);
    QtDesktopNotices notices;
    QtChildWatcher watcher;
    QtUiThread ui_thread;
    LaunchThread launch_thread;
    LinuxShell shell(notices, watcher, ui_thread, launch_thread);
    const QtScreens screens;
    BarProgram program(state, session, icons, shell, screens, own_executable);
    BarWindow& bar = program.bar();
    notices.open_messages_beside(bar);
    // Set before the window is placed: changing a window's flags recreates it.
    if (options.stacking == Stacking::keep_above) bar.setWindowFlag(Qt::WindowStaysOnTopHint);

    // The handler brings the bar back and asks for it to be activated; it holds `bar` by
    // reference, which lives until run_bar returns.
    instance.set_raise_handler([&] {
        bar.summon();
        request_activation(bar);
    });
    TerminationSignals termination([&] { program.handle(LifeEvent::termination_signal); });
    // Sent at logout and at a session checkpoint alike; the end of the session comes as the
    // platform's quit, which BarProgram takes.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &program,
                     [&](QSessionManager&) { program.handle(LifeEvent::session_checkpoint); });

    // The cache is given to SaveAfterFirstPaint with icons.save() as its action.
    const SaveAfterFirstPaint save_icons(bar, [&] { icons.save(); });
    // start_up comes before the first show, as it requires; signals go to the event loop only
    // after it, and the taskbar and pager hints are set before the window shows.
    program.start_up();
    termination.hand_to_event_loop();
    set_skip_taskbar_and_pager(bar);
    bar.show();
    const int status = QApplication::exec();
    // Saving again after the loop keeps icons extracted after the first save.
    icons.save();
    return status;
}

}  // namespace
}  // namespace tavilune

int main(int argc, char** argv) {
    using namespace tavilune;
    // The command line is read before anything needs a display: --help, --version,
    // --autostart and mistakes are answered without one.
    const CommandLineRequest request = parse_command_line(arguments_of(argc, argv));
    const std::string own_directory = program_directory();
    // The place is chosen from the program's folder, the user's configuration home and any
    // --settings-dir, for a start and for the help alike.
    const auto place_chosen = [&](const std::optional<std::string>& settings_dir) {
        return settings_place(settings_place_facts(own_directory, user_config_home(), settings_dir));
    };
    if (const auto* options = std::get_if<RunBar>(&request))
        return run_bar(argc, argv, *options, own_directory, place_chosen(options->settings_dir));
    if (const auto* help = std::get_if<ShowHelp>(&request)) {
        const auto place = place_chosen(help->settings_dir);
        // The help names the settings file itself, the folder plus settings_file_name, or says
        // there is none.
        std::cout << help_text(place ? place->folder + settings_file_name : "(none: XDG_CONFIG_HOME and HOME are unset)");
        return 0;
    }
    if (std::holds_alternative<ShowVersion>(request)) {
        std::cout << version_text();
        return 0;
    }
    if (const auto* autostart = std::get_if<SetAutostart>(&request)) return set_autostart(*autostart);
    // Each of the other four alternatives has returned above, so only a UsageError is left.
    return report_usage_error(std::get<UsageError>(request));
}
