#include "os/posix/program_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>

namespace tavilune {

namespace {

// The effective ids decide, as they decide whether the exec will succeed.
bool is_executable_regular_file(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && ::faccessat(AT_FDCWD, file.c_str(), X_OK, AT_EACCESS) == 0;
}

std::error_code last_error() { return {errno, std::system_category()}; }

bool begins_as_program(const std::string& file, std::error_code& unreadable) {
    constexpr std::string_view elf_magic{"\x7f" "ELF", 4};
    constexpr std::string_view script_magic{"#!"};
    std::array<char, 4> start{};
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // A program may be executable and yet closed to reading (mode 0711): only the kernel
    // looks into it, and a document is never made so.
    if (fd < 0 && errno == EACCES) return true;
    if (fd < 0) {
        unreadable = last_error();
        return false;
    }
    const ssize_t got = read(fd, start.data(), start.size());
    if (got < 0) unreadable = last_error();
    close(fd);
    const std::string_view first_bytes(start.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    return first_bytes.starts_with(elf_magic) || first_bytes.starts_with(script_magic);
}

}  // namespace

bool is_program_file(const std::string& file) {
    std::error_code ignored;
    return is_program_file(file, ignored);
}

bool is_program_file(const std::string& file, std::error_code& unreadable) {
    unreadable.clear();
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    return is_executable_regular_file(file) && begins_as_program(file, unreadable);
}

}  // namespace tavilune
