/*
 * Creates, deletes, copies and moves folder trees. CreateFolder climbs from the requested folder
 * to the first ancestor that exists, using the tools service, and then makes the missing folders
 * outermost first. DeleteFolder walks a folder with DirectoryIterator: it removes folder links
 * without entering them, recurses into real subfolders and can spare files by type or name at its
 * top level. CopyFolder and MoveFolder hand the work to BXMoveCopyDirectory. DeleteFolderIfEmpty
 * climbs towards the root, deleting each folder while it counts as empty.
 */
#include "BXFolderOperations.h"

#include "BXExtendedFileName.h"
#include "BXFileChecks.h"
#include "BXLog.h"
#include "BXMoveCopyDirectory.h"
#include "BXPathComponents.h"
#include "BXPathText.h"
#include "DirectoryIterator.h"
#include "IBXTools.h"

#include <direct.h>
#include <vector>

namespace {

// "FileType" of an extended file name, otherwise the extension.
BXString FileTypeOf(const BXString& path)
{
    if (BXExtendedFileName::IsExtended(path)) {
        const BXString type = BXExtendedFileName(path).GetProperties().GetString(u"FileType");
        if (!type.IsEmpty()) {
            return type;
        }
    }
    return GetPathExtension(path);
}

// A file is kept when its type (FileType property, else extension) is in typesToKeep or its file
// name is in namesToKeep; either list may be null, and the tests show both matches ignore case.
bool IsKept(const BXString& path, const BXStringArray* typesToKeep, const BXStringMap<bool>* namesToKeep)
{
    if (typesToKeep != nullptr && typesToKeep->Find(FileTypeOf(path).GetString(), false) >= 0) {
        return true;
    }
    return namesToKeep != nullptr && namesToKeep->Contains(GetPathFileName(path));
}

} // namespace

bool CreateFolder(const BXString& path, bool testWritable)
{
    IBXFileSystemTools* service = BXGetToolsService(&IBXToolsDLL::GetFileSystem);
    // Without the file-system tools service nothing is checked or created, so even an existing
    // folder gives false.
    if (path.IsEmpty() || service == nullptr) {
        return false;
    }
    BXString folder(path);
    EnsureTrailingBackslash(folder);
    if (!IsAbsolutePath(folder)) {
        // A relative path is never created; it counts as success unless a writable folder was
        // asked for.
        return !testWritable;
    }
    if (service->FolderExists(folder.GetString())) {
        return !testWritable || IsFolderWritable(folder);
    }
    if (!service->CanCreateFolder(folder.GetString())) {
        return false;
    }

    // The missing chain, innermost first.
    std::vector<BXString> chain{folder};
    const BXPathParts parts = SplitPath(folder);
    BXString folderPart = parts.m_folder;
    while (folderPart.GetLength() > 1) {
        folderPart.DeleteRight(1);
        const int32_t slash = folderPart.ReverseFind(u'\\');
        folderPart = slash >= 0 ? folderPart.Left(slash + 1) : BXString();
        if (folderPart.GetLength() <= 1) {
            break;
        }
        const BXString parent = parts.m_drive + folderPart;
        if (service->FolderExists(parent.GetString())) {
            break;
        }
        chain.push_back(parent);
    }
    // The loop runs outermost first, so each parent exists before its child; it stops early only
    // when _wmkdir reports success yet the folder is not seen.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (::_wmkdir(ToApiPath(*it).W()) == 0 && !service->FolderExists(it->GetString())) {
            break;
        }
    }
    // Success is judged by the folder existing afterwards, not by the _wmkdir results.
    return service->FolderExists(folder.GetString()) && (!testWritable || IsFolderWritable(folder));
}

bool DeleteFolder(const BXString& folder, const BXStringArray* typesToKeep, const BXStringMap<bool>* namesToKeep)
{
    if (folder.IsEmpty()) {
        return false;
    }
    BXString root(folder);
    EnsureTrailingBackslash(root);
    bool keptAny = false;
    DirectoryIterator iterator;
    // A folder that cannot be opened still gets the root removal below and still returns true.
    if (iterator.Open(root)) {
        DirectoryIterator::Entry entry;
        while (iterator.Next(entry)) {
            // A folder link is removed as an entry and never entered, so its target's contents
            // survive.
            if (entry.IsFolder() && entry.IsLink()) {
                BXString link(entry.m_path);
                link.TrimTrailingBackslashes();
                const bool removed = ::RemoveDirectoryW(ToApiPath(link).W()) != FALSE;
                BXLog(BXLogId::FolderLinkRemoved, link, removed ? 0 : int32_t(::GetLastError()));
            } else if (entry.IsFolder()) {
                // Subfolders are deleted without the keep lists, so those lists spare files only
                // at the top level.
                DeleteFolder(entry.m_path);
            } else if (IsKept(entry.m_path, typesToKeep, namesToKeep)) {
                keptAny = true;
            } else {
                RemoveFile(entry.m_path);
            }
        }
    }
    // The root goes only if nothing was kept; a file that could not be removed makes
    // RemoveDirectoryW fail and leaves the folder.
    if (!keptAny) {
        BXString bare(root);
        bare.TrimTrailingBackslashes();
        if (!::RemoveDirectoryW(bare.W()) && !HasLongPathPrefix(bare)) {
            ::RemoveDirectoryW((BXString(kLongPathPrefix) + bare).W());
        }
    }
    return true;
}

bool CopyFolder(const BXString& source, const BXString& destination)
{
    BXMoveCopyDirectory operation(source, destination);
    return operation.Copy();
}

bool MoveFolder(const BXString& source, const BXString& destination)
{
    BXMoveCopyDirectory operation(source, destination);
    return operation.Move();
}

void DeleteFolderIfEmpty(const BXString& folder)
{
    BXString current(folder);
    if (current.HasTrailingBackslash()) {
        current.DeleteRight(1);
    }
    while (current.GetLength() > 2 && IsFolderEmpty(current, false, true)) {
        DeleteFolder(current);
        const int32_t slash = current.ReverseFind(u'\\');
        if (slash < 0) {
            break;
        }
        current = current.Left(slash);
    }
}
