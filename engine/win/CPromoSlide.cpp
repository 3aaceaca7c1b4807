/*
 * Gets the current language name from the language service, empty when that service is absent, and
 * returns the first candidate from PromoSlideCandidates that exists on disk.
 */
#include "CPromoSlide.h"

#include "BXFileChecks.h"
#include "CPromoSlideshow.h"
#include "IBXTools.h"

BXString FindPromoSlide(const BXString& packageFolder, int32_t index)
{
    BXString language;
    if (IBXLanguage* service = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
        BXDllStringRef out(language);
        service->GetLanguageName(&out);
    }
    for (const BXString& candidate : PromoSlideCandidates(packageFolder, index, language))
        if (FileExists(candidate, false))
            return candidate;
    return BXString();
}
