/*
 * Reads plain files from disk up to a byte limit and tells what stands at a path, using Win32 file
 * calls directly. read_plain_file opens the file, checks through its handle that it is a disk file
 * and not a folder, and fills a buffer sized from the file's reported length. entry_kind answers
 * from attributes alone, without opening anything. A missing file gives default-built contents
 * rather than an unreadable result, so callers can tell absence from failure.
 */
#include "os/win32/file_access.h"

#include "os/win32/system_error_text.h"
#include "os/win32/windows_api.h"

#include <algorithm>

namespace tavilune {

namespace {

// Both codes count as absent: a missing file, or a missing folder on the way to it.
bool is_missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

FileContents unreadable(std::string reason) {
    FileContents contents;
    contents.state = FileContents::State::unreadable;
    contents.reason = std::move(reason);
    return contents;
}

}  // namespace

FileContents read_plain_file(const std::wstring& path, std::size_t limit) {
    // Opened without waiting and without locking out anyone else: a reader never stands in
    // the way of a writer that replaces the file.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Default-built contents are what a file that is not there yields.
        if (is_missing(error)) return {};
        return unreadable(system_error_text(error));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // The type is checked before the information is asked for, so a pipe or device is never
    // queried. Backup semantics let a folder open, and the directory attribute then rejects it.
    const bool plain = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &information) &&
                       !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!plain) {
        ::CloseHandle(file);
        return unreadable("it is not a plain file");
    }
    const std::uint64_t size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    FileContents contents;
    contents.state = FileContents::State::read;
    // The buffer takes the smaller of size and limit: a 5000-byte file with a limit of 4096 gets
    // 4096 bytes, and whole stays false.
    contents.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)));
    std::size_t done = 0;
    while (done < contents.bytes.size()) {
        DWORD got = 0;
        // Each read asks for at most 1 GiB, so the count always fits a DWORD.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(contents.bytes.size() - done, 1u << 30));
        if (!::ReadFile(file, contents.bytes.data() + done, wanted, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            ::CloseHandle(file);
            return unreadable(system_error_text(error));
        }
        // A file that shrank after its size was taken ends the loop early, and the resize below
        // trims the unread tail.
        if (got == 0) break;
        done += got;
    }
    contents.bytes.resize(done);
    // whole compares the size seen at open with the limit, not the bytes actually read.
    contents.whole = size <= limit;
    ::CloseHandle(file);
    return contents;
}

EntryKind entry_kind(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return is_missing(::GetLastError()) ? EntryKind::missing : EntryKind::other;
    // The reparse point is tested before the directory bit, so a link to a folder counts as link,
    // not folder.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::other;
    return EntryKind::plain_file;
}

// Example: "C:\a\b.txt" gives "C:\a\", and "b.txt" gives an empty string.
std::wstring folder_of(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, separator + 1));
}

}  // namespace tavilune
