// The setup type page: Express or Custom, and whether the next run may start
// by itself after the 30-second countdown ("Run Auto Install").
#pragma once

#include "BXCheckbox.h"
#include "BXRadioArray.h"
#include "BXStatic.h"
#include "CWizardPropertyPage.h"

class CSetupTypePpg : public CWizardPropertyPage {
public:
    static constexpr int32_t kExpress = 0;
    static constexpr int32_t kCustom = 1;

    explicit CSetupTypePpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CSetupTypePpg, CWizardPropertyPage)

    bool CanAutoAdvance() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    bool OnNext() override;

    BXRadioArray& GetChoices() { return m_choices; }
    BXCheckbox* GetAutoInstall() const { return m_autoInstall.Get(); }

private:
    BXTypedWndPtr<BXStatic> m_prompt;
    BXRadioArray m_choices;
    BXTypedWndPtr<BXCheckbox> m_autoInstall;
};
