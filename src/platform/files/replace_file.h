#pragma once

#include <string>
#include <string_view>

namespace tavilune {

// Gives the file the new contents all at once: they go to a temporary file beside it, are
// flushed to the disk and then renamed over it, so a crash or a full disk leaves either the
// old or the new contents, never a short file. A file that is not writable is left alone,
// as rename would otherwise replace it; a symbolic link is followed to its file. The
// temporary file never outlives a failure. False when the file was not replaced.
bool replace_file(const std::string& path, std::string_view contents);

}  // namespace tavilune
