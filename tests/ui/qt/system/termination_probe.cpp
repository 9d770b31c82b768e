// A bar whose start is slow: it takes the termination signals as the bar does, prints
// "starting", and ends its start and runs its event loop only once its standard input
// closes, as a start held up by a file that blocks a read would. In the loop it prints
// "running", and "handled" for the call a signal makes, then ends.
#include "ui/qt/system/termination_signals.h"

#include <QCoreApplication>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    tavilune::TerminationSignals termination([] {
        std::puts("handled");
        QCoreApplication::exit(0);
    });
    std::puts("starting");
    std::fflush(stdout);
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {}
    termination.hand_to_event_loop();
    QTimer::singleShot(0, [] {
        std::puts("running");
        std::fflush(stdout);
    });
    return app.exec();
}
