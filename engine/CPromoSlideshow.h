// The promotional slideshow's arithmetic and slide names: how long the whole
// show lasts, how many slides it has, the slide timer's period, the range of
// the progress bar while the run waits for the remaining slides, and the files
// tried for a slide. Pure.
#pragma once

#include "BXStringArray.h"

#include <cstdint>

struct CPromoSlideshow {
    int32_t interval = 1000; // whole show, milliseconds
    int32_t count = 1;       // slides

    // From "/*/Installer/PromoMinimumMilliseconds" and "/*/Installer/PromoCount".
    static CPromoSlideshow FromKeys(int32_t minimumMilliseconds, int32_t promoCount);
    // Period of the repeating slide timer.
    int32_t TimerPeriod() const;
    // Range of the progress bar that fills at one unit per wait tick while
    // slides index..count are still to be shown (index is 1-based).
    int32_t WaitRange(int32_t index) const;
};

constexpr uint32_t kPromoWaitTickMs = 333;

// Candidate files for slide index, in the order tried.
BXStringArray PromoSlideCandidates(const BXString& packageFolder, int32_t index, const BXString& language);
