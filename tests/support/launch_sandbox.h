#pragma once

#include "core/launch/launch_thread.h"
#include "core/ports/desktop_notices.h"
#include "core/ports/ui_thread.h"
#include "desktop/xdg/linux_shell.h"
#include "os/posix/child_watcher.h"
#include "support/temporary_directory.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavilune::testing {

// What a recorder script wrote: its working directory and its arguments after argv[0].
struct Record {
    std::string cwd;
    std::vector<std::string> args;
};

// A private temporary directory for one test, with the bar's current directory and PATH
// put back as they were afterwards.
class LaunchSandbox {
public:
    LaunchSandbox();
    ~LaunchSandbox();
    LaunchSandbox(const LaunchSandbox&) = delete;
    LaunchSandbox& operator=(const LaunchSandbox&) = delete;

    const std::filesystem::path& root() const { return directory_.path(); }
    std::filesystem::path make_dir(const std::string& name) const;
    std::filesystem::path write_file(const std::string& name, const std::string& text, int mode = 0644) const;

    // A script that writes its working directory and arguments to `record` and ends.
    std::filesystem::path write_recorder(const std::string& name, const std::filesystem::path& record) const;
    // The same, writing to the file of `records` named after its first argument.
    std::filesystem::path write_recorder_into(const std::string& name, const std::filesystem::path& records) const;

    // PATH becomes `directory` followed by the system's own directories, or `directory`
    // alone.
    enum class SystemPath { kept, dropped };
    void put_first_on_path(const std::filesystem::path& directory, SystemPath system = SystemPath::kept) const;

private:
    TemporaryDirectory directory_;
    std::filesystem::path original_cwd_;
    std::optional<std::string> original_path_;
};

// Waits, a few milliseconds at a time, until `file` exists or `limit` has passed.
bool wait_for_file(const std::filesystem::path& file, std::chrono::milliseconds limit = std::chrono::seconds(10));

// The record the recorder wrote, once it is there.
std::optional<Record> wait_for_record(const std::filesystem::path& record);

std::string current_directory();

// Processes whose parent is this test process: all of them, or the zombies among them.
int child_processes();
int zombie_children();

// Keeps the programs handed to it, and waits for each when it goes, so that a test leaves
// no zombie for the next.
class WaitingWatcher final : public ChildWatcher {
public:
    WaitingWatcher() = default;
    ~WaitingWatcher() override;
    WaitingWatcher(const WaitingWatcher&) = delete;
    WaitingWatcher& operator=(const WaitingWatcher&) = delete;

    void reap_when_ended(pid_t pid) override { handed.push_back(pid); }

    std::vector<pid_t> handed;
};

// The user-interface thread of a test without an event loop: posted tasks wait until the
// test runs them, and those left run when it goes.
class WaitingUiThread final : public UiThread {
public:
    WaitingUiThread() = default;
    ~WaitingUiThread() override;
    WaitingUiThread(const WaitingUiThread&) = delete;
    WaitingUiThread& operator=(const WaitingUiThread&) = delete;

    void post(std::function<void()> task) override;

    // Waits for the next task and runs it here; false when none came within 10 s.
    bool run_next();

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};

// Keeps what the shell would tell the user.
class FakeNotices final : public DesktopNotices {
public:
    struct Notice {
        std::string command;
        std::string reason;
    };
    void beep() override { ++beeps; }
    void cannot_start(const std::string& command, const std::string& reason) override {
        notices.push_back({command, reason});
    }
    int beeps = 0;
    std::vector<Notice> notices;
};

// A Linux shell whose notices, watcher and user-interface thread the test holds: each
// launch hands back one outcome, which take_outcome runs.
struct RecordingShell {
    // The outcome of the next launch, run as the event loop would; false when none came.
    bool take_outcome() { return ui_thread.run_next(); }

    FakeNotices notices;
    WaitingWatcher watcher;
    WaitingUiThread ui_thread;
    LaunchThread launch_thread;
    LinuxShell shell{notices, watcher, ui_thread, launch_thread};
};

}  // namespace tavilune::testing
