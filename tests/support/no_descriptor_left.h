#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace tavilune::testing {

// Takes every descriptor this process may open, under a limit low enough to fill at once
// and high enough for the shell that runs a test's script (children inherit the limit).
class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd = dup(0); fd >= 0; fd = dup(0)) taken_.push_back(fd);
    }
    ~NoDescriptorLeft() {
        for (const int fd : taken_) close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit saved_{};
    std::vector<int> taken_;
};

}  // namespace tavilune::testing
