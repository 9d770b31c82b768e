#pragma once

#include <filesystem>
#include <vector>

namespace tavilune {

// Whether the toolkit may read the shared MIME-info database in `folder` (the "mime" folder of
// a data directory) without crashing or waiting on it. With a mime.cache, the cache must be a
// plain file that is_sound_mime_cache takes, and the list of types read beside it, when there,
// a plain file of at most 1 MiB. Without one, the toolkit parses the packages instead: every
// one must be a plain file, and all together at most 256 KiB, which it parses in a moment. A
// folder that is not there is safe: nothing is read from it.
bool is_safe_mime_folder(const std::filesystem::path& folder);

// What the types told from `folder` depend on: the folder, its cache, its list of types and
// its packages.
std::vector<std::filesystem::path> mime_folder_files(const std::filesystem::path& folder);

}  // namespace tavilune
