#include "CCopyAndInstallPpg.h"

#include "CInstallWizard.h"
#include "CLayoutHelper.h"
#include "CMessages.h"

CCopyAndInstallPpg::CCopyAndInstallPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::CopyAndInstall, u"Installing Dependencies",
                          u"Please wait while Install Wizard installs dependencies.")
{
}

void CCopyAndInstallPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    m_status = CreateStatic(Translate(u"Preparing the installation..."));
    SetTimer(kMoveOnTimer, 1);
}

void CCopyAndInstallPpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.DockTop(m_status.Get());
}

void CCopyAndInstallPpg::OnTimer(uint32_t timerId)
{
    if (timerId != kMoveOnTimer) {
        CWizardPropertyPage::OnTimer(timerId);
        return;
    }
    if (!IsCurrentPage())
        return;
    KillTimer(kMoveOnTimer);
    m_finished = true;
    m_wizard->UpdateButtons();
    m_wizard->GoNext();
}
