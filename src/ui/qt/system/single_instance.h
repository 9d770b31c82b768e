#pragma once

#include <QObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace tavilune {

enum class InstanceRole { first, second };

// One running bar per user and program directory. The first start holds a lock file for
// as long as it runs and listens on a Unix socket next to it; a later start finds the lock
// taken, asks the holder over the socket to raise its bar, and learns that it is second.
// Plain sockets watched by the event loop: the bar needs no network library for this.
class SingleInstance : public QObject {
public:
    // For the running program: the socket and lock in the user's private runtime directory,
    // named after the user id and the program directory.
    explicit SingleInstance(const std::string& app_dir);
    // directory: where the socket and lock live (nothing: no safe place, so every start is
    // first); name: the socket's file name, the lock adds ".lock".
    SingleInstance(std::optional<std::filesystem::path> directory, std::string name);
    ~SingleInstance() override;

    // Decides the role. A second start returns once the first has answered, or after
    // answer_wait when the lock's holder never answers. Call once.
    InstanceRole claim(std::chrono::milliseconds answer_wait = std::chrono::seconds(3));
    // What the first does when a later start asks for the bar.
    void set_raise_handler(std::function<void()> raise);

private:
    // unavailable: the lock file cannot be opened, so nothing can tell; the start goes on.
    enum class Lock { ours, held_by_other, unavailable };
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        std::string request;
    };

    Lock take_lock();
    bool ask_first_to_raise() const;
    void listen();
    void accept_clients();
    void read_request(int client);
    void drop_client(int client);

    std::optional<std::filesystem::path> socket_path_;
    int lock_fd_ = -1;
    int server_fd_ = -1;
    std::unique_ptr<QSocketNotifier> server_notifier_;
    std::map<int, Client> clients_;
    std::function<void()> raise_;
};

// The socket's name: "tavilune-<uid>-" and a digest of the program directory, so that two
// copies of the program in different directories run side by side.
std::string instance_name(unsigned uid, const std::string& app_dir);

}  // namespace tavilune
