/*
 * Offers two radio choices, normal (index 0) and portable (1), with normal preselected, laid out
 * by the shared PlaceChoices helper. On Next, whether portable is selected goes to
 * ApplyCustomSetupTypeChoice together with the auto-advance result, and then ApplyPage runs.
 */
#include "CSetupTypeCustomPpg.h"

#include "CChoiceLayout.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CMessages.h"

CSetupTypeCustomPpg::CSetupTypeCustomPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::SetupTypeCustom, u"Setup Type",
                          u"Choose the setup type that best suits your needs.")
{
}

bool CSetupTypeCustomPpg::CanAutoAdvance()
{
    return CanAutoAdvancePage(GetPageId(), GetInstallOptions(), m_wizard->GetFeatures(), false);
}

void CSetupTypeCustomPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    m_prompt = CreateStatic(Translate(u"Please select custom setup type."));
    // The radio array is a member rather than a created child, so it must be attached to the page
    // before radios are added.
    m_choices.SetParent(this);
    m_choices.AddRadio(Translate(u"Normal install to a computer"), kNormal,
                       Translate(u"This will let you install the program to any location on your computer.  You can "
                                 u"choose the drive and path."));
    m_choices.AddRadio(Translate(u"Portable install"), kPortable,
                       Translate(u"This lets you put a complete copy of the program on a removable drive, so you can "
                                 u"take it to another compatible computer and run it.  This will also ask for a drive "
                                 u"and path."));
    m_choices.Select(kNormal);
}

void CSetupTypeCustomPpg::Layout(const RECT& rect)
{
    PlaceChoices(this, rect, m_prompt.Get(), m_choices);
}

bool CSetupTypeCustomPpg::OnNext()
{
    // Only the portable flag and the auto-advance result are passed; how they change the options
    // is decided by ApplyCustomSetupTypeChoice.
    ApplyCustomSetupTypeChoice(GetInstallOptions(), CanAutoAdvance(), m_choices.GetSelectedIndex() == kPortable);
    return ApplyPage();
}
