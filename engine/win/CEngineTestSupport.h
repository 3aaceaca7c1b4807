// Helpers of the engine tests: whole registry keys read back as value maps,
// keys seeded with string values, and the folder of the test binary.
#pragma once

#include "BXString.h"
#include "BXWindows.h"

#include <map>
#include <string>
#include <vector>

struct RegValue {
    DWORD type = REG_NONE;
    std::wstring text; // REG_SZ data without the terminator
    DWORD number = 0;  // REG_DWORD data
    DWORD bytes = 0;
    bool operator==(const RegValue&) const = default;
};

inline RegValue Sz(const std::wstring& text)
{
    return {REG_SZ, text, 0, DWORD((text.size() + 1) * 2)};
}
inline RegValue Dword(DWORD number)
{
    return {REG_DWORD, L"", number, 4};
}

// Every value of root\path; empty when the key is missing.
inline std::map<std::wstring, RegValue> ReadKey(HKEY root, const std::wstring& path)
{
    std::map<std::wstring, RegValue> values;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[512];
        DWORD nameLength = 512;
        BYTE data[4096];
        DWORD size = sizeof(data);
        DWORD type = 0;
        if (::RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        RegValue value;
        value.type = type;
        value.bytes = size;
        if (type == REG_SZ)
            value.text.assign(reinterpret_cast<const wchar_t*>(data), size / 2 > 0 ? size / 2 - 1 : 0);
        else if (type == REG_DWORD)
            value.number = *reinterpret_cast<const DWORD*>(data);
        values[name] = value;
    }
    ::RegCloseKey(key);
    return values;
}

inline bool KeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

inline void SeedKey(HKEY root, const std::wstring& path, const std::map<std::wstring, std::wstring>& values)
{
    HKEY key = nullptr;
    ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (const auto& [name, text] : values)
        ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         DWORD((text.size() + 1) * 2));
    ::RegCloseKey(key);
}

inline std::wstring TestBinaryFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

inline std::wstring Wide(const BXString& text)
{
    return std::wstring(text.W());
}
