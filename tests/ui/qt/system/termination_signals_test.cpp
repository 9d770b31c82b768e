#include "ui/qt/system/termination_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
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
    termination.hand_to_event_loop();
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

// Long enough for a loaded machine; the probe ends at once.
constexpr int deadline_ms = 30'000;

QByteArray next_line(QProcess& probe) {
    while (!probe.canReadLine() && probe.waitForReadyRead(deadline_ms)) {}
    return probe.readLine().trimmed();
}

// A signal during a slow start (termination_probe, held before its loop) ends the program at
// once, by the signal; once the start is over, it is the one call the program ends through.
TEST(TerminationSignals, ASignalDuringASlowStartEndsTheProgram) {
    QProcess probe;
    probe.start(TERMINATION_PROBE, {});
    ASSERT_EQ(next_line(probe), "starting");
    ::kill(static_cast<pid_t>(probe.processId()), SIGTERM);
    const bool ended = probe.waitForFinished(deadline_ms);
    if (!ended) probe.kill();
    ASSERT_TRUE(ended) << "the probe outlived SIGTERM for " << deadline_ms << " ms";
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(probe.exitCode(), SIGTERM);
}

TEST(TerminationSignals, OnceTheStartIsOverASignalIsTheCallOnTheLoop) {
    QProcess probe;
    probe.start(TERMINATION_PROBE, {});
    ASSERT_EQ(next_line(probe), "starting");
    probe.closeWriteChannel();
    ASSERT_EQ(next_line(probe), "running");
    ::kill(static_cast<pid_t>(probe.processId()), SIGTERM);
    EXPECT_EQ(next_line(probe), "handled");
    ASSERT_TRUE(probe.waitForFinished(deadline_ms));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
}

}  // namespace
}  // namespace tavilune
