#pragma once

#include <string>
#include <vector>

namespace tavilune {

// The drives of the system by their roots, "C:\", in letter order.
std::vector<std::wstring> drive_roots();

// What a drive list shows for a root: "c:", with the volume's label for a fixed disk.
std::wstring drive_caption(const std::wstring& root);

// Whether the drive's root can be read now: a drive without a medium, or one whose folder
// is gone, cannot. Asks without the system's "insert a disk" box.
bool drive_readable(const std::wstring& root);

// The drive's current folder, as the process keeps one for each drive; its root when none
// is kept.
std::wstring drive_current_folder(const std::wstring& root);

// The root a path lies on: "C:\" for "C:\Windows", "\\server\share\" for a share's path.
std::wstring root_of(const std::wstring& path);

}  // namespace tavilune
