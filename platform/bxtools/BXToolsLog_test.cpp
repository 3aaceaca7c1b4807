/*
 * Tests the log through the file as another process sees it: ReadShared opens it while the log
 * still holds it. The tests check that lines arrive on Flush, at the end of a trace scope and when
 * the buffer fills. They also check that lines from several threads are never split, and that
 * Close and component unload release the file.
 */
#include "BXToolsLog.h"

#include "BXToolsDLL.h"
#include "BXNullTools.h"
#include "BXScopedTempFolder.h"
#include "BXTraceScope.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class LogOnlyTools final : public BXNullTools {
public:
    // Installs itself as the global tools object for its lifetime, so code such as BXTraceScope
    // reaches this log.
    explicit LogOnlyTools(IBXLog* log) : m_log(log) { BXSetTools(this); }
    ~LogOnlyTools() { BXSetTools(nullptr); }
    IBXLog* GetLog() override { return m_log; }

private:
    IBXLog* m_log;
};

BXString LogPath(const BXScopedTempFolder& temp)
{
    return BXString(BXFromWide((temp.Path() / "run.log").wstring().c_str()));
}

// Opens the file as another process would while the log holds it.
std::string ReadShared(const BXString& path)
{
    // The share mode must allow the write access the log already holds, or the open fails with a
    // sharing violation.
    BXHandle file(::CreateFileW(path.W(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return "<cannot open: " + std::to_string(::GetLastError()) + ">";
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    return text;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Counts occurrences that do not overlap; the search resumes after each match.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(BXToolsLog, LinesReachTheFileOnFlushWhileOthersMayRead)
{
    BXScopedTempFolder temp;
    BXToolsLog log(LogPath(temp));
    log.Write(IBXLog::kInfo, u"Test", u"first line");
    log.WriteMessage(IBXLog::kError, u"Test", 2001, u"second\r\nline");
    log.Flush();

    const std::string text = ReadShared(log.Path());
    EXPECT_NE(text.find(" info Test: first line\r\n"), std::string::npos) << text;
    // The error level, the id as "#2001 " and the escaped line break all land on one line.
    EXPECT_NE(text.find(" error Test: #2001 second\\r\\nline\r\n"), std::string::npos) << text;

    log.Write(IBXLog::kInfo, u"Test", u"third line");
    log.Flush();
    const std::string more = ReadShared(log.Path());
    // A later Flush appends only new lines; the earlier ones were removed from the buffer.
    EXPECT_EQ(Count(more, "first line"), 1u) << more;
    EXPECT_EQ(Count(more, "third line"), 1u) << more;
}

TEST(BXToolsLog, TheEndOfATraceScopeFlushes)
{
    BXScopedTempFolder temp;
    BXToolsLog log(LogPath(temp));
    LogOnlyTools tools(&log);
    {
        BXTraceScope scope(u"Phase");
        scope.Trace(u"inside %d", 42);
    }
    // No Flush is called here; the file already holds the lines because the scope's end wrote them
    // out.
    const std::string text = ReadShared(log.Path());
    EXPECT_NE(text.find("Phase: #"), std::string::npos) << text;
    EXPECT_NE(text.find("inside 42"), std::string::npos) << text;
    EXPECT_NE(text.find("Finish ("), std::string::npos) << text;
}

TEST(BXToolsLog, AFullBufferIsWrittenWithoutAFlush)
{
    BXScopedTempFolder temp;
    BXToolsLog log(LogPath(temp));
    // With the time, thread and source prefix each line is over 200 bytes, so twice kFlushBytes of
    // text passes the threshold at least once.
    const BXString line(std::u16string(200, u'x').c_str());
    size_t written = 0;
    while (written < 2 * BXToolsLog::kFlushBytes) {
        log.Write(IBXLog::kInfo, u"Bulk", line.GetString());
        written += 200;
    }
    // Read without a Flush, so only threshold write-outs can have reached the file.
    const std::string text = ReadShared(log.Path());
    EXPECT_GE(text.size(), BXToolsLog::kFlushBytes);
}

TEST(BXToolsLog, LinesFromManyThreadsStayWhole)
{
    BXScopedTempFolder temp;
    BXToolsLog log(LogPath(temp));
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i) {
                const BXString text = BXString::Formatted(u"worker %d line %d end", t, i);
                log.Write(IBXLog::kInfo, u"Threads", text.GetString());
                // Flushes in the middle of the writing so that write-outs race with appends from
                // the other threads.
                if (i % 97 == 0)
                    log.Flush();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    log.Flush();

    const std::string text = ReadShared(log.Path());
    // Every line ends in "\r\n" exactly once, and each one is complete up to " end".
    EXPECT_EQ(Count(text, "\r\n"), size_t(kThreads * kLines));
    EXPECT_EQ(Count(text, " end\r\n"), size_t(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(Count(text, "worker " + std::to_string(t) + " line 499 end"), 1u);
}

TEST(BXToolsLog, CloseWritesTheRestAndReleasesTheFile)
{
    BXScopedTempFolder temp;
    BXToolsLog log(LogPath(temp));
    log.Write(IBXLog::kInfo, u"Test", u"last words");
    log.Close();

    // Nobody holds the file any more: an exclusive open succeeds.
    BXHandle exclusive(
        ::CreateFileW(log.Path().W(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // An exclusive open succeeds only if the log no longer holds the file.
    EXPECT_TRUE(exclusive.IsValid()) << ::GetLastError();
    exclusive.Reset();
    EXPECT_NE(ReadShared(log.Path()).find("last words"), std::string::npos);

    // A line after Close opens the file again and appends.
    log.Write(IBXLog::kInfo, u"Test", u"after close");
    log.Flush();
    const std::string text = ReadShared(log.Path());
    EXPECT_NE(text.find("last words"), std::string::npos);
    EXPECT_NE(text.find("after close"), std::string::npos);
}

TEST(BXToolsLog, TheComponentReleasesItsLogFileOnUnload)
{
    BXToolsDLL tools;
    BXString file;
    BXDllStringRef path(file);
    tools.GetLog()->GetLogPath(&path);
    tools.GetLog()->Write(IBXLog::kInfo, u"Test", u"before unload");
    // PreUnload must release the file, as the exclusive open below checks.
    tools.PreUnload();

    BXHandle exclusive(::CreateFileW(file.W(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(exclusive.IsValid()) << ::GetLastError();
    exclusive.Reset();
    EXPECT_NE(ReadShared(file).find("before unload"), std::string::npos);
}

} // namespace
