// The copy-and-install page. The install run behind it is not attached yet:
// the page counts as finished one timer tick after it is shown and moves the
// wizard on, so every flow reaches its end. Back and Cancel stay disabled;
// Next is enabled once finished.
#pragma once

#include "BXStatic.h"
#include "CWizardPropertyPage.h"

class CCopyAndInstallPpg : public CWizardPropertyPage {
public:
    static constexpr uint32_t kMoveOnTimer = 5;

    explicit CCopyAndInstallPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CCopyAndInstallPpg, CWizardPropertyPage)

    bool CanAutoAdvance() override { return false; }
    bool IsBackEnabled() override { return false; }
    bool IsNextEnabled() override { return m_finished; }
    bool IsCancelEnabled() override { return false; }
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    void OnTimer(uint32_t timerId) override;

    bool IsFinished() const { return m_finished; }

private:
    BXTypedWndPtr<BXStatic> m_status;
    bool m_finished = false;
};
