#pragma once

#include "core/ports/storage.h"

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tavilune {

// The one way this program writes a file: only ever creating or replacing regular files.
// New contents go to a temporary file of a name of its own beside the target
// (".NAME.XXXXXX.tmp", held locked while it is written), are flushed to the disk and then
// renamed over the target, so a crash or a full disk leaves either the old contents or the
// new, never a short file, and two writers never meet. A symbolic link to the user's own
// regular file is written through to that file, which keeps the link; any other link (to a
// device, a FIFO, a folder, another user's file, nothing, itself) and any entry that is not a
// regular file is never written through: the entry itself is replaced. A regular file this
// process may not read or write is left alone. The temporary file never outlives a failure.

// An existing target keeps its permission bits; a new one gets `new_file_mode` (by default
// 0666 less the umask).
FileOutcome replace_file(const std::string& path, std::string_view contents,
                         std::optional<mode_t> new_file_mode = std::nullopt);

// Replaces `to` in the same way with a byte-for-byte copy of `from`, which gives it its
// permission bits. A missing `from` copies nothing and is no failure; `to` stays as it was
// when `from` is not a regular file or cannot be read whole.
FileOutcome copy_file_replacing(const std::string& from, const std::string& to);

// Removes the temporary files that replacing `path` left behind when a writer was killed:
// those that no writer holds any more, and whatever else stands at such a name.
void remove_leftover_temporaries(const std::string& path);

// The permission bits of a regular file, when there is one at `path`.
std::optional<mode_t> file_mode(const std::string& path);

}  // namespace tavilune
