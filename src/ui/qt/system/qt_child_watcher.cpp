#include "ui/qt/system/qt_child_watcher.h"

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

// A notifier that closes the pidfd it watches when it goes.
class PidfdNotifier final : public QSocketNotifier {
public:
    PidfdNotifier(int pidfd, QObject* parent) : QSocketNotifier(pidfd, QSocketNotifier::Read, parent) {}
    ~PidfdNotifier() override {
        setEnabled(false);
        close(static_cast<int>(socket()));
    }
    PidfdNotifier(const PidfdNotifier&) = delete;
    PidfdNotifier& operator=(const PidfdNotifier&) = delete;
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
    auto* notifier = new PidfdNotifier(pidfd, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, pid] {
        reaped(pid);
        reap_unwatched();
        notifier->setEnabled(false);
        notifier->deleteLater();
    });
}

void QtChildWatcher::reap_unwatched() { std::erase_if(unwatched_, reaped); }

}  // namespace tavilune
