#pragma once

#include "os/posix/child_watcher.h"

#include <QObject>

#include <vector>

namespace tavilune {

// Follows each started program from the event loop: a socket notifier per watched
// descriptor, so nothing polls and nothing wakes while programs run. A program is reaped
// through a pidfd when it ends; one whose pidfd cannot be opened (no descriptor left) is
// reaped when a later one ends or starts. When the watcher goes, programs still running go
// on running, and the descriptors it watched are closed.
class QtChildWatcher final : public QObject, public ChildWatcher {
public:
    QtChildWatcher() = default;
    QtChildWatcher(const QtChildWatcher&) = delete;
    QtChildWatcher& operator=(const QtChildWatcher&) = delete;

    void reap_when_ended(pid_t pid) override;
    void watch_readable(int fd, std::function<Watching()> readable) override;

private:
    void reap_unwatched();

    std::vector<pid_t> unwatched_;
};

}  // namespace tavilune
