#include "os/posix/program_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tavilune {

namespace {

bool is_executable_regular_file(const std::string& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    constexpr auto any_exec = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                              std::filesystem::perms::others_exec;
    return (status.permissions() & any_exec) != std::filesystem::perms::none;
}

bool begins_as_program(const std::string& file) {
    constexpr std::string_view elf_magic{"\x7f" "ELF", 4};
    constexpr std::string_view script_magic{"#!"};
    std::array<char, 4> start{};
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    const ssize_t got = read(fd, start.data(), start.size());
    close(fd);
    const std::string_view first_bytes(start.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    return first_bytes.starts_with(elf_magic) || first_bytes.starts_with(script_magic);
}

}  // namespace

bool is_program_file(const std::string& file) {
    return !file.empty() && is_executable_regular_file(file) && begins_as_program(file);
}

}  // namespace tavilune
