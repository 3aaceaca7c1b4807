/*
 * Formats each entry as one UTF-8 line and appends it to a buffer under a mutex. The buffer goes
 * to the file when Flush or Close is called, or when it reaches kFlushBytes. The file is opened
 * lazily at the first write-out, for appending, with read, write and delete sharing. Close writes
 * the buffer out and releases the handle; the next write-out opens the file again.
 */
#include "BXToolsLog.h"

// An empty path selects the file in the temporary folder.
BXToolsLog::BXToolsLog(const BXString& path) : m_path(path.IsEmpty() ? DefaultPath() : path) {}

BXToolsLog::~BXToolsLog()
{
    Close();
}

BXString BXToolsLog::DefaultPath()
{
    // GetTempPathW returns the length without the terminator, and the path it gives ends with a
    // backslash.
    wchar_t folder[MAX_PATH + 2] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    BXString path(BXFromWide(folder), int32_t(length));
    path.AppendPath(kLogFileName);
    return path;
}

void BXToolsLog::Write(int32_t level, const BXChar* source, const BXChar* text)
{
    WriteMessage(level, source, 0, text);
}

void BXToolsLog::Flush()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    FlushLocked();
}

void BXToolsLog::Close()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    FlushLocked();
    m_file.Reset();
}

void BXToolsLog::FlushLocked()
{
    if (m_pending.empty())
        return;
    // FILE_APPEND_DATA puts every write at the current end of the file. OPEN_ALWAYS creates the
    // file when it does not exist.
    if (!m_file.IsValid())
        m_file.Reset(::CreateFileW(m_path.W(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Without a file the lines are dropped: the log must never stop the work.
    if (m_file.IsValid()) {
        DWORD written = 0;
        ::WriteFile(m_file.Get(), m_pending.data(), DWORD(m_pending.size()), &written, nullptr);
    }
    // The buffer is emptied even when the file could not be opened or the write fell short, so it
    // never grows without bound.
    m_pending.clear();
}

void BXToolsLog::WriteMessage(int32_t level, const BXChar* source, int32_t id, const BXChar* text)
{
    // A level outside 0 to 3 is logged as info.
    static constexpr const BXChar* kLevels[] = {u"trace", u"info", u"warning", u"error"};
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // The whole line is formatted before the lock is taken; the lock covers only the append, which
    // keeps lines from different threads whole.
    BXString line =
        BXString::Formatted(u"%04d-%02d-%02d %02d:%02d:%02d.%03d [%d] %s %s: ", now.wYear, now.wMonth, now.wDay,
                            now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, ::GetCurrentThreadId(),
                            kLevels[level >= 0 && level <= 3 ? level : 1], source != nullptr ? source : u"");
    // One entry, one line: line breaks inside the text are shown escaped.
    BXString body(text != nullptr ? text : u"");
    body.Replace(u"\r", u"\\r");
    body.Replace(u"\n", u"\\n");
    if (id != 0)
        line.AppendFormat(u"#%d ", id);
    line.Append(body);
    line.Append(u"\r\n");
    const BXTextHolder<char> utf8 = line.ToUtf8();

    const std::lock_guard<std::mutex> guard(m_lock);
    m_pending.append(utf8.Get(), size_t(utf8.GetLength()));
    // The size is checked after the append, so a line is written as a whole.
    if (m_pending.size() >= kFlushBytes)
        FlushLocked();
}

void BXToolsLog::GetLogPath(BXDllString* path)
{
    // Copies the path into the caller's string; a null pointer is ignored.
    if (path != nullptr)
        path->SetString(m_path.GetString(), m_path.GetLength());
}
