/*
 * Shared behaviour of the wizard pages. It runs InitPage once and decides on each ShouldShowPage
 * whether an unattended run passes a page. It also moves the focus into a newly shown page and
 * gives the names under which pages are logged.
 */
#include "CWizardPropertyPage.h"

#include "BXLog.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CMessages.h"
#include "CProductKeys.h"

CWizardPropertyPage::CWizardPropertyPage(CInstallWizard* wizard, CWizardPageId id, const BXChar* heading,
                                         const BXChar* description)
    : m_wizard(wizard), m_id(id), m_caption(GetProductName(1) + u" - " + Translate(u"Install Wizard")),
      m_heading(Translate(heading)), m_description(Translate(description))
{
}

void CWizardPropertyPage::OnCreate()
{
    BXWizardPageWnd::OnCreate();
    // OnCreate may run again, but InitPage runs only on the first call; later calls do the base
    // work only.
    if (m_initialised)
        return;
    m_initialised = true;
    InitPage();
}

bool CWizardPropertyPage::ShouldShowPage()
{
    const int32_t index = GetPageIndex();
    // A page that cannot advance on its own is simply shown; only one that can is tried through
    // ApplyPage first.
    if (!CanAutoAdvance()) {
        BXLog(BXLogId::WizardPageShown, index, GetWizardPageName(m_id));
    } else if (ApplyPage()) {
        BXLog(BXLogId::WizardPagePassed, index, GetWizardPageName(m_id));
        // False tells the wizard to skip the page, since its defaults are already stored.
        return false;
    } else {
        GetInstallOptions().Express = false;
        BXLog(BXLogId::WizardPassFailed, index, GetWizardPageName(m_id));
    }
    // A shown page may wait for the user for long: what led here is on disk meanwhile.
    BXLogFlush();
    return true;
}

void CWizardPropertyPage::Show(bool show)
{
    BXWizardPageWnd::Show(show);
    // Focus is moved only when the page becomes visible and is attached to a parent window.
    if (!show || GetParent() == nullptr)
        return;
    if (BXWnd* focus = GetInitialFocus())
        focus->SetFocus();
}

BXWnd* CWizardPropertyPage::GetInitialFocus()
{
    std::vector<BXWnd*> stops;
    CollectTabStops(stops);
    // With no tab stops the result is null and the focus is left where it was.
    return stops.empty() ? nullptr : stops.front();
}

bool CWizardPropertyPage::IsCurrentPage() const
{
    // A page without a wizard is never current.
    return m_wizard != nullptr && m_wizard->GetPage(-1) == this;
}

const BXChar* GetWizardPageName(CWizardPageId id)
{
    switch (id) {
    case CWizardPageId::License:
        // The License page is logged under this name.
        return u"welcome";
    case CWizardPageId::SetupType:
        return u"setup type";
    case CWizardPageId::SetupTypeCustom:
        return u"custom setup type";
    case CWizardPageId::SelectPath:
        return u"destination";
    case CWizardPageId::CopyAndInstall:
        return u"copy and install";
    case CWizardPageId::FileAssociation:
        return u"file associations";
    case CWizardPageId::Shortcuts:
        return u"shortcuts";
    case CWizardPageId::Finish:
        return u"finish";
    }
    // Reached only for a value outside the listed ids, such as an out-of-range cast.
    return u"?";
}
