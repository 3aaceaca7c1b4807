// Type-ahead search of the report control: typed characters build a text that
// selects the next item whose text matches it, until the typing rests for
// kIdleLimitMs. The caller runs control timer kTimerId every kTickMs while
// IsRunning and calls Tick on each. Pure; UI thread.
#pragma once

#include "BXReportCtrlData.h"

class BXReportCtrlTypeAhead {
public:
    static constexpr uint32_t kTimerId = 3004;
    static constexpr int32_t kTickMs = 50;
    static constexpr int32_t kIdleLimitMs = 1250;

    bool IsRunning() const { return m_idleMs >= 0; }
    const BXString& GetText() const { return m_text; }
    // -1 when no type-ahead runs.
    int32_t GetIdleTime() const { return m_idleMs; }

    // Adds the character and selects the match (the only selection, focused,
    // scrolled into view). Answers the match or null; the type-ahead runs on
    // either way, with its idle time back at 0.
    BXReportCtrlItem* Type(BXReportCtrlData& data, BXChar character);
    // One timer tick; true when the type-ahead has just ended (stop the timer).
    bool Tick();
    void Stop();

    // The item the text selects, searching from the focused item as Type does.
    static BXReportCtrlItem* FindMatch(BXReportCtrlData& data, const BXString& text);
    // Whether an item's text matches what was typed: the tools component's
    // rule when it is loaded, otherwise a case-insensitive prefix.
    static bool Matches(const BXString& itemText, const BXString& typed);

private:
    BXString m_text;
    int32_t m_idleMs = -1;
};
