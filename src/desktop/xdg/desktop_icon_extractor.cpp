/*
 * Turns a file name into an icon by testing its kinds in a fixed order: the program's own
 * executable, the bare generic program name, folders, URLs, desktop entries, images, Windows icon
 * sources, programs and other regular files. Each branch records in `consulted` every file or
 * folder whose content could change the answer, so a cached icon can be checked against them.
 * Names go through the theme lookup. When no theme has a name, folders, URLs and documents fall
 * back to built-in pictures. For an icon number other than zero, only the Windows sources can give
 * an icon.
 */
#include "desktop/xdg/desktop_icon_extractor.h"

#include "core/formats/desktop_entry.h"
#include "core/icons/file_kinds.h"
#include "core/icons/generic_file_icons.h"
#include "core/icons/generic_program_icon.h"
#include "core/icons/ascii_lower_case.h"
#include "core/icons/program_icon.h"
#include "core/icons/resolve_icon.h"
#include "desktop/xdg/desktop_files.h"
#include "desktop/xdg/mime_folder.h"
#include "desktop/xdg/windows_file_icon_loader.h"
#include "os/posix/program_file.h"

#include <system_error>

namespace tavilune {
namespace {

constexpr const char* generic_program_theme_name = "application-x-executable";
// The icon naming specification's names, the better first.
const std::vector<std::string> folder_theme_names{"folder", "inode-directory"};
const std::vector<std::string> web_theme_names{"web-browser", "applications-internet", "text-html"};

// A Windows program asks for winver.exe's icon by its bare name; no such file here means
// the desktop's generic program icon.
bool is_generic_program_name(const std::string& file) {
    std::error_code error;
    // The existence check means that a real file of that name in the current folder is read as
    // itself.
    return ascii_lower_case(file) == generic_program_file && !std::filesystem::exists(file, error);
}

IconHandle shared(IconImage image) { return std::make_shared<const IconImage>(std::move(image)); }

// Legacy entries name theme icons with their file extension.
std::string without_image_extension(const std::string& icon) {
    // "firefox.png" becomes "firefox"; a name without an image extension passes through unchanged.
    return is_image_file(icon) ? std::filesystem::path(icon).stem().string() : icon;
}

}  // namespace

DesktopIconExtractor::DesktopIconExtractor(std::string own_executable, DesktopSearch search, int icon_side,
                                           ImageFileReader read_image, FileTypeIcons file_type_icons)
    : own_executable_(std::move(own_executable)),
      icon_side_(icon_side),
      read_image_(std::move(read_image)),
      file_type_icons_(std::move(file_type_icons)),
      mime_dirs_(search.mime_dirs),
      themes_(search, icon_side),
      applications_(search.application_dirs) {}

bool DesktopIconExtractor::names_icon_source(const std::string& file) {
    std::error_code error;
    // An empty name is refused before the existence check; an icon-source extension or a URL
    // counts even when no such file exists.
    return has_icon_source_extension(file) || is_url(file) || (!file.empty() && std::filesystem::exists(file, error));
}

IconHandle DesktopIconExtractor::extract_consulting(const std::string& file, int icon_number,
                                                    ConsultedFiles& consulted) {
    if (file.empty()) return {};
    const std::filesystem::path path(file);
    // The file itself is consulted first, even when it turns out to give no icon.
    consulted.push_back(path);
    // Every source but the Windows files holds one icon only.
    const bool first_icon = icon_number == 0;
    // Tested first, so that the program's own executable gets the built-in program icon and not
    // whatever its file would give in the later branches.
    if (is_own_executable(path)) return first_icon ? shared(program_icon(icon_side_)) : IconHandle{};
    if (is_generic_program_name(file)) return first_icon ? generic_program(consulted) : IconHandle{};
    std::error_code error;
    // On error the status is unknown or not-found, so both is_directory and exists are false and
    // the path falls through to the later checks.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        return first_icon ? first_theme_icon(folder_theme_names, generic_folder_icon, consulted) : IconHandle{};
    if (!std::filesystem::exists(status) && is_url(file))
        return first_icon ? first_theme_icon(web_theme_names, generic_web_icon, consulted) : IconHandle{};
    if (is_desktop_entry_file(file)) return first_icon ? desktop_entry(path, consulted) : IconHandle{};
    if (is_image_file(path.native())) return first_icon ? read_image_(path, icon_side_) : IconHandle{};
    // Windows icon sources are tried before the program check and for any icon number; when they
    // give no answer, the later checks run.
    if (auto icon = windows_file_icon(path, icon_number, icon_side_)) return *icon;
    if (is_program_file(file)) return first_icon ? program(path, consulted) : IconHandle{};
    // Whatever remains and is a regular file is a document; other file types and missing paths
    // give nothing.
    if (std::filesystem::is_regular_file(status)) return first_icon ? document(path, consulted) : IconHandle{};
    return {};
}

bool DesktopIconExtractor::is_own_executable(const std::filesystem::path& file) const {
    std::error_code error;
    // Plain equality covers the usual case; equivalent also matches other paths to the same file,
    // such as links, and counts an error as no match.
    return file == own_executable_ || std::filesystem::equivalent(file, own_executable_, error);
}

IconHandle DesktopIconExtractor::generic_program(ConsultedFiles& consulted) {
    if (IconHandle icon = theme_icon(generic_program_theme_name, consulted)) return icon;
    return shared(generic_program_icon(icon_side_));
}

IconHandle DesktopIconExtractor::desktop_entry(const std::filesystem::path& file, ConsultedFiles& consulted) {
    const auto entry = read_desktop_entry(file);
    // An unreadable entry, or one with no Icon=, gives no icon.
    return entry ? named_icon(entry->icon, consulted) : IconHandle{};
}

// What the desktop shows for the program: an installed entry that runs it knows best;
// else the theme's icon of its name, with or without an extension ("Foo.AppImage", "Foo").
IconHandle DesktopIconExtractor::program(const std::filesystem::path& file, ConsultedFiles& consulted) {
    // An Icon= from a matching application entry that resolves to nothing does not end the search;
    // the lookups by file name still follow.
    if (const auto icon = applications_.icon_for(file, consulted)) {
        if (IconHandle named = named_icon(*icon, consulted)) return named;
    }
    const std::string file_name = file.filename().string();
    if (IconHandle icon = theme_icon(file_name, consulted)) return icon;
    // For "Foo.AppImage" the themes are asked for "Foo.AppImage", then "Foo". A name with no
    // extension would repeat the same lookup, so that lookup is skipped.
    const std::string_view stem = name_without_extension(file_name);
    return stem.size() == file_name.size() ? IconHandle{} : theme_icon(std::string(stem), consulted);
}

// The type of a document tells its icon; the type database's files are what it depends on.
IconHandle DesktopIconExtractor::document(const std::filesystem::path& file, ConsultedFiles& consulted) {
    // Every file of every type database folder is consulted, found icon or not, because the type
    // the toolkit reports may depend on any of them.
    for (const auto& folder : mime_dirs_) {
        const std::vector<std::filesystem::path> files = mime_folder_files(folder);
        consulted.insert(consulted.end(), files.begin(), files.end());
    }
    return first_theme_icon(file_type_icons_(file), generic_document_icon, consulted);
}

IconHandle DesktopIconExtractor::first_theme_icon(const std::vector<std::string>& names,
                                                  IconImage (*picture)(int side), ConsultedFiles& consulted) {
    for (const std::string& name : names)
        if (IconHandle icon = theme_icon(name, consulted)) return icon;
    return shared(picture(icon_side_));
}

// An Icon= value: an absolute file name, or a name in the icon theme.
IconHandle DesktopIconExtractor::named_icon(const std::string& icon, ConsultedFiles& consulted) {
    if (icon.empty()) return {};
    const std::filesystem::path path(icon);
    // Absolute names are read directly and never looked up in the themes; a file that is neither
    // an image nor a Windows icon source gives nothing.
    if (path.is_absolute()) {
        consulted.push_back(path);
        if (is_image_file(path.native())) return read_image_(path, icon_side_);
        return windows_file_icon(path, 0, icon_side_).value_or(IconHandle{});
    }
    // A relative name that still has a folder part reaches the themes, which answer nothing for a
    // name with a slash.
    return theme_icon(without_image_extension(icon), consulted);
}

IconHandle DesktopIconExtractor::theme_icon(const std::string& name, ConsultedFiles& consulted) {
    // The lookup adds what it consulted even when it finds nothing; the found file is added here
    // so that a change to it renews the icon.
    const auto file = themes_.find(name, consulted);
    if (!file) return {};
    consulted.push_back(*file);
    return read_image_(*file, icon_side_);
}

}  // namespace tavilune
