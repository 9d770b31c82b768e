#pragma once

#include "core/ports/storage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavilune {

// Up to `limit` bytes from the start of the file at `path`. Only a plain file on a disk is
// read: a folder, a device or a pipe is unreadable, and a file that is not there is missing.
FileContents read_plain_file(const std::wstring& path, std::size_t limit);

// What stands at `path`.
enum class EntryKind { missing, plain_file, folder, link, other };
EntryKind entry_kind(const std::wstring& path);

// The folder part of a path, up to and with its last separator ('\' or '/'); empty for a
// bare name.
std::wstring folder_of(std::wstring_view path);

}  // namespace tavilune
