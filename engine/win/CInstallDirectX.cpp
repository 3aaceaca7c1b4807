/*
 * Skips the runtime components for certain OS version codes or when d3dx9_43.dll is already in the
 * system folder, each counted as success; otherwise their setup program is found and run through
 * the helper with no arguments.
 */
#include "CInstallDirectX.h"

#include "BXFileChecks.h"
#include "BXKnownFolders.h"
#include "BXLog.h"
#include "CInstallHelper.h"
#include "OsInfo.h"

bool CInstallDirectX::Install()
{
    const int32_t os = GetOsVersionCode();
    // These Windows versions bring the components with them.
    if (os >= 1000 && os <= 1005) {
        BXLog(BXLogId::DirectXNotNeeded, u"operating system", os);
        return true;
    }
    BXString library = GetSystemFolder();
    library.AppendPath(u"d3dx9_43.dll");
    if (FileExists(library, false)) {
        BXLog(BXLogId::DirectXNotNeeded, library, os);
        return true;
    }
    return m_helper.InstallSetupProgram(u"d3dx943.exe", BXString(), u"DirectX components");
}
