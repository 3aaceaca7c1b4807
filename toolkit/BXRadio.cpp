/*
 * A radio button painted by the shared mark-control code with kLook. On its own it checks itself
 * on Space, Enter, a click or the accessible default action. In a group, m_group (a BXRadioArray)
 * decides checking, the tab stop and arrow-key moves, and is told when the radio is destroyed. A
 * press captures the mouse; the release checks the radio only if the pointer is still over it.
 */
#include "BXRadio.h"

#include "BXAccessibleInfo.h"
#include "BXMarkControlPaint.h"
#include "BXRadioArray.h"
#include "BXWndDeleteProbe.h"

#include <oleacc.h>

namespace {
const BXMarkControlLook kLook{u"RadioButton", BXRadio::kTextSection, DFCS_BUTTONRADIO};
}

BXRadio::BXRadio(const BXString& text)
{
    m_text = text;
}

BXRadio::~BXRadio()
{
    if (m_group != nullptr)
        m_group->OnRadioDestroyed(this);
}

bool BXRadio::SetChecked(bool checked)
{
    // In a group the array does the checking and decides the result.
    if (m_group != nullptr)
        return m_group->Check(this, checked);
    if (m_checked == checked)
        return true;
    m_checked = checked;
    Invalidate();
    NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE);
    // Unchecking never fires; checking returns what the click event returns.
    return !checked || Fire(kClickEvent);
}

int32_t BXRadio::GetState() const
{
    // The paint state: 3 disabled, 2 pressed with the pointer over it, 1 hovered, 0 normal.
    if (!IsEnabled())
        return 3;
    if (m_pressed && m_hover)
        return 2;
    return m_hover ? 1 : 0;
}

bool BXRadio::IsTabStop() const
{
    // One stop per group: the checked radio, or the first when none is checked.
    if (m_group == nullptr || m_checked)
        return true;
    return m_group->GetSelectedIndex() < 0 && m_group->GetRadio(0) == this;
}

bool BXRadio::OnKeyDown(UINT virtualKey)
{
    if (m_group == nullptr) {
        if (virtualKey != VK_SPACE && virtualKey != VK_RETURN)
            return false;
        SetChecked(true);
        return true;
    }
    // The group state maps the key and this radio's position to a target index; a negative index
    // means the key is not handled.
    const int32_t target = m_group->m_state.TargetForKey(virtualKey, m_group->PositionOf(this));
    if (target < 0)
        return false;
    BXTypedWndPtr<BXRadio> radio(m_group->GetRadio(target));
    if (radio.Get() == nullptr)
        return true;
    // The typed pointer is checked again after SetChecked, because a click handler may have
    // deleted the radio.
    if (radio->SetChecked(true) && radio.Get() != nullptr)
        radio->SetFocus();
    return true;
}

void BXRadio::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    info.m_role = ROLE_SYSTEM_RADIOBUTTON;
    info.m_name = m_text;
    if (m_checked)
        info.m_states |= STATE_SYSTEM_CHECKED;
    info.m_defaultAction = BXString(u"Check");
}

bool BXRadio::DoAccessibleDefaultAction()
{
    // A disabled radio refuses the default action.
    if (!IsEnabled())
        return false;
    SetChecked(true);
    return true;
}

void BXRadio::OnMouseEnter()
{
    m_hover = true;
    Invalidate();
}

void BXRadio::OnMouseLeave()
{
    m_hover = false;
    Invalidate();
}

void BXRadio::OnMouseDown(POINT point)
{
    (void)point;
    m_pressed = true;
    m_hover = true;
    HostSetCapture(this);
    Invalidate();
}

void BXRadio::OnMouseUp(POINT point)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    HostReleaseCapture(this);
    // Hover is worked out again because the pointer may have left while captured; a release
    // outside does not check the radio.
    m_hover = ::PtInRect(&m_rect, point) != FALSE;
    Invalidate();
    if (wasPressed && m_hover)
        SetChecked(true);
}

void BXRadio::OnPaint(HDC dc)
{
    BXPaintMarkControl(dc, m_rect, kLook, m_text, m_checked, GetState(), HasFocus());
}

SIZE BXRadio::GetPreferredSize(int32_t width)
{
    return BXMeasureMarkControl(kLook, m_text, width);
}
