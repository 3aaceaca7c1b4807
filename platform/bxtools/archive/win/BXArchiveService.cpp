/*
 * Expands zip archives into a folder and gzip files into one target file, over
 * BXFileArchiveSource, BXFileArchiveSink and the portable readers. ExpandZip has BXZipReader read
 * the entry list and resolves every name through BXZipEntryPath before creating anything. It then
 * creates folders and files in entry order, expanding each file into a fresh sink. ExpandGzip
 * streams the source through BXGzipReader into the target via a byte-counting sink. On failure the
 * call logs, fills error and deletes the file being written; files written earlier stay.
 */
#include "BXArchiveService.h"

#include "BXArchiveFiles.h"
#include "BXGzipReader.h"
#include "BXLog.h"
#include "BXZipEntryPath.h"
#include "BXZipReader.h"

#include <vector>

namespace {

BXString JoinBelow(const BXString& folder, const BXString& relative)
{
    BXString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != u'\\' && path[path.GetLength() - 1] != u'/')
        path += u'\\';
    path += relative;
    return path;
}

// Copies text into error only when the caller passed one, and always returns false so a failure
// path can end with return Fail(...).
bool Fail(BXDllString* error, const BXString& text)
{
    if (error != nullptr)
        error->SetString(text.GetString(), text.GetLength());
    return false;
}

} // namespace

bool BXArchiveService::ExpandZip(const BXChar* archive, const BXChar* folder, bool keepFolders, BXDllString* error)
{
    // A null archive or folder is taken as an empty path; an empty folder is refused just below.
    const BXString archivePath = archive != nullptr ? archive : u"";
    const BXString folderPath = folder != nullptr ? folder : u"";
    BXLogTo(m_log, BXLogId::ArchiveZipExpanding, archivePath, folderPath, keepFolders ? u"folders kept" : u"flattened");
    BXString reason;
    // Every failure except a refused entry name goes through here, so it is logged as
    // ArchiveZipFailed with the same text the caller receives.
    auto failed = [&](const BXString& text) {
        BXLogTo(m_log, BXLogId::ArchiveZipFailed, archivePath, text);
        return Fail(error, text);
    };
    if (folderPath.IsEmpty())
        return failed(u"no destination folder");

    BXFileArchiveSource source;
    uint32_t lastError = 0;
    if (!source.Open(archivePath, &lastError))
        return failed(BXString::Formatted(u"cannot open the archive (error %u)", lastError));
    // Archives the reader refuses (damaged, encrypted or ZIP64, as the tests show) fail here,
    // before the destination folder is created.
    BXZipReader reader(source);
    if (!reader.Open(&reason))
        return failed(reason);

    // Every name is judged before the first byte is written.
    const std::vector<BXZipReader::Entry>& entries = reader.GetEntries();
    // kinds and targets run parallel to entries; Resolve fills targets[i] with the path below the
    // destination folder.
    std::vector<BXZipEntryPath::Result> kinds(entries.size());
    std::vector<BXString> targets(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        kinds[i] = BXZipEntryPath::Resolve(entries[i].name, keepFolders, &targets[i]);
        // One refused name ends the call before any folder or file exists, even for entries listed
        // before it; it is logged as ArchiveEntryRefused, not ArchiveZipFailed.
        if (kinds[i] == BXZipEntryPath::Result::Refused) {
            BXLogTo(m_log, BXLogId::ArchiveEntryRefused, entries[i].name, archivePath);
            return Fail(error, BXString::Formatted(u"entry \"%s\" would land outside the folder or is not a valid "
                                                   u"file name",
                                                   entries[i].name));
        }
    }

    // The destination and its missing parents are created only once every name has passed.
    if (!BXEnsureArchiveFolder(folderPath))
        return failed(
            BXString::Formatted(u"cannot create the folder %s (error %u)", folderPath, uint32_t(::GetLastError())));
    int64_t files = 0;
    int64_t folders = 0;
    int64_t bytes = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A Skipped entry yields nothing on disk, neither file nor folder.
        if (kinds[i] == BXZipEntryPath::Result::Skipped)
            continue;
        const BXString target = JoinBelow(folderPath, targets[i]);
        if (kinds[i] == BXZipEntryPath::Result::Folder) {
            if (!BXEnsureArchiveFolder(target))
                return failed(
                    BXString::Formatted(u"cannot create the folder %s (error %u)", target, uint32_t(::GetLastError())));
            ++folders;
            continue;
        }
        // With folders kept, the file's parent is created first, because sub/deep/a.txt may arrive
        // with no sub/deep/ entry; flattened targets land directly in the destination, which
        // already exists.
        const int32_t slash = target.ReverseFind(u'\\');
        if (keepFolders && slash > 0 && !BXEnsureArchiveFolder(target.Left(slash)))
            return failed(BXString::Formatted(u"cannot create the folder %s (error %u)", target.Left(slash),
                                              uint32_t(::GetLastError())));
        // Create replaces an existing file, so a file already there, or an earlier entry with the
        // same target, is overwritten.
        BXFileArchiveSink sink;
        if (!sink.Create(target, &lastError))
            return failed(BXString::Formatted(u"cannot create %s (error %u)", target, lastError));
        // The handle is closed before the partial file is deleted; files expanded before this
        // entry stay in place.
        if (!reader.Expand(entries[i], sink, &reason)) {
            sink.Close();
            ::DeleteFileW(BXWide(target));
            return failed(reason);
        }
        ++files;
        // Adds the entry's size as the reader recorded it, used only for the closing log.
        bytes += entries[i].size;
    }
    BXLogTo(m_log, BXLogId::ArchiveZipExpanded, archivePath, files, folders, bytes);
    return true;
}

