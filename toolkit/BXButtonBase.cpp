/*
 * Turns pointer and key input into button states and clicks. A mouse down sets pressed and takes
 * capture through the host, and a mouse up releases capture and clicks only when the press ends
 * inside m_rect. Space, Enter and the accessible default action click directly. Each state change
 * invalidates, so the painted face follows GetState.
 */
#include "BXButtonBase.h"

#include "BXAccessibleInfo.h"

#include <oleacc.h>

int32_t BXButtonBase::GetState() const
{
    if (!IsEnabled())
        return kDisabled;
    // Pressed shows only while the pointer is still over the button, so dragging off during a
    // press reads as kNormal until the pointer comes back.
    if (m_pressed && m_hover)
        return kPressed;
    return m_hover ? kOver : kNormal;
}

bool BXButtonBase::Click()
{
    if (!IsEnabled())
        return false;
    return Fire(kClickEvent);
}

void BXButtonBase::SetHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    Invalidate();
}

void BXButtonBase::OnMouseEnter()
{
    SetHover(true);
}

void BXButtonBase::OnMouseLeave()
{
    SetHover(false);
}

void BXButtonBase::OnMouseMove(POINT point)
{
    SetHover(::PtInRect(&m_rect, point) != FALSE);
}

void BXButtonBase::OnMouseDown(POINT point)
{
    (void)point;
    m_pressed = true;
    m_hover = true;
    HostSetCapture(this);
    Invalidate();
}

void BXButtonBase::OnMouseUp(POINT point)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    HostReleaseCapture(this);
    m_hover = ::PtInRect(&m_rect, point) != FALSE;
    Invalidate();
    // A release outside m_rect repaints without clicking; this includes the far-off point the host
    // sends when capture is taken away.
    if (wasPressed && m_hover)
        Click();
}

bool BXButtonBase::OnKeyDown(UINT virtualKey)
{
    if (virtualKey != VK_SPACE && virtualKey != VK_RETURN)
        return false;
    Click();
    return true;
}

void BXButtonBase::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    info.m_role = ROLE_SYSTEM_PUSHBUTTON;
    info.m_name = m_text;
    info.m_defaultAction = BXString(u"Press");
}

bool BXButtonBase::DoAccessibleDefaultAction()
{
    if (!IsEnabled())
        return false;
    Click();
    return true;
}
