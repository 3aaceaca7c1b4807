/*
 * Copies one resource into a target file, either over HTTP through the reader library or from a
 * local path. Load clears the previous results, checks the target against the confining folder,
 * reports the kind of source and hands over to LoadInternet or LoadLocal. Both read in kReadSize
 * blocks, calling CancelRequested before each read and ReportProgress after each write, and set
 * m_error from the text helpers on failure. LoadInternet also resumes with byte ranges, sends
 * conditional requests, follows redirections itself and expands gzip bodies in place once the
 * whole body has arrived.
 */
#include "CFileLoader.h"

#include "BXDownloadNames.h"
#include "BXExtendedFileName.h"
#include "BXFileChecks.h"
#include "BXFileHandle.h"
#include "BXFileSystem.h"
#include "BXFormatSize.h"
#include "BXGzipExpand.h"
#include "BXHttpDate.h"
#include "BXLog.h"
#include "BXMessagePump.h"
#include "BXRemoteFiles.h"
#include "CMessages.h"
#include "CReaderLibrary.h"

#include <cwchar>
#include <vector>

namespace {

// The reader fills the string through a BXDllStringRef wrapped around the local value.
BXString ReaderValue(IBXReader& reader, const BXChar* name)
{
    BXString value;
    BXDllStringRef reference(value);
    reader.GetValue(name, &reference);
    return value;
}

// The result has four parts: the translated lead-in with the source, the translated reason, then
// the path.
BXString FailedText(const BXString& source, const BXChar* reason, const BXString& path)
{
    return BXString::Formatted(u"%s \n%s\n%s\n%s.", Translate(u"Failed to download from"), source, Translate(reason),
                               path);
}

BXString InternetErrorText(const BXString& source)
{
    return BXString::Formatted(Translate(u"Failed to download from \n%s\nInternet error.").GetString(), source);
}

// The whole text must be a decimal number: "200" gives 200, while "20x" and an empty text give -1.
int64_t ToInt64(const BXString& text)
{
    if (text.IsEmpty()) {
        return -1;
    }
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.W(), &end, 10);
    return end != nullptr && *end == L'\0' ? value : -1;
}

// "bytes 100-199/200" names the first byte; -1 when the text says otherwise.
int64_t ContentRangeStart(const BXString& text)
{
    BXString rest = text;
    rest.Trim();
    if (rest.Left(6).CompareNoCase(u"bytes ") != 0) {
        return -1;
    }
    // In "bytes 100-199/200" the dash is at index 9, so Mid(6, 3) gives "100". A dash at or before
    // index 6, or no dash at all, gives -1.
    const int32_t dash = rest.Find(u'-');
    return dash > 6 ? ToInt64(rest.Mid(6, dash - 6)) : -1;
}

