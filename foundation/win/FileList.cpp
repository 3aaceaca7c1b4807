/*
 * Lists the paths under a root folder lazily. Each query first calls Scan, which walks the tree
 * once with DirectoryIterator and fills m_items, the parallel m_sizes and m_totalSize. Later
 * queries reuse those results.
 */
#include "FileList.h"

#include "BXPathText.h"
#include "DirectoryIterator.h"

FileList::FileList(const BXString& root, const BXString& extension, bool recursive)
    : m_root(root), m_recursive(recursive)
{
    EnsureTrailingBackslash(m_root);
    if (!extension.IsEmpty()) {
        m_extensions.Add(extension);
    }
}

int32_t FileList::GetCount()
{
    Scan();
    return m_items.GetCount();
}

BXString FileList::GetItem(int32_t index)
{
    Scan();
    if (m_items.IsEmpty()) {
        return BXString();
    }
    if (index < 0) {
        index = 0;
    }
    // Clamps the index: with three items, -4 gives item 0 and 7 gives item 2.
    return m_items[index < m_items.GetCount() ? index : m_items.GetCount() - 1];
}

void FileList::GetAll(BXStringArray& paths)
{
    Scan();
    for (const BXString& item : m_items) {
        // Appends to the caller's array without clearing it.
        paths.Add(item);
    }
}

int64_t FileList::GetTotalSize()
{
    Scan();
    return m_totalSize;
}

int64_t FileList::GetItemSize(int32_t index)
{
    Scan();
    return index >= 0 && size_t(index) < m_sizes.size() ? m_sizes[size_t(index)] : 0;
}

void FileList::Scan()
{
    if (m_scanned) {
        return;
    }
    // Set before walking, so an empty or unreadable root is not scanned again.
    m_scanned = true;
    ScanFolder(m_root);
}

void FileList::ScanFolder(const BXString& folder)
{
    DirectoryIterator iterator;
    if (!iterator.Open(folder)) {
        return;
    }
    DirectoryIterator::Entry entry;
    while (iterator.Next(entry)) {
        // The mask applies to folders too, so a skipped folder is neither listed nor entered.
        if ((entry.m_attributes & m_skipAttributes) != 0) {
            continue;
        }
        if (entry.IsFolder()) {
            if (m_includeFolders) {
                m_items.Add(entry.m_path);
                // Size 0 keeps m_sizes indexed like m_items.
                m_sizes.push_back(0);
            }
            if (m_recursive && !entry.IsLink()) {
                ScanFolder(entry.m_path);
            }
            continue;
        }
        if (!m_includeFiles) {
            continue;
        }
        if (!m_extensions.IsEmpty()) {
            const int32_t nameStart = entry.m_path.ReverseFind(u'\\') + 1;
            const int32_t dot = entry.m_path.ReverseFind(u'.');
            // A dot counts only inside the name: "C:\x\song.mp3" gives "mp3", but in
            // "C:\a.b\README" the dot lies before nameStart, so the whole name "README" is
            // compared.
            const BXString extension = entry.m_path.Mid(dot >= nameStart ? dot + 1 : nameStart);
            if (m_extensions.Find(extension.GetString(), false) < 0) {
                continue;
            }
        }
        m_items.Add(entry.m_path);
        m_sizes.push_back(entry.m_size);
        // Only listed files add to the total.
        m_totalSize += entry.m_size;
    }
}
