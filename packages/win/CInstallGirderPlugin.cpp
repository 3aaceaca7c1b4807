#include "CInstallGirderPlugin.h"

#include "BXLibrary.h"
#include "BXLog.h"
#include "BXWindows.h"
#include "CPackageSettingsKey.h"
#include "PluginInterfaces.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

std::atomic<HWND> g_eventWindow{nullptr};
std::atomic<DWORD> g_lastEventTick{0};

template <typename Function> Function Lookup(const BXLibrary& library, const BXChar* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(BXGetProcedure(library, name)));
}

intptr_t BX_PLUGIN_CALL HostNothing()
{
    return 0;
}

int32_t BX_PLUGIN_CALL HostStringCopy(char* target, const char* source)
{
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
    const DWORD elapsed = now - g_lastEventTick.exchange(now);
    HWND window = g_eventWindow.load();
    if (event == nullptr || window == nullptr)
        return;
    const size_t length = std::strlen(event);
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), event, length + 1);
    // The receiver owns the copy once the post succeeded.
    if (::PostMessageW(window, CInstallGirderPlugin::EventMessage(), reinterpret_cast<WPARAM>(copy.get()),
                       LPARAM(elapsed)))
        copy.release();
}

BXRemoteHostTableNative MakeHostTable()
{
    BXRemoteHostTableNative table{};
    table.size = int32_t(sizeof(table));
    for (auto& entry : table.entries)
        entry = reinterpret_cast<uintptr_t>(&HostNothing);
    table.entries[BXRemoteHostTableNative::kStringCopy] = reinterpret_cast<uintptr_t>(&HostStringCopy);
    table.entries[BXRemoteHostTableNative::kZeroValue] = reinterpret_cast<uintptr_t>(&HostZeroValue);
    table.entries[BXRemoteHostTableNative::kEvent] = reinterpret_cast<uintptr_t>(&HostEvent);
    return table;
}

BXString AskText(BXRemoteTextFunction function)
{
    char buffer[RemoteExports::kTextBytes + 1] = {};
    function(buffer, RemoteExports::kTextBytes);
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
    static const UINT message = ::RegisterWindowMessageW(L"RC Command Code");
    return message;
}

bool CInstallGirderPlugin::Install(const BXString& path)
{
    EventMessage();
    BXLibrary library;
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
    const bool allExports = deviceNumber != nullptr && close != nullptr && start != nullptr && stop != nullptr &&
                            name != nullptr && description != nullptr && version != nullptr;

    BXRemoteHostTableNative table = MakeHostTable();
    const int32_t api = requestedApi != nullptr ? requestedApi(1) : 1;
    const int32_t opened = open != nullptr ? open(3, 2, 9, &table) : 0;
    const bool supported = opened == 1 && requestedApi != nullptr && api == kSupportedApi && allExports;
    BXLog(BXLogId::RemotePluginChecked, path, opened, api, allExports ? u"complete" : u"missing",
          supported ? u"supported" : u"not supported");
    if (!supported) {
        if (opened == 1 && close != nullptr)
            close();
        return false;
    }

    deviceNumber();
    const BXString pluginName = AskText(name);
    if (pluginName.IsEmpty()) {
        // An empty name would write the records onto the parent key.
        BXLog(BXLogId::RemotePluginChecked, path, opened, api, u"complete", u"reports no name: refused");
        close();
        return false;
    }
    const BXString pluginVersion = AskText(version);
    AskText(description);
    const BXString subKey = BXString(u"Plugins\\RemoteControl\\") + pluginName;
    CPackageSettingsKey key(subKey, true);
    const bool ok = key.WriteInt(u"GirderPlugin", 1) && key.WriteInt(u"IVersion", 2) &&
                    key.WriteString(u"Company", u"Girder") && key.WriteString(u"Version", pluginVersion) &&
                    key.WriteString(u"URL", kProjectAddress) && key.WriteString(u"Copyright", u"Plugin Author") &&
                    key.WriteString(u"Filename", path) && key.WriteInt(u"Configurable", 1);
    BXLog(BXLogId::RemotePluginWritten, subKey, path, pluginName, pluginVersion, ok ? u"written" : u"failed");
    close();
    return true;
}
