#pragma once

#include "desktop/xdg/application_icons.h"
#include "desktop/xdg/consulted_files.h"
#include "desktop/xdg/desktop_search.h"
#include "desktop/xdg/icon_theme_lookup.h"

#include <filesystem>
#include <functional>
#include <string>

namespace tavilune {

// The icon service of the Linux desktop. Windows icon files, programs, libraries and
// bitmaps are read by the core readers whatever their extension; .png, .svg and .xpm images
// through Qt; a .desktop file gives its Icon=; a program (is_program_file) gives the Icon=
// of an application entry that runs it, else the theme icon of its name. The bare
// "winver.exe" gives the generic program icon, the program's own executable its own icon,
// and the empty name nothing. Every icon comes `icon_side` device pixels wide, picked from
// the sizes its source has as IconFit orders them. Each icon depends on its file and on
// whatever the lookups of its name consulted; the own executable is the program itself.
class DesktopIconExtractor : public ConsultingIconExtractor {
public:
    // Draws a .png, .svg(z) or .xpm file as an icon of `side` x `side` pixels: the
    // desktop's toolkit does that.
    using ImageFileReader = std::function<IconHandle(const std::filesystem::path& file, int side)>;

    DesktopIconExtractor(std::string own_executable, DesktopSearch search, int icon_side, ImageFileReader read_image);

    // Files whose extension names an icon source, and programs (is_program_file).
    bool names_icon_source(const std::string& file) override;

    IconHandle extract_consulting(const std::string& file, int icon_number, ConsultedFiles& consulted) override;

private:
    bool is_own_executable(const std::filesystem::path& file) const;
    IconHandle generic_program(ConsultedFiles& consulted);
    IconHandle desktop_entry(const std::filesystem::path& file, ConsultedFiles& consulted);
    IconHandle program(const std::filesystem::path& file, ConsultedFiles& consulted);
    IconHandle named_icon(const std::string& icon, ConsultedFiles& consulted);
    IconHandle theme_icon(const std::string& name, ConsultedFiles& consulted);

    std::filesystem::path own_executable_;
    int icon_side_;
    ImageFileReader read_image_;
    IconThemeLookup themes_;
    ApplicationIcons applications_;
};

}  // namespace tavilune
