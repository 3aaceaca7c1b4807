// Test helper: every value below a registry key as "sub\key|name" -> typed
// text ("SZ:", "EXPAND:", "DWORD:", "TYPE<n>"), so a test compares whole trees.
#pragma once

#include "BXWindows.h"

#include <map>
#include <string>
#include <vector>

// Recursive worker that adds every value of root\path to out under prefix, then recurses into each
// subkey and extends both path and prefix by a backslash and the subkey name. A key that cannot be
// opened adds nothing, and the dump goes no deeper on that branch.
inline void DumpRegistryValues(HKEY root, const std::wstring& path, const std::wstring& prefix,
                               std::map<std::wstring, std::wstring>& out)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    // Enumerates values by index and stops at the first index where RegEnumValueW does not return
    // success.
    for (DWORD i = 0;; ++i) {
        wchar_t name[16384];
        // Both lengths are in/out arguments that the call overwrites, so they are reset for each
        // index.
        DWORD nameLength = 16384;
        DWORD type = 0;
        std::vector<BYTE> data(65536);
        DWORD size = DWORD(data.size());
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            break;
        std::wstring text;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            text = type == REG_SZ ? L"SZ:" : L"EXPAND:";
            // size counts bytes, so halving it gives UTF-16 units. The loop below strips any
            // stored terminators: "ab" stored with its null is 6 bytes, which gives 3 units,
            // "ab\0", and then "ab".
            text += std::wstring(reinterpret_cast<const wchar_t*>(data.data()), size / 2);
            while (!text.empty() && text.back() == L'\0')
                text.pop_back();
        } else if (type == REG_DWORD) {
            // The int32_t cast prints 0xFFFFFFFF as "DWORD:-1", so an expectation line must write
            // "#-1".
            text = L"DWORD:" + std::to_wstring(int32_t(*reinterpret_cast<const DWORD*>(data.data())));
        } else {
            text = L"TYPE" + std::to_wstring(type);
        }
        out[prefix + L"|" + name] = text;
    }
    // Subkey names are collected and the handle is closed before recursing, so only one key handle
    // is open at a time.
    std::vector<std::wstring> subKeys;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subKeys.push_back(name);
    }
    ::RegCloseKey(key);
    // An empty path or prefix avoids a leading backslash. The start key's own values are keyed
    // "|name", subkey A's values "A|name", and its child B's values "A\B|name".
    for (const std::wstring& sub : subKeys)
        DumpRegistryValues(root, path.empty() ? sub : path + L"\\" + sub, prefix.empty() ? sub : prefix + L"\\" + sub,
                           out);
}

inline std::map<std::wstring, std::wstring> DumpRegistryValues(HKEY root, const std::wstring& path = L"")
{
    std::map<std::wstring, std::wstring> out;
    DumpRegistryValues(root, path, L"", out);
    return out;
}

inline bool RegistryKeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// Expected values from lines "key|name|data": data "#n" is a DWORD, anything else a string.
inline std::map<std::wstring, std::wstring> ExpectedRegistryValues(const std::wstring& lines)
{
    std::map<std::wstring, std::wstring> out;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find(L'\n', start);
        if (end == std::wstring::npos)
            end = lines.size();
        const std::wstring line = lines.substr(start, end - start);
        // When the last line has no newline, end is the text size, so start passes the size and
        // the loop ends.
        start = end + 1;
        const size_t first = line.find(L'|');
        // Lines with fewer than two bars are skipped. Any further bars stay in the data, so
        // "k|n|a|b" gives "SZ:a|b".
        const size_t second = first == std::wstring::npos ? first : line.find(L'|', first + 1);
        if (second == std::wstring::npos)
            continue;
        const std::wstring data = line.substr(second + 1);
        // The key keeps the first two fields, the same shape the dump produces: "A\B|Flag|#1"
        // gives "A\B|Flag" -> "DWORD:1".
        out[line.substr(0, second)] = !data.empty() && data[0] == L'#' ? L"DWORD:" + data.substr(1) : L"SZ:" + data;
    }
    return out;
}
