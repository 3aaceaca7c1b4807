/*
 * Loads a remote-control plug-in library, looks up its exports and calls them under a guard. It
 * asks which API the plug-in wants, then opens it with a host function table. It then reads the
 * plug-in's name, version and description, writes records under a settings key named after it, and
 * closes it. The table's entries point at functions defined here; the event entry copies each
 * event string and posts it to the window set through SetEventWindow. CPluginCalls wraps each
 * call, so after one fault no further call is made into the library.
 */
#include "CInstallGirderPlugin.h"

#include "BXGuardedCall.h"
#include "BXLibrary.h"
#include "BXLog.h"
#include "BXWindows.h"
#include "CPackageSettingsKey.h"
#include "PluginInterfaces.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Read by HostEvent whenever the plug-in calls it; atomic so SetEventWindow's store and that read
// need no lock.
std::atomic<HWND> g_eventWindow{nullptr};
// Tick of the previous event; the first event's elapsed time is the whole tick count, since this
// starts at 0.
std::atomic<DWORD> g_lastEventTick{0};

// The address goes through void* to become the typed function pointer; an absent export comes back
// null, which Install tests before calling.
template <typename Function> Function Lookup(const BXLibrary& library, const BXChar* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(BXGetProcedure(library, name)));
}

// Fills every slot the host does not serve; the caller cleans the stack, so a plug-in may call it
// with any arguments.
intptr_t BX_PLUGIN_CALL HostNothing()
{
    return 0;
}

int32_t BX_PLUGIN_CALL HostStringCopy(char* target, const char* source)
{
    // A null target or source skips the copy but still reports 1.
    if (target != nullptr && source != nullptr)
        std::strcpy(target, source);
    return 1;
}

double BX_PLUGIN_CALL HostZeroValue()
{
    return 0.0;
}

void BX_PLUGIN_CALL HostEvent(const char* event)
{
    const DWORD now = ::GetTickCount();
    // Unsigned subtraction gives the right interval even when the tick count wraps between two
    // events.
    const DWORD elapsed = now - g_lastEventTick.exchange(now);
    HWND window = g_eventWindow.load();
    // The tick is updated before this check, so dropped events still reset the interval.
    if (event == nullptr || window == nullptr)
        return;
    const size_t length = std::strlen(event);
    // PostMessage returns before the receiver runs, so the text is copied to the heap; if the post
    // fails, unique_ptr frees it.
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), event, length + 1);
    // The receiver owns the copy once the post succeeded.
    if (::PostMessageW(window, CInstallGirderPlugin::EventMessage(), reinterpret_cast<WPARAM>(copy.get()),
                       LPARAM(elapsed)))
        copy.release();
}

BXRemoteHostTableNative MakeHostTable()
{
    // Every slot gets HostNothing first so none is null, then the three served slots are
    // overwritten by index.
    BXRemoteHostTableNative table{};
    table.size = int32_t(sizeof(table));
    for (auto& entry : table.entries)
        entry = reinterpret_cast<uintptr_t>(&HostNothing);
    table.entries[BXRemoteHostTableNative::kStringCopy] = reinterpret_cast<uintptr_t>(&HostStringCopy);
    table.entries[BXRemoteHostTableNative::kZeroValue] = reinterpret_cast<uintptr_t>(&HostZeroValue);
    table.entries[BXRemoteHostTableNative::kEvent] = reinterpret_cast<uintptr_t>(&HostEvent);
    return table;
}

// Calls into the plug-in; after a fault the plug-in is abandoned: nothing
// else is called in it and its library is never freed, since its unload
// code could fault where nothing guards it.
class CPluginCalls {
public:
    // Keeps references only, so the library and path must outlive this object; Install passes its
    // locals.
    CPluginCalls(BXLibrary& library, const BXString& path) : m_library(library), m_path(path) {}
    // True only when the call returned without a fault. After the first fault every later Run
    // returns false without calling, and the fault code is logged once.
    template <typename Call> bool Run(const BXChar* what, Call&& call)
    {
        if (m_faulted)
            return false;
        uint32_t code = 0;
        if (BXGuardedCall(call, &code))
            return true;
        m_faulted = true;
        m_library.Release();
        BXLog(BXLogId::RemotePluginCallFaulted, m_path, what, code);
        return false;
    }
    bool Faulted() const { return m_faulted; }

private:
    BXLibrary& m_library;
    const BXString& m_path;
    bool m_faulted = false;
};

