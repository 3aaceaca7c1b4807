/*
 * Checks the slideshow arithmetic with worked numbers: the floors on both keys, the timer period
 * and the wait range for several slide indexes. A third test checks the order of the candidate
 * file names.
 */
#include "CPromoSlideshow.h"

#include <gtest/gtest.h>

namespace {

TEST(CPromoSlideshowTest, FourSlidesInEightSeconds)
{
    const CPromoSlideshow show = CPromoSlideshow::FromKeys(8000, 4);
    EXPECT_EQ(8000, show.interval);
    EXPECT_EQ(4, show.count);
    EXPECT_EQ(2000, show.TimerPeriod());
    // The copy ends while slide 2 shows: MulDiv(8000, 3, 4) / 333 + 1.
    EXPECT_EQ(19, show.WaitRange(2));
    // From slide 1 the whole 8000 ms remains: 8000 / 333 = 24, plus 1 gives 25.
    EXPECT_EQ(25, show.WaitRange(1));
    // Only the last quarter remains: MulDiv(8000, 1, 4) = 2000, and 2000 / 333 = 6, plus 1 gives
    // 7.
    EXPECT_EQ(7, show.WaitRange(4));
}

TEST(CPromoSlideshowTest, KeysBelowTheirFloorsGiveOneSecondAndOneSlide)
{
    // Each floor applies on its own: {0, 6} raises the length to 1000 but keeps 6 slides.
    const struct {
        int32_t milliseconds;
        int32_t count;
        int32_t interval;
        int32_t slides;
    } cases[] = {
        {500, 0, 1000, 1}, {999, -3, 1000, 1}, {1000, 1, 1000, 1}, {0, 6, 1000, 6}, {12000, 3, 12000, 3},
    };
    for (const auto& c : cases) {
        const CPromoSlideshow show = CPromoSlideshow::FromKeys(c.milliseconds, c.count);
        EXPECT_EQ(c.interval, show.interval) << c.milliseconds;
        EXPECT_EQ(c.slides, show.count) << c.count;
        // The expected period is computed from the expected fields, so {0, 6} expects 1000 / 6 =
        // 166.
        EXPECT_EQ(c.interval / c.slides, show.TimerPeriod());
    }
    // One slide of one second: the bar waits four ticks.
    EXPECT_EQ(4, CPromoSlideshow::FromKeys(0, 0).WaitRange(1));
}

TEST(CPromoSlideshowTest, CandidatesLanguageFirstPngBeforeJpg)
{
    // The folder ends in a backslash because the function appends "Setup\" straight after it.
    const BXStringArray names = PromoSlideCandidates(u"C:\\Package\\", 3, u"English");
    ASSERT_EQ(4, names.GetCount());
    EXPECT_EQ(BXString(u"C:\\Package\\Setup\\Promo3 - English.png"), names[0]);
    EXPECT_EQ(BXString(u"C:\\Package\\Setup\\Promo3 - English.jpg"), names[1]);
    EXPECT_EQ(BXString(u"C:\\Package\\Setup\\Promo3.png"), names[2]);
    EXPECT_EQ(BXString(u"C:\\Package\\Setup\\Promo3.jpg"), names[3]);
}

} // namespace
