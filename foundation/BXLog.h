// The one log path: every line the installer writes names an entry of the
// message table (BXLogMessages.h), whose wording, level and source are fixed
// there. Writes go to the tools component's log service; without one they are
// dropped. Safe from any thread.
#pragma once

#include "BXString.h"
#include "BXLogMessages.h"
#include "IBXTools.h"

#include <cstdint>

enum class BXLogLevel : int32_t {
    Trace = IBXLog::kTrace,
    Info = IBXLog::kInfo,
    Warning = IBXLog::kWarning,
    Error = IBXLog::kError,
};

enum class BXLogId : int32_t {
#define BX_LOG_ID(name, number, level, source, text) name = number,
    BX_LOG_MESSAGES(BX_LOG_ID)
#undef BX_LOG_ID
};

struct BXLogMessage {
    BXLogId id;
    BXLogLevel level;
    const BXChar* name;
    const BXChar* source;
    const BXChar* text;
};

// The table entry of id; null for a number that is not in the table.
const BXLogMessage* BXFindLogMessage(BXLogId id);

// Writes text under the entry's level and number, with the given source.
inline void BXLogWrite(IBXLog* log, const BXLogMessage& message, const BXChar* source, const BXString& text)
{
    log->WriteMessage(int32_t(message.level), source, int32_t(message.id), text.GetString());
}

// As BXLog, to the given log service (a component writing to its own log);
// nothing when log is null. Formats only when the line is written.
template <typename... Args> void BXLogTo(IBXLog* log, BXLogId id, const Args&... args)
{
    if (log == nullptr)
        return;
    if (const BXLogMessage* message = BXFindLogMessage(id))
        BXLogWrite(log, *message, message->source, BXString::Formatted(message->text, args...));
}

// Writes the entry's text with args, under the entry's level and source.
template <typename... Args> void BXLog(BXLogId id, const Args&... args)
{
    BXLogTo(BXGetToolsService(&IBXToolsDLL::GetLog), id, args...);
}

// As BXLog, under another source (a trace scope's name) than the table's.
void BXLogFrom(const BXChar* source, BXLogId id, const BXString& text);

// Puts buffered lines into the log file.
void BXLogFlush();
