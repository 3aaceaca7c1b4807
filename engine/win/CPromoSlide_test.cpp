/*
 * Checks the candidate order with the language set to Deutsch. PNG beats JPEG for a plain slide,
 * and a language file beats a plain one; a file for another language, or no file at all, gives an
 * empty result.
 */
#include "CPromoSlide.h"

#include "BXScopedTempFolder.h"
#include "BXTestTools.h"

#include <gtest/gtest.h>

namespace {

TEST(CPromoSlideTest, LanguageSlideFirstThenPlainPngBeforeJpg)
{
    BXTestTools tools;
    tools.m_languageName = u"Deutsch";
    BXScopedTempFolder temp;
    BXString package(BXFromWide(temp.Path().wstring().c_str()));
    package.Append(u'\\');
    temp.WriteFile("Setup/Promo1.jpg", "j");
    temp.WriteFile("Setup/Promo1.png", "p");
    temp.WriteFile("Setup/Promo2.jpg", "j");
    temp.WriteFile("Setup/Promo2 - Deutsch.jpg", "d");
    temp.WriteFile("Setup/Promo3 - English.png", "e");

    EXPECT_EQ(package + u"Setup\\Promo1.png", FindPromoSlide(package, 1));
    EXPECT_EQ(package + u"Setup\\Promo2 - Deutsch.jpg", FindPromoSlide(package, 2));
    // Only an English slide exists, which does not match the current language.
    EXPECT_EQ(BXString(), FindPromoSlide(package, 3));
    EXPECT_EQ(BXString(), FindPromoSlide(package, 4));
}

} // namespace
