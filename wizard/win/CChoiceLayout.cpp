/*
 * Stacks a page's prompt and its radio choices from the top of a rect, each control sized to its
 * preferred height at the width left after its indent.
 */
#include "CChoiceLayout.h"

#include "BXRadio.h"
#include "BXSkinAccess.h"
#include "BXStatic.h"

namespace {
// Device-independent pixels: the mark and its gap, so a description starts under its choice's text.
constexpr int32_t kDescriptionIndent = 21;
constexpr int32_t kPromptGap = 10;
constexpr int32_t kRadioGap = 2;
constexpr int32_t kChoiceGap = 14;
} // namespace

LONG PlaceChoices(BXCompositeWnd* page, const RECT& rect, BXWnd* prompt, const BXRadioArray& choices)
{
    LONG y = rect.top;
    // A null control takes no space and adds no gap.
    auto place = [&](BXWnd* control, int32_t indent, int32_t gapAfter) {
        if (control == nullptr)
            return;
        const LONG left = rect.left + indent;
        // A negative preferred height counts as zero.
        const int32_t height = std::max(0, page->GetPreferredHeightWithLabels(control, rect.right - left));
        page->PlaceWithLabels(control, RECT{left, y, rect.right, y + height}, 0);
        y += height + gapAfter;
    };
    place(prompt, 0, BXScale(kPromptGap));
    for (int32_t i = 0; i < choices.GetCount(); ++i) {
        place(choices.GetRadio(i), 0, BXScale(kRadioGap));
        place(choices.GetDescription(i), BXScale(kDescriptionIndent), BXScale(kChoiceGap));
    }
    // y runs past the bottom when the column does not fit, so it is clamped to keep the returned
    // top inside rect.
    return std::min(y, rect.bottom);
}
