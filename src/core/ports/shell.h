#pragma once

#include <string>

namespace tavilune {

// What launching asks of the desktop. The bar never looks at the outcome: a failed step is
// skipped, and whatever the desktop shows about a failure is its own business.
class Shell {
public:
    virtual ~Shell() = default;

    virtual void beep() = 0;

    // Makes `path` the current directory of the bar's own process; later launches and the
    // icon picker start from it.
    virtual void change_directory(const std::string& path) = 0;

    // Opens `command` (a program, desktop entry, document, folder or URL) with `argument`
    // as its parameters and `start_in` (empty: none) as its working directory. Returns once
    // the desktop has taken the request, never waiting for what it started.
    virtual void open(const std::string& command, const std::string& argument,
                      const std::string& start_in) = 0;
};

}  // namespace tavilune
