/*
 * Paints a report control in two passes: OnPaint fills the background, then hands each row that
 * meets the control rectangle to PaintRow. PaintRow draws the selection, expander, check picture,
 * text and focus rectangle in that order, so later parts paint over earlier ones. Each skin
 * picture falls back to plain GDI drawing when the skin has no image for its key.
 */
#include "BXReportCtrlDraw.h"

#include "BXSkinAccess.h"

#include <algorithm>

namespace {
// Single-line text, vertically centred, with no ampersand prefixes and an ellipsis when it does
// not fit.
constexpr uint32_t kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

RECT ToRect(const BXRect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

// A part with no width or no height counts as absent, and PaintRow then skips it.
bool IsEmptyRect(const BXRect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Plain look without a skin image: a boxed plus or minus.
void DrawPlainExpander(HDC dc, const RECT& box, bool expanded)
{
    // Half the smaller side, forced odd by the bitwise or so the box has a centre pixel: a 16 by
    // 16 box at 0,0 gives size 9, cx and cy 8, and a frame from 4 to 13. The bar then runs from 6
    // to 11 on row 8.
    const int32_t size = std::min(box.right - box.left, box.bottom - box.top) / 2 | 1;
    const int32_t cx = (box.left + box.right) / 2;
    const int32_t cy = (box.top + box.bottom) / 2;
    RECT frame{cx - size / 2, cy - size / 2, cx + size / 2 + 1, cy + size / 2 + 1};
    ::FrameRect(dc, &frame, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    RECT bar{frame.left + 2, cy, frame.right - 2, cy + 1};
    ::FillRect(dc, &bar, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (!expanded) {
        RECT upright{cx, frame.top + 2, cx + 1, frame.bottom - 2};
        ::FillRect(dc, &upright, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
}
} // namespace

// Any value other than checked or partly checked is drawn with the unchecked picture.
const BXChar* BXReportCtrlDraw::CheckPictureKey(uint8_t state)
{
    switch (state) {
    case BXReportCtrlItem::kChecked:
        return kCheckedKey;
    case BXReportCtrlItem::kPartlyChecked:
        return kPartlyCheckedKey;
    default:
        return kUncheckedKey;
    }
}

void BXReportCtrlDraw::OnPaint(HDC dc)
{
    PrepareRows();
    BXReportCtrlLayout& layout = GetReportLayout();
    const BXChar* section = layout.GetOptions().treeStyle ? kTreeSection : kListSection;
    // In tree style a skin Background image replaces the fill; in list style, or without that
    // image, the section's back colour is filled.
    if (!layout.GetOptions().treeStyle || !BXDrawSkinImage(dc, kTreeSection, u"Background", m_rect, 0))
        BXFillSkinRect(dc, m_rect, BXGetSkinColor(section, u"BackColor", ::GetSysColor(COLOR_WINDOW)));
    // The walk stops at the first row below the rectangle, so the visible rows must come in
    // top-to-bottom order.
    for (BXReportCtrlItem* item = layout.GetFirstItem(); item != nullptr; item = layout.GetNextVisible(item)) {
        const BXRect& row = item->GetRowRect();
        if (row.bottom <= m_rect.top)
            continue;
        if (row.top >= m_rect.bottom)
            break;
        PaintRow(dc, layout, item, section);
    }
}

void BXReportCtrlDraw::PaintRow(HDC dc, BXReportCtrlLayout& layout, BXReportCtrlItem* item, const BXChar* section)
{
    const BXReportCtrlLayout::RowParts parts = layout.GetRowParts(item);
    const RECT row = ToRect(item->GetRowRect());
    const bool selected = item->IsSelected();
    // The selection image's state is 0 while focused and 1 otherwise; without the image, the
    // highlight or button-face colour is filled.
    if (selected && !BXDrawSkinImage(dc, section, u"Selection", row, HasFocus() ? 0 : 1))
        BXFillSkinRect(dc, row, ::GetSysColor(HasFocus() ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (!IsEmptyRect(parts.expander)) {
        const RECT box = ToRect(parts.expander);
        // Expander state 1 is the expanded picture.
        if (!BXDrawSkinImage(dc, kTreeSection, kExpandButtonKey, box, item->IsExpanded() ? 1 : 0))
            DrawPlainExpander(dc, box, item->IsExpanded());
    }
    if (!IsEmptyRect(parts.check)) {
        RECT box = ToRect(parts.check);
        const uint8_t state = item->GetCheckState();
        if (!BXDrawSkinImage(dc, section, CheckPictureKey(state), box, 0)) {
            // The GDI fallback shows a partly checked box as a checked one drawn inactive.
            UINT look = DFCS_BUTTONCHECK | DFCS_FLAT;
            if (state == BXReportCtrlItem::kChecked)
                look |= DFCS_CHECKED;
            else if (state == BXReportCtrlItem::kPartlyChecked)
                look |= DFCS_CHECKED | DFCS_INACTIVE;
            ::DrawFrameControl(dc, &box, DFC_BUTTON, look);
        }
    }
    // The highlight text colour is used only for a selected row while the control has the focus;
    // otherwise the normal text colour applies, greyed when the control is disabled.
    const uint32_t color =
        selected && HasFocus()
            ? BXGetSkinColor(section, u"SelectedTextColor", ::GetSysColor(COLOR_HIGHLIGHTTEXT))
            : BXGetSkinColor(section, u"TextColor", ::GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT text = ToRect(parts.text);
    text.left += BXScale(2);
    BXDrawSkinText(dc, item->GetText(), text, kTextFormat, color, IBXSkin::kFontNormal);
    // The focus rectangle surrounds the measured text width plus a pixel of padding on each side,
    // clipped at the row's right edge; width -1 measures the text without a wrap limit.
    if (HasFocus() && layout.GetFocusedItem() == item) {
        const SIZE size = BXMeasureSkinText(item->GetText(), -1, kTextFormat, IBXSkin::kFontNormal);
        RECT focus{text.left - 1, row.top, std::min<LONG>(text.left + size.cx + 2, row.right), row.bottom};
        ::DrawFocusRect(dc, &focus);
    }
}
