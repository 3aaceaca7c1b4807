/*
 * Checks that new text on an unchanged rectangle lays the static out again. Two lines grow it to
 * the new preferred height, still centred in the band, and going back to one line restores the
 * first height.
 */
#include "BXDialogHeaderCtrl.h"
#include "BXPopupWnd.h"
#include "BXTestSkin.h"

#include <gtest/gtest.h>

namespace {

TEST(BXDialogHeaderCtrl, NewTextOnTheSameRectangleIsLaidOutAgain)
{
    BXTestSkin skin;
    BXPopupWnd host;
    ASSERT_TRUE(host.CreatePopup(nullptr));
    auto header = host.CreateChild<BXDialogHeaderCtrl>(BXString(), BXString(u"<b>Welcome</b>"));
    // The band is 60 high, so the expected top offset is (60 - twoLines) / 2.
    const RECT band{8, 8, 400, 68};
    header->SetWindowPos(band, 0);
    BXStatic* text = header->GetTextCtrl();
    const LONG oneLine = text->GetRect().bottom - text->GetRect().top;
    ASSERT_GT(oneLine, 0);

    header->SetText(BXString(u"<b>Destination Folder</b>\r\n\tClick Next to install to this folder."));
    const RECT laidOut = text->GetRect();
    const LONG twoLines = text->GetPreferredSize(laidOut.right - laidOut.left).cy;
    ASSERT_GT(twoLines, oneLine);
    EXPECT_EQ(laidOut.bottom - laidOut.top, twoLines);
    // Still centred in the band.
    EXPECT_EQ(laidOut.top - band.top, (band.bottom - band.top - twoLines) / 2);

    // And back to one line: no stale room left.
    header->SetText(BXString(u"<b>Welcome</b>"));
    // Compares against the first layout, so a stale two-line height would fail here.
    EXPECT_EQ(text->GetRect().bottom - text->GetRect().top, oneLine);
}

} // namespace