bool BXArchiveService::ExpandGzip(const BXChar* source, const BXChar* target, BXDllString* error)
{
    const BXString sourcePath = source != nullptr ? source : u"";
    const BXString targetPath = target != nullptr ? target : u"";
    BXFileArchiveSource input;
    uint32_t lastError = 0;
    // A source that cannot be opened fails before the target is touched, so an existing target
    // keeps its content.
    if (!input.Open(sourcePath, &lastError)) {
        const BXString reason = BXString::Formatted(u"cannot open the gzip file (error %u)", lastError);
        BXLogTo(m_log, BXLogId::ArchiveGzipFailed, sourcePath, targetPath, reason);
        return Fail(error, reason);
    }

    // Counts what reached the target, for the log.
    class CountingSink final : public BXArchiveSink {
    public:
        explicit CountingSink(BXFileArchiveSink& file) : m_file(file) {}
        // m_count grows before the forwarded write, so a write that fails is still counted.
        bool Write(const void* data, size_t count) override
        {
            m_count += int64_t(count);
            return m_file.Write(data, count);
        }
        int64_t m_count = 0;

    private:
        BXFileArchiveSink& m_file;
    };

    BXFileArchiveSink output;
    BXString reason;
    // When Create fails, reason is set and control falls through to the shared failure log below.
    if (!output.Create(targetPath, &lastError)) {
        reason = BXString::Formatted(u"cannot create the target (error %u)", lastError);
    } else {
        CountingSink counter(output);
        // A failed expansion leaves a partial target, so it is closed and deleted; afterwards no
        // target exists, even where a file was there before.
        if (BXGzipReader::Expand(input, counter, &reason)) {
            BXLogTo(m_log, BXLogId::ArchiveGzipExpanded, sourcePath, targetPath, counter.m_count);
            return true;
        }
        output.Close();
        ::DeleteFileW(BXWide(targetPath));
    }
    BXLogTo(m_log, BXLogId::ArchiveGzipFailed, sourcePath, targetPath, reason);
    return Fail(error, reason);
}
