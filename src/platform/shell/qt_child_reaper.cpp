#include "platform/shell/qt_child_reaper.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

}  // namespace

QtChildReaper::~QtChildReaper() {
    // Programs still running stay running; the descriptors that watched them are closed.
    for (QSocketNotifier* notifier : findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly))
        close(static_cast<int>(notifier->socket()));
}

void QtChildReaper::reap_when_ended(pid_t pid) {
    reap_unwatched();
    const int pidfd = open_pidfd(pid);  // close-on-exec
    if (pidfd < 0) {
        unwatched_.push_back(pid);
        return;
    }
    // The pidfd becomes readable once the program has ended.
    auto* notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, pid, pidfd] {
        reaped(pid);
        notifier->setEnabled(false);
        notifier->setParent(nullptr);  // no longer one whose descriptor the destructor closes
        notifier->deleteLater();
        close(pidfd);
        reap_unwatched();
    });
}

void QtChildReaper::reap_unwatched() { std::erase_if(unwatched_, reaped); }

}  // namespace tavilune
