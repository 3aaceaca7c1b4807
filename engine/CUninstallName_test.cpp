/*
 * Checks how a number suffix is added or increased, the search for a name no other version holds
 * (ignoring case), and the exact publisher spellings accepted.
 */
#include "CUninstallName.h"

#include <gtest/gtest.h>

namespace {

TEST(CUninstallNameTest, NextName)
{
    // A suffix counts only if its brackets hold at least one digit, so "()" and "(x)" get " (1)"
    // appended. Whether a blank comes before the bracket is kept. "(9)" goes to "(10)" because the
    // digits are read as a number.
    const std::pair<const BXChar*, const BXChar*> cases[] = {
        {u"Cantora 23", u"Cantora 23 (1)"},
        {u"Cantora 23 (1)", u"Cantora 23 (2)"},
        {u"Cantora 23 (9)", u"Cantora 23 (10)"},
        {u"Cantora 23(4)", u"Cantora 23(5)"},
        {u"Cantora 23 ()", u"Cantora 23 () (1)"},
        {u"Cantora (x)", u"Cantora (x) (1)"},
        {u"(7)", u"(8)"},
    };
    for (const auto& [name, next] : cases)
        EXPECT_EQ(BXString(next), NextUninstallName(BXString(name))) << BXString(name).ToUtf8().Get();
}

// The lower-case "cantora 23" still blocks the name, and "CANTORA 23 (1)" then blocks the first
// suffix, giving "(2)".
TEST(CUninstallNameTest, SuffixedWhileAnotherVersionHoldsTheName)
{
    BXStringArray others;
    EXPECT_EQ(BXString(u"Cantora 23"), MakeUnusedUninstallName(u"Cantora 23", others));
    others.Add(u"Cantora 22");
    EXPECT_EQ(BXString(u"Cantora 23"), MakeUnusedUninstallName(u"Cantora 23", others));
    others.Add(u"cantora 23");
    EXPECT_EQ(BXString(u"Cantora 23 (1)"), MakeUnusedUninstallName(u"Cantora 23", others));
    others.Add(u"CANTORA 23 (1)");
    EXPECT_EQ(BXString(u"Cantora 23 (2)"), MakeUnusedUninstallName(u"Cantora 23", others));
}

TEST(CUninstallNameTest, MakerPublisher)
{
    EXPECT_TRUE(IsMakerPublisher(u"Brenix, Inc."));
    EXPECT_TRUE(IsMakerPublisher(u"BRENIX, INC."));
    EXPECT_TRUE(IsMakerPublisher(u"Brenix Inc"));
    // Only the two full spellings match; the bare name does not.
    EXPECT_FALSE(IsMakerPublisher(u"Brenix"));
    EXPECT_FALSE(IsMakerPublisher(u"Other, Inc."));
    EXPECT_FALSE(IsMakerPublisher(u""));
}

} // namespace
