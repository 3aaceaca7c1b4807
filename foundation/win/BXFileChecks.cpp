/*
 * Checks Windows paths for existence, size, writability, emptiness and free space, and puts folder
 * names into long form. Before each Win32 call, ToApiPath turns a path of kLongPathThreshold or
 * more characters into a full path with the long-path prefix. The existence checks ask the tools
 * component's file-system service when one is offered, and otherwise read the attributes
 * themselves. The size of an address comes from the remote-file hooks.
 */
#include "BXFileChecks.h"

#include "BXHandle.h"
#include "BXPathText.h"
#include "BXRemoteFiles.h"
#include "DirectoryIterator.h"
#include "IBXTools.h"

#include <vector>

namespace {

IBXFileSystemTools* FileSystemService()
{
    return BXGetToolsService(&IBXToolsDLL::GetFileSystem);
}

DWORD Attributes(const BXString& path)
{
    return ::GetFileAttributesW(ToApiPath(path).W());
}

} // namespace

void NormaliseFolder(BXString& path)
{
    if (!path.IsEmpty()) {
        // Called with no buffer, GetLongPathNameW returns the size needed, terminator included; 0
        // means failure, such as a path that does not exist, and then the path keeps its form.
        const DWORD needed = ::GetLongPathNameW(path.W(), nullptr, 0);
        if (needed > 0) {
            std::vector<wchar_t> buffer(needed + 1);
            const DWORD length = ::GetLongPathNameW(path.W(), buffer.data(), DWORD(buffer.size()));
            // A result at or above the buffer size is a new required size rather than a copied
            // name, so it is not used.
            if (length > 0 && length < buffer.size()) {
                BXString longName(BXFromWide(buffer.data()), int32_t(length));
                if (!(longName == path)) {
                    path = longName;
                }
            }
        }
    }
    EnsureTrailingBackslash(path);
}

// Short paths and paths that already have the prefix pass through unchanged. Long ones are first
// made full, because the prefix stops Windows from resolving relative parts and "..".
BXString ToApiPath(const BXString& path)
{
    if (path.GetLength() < kLongPathThreshold || HasLongPathPrefix(path)) {
        return path;
    }
    BXString full = path;
    const DWORD needed = ::GetFullPathNameW(path.W(), 0, nullptr, nullptr);
    if (needed > 0) {
        std::vector<wchar_t> buffer(needed + 1);
        const DWORD length = ::GetFullPathNameW(path.W(), DWORD(buffer.size()), buffer.data(), nullptr);
        // If GetFullPathNameW fails, the path is prefixed as given.
        if (length > 0 && length < buffer.size()) {
            full = BXString(BXFromWide(buffer.data()), int32_t(length));
        }
    }
    return WithLongPathPrefix(full);
}

bool FolderExists(const BXString& path)
{
    BXString folder(path);
    // The service is asked about the name with its backslash added.
    EnsureTrailingBackslash(folder);
    if (IBXFileSystemTools* service = FileSystemService()) {
        return service->FolderExists(folder.GetString());
    }
    // Without the tools component the file system answers itself.
    const DWORD attributes = Attributes(folder);
    return !folder.IsEmpty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const BXString& path, bool askTools)
{
    // With askTools false, only the attributes decide; a folder never counts as a file.
    if (askTools) {
        if (IBXFileSystemTools* service = FileSystemService()) {
            return service->FileExists(path.GetString());
        }
    }
    const DWORD attributes = Attributes(path);
    return !path.IsEmpty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RemoveFile(const BXString& path)
{
    const BXString apiPath = ToApiPath(path);
    ::SetFileAttributesW(apiPath.W(), FILE_ATTRIBUTE_NORMAL);
    return ::DeleteFileW(apiPath.W()) != FALSE;
}

// Returns -1 for an empty path, a folder, a path that cannot be read, or an address with no
// remoteSize hook.
int64_t GetFileSize64(const BXString& path)
{
    if (path.IsEmpty()) {
        return -1;
    }
    if (BXIsAddress(path)) {
        const BXRemoteFileHooks& hooks = BXGetRemoteFileHooks();
        return hooks.remoteSize != nullptr ? hooks.remoteSize(path) : -1;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ToApiPath(path).W(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return -1;
    }
    // For example, high 1 and low 5 give 4294967301.
    return int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

bool IsFolderWritable(const BXString& folder)
{
    if (folder.IsEmpty()) {
        return false;
    }
    BXString bare(folder);
    bare.TrimTrailingBackslashes();
    // First tries to open the folder itself with the add-file right; backup semantics are needed
    // to get a handle to a directory.
    BXHandle directory(::CreateFileW(ToApiPath(bare).W(), FILE_ADD_FILE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (directory.IsValid()) {
        return true;
    }
    BXString withBackslash(folder);
    EnsureTrailingBackslash(withBackslash);
    // The thread id keeps the test names of concurrent threads apart, and CREATE_NEW fails rather
    // than reuse an existing file.
    const BXString testFile =
        BXString::Formatted(u"%sDirectory Write Test (%d).tmp", withBackslash, uint32_t(::GetCurrentThreadId()));
    BXHandle file(::CreateFileW(ToApiPath(testFile).W(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file.IsValid()) {
        return false;
    }
    // The handle was opened with no sharing, so it is closed before deletion; the folder counts as
    // writable even if removal fails.
    file.Reset();
    RemoveFile(testFile);
    return true;
}

bool IsFolderEmpty(const BXString& folder, bool recurse, bool countFolders)
{
    DirectoryIterator iterator;
    if (!iterator.Open(folder)) {
        return false;
    }
    DirectoryIterator::Entry entry;
    while (iterator.Next(entry)) {
        if (entry.IsLink()) {
            return false;
        }
        if (entry.IsFolder()) {
            // With recurse, only a non-empty subfolder counts, and countFolders is just passed
            // down; without it, any subfolder counts only when countFolders is set.
            if (recurse ? !IsFolderEmpty(entry.m_path, recurse, countFolders) : countFolders) {
                return false;
            }
        } else {
            BXString name(entry.m_path);
            const int32_t slash = name.ReverseFind(u'\\');
            // Thumbs.db files, in any case, do not count as content.
            if (name.Mid(slash + 1).CompareNoCase(u"Thumbs.db") != 0) {
                return false;
            }
        }
    }
    return true;
}

bool GetFreeSpace(const BXString& path, uint64_t& availableToCaller, uint64_t& totalBytes, uint64_t& totalFree)
{
    // Outputs are zeroed first, so failure leaves zeros.
    availableToCaller = totalBytes = totalFree = 0;
    if (path.IsEmpty()) {
        return false;
    }
    BXString folder(path);
    // A lone drive letter such as "D" becomes "D:\".
    if (folder.GetLength() == 1) {
        folder.Append(u':');
    }
    EnsureTrailingBackslash(folder);
    for (;;) {
        ULARGE_INTEGER available{}, total{}, free{};
        if (::GetDiskFreeSpaceExW(ToApiPath(folder).W(), &available, &total, &free)) {
            availableToCaller = available.QuadPart;
            totalBytes = total.QuadPart;
            totalFree = free.QuadPart;
            return true;
        }
        // On failure, retries the parent: "D:\a\b\" gives "D:\a\", then "D:\"; after "D:\" fails,
        // "D:" has no backslash, so the result is false.
        folder.TrimTrailingBackslashes();
        const int32_t slash = folder.ReverseFind(u'\\');
        if (slash < 2) {
            return false;
        }
        folder = folder.Left(slash + 1);
    }
}
