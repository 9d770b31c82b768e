#pragma once

#include "core/formats/file_stamp.h"

#include <optional>
#include <string>

namespace tavilune {

// The stamp of `path`, links followed; nothing when its status cannot be told (no
// permission to look, an I/O error).
std::optional<FileStamp> stamp_of(const std::string& path);

}  // namespace tavilune
