#pragma once

#include <string>
#include <string_view>

namespace tavilune {

// The program only ever creates or replaces regular files. New contents go to a temporary
// file of a fixed name beside the target (".NAME.tmp", created exclusively), are flushed to
// the disk and then renamed over it, so a crash or a full disk leaves either the old or the
// new contents, never a short file. A symbolic link to the user's own regular file is
// written through to that file, which keeps the link; any other link (to a device, a FIFO,
// a folder, another user's file, nothing, itself) and any entry that is not a regular file
// is never written through: the entry itself is replaced. A regular file that is not
// writable is left alone. The temporary file never outlives a failure. False when the
// target was not replaced.
bool replace_file(const std::string& path, std::string_view contents);

// Replaces `to` in the same way with a byte-for-byte copy of `from`; false, and `to` stays
// as it was, when `from` is not a regular file or cannot be read whole.
bool copy_file_replacing(const std::string& from, const std::string& to);

// Removes the temporary file that a replacement of `path` killed part of the way left behind.
void remove_leftover_temporary(const std::string& path);

}  // namespace tavilune