BXString AskText(CPluginCalls& calls, const BXChar* what, BXRemoteTextFunction function)
{
    // One byte larger than the size handed to the plug-in, and zero-filled, so a faulted call
    // yields empty text.
    char buffer[RemoteExports::kTextBytes + 1] = {};
    calls.Run(what, [&] { function(buffer, RemoteExports::kTextBytes); });
    // Forces termination even when the plug-in wrote all 255 bytes without a terminator.
    buffer[RemoteExports::kTextBytes] = 0;
    return BXString::FromAnsi(buffer);
}

} // namespace

void CInstallGirderPlugin::SetEventWindow(void* window)
{
    g_eventWindow = static_cast<HWND>(window);
}

uint32_t CInstallGirderPlugin::EventMessage()
{
    // Registered on the first call only; later calls return the same number.
    static const UINT message = ::RegisterWindowMessageW(L"RC Command Code");
    return message;
}

bool CInstallGirderPlugin::Install(const BXString& path)
{
    // Registers the message before the plug-in can post any event.
    EventMessage();
    BXLibrary library;
    // With this flag, Windows searches the library's own folder for its dependencies.
    if (!BXLoadLibrary(library, path, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        BXLog(BXLogId::PluginLoadFailed, path, int32_t(::GetLastError()));
        return false;
    }
    using namespace RemoteExports;
    const auto open = Lookup<BXRemoteOpenFunction>(library, kOpen);
    const auto requestedApi = Lookup<BXRemoteIntArgFunction>(library, kRequestedApi);
    const auto deviceNumber = Lookup<BXRemoteVoidFunction>(library, kDeviceNumber);
    const auto close = Lookup<BXRemoteVoidFunction>(library, kClose);
    const auto start = Lookup<BXRemoteVoidFunction>(library, kStart);
    const auto stop = Lookup<BXRemoteVoidFunction>(library, kStop);
    const auto name = Lookup<BXRemoteTextFunction>(library, kName);
    const auto description = Lookup<BXRemoteTextFunction>(library, kDescription);
    const auto version = Lookup<BXRemoteTextFunction>(library, kVersion);
    // open and requestedApi are left out because the support test checks them on their own.
    const bool allExports = deviceNumber != nullptr && close != nullptr && start != nullptr && stop != nullptr &&
                            name != nullptr && description != nullptr && version != nullptr;

    CPluginCalls calls(library, path);
    BXRemoteHostTableNative table = MakeHostTable();
    int32_t api = 1;
    if (requestedApi != nullptr)
        calls.Run(u"gir_requested_api", [&] { api = requestedApi(1); });
    int32_t opened = 0;
    // The plug-in counts as opened only when this returns exactly 1.
    if (open != nullptr)
        calls.Run(u"gir_open", [&] { opened = open(3, 2, 9, &table); });
    // A fault in either call abandons the plug-in without calling close.
    if (calls.Faulted())
        return false;
    const bool supported = opened == 1 && requestedApi != nullptr && api == kSupportedApi && allExports;
    BXLog(BXLogId::RemotePluginChecked, path, opened, api, allExports ? u"complete" : u"missing",
          supported ? u"supported" : u"not supported");
    if (!supported) {
        // Close is only called for a plug-in that actually opened.
        if (opened == 1 && close != nullptr)
            calls.Run(u"gir_close", [&] { close(); });
        return false;
    }

    // Reaching here means all seven exports were found, so these calls need no null checks.
    calls.Run(u"gir_devicenum", [&] { deviceNumber(); });
    const BXString pluginName = AskText(calls, u"gir_name", name);
    const BXString pluginVersion = AskText(calls, u"gir_version", version);
    AskText(calls, u"gir_description", description);
    if (calls.Faulted())
        return false;
    if (pluginName.IsEmpty()) {
        // An empty name would write the records onto the parent key.
        BXLog(BXLogId::RemotePluginChecked, path, opened, api, u"complete", u"reports no name: refused");
        calls.Run(u"gir_close", [&] { close(); });
        return false;
    }
    const BXString subKey = BXString(u"Plugins\\RemoteControl\\") + pluginName;
    CPackageSettingsKey key(subKey, true);
    // && stops at the first failed write. ok is only logged; the result depends on close not
    // faulting.
    const bool ok = key.WriteInt(u"GirderPlugin", 1) && key.WriteInt(u"IVersion", 2) &&
                    key.WriteString(u"Company", u"Girder") && key.WriteString(u"Version", pluginVersion) &&
                    key.WriteString(u"URL", kProjectAddress) && key.WriteString(u"Copyright", u"Plugin Author") &&
                    key.WriteString(u"Filename", path) && key.WriteInt(u"Configurable", 1);
    BXLog(BXLogId::RemotePluginWritten, subKey, path, pluginName, pluginVersion, ok ? u"written" : u"failed");
    calls.Run(u"gir_close", [&] { close(); });
    return !calls.Faulted();
}
