// Loads one file from an address ("://": through the reader library) or a
// local path into a target file, reading 4 KB at a time and pumping the
// thread's messages between reads, so it belongs to a thread with a message
// queue (the user-interface thread). A load succeeds only when every byte the
// source announced was received and written; a failed or cancelled load
// deletes what it wrote (except in kModeContinueKeepPartial) and leaves a
// user-readable text in GetError().
#pragma once

#include "BXString.h"
#include "ICancelHelperCallback.h"
#include "IFileLoaderProgressCallback.h"

#include <cstdint>

class IBXReader;

class CFileLoader {
public:
    enum Mode : int32_t {
        kModePlain = 0,              // an existing target is replaced
        kModeUnusedName = 1,         // the target gets an unused name first
        kModeContinue = 2,           // an existing partial target is continued
        kModeConditional = 3,        // "If-Modified-Since"; 304 keeps the target
        kModeContinueKeepPartial = 4 // as 2, and a failed load keeps the partial file
    };
    // Redirections followed before a load gives up (the loader follows them itself).
    static constexpr int32_t kMaxRedirects = 10;
    static constexpr int32_t kReadSize = 4096;

    void SetProgressCallback(IFileLoaderProgressCallback* callback) { m_progress = callback; }
    void SetCancelCallback(ICancelHelperCallback* callback) { m_cancel = callback; }
    // The body is posted with "Content-Type: text/xml".
    void SetPostXml(const BXString& xml) { m_postXml = xml; }
    // Extra request header lines, "\r\n" between them.
    void SetHeaderLines(const BXString& lines) { m_headerLines = lines; }
    // A response without a content length fails (setup programs must be whole).
    void SetRequireContentLength(bool require) { m_requireLength = require; }
    // Pumping before each read is what lets a cancel arrive; tests and the
    // benchmark may switch it off.
    void SetPumpMessages(bool pump) { m_pump = pump; }
    // When set, a target outside this folder is refused before anything is written.
    void SetTargetFolder(const BXString& folder) { m_targetFolder = folder; }

    // target may change (kModeUnusedName). True when the target holds the whole resource.
    bool Load(const BXString& source, BXString& target, int32_t mode);

    // Results of the last load.
    const BXString& GetError() const { return m_error; }
    int32_t GetStatusCode() const { return m_statusCode; }
    const BXString& GetAllHeaders() const { return m_allHeaders; }
    bool WasCancelled() const { return m_cancelled; }
    // Bytes written by the last load (0 when the target was already complete or current).
    int64_t GetBytesWritten() const { return m_bytesWritten; }

private:
    bool LoadInternet(const BXString& source, const BXString& target, int32_t mode);
    bool LoadLocal(const BXString& source, const BXString& target);
    bool CancelRequested();
    void ReportProgress(const BXString& verb, const BXString& name, int64_t done, int64_t total, int& lastPercent);
    bool ExpandGzipTarget(const BXString& source, const BXString& target);
    void FailInternet(const BXString& source);

    IFileLoaderProgressCallback* m_progress = nullptr;
    ICancelHelperCallback* m_cancel = nullptr;
    BXString m_postXml;
    BXString m_headerLines;
    BXString m_targetFolder;
    bool m_requireLength = false;
    bool m_pump = true;

    BXString m_error;
    int32_t m_statusCode = 0;
    BXString m_allHeaders;
    bool m_cancelled = false;
    int64_t m_bytesWritten = 0;
};
