#include "BXLog.h"

namespace {

constexpr BXLogMessage kMessages[] = {
#define BX_LOG_ENTRY(name, number, level, source, text) {BXLogId::name, BXLogLevel::level, u## #name, source, text},
    BX_LOG_MESSAGES(BX_LOG_ENTRY)
#undef BX_LOG_ENTRY
};

constexpr bool NumbersAreUnique()
{
    for (size_t i = 0; i < std::size(kMessages); ++i)
        for (size_t j = i + 1; j < std::size(kMessages); ++j)
            if (kMessages[i].id == kMessages[j].id)
                return false;
    return true;
}
static_assert(NumbersAreUnique(), "two log messages share a number");

} // namespace

const BXLogMessage* BXFindLogMessage(BXLogId id)
{
    for (const BXLogMessage& message : kMessages)
        if (message.id == id)
            return &message;
    return nullptr;
}

void BXLogFormatted(BXLogId id, const BXString& text)
{
    const BXLogMessage* message = BXFindLogMessage(id);
    if (message != nullptr)
        BXLogFrom(message->source, id, text);
}

void BXLogFrom(const BXChar* source, BXLogId id, const BXString& text)
{
    const BXLogMessage* message = BXFindLogMessage(id);
    IBXLog* log = BXGetToolsService(&IBXToolsDLL::GetLog);
    if (message == nullptr || log == nullptr)
        return;
    log->WriteMessage(int32_t(message->level), source, int32_t(id), text.GetString());
}

void BXLogFlush()
{
    if (IBXLog* log = BXGetToolsService(&IBXToolsDLL::GetLog))
        log->Flush();
}
