// The last page: does the finishing work once (also when it is passed
// unattended), reports whether Windows must restart, and on Finish carries
// out the choice: a run request for the installed program, or a restart after
// the user confirmed it. A refused restart keeps the page. UI thread only.
#pragma once

#include "BXCheckbox.h"
#include "BXStatic.h"
#include "CWizardPropertyPage.h"

class CFinishPpg : public CWizardPropertyPage {
public:
    static constexpr int32_t kChoiceNone = 0;
    static constexpr int32_t kChoiceRestart = 1;
    static constexpr int32_t kChoiceRunProgram = 2;

    explicit CFinishPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CFinishPpg, CWizardPropertyPage)

    bool IsBackEnabled() override { return false; }
    bool IsCancelEnabled() override { return false; }
    bool CanAutoAdvance() override;
    void InitPage() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    bool OnNext() override;
    bool ApplyPage() override;

    bool IsRestartNeeded() const { return m_restartNeeded; }
    int32_t GetFinishChoice() const { return m_finishChoice; }
    BXStatic* GetMessage() const { return m_message.Get(); }
    BXCheckbox* GetRestartBox() const { return m_restartBox.Get(); }
    BXCheckbox* GetRunBox() const { return m_runBox.Get(); }

private:
    // The finishing sequence and the choice it leads to; once per wizard.
    void FinishInstallation();
    void MarkDestinationReadOnly();
    bool ConfirmRestart();
    void WriteRunRequestForProgram();

    bool m_finished = false;
    bool m_restartNeeded = false;
    int32_t m_finishChoice = kChoiceNone;
    BXTypedWndPtr<BXStatic> m_message;
    BXTypedWndPtr<BXCheckbox> m_restartBox;
    BXTypedWndPtr<BXCheckbox> m_runBox;
};
