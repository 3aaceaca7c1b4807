// Reads shell links back through the Unicode shell link interface, for the
// shortcut scenarios: e2e_links <out-file> <link>... writes one UTF-8 line per
// link, "link<TAB>target<TAB>arguments<TAB>icon<TAB>icon index", or
// "link<TAB>!error 0x..." when the link does not load. Exit code 0 when all loaded.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <objbase.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

std::wstring Hex(HRESULT hr)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%08lx", static_cast<unsigned long>(hr));
    return text;
}

// One line for the link, or an error line; hr is the first failure.
std::wstring Describe(const wchar_t* path, HRESULT& hr)
{
    IShellLinkW* link = nullptr;
    hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                          reinterpret_cast<void**>(&link));
    if (FAILED(hr))
        return std::wstring(path) + L"\t!error " + Hex(hr);
    IPersistFile* file = nullptr;
    hr = link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file));
    if (SUCCEEDED(hr)) {
        hr = file->Load(path, STGM_READ);
        file->Release();
    }
    std::wstring line = std::wstring(path);
    if (FAILED(hr)) {
        link->Release();
        return line + L"\t!error " + Hex(hr);
    }
    wchar_t text[2048] = {};
    link->GetPath(text, 2048, nullptr, SLGP_RAWPATH);
    line += L"\t" + std::wstring(text);
    text[0] = 0;
    link->GetArguments(text, 2048);
    line += L"\t" + std::wstring(text);
    text[0] = 0;
    int index = 0;
    link->GetIconLocation(text, 2048, &index);
    line += L"\t" + std::wstring(text) + L"\t" + std::to_wstring(index);
    link->Release();
    return line;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring lines;
    bool allLoaded = true;
    for (int i = 2; i < argc; ++i) {
        HRESULT hr = S_OK;
        lines += Describe(argv[i], hr) + L"\n";
        allLoaded = allLoaded && SUCCEEDED(hr);
    }
    CoUninitialize();
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    HANDLE out = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    const BOOL ok = WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(out);
    return ok && allLoaded ? 0 : 1;
}
