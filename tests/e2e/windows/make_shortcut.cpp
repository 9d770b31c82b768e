// Makes a shortcut in the user's Start-menu Programs folder, as an installer does, for the
// tests of "Applications...":
//     make_shortcut NAME TARGET ARGUMENTS WORKING_FOLDER ICON_FILE ICON_NUMBER
// NAME may name a subfolder too ("Tools\Editor" is Tools\Editor.lnk). Ends with status 1
// when the shortcut could not be saved.
#include "os/win32/windows_api.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>
#include <filesystem>
#include <string>

int wmain(int count, wchar_t** arguments) {
    if (count != 7) return 2;
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wchar_t* programs = nullptr;
    if (FAILED(::SHGetKnownFolderPath(FOLDERID_Programs, KF_FLAG_CREATE, nullptr, &programs))) return 1;
    const std::filesystem::path file = std::filesystem::path(programs) / (std::wstring(arguments[1]) + L".lnk");
    ::CoTaskMemFree(programs);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        return 1;
    link->SetPath(arguments[2]);
    link->SetArguments(arguments[3]);
    link->SetWorkingDirectory(arguments[4]);
    if (arguments[5][0] != L'\0') link->SetIconLocation(arguments[5], std::wcstol(arguments[6], nullptr, 10));
    IPersistFile* persist = nullptr;
    HRESULT saved = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
    if (SUCCEEDED(saved)) {
        saved = persist->Save(file.c_str(), TRUE);
        persist->Release();
    }
    link->Release();
    return SUCCEEDED(saved) ? 0 : 1;
}
