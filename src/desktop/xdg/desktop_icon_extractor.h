#pragma once

#include "desktop/xdg/application_icons.h"
#include "desktop/xdg/consulted_files.h"
#include "desktop/xdg/desktop_search.h"
#include "desktop/xdg/icon_theme_lookup.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavilune {

// The icon service of the Linux desktop. Windows icon files, programs, libraries and
// bitmaps are read by the core readers whatever their extension; .png, .svg and .xpm images
// through Qt; a .desktop file gives its Icon=; a program (is_program_file) gives the Icon=
// of an application entry that runs it, else the theme icon of its name. Any other file
// gives the theme icon of its type, a folder the theme's folder icon, and a URL (is_url, no
// file of that name) the theme's web icon; when the themes have none, a picture of a page,
// a folder or a globe. The bare "winver.exe" gives the generic program icon, the program's
// own executable its own icon, and the empty name nothing. Every icon comes `icon_side`
// device pixels wide, picked from the sizes its source has as IconFit orders them. Each
// icon depends on its file and on whatever the lookups of its name consulted, a type's on
// the type database too; the own executable is the program itself.
class DesktopIconExtractor : public ConsultingIconExtractor {
public:
    // Draws a .png, .svg(z) or .xpm file as an icon of `side` x `side` pixels: the
    // desktop's toolkit does that.
    using ImageFileReader = std::function<IconHandle(const std::filesystem::path& file, int side)>;
    // The names of the theme icons that stand for a file's type, best first ("text-plain",
    // then "text-x-generic"), as the desktop's type database tells: the toolkit reads it.
    using FileTypeIcons = std::function<std::vector<std::string>(const std::filesystem::path& file)>;

    DesktopIconExtractor(std::string own_executable, DesktopSearch search, int icon_side, ImageFileReader read_image,
                         FileTypeIcons file_type_icons);

    // Files whose extension names an icon source, every existing file and folder, and URLs.
    bool names_icon_source(const std::string& file) override;

    IconHandle extract_consulting(const std::string& file, int icon_number, ConsultedFiles& consulted) override;

private:
    bool is_own_executable(const std::filesystem::path& file) const;
    IconHandle generic_program(ConsultedFiles& consulted);
    IconHandle desktop_entry(const std::filesystem::path& file, ConsultedFiles& consulted);
    IconHandle program(const std::filesystem::path& file, ConsultedFiles& consulted);
    IconHandle document(const std::filesystem::path& file, ConsultedFiles& consulted);
    IconHandle named_icon(const std::string& icon, ConsultedFiles& consulted);
    IconHandle theme_icon(const std::string& name, ConsultedFiles& consulted);
    // The first of `names` that the themes have, else the picture.
    IconHandle first_theme_icon(const std::vector<std::string>& names, IconImage (*picture)(int side),
                                ConsultedFiles& consulted);

    std::filesystem::path own_executable_;
    int icon_side_;
    ImageFileReader read_image_;
    FileTypeIcons file_type_icons_;
    std::vector<std::filesystem::path> mime_dirs_;
    IconThemeLookup themes_;
    ApplicationIcons applications_;
};

}  // namespace tavilune
