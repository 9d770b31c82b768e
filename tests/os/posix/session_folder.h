#pragma once

#include "core/session/session.h"
#include "os/posix/folder_storage.h"
#include "support/settings_fixture.h"

#include <functional>
#include <memory>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavilune::testing {

inline constexpr uid_t nobody = 65534;
inline constexpr gid_t nogroup = 65534;

// Runs the body in a child process and gives its exit status. Root ignores permission
// bits, so a root test process has the child become nobody first.
inline int run_in_child(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same, giving back what the body wrote to the descriptor it is handed.
inline std::string output_of_child(const std::function<void(int fd)>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return "(no pipe)";
    const int status = run_in_child([&] {
        ::close(ends[0]);
        body(ends[1]);
    });
    ::close(ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    return status == 0 ? output : "(the child ended with " + std::to_string(status) + ")";
}

// A settings folder on disk, and the sessions over it that starts of the program make.
struct SessionFolder : SettingsDirectory {
    // A start of the program: a session over the folder, opened into `into`.
    Opened open_into(AppState& into) {
        session = std::make_unique<Session>(into, storage);
        const Opened opened = session->open();
        session->started(opened.position);
        return opened;
    }

    // A save of `from`, as a session of a running bar makes it; true when every file is whole.
    bool save_from(AppState& from, BarPosition position) {
        Session saving(from, storage);
        return !saving.save(position);
    }

    // A program that has just started, with the same folder.
    AppState fresh_state() const {
        return AppState{};
    }

    FolderStorage storage{dir.with_slash()};
    std::unique_ptr<Session> session;
};

}  // namespace tavilune::testing
