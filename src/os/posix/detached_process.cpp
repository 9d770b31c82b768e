#include "os/posix/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

// One of posix_spawn's settings objects, released when it goes.
template <typename Settings, int (*init)(Settings*), int (*destroy)(Settings*)>
class SpawnSettings {
public:
    SpawnSettings() : error_(init(&settings_)) {}
    ~SpawnSettings() {
        if (error_ == 0) destroy(&settings_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // 0, or why they could not be made.
    int error() const { return error_; }
    Settings* get() { return &settings_; }

private:
    Settings settings_{};
    int error_;
};

using SpawnAttributes = SpawnSettings<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;
using SpawnFileActions =
    SpawnSettings<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;

// A handler of the bar must not run in the program, and what the bar ignores or blocks
// would stay so through the exec.
int detach(posix_spawnattr_t* attributes) {
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    if (const int error = posix_spawnattr_setflags(
            attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK))
        return error;
    if (const int error = posix_spawnattr_setsigdefault(attributes, &all)) return error;
    return posix_spawnattr_setsigmask(attributes, &none);
}

// A directory the program could not enter would fail the whole start, so it is passed over.
bool can_enter(const std::string& directory) {
    struct stat info {};
    return !directory.empty() && stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           access(directory.c_str(), X_OK) == 0;
}

int arrange_descriptors_and_directory(posix_spawn_file_actions_t* actions, const std::string& directory) {
    // Closed first, so that /dev/null opens even when the bar has no descriptor left.
    if (const int error = posix_spawn_file_actions_addclosefrom_np(actions, 3)) return error;
    if (const int error = posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0)) return error;
    if (!can_enter(directory)) return 0;
    return posix_spawn_file_actions_addchdir_np(actions, directory.c_str());
}

// The null-ended array of pointers into `texts` that exec takes.
std::vector<char*> exec_array(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

StartResult failed(int error) { return {-1, std::error_code(error, std::system_category())}; }

}  // namespace

StartResult start_detached(const DetachedStart& start) {
    SpawnAttributes attributes;
    SpawnFileActions actions;
    if (attributes.error() != 0) return failed(attributes.error());
    if (actions.error() != 0) return failed(actions.error());
    if (const int error = detach(attributes.get())) return failed(error);
    if (const int error = arrange_descriptors_and_directory(actions.get(), start.directory)) return failed(error);
    const std::vector<char*> argv = exec_array(start.args);
    const std::vector<char*> envp = exec_array(start.environment);
    pid_t pid = -1;
    // glibc's posix_spawn reports a failed exec too, and reaps its child then.
    if (const int error = posix_spawn(&pid, start.program.c_str(), actions.get(), attributes.get(), argv.data(),
                                      envp.data()))
        return failed(error);
    return {pid, {}};
}

}  // namespace tavilune
