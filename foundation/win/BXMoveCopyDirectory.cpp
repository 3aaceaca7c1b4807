/*
 * Copies or moves a folder tree in stages. Collect walks the source into a list of folder and file
 * items with their target paths, Run creates the folders and then copies the files, and Move
 * afterwards deletes the sources whose copy succeeded. These steps share the item list, so
 * RemoveDoneSources relies on the done flags Run set and on the order Collect produced.
 */
#include "BXMoveCopyDirectory.h"

#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXLog.h"
#include "BXPathText.h"
#include "BXStringMap.h"
#include "DirectoryIterator.h"

BXMoveCopyDirectory::BXMoveCopyDirectory(const BXString& source, const BXString& destination)
    : m_source(source), m_destination(destination)
{
    // Both paths end in a backslash, so relative names can be appended to the destination
    // directly.
    EnsureTrailingBackslash(m_source);
    EnsureTrailingBackslash(m_destination);
}

bool BXMoveCopyDirectory::Copy()
{
    m_items.clear();
    Collect(m_source, m_destination);
    return Run();
}

bool BXMoveCopyDirectory::Move()
{
    const bool result = Copy();
    // Removal runs even when some copies failed, but it touches only items marked done; the return
    // value still reports the copy.
    RemoveDoneSources();
    return result;
}

void BXMoveCopyDirectory::Collect(const BXString& source, const BXString& destination)
{
    DirectoryIterator iterator;
    if (!iterator.Open(source)) {
        return;
    }
    DirectoryIterator::Entry entry;
    while (iterator.Next(entry)) {
        const int32_t nameStart = source.GetLength();
        // Folder links are logged and neither copied nor followed.
        if (entry.IsFolder() && entry.IsLink()) {
            BXLog(BXLogId::FolderLinkSkipped, entry.m_path);
        } else if (entry.IsFolder()) {
            const BXString target = destination + entry.m_path.Mid(nameStart);
            // The folder is listed before its contents, so every parent precedes its children in
            // m_items.
            m_items.push_back(std::make_unique<CItem>(CItem{CItem::Kind::Folder, entry.m_path, target}));
            Collect(entry.m_path, target);
        } else {
            m_items.push_back(std::make_unique<CItem>(
                CItem{CItem::Kind::File, entry.m_path, destination + entry.m_path.Mid(nameStart)}));
        }
    }
}

bool BXMoveCopyDirectory::Run()
{
    // The destination root itself: a tree of files only still needs it.
    bool allDone = CreateFolder(m_destination, false);
    // Folders go first, in list order, so parents exist before their children and before any file
    // is copied into them.
    for (const auto& item : m_items) {
        if (item->m_kind == CItem::Kind::Folder) {
            item->m_done = CreateFolder(item->m_destination, false);
            // Every item is attempted even after a failure; allDone only records that one failed.
            allDone = allDone && item->m_done;
        }
    }
    for (const auto& item : m_items) {
        if (item->m_kind == CItem::Kind::File) {
            // FALSE lets the copy overwrite an existing target file.
            item->m_done =
                ::CopyFileW(ToApiPath(item->m_source).W(), ToApiPath(item->m_destination).W(), FALSE) != FALSE;
            allDone = allDone && item->m_done;
        }
    }
    return allDone;
}

void BXMoveCopyDirectory::RemoveDoneSources()
{
    BXStringMap<bool> destinations;
    // Paths that some item was copied to. A source among them holds a copy, as when the
    // destination lies inside the source, and must not be deleted.
    for (const auto& item : m_items) {
        destinations.SetAt(item->m_destination, true);
    }
    // Reverse order visits children before their parent folder, so each folder can be empty by the
    // time it is checked.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const CItem& item = **it;
        if (!item.m_done || destinations.Contains(item.m_source)) {
            continue;
        }
        if (item.m_kind == CItem::Kind::Folder) {
            RemoveFolderIfEmpty(item.m_source);
        } else {
            RemoveFile(item.m_source);
        }
    }
    // The root goes last, and only if nothing remained in it, such as a failed file or a skipped
    // folder link.
    RemoveFolderIfEmpty(m_source);
}

void BXMoveCopyDirectory::RemoveFolderIfEmpty(const BXString& folder)
{
    // Deepest first, one level at a time: climbing further would take empty
    // folders above the moved tree with it.
    if (IsFolderEmpty(folder, false, true)) {
        DeleteFolder(folder);
    }
}
