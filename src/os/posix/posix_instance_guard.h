#pragma once

#include "core/ports/instance_guard.h"
#include "os/posix/descriptor_watch.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tavilune {

// One running bar per user and settings folder. The first start holds a lock file for as
// long as it runs and listens on a Unix socket next to it; a later start finds the lock
// taken, asks the holder over the socket to raise its bar, and learns that it is second.
// Plain sockets watched by the event loop: the bar needs no network library for this.
class PosixInstanceGuard final : public InstanceGuard {
public:
    // For the running program: the socket and lock in the user's private runtime directory,
    // named after the user id and the settings folder's key.
    PosixInstanceGuard(const std::string& settings_folder, DescriptorWatch& watch);
    // directory: where the socket and lock live (nothing: no private place, so no start can
    // run); name: the socket's file name, the lock adds ".lock".
    PosixInstanceGuard(std::optional<std::filesystem::path> directory, std::string name, DescriptorWatch& watch,
                       std::chrono::milliseconds answer_wait = std::chrono::seconds(3));
    ~PosixInstanceGuard() override;
    PosixInstanceGuard(const PosixInstanceGuard&) = delete;
    PosixInstanceGuard& operator=(const PosixInstanceGuard&) = delete;

    // Decides the role. A second start returns once the first has answered, or after the
    // answer wait when the lock's holder never answers. Call once.
    ClaimOutcome claim() override;
    // What the first does when a later start asks for the bar.
    void set_raise_handler(std::function<void()> raise);

private:
    // unavailable: the lock file cannot be opened, so nothing can tell; the start goes on.
    enum class Lock { ours, held_by_other, unavailable };

    Lock take_lock();
    bool ask_first_to_raise() const;
    void listen();
    void accept_clients();
    void read_request(int client);
    void drop_client(int client);

    DescriptorWatch& watch_;
    std::optional<std::filesystem::path> socket_path_;
    int lock_fd_ = -1;
    int server_fd_ = -1;
    std::map<int, std::string> requests_;  // what each connected client has sent so far
    std::function<void()> raise_;
    std::chrono::milliseconds answer_wait_;
};

// The socket's name: "tavilune-<uid>-" and the settings folder's key, so that bars with
// settings of their own run side by side, and every start for the same settings, from
// whichever copy of the program, finds the one bar that holds them.
std::string instance_name(unsigned uid, std::uint64_t folder_key);

}  // namespace tavilune
