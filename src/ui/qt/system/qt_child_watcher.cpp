#include "ui/qt/system/qt_child_watcher.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace tavilune {
namespace {

// Through syscall(): glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
int open_pidfd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// True once `pid` is gone: reaped now, or no longer a child of this process.
bool reaped(pid_t pid) {
    pid_t result = 0;
    do {
        result = waitpid(pid, nullptr, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;
}

// Closes the descriptor when the last copy of the watch that holds it goes.
struct OwnedDescriptor {
    explicit OwnedDescriptor(int fd) : fd(fd) {}
    ~OwnedDescriptor() { close(fd); }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    int fd;
};

}  // namespace

void QtChildWatcher::reap_when_ended(pid_t pid) {
    reap_unwatched();
    const int pidfd = open_pidfd(pid);  // close-on-exec
    if (pidfd < 0) {
        unwatched_.push_back(pid);
        return;
    }
    // The pidfd becomes readable once the program has ended.
    watch_readable(pidfd, [this, pid, owned = std::make_shared<OwnedDescriptor>(pidfd)] {
        reaped(pid);
        reap_unwatched();
        return Watching::ends;
    });
}

void QtChildWatcher::watch_readable(int fd, std::function<Watching()> readable) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    // The watch, and the descriptor it may own, go with the notifier.
    connect(notifier, &QSocketNotifier::activated, notifier, [notifier, readable = std::move(readable)] {
        if (readable() == Watching::goes_on) return;
        notifier->setEnabled(false);
        notifier->deleteLater();
    });
}

void QtChildWatcher::reap_unwatched() { std::erase_if(unwatched_, reaped); }

}  // namespace tavilune
