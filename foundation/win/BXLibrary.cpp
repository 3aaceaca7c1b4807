/*
 * Loads, queries and names Windows modules: BXLoadLibrary fills a BXLibrary holder from a full
 * path, BXGetProcedure looks up exports in what the holder holds, and BXModuleFileName reads a
 * loaded module's path with a buffer that grows until the path fits.
 */
#include "BXLibrary.h"

#include "BXLog.h"

#include <algorithm>
#include <vector>

bool BXLoadLibrary(BXLibrary& holder, const BXString& path, uint32_t flags)
{
    // Emptied first, so every false return leaves the holder empty, whatever it held before.
    holder.Reset();
    if (path.IsEmpty())
        return false;
    holder.Reset(::LoadLibraryExW(path.W(), nullptr, flags & ~kBXLoadLibraryTraceFailure));
    if (holder.IsLoaded())
        return true;
    // Read straight after the failed load, before logging can overwrite the thread's last error.
    const int32_t error = int32_t(::GetLastError());
    if ((flags & kBXLoadLibraryTraceFailure) != 0)
        BXLog(BXLogId::LoadLibraryFailed, path, error);
    return false;
}

FARPROC BXGetProcedure(const BXLibrary& holder, const BXString& name)
{
    if (!holder.IsLoaded())
        return nullptr;
    // GetProcAddress takes only narrow names, hence the ANSI conversion.
    return ::GetProcAddress(holder.Get(), name.ToAnsi().Get());
}

BXString BXModuleFileName(HMODULE module)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return BXString();
        // A full buffer means the path may have been cut: try a larger one.
        if (length < buffer.size() - 1)
            return BXString(BXFromWide(buffer.data()), int32_t(length));
        // Reached when length is the buffer size or one less: a 260-character path in the first
        // 261-slot buffer comes here and retries with 522. Doubling from 261 reaches 16704, then
        // clamps to 32769; a path that still does not fit yields empty.
        if (buffer.size() >= 32768 + 1)
            return BXString();
        buffer.resize(std::min<size_t>(buffer.size() * 2, 32768 + 1));
    }
}
