#pragma once

#include <string>
#include <string_view>

namespace tavilune {

// Replaces `path` with `contents`, readable by the user alone, in a folder only the user can
// enter (made, with the folders above it, when missing). The contents go to a new file of
// a unique name beside it that is renamed over it: a reader sees the old file or the new
// one, never a part. Not synced to the disk: after a crash the file may be empty or old,
// which its reader must take in its stride. False when it was not replaced.
bool write_private_file(const std::string& path, std::string_view contents);

}  // namespace tavilune
