/*
 * Turns the two manifest values into a show length and a slide count, each raised to a floor. It
 * then derives the repeating slide timer's period and the progress range for the wait over the
 * slides still to come. The divisions in TimerPeriod and WaitRange rely on FromKeys having raised
 * the count to at least 1. PromoSlideCandidates builds the image names to try for one slide.
 */
#include "CPromoSlideshow.h"

namespace {

// MulDiv's rounding (half away from zero) without the Windows call.
int32_t MultiplyDivide(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = int64_t(number) * numerator;
    // Adding half the absolute denominator before the truncating division rounds halves away from
    // zero: 7 * 1 / 2 becomes (7 + 1) / 2 = 4.
    const int64_t half = (denominator < 0 ? -int64_t(denominator) : int64_t(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t magnitude =
        ((product < 0 ? -product : product) + half) / (denominator < 0 ? -int64_t(denominator) : int64_t(denominator));
    return int32_t(negative ? -magnitude : magnitude);
}

} // namespace

CPromoSlideshow CPromoSlideshow::FromKeys(int32_t minimumMilliseconds, int32_t promoCount)
{
    CPromoSlideshow show;
    show.interval = minimumMilliseconds > 999 ? minimumMilliseconds : 1000;
    show.count = promoCount > 0 ? promoCount : 1;
    return show;
}

int32_t CPromoSlideshow::TimerPeriod() const
{
    return interval / count;
}

int32_t CPromoSlideshow::WaitRange(int32_t index) const
{
    // This takes the share of the show left for slides index..count and counts whole 333 ms ticks
    // in it, plus one. With 8000 ms, 4 slides and index 2: 6000 / 333 = 18, so the range is 19.
    return MultiplyDivide(interval, count - index + 1, count) / int32_t(kPromoWaitTickMs) + 1;
}

BXStringArray PromoSlideCandidates(const BXString& packageFolder, int32_t index, const BXString& language)
{
    BXStringArray names;
    names.Add(BXString::Formatted(u"%sSetup\\Promo%d - %s.png", packageFolder, index, language));
    names.Add(BXString::Formatted(u"%sSetup\\Promo%d - %s.jpg", packageFolder, index, language));
    names.Add(BXString::Formatted(u"%sSetup\\Promo%d.png", packageFolder, index));
    names.Add(BXString::Formatted(u"%sSetup\\Promo%d.jpg", packageFolder, index));
    return names;
}
