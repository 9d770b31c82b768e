#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tavilune {

// Turns SIGTERM and SIGHUP into one call on the event loop. The signal handler only writes
// a byte into a pipe, the one thing it may safely do; the loop reads it and calls
// on_termination, once. Until the start is over, a signal ends the program at once, unsaved,
// as it would without a handler. One object per process.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void()> on_termination);
    ~TerminationSignals() override;

    // The start is over and the event loop is about to run: from now on a signal is the call
    // on it.
    void hand_to_event_loop();

private:
    std::function<void()> on_termination_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavilune
