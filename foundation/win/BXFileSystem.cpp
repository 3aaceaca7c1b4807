/*
 * Replaces a file through renames: an existing target is first moved to an unused backup name,
 * then the new file takes its place, and on failure the backup is moved back. Also picks free file
 * names by counting a name up, builds temporary file names from it, and reads the current
 * directory. Each step reports failure through its result, and only the two replace failures go to
 * the log.
 */
#include "BXFileSystem.h"

#include "BXFileChecks.h"
#include "BXKnownFolders.h"
#include "BXPathComponents.h"
#include "BXPathText.h"
#include "BXWindows.h"
#include "BXLog.h"

#include <vector>

namespace {


void LogError(const BXChar* text)
{
    BXLog(BXLogId::SafeReplaceFailed, text);
}

// MoveFileW without flags refuses an existing destination, so the target must be moved aside
// before the new file can take its name.
bool Rename(const BXString& from, const BXString& to)
{
    return ::MoveFileW(ToApiPath(from).W(), ToApiPath(to).W()) != FALSE;
}

bool ReplaceExisting(const BXString& target, const BXString& newFile)
{
    BXString backup(target);
    // The target exists, so this counts its name up to a free one, for example "target.dll" to
    // "target (1).dll".
    GetUnusedFileName(backup);
    if (!Rename(target, backup)) {
        LogError(u"Error renaming original file");
        return false;
    }
    if (Rename(newFile, target)) {
        RemoveFile(backup);
        return true;
    }
    // The restore's result is not checked; when it fails the original stays under the backup name.
    Rename(backup, target);
    LogError(u"Error moving new file into place of original name");
    return false;
}

} // namespace

bool BXFileSystem::SafeReplaceFile(const BXString& target, const BXString& newFile)
{
    // A size of -1 means newFile is missing, so the call returns false before touching the target.
    if (GetFileSize64(newFile) == -1) {
        return false;
    }
    const bool replaced = FileExists(target) ? ReplaceExisting(target, newFile) : Rename(newFile, target);
    if (!replaced) {
        // After either failure path the new file is deleted; while another process holds it open
        // this can fail and leave it behind.
        RemoveFile(newFile);
    }
    return replaced;
}

void GetUnusedFileName(BXString& path)
{
    // An empty path, or one that names no existing file, is already unused and comes back
    // unchanged.
    if (path.IsEmpty() || !FileExists(path)) {
        return;
    }
    const BXPathParts parts = SplitPath(path);
    const BXString folder = parts.m_drive + parts.m_folder;
    // The dot is put back only when there was an extension, so "b (12345)" stays without one.
    const BXString extension = parts.m_extension.IsEmpty() ? BXString() : u"." + parts.m_extension;
    BXString name = parts.m_name;
    do {
        name = CountUpFileName(name);
        path = folder + name + extension;
    } while (FileExists(path));
}

BXString GetTemporaryFileName(const BXString& folder, const BXString& base, const BXString& extension, bool addThreadId)
{
    BXString path = folder.IsEmpty() ? GetTemporaryFolder() : folder;
    EnsureTrailingBackslash(path);
    path.Append(base);
    if (addThreadId) {
        // The thread id keeps names from different threads apart, for example "Setup - 1234".
        path.AppendFormat(u" - %d", uint32_t(::GetCurrentThreadId()));
    }
    if (!extension.IsEmpty()) {
        path.Append(u'.');
        path.Append(extension);
    }
    GetUnusedFileName(path);
    return path;
}

BXString GetCurrentFolder()
{
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD length = needed != 0 ? ::GetCurrentDirectoryW(DWORD(buffer.size()), buffer.data()) : 0;
    // If the directory grew between the two calls, the second returns the larger size it needs,
    // not a length, so any length not below the buffer size gives an empty result.
    return length != 0 && length < buffer.size() ? BXString(BXFromWide(buffer.data()), int32_t(length)) : BXString();
}
