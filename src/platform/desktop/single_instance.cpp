#include "platform/desktop/single_instance.h"

#include "platform/desktop/runtime_directory.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace tavilune {
namespace {

const QByteArray raise_request = "raise\n";
const QByteArray raise_answer = "raised\n";
constexpr qint64 longest_request = 64;
constexpr int connect_wait_ms = 200;
constexpr unsigned long retry_pause_ms = 50;

QString native(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

std::string instance_name(unsigned uid, const std::string& app_dir) {
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(app_dir), QCryptographicHash::Sha256);
    return "tavilune-" + std::to_string(uid) + "-" + digest.toHex().left(16).toStdString();
}

SingleInstance::SingleInstance(const std::string& app_dir)
    : SingleInstance(private_runtime_directory(), instance_name(getuid(), app_dir)) {}

SingleInstance::SingleInstance(std::optional<std::filesystem::path> directory, std::string name) {
    if (directory) socket_path_ = *directory / name;
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_.nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] { answer(client); });
            answer(client);
        }
    });
}

SingleInstance::~SingleInstance() {
    server_.close();
    if (lock_fd_ >= 0) close(lock_fd_);
}

void SingleInstance::set_raise_handler(std::function<void()> raise) { raise_ = std::move(raise); }

InstanceRole SingleInstance::claim(std::chrono::milliseconds answer_wait) {
    // Without a private place there is nothing to share safely: run unguarded, but say so.
    if (!socket_path_) {
        qWarning("tavilune: no private folder for the single-instance guard; another bar may run at the same time");
        return InstanceRole::first;
    }
    const QDeadlineTimer deadline(answer_wait);
    // The holder may still be starting (not listening yet) or just ending (lock not yet
    // released), so the lock and the socket are tried in turn until one decides.
    for (;;) {
        if (take_lock() != Lock::held_by_other) {
            listen();
            return InstanceRole::first;
        }
        if (ask_first_to_raise() || deadline.hasExpired()) return InstanceRole::second;
        QThread::msleep(retry_pause_ms);
    }
}

SingleInstance::Lock SingleInstance::take_lock() {
    if (lock_fd_ < 0) {
        const std::string lock_path = socket_path_->string() + ".lock";
        // Close-on-exec, so that programs the bar starts do not keep holding the lock.
        lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lock_fd_ < 0) return Lock::unavailable;
    }
    return flock(lock_fd_, LOCK_EX | LOCK_NB) == 0 ? Lock::ours : Lock::held_by_other;
}

void SingleInstance::listen() {
    // Holding the lock means that any socket file left there belongs to a bar that died.
    QLocalServer::removeServer(native(*socket_path_));
    server_.listen(native(*socket_path_));
}

bool SingleInstance::ask_first_to_raise() {
    QLocalSocket socket;
    socket.connectToServer(native(*socket_path_));
    if (!socket.waitForConnected(connect_wait_ms)) return false;
    socket.write(raise_request);
    if (!socket.waitForBytesWritten(connect_wait_ms)) return false;
    QByteArray reply;
    while (reply.size() < raise_answer.size() && socket.waitForReadyRead(connect_wait_ms))
        reply += socket.readAll();
    return reply.startsWith(raise_answer);
}

void SingleInstance::answer(QLocalSocket* client) {
    if (!client->canReadLine()) {
        if (client->bytesAvailable() > longest_request) client->abort();
        return;
    }
    const QByteArray request = client->readLine(longest_request);
    if (request == raise_request) {
        if (raise_) raise_();
        client->write(raise_answer);
    }
    client->disconnectFromServer();
}

}  // namespace tavilune
