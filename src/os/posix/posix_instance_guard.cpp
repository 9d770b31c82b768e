#include "os/posix/posix_instance_guard.h"

#include "core/session/instance_key.h"
#include "os/posix/runtime_directory.h"
#include "os/posix/settings_folder_key.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace tavilune {
namespace {

constexpr std::string_view raise_request = "raise\n";
constexpr std::string_view raise_answer = "raised\n";
constexpr std::size_t longest_request = 64;
constexpr auto reply_wait = std::chrono::milliseconds(200);
constexpr auto retry_pause = std::chrono::milliseconds(50);

// The socket's address, or nothing when the path is too long for one.
std::optional<sockaddr_un> address_of(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& name = path.native();
    if (name.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    return address;
}

int new_socket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Waits up to `wait` for the descriptor to be ready for `events`.
bool ready(int fd, short events, std::chrono::milliseconds wait) {
    pollfd watched{fd, events, 0};
    int result = 0;
    do {
        result = poll(&watched, 1, static_cast<int>(wait.count()));
    } while (result < 0 && errno == EINTR);
    return result == 1 && (watched.revents & events) != 0;
}

// Only a process of this user may ask: the folder is private already, the check keeps it so.
bool is_own_user(int client) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string instance_name(unsigned uid, std::uint64_t folder_key) {
    return "tavilune-" + std::to_string(uid) + "-" + key_text(folder_key);
}

PosixInstanceGuard::PosixInstanceGuard(const std::string& settings_folder, DescriptorWatch& watch)
    : PosixInstanceGuard(private_runtime_directory(), instance_name(getuid(), settings_folder_key(settings_folder)),
                         watch) {}

PosixInstanceGuard::PosixInstanceGuard(std::optional<std::filesystem::path> directory, std::string name,
                                       DescriptorWatch& watch, std::chrono::milliseconds answer_wait)
    : watch_(watch), answer_wait_(answer_wait) {
    if (directory) socket_path_ = *directory / name;
}

PosixInstanceGuard::~PosixInstanceGuard() {
    while (!requests_.empty()) drop_client(requests_.begin()->first);
    if (server_fd_ >= 0) {
        watch_.unwatch(server_fd_);
        close(server_fd_);
        unlink(socket_path_->c_str());
    }
    if (lock_fd_ >= 0) close(lock_fd_);
}

void PosixInstanceGuard::set_raise_handler(std::function<void()> raise) { raise_ = std::move(raise); }

ClaimOutcome PosixInstanceGuard::claim() {
    // Without a private place nothing can tell whether another bar holds the settings, and
    // two bars would overwrite each other's files.
    if (!socket_path_)
        return {InstanceClaim::refused, "there is no private folder for the lock that keeps to one bar per settings "
                                        "folder (XDG_RUNTIME_DIR, or /tmp)"};
    const auto deadline = std::chrono::steady_clock::now() + answer_wait_;
    // The holder may still be starting (not listening yet) or just ending (lock not yet
    // released), so the lock and the socket are tried in turn until one decides.
    for (;;) {
        switch (take_lock()) {
        case Lock::ours: listen(); return {InstanceClaim::first, {}};
        case Lock::unavailable:
            return {InstanceClaim::refused, "the lock " + socket_path_->string() + ".lock cannot be opened: " +
                                                std::strerror(errno)};
        case Lock::held_by_other: break;
        }
        if (ask_first_to_raise()) return {InstanceClaim::second, {}};
        if (std::chrono::steady_clock::now() >= deadline)
            return {InstanceClaim::refused, "another bar holds these settings (" + socket_path_->string() +
                                                ".lock) but does not answer"};
        std::this_thread::sleep_for(retry_pause);
    }
}

PosixInstanceGuard::Lock PosixInstanceGuard::take_lock() {
    if (lock_fd_ < 0) {
        const std::string lock_path = socket_path_->string() + ".lock";
        // Close-on-exec, so that programs the bar starts do not keep holding the lock.
        lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lock_fd_ < 0) return Lock::unavailable;
    }
    return flock(lock_fd_, LOCK_EX | LOCK_NB) == 0 ? Lock::ours : Lock::held_by_other;
}

void PosixInstanceGuard::listen() {
    const auto address = address_of(*socket_path_);
    if (!address) return;
    const int server = new_socket();
    if (server < 0) return;
    // Holding the lock means that any socket file left there belongs to a bar that died.
    unlink(socket_path_->c_str());
    if (bind(server, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        chmod(socket_path_->c_str(), 0600) != 0 || ::listen(server, 8) != 0) {
        close(server);
        return;
    }
    server_fd_ = server;
    watch_.watch(server_fd_, [this] { accept_clients(); });
}

void PosixInstanceGuard::accept_clients() {
    for (;;) {
        const int client = accept4(server_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) return;
        if (!is_own_user(client)) {
            close(client);
            continue;
        }
        requests_[client];
        watch_.watch(client, [this, client] { read_request(client); });
        read_request(client);
    }
}

void PosixInstanceGuard::read_request(int client) {
    const auto found = requests_.find(client);
    if (found == requests_.end()) return;
    std::string& request = found->second;
    char bytes[longest_request];
    const ssize_t received = recv(client, bytes, sizeof bytes, 0);
    if (received < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (received <= 0) return drop_client(client);
    request.append(bytes, static_cast<std::size_t>(received));
    const std::size_t line_end = request.find('\n');
    if (line_end == std::string::npos) {
        if (request.size() > longest_request) drop_client(client);
        return;
    }
    if (std::string_view(request).substr(0, line_end + 1) == raise_request) {
        if (raise_) raise_();
        (void)send(client, raise_answer.data(), raise_answer.size(), MSG_NOSIGNAL);
    }
    drop_client(client);
}

void PosixInstanceGuard::drop_client(int client) {
    watch_.unwatch(client);
    requests_.erase(client);
    close(client);
}

bool PosixInstanceGuard::ask_first_to_raise() const {
    const auto address = address_of(*socket_path_);
    const Descriptor socket(new_socket());
    if (!address || socket.get() < 0) return false;
    // A local connection is made or refused at once (refused too while the first's backlog
    // is full); claim() tries again.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) return false;
    if (send(socket.get(), raise_request.data(), raise_request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(raise_request.size()))
        return false;
    std::string reply;
    while (reply.size() < raise_answer.size() && ready(socket.get(), POLLIN, reply_wait)) {
        char bytes[longest_request];
        const ssize_t received = recv(socket.get(), bytes, sizeof bytes, 0);
        if (received <= 0) break;
        reply.append(bytes, static_cast<std::size_t>(received));
    }
    return reply.starts_with(raise_answer);
}

}  // namespace tavilune
