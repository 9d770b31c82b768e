#include "os/win32/windows_icon_extractor.h"

#include "core/formats/pixels.h"
#include "core/formats/windows_file_icon.h"
#include "core/icons/file_kinds.h"
#include "os/win32/file_access.h"
#include "os/win32/icon_from_handle.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tavilune {

namespace {

constexpr std::string_view icon_library_extension = ".icl";
// Enough of a file's start to tell whether it holds icons at all.
constexpr std::size_t kind_bytes = 4;

bool is_icon_container(const std::string& file) {
    return (is_windows_icon_file(file) && !has_extension(file, ".bmp")) || has_extension(file, icon_library_extension);
}

// The file as the system finds a program: a bare name in the program's folder, the system
// folders, the current folder and the PATH; any other name as it is.
std::wstring located(const std::wstring& file) {
    if (file.find_first_of(L"\\/:") != std::wstring::npos) return file;
    std::vector<wchar_t> found(32768);
    const DWORD length = ::SearchPathW(nullptr, file.c_str(), nullptr, static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0 || length >= found.size()) return file;
    return std::wstring(found.data(), length);
}

// The system's extraction, for the older icon libraries and programs the core's readers do
// not read.
IconHandle extracted_icon(const std::wstring& file, int icon_number, int side) {
    HICON icon = nullptr;
    UINT id = 0;
    const UINT count = ::PrivateExtractIconsW(file.c_str(), icon_number, side, side, &icon, &id, 1, LR_DEFAULTCOLOR);
    if (count == 0 || count == 0xFFFFFFFF || !icon) return {};
    IconHandle image = icon_image_of(icon, side);
    ::DestroyIcon(icon);
    return image;
}

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The shell's image list whose icons are the smallest at least `side` wide.
int image_list_for(int side) {
    if (side <= 32) return SHIL_LARGE;
    if (side <= 48) return SHIL_EXTRALARGE;
    return SHIL_JUMBO;
}

IconHandle associated_icon(const std::wstring& file, int side) {
    SHFILEINFOW information{};
    if (::SHGetFileInfoW(file.c_str(), 0, &information, sizeof information, SHGFI_SYSICONINDEX) == 0) return {};
    IImageList* list = nullptr;
    HICON icon = nullptr;
    if (SUCCEEDED(::SHGetImageList(image_list_for(side), __uuidof(IImageList), reinterpret_cast<void**>(&list))) && list) {
        list->GetIcon(information.iIcon, ILD_TRANSPARENT, &icon);
        list->Release();
    }
    if (!icon && ::SHGetFileInfoW(file.c_str(), 0, &information, sizeof information, SHGFI_ICON | SHGFI_LARGEICON))
        icon = information.hIcon;
    if (!icon) return {};
    IconHandle image = icon_image_of(icon, side);
    ::DestroyIcon(icon);
    return image;
}

}  // namespace

WindowsIconExtractor::WindowsIconExtractor(int side) : side_(side) {}

void WindowsIconExtractor::set_side(int side) { side_ = side; }

bool WindowsIconExtractor::names_icon_source(const std::string& file) {
    if (file.empty()) return false;
    if (is_icon_container(file) || has_extension(file, ".bmp")) return true;
    return entry_kind(wide_text(file)) != EntryKind::missing;
}

IconHandle WindowsIconExtractor::extract(const std::string& file, int icon_number) {
    if (file.empty()) return {};
    const std::wstring path = located(wide_text(file));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DEVICE)) return {};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return icon_number == 0 ? associated_icon(path, side_) : IconHandle{};
    const FileContents start = read_plain_file(path, kind_bytes);
    if (start.state != FileContents::State::read) return {};
    if (windows_file_kind(bytes_of(start.bytes)) == WindowsFileKind::none) {
        if (is_icon_container(file) || has_extension(file, ".bmp")) return {};
        return icon_number == 0 ? associated_icon(path, side_) : IconHandle{};
    }
    // Icons inside files are read by the core's readers, which take any file without harm;
    // the system's own readers are asked only for what the core does not read.
    FileContents read_now;
    const FileContents& whole = whole_file(path, read_now);
    if (whole.state != FileContents::State::read || !whole.whole) return {};
    const WindowsFileKind kind = windows_file_kind(bytes_of(whole.bytes));
    if (kind == WindowsFileKind::old_program) return extracted_icon(path, icon_number, side_);
    return read_windows_file_icon(bytes_of(whole.bytes), kind, icon_number, side_);
}

// The file read now into `read_now`, or the one kept.
const FileContents& WindowsIconExtractor::whole_file(const std::wstring& path, FileContents& read_now) {
    if (!keep_file_) return read_now = read_plain_file(path, max_icon_file_size);
    if (path != kept_path_) {
        kept_ = read_plain_file(path, max_icon_file_size);
        kept_path_ = path;
    }
    return kept_;
}

WindowsIconExtractor::OneFileKept::OneFileKept(WindowsIconExtractor& extractor) : extractor_(extractor) {
    extractor_.keep_file_ = true;
}

WindowsIconExtractor::OneFileKept::~OneFileKept() {
    extractor_.keep_file_ = false;
    extractor_.kept_path_.clear();
    extractor_.kept_ = {};
}

}  // namespace tavilune
