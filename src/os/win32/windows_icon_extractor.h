#pragma once

#include "core/ports/icon_extractor.h"
#include "os/win32/file_access.h"

namespace tavilune {

// The icon service of the Windows shell, every icon `side` device pixels wide. Icon files,
// programs, libraries and bitmaps, known by their first bytes whatever their names, give
// their icon of that number: through the core's readers, the same as on Linux, which take any
// broken file without harm, picked from the sizes the icon has; an older (16-bit) icon library
// or program, which the core does not read, through the system's PrivateExtractIconsW at that
// size. Any other file and any folder gives, as its icon 0, the icon of its kind through its
// association (SHGetFileInfoW), unless its name says it should hold icons. A bare file name
// ("winver.exe") is found where the system finds programs. The empty name, a missing file and
// a file larger than the readers take give no icon.
class WindowsIconExtractor final : public IconExtractor {
public:
    explicit WindowsIconExtractor(int side);

    // Icons from now on come this many device pixels wide: those of a screen of another DPI.
    void set_side(int side);

    // A name that ends in one of those extensions, in any case, or names an existing file
    // or folder.
    bool names_icon_source(const std::string& file) override;
    IconHandle extract(const std::string& file, int icon_number) override;

    // While one lives, a file read whole for its icons is kept and read again only when
    // another file is asked for: a page of a file's icons reads it once, not once an icon.
    class OneFileKept {
    public:
        explicit OneFileKept(WindowsIconExtractor& extractor);
        ~OneFileKept();
        OneFileKept(const OneFileKept&) = delete;
        OneFileKept& operator=(const OneFileKept&) = delete;

    private:
        WindowsIconExtractor& extractor_;
    };

private:
    const FileContents& whole_file(const std::wstring& path, FileContents& read_now);

    int side_;
    bool keep_file_ = false;
    std::wstring kept_path_;
    FileContents kept_;
};

}  // namespace tavilune
