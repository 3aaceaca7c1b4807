/*
 * Offers Express or Custom, preselecting Express, with a checkbox that shows and stores the
 * Installer key's "Run Auto Install" flag, which starts the welcome page's countdown. Next applies
 * the choice. Only when the page does not auto-advance does it also write the checkbox as 1 or 0
 * and log whether the write succeeded.
 */
#include "CSetupTypePpg.h"

#include "BXLog.h"
#include "CChoiceLayout.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CInstallerSettings.h"
#include "CLayoutHelper.h"
#include "CMessages.h"

CSetupTypePpg::CSetupTypePpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::SetupType, u"Setup Type",
                          u"Choose the setup type that best suits your needs.")
{
}

bool CSetupTypePpg::CanAutoAdvance()
{
    return CanAutoAdvancePage(GetPageId(), GetInstallOptions(), m_wizard->GetFeatures(), false);
}

void CSetupTypePpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    m_prompt = CreateStatic(Translate(u"Please select a setup type."));
    m_choices.SetParent(this);
    m_choices.AddRadio(Translate(u"Express"), kExpress,
                       Translate(u"Most common set of program features will be installed."));
    m_choices.AddRadio(Translate(u"Custom"), kCustom,
                       Translate(u"Choose program installation location and file associations. Recommended for "
                                 u"advanced users."));
    m_choices.Select(kExpress);
    // With create=true the key is made if missing; a missing key or value reads as 0, leaving the
    // box unchecked.
    const CInstallerSettings settings(true);
    m_autoInstall = CreateChild<BXCheckbox>(Translate(u"Next time use Auto Install after 30 second timeout."),
                                            settings.ReadInt(kRunAutoInstallValue, 0) != 0);
}

void CSetupTypePpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    // The checkbox takes a strip at the bottom; the prompt and choices fill what remains.
    layout.DockBottom(m_autoInstall.Get());
    PlaceChoices(this, layout.GetRemaining(), m_prompt.Get(), m_choices);
}

bool CSetupTypePpg::OnNext()
{
    CInstallOptions& options = GetInstallOptions();
    const bool autoAdvance = CanAutoAdvance();
    ApplySetupTypeChoice(options, autoAdvance, m_choices.GetSelectedIndex() == kExpress);
    // On auto-advance the stored flag is left as it was, so an unattended run does not change the
    // next run's countdown.
    if (!autoAdvance) {
        // Treated as unchecked when the checkbox was never created.
        const bool checked = m_autoInstall.Get() != nullptr && m_autoInstall->IsChecked();
        CInstallerSettings settings(true);
        const bool stored = settings.WriteInt(kRunAutoInstallValue, checked ? 1 : 0);
        BXLog(BXLogId::SetupTypeChosen, options.Express, options.Portable, checked ? 1 : 0,
              stored ? u"stored" : u"not stored");
    }
    return ApplyPage();
}
