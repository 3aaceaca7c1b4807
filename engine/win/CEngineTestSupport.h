// Helpers of the engine tests: whole registry keys (BXRegistrySnapshot.h) and
// the folder of the test binary.
#pragma once

#include "BXRegistrySnapshot.h"
#include "BXString.h"
#include "BXWindows.h"

#include <map>
#include <string>
#include <vector>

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
