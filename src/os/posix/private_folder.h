#pragma once

#include <string>

#include <sys/types.h>

namespace tavilune {

// Creates the directory and any missing parents, each with mode 0700, as the user's
// configuration is nobody else's business. True when the directory is there afterwards.
bool make_private_directories(const std::string& path);

// Whether `path` is a folder itself (not a link to one), owned by `uid` and closed to everyone
// else: nobody but that user can put a file into it or read one out.
bool is_private_folder(const std::string& path, uid_t uid);

}  // namespace tavilune
