// The copy-and-install page: shows the install run (status line, progress
// bar, promotional slides) and hosts it, forwarding its timers to the run.
// The run starts once, when the page is created; Back stays disabled, Next
// is enabled once the run finished, Cancel only while a download may be
// cancelled. A failed run cancels the wizard. UI thread only.
#pragma once

#include "BXImageStatic.h"
#include "BXProgressCtrl.h"
#include "BXRepaintPacer.h"
#include "BXStatic.h"
#include "CInstallRun.h"
#include "CInstallRunMachineWork.h"
#include "CWizardPropertyPage.h"

#include <memory>

class CCopyAndInstallPpg : public CWizardPropertyPage, public IInstallRunHost {
public:
    // The completion step's timer: firing it moves the wizard on.
    static constexpr uint32_t kMoveOnTimer = CInstallRun::kStepCompletion;

    explicit CCopyAndInstallPpg(CInstallWizard* wizard);
    ~CCopyAndInstallPpg() override;
    BX_RUNTIME_CLASS(CCopyAndInstallPpg, CWizardPropertyPage)

    bool CanAutoAdvance() override { return false; }
    bool IsBackEnabled() override { return false; }
    bool IsNextEnabled() override { return IsFinished(); }
    bool IsCancelEnabled() override { return m_cancelAllowed; }
    void OnWizardCancel() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    void OnTimer(uint32_t timerId) override;

    bool IsFinished() const { return m_run != nullptr && m_run->IsFinished(); }
    const CInstallRun* GetRun() const { return m_run.get(); }
    BXStatic* GetStatus() const { return m_status.Get(); }
    BXProgressCtrl* GetProgress() const { return m_progress.Get(); }
    BXImageStatic* GetImage() const { return m_image.Get(); }

    // IInstallRunHost
    void SetHeader(const BXString& title, const BXString& description) override;
    void SetStatusText(const BXString& text) override;
    void SetProgressRange(int32_t max) override;
    void SetProgressPosition(int32_t position) override;
    int32_t GetProgressPosition() const override;
    void PumpMessages() override;
    void SetCancelAllowed(bool allowed) override;
    bool IsCancelRequested() const override { return m_cancelRequested; }
    void StartStepTimer(int32_t id, uint32_t delayMs) override;
    void GoNext() override;
    void CancelWizard() override;
    void StartSlideshowTimer(uint32_t periodMs) override;
    void StopSlideshowTimer() override;
    void ShowPromoSlide(int32_t index) override;

private:
    static constexpr uint32_t kRepaintIntervalMs = 40;
    // Looking for messages costs a round trip to the window system under
    // Wine: between repaints it is done at most this often.
    static constexpr uint32_t kPumpIntervalMs = 10;

    void PumpMessagesAndRepaint();
    // Draws a progress position the bar took without repainting.
    void ShowProgress();

    BXTypedWndPtr<BXStatic> m_status;
    BXTypedWndPtr<BXProgressCtrl> m_progress;
    BXTypedWndPtr<BXImageStatic> m_image;
    std::unique_ptr<CInstallRunMachineWork> m_work;
    std::unique_ptr<CInstallRun> m_run;
    bool m_cancelAllowed = false;
    bool m_cancelRequested = false;
    bool m_cancelled = false;
    BXRepaintPacer m_repaints{kRepaintIntervalMs};
    uint64_t m_lastPumpMs = 0;
    bool m_progressUnpainted = false;
};
