// Stand-in of a core library or a registrable component: carries a version
// resource and records its registration and unregistration in the journal
// under its own file name. Loading it changes nothing.
#include "BXWindows.h"
#include "ProductJournal.h"

namespace {

HINSTANCE g_module = nullptr;

BXString ModuleName()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(g_module, path, MAX_PATH);
    BXString name(BXFromWide(path), int32_t(length));
    const int32_t slash = name.ReverseFind(u'\\');
    return slash >= 0 ? name.Mid(slash + 1) : name;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}

extern "C" HRESULT __stdcall DllRegisterServer()
{
    AppendToProductJournal(ModuleName(), u"DllRegisterServer");
    return S_OK;
}

extern "C" HRESULT __stdcall DllUnregisterServer()
{
    AppendToProductJournal(ModuleName(), u"DllUnregisterServer");
    return S_OK;
}
