// The custom setup type page: a normal installation or a portable copy.
#pragma once

#include "BXRadioArray.h"
#include "BXStatic.h"
#include "CWizardPropertyPage.h"

class CSetupTypeCustomPpg : public CWizardPropertyPage {
public:
    // Used both as AddRadio ids and against GetSelectedIndex, so they must stay distinct.
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kPortable = 1;

    explicit CSetupTypeCustomPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CSetupTypeCustomPpg, CWizardPropertyPage)

    bool CanAutoAdvance() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    bool OnNext() override;

    // Non-const access lets callers change the selection before OnNext reads it.
    BXRadioArray& GetChoices() { return m_choices; }

private:
    BXTypedWndPtr<BXStatic> m_prompt;
    // Held by value and parented in OnCreate, unlike the window pointers above.
    BXRadioArray m_choices;
};
