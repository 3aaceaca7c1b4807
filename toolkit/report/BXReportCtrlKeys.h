// The keys of the report control that only move the focus, the selection,
// expansion and checks (Enter and typed characters are the control's own).
// Ctrl and Shift are read by the caller at the time of the key. Pure; UI thread.
#pragma once

#include "BXReportCtrlData.h"

enum class BXReportKey {
    Space,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
};

class BXReportCtrlKeys {
public:
    // pageRows: how many rows the view shows (at least 1 is used). True when the key was used.
    static bool HandleKey(BXReportCtrlData& data, BXReportKey key, bool ctrl, bool shift, int32_t pageRows);

private:
    static bool MoveTo(BXReportCtrlData& data, BXReportCtrlItem* target, bool ctrl, bool shift);
};
