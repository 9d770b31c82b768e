#pragma once

#include "core/ports/storage.h"

#include <string>
#include <string_view>

namespace tavilune {

// The one way this program writes a file on Windows. New contents go to a temporary file of
// a name of its own beside the target (".NAME.XXXXXXXX.tmp", opened for no one else while it
// is written), are flushed to the disk (FlushFileBuffers) and then take the target's place in
// one rename (MoveFileExW, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), so a crash,
// a kill or a full disk leaves either the old contents or the new at the name, never a short
// file nor none. An existing plain file keeps its attributes and an access control list set
// on it: both are given to the new contents before they take its place. A link (any reparse
// point) is never written through: the entry itself is replaced and what it pointed at
// stays. A plain file this process may not read and write is left alone. The temporary file
// never outlives a failure.

// A new target takes the access control list of the file `like` when that exists.
FileOutcome replace_file(const std::wstring& path, std::string_view contents, const std::wstring& like = {});

// Replaces `to` in the same way with a byte-for-byte copy of `from`, which gives it its
// attributes and its access control list. A missing `from` copies nothing and is no failure;
// `to` stays as it was when `from` is not a plain file or cannot be read.
FileOutcome copy_file_replacing(const std::wstring& from, const std::wstring& to);

// Removes the temporary files that replacing `path` left behind when a writer was killed:
// those that no writer holds open any more, and whatever else stands at such a name.
void remove_leftover_temporaries(const std::wstring& path);

}  // namespace tavilune
