/*
 * Helpers for tests that start programs. LaunchSandbox owns a temporary directory and restores the
 * working directory and PATH when it goes. Its recorder scripts write their working directory and
 * arguments as NUL-separated fields and rename the file into place, and wait_for_record polls for
 * that file and splits it. child_states scans /proc for this process's children. WaitingWatcher
 * reaps the processes handed to it when destroyed, and WaitingUiThread queues posted tasks under a
 * mutex until run_next or its destructor runs them.
 */
#include "support/launch_sandbox.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace tavilune::testing {

namespace fs = std::filesystem;

// The working directory is captured before the test can change it; PATH is kept only if set, so
// the destructor can unset it again.
LaunchSandbox::LaunchSandbox() : original_cwd_(fs::current_path()) {
    if (directory_.path().empty()) throw std::runtime_error("no temporary directory");
    if (const char* path = std::getenv("PATH")) original_path_ = path;
}

// This body runs before directory_ is destroyed, so the working directory has left it by then.
LaunchSandbox::~LaunchSandbox() {
    fs::current_path(original_cwd_);
    if (original_path_) {
        setenv("PATH", original_path_->c_str(), 1);
    } else {
        unsetenv("PATH");
    }
}

fs::path LaunchSandbox::make_dir(const std::string& name) const { return directory_.make_folder(name); }

fs::path LaunchSandbox::write_file(const std::string& name, const std::string& text, int mode) const {
    const fs::path file = directory_.write(name, text);
    // Replaces all permission bits with mode, for example 0755 for scripts.
    fs::permissions(file, static_cast<fs::perms>(mode));
    return file;
}

// printf repeats its format for each argument, so the physical working directory and every
// argument, empty ones included, each end in a NUL.
fs::path LaunchSandbox::write_recorder(const std::string& name, const fs::path& record) const {
    // NUL-separated, and renamed into place so that a reader never sees half a record.
    return write_file(name,
                      "#!/bin/sh\n"
                      "printf '%s\\0' \"$(pwd -P)\" \"$@\" > '" + record.string() + ".part'\n"
                      "/bin/mv '" + record.string() + ".part' '" + record.string() + "'\n",
                      0755);
}

// The first argument names the record file and also appears among the recorded args.
fs::path LaunchSandbox::write_recorder_into(const std::string& name, const fs::path& records) const {
    return write_file(name,
                      "#!/bin/sh\n"
                      "printf '%s\\0' \"$(pwd -P)\" \"$@\" > '" + records.string() + "/'\"$1\".part\n"
                      "/bin/mv '" + records.string() + "/'\"$1\".part '" + records.string() + "/'\"$1\"\n",
                      0755);
}

// PATH is replaced, not extended: the kept form appends three fixed system directories, not the
// PATH saved at construction.
void LaunchSandbox::put_first_on_path(const fs::path& directory, SystemPath system) const {
    std::string path = directory.string();
    if (system == SystemPath::kept) path += ":/usr/local/bin:/usr/bin:/bin";
    setenv("PATH", path.c_str(), 1);
}

bool wait_for_file(const fs::path& file, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Existence is enough, because the recorders rename a finished file into place.
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A record of "/tmp/w\0a\0\0" gives cwd /tmp/w and args {"a", ""}; an empty file gives nothing.
std::optional<Record> wait_for_record(const fs::path& record) {
    if (!wait_for_file(record)) return std::nullopt;
    std::ifstream file(record, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> fields;
    std::string field;
    while (std::getline(text, field, '\0')) fields.push_back(field);
    if (fields.empty()) return std::nullopt;
    return Record{fields.front(), {fields.begin() + 1, fields.end()}};
}

std::string current_directory() { return fs::current_path().string(); }

namespace {

// The states ('R', 'S', 'Z', ...) of the children of this process.
std::vector<char> child_states() {
    // Entries with no readable stat file, such as non-process names or processes that end
    // mid-scan, are skipped.
    const pid_t self = getpid();
    std::vector<char> states;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat_file(entry.path() / "stat");
        std::string stat_line;
        if (!std::getline(stat_file, stat_line)) continue;
        // "pid (comm) state ppid ...", where comm may hold anything, ')' too.
        std::istringstream after_name(stat_line.substr(stat_line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (after_name >> state >> parent && parent == self) states.push_back(state);
    }
    return states;
}

}  // namespace

int child_processes() { return static_cast<int>(child_states().size()); }

int zombie_children() {
    const std::vector<char> states = child_states();
    return static_cast<int>(std::count(states.begin(), states.end(), 'Z'));
}

WaitingWatcher::~WaitingWatcher() {
    // Blocks on each pid in turn, retrying only when a signal interrupts the wait; any other error
    // moves on to the next pid.
    for (const pid_t pid : handed) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

// Tasks still queued run in posting order on the destroying thread.
WaitingUiThread::~WaitingUiThread() {
    for (auto& task : tasks_) task();
}

// The notify comes after the lock is released, so the woken waiter can take the lock at once.
void WaitingUiThread::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_one();
}

bool WaitingUiThread::run_next() {
    std::unique_lock lock(mutex_);
    // The predicate covers tasks posted before the wait began, as well as spurious wake-ups.
    if (!posted_.wait_for(lock, std::chrono::seconds(10), [this] { return !tasks_.empty(); })) return false;
    const std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // The task runs unlocked, so it may post further tasks without deadlocking.
    lock.unlock();
    task();
    return true;
}

}  // namespace tavilune::testing
