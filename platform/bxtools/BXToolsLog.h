// The log service: appends plain-text lines (time, thread, level, source,
// text) to "%TEMP%\Install Wizard.log". The file stays open and lines are
// buffered; they reach the file on Flush (phase ends, before another program
// starts), when the buffer passes kFlushBytes, and on Close. Other processes
// may read the file meanwhile. Thread-safe.
#pragma once

#include "BXHandle.h"
#include "IBXTools.h"

#include <mutex>
#include <string>

class BXToolsLog final : public IBXLog {
public:
    static constexpr const BXChar* kLogFileName = u"Install Wizard.log";
    static constexpr size_t kFlushBytes = 16 * 1024;

    // An empty path means the default file in the temporary folder.
    explicit BXToolsLog(const BXString& path = BXString());
    ~BXToolsLog();
    BXToolsLog(const BXToolsLog&) = delete;
    BXToolsLog& operator=(const BXToolsLog&) = delete;

    void Write(int32_t level, const BXChar* source, const BXChar* text) override;
    void GetLogPath(BXDllString* path) override;
    void WriteMessage(int32_t level, const BXChar* source, int32_t id, const BXChar* text) override;
    void Flush() override;
    // Flushes and closes the file; a later line opens it again.
    void Close();

    const BXString& Path() const { return m_path; }
    static BXString DefaultPath();

private:
    void FlushLocked();

    std::mutex m_lock;
    BXString m_path;
    BXHandle m_file;
    std::string m_pending;
};
