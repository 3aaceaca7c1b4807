/*
 * Copies a file by streaming it through a reusable buffer from a shared read handle into a target
 * created fresh with normal attributes. On success the source's access and write times are set on
 * the target; on any read or write failure the partial target is closed and deleted. Every failure
 * returns a nonzero Windows error code, and 0 means the copy finished.
 */
#include "BXFileCopy.h"

#include "BXFileChecks.h"
#include "BXHandle.h"

namespace {

// A failed call's code; never 0, which would read as success.
uint32_t FailureCode()
{
    const uint32_t error = ::GetLastError();
    return error != 0 ? error : uint32_t(ERROR_GEN_FAILURE);
}

} // namespace

uint32_t BXFileCopy::Copy(const BXString& source, const BXString& target)
{
    // The source is shared for reading, writing and deleting, so a file other programs have open
    // can still be copied.
    BXHandle in(::CreateFileW(ToApiPath(source).W(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.IsValid())
        return FailureCode();
    const BXString targetPath = ToApiPath(target);
    // CREATE_ALWAYS truncates an existing target; if another process holds it exclusively, this
    // open fails before anything is written, so that target stays as it was.
    BXHandle out(::CreateFileW(targetPath.W(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!out.IsValid())
        return FailureCode();
    // The buffer is allocated on the first copy and kept, so later copies on the same object reuse
    // it.
    if (m_buffer.empty())
        m_buffer.resize(kBufferBytes);
    uint32_t error = 0;
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(in.Get(), m_buffer.data(), DWORD(m_buffer.size()), &read, nullptr)) {
            error = FailureCode();
            break;
        }
        // A successful read of 0 bytes is end of file.
        if (read == 0)
            break;
        DWORD written = 0;
        if (!::WriteFile(out.Get(), m_buffer.data(), read, &written, nullptr)) {
            error = FailureCode();
            break;
        }
        if (written != read) {
            error = ERROR_WRITE_FAULT;
            break;
        }
    }
    FILETIME accessed{};
    FILETIME written{};
    // The times are set after the last write, since writing would update the write time again; the
    // creation time is left alone.
    if (error == 0 && ::GetFileTime(in.Get(), nullptr, &accessed, &written))
        ::SetFileTime(out.Get(), nullptr, &accessed, &written);
    // The handle is closed first because it was opened without delete sharing, which would block
    // DeleteFileW.
    out.Reset();
    if (error != 0)
        ::DeleteFileW(targetPath.W());
    return error;
}
