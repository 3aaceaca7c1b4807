// Stand-in finishing program of the pumping-wait tests. Writes its process id
// to "<own path>.pid" and its argument tail to "<own path>.args", then never
// ends when an argument is "--hang", else exits with the number after
// "--exit=" (0 without one).
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

void WriteText(const std::wstring& file, const std::wstring& text)
{
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(handle, text.data(), DWORD(text.size() * sizeof(wchar_t)), &written, nullptr);
    ::CloseHandle(handle);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring tail;
    bool hang = false;
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        tail += (i > 1 ? L" " : L"") + std::wstring(argv[i]);
        if (std::wcscmp(argv[i], L"--hang") == 0)
            hang = true;
        else if (std::wcsncmp(argv[i], L"--exit=", 7) == 0)
            code = std::wcstol(argv[i] + 7, nullptr, 10);
    }
    WriteText(std::wstring(self) + L".args", tail);
    WriteText(std::wstring(self) + L".pid", std::to_wstring(::GetCurrentProcessId()));
    while (hang)
        ::Sleep(INFINITE);
    return code;
}
