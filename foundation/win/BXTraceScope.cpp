/*
 * Logs a Start line when a named scope opens, text lines through Write, and at close a Finish line
 * with the elapsed milliseconds and the result when one was set, then flushes the log; a disabled
 * scope writes nothing at open or close.
 */
#include "BXTraceScope.h"

#include "BXLog.h"
#include "BXWindows.h"

BXTraceScope::BXTraceScope(const BXChar* name, bool enabled)
    : m_name(name), m_enabled(enabled), m_startTick(::GetTickCount())
{
    if (m_enabled)
        BXLogFrom(m_name.GetString(), BXLogId::TraceStart, BXString(u"Start"));
}

BXTraceScope::~BXTraceScope()
{
    if (!m_enabled)
        return;
    const int32_t elapsed = int32_t(::GetTickCount() - m_startTick);
    if (m_result == kNoResult)
        BXLogFrom(m_name.GetString(), BXLogId::TraceFinish, BXString::Formatted(u"Finish (%d ms)", elapsed));
    else
        BXLogFrom(m_name.GetString(), BXLogId::TraceFinishResult,
                  BXString::Formatted(u"Finish (result: %d) (%d ms)", m_result, elapsed));
    // A phase ends here: a crash later loses at most the next phase's lines.
    BXLogFlush();
}

void BXTraceScope::Write(const BXString& text) const
{
    BXLogFrom(m_name.GetString(), BXLogId::TraceText, text);
}
