/*
 * A progress bar over BXProgressRange. Changing the range or position repaints the control.
 * EVENT_OBJECT_VALUECHANGE is raised only when the rounded percentage changes, so small moves do
 * not flood accessibility clients. Painting uses the skin's "Back" and "Front" images when the
 * skin service exists, and otherwise a sunken edge with a highlight-coloured fill.
 */
#include "BXProgressCtrl.h"

#include "BXAccessibleInfo.h"
#include "BXSkinAccess.h"

#include <oleacc.h>

void BXProgressCtrl::SetRange(int32_t minimum, int32_t maximum)
{
    // The percentage before and after the change decides whether an accessibility event is due.
    const int32_t before = GetPercent();
    m_range.SetRange(minimum, maximum);
    Invalidate();
    if (GetPercent() != before)
        NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
}

void BXProgressCtrl::SetMax(int32_t maximum)
{
    const int32_t before = GetPercent();
    m_range.SetMax(maximum);
    Invalidate();
    if (GetPercent() != before)
        NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
}

void BXProgressCtrl::SetPos(int32_t position, bool repaint)
{
    // An unchanged position returns early, with no repaint and no event.
    if (position == m_range.GetPos())
        return;
    const int32_t before = GetPercent();
    m_range.SetPos(position);
    if (repaint)
        Invalidate();
    if (GetPercent() != before)
        NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
}

void BXProgressCtrl::OnPaint(HDC dc)
{
    RECT filled = m_rect;
    filled.right = m_rect.left + m_range.GetFilledWidth(m_rect.right - m_rect.left);
    if (BXGetSkin() != nullptr) {
        BXDrawSkinImage(dc, kSection, u"Back", m_rect, 0);
        if (filled.right > filled.left)
            BXDrawSkinImage(dc, kSection, u"Front", filled, 0);
        return;
    }
    // Without a skin the fill is measured again inside the sunken edge, which BF_ADJUST has shrunk
    // back to the interior.
    RECT back = m_rect;
    ::DrawEdge(dc, &back, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
    filled.top = back.top;
    filled.bottom = back.bottom;
    filled.left = back.left;
    filled.right = back.left + m_range.GetFilledWidth(back.right - back.left);
    if (filled.right > filled.left)
        ::FillRect(dc, &filled, ::GetSysColorBrush(COLOR_HIGHLIGHT));
}

SIZE BXProgressCtrl::GetPreferredSize(int32_t width)
{
    (void)width;
    return SIZE{-1, BXGetStandardControlHeight()};
}

int32_t BXProgressCtrl::GetPercent() const
{
    // Rounds half up: a fraction of 0.125 gives 12.5 + 0.5, truncated to 13.
    return int32_t(m_range.GetFraction() * 100.0 + 0.5);
}

void BXProgressCtrl::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    info.m_role = ROLE_SYSTEM_PROGRESSBAR;
    // For example "13%", the same rounded value that decides the change events.
    info.m_value = BXString::Formatted(u"%d%%", GetPercent());
    info.m_states |= STATE_SYSTEM_READONLY;
}
