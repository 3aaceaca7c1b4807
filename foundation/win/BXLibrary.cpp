#include "BXLibrary.h"

#include "BXLog.h"

bool BXLoadLibrary(BXLibrary& holder, const BXString& path, uint32_t flags)
{
    holder.Reset();
    if (path.IsEmpty())
        return false;
    holder.Reset(::LoadLibraryExW(path.W(), nullptr, flags & ~kBXLoadLibraryTraceFailure));
    if (holder.IsLoaded())
        return true;
    const int32_t error = int32_t(::GetLastError());
    if ((flags & kBXLoadLibraryTraceFailure) != 0)
        BXLog(BXLogId::LoadLibraryFailed, path, error);
    return false;
}

FARPROC BXGetProcedure(const BXLibrary& holder, const BXString& name)
{
    if (!holder.IsLoaded())
        return nullptr;
    return ::GetProcAddress(holder.Get(), name.ToAnsi().Get());
}
