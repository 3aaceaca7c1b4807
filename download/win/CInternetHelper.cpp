/*
 * Runs one CFileLoader download for a caller and turns its outcome into a result code. When a load
 * fails without a cancel, it checks the system's network state to choose the code; the title and
 * text are only held here.
 */
#include "CInternetHelper.h"

#include "BXFileSystem.h"
#include "BXKnownFolders.h"
#include "BXLibrary.h"
#include "BXLog.h"
#include "CMessages.h"

#include <shlobj.h>

CInternetHelper::CInternetHelper() : m_title(Translate(u"Brenix Download")), m_text(Translate(u"Working...")) {}

int32_t CInternetHelper::Download(const BXString& source, BXString& target, int32_t mode)
{
    if (target.IsEmpty()) {
        // The thread id keeps default targets of different threads apart.
        target = BXString::Formatted(u"%sBX Download (%d).dat", GetTemporaryFolder(), uint32_t(::GetCurrentThreadId()));
    }
    if (mode == CFileLoader::kModeUnusedName) {
        GetUnusedFileName(target);
    }
    BXString folder = target;
    // The folder is created if missing. A failure is only logged, leaving the load to report that
    // the target cannot be created.
    if (folder.StripFileName()) {
        const int created = ::SHCreateDirectoryExW(nullptr, folder.W(), nullptr);
        if (created != ERROR_SUCCESS && created != ERROR_ALREADY_EXISTS && created != ERROR_FILE_EXISTS) {
            BXLog(BXLogId::DownloadFolderFailed, folder, created);
        }
        m_loader.SetTargetFolder(folder);
    }
    // Only kModeContinue is passed through. Every other mode loads plainly, including mode 1,
    // whose name was already chosen above.
    const bool loaded = m_loader.Load(
        source, target, mode == CFileLoader::kModeContinue ? CFileLoader::kModeContinue : CFileLoader::kModePlain);
    int32_t result = kSucceeded;
    if (loaded) {
        // A cancel that arrives after the last read still makes a finished load count as failed.
        if (m_cancel != nullptr && m_cancel->IsCancelRequested()) {
            result = kFailed;
        }
    } else if (m_loader.WasCancelled()) {
        result = kCancelled;
    } else {
        // The network is checked only for failures that were not cancels, so a dead network
        // becomes kNoNetwork.
        result = IsNetworkAlive() ? kFailed : kNoNetwork;
    }
    BXLog(BXLogId::DownloadHelperResult, source, target, result);
    return result;
}

bool IsNetworkAlive()
{
    wchar_t system[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return true;
    }
    BXLibrary sensapi;
    // The library is loaded by full path from the system folder; if it cannot be loaded, the
    // answer is true.
    if (!BXLoadLibrary(sensapi, BXString(system) + u"\\sensapi.dll", 0)) {
        return true;
    }
    using IsNetworkAliveFunction = BOOL(WINAPI*)(LPDWORD);
    auto isAlive =
        reinterpret_cast<IsNetworkAliveFunction>(reinterpret_cast<void*>(BXGetProcedure(sensapi, u"IsNetworkAlive")));
    DWORD flags = 0;
    // A FALSE result with a nonzero last error means the check itself failed, so it counts as
    // alive; only FALSE with ERROR_SUCCESS reports no network.
    return isAlive == nullptr || isAlive(&flags) != FALSE || ::GetLastError() != ERROR_SUCCESS;
}
