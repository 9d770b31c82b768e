#include "ui/qt/system/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tavilune {
namespace {

int pipe_ends[2] = {-1, -1};
constexpr int handled_signals[] = {SIGTERM, SIGHUP};
// Set once the start is over and the event loop is about to take the call.
volatile sig_atomic_t loop_takes_signals = 0;

void set_handler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : handled_signals) sigaction(signal_number, &action, nullptr);
}

void note_signal(int signal_number) {
    // During the start nothing has changed that a save would keep, and a slow start could
    // keep the loop from running for long: the signal ends the program at once, as it would
    // without a handler.
    if (!loop_takes_signals) {
        set_handler(SIG_DFL);
        raise(signal_number);
        return;
    }
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipe_ends[1], &byte, 1);
    errno = saved_errno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> on_termination)
    : on_termination_(std::move(on_termination)) {
    // Without the pipe the signals keep their default action: the program ends unsaved.
    if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipe_ends[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(pipe_ends[0], bytes, sizeof bytes) > 0) {}
        notifier_->setEnabled(false);
        on_termination_();
    });
    loop_takes_signals = 0;
    set_handler(note_signal);
}

void TerminationSignals::hand_to_event_loop() { loop_takes_signals = 1; }

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) return;
    set_handler(SIG_DFL);
    delete notifier_;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    pipe_ends[0] = pipe_ends[1] = -1;
}

}  // namespace tavilune
