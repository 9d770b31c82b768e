#pragma once

#include "os/posix/child_watcher.h"

#include <QObject>

#include <vector>

namespace tavilune {

// Follows each started program from the event loop: a socket notifier on its pidfd, so
// nothing polls and nothing wakes while programs run, and it is reaped when it ends. One
// whose pidfd cannot be opened (no descriptor left) is reaped when a later one ends or
// starts. When the watcher goes, programs still running go on running, and their pidfds
// are closed.
class QtChildWatcher final : public QObject, public ChildWatcher {
public:
    QtChildWatcher() = default;
    QtChildWatcher(const QtChildWatcher&) = delete;
    QtChildWatcher& operator=(const QtChildWatcher&) = delete;

    void reap_when_ended(pid_t pid) override;

private:
    void reap_unwatched();

    std::vector<pid_t> unwatched_;
};

}  // namespace tavilune
