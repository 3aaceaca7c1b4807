// HTTP dates (the IMF-fixdate form, "Sun, 06 Nov 1994 08:49:37 GMT") to and
// from a calendar time in UTC. Parsing also takes the two obsolete forms
// servers still send; anything else is refused.
#pragma once

#include "BXString.h"

struct BXHttpTime {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

BXString FormatHttpDate(const BXHttpTime& time);
// False (time untouched) for a text that is not an HTTP date or names an impossible day.
bool ParseHttpDate(const BXString& text, BXHttpTime& time);
