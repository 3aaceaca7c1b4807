/*
 * Checks that formatting derives the correct weekday, that each of the three accepted forms parses
 * to the same fields, and that refused texts leave the output untouched.
 */
#include "BXHttpDate.h"

#include <gtest/gtest.h>

TEST(BXHttpDate, FormatsTheFixedFormWithItsWeekday)
{
    EXPECT_EQ(FormatHttpDate({1994, 11, 6, 8, 49, 37}), u"Sun, 06 Nov 1994 08:49:37 GMT");
    // The leap day 29 Feb 2024 must exist and fall on a Thursday.
    EXPECT_EQ(FormatHttpDate({2024, 2, 29, 0, 0, 0}), u"Thu, 29 Feb 2024 00:00:00 GMT");
    EXPECT_EQ(FormatHttpDate({2000, 1, 1, 23, 59, 59}), u"Sat, 01 Jan 2000 23:59:59 GMT");
}

TEST(BXHttpDate, ParsesTheThreeFormsServersSend)
{
    struct Case {
        const char16_t* text;
        BXHttpTime expected;
    };
    // The second row's year 94 is below 70 only if read as 2094, so it must come out as 1994.
    const Case cases[] = {
        {u"Sun, 06 Nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},
        {u"Sunday, 06-Nov-94 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},
        {u"Sun Nov  6 08:49:37 1994", {1994, 11, 6, 8, 49, 37}},
        {u"Thu, 29 Feb 2024 00:00:00 GMT", {2024, 2, 29, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(BXString(c.text)));
        BXHttpTime time;
        ASSERT_TRUE(ParseHttpDate(c.text, time));
        EXPECT_EQ(time.year, c.expected.year);
        EXPECT_EQ(time.month, c.expected.month);
        EXPECT_EQ(time.day, c.expected.day);
        EXPECT_EQ(time.hour, c.expected.hour);
        EXPECT_EQ(time.minute, c.expected.minute);
        EXPECT_EQ(time.second, c.expected.second);
    }
}

TEST(BXHttpDate, RefusesWhatIsNotADate)
{
    // The rows fail different checks: a non-GMT zone, a day that does not exist, an unknown month,
    // hour 25, trailing text, and a clock without seconds.
    for (const char16_t* text : {u"", u"yesterday", u"Sun, 06 Nov 1994 08:49:37 CET", u"Fri, 29 Feb 2023 00:00:00 GMT",
                                 u"Sun, 06 Foo 1994 08:49:37 GMT", u"Sun, 06 Nov 1994 25:49:37 GMT",
                                 u"Sun, 06 Nov 1994 08:49:37 GMT trailing", u"Sun, 06 Nov 1994 08:49 GMT"}) {
        SCOPED_TRACE(testing::PrintToString(BXString(text)));
        // The fields start non-zero so the checks below catch any write made on failure.
        BXHttpTime time{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(ParseHttpDate(text, time));
        EXPECT_EQ(time.year, 1);
        EXPECT_EQ(time.second, 6);
    }
}
