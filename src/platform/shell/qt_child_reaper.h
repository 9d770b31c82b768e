#pragma once

#include "platform/shell/child_reaper.h"

#include <QObject>

#include <vector>

namespace tavilune {

// Reaps each started program from the event loop when it ends: a pidfd per running program,
// watched by a socket notifier, so nothing polls and nothing wakes while they run. A program
// whose pidfd cannot be opened (no descriptor left) is reaped when a later one ends or starts.
class QtChildReaper final : public QObject, public ChildReaper {
public:
    QtChildReaper() = default;
    ~QtChildReaper() override;
    QtChildReaper(const QtChildReaper&) = delete;
    QtChildReaper& operator=(const QtChildReaper&) = delete;

    void reap_when_ended(pid_t pid) override;

private:
    void reap_unwatched();

    std::vector<pid_t> unwatched_;
};

}  // namespace tavilune
