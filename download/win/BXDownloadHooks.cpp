/*
 * Plugs the download layer into foundation's remote-file hooks. Once the reader library path is
 * set, an address's size comes from a HEAD request through the generic reader. Its whole content
 * comes from a plain CFileLoader load into a temporary file, which is read back into memory and
 * then removed.
 */
#include "BXDownloadHooks.h"

#include "BXFileChecks.h"
#include "BXFileHandle.h"
#include "BXFileSystem.h"
#include "BXLog.h"
#include "BXRemoteFiles.h"
#include "CFileLoader.h"
#include "CReaderLibrary.h"

namespace {

bool ReadAll(const BXString& address, std::vector<uint8_t>& bytes)
{
    const BXString temporary = GetTemporaryFileName(BXString(), u"BX Text Download", u"dat", true);
    BXString target = temporary;
    CFileLoader loader;
    bool read = loader.Load(address, target, CFileLoader::kModePlain);
    if (read) {
        const int64_t size = GetFileSize64(target);
        BXFileHandle file;
        // Read takes a 32-bit count, so files of INT32_MAX bytes or more are refused, and an empty
        // file succeeds without any read.
        read =
            size >= 0 && size < int64_t(INT32_MAX) && file.Open(target, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        if (read) {
            bytes.resize(size_t(size));
            read = size == 0 || file.Read(bytes.data(), uint32_t(size)) == size;
        }
    }
    // The temporary file is removed after success and failure alike.
    RemoveFile(target);
    return read;
}

} // namespace

void InstallDownloadHooks(const BXString& readerLibraryPath)
{
    // The path is set before the hooks are installed, so the first reader they create comes from
    // it.
    CReaderLibrary::SetPath(readerLibraryPath);
    BXRemoteFileHooks hooks;
    hooks.remoteSize = &RemoteSize;
    hooks.readAll = &ReadAll;
    BXSetRemoteFileHooks(hooks);
}

int64_t RemoteSize(const BXString& address)
{
    BXReaderPtr reader = CReaderLibrary::CreateGenericReader(address);
    if (!reader) {
        BXLog(BXLogId::DownloadNoReader, address, CReaderLibrary::GetPath());
        return -1;
    }
    reader->SetValue(BX_READER_REQUEST_TYPE, u"HEAD");
    const int64_t size = reader->IsOpen() ? reader->GetContentLength() : -1;
    BXString status;
    BXDllStringRef statusRef(status);
    reader->GetValue(BX_READER_STATUS_CODE, &statusRef);
    BXLog(BXLogId::DownloadRemoteSize, address, size, status);
    // Any negative size from the reader is reported as -1.
    return size >= 0 ? size : -1;
}
