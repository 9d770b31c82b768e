/*
 * Takes a snapshot of the current directory and of the process environment as owned strings, so
 * that they stay valid after either changes. It also looks up one variable in such a snapshot.
 */
#include "os/posix/launch_context.h"

#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace tavilune {
namespace {

std::string current_directory() {
    // With a null buffer and size 0, getcwd allocates a buffer of the needed size (a glibc
    // extension), which must be freed with free.
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) return {};
    std::string directory = current;
    std::free(current);
    return directory;
}

}  // namespace

LaunchContext current_launch_context() {
    LaunchContext context{current_directory(), {}};
    for (char** variable = environ; *variable != nullptr; ++variable) context.environment.emplace_back(*variable);
    return context;
}

std::optional<std::string> variable_value(const Environment& environment, std::string_view name) {
    for (const std::string& variable : environment) {
        const std::string_view text = variable;
        // The size test keeps text[name.size()] in range. The name must be followed directly by
        // '=': for "PATH", "PATH=/bin" gives "/bin", while "PATHS=x" and a bare "PATH" do not
        // match. The first match wins.
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
            return std::string(text.substr(name.size() + 1));
    }
    return std::nullopt;
}

}  // namespace tavilune
