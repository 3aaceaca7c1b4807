// A registrable component that does nothing: bench/install.py copies it
// under many names into its generated package so that both installers
// register a few hundred libraries, and only the cost of doing so shows.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

extern "C" HRESULT __stdcall DllRegisterServer()
{
    return S_OK;
}

extern "C" HRESULT __stdcall DllUnregisterServer()
{
    return S_OK;
}
