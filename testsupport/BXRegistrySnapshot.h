// Test helpers that read registry keys back whole, so a test of an action
// compares the entire resulting state: the values of one key (typed), every
// value below a key as "sub\key|name" -> typed text, seeding, existence.
#pragma once

#include "BXRegKey.h"
#include "BXWindows.h"

#include <map>
#include <string>
#include <vector>

struct RegValue {
    DWORD type = REG_NONE;
    std::wstring text; // REG_SZ / REG_EXPAND_SZ data without the terminator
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

inline RegValue ToRegValue(DWORD type, const std::vector<uint8_t>& data)
{
    RegValue value;
    value.type = type;
    value.bytes = DWORD(data.size());
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        value.text.assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / 2);
        while (!value.text.empty() && value.text.back() == L'\0')
            value.text.pop_back();
    } else if (type == REG_DWORD && data.size() >= 4) {
        value.number = *reinterpret_cast<const DWORD*>(data.data());
    }
    return value;
}

// Every value of root\path; empty when the key is missing.
inline std::map<std::wstring, RegValue> ReadKey(HKEY root, const std::wstring& path)
{
    std::map<std::wstring, RegValue> values;
    BXRegKey key;
    if (!key.Open(root, BXFromWide(path.c_str())))
        return values;
    for (const BXString& name : key.ValueNames()) {
        DWORD type = 0;
        std::vector<uint8_t> data;
        if (key.ReadValue(name.GetString(), type, data))
            values[name.W()] = ToRegValue(type, data);
    }
    return values;
}

inline bool KeyExists(HKEY root, const std::wstring& path)
{
    BXRegKey key;
    return key.Open(root, BXFromWide(path.c_str()));
}

inline void SeedKey(HKEY root, const std::wstring& path, const std::map<std::wstring, std::wstring>& values)
{
    BXRegKey key;
    key.Create(root, BXFromWide(path.c_str()));
    for (const auto& [name, text] : values)
        key.WriteString(BXFromWide(name.c_str()), BXString(BXFromWide(text.c_str())));
}

// Typed text of a value: "SZ:", "EXPAND:", "DWORD:" followed by the data, or "TYPE<n>".
inline std::wstring RegValueText(const RegValue& value)
{
    if (value.type == REG_SZ)
        return L"SZ:" + value.text;
    if (value.type == REG_EXPAND_SZ)
        return L"EXPAND:" + value.text;
    if (value.type == REG_DWORD)
        return L"DWORD:" + std::to_wstring(int32_t(value.number));
    return L"TYPE" + std::to_wstring(value.type);
}

inline void DumpRegistryValues(HKEY root, const std::wstring& path, const std::wstring& prefix,
                               std::map<std::wstring, std::wstring>& out)
{
    for (const auto& [name, value] : ReadKey(root, path))
        out[prefix + L"|" + name] = RegValueText(value);
    BXRegKey key;
    if (!key.Open(root, BXFromWide(path.c_str())))
        return;
    for (const BXString& name : key.SubKeyNames()) {
        const std::wstring sub(name.W());
        DumpRegistryValues(root, path.empty() ? sub : path + L"\\" + sub, prefix.empty() ? sub : prefix + L"\\" + sub,
                           out);
    }
}

// Every value below root\path as "sub\key|name" -> typed text.
inline std::map<std::wstring, std::wstring> DumpRegistryValues(HKEY root, const std::wstring& path = L"")
{
    std::map<std::wstring, std::wstring> out;
    DumpRegistryValues(root, path, L"", out);
    return out;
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
        start = end + 1;
        const size_t first = line.find(L'|');
        const size_t second = first == std::wstring::npos ? first : line.find(L'|', first + 1);
        if (second == std::wstring::npos)
            continue;
        const std::wstring data = line.substr(second + 1);
        out[line.substr(0, second)] = !data.empty() && data[0] == L'#' ? L"DWORD:" + data.substr(1) : L"SZ:" + data;
    }
    return out;
}
