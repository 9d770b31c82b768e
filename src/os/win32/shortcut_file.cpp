/*
 * Reads and writes .lnk files through a shell link object created in process with
 * CoCreateInstance, which is loaded or saved through its IPersistFile interface. ComReference
 * holds each interface pointer and releases it when it leaves scope, so every early return frees
 * what was obtained. Reading expands environment variables in the target, the working folder and
 * the icon file, but keeps the arguments as stored.
 */
#include "os/win32/shortcut_file.h"

#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace tavilune {

namespace {

// Releases a COM interface when it goes.
template <typename Interface>
class ComReference {
public:
    ComReference() = default;
    ~ComReference() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    // Copying is deleted so that two objects never release one pointer.
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;

    Interface* operator->() const { return pointer_; }
    // out and out_void hand the pointer's address to a COM call that fills it; use them only on a
    // reference that holds nothing yet, since a held pointer would be overwritten without Release.
    Interface** out() { return &pointer_; }
    void** out_void() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// Returns the text in UTF-8 with %VARIABLES% expanded; if either call fails, or the size needed
// grew between the calls, it returns the text unexpanded.
std::string expanded(const wchar_t* text) {
    const DWORD needed = ::ExpandEnvironmentStringsW(text, nullptr, 0);
    if (needed == 0) return utf8_text(text);
    std::wstring out(needed, L'\0');
    const DWORD written = ::ExpandEnvironmentStringsW(text, out.data(), needed);
    if (written == 0 || written > needed) return utf8_text(text);
    // The count written includes the terminating null, so one character is dropped: "%TEMP%"
    // expanding to "C:\T" reports 5.
    out.resize(written - 1);
    return utf8_text(out);
}

}  // namespace

std::optional<ShortcutFields> read_shortcut(const std::filesystem::path& file) {
    ComReference<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out_void())))
        return std::nullopt;
    ComReference<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.out_void())) ||
        FAILED(persist->Load(file.c_str(), STGM_READ)))
        return std::nullopt;

    // The longest path a shortcut stores.
    constexpr int text_size = 32768;
    std::wstring text(text_size, L'\0');
    ShortcutFields fields;
    // GetPath gives S_FALSE for a shortcut without a file target; only S_OK with a non-empty path
    // is taken.
    if (link->GetPath(text.data(), text_size, nullptr, 0) != S_OK || text[0] == L'\0') return std::nullopt;
    fields.target = expanded(text.c_str());
    // Each call gets a cleared buffer, so a call that succeeds without writing leaves an empty
    // field rather than the previous field's text.
    text[0] = L'\0';
    if (SUCCEEDED(link->GetArguments(text.data(), text_size))) fields.arguments = utf8_text(text.c_str());
    text[0] = L'\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text.data(), text_size))) fields.working_folder = expanded(text.c_str());
    text[0] = L'\0';
    int icon_number = 0;
    // The icon number is kept only together with a non-empty icon file.
    if (SUCCEEDED(link->GetIconLocation(text.data(), text_size, &icon_number)) && text[0] != L'\0') {
        fields.icon_file = expanded(text.c_str());
        fields.icon_number = icon_number;
    }
    return fields;
}

// Empty arguments or an empty working folder are saved as empty; the icon location is set only
// when an icon file is given.
bool write_shortcut(const std::filesystem::path& file, const ShortcutFields& fields) {
    ComReference<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out_void())))
        return false;
    if (FAILED(link->SetPath(wide_text(fields.target).c_str())) ||
        FAILED(link->SetArguments(wide_text(fields.arguments).c_str())) ||
        FAILED(link->SetWorkingDirectory(wide_text(fields.working_folder).c_str())))
        return false;
    if (!fields.icon_file.empty() &&
        FAILED(link->SetIconLocation(wide_text(fields.icon_file).c_str(), fields.icon_number)))
        return false;
    ComReference<IPersistFile> persist;
    return SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.out_void())) &&
           SUCCEEDED(persist->Save(file.c_str(), TRUE));
}

}  // namespace tavilune
