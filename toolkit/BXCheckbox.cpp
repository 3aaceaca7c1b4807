/*
 * Builds a check box on the button behaviour. Its own click handler is registered in the
 * constructor and flips m_checked before any later handler sees the click. Painting and measuring
 * go through the shared mark-control helpers with the "CheckBox" look.
 */
#include "BXCheckbox.h"

#include "BXAccessibleInfo.h"
#include "BXMarkControlPaint.h"

#include <oleacc.h>

namespace {
const BXMarkControlLook kLook{u"CheckBox", BXCheckbox::kTextSection, DFCS_BUTTONCHECK};
}

BXCheckbox::BXCheckbox(const BXString& text, bool checked) : m_checked(checked)
{
    m_text = text;
    // Registered first, so the state has changed before any other handler runs.
    OnEvent<&BXCheckbox::OnOwnClick>(kClickEvent, this);
}

void BXCheckbox::SetChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Invalidate();
    // Setting the state in code also tells accessibility clients that it changed.
    NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE);
}

void BXCheckbox::OnOwnClick()
{
    SetChecked(!m_checked);
}

bool BXCheckbox::OnKeyDown(UINT virtualKey)
{
    // Only Space clicks; Enter is left to the dialog, to match WantsDialogKey returning false.
    if (virtualKey != VK_SPACE)
        return false;
    Click();
    return true;
}

void BXCheckbox::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    BXButtonBase::GetAccessibleInfo(info);
    info.m_role = ROLE_SYSTEM_CHECKBUTTON;
    if (m_checked)
        info.m_states |= STATE_SYSTEM_CHECKED;
    info.m_defaultAction = BXString(m_checked ? u"Uncheck" : u"Check");
}

void BXCheckbox::OnPaint(HDC dc)
{
    BXPaintMarkControl(dc, m_rect, kLook, m_text, m_checked, GetState(), HasFocus());
}

SIZE BXCheckbox::GetPreferredSize(int32_t width)
{
    return BXMeasureMarkControl(kLook, m_text, width);
}
