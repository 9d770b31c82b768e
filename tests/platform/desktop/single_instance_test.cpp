/*
 * Runs single_instance_probe processes that share one private temporary directory and reads the
 * lines each prints: its role first, and "raised" each time a later start asks it to come forward.
 * The tests race starts, kill or stop a first, and check socket names and file modes. TearDown
 * kills every probe still running.
 */
#include "platform/desktop/single_instance.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

namespace tavilune {
namespace {

// Probes (single_instance_probe) sharing one private directory; each prints its role.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    // Each probe gets the directory and an instance name, plus any extra arguments; the process is
    // kept in probes_ so TearDown can reach it.
    QProcess& start(const QString& name = "bar", const QStringList& extra = {}) {
        probes_.push_back(std::make_unique<QProcess>());
        QProcess& probe = *probes_.back();
        probe.start(SINGLE_INSTANCE_PROBE, QStringList{directory_.path(), name} + extra);
        EXPECT_TRUE(probe.waitForStarted(5000));
        return probe;
    }

    static QByteArray role_of(QProcess& probe) {
        // Waits in 5 second steps until a whole line is there; if a wait brings nothing, the empty
        // or partial line read gives no role.
        while (!probe.canReadLine() && probe.waitForReadyRead(5000)) {}
        return probe.readLine().trimmed();
    }

    // Counts "raised" lines until the expected number is seen or 5 seconds pass with no output.
    static int raises_seen(QProcess& probe, int expected) {
        int seen = 0;
        while (seen < expected) {
            while (probe.canReadLine()) seen += probe.readLine().trimmed() == "raised";
            if (seen < expected && !probe.waitForReadyRead(5000)) break;
        }
        return seen;
    }

    static void kill_with(QProcess& probe, int signal_number) {
        ::kill(static_cast<pid_t>(probe.processId()), signal_number);
        probe.waitForFinished(5000);
    }

    // Any probe still running, even one stopped by SIGSTOP, is sent SIGCONT, then killed and
    // waited for.
    void TearDown() override {
        for (auto& probe : probes_) {
            if (probe->state() == QProcess::NotRunning) continue;
            ::kill(static_cast<pid_t>(probe->processId()), SIGCONT);
            probe->kill();
            probe->waitForFinished(5000);
        }
    }

    // The instance socket is a file named after the instance in the shared directory.
    QString socket_path(const QString& name = "bar") const { return directory_.filePath(name); }

    QTemporaryDir directory_;
    std::vector<std::unique_ptr<QProcess>> probes_;
};

TEST_F(SingleInstanceTest, StartsAtTheSameMomentMakeExactlyOneFirstAndRaiseIt) {
    constexpr int starts = 6;
    std::vector<QProcess*> racing;
    // All six are started before any role is read, so their claims race.
    for (int i = 0; i < starts; ++i) racing.push_back(&start());
    QProcess* first = nullptr;
    int seconds = 0;
    for (QProcess* probe : racing) {
        const QByteArray role = role_of(*probe);
        if (role == "first") {
            EXPECT_EQ(first, nullptr) << "two starts became first";
            first = probe;
        } else {
            EXPECT_EQ(role, "second");
            ++seconds;
            // Each second start exits with status 0 once it has passed its request to the first.
            EXPECT_TRUE(probe->waitForFinished(5000));
            EXPECT_EQ(probe->exitCode(), 0);
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(seconds, starts - 1);
    // The first must print "raised" once for each of the five second starts.
    EXPECT_EQ(raises_seen(*first, starts - 1), starts - 1);
}

TEST_F(SingleInstanceTest, ASocketLeftByAKilledFirstIsTakenOverByTheNextStart) {
    QProcess& killed = start();
    ASSERT_EQ(role_of(killed), "first");
    kill_with(killed, SIGKILL);
    // SIGKILL gives no chance to remove the socket, so it is left behind.
    ASSERT_TRUE(QFileInfo::exists(socket_path())) << "the killed probe should leave its socket behind";

    QProcess& next = start();
    EXPECT_EQ(role_of(next), "first");
    QProcess& later = start();
    EXPECT_EQ(role_of(later), "second");
    EXPECT_EQ(raises_seen(next, 1), 1);
}

TEST_F(SingleInstanceTest, AProgramStartedByTheFirstDoesNotKeepItsClaimAlive) {
    QProcess& killed = start("bar", {"spawn"});
    ASSERT_EQ(role_of(killed), "first");
    // With "spawn" the probe prints "child " and the pid of the program it started; mid(6) skips
    // that prefix.
    const QByteArray child_line = role_of(killed);
    ASSERT_TRUE(child_line.startsWith("child "));
    const pid_t child = child_line.mid(6).toInt();
    kill_with(killed, SIGKILL);
    // The child still runs, yet the next start becomes first.
    EXPECT_EQ(role_of(start()), "first");
    ::kill(child, SIGKILL);
}

TEST_F(SingleInstanceTest, AFirstThatNeverAnswersStillLeavesTheNextStartSecond) {
    QProcess& stopped = start();
    ASSERT_EQ(role_of(stopped), "first");
    ::kill(static_cast<pid_t>(stopped.processId()), SIGSTOP);
    QProcess& next = start();
    EXPECT_EQ(role_of(next), "second");
    EXPECT_TRUE(next.waitForFinished(10000));
}

TEST_F(SingleInstanceTest, EachProgramDirectoryHasItsOwnInstance) {
    EXPECT_EQ(role_of(start("one")), "first");
    EXPECT_EQ(role_of(start("two")), "first");
    // The name depends on both the user id and the program directory.
    EXPECT_NE(instance_name(1000, "/opt/a/"), instance_name(1000, "/opt/b/"));
    EXPECT_NE(instance_name(1000, "/opt/a/"), instance_name(1001, "/opt/a/"));
    EXPECT_EQ(instance_name(1000, "/opt/a/"), instance_name(1000, "/opt/a/"));
}

TEST_F(SingleInstanceTest, OnlyTheOwnerMayUseTheSocketAndLock) {
    ASSERT_EQ(role_of(start()), "first");
    for (const QString& path : {socket_path(), socket_path() + ".lock"}) {
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        // Neither the socket nor its lock file may have any group or other permission bits.
        EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << path.toStdString();
    }
}

TEST(SingleInstanceWithoutPrivateDirectory, EveryStartIsFirst) {
    // With no private directory there is nothing to claim, so every start is first.
    SingleInstance one(std::nullopt, "bar");
    SingleInstance two(std::nullopt, "bar");
    EXPECT_EQ(one.claim(), InstanceRole::first);
    EXPECT_EQ(two.claim(), InstanceRole::first);
}

}  // namespace
}  // namespace tavilune
