/*
 * Windows file endpoints for archive expansion. BXFileArchiveSource reads a file by absolute
 * offset after Open has recorded its size. BXFileArchiveSink writes a new file from its start.
 * BXEnsureArchiveFolder creates a folder together with any missing parents.
 */
#include "BXArchiveFiles.h"

#include <algorithm>

bool BXFileArchiveSource::Open(const BXString& path, uint32_t* lastError)
{
    if (!m_file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN)) {
        *lastError = ::GetLastError();
        return false;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_file.Get(), &size)) {
        *lastError = ::GetLastError();
        m_file.Close();
        return false;
    }
    m_size = uint64_t(size.QuadPart);
    return true;
}

bool BXFileArchiveSource::ReadAt(uint64_t offset, void* buffer, size_t count)
{
    // Checked in this order so m_size - offset cannot wrap. A range ending past the recorded size
    // fails without reading.
    if (offset > m_size || count > m_size - offset)
        return false;
    auto* out = static_cast<uint8_t*>(buffer);
    while (count != 0) {
        OVERLAPPED position{};
        position.Offset = DWORD(offset);
        position.OffsetHigh = DWORD(offset >> 32);
        // ReadFile takes a DWORD count, so reads go in pieces of at most 1 GiB, each positioned by
        // its own OVERLAPPED offset. A zero-byte read fails rather than looping forever.
        const DWORD ask = DWORD(std::min<size_t>(count, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(m_file.Get(), out, ask, &got, &position) || got == 0)
            return false;
        out += got;
        offset += got;
        count -= got;
    }
    return true;
}

bool BXFileArchiveSink::Create(const BXString& path, uint32_t* lastError)
{
    if (!m_file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS)) {
        *lastError = ::GetLastError();
        return false;
    }
    return true;
}

bool BXFileArchiveSink::Write(const void* data, size_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (count != 0) {
        const uint32_t part = uint32_t(std::min<size_t>(count, 1u << 30));
        if (!m_file.Write(bytes, part))
            return false;
        bytes += part;
        count -= part;
    }
    return true;
}

bool BXEnsureArchiveFolder(const BXString& path)
{
    const DWORD attributes = ::GetFileAttributesW(BXWide(path.GetString()));
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Example: for C:\out\a, the parent C:\out is ensured first. Its own parent would be C:, where
    // the colon before the slash stops the recursion.
    const int32_t slash = path.ReverseFind(u'\\');
    // A drive root or a share's root exists or never will: stop at it.
    if (slash > 0 && path[slash - 1] != u':' && path[slash - 1] != u'\\' && !BXEnsureArchiveFolder(path.Left(slash)))
        return false;
    if (::CreateDirectoryW(BXWide(path.GetString()), nullptr))
        return true;
    // Creation can fail because the folder already exists by then, and only a folder at the path
    // counts as success.
    const DWORD now = ::GetFileAttributesW(BXWide(path.GetString()));
    return now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
