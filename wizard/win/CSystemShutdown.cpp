/*
 * Asks Windows for a forced restart while the shutdown privilege is enabled on the process token.
 * CShutdownPrivilege's constructor loads Advapi32.dll from the system folder, resolves the three
 * token functions, enables the privilege and keeps the previous state. Its destructor puts that
 * state back only if the adjust call returned success. Shutdown creates it in an inner block
 * around the restart request, so the privilege is restored right after the request, and each
 * step's outcome goes only to the log.
 */
#include "CSystemShutdown.h"

#include "BXHandle.h"
#include "BXKnownFolders.h"
#include "BXLibrary.h"
#include "BXLog.h"
#include "BXSystemFacts.h"

namespace {

// Reboot, and force applications that stop responding to close instead of waiting on them.
constexpr uint32_t kRestartFlags = EWX_REBOOT | EWX_FORCEIFHUNG;

using OpenProcessTokenFunction = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
using LookupPrivilegeValueFunction = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, PLUID);
using AdjustTokenPrivilegesFunction = BOOL(WINAPI*)(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, PDWORD);

// Builds a full path in the system folder, so the DLL is named by location rather than by bare
// name.
BXString SystemLibrary(const BXChar* name)
{
    BXString path = GetSystemFolder();
    if (!path.IsEmpty() && path.EndsWith(u"\\") != 0)
        path += u"\\";
    return path + name;
}

template <typename Function> Function Procedure(const BXLibrary& library, const BXChar* name)
{
    // Through void(*)(): FARPROC's signature is only a placeholder.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(BXGetProcedure(library, BXString(name))));
}

// The shutdown privilege enabled for the life of the object and put back to
// its previous state after.
class CShutdownPrivilege {
public:
    CShutdownPrivilege()
    {
        if (!BXLoadLibrary(m_advapi, SystemLibrary(u"Advapi32.dll"), 0)) {
            BXLog(BXLogId::ShutdownStep, u"loading Advapi32.dll", int32_t(::GetLastError()));
            return;
        }
        const auto openToken = Procedure<OpenProcessTokenFunction>(m_advapi, u"OpenProcessToken");
        const auto lookup = Procedure<LookupPrivilegeValueFunction>(m_advapi, u"LookupPrivilegeValueW");
        m_adjust = Procedure<AdjustTokenPrivilegesFunction>(m_advapi, u"AdjustTokenPrivileges");
        if (openToken == nullptr || lookup == nullptr || m_adjust == nullptr) {
            BXLog(BXLogId::ShutdownStep, u"finding the token functions", int32_t(ERROR_PROC_NOT_FOUND));
            return;
        }
        HANDLE token = nullptr;
        if (!openToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
            BXLog(BXLogId::ShutdownStep, u"opening the process token", int32_t(::GetLastError()));
            return;
        }
        // Kept in the member because the destructor needs the same token to put the old state
        // back.
        m_token.Reset(token);
        TOKEN_PRIVILEGES wanted{};
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        // A null system name looks the privilege up on the local machine.
        if (!lookup(nullptr, SE_SHUTDOWN_NAME, &wanted.Privileges[0].Luid)) {
            BXLog(BXLogId::ShutdownStep, u"looking up the shutdown privilege", int32_t(::GetLastError()));
            return;
        }
        DWORD size = sizeof(m_previous);
        // AdjustTokenPrivileges succeeds without the privilege held; only the last error tells.
        ::SetLastError(ERROR_SUCCESS);
        // The prior state of the privilege lands in m_previous; size is the buffer size in bytes
        // on the way in.
        const BOOL adjusted = m_adjust(m_token.Get(), FALSE, &wanted, sizeof(m_previous), &m_previous, &size);
        const DWORD error = ::GetLastError();
        // Set from the return value alone, so a call that returns success while the privilege is
        // not held still gets restored.
        m_adjusted = adjusted != FALSE;
        BXLog(BXLogId::ShutdownStep, u"enabling the shutdown privilege", int32_t(error));
    }
    ~CShutdownPrivilege()
    {
        // Any early return in the constructor leaves this false, so m_adjust is never called while
        // it may be null.
        if (!m_adjusted)
            return;
        // Restores from the saved state and asks for no copy of the state it replaces.
        const BOOL restored = m_adjust(m_token.Get(), FALSE, &m_previous, 0, nullptr, nullptr);
        BXLog(BXLogId::ShutdownStep, u"restoring the previous privilege state",
              restored ? int32_t(ERROR_SUCCESS) : int32_t(::GetLastError()));
    }
    CShutdownPrivilege(const CShutdownPrivilege&) = delete;
    CShutdownPrivilege& operator=(const CShutdownPrivilege&) = delete;

private:
    BXLibrary m_advapi;
    AdjustTokenPrivilegesFunction m_adjust = nullptr;
    BXHandle m_token;
    TOKEN_PRIVILEGES m_previous{};
    bool m_adjusted = false;
};

} // namespace

bool CSystemShutdown::Shutdown()
{
    // Looked up as the power functions need it for the other modes; not called for a restart.
    BXLibrary power;
    const bool powerFound = BXLoadLibrary(power, SystemLibrary(u"PowrProf.dll"), 0) &&
                            BXGetProcedure(power, BXString(u"SetSuspendState")) != nullptr;
    BXLog(BXLogId::ShutdownStep, u"finding SetSuspendState",
          powerFound ? int32_t(ERROR_SUCCESS) : int32_t(::GetLastError()));
    {
        CShutdownPrivilege privilege;
        const bool asked = BXSystemFacts().RequestExitWindows(kRestartFlags, 0);
        BXLog(BXLogId::RestartRequested, int32_t(kRestartFlags), asked ? u"accepted" : u"refused",
              asked ? int32_t(ERROR_SUCCESS) : int32_t(::GetLastError()));
    }
    // Returns true even when the restart is refused; the refusal and its error code are only
    // logged.
    return true;
}
