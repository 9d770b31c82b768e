#include "ui/qt/system/termination_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <signal.h>

namespace tavilune {
namespace {

void process_events_for(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, ASignalBecomesOneCallOnTheEventLoop) {
    int calls = 0;
    TerminationSignals termination([&] { ++calls; });
    raise(GetParam());
    EXPECT_EQ(calls, 0) << "the handler itself must not call back";
    process_events_for(300);
    EXPECT_EQ(calls, 1);
    raise(GetParam());
    process_events_for(300);
    EXPECT_EQ(calls, 1) << "the program ends once";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGHUP"; });

}  // namespace
}  // namespace tavilune
