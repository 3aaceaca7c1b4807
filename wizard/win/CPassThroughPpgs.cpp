/*
 * Implements a page that shows one fixed, translated line docked at the top. Whether it is skipped
 * is decided by the shared CanAutoAdvancePage rule for its page id. The two subclasses supply only
 * the heading, description and text.
 */
#include "CPassThroughPpgs.h"

#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CLayoutHelper.h"
#include "CMessages.h"

CPassThroughPpg::CPassThroughPpg(CInstallWizard* wizard, CWizardPageId id, const BXChar* heading,
                                 const BXChar* description, const BXChar* text)
    : CWizardPropertyPage(wizard, id, heading, description), m_text(text)
{
}

bool CPassThroughPpg::CanAutoAdvance()
{
    return CanAutoAdvancePage(GetPageId(), GetInstallOptions(), m_wizard->GetFeatures(), false);
}

void CPassThroughPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    m_body = CreateStatic(Translate(m_text));
}

void CPassThroughPpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.DockTop(m_body.Get());
}

CFileAssociationPpg::CFileAssociationPpg(CInstallWizard* wizard)
    : CPassThroughPpg(wizard, CWizardPageId::FileAssociation, u"File Associations",
                      u"Please select the file associations.",
                      u"The media types of this installation keep their current programs.")
{
}

CShortcutsPpg::CShortcutsPpg(CInstallWizard* wizard)
    : CPassThroughPpg(wizard, CWizardPageId::Shortcuts, u"Create Shortcuts",
                      u"Please select which shortcuts you would like to create.",
                      u"No shortcuts are created by this installation.")
{
}
