// posix_spawn clones the bar without copying its memory and returns once the program has
// replaced the child (or with the exec's error), so no status pipe is needed and the bar is
// held only for that short moment.
#include "platform/shell/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace tavilune {
namespace {

class SpawnFileActions {
public:
    SpawnFileActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

// Checked before the spawn, because a failed change of directory in the child would fail
// the whole launch.
bool can_enter(const std::string& directory) {
    struct stat info {};
    return !directory.empty() && stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           faccessat(AT_FDCWD, directory.c_str(), X_OK, AT_EACCESS) == 0;
}

// The descriptors go first, so that /dev/null opens even when the bar has none left.
int add_file_actions(posix_spawn_file_actions_t* actions, const std::string& directory) {
    if (const int error = posix_spawn_file_actions_addclosefrom_np(actions, 3)) return error;
    if (const int error = posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0)) return error;
    if (can_enter(directory)) return posix_spawn_file_actions_addchdir_np(actions, directory.c_str());
    return 0;
}

// Ignored signals and the blocked mask would survive the exec; the program gets defaults.
int set_attributes(posix_spawnattr_t* attributes) {
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    if (const int error = posix_spawnattr_setsigdefault(attributes, &all)) return error;
    if (const int error = posix_spawnattr_setsigmask(attributes, &none)) return error;
    return posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

}  // namespace

std::error_code start_detached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& directory, ChildReaper& reaper) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    SpawnFileActions actions;
    SpawnAttributes attributes;
    int error = add_file_actions(actions.get(), directory);
    if (error == 0) error = set_attributes(attributes.get());
    pid_t pid = 0;
    if (error == 0) error = posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    if (error != 0) return {error, std::system_category()};
    reaper.reap_when_ended(pid);
    return {};
}

}  // namespace tavilune
