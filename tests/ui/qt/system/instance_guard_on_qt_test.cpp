/*
 * Tests the POSIX instance guard with Qt's descriptor watch. Separate probe processes share one
 * temporary directory and race for the claim, or are killed, stopped or left with a child; each
 * reports its role as a line on standard output, which role_of reads. A second fixture holds a
 * first claim inside this process and connects raw Unix sockets to it, to check which bytes raise
 * it. A last test gives the guard no private folder.
 */
#include "os/posix/posix_instance_guard.h"
#include "ui/qt/system/qt_descriptor_watch.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

// Probes (instance_guard_probe) sharing one private directory; each prints its role.
class InstanceGuardTest : public ::testing::Test {
protected:
    // Every probe takes this directory as the folder for its socket and lock.
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    // Each probe goes into probes_ so that TearDown can end it. The unique_ptr keeps the returned
    // reference valid when the vector grows.
    QProcess& start(const QString& name = "bar", const QStringList& extra = {}) {
        probes_.push_back(std::make_unique<QProcess>());
        QProcess& probe = *probes_.back();
        probe.start(INSTANCE_GUARD_PROBE, QStringList{directory_.path(), name} + extra);
        EXPECT_TRUE(probe.waitForStarted(5000));
        return probe;
    }

    // Waits in 5-second steps until a whole line is buffered. After 5 s with no output, readLine
    // returns whatever is there, possibly empty, so a silent probe fails the comparison instead of
    // blocking the test.
    static QByteArray role_of(QProcess& probe) {
        while (!probe.canReadLine() && probe.waitForReadyRead(5000)) {}
        return probe.readLine().trimmed();
    }

    // Counts "raised" lines and skips any other line. It stops once expected is reached, or after
    // 5 s with no new output, so a shortfall shows up in the caller's EXPECT_EQ.
    static int raises_seen(QProcess& probe, int expected) {
        int seen = 0;
        while (seen < expected) {
            while (probe.canReadLine()) seen += probe.readLine().trimmed() == "raised";
            if (seen < expected && !probe.waitForReadyRead(5000)) break;
        }
        return seen;
    }

    // Waits for the end so that the killed probe's socket and lock are as it left them before the
    // next start.
    static void kill_with(QProcess& probe, int signal_number) {
        ::kill(static_cast<pid_t>(probe.processId()), signal_number);
        probe.waitForFinished(5000);
    }

    // Ends every probe still running, so none outlives the test holding a claim. SIGCONT first
    // resumes a probe that a test left stopped.
    void TearDown() override {
        for (auto& probe : probes_) {
            if (probe->state() == QProcess::NotRunning) continue;
            ::kill(static_cast<pid_t>(probe->processId()), SIGCONT);
            probe->kill();
            probe->waitForFinished(5000);
        }
    }

    // The socket is named after the instance inside the directory, and its lock sits beside it
    // with ".lock" appended.
    QString socket_path(const QString& name = "bar") const { return directory_.filePath(name); }

    QTemporaryDir directory_;
    std::vector<std::unique_ptr<QProcess>> probes_;
};

// Six starts at once: exactly one prints "first". Each of the other five prints "second" and exits
// 0, and the first prints "raised" once for each of them.
TEST_F(InstanceGuardTest, StartsAtTheSameMomentMakeExactlyOneFirstAndRaiseIt) {
    constexpr int starts = 6;
    std::vector<QProcess*> racing;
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
            EXPECT_TRUE(probe->waitForFinished(5000));
            EXPECT_EQ(probe->exitCode(), 0);
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(seconds, starts - 1);
    EXPECT_EQ(raises_seen(*first, starts - 1), starts - 1);
}

// SIGKILL leaves the socket file behind. The next start must still become first rather than second
// or refused, and the start after it must find and raise that new first.
TEST_F(InstanceGuardTest, ASocketLeftByAKilledFirstIsTakenOverByTheNextStart) {
    QProcess& killed = start();
    ASSERT_EQ(role_of(killed), "first");
    kill_with(killed, SIGKILL);
    ASSERT_TRUE(QFileInfo::exists(socket_path())) << "the killed probe should leave its socket behind";

    QProcess& next = start();
    EXPECT_EQ(role_of(next), "first");
    QProcess& later = start();
    EXPECT_EQ(role_of(later), "second");
    EXPECT_EQ(raises_seen(next, 1), 1);
}

// With "spawn", the first prints "child <pid>" after "first"; mid(6) skips "child ". The child
// outlives the killed first, yet the next start must still become first. The child is then killed
// so it does not outlive the test.
TEST_F(InstanceGuardTest, AProgramStartedByTheFirstDoesNotKeepItsClaimAlive) {
    QProcess& killed = start("bar", {"spawn"});
    ASSERT_EQ(role_of(killed), "first");
    const QByteArray child_line = role_of(killed);
    ASSERT_TRUE(child_line.startsWith("child "));
    const pid_t child = child_line.mid(6).toInt();
    kill_with(killed, SIGKILL);
    EXPECT_EQ(role_of(start()), "first");
    ::kill(child, SIGKILL);
}

