#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {

// The theme icon names of the file's type in the shared MIME-info database, as Qt reads it
// (by the file's name, and by its first bytes when the name does not tell): the type's own
// icon, then the generic icon of its kind ("application-pdf", "x-office-document"). None
// while any folder of the database is unsafe to read (is_safe_mime_folder).
std::vector<std::string> file_type_icon_names(const std::filesystem::path& file);

}  // namespace tavilune
