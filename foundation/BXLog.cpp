/*
 * Builds the log message table from BX_LOG_MESSAGES at compile time, sorted by number, and finds
 * an entry by binary search. The write functions fetch the tools log service and drop the line
 * when the service or the table entry is missing.
 */
#include "BXLog.h"

#include <algorithm>
#include <array>

namespace {

// Each name is the stringized macro argument with the u prefix pasted on, e.g. u"TraceStart".
constexpr BXLogMessage kMessages[] = {
#define BX_LOG_ENTRY(name, number, level, source, text) {BXLogId::name, BXLogLevel::level, u## #name, source, text},
    BX_LOG_MESSAGES(BX_LOG_ENTRY)
#undef BX_LOG_ENTRY
};

// Sorted by number at compile time, so a line's look-up is a binary search.
constexpr auto kByNumber = [] {
    std::array<BXLogMessage, std::size(kMessages)> sorted{};
    std::copy(std::begin(kMessages), std::end(kMessages), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const BXLogMessage& a, const BXLogMessage& b) { return a.id < b.id; });
    return sorted;
}();

constexpr bool NumbersAreUnique()
{
    for (size_t i = 1; i < kByNumber.size(); ++i)
        if (kByNumber[i - 1].id == kByNumber[i].id)
            return false;
    return true;
}
// With a duplicate number, lower_bound would always find the first of the pair and the second
// could never be looked up, so the build stops instead.
static_assert(NumbersAreUnique(), "two log messages share a number");

} // namespace

const BXLogMessage* BXFindLogMessage(BXLogId id)
{
    const auto found = std::lower_bound(std::begin(kByNumber), std::end(kByNumber), id,
                                        [](const BXLogMessage& message, BXLogId key) { return message.id < key; });
    // lower_bound gives the first entry not below id, and it is the answer only when its number is
    // equal; a number missing from the table gives null.
    return found != std::end(kByNumber) && found->id == id ? found : nullptr;
}

void BXLogFrom(const BXChar* source, BXLogId id, const BXString& text)
{
    IBXLog* log = BXGetToolsService(&IBXToolsDLL::GetLog);
    // The search is skipped when no log service is loaded.
    const BXLogMessage* message = log != nullptr ? BXFindLogMessage(id) : nullptr;
    if (message != nullptr)
        BXLogWrite(log, *message, source, text);
}

void BXLogFlush()
{
    if (IBXLog* log = BXGetToolsService(&IBXToolsDLL::GetLog))
        log->Flush();
}