// The next start neither runs a second bar on the same files nor ends without a word.
TEST_F(InstanceGuardTest, AFirstThatNeverAnswersRefusesTheNextStartAndSaysWhy) {
    // SIGSTOP leaves the first holding its socket but unable to answer. The probe waits 1500 ms
    // for an answer, then must print "refused" with "does not answer" and end within 10 s.
    QProcess& stopped = start();
    ASSERT_EQ(role_of(stopped), "first");
    ::kill(static_cast<pid_t>(stopped.processId()), SIGSTOP);
    QProcess& next = start();
    const QByteArray role = role_of(next);
    EXPECT_TRUE(role.startsWith("refused ")) << role.toStdString();
    EXPECT_TRUE(role.contains("does not answer")) << role.toStdString();
    EXPECT_TRUE(next.waitForFinished(10000));
    ::kill(static_cast<pid_t>(stopped.processId()), SIGCONT);
}

// Different names in one folder each get a first. instance_name is stable for the same pair and
// differs when either number changes.
TEST_F(InstanceGuardTest, EachSettingsFolderHasItsOwnInstance) {
    EXPECT_EQ(role_of(start("one")), "first");
    EXPECT_EQ(role_of(start("two")), "first");
    EXPECT_NE(instance_name(1000, 0xa), instance_name(1000, 0xb));
    EXPECT_NE(instance_name(1000, 0xa), instance_name(1001, 0xa));
    EXPECT_EQ(instance_name(1000, 0xa), instance_name(1000, 0xa));
}

// After a first claim, neither the socket nor the lock may carry group or other permission bits.
TEST_F(InstanceGuardTest, OnlyTheOwnerMayUseTheSocketAndLock) {
    ASSERT_EQ(role_of(start()), "first");
    for (const QString& path : {socket_path(), socket_path() + ".lock"}) {
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << path.toStdString();
    }
}

// What a peer that is not a starting bar sends gets no raise and costs the first nothing:
// each such connection is closed, and a real request behind it is still answered.
class InstanceGuardRequests : public ::testing::Test {
protected:
    // This process claims "bar" itself, and the handler counts raises so each case can check them.
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        first.set_raise_handler([this] { ++raises; });
        ASSERT_EQ(first.claim().claim, InstanceClaim::first);
    }

    // A connected client socket, or -1.
    int connect_client() const {
        // The path is copied with its terminating NUL, hence size + 1.
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(directory.filePath("bar"));
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
        if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            return -1;
        }
        return client;
    }

    // Runs the event loop until the peer has closed the connection; what it sent before.
    static std::optional<std::string> reply_until_closed(int client) {
        std::string reply;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            char bytes[64];
            const ssize_t received = recv(client, bytes, sizeof bytes, MSG_DONTWAIT);
            if (received == 0) return reply;
            if (received > 0) reply.append(bytes, static_cast<std::size_t>(received));
        }
        return std::nullopt;
    }

    // Members are built in declaration order, so directory and watch exist before first's
    // initializer uses them.
    QTemporaryDir directory;
    QtDescriptorWatch watch;
    PosixInstanceGuard first{std::filesystem::path(directory.path().toStdString()), "bar", watch};
    int raises = 0;
};

// Only "raise\n" gets "raised\n" and one raise. Another line, the request with more on its line,
// or 100 bytes with no newline all get an empty reply and a closed connection.
TEST_F(InstanceGuardRequests, OnlyTheExactRequestRaises) {
    struct Case {
        const char* what;
        std::string sent;
        std::string reply;
        int raises;
    };
    const std::vector<Case> cases{
        {"the request", "raise\n", "raised\n", 1},
        {"another line", "hello\n", "", 0},
        {"the request with more on its line", "raise now\n", "", 0},
        {"a line longer than any request", std::string(100, 'x'), "", 0},
    };
    for (const Case& c : cases) {
        raises = 0;
        const int client = connect_client();
        ASSERT_GE(client, 0) << c.what;
        ASSERT_EQ(send(client, c.sent.data(), c.sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.sent.size()));
        EXPECT_EQ(reply_until_closed(client), c.reply) << c.what;
        EXPECT_EQ(raises, c.raises) << c.what;
        close(client);
    }
}

// The silent client connects and sends nothing. The probe's request must still be answered, giving
// "second" and exactly one raise. The loop pumps events because the answering guard runs in this
// process.
TEST_F(InstanceGuardRequests, ASilentPeerDoesNotHoldUpTheNextStart) {
    const int silent = connect_client();
    ASSERT_GE(silent, 0);
    QProcess second;
    second.start(INSTANCE_GUARD_PROBE, QStringList{directory.path(), "bar"});
    ASSERT_TRUE(second.waitForStarted(5000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (second.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "second");
    EXPECT_EQ(raises, 1);
    close(silent);
}

// Two unguarded bars would overwrite each other's files: without a private folder for the
// lock no start runs, and each says why.
TEST(InstanceGuardWithoutPrivateDirectory, EveryStartIsRefusedWithItsReason) {
    // With std::nullopt as the folder, the claim is refused with a reason naming "no private
    // folder".
    QtDescriptorWatch watch;
    PosixInstanceGuard one(std::nullopt, "bar", watch);
    const ClaimOutcome claim = one.claim();
    EXPECT_EQ(claim.claim, InstanceClaim::refused);
    EXPECT_NE(claim.reason.find("no private folder"), std::string::npos) << claim.reason;
}

}  // namespace
}  // namespace tavilune
