/*
 * Replaces files whole, so a reader sees either the old contents or the new and never a partial
 * write. The new bytes go into a uniquely named temporary beside the target, opened for this
 * writer alone. It is flushed to disk, given the target's or the source's permissions and
 * attributes, and then renamed over the target in one move. TemporaryFile deletes its file on
 * every early return unless placed() was called after the move. remove_leftover_temporaries clears
 * temporaries a killed writer left behind, matching only the exact name pattern the writer makes.
 */
#include "os/win32/replace_file.h"

#include "os/win32/file_access.h"
#include "os/win32/system_error_text.h"
#include "os/win32/windows_api.h"

#include <aclapi.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace tavilune {

namespace {

constexpr std::wstring_view temporary_suffix = L".tmp";
constexpr std::size_t unique_digits = 8;

FileOutcome failed(DWORD error) { return {false, system_error_text(error)}; }
FileOutcome done() { return {true, {}}; }

// The name after the last separator: "C:\s\a.ini" gives "a.ini".
std::wstring file_name_of(const std::wstring& path) { return path.substr(folder_of(path).size()); }

// ".NAME." beside the target; the unique part and ".tmp" follow.
std::wstring temporary_prefix(const std::wstring& path) { return folder_of(path) + L"." + file_name_of(path) + L"."; }

// Example: with prefix ".a.ini.", the name ".a.ini.0f3a9b2c.tmp" matches, and ".a.ini.old.tmp"
// fails on its length.
bool is_temporary_name(std::wstring_view name, std::wstring_view prefix) {
    if (name.size() != prefix.size() + unique_digits + temporary_suffix.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(temporary_suffix)) return false;
    const std::wstring_view unique = name.substr(prefix.size(), unique_digits);
    return std::all_of(unique.begin(), unique.end(), [](wchar_t c) { return std::iswxdigit(c) != 0; });
}

// A file's access control list, to be given to another file.
class AccessList {
public:
    explicit AccessList(const std::wstring& path) {
        // An empty path, or anything other than a plain file, leaves the list empty, and give_to
        // then does nothing.
        if (path.empty() || entry_kind(path) != EntryKind::plain_file) return;
        // On failure descriptor_ is cleared, so the destructor frees nothing.
        if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl_,
                                    nullptr, &descriptor_) != ERROR_SUCCESS)
            descriptor_ = nullptr;
    }
    ~AccessList() {
        if (descriptor_) ::LocalFree(descriptor_);
    }
    AccessList(const AccessList&) = delete;
    AccessList& operator=(const AccessList&) = delete;

    // A list that only inherits from the folder is what a new file beside it inherits
    // anyway; one set on the file itself is given as it is.
    void give_to(HANDLE file) const {
        if (!descriptor_ || !dacl_) return;
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        // If the control bits cannot be read, nothing is given either.
        if (!::GetSecurityDescriptorControl(descriptor_, &control, &revision) || !(control & SE_DACL_PROTECTED)) return;
        ::SetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                          nullptr, nullptr, dacl_, nullptr);
    }

private:
    // Points inside descriptor_, which owns the memory, so it is valid only while descriptor_ is.
    PACL dacl_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// A new file beside the target, open for this writer alone while it is written, and removed
