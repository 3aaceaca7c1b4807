/*
 * Resolves the product's and the system's standard folders. Product folders come from the process
 * paths or from the settings service in the tools component, with fixed fallbacks when that
 * service is absent. System folders come from the Windows directory functions, the registry and
 * the shell's special-folder IDs. Most results pass through NormaliseFolder before return, and the
 * temporary folder is also created on the way.
 */
#include "BXKnownFolders.h"

#include "BXComPtr.h"
#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXPathComponents.h"
#include "BXPathText.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "IBXTools.h"

#include <shlobj.h>
#include <vector>

namespace {

using DirectoryFunction = UINT(WINAPI*)(LPWSTR, UINT);

// When the buffer is short the directory functions return the needed size with its terminator, so
// one retry uses that size; a 300-character answer first returns 301, and the second call gets a
// 302-character buffer.
BXString FromDirectoryFunction(DirectoryFunction function)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    UINT length = function(buffer.data(), UINT(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = function(buffer.data(), UINT(buffer.size()));
    }
    // Zero means the call failed, and a length still too large means the folder changed between
    // calls; both give an empty string.
    if (length == 0 || length >= buffer.size()) {
        return BXString();
    }
    BXString folder(BXFromWide(buffer.data()), int32_t(length));
    NormaliseFolder(folder);
    return folder;
}

IBXSettings* SettingsService()
{
    return BXGetToolsService(&IBXToolsDLL::GetSettings);
}

// The temporary-location setting, emptied (and removed from the store) when its folder cannot be created.
BXString ConfiguredTemporaryFolder()
{
    IBXSettings* settings = SettingsService();
    const BXComPtr<IBXRegistryKey> key(settings != nullptr ? settings->OpenProductKey(u"Properties", false) : nullptr);
    if (!key) {
        return BXString();
    }
    BXString location;
    BXDllStringRef out(location);
    // An absent value leaves location empty, so the store is then left alone.
    key->ReadString(kTempLocationSetting, &out);
    if (!location.IsEmpty()) {
        location = JoinPath(location, u"Brenix");
        if (!CreateFolder(location, false)) {
            key->DeleteValue(kTempLocationSetting);
            location.Empty();
        }
    }
    return location;
}

} // namespace

BXString GetProductProgramFolder()
{
    BXString folder = GetProcessPaths().GetProgramPath();
    NormaliseFolder(folder);
    return folder;
}

BXString GetDataFolder()
{
    BXString folder = GetProcessPaths().GetDataPath();
    if (folder.IsEmpty()) {
        // Without a data path the folder is Data under the program path, returned as joined.
        return JoinPath(GetProcessPaths().GetProgramPath(), u"Data");
    }
    NormaliseFolder(folder);
    return folder;
}

BXString GetApplicationDataFolder()
{
    BXString folder = GetProcessPaths().GetApplicationDataPath();
    NormaliseFolder(folder);
    return folder;
}

BXString GetProductApplicationDataFolder()
{
    BXString folder;
    if (IBXSettings* settings = SettingsService()) {
        BXDllStringRef out(folder);
        settings->GetApplicationDataFolder(&out);
    } else {
        // Without the settings service the folder is Brenix\Generic under the application data
        // folder.
        folder = JoinPath(JoinPath(GetApplicationDataFolder(), u"Brenix"), u"Generic");
    }
    NormaliseFolder(folder);
    return folder;
}

BXString GetTemporaryFolder()
{
    BXString folder = ConfiguredTemporaryFolder();
    if (folder.IsEmpty()) {
        folder = JoinPath(GetProductApplicationDataFolder(), u"Temp");
        // The folder is returned whether or not it could be created.
        CreateFolder(folder, false);
    }
    NormaliseFolder(folder);
    return folder;
}

BXString GetSystemFolder()
{
    return FromDirectoryFunction(&::GetSystemDirectoryW);
}

BXString GetWindowsFolder()
{
    return FromDirectoryFunction(&::GetWindowsDirectoryW);
}

BXString GetFontsFolder()
{
    BXString folder = JoinPath(GetWindowsFolder(), u"Fonts");
    NormaliseFolder(folder);
    return folder;
}

BXString GetProgramFilesFolder()
{
    BXString folder;
    BXRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", KEY_READ)) {
        key.ReadString(u"ProgramFilesDir", folder);
    }
    if (folder.IsEmpty()) {
        // Used when the key or the value is missing or empty.
        folder = u"C:\\Program Files\\";
    }
    NormaliseFolder(folder);
    return folder;
}

BXString GetMusicFolder()
{
    BXString folder = GetShellFolder(CSIDL_MYMUSIC);
    if (folder.IsEmpty()) {
        folder = GetShellFolder(CSIDL_PERSONAL);
    }
    if (folder.IsEmpty()) {
        folder = GetPathDrive(GetProcessPaths().GetProgramPath());
        EnsureTrailingBackslash(folder);
    }
    // ContainsNoCase looks anywhere in the path, so a path already holding My Music keeps its
    // form; otherwise My Music is appended, for example to the personal folder or the drive root.
    if (!folder.ContainsNoCase(u"My Music")) {
        folder = JoinPath(folder, u"My Music");
    }
    NormaliseFolder(folder);
    return folder;
}

BXString GetSkinsFolder()
{
    BXString folder = JoinPath(GetProcessPaths().GetProgramPath(), u"Skins");
    NormaliseFolder(folder);
    return folder;
}

BXString GetMiniSkinsFolder()
{
    return JoinPath(GetSkinsFolder(), u"Mini View");
}

BXString GetStandardSkinsFolder()
{
    return JoinPath(GetSkinsFolder(), u"Standard View");
}

BXString GetFullScreenSkinsFolder()
{
    return JoinPath(GetSkinsFolder(), u"Lounge View");
}

BXString GetCommonProgramsFolder()
{
    return GetShellFolder(CSIDL_COMMON_PROGRAMS);
}

BXString GetCommonDesktopFolder()
{
    return GetShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
}

BXString GetUserApplicationDataFolder()
{
    return GetShellFolder(CSIDL_APPDATA);
}

BXString GetShellFolder(int32_t csidl)
{
    PIDLIST_ABSOLUTE items = nullptr;
    // An ID the shell has no location for gives an empty string.
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &items)) || items == nullptr) {
        return BXString();
    }
    // SHGetPathFromIDListW writes at most MAX_PATH characters.
    wchar_t buffer[MAX_PATH + 1] = {};
    const bool found = ::SHGetPathFromIDListW(items, buffer) != FALSE;
    ::CoTaskMemFree(items);
    BXString folder;
    if (found) {
        folder = BXFromWide(buffer);
        NormaliseFolder(folder);
    }
    return folder;
}