// 304 is not included here; it is handled after the loop as the answer to a conditional request.
bool IsRedirection(int32_t status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

BXString LastWriteHttpDate(const BXString& path)
{
    // When the attributes cannot be read, the empty result leaves the request unconditional.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    SYSTEMTIME utc{};
    if (!::GetFileAttributesExW(ToApiPath(path).W(), GetFileExInfoStandard, &data) ||
        !::FileTimeToSystemTime(&data.ftLastWriteTime, &utc)) {
        return BXString();
    }
    return FormatHttpDate({utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute, utc.wSecond});
}

bool SetLastWriteFromHttpDate(const BXString& path, const BXString& date)
{
    BXHttpTime time;
    if (!ParseHttpDate(date, time)) {
        return false;
    }
    SYSTEMTIME utc{};
    utc.wYear = WORD(time.year);
    utc.wMonth = WORD(time.month);
    utc.wDay = WORD(time.day);
    utc.wHour = WORD(time.hour);
    utc.wMinute = WORD(time.minute);
    // A leap second of 60 is clamped, because SYSTEMTIME accepts seconds only up to 59.
    utc.wSecond = WORD(time.second > 59 ? 59 : time.second);
    FILETIME fileTime{};
    BXFileHandle file;
    // Only FILE_WRITE_ATTRIBUTES access is needed to set the last-write time.
    return ::SystemTimeToFileTime(&utc, &fileTime) &&
           file.Open(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, OPEN_EXISTING) &&
           ::SetFileTime(file.Get(), nullptr, nullptr, &fileTime);
}

BXString FullPath(const BXString& path)
{
    // The first call returns the size needed, terminator included; if it fails, the path is kept
    // as given.
    const DWORD needed = ::GetFullPathNameW(path.W(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD length = ::GetFullPathNameW(path.W(), DWORD(buffer.size()), buffer.data(), nullptr);
    // Any length that does not fit the buffer falls back to the given path.
    return length > 0 && length < buffer.size() ? BXString(BXFromWide(buffer.data()), int32_t(length)) : path;
}

BXString DisplayName(const BXString& source)
{
    return SafeFileNameFromAddress(source, source);
}

} // namespace

// Pumping first lets a cancel posted to this thread reach the callback. Once set, m_cancelled
// stays true for the rest of the load.
bool CFileLoader::CancelRequested()
{
    if (m_pump) {
        BXPumpPendingMessages();
    }
    if (m_cancel != nullptr && m_cancel->IsCancelRequested()) {
        m_cancelled = true;
    }
    return m_cancelled;
}

void CFileLoader::ReportProgress(const BXString& verb, const BXString& name, int64_t done, int64_t total,
                                 int& lastPercent)
{
    if (m_progress == nullptr) {
        return;
    }
    // Unknown totals report every 64 KB, known ones at each whole percent.
    const int percent = total > 0 ? int(done * 100 / total) : int(done / 65536);
    // Example: 1500 of 3000 bytes gives 50; with an unknown total, 200000 bytes gives 3.
    // lastPercent starts at -1, so the first block is always reported.
    if (percent == lastPercent) {
        return;
    }
    lastPercent = percent;
    // sizes ends with the closing parenthesis that the outer format opens.
    BXString sizes = total > 0
                         ? BXString::Formatted(u"%s %s %s)", FormatSize(done), Translate(u"of"), FormatSize(total))
                         : BXString::Formatted(u"%s)", FormatSize(done));
    const BXString text = name.IsEmpty()
                              ? BXString::Formatted(u"%s  (%s", Translate(verb.GetString()), sizes)
                              : BXString::Formatted(u"%s '%s'  (%s", Translate(verb.GetString()), name, sizes);
    m_progress->OnFileLoaderProgress(text, done, total);
}

bool CFileLoader::Load(const BXString& source, BXString& target, int32_t mode)
{
    // Results of an earlier load are cleared, so the getters describe only this one.
    m_error.Empty();
    m_statusCode = 0;
    m_allHeaders.Empty();
    m_cancelled = false;
    m_bytesWritten = 0;

    // The name is made unused before the folder check, so the check sees the final path.
    if (mode == kModeUnusedName) {
        GetUnusedFileName(target);
    }
    const bool internet = BXIsAddress(source);
    BXLog(BXLogId::DownloadStart, source, target, mode);
    // Both paths are made absolute, and the folder gets a trailing backslash, before
    // IsInsideFolder compares them. A relative or dotted target is therefore judged by the full
    // path it resolves to.
    if (target.IsEmpty() ||
        (!m_targetFolder.IsEmpty() && !IsInsideFolder(FullPath(m_targetFolder) + u"\\", FullPath(target)))) {
        BXLog(BXLogId::DownloadTargetRefused, source, target, m_targetFolder);
        m_error = FailedText(source, u"Can not create file", target);
        return false;
    }
    if (m_progress != nullptr) {
        m_progress->OnFileLoaderStart(Translate(internet ? u"Internet resource" : u"Local resource"), source);
    }
    return internet ? LoadInternet(source, target, mode) : LoadLocal(source, target);
}

void CFileLoader::FailInternet(const BXString& source)
{
    m_error = InternetErrorText(source);
}

bool CFileLoader::LoadInternet(const BXString& source, const BXString& target, int32_t mode)
{
    const bool continuing = mode == kModeContinue || mode == kModeContinueKeepPartial;
    const int64_t existing = GetFileSize64(target);
    int64_t rangeStart = 0;
    BXString ifModifiedSince;
    if (continuing && existing > 0) {
        // GetFileSize64 here asks for the size of the address. Example: 500 bytes local and 2000
        // remote resumes from byte 500. 500 local and 300 remote restarts at 0. An unknown remote
        // size (-1) still resumes from 500. Equal sizes finish without a request and with no bytes
        // written.
        const int64_t remote = GetFileSize64(source);
        if (remote == existing) {
            BXLog(BXLogId::DownloadAlreadyComplete, source, target, existing);
            return true;
        }
        // A target larger than the source is another file: start again.
        rangeStart = remote >= 0 && existing > remote ? 0 : existing;
    } else if (mode == kModeConditional && existing > 0) {
        ifModifiedSince = LastWriteHttpDate(target);
    }

    // Gzip is always accepted, so the body may need expanding after the download.
    BXString headers = u"Accept-Encoding: gzip";
    if (!m_postXml.IsEmpty()) {
        headers += u"\r\nContent-Type: text/xml";
    }
    if (!m_headerLines.IsEmpty()) {
        headers += u"\r\n";
        headers += m_headerLines;
    }

    BXString address = source;
    BXReaderPtr reader;
    int32_t redirects = 0;
    for (;;) {
        reader = CReaderLibrary::CreateInternetReader(address);
        if (!reader) {
            BXLog(BXLogId::DownloadNoReader, address, CReaderLibrary::GetPath());
            m_error = BXString::Formatted(
                Translate(u"Failed to download from \n%s\nInternet reader not found.").GetString(), address);
            return false;
        }
        // Redirections are followed here rather than by the reader, so each hop is counted. Each
        // hop gets a fresh reader with the same headers, POST body, range and condition.
        reader->SetValue(BX_READER_FOLLOW_REDIRECTS, u"0");
        reader->SetValue(BX_READER_INFO_HEADERS, headers.GetString());
        if (!m_postXml.IsEmpty()) {
            reader->SetValue(BX_READER_REQUEST_TYPE, u"POST");
            reader->SetValue(BX_READER_POST_DATA, m_postXml.GetString());
        }
        if (rangeStart > 0) {
            reader->SetValue(BX_READER_RANGE_START, BXString::FromInt(rangeStart).GetString());
        }
        if (!ifModifiedSince.IsEmpty()) {
            reader->SetValue(BX_READER_IF_MODIFIED_SINCE, ifModifiedSince.GetString());
            reader->SetValue(BX_READER_USE_CACHE, u"1");
        }
        // A status that is not a number becomes -1.
        m_statusCode = int32_t(ToInt64(ReaderValue(*reader, BX_READER_STATUS_CODE)));
        const BXString location = ReaderValue(*reader, BX_READER_LOCATION);
        // A redirection status without a Location is treated as the final answer.
        if (!IsRedirection(m_statusCode) || location.IsEmpty()) {
            break;
        }
        // Because of the pre-increment, ten redirections are followed and the eleventh fails.
        if (++redirects > kMaxRedirects) {
            BXLog(BXLogId::DownloadRedirectLoop, source, kMaxRedirects);
            m_error = BXString::Formatted(
                Translate(u"Failed to download from \n%s\nToo many redirections.").GetString(), source);
            return false;
        }
        // The next address is built from the current address and the Location it returned.
        const BXString next = ResolveRedirect(address, location);
        BXLog(BXLogId::DownloadRedirected, address, m_statusCode, next);
        address = next;
    }
    // Headers are kept from the last response in the chain.
    m_allHeaders = ReaderValue(*reader, BX_READER_ALL_HEADERS);

    // 304 counts as success only when a condition was sent, and the target is left as it was.
    if (m_statusCode == 304 && !ifModifiedSince.IsEmpty()) {
        BXLog(BXLogId::DownloadCurrent, source, target, ifModifiedSince);
        return true;
    }
    if (!reader->IsOpen()) {
        const BXString code = ReaderValue(*reader, BX_READER_STATUS_CODE);
        const BXString text = ReaderValue(*reader, BX_READER_STATUS_TEXT);
        BXLog(BXLogId::DownloadRefused, address, code, text, ReaderValue(*reader, BX_READER_ERROR));
        // The message names the original source, while the log names the address that refused.
        m_error = BXString::Formatted(u"%s \n%s\n%s: %s %s", Translate(u"Failed to download from"), source,
                                      Translate(u"Server returned"), code, text);
        return false;
    }

    // For a 206 answer this length covers only the bytes still to come.
    const int64_t length = reader->GetContentLength();
    // Only a 206 answer appends. A 200 answer to a range request carries the whole body, which
    // replaces the file from its start.
    const bool append = rangeStart > 0 && m_statusCode == 206;
    // A 206 answer whose first byte differs from the one asked for would put data at the wrong
    // offset, so the load fails.
    if (append && ContentRangeStart(ReaderValue(*reader, BX_READER_CONTENT_RANGE)) != rangeStart) {
        BXLog(BXLogId::DownloadBadRange, address, ReaderValue(*reader, BX_READER_CONTENT_RANGE), rangeStart);
        reader->Close();
        FailInternet(source);
        return false;
    }
    // A continued target is left in place so a later load can resume it; otherwise the target is
    // deleted.
    if (m_requireLength && length <= 0) {
        reader->Close();
        if (!continuing) {
            RemoveFile(target);
        }
        BXLog(BXLogId::DownloadNoLength, address, target);
        FailInternet(source);
        return false;
    }

    BXFileHandle file;
    if (!file.Open(target, GENERIC_WRITE, FILE_SHARE_READ, append ? OPEN_EXISTING : CREATE_ALWAYS)) {
        const DWORD error = ::GetLastError();
        BXLog(BXLogId::DownloadWriteFailed, source, target, uint32_t(error));
        m_error = FailedText(source, u"Can not create file", target);
        return false;
    }
    LARGE_INTEGER offset{};
    offset.QuadPart = append ? rangeStart : 0;
    if (append) {
        BXLog(BXLogId::DownloadContinued, source, target, rangeStart);
    }
    // Setting the end of file at the start offset cuts off anything past the kept prefix; for a
    // new file both are at 0.
    if (!::SetFilePointerEx(file.Get(), offset, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.Get())) {
        BXLog(BXLogId::DownloadWriteFailed, source, target, uint32_t(::GetLastError()));
        file.Close();
        m_error = FailedText(source, u"Can not write file", target);
        if (!continuing) {
            RemoveFile(target);
        }
        return false;
    }

    const BXString name = DisplayName(address);
    // Progress counts the whole file: resuming at 500 with 1500 bytes to come shows a total of
    // 2000, with done starting from 500.
    const int64_t totalShown = length > 0 ? rangeStart * int64_t(append) + length : -1;
    int lastPercent = -1;
    std::vector<uint8_t> buffer(kReadSize);
    int64_t received = 0;
    bool readFailed = false;
    bool writeFailed = false;
    DWORD writeError = 0;
    // The cancel check runs before every read, so a cancel stops the loop between blocks.
    while (!CancelRequested()) {
        const int32_t count = reader->Read(buffer.data(), kReadSize);
        if (count < 0) {
            readFailed = true;
            break;
        }
        if (count == 0) {
            break;
        }
        if (!file.Write(buffer.data(), uint32_t(count))) {
            writeError = ::GetLastError();
            writeFailed = true;
            break;
        }
        received += count;
        ReportProgress(u"Downloading", name, (append ? rangeStart : 0) + received, totalShown, lastPercent);
    }
    // received counts body bytes as sent, which are the compressed bytes when the body is gzip.
    m_bytesWritten = received;
    // Closing flushes: a failure here is as much a lost write as one above.
    if (!writeFailed && !::FlushFileBuffers(file.Get())) {
        writeError = ::GetLastError();
        writeFailed = true;
    }
    file.Close();
    // These values are read before Close, while the reader still holds the response.
    const BXString encoding = ReaderValue(*reader, BX_READER_CONTENT_ENCODING);
    const BXString lastModified = ReaderValue(*reader, BX_READER_LAST_MODIFIED);
    const BXString readError = ReaderValue(*reader, BX_READER_ERROR);
    reader->Close();

    const bool keepPartial = mode == kModeContinueKeepPartial;
    // discard honours kModeContinueKeepPartial for cancel, write and short-read failures, but a
    // failed gzip expansion below always deletes the target.
    auto discard = [&] {
        if (!keepPartial) {
            RemoveFile(target);
        }
    };
    // Cancel is checked first, so a cancelled load is reported as cancelled even if the body also
    // ended short.
    if (m_cancelled) {
        discard();
        BXLog(BXLogId::DownloadCancelled, source, received, target, keepPartial ? u"kept" : u"deleted");
        m_error = Translate(u"Downloading of setup file was canceled.");
        return false;
    }
    if (writeFailed) {
        discard();
        BXLog(BXLogId::DownloadWriteFailed, source, target, uint32_t(writeError));
        m_error = FailedText(source, u"Can not write file", target);
        return false;
    }
    // A known length must match the bytes received exactly; an unknown length accepts any clean
    // end.
    if (readFailed || (length > 0 && received != length)) {
        discard();
        BXLog(BXLogId::DownloadShort, source, received, length, readError, target, keepPartial ? u"kept" : u"deleted");
        FailInternet(source);
        return false;
    }
    // Expansion comes after the length check because the length counts the compressed bytes.
    if (encoding.ContainsNoCase(u"gzip") && !ExpandGzipTarget(source, target)) {
        RemoveFile(target);
        FailInternet(source);
        return false;
    }
    // The file takes the server's Last-Modified date, so the next conditional load sends that
    // date. Failing to set it does not fail the load.
    if (mode == kModeConditional && !lastModified.IsEmpty()) {
        SetLastWriteFromHttpDate(target, lastModified);
    }
    BXLog(BXLogId::DownloadComplete, source, received, target, m_statusCode);
    return true;
}

bool CFileLoader::ExpandGzipTarget(const BXString& source, const BXString& target)
{
    BXString folder = target;
    folder.StripFileName();
    // The temporary file is made in the target's folder so that MoveFileExW, given no copy flag,
    // replaces the target by a rename on the same volume.
    const BXString temporary = GetTemporaryFileName(folder, u"File Loader Decompress", u"dat", true);
    const bool expanded = BXGzipExpandFile(target, temporary) &&
                          ::MoveFileExW(ToApiPath(temporary).W(), ToApiPath(target).W(), MOVEFILE_REPLACE_EXISTING);
    if (!expanded) {
        // A failed expansion or move leaves the compressed target as it was.
        RemoveFile(temporary);
    }
    BXLog(BXLogId::DownloadExpanded, source, target, expanded ? u"expanded" : u"not expanded");
    return expanded;
}

bool CFileLoader::LoadLocal(const BXString& source, const BXString& target)
{
    BXString path = source;
    // An extended file name is reduced to its plain path before opening.
    if (BXExtendedFileName::IsExtended(source)) {
        path = BXExtendedFileName(source).GetFileName();
    }
    BXFileHandle input;
    // FILE_SHARE_WRITE lets a source that is still open for writing elsewhere be read.
    if (!input.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)) {
        BXLog(BXLogId::DownloadRefused, path, u"", u"cannot open", BXString::FromUInt(::GetLastError()));
        m_error = FailedText(source, u"Can not open file", path);
        return false;
    }
    // -1 for an unknown size, which skips the completeness check below and reports progress every
    // 64 KB.
    const int64_t length = GetFileSize64(path);
    BXFileHandle output;
    if (!output.Open(target, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS)) {
        BXLog(BXLogId::DownloadWriteFailed, source, target, uint32_t(::GetLastError()));
        m_error = FailedText(source, u"Can not create file", target);
        return false;
    }
    const BXString name = DisplayName(path);
    std::vector<uint8_t> buffer(kReadSize);
    int64_t done = 0;
    int lastPercent = -1;
    bool failed = false;
    while (!CancelRequested()) {
        const int64_t count = input.Read(buffer.data(), kReadSize);
        // A count of 0 ends the file; only a negative count is a failure.
        if (count <= 0) {
            failed = count < 0;
            break;
        }
        if (!output.Write(buffer.data(), uint32_t(count))) {
            failed = true;
            break;
        }
        done += count;
        ReportProgress(u"Reading", name, done, length, lastPercent);
    }
    output.Close();
    m_bytesWritten = done;
    // No mode is passed here, so any failure or cancel deletes the target, whatever mode Load was
    // given.
    if (m_cancelled || failed || (length >= 0 && done != length)) {
        RemoveFile(target);
        BXLog(BXLogId::DownloadShort, source, done, length, BXString(), target, u"deleted");
        m_error = m_cancelled ? Translate(u"Downloading of setup file was canceled.")
                              : FailedText(source, u"Can not write file", target);
        return false;
    }
    // Status 0 marks a local copy in the log.
    BXLog(BXLogId::DownloadComplete, source, done, target, 0);
    return true;
}
