// The welcome page: the licence agreement, the start of unattended runs and
// the optional auto-install countdown in the window title. Its timers act
// only while it is the current page; Accept runs the preparation of the
// destination choices itself when timer 1 has not fired yet.
#pragma once

#include "BXEditCtrl.h"
#include "CWizardPropertyPage.h"

class CLicensePpg : public CWizardPropertyPage {
public:
    static constexpr uint32_t kPrepareTimer = 1;
    static constexpr uint32_t kCountdownEndTimer = 2;
    static constexpr uint32_t kCountdownTickTimer = 3;
    static constexpr uint32_t kCountdownMs = 30000;

    explicit CLicensePpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CLicensePpg, CWizardPropertyPage)

    BXString GetNextText() override;
    bool CanAutoAdvance() override { return false; }
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    void OnTimer(uint32_t timerId) override;
    bool OnNext() override;
    BXWnd* GetInitialFocus() override;

    BXEditCtrl* GetAgreement() const { return m_agreement.Get(); }
    bool IsPreparationPending() const { return m_preparePending; }
    bool IsCountdownRunning() const { return m_countdownRunning; }

private:
    void Prepare();
    void StopCountdown();

    BXTypedWndPtr<BXEditCtrl> m_agreement;
    bool m_preparePending = true;
    bool m_countdownRunning = false;
};

// The seconds the countdown shows next: 30 at program start, never reset.
int32_t GetAutoInstallCountdown();
// For tests: the counter is process-wide.
void SetAutoInstallCountdown(int32_t seconds);