// again unless it has taken the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& target) {
        std::random_device random;
        // Up to 100 names are tried. Only a name collision retries; any other error stops at once,
        // with error_ kept.
        for (int attempt = 0; attempt < 100 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
            wchar_t unique[unique_digits + 1];
            // Eight hex digits from one random draw, matching unique_digits and what
            // is_temporary_name accepts.
            std::swprintf(unique, unique_digits + 1, L"%08x", static_cast<unsigned>(random()));
            name_ = temporary_prefix(target) + unique + std::wstring(temporary_suffix);
            // Share mode 0 keeps every other opener out during the write, and WRITE_DAC lets the
            // access list be set through this handle.
            handle_ = ::CreateFileW(name_.c_str(), GENERIC_WRITE | WRITE_DAC | READ_CONTROL, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
            // Read straight after the create, whether it succeeded or not.
            error_ = ::GetLastError();
            if (handle_ == INVALID_HANDLE_VALUE && error_ != ERROR_FILE_EXISTS) break;
        }
    }
    ~TemporaryFile() {
        close();
        // A file never made, or already moved onto the target, is left alone; otherwise the
        // attributes are reset first, so a read-only bit cannot block the delete.
        if (!created() || placed_) return;
        ::SetFileAttributesW(name_.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Once finish has closed the handle, closed_ keeps the file counted as created, so the
    // destructor still deletes it.
    bool created() const { return !name_.empty() && (handle_ != INVALID_HANDLE_VALUE || closed_); }
    HANDLE handle() const { return handle_; }
    DWORD error() const { return error_; }
    const std::wstring& name() const { return name_; }

    // Flushed to the disk and closed.
    FileOutcome finish() {
        // Flushed before closing, so the bytes are on disk before the rename makes them visible.
        if (!::FlushFileBuffers(handle_)) return failed(::GetLastError());
        close();
        return done();
    }
    void placed() { placed_ = true; }

private:
    void close() {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        closed_ = true;
    }

    std::wstring name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = 0;
    bool closed_ = false;
    bool placed_ = false;
};

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Writes the contents into the open temporary file; the error code when it cannot.
using ContentsWriter = std::function<DWORD(HANDLE file)>;

// Whose access control list and attributes the new contents get.
enum class PermissionsFrom { old_file, source };

FileOutcome replace_with(const std::wstring& path, PermissionsFrom from, const std::wstring& permissions_of,
                         DWORD attributes, const ContentsWriter& write) {
    // The kind is taken once and decides both the checks below and whose attributes are kept.
    const EntryKind existing = entry_kind(path);
    // A read-only file is the user's word that it is not to be written, whoever runs this.
    if (existing == EntryKind::plain_file && (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY))
        return failed(ERROR_ACCESS_DENIED);
    if (existing == EntryKind::plain_file) {
        // Opening for read and write with full sharing tests, before any temporary is made, that
        // this user may write the file; the handle is closed at once.
        const HANDLE probe = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) return failed(::GetLastError());
        ::CloseHandle(probe);
    }
    TemporaryFile temporary(path);
    if (temporary.handle() == INVALID_HANDLE_VALUE) return failed(temporary.error());
    // The old file's attributes and list are kept only when a plain file stood there and it was
    // chosen as the source; otherwise permissions_of's list and the given attributes apply.
    const bool keep_old = existing == EntryKind::plain_file && from == PermissionsFrom::old_file;
    if (keep_old) attributes = ::GetFileAttributesW(path.c_str());
    // The AccessList lives only for this statement, so its descriptor is freed right after it is
    // applied.
    AccessList(keep_old ? path : permissions_of).give_to(temporary.handle());
    if (const DWORD error = write(temporary.handle()); error != ERROR_SUCCESS) return failed(error);
    if (const FileOutcome finished = temporary.finish(); !finished.done) return finished;
    // INVALID_FILE_ATTRIBUTES leaves the temporary with the defaults it was made with.
    if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesW(temporary.name().c_str(), attributes);
    // One rename, not ReplaceFileW: Wine's moves the old file aside first, and a kill between
    // its two moves left no file at the name.
    if (!::MoveFileExW(temporary.name().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failed(::GetLastError());
    // Marked only after the move succeeds, so every earlier return deletes the temporary.
    temporary.placed();
    return done();
}

DWORD write_contents(HANDLE file, std::string_view contents) {
    return write_all(file, contents) ? ERROR_SUCCESS : ::GetLastError();
}

DWORD copy_contents(HANDLE from, HANDLE to) {
    // Copies in 64 KiB pieces until ReadFile reports the end with zero bytes.
    std::vector<char> buffer(65536);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return ::GetLastError();
        if (got == 0) return ERROR_SUCCESS;
        if (!write_all(to, std::string_view(buffer.data(), got))) return ::GetLastError();
    }
}

}  // namespace

FileOutcome replace_file(const std::wstring& path, std::string_view contents, const std::wstring& like) {
    // With attributes left invalid, a new file gets the defaults and an existing one keeps its
    // own.
    return replace_with(path, PermissionsFrom::old_file, like, INVALID_FILE_ATTRIBUTES,
                        [contents](HANDLE file) { return write_contents(file, contents); });
}

FileOutcome copy_file_replacing(const std::wstring& from, const std::wstring& to) {
    const HANDLE source = ::CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (source == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A missing source means there is nothing to copy, so this counts as done and the target
        // stays as it was.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return done();
        return failed(error);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool plain = ::GetFileType(source) == FILE_TYPE_DISK && ::GetFileInformationByHandle(source, &information) &&
                       !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // Stays a failure unless the source is a plain disk file.
    FileOutcome outcome{false, "it is not a plain file"};
    if (plain)
        outcome = replace_with(to, PermissionsFrom::source, from, information.dwFileAttributes,
                               [source](HANDLE file) { return copy_contents(source, file); });
    ::CloseHandle(source);
    return outcome;
}

void remove_leftover_temporaries(const std::wstring& path) {
    const std::wstring folder = folder_of(path);
    // The prefix carries no folder, because the search's results hold bare names.
    const std::wstring prefix = L"." + file_name_of(path) + L".";
    WIN32_FIND_DATAW found{};
    // The wildcard can match names the writer never made, so each one is checked exactly below.
    const HANDLE search = ::FindFirstFileW((folder + prefix + L"*" + std::wstring(temporary_suffix)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!is_temporary_name(found.cFileName, prefix)) continue;
        const std::wstring leftover = folder + found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder, or a link to one: only the entry goes.
            ::RemoveDirectoryW(leftover.c_str());
            continue;
        }
        // A read-only leftover would refuse deletion, so that bit is cleared first.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            ::SetFileAttributesW(leftover.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
        // A writer at work holds its file open for itself alone: deleting it fails then.
        ::DeleteFileW(leftover.c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace tavilune
