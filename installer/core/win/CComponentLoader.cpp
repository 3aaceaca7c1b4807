/*
 * Loads the tools component once per process under a lock and keeps its module and root interface
 * in file-level globals until UnloadComponents. Loading resolves the exported entry, asks it for
 * the expected interface version and initialises the component. Only then does it publish the
 * component as the tools and text services.
 */
#include "CComponentLoader.h"

#include "BXLibrary.h"
#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXWindows.h"
#include "CMessages.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_loaderLock;
BXLibrary g_module;
IBXToolsDLL* g_tools = nullptr;

} // namespace

void CComponentLoader::RestrictDllSearchPath()
{
    // Optional on Windows 7 without its update: looked up by name.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
    // Where SetDefaultDllDirectories is missing, that call is skipped. In both cases the empty
    // SetDllDirectoryW removes the current directory from the search order.
    if (setDefault != nullptr)
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_USER_DIRS);
    ::SetDllDirectoryW(L"");
}

bool CComponentLoader::LoadComponents(void* instance, BXString& error)
{
    const std::lock_guard<std::mutex> guard(g_loaderLock);
    // A call after a successful load returns true without loading again.
    if (g_tools != nullptr)
        return true;
    BXString path = GetProcessPaths().GetLibraryPath();
    path.AppendPath(kToolsFileName);
    // Full path only; the component's own dependencies resolve beside it.
    // A failed load is logged with the path and the error code.
    BXLibrary module;
    if (!BXLoadLibrary(module, path, LOAD_WITH_ALTERED_SEARCH_PATH | kBXLoadLibraryTraceFailure)) {
        error = u"Failed to load BXTools";
        return false;
    }
    auto entry = reinterpret_cast<BXGetToolsFunction>(
        reinterpret_cast<void*>(BXGetProcedure(module, BXString::FromNarrow(kBXToolsEntryName))));
    // A missing entry and a refused interface version both end here. The log's last value tells
    // them apart: 1 when the entry was found.
    IBXToolsDLL* tools = entry != nullptr ? entry(kBXToolsInterfaceVersion) : nullptr;
    if (tools == nullptr) {
        BXLog(BXLogId::ComponentRefused, path, BXString::FromNarrow(kBXToolsEntryName),
              int32_t(kBXToolsInterfaceVersion), entry != nullptr ? 1 : 0);
        error = u"Failed to load BXTools";
        return false;
    }
    BXString initError;
    BXDllStringRef initErrorOut(initError);
    if (!tools->Initialize(instance, &initErrorOut)) {
        BXLog(BXLogId::ComponentInitFailed, path, initError);
        error = initError.IsEmpty() ? BXString(u"BXTools could not be initialised") : initError;
        return false;
    }
    // Only a component that initialised is kept in the globals; on each failure path the local
    // module is its only holder.
    g_module = std::move(module);
    g_tools = tools;
    BXSetTools(tools);
    BXSetTextService(tools->GetText());
    BXLog(BXLogId::ComponentLoaded, path);
    return true;
}

void CComponentLoader::UnloadComponents()
{
    const std::lock_guard<std::mutex> guard(g_loaderLock);
    if (g_tools == nullptr)
        return;
    // Runs in the reverse order of the load. The component is told before its services are
    // withdrawn, it is uninitialised while its code is still mapped, and the module is released
    // last.
    g_tools->PreUnload();
    BXSetTextService(nullptr);
    BXSetTools(nullptr);
    g_tools->Uninitialize();
    g_tools = nullptr;
    g_module.Reset();
}
