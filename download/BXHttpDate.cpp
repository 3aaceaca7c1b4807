/*
 * Formats a calendar time as an IMF-fixdate, and parses that form, the two-digit-year form and the
 * asctime form into BXHttpTime. Parsing refuses any character above 0x7e, converts the text to
 * UTF-8, and tries the forms in turn with sscanf; a form matches only if %n reaches the end of the
 * text. Zone, month name, clock, year and day range are then checked together, and the output is
 * written only if all pass. Both directions share the day and month tables and the calendar
 * helpers.
 */
#include "BXHttpDate.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1-12. February has 29 days in a leap year, so 2024 gives 29 and 2023 gives 28.
    return month == 2 && IsLeap(year) ? 29 : kLengths[month - 1];
}

// 0 = Sunday (Sakamoto's method).
int Weekday(int year, int month, int day)
{
    // For 6 Nov 1994: 1994 + 498 - 19 + 4 + kOffsets[10] (2) + 6 = 2485, and 2485 % 7 = 0, which
    // is Sunday.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

int MonthFromName(const std::string& name)
{
    for (int i = 0; i < 12; ++i) {
        if (name == kMonths[i]) {
            return i + 1;
        }
    }
    return 0;
}

bool ReadClock(const std::string& text, BXHttpTime& time)
{
    // Requires exactly "hh:mm:ss", so "08:49" fails the length check.
    return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
           std::sscanf(text.c_str(), "%2d:%2d:%2d", &time.hour, &time.minute, &time.second) == 3;
}

} // namespace

BXString FormatHttpDate(const BXHttpTime& time)
{
    // A four-digit year yields 29 characters, well within the buffer.
    char text[40];
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kDays[Weekday(time.year, time.month, time.day)], time.day, kMonths[time.month - 1], time.year,
                  time.hour, time.minute, time.second);
    return BXString::FromUtf8(text);
}

bool ParseHttpDate(const BXString& text, BXHttpTime& time)
{
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        // Refusing anything above 0x7e means the UTF-8 text has one byte per character, so the
        // sscanf widths and the length comparisons count characters.
        if (text[i] > 0x7e) {
            return false;
        }
    }
    const BXTextHolder<char> utf8 = text.ToUtf8();
    const std::string value(utf8.Get(), size_t(utf8.GetLength()));
    BXHttpTime parsed;
    char weekday[16] = {};
    char month[4] = {};
    char clock[9] = {};
    char zone[4] = {};
    int consumed = 0;
    // %n stores how many characters were consumed. Comparing that count with the full size refuses
    // trailing text such as " trailing".
    if (std::sscanf(value.c_str(), "%3s, %2d %3s %4d %8s %3s%n", weekday, &parsed.day, month, &parsed.year, clock, zone,
                    &consumed) == 6 &&
        size_t(consumed) == value.size()) {
        // IMF-fixdate
    } else if (std::sscanf(value.c_str(), "%15[A-Za-z], %2d-%3s-%2d %8s %3s%n", weekday, &parsed.day, month,
                           &parsed.year, clock, zone, &consumed) == 6 &&
               size_t(consumed) == value.size()) {
        // The two-digit year form: read as the nearest century, as receivers must.
        parsed.year += parsed.year < 70 ? 2000 : 1900;
    } else if (std::sscanf(value.c_str(), "%3s %3s %2d %8s %4d%n", weekday, month, &parsed.day, clock, &parsed.year,
                           &consumed) == 5 &&
               size_t(consumed) == value.size()) {
        // The asctime form has no zone field, so it is treated as GMT to pass the zone check.
        std::strcpy(zone, "GMT");
    } else {
        return false;
    }
    parsed.month = MonthFromName(month);
    // "Fri, 29 Feb 2023" fails here because 2023 has 28 February days. A second of 60 is allowed,
    // and the weekday name is never checked against the date.
    if (std::strcmp(zone, "GMT") != 0 || parsed.month == 0 || !ReadClock(clock, parsed) || parsed.year < 1601 ||
        parsed.day < 1 || parsed.day > DaysInMonth(parsed.year, parsed.month) || parsed.hour > 23 ||
        parsed.minute > 59 || parsed.second > 60) {
        return false;
    }
    time = parsed;
    return true;
}
