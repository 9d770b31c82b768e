/*
 * The Windows entry point parses the command line and acts on the one request it yields: it runs
 * the bar, shows help or the version, or reports a mistake. Running the bar follows a fixed order.
 * It picks the settings folder, claims the single instance before any settings file is touched,
 * builds the session and the program, and refuses if the bar window failed. It then starts up,
 * marks and shows the window, and pumps messages until WM_QUIT. The exit status is 0 for a second
 * start, help or version, 1 for a refused start and 2 for a command-line mistake; a bar that ran
 * returns its quit status.
 */
#include "core/launch/launch_thread.h"
#include "core/model/app_state.h"
#include "core/model/application_title.h"
#include "core/session/command_line.h"
#include "core/session/session.h"
#include "core/session/settings_files.h"
#include "os/win32/folder_storage.h"
#include "os/win32/windows_instance_guard.h"
#include "os/win32/program_location.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"
#include "os/win32/windows_icon_extractor.h"
#include "os/win32/windows_screens.h"
#include "os/win32/windows_shell.h"
#include "ui/win32/app/bar_program.h"
#include "ui/win32/system/standard_streams.h"
#include "ui/win32/system/windows_notices.h"

#include <ole2.h>

#include <objbase.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

// The default options, shared by the parser and the help text so both describe the same front end.
const FrontEndOptions windows_front_end{};

std::vector<std::string> command_line_arguments() {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8_text(words[i]));
    ::LocalFree(words);
    // An empty list still gets a first word, so the parser never sees an empty list.
    if (arguments.empty()) arguments.emplace_back("tavilune");
    return arguments;
}

// The folder as the system finds it from the current folder.
FolderFound find_folder(const std::string& named) {
    const std::wstring wide = wide_text(named);
    // With no buffer, GetFullPathNameW returns the size needed including the terminator; the
    // second call returns the length without it, so for C:\x the sizes are 5 and 4.
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    const DWORD length = needed ? ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr) : 0;
    // A failure returns 0, and a path that grew between the calls returns at least needed; either
    // way the string ends up empty and is reported missing.
    full.resize(length < needed ? length : 0);
    const DWORD attributes = full.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {FolderFound::Kind::missing, {}};
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {FolderFound::Kind::not_a_folder, {}};
    // The folder always ends in a backslash, so a file name can be appended directly.
    if (full.back() != L'\\') full += L'\\';
    return {FolderFound::Kind::folder, utf8_text(full)};
}

// Text for the user: on the stream the starter handed over, else in a message box.
void tell(StandardStream stream, const std::string& text, UINT icon) {
    // When write_to cannot write, as for a program started without a console, a message box
    // carries the same text.
    if (!write_to(stream, text))
        ::MessageBoxW(nullptr, wide_text(text).c_str(), wide_text(application_title).c_str(), MB_OK | icon);
}

// Part of the help text, describing where the settings are kept.
const std::string settings_rule =
    "  An installed program keeps them in %APPDATA%\\Tavilune\\.\n"
    "  A portable copy keeps them in its own folder when that holds Tavilune.ini or you may\n"
    "  write to it, otherwise in the same folder as an installed program.\n";

std::optional<SettingsPlace> place_chosen(const std::optional<std::string>& settings_dir) {
    // Weighs the program's folder, the user's settings folder and any folder named on the command
    // line; nullopt means none will do.
    return settings_place(settings_place_facts(program_folder(), user_settings_folder(), settings_dir));
}

// Says why the bar cannot start, on standard error and in a message.
int refuse_to_start(const std::string& reason) {
    write_to(StandardStream::error, "tavilune: cannot start: " + reason + "\n");
    ::MessageBoxW(nullptr, wide_text("Tavilune cannot start: " + reason + ".").c_str(),
                  wide_text(application_title).c_str(), MB_OK | MB_ICONERROR);
    // Status 1 marks a refused start, apart from 2 for command-line mistakes.
    return 1;
}

int run_bar(const RunBar& options) {
    const std::optional<SettingsPlace> place = place_chosen(options.settings_dir);
    if (!place)
        return refuse_to_start("there is no folder for the settings: the system names no application data folder, "
                               "and the program's own folder is not one to keep them in");

    AppState state;
    // Decided before any settings file is touched: a second start must leave them alone.
    WindowsInstanceGuard instance(place->folder);
    const ClaimOutcome claim = instance.claim();
    // A second start ends quietly with status 0.
    if (claim.claim == InstanceClaim::second) return 0;
    if (claim.claim == InstanceClaim::refused) return refuse_to_start(claim.reason);

    WindowsFolderStorage settings(place->folder);
    std::optional<WindowsFolderStorage> seed;
    // The seed storage lives in this scope so that it outlasts the session, which gets a pointer
    // to it, or null when there is none.
    if (place->seed_folder) seed.emplace(*place->seed_folder);
    Session session(state, settings, seed ? &*seed : nullptr);

    WindowsIconExtractor icons(IconImage::logical_size);
    WindowsNotices notices;
    LaunchThread launch_thread;
    WindowsShell shell(notices, launch_thread);
    const WindowsScreens screens;
    // Locals are destroyed in reverse order, so the program goes before the session, shell,
    // screens and icons it refers to.
    BarProgram program(state, session, icons, shell, screens, program_file_path(), options.stacking);
    // A null handle means the window was never made; nothing has been shown at this point.
    if (!program.bar().handle()) return refuse_to_start("the system would not make the bar's window");
    // start_up places and paints the bar before show, so it first appears where the settings put
    // it; only then is the window passed to the instance guard.
    program.start_up();
    instance.mark_window(program.bar().handle());
    program.bar().show();

    MSG message{};
    // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // After WM_QUIT, wParam holds the status given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

}  // namespace
}  // namespace tavilune

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace tavilune;
    // The shell's icons ask for a single-threaded apartment, and dropped files for OLE in it.
    ::OleInitialize(nullptr);
    const CommandLineRequest request =
        parse_command_line(command_line_arguments(), windows_front_end, find_folder);
    // The request kinds are tested in turn; only a run of the bar reaches the message loop.
    if (const auto* options = std::get_if<RunBar>(&request)) return run_bar(*options);
    if (const auto* help = std::get_if<ShowHelp>(&request)) {
        // The help names the settings file this start would use, or (none) when no folder
        // qualifies.
        const auto place = place_chosen(help->settings_dir);
        tell(StandardStream::output,
             help_text(windows_front_end, place ? place->folder + settings_file_name : "(none)", settings_rule),
             MB_ICONINFORMATION);
        return 0;
    }
    if (std::holds_alternative<ShowVersion>(request)) {
        tell(StandardStream::output, version_text(), MB_ICONINFORMATION);
        return 0;
    }
    // An autostart request gets a fixed message; any other request left here is read as a usage
    // error with its own message.
    const std::string mistake = std::holds_alternative<SetAutostart>(request)
                                    ? std::string("--autostart is not offered on Windows.")
                                    : std::get<UsageError>(request).message;
    tell(StandardStream::error, "tavilune: " + mistake + "\n" + usage_line() + "\n", MB_ICONERROR);
    // Every command-line mistake ends with status 2.
    return 2;
}
