#include "CRedirectionPumpHost.h"

#include "BXLog.h"

bool CRedirectionPumpHost::SetRedirectionOff(bool off)
{
    if (off == m_off)
        return true;
    const bool switched = BXSystemFacts().EnableFsRedirection(!off);
    if (switched)
        m_off = off;
    BXLog(BXLogId::RedirectionSwitched, int32_t(!off), int32_t(switched));
    return switched;
}

void CRedirectionPumpHost::SetHeader(const BXString& title, const BXString& description)
{
    Restored scope(*this);
    m_inner.SetHeader(title, description);
}

void CRedirectionPumpHost::SetStatusText(const BXString& text)
{
    Restored scope(*this);
    m_inner.SetStatusText(text);
}

void CRedirectionPumpHost::SetProgressPosition(int32_t position)
{
    Restored scope(*this);
    m_inner.SetProgressPosition(position);
}

void CRedirectionPumpHost::PumpMessages()
{
    Restored scope(*this);
    m_inner.PumpMessages();
}

void CRedirectionPumpHost::GoNext()
{
    Restored scope(*this);
    m_inner.GoNext();
}

void CRedirectionPumpHost::CancelWizard()
{
    Restored scope(*this);
    m_inner.CancelWizard();
}

void CRedirectionPumpHost::ShowPromoSlide(int32_t index)
{
    Restored scope(*this);
    m_inner.ShowPromoSlide(index);
}
