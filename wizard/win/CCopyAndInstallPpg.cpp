/*
 * Implements the page that hosts the install run. OnCreate builds the controls, the work object
 * and the run, then starts the run at once. The run then drives the page through the
 * IInstallRunHost calls: header, status, progress, timers, cancel and moving on. Progress is
 * stored without drawing and painted on paced repaints, while PumpMessages keeps the window
 * answering during long work. A user's Cancel only sets a flag, and CancelWizard ends the wizard.
 */
#include "CCopyAndInstallPpg.h"

#include "BXLog.h"
#include "BXMessagePump.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CLayoutHelper.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "CPromoSlide.h"
#include "IBXTools.h"

#include <algorithm>

CCopyAndInstallPpg::CCopyAndInstallPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::CopyAndInstall, u"Installing Dependencies",
                          u"Please wait while Install Wizard installs dependencies.")
{
}

CCopyAndInstallPpg::~CCopyAndInstallPpg() = default;

void CCopyAndInstallPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    m_status = CreateStatic(Translate(u"Preparing..."));
    m_progress = CreateChild<BXProgressCtrl>();
    m_progress->SetRange(0, 100);
    m_progress->SetPos(0);
    m_image = CreateChild<BXImageStatic>();

    // Inputs come from the wizard and the product information; m_work is declared before m_run, so
    // the run is destroyed before the work it was given.
    CFileInstallerInputs inputs;
    inputs.packageFolder = m_wizard->GetPackageFolder();
    inputs.programFile = GetProductItem(IBXSettings::kProgramFile);
    inputs.productName = GetProductName(0);
    CInstallOptions& options = GetInstallOptions();
    m_work = std::make_unique<CInstallRunMachineWork>(*this, options, inputs);
    // The slideshow's minimum time and slide count come from product keys, and each defaults to 0
    // when absent.
    const CPromoSlideshow slideshow = CPromoSlideshow::FromKeys(
        GetProductKeyInt(u"/*/Installer/PromoMinimumMilliseconds", 0), GetProductKeyInt(u"/*/Installer/PromoCount", 0));
    m_run = std::make_unique<CInstallRun>(*this, *m_work, options, slideshow);
    BXLog(BXLogId::CopyPageRunStarts, inputs.packageFolder, options.Destination);
    // Creating the page is what begins the installation.
    m_run->Start();
}

void CCopyAndInstallPpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    // The progress bar sits at the very bottom with the status line above it, and the image fills
    // the rest.
    layout.DockBottom(m_progress.Get());
    layout.DockBottom(m_status.Get());
    layout.Fill(m_image.Get());
}

void CCopyAndInstallPpg::OnTimer(uint32_t timerId)
{
    const int32_t id = int32_t(timerId);
    // Timers that are not the run's, or that arrive before the run exists, go to the base page.
    if (m_run == nullptr || !CInstallRun::IsRunTimer(id)) {
        CWizardPropertyPage::OnTimer(timerId);
        return;
    }
    // A step fires once; the slideshow repeats until the run stops it.
    if (id != CInstallRun::kSlideshowTimer)
        KillTimer(timerId);
    m_run->OnTimer(id);
}

void CCopyAndInstallPpg::OnWizardCancel()
{
    // Only the flag is set; nothing here stops the run or closes the wizard.
    m_cancelRequested = true;
    BXLog(BXLogId::CopyPageCancelRequested, int32_t(m_cancelAllowed));
}

void CCopyAndInstallPpg::SetHeader(const BXString& title, const BXString& description)
{
    SetHeading(title);
    SetDescription(description);
    // Each new header withdraws any cancel offer, so a step that allows cancel must call
    // SetCancelAllowed after its header.
    m_cancelAllowed = false;
    m_wizard->UpdateButtons();
    PumpMessagesAndRepaint();
}

void CCopyAndInstallPpg::SetStatusText(const BXString& text)
{
    if (BXStatic* status = m_status.Get())
        status->SetText(text);
    PumpMessagesAndRepaint();
}

void CCopyAndInstallPpg::SetProgressRange(int32_t max)
{
    if (BXProgressCtrl* progress = m_progress.Get()) {
        progress->SetRange(0, max);
        progress->Invalidate();
    }
}

void CCopyAndInstallPpg::SetProgressPosition(int32_t position)
{
    BXProgressCtrl* progress = m_progress.Get();
    if (progress != nullptr)
        position = std::clamp(position, 0, std::max(progress->GetRange().GetMax(), 0));
    if (progress != nullptr && progress->GetPos() != position) {
        // Drawn with the next paced repaint: one invalidation per file cost more than the copy.
        progress->SetPos(position, false);
        m_progressUnpainted = true;
    }
    PumpMessages();
}

void CCopyAndInstallPpg::ShowProgress()
{
    if (!m_progressUnpainted)
        return;
    m_progressUnpainted = false;
    if (BXProgressCtrl* progress = m_progress.Get())
        progress->Invalidate();
}

int32_t CCopyAndInstallPpg::GetProgressPosition() const
{
    const BXProgressCtrl* progress = m_progress.Get();
    return progress != nullptr ? progress->GetPos() : 0;
}

void CCopyAndInstallPpg::PumpMessages()
{
    // A WM_QUIT found here is left for the wizard's own loop, which ends on it.
    // Repainting after every file or component cost more than the work itself
    // under a slow window system: between paced repaints the paint waits, and
    // other messages wait at most kPumpIntervalMs.
    const uint64_t now = ::GetTickCount64();
    // When a repaint is due, pending progress is drawn and all messages, paint included, are
    // pumped; otherwise only non-paint messages are dispatched.
    if (m_repaints.IsRepaintDue(now)) {
        m_lastPumpMs = now;
        ShowProgress();
        BXPumpPendingMessages();
    } else if (now - m_lastPumpMs >= kPumpIntervalMs) {
        m_lastPumpMs = now;
        BXDispatchPendingMessagesButPaint();
    }
}

void CCopyAndInstallPpg::PumpMessagesAndRepaint()
{
    // A new status or header may stay up for a long piece of work: shown at once.
    m_repaints.Reset();
    PumpMessages();
}

void CCopyAndInstallPpg::SetCancelAllowed(bool allowed)
{
    m_cancelAllowed = allowed;
    m_wizard->UpdateButtons();
}

void CCopyAndInstallPpg::StartStepTimer(int32_t id, uint32_t delayMs)
{
    SetTimer(uint32_t(id), delayMs);
}

void CCopyAndInstallPpg::GoNext()
{
    // Unpainted progress is drawn first, so the bar shows its last position before the page
    // changes.
    ShowProgress();
    m_wizard->UpdateButtons();
    m_wizard->GoNext();
}

void CCopyAndInstallPpg::CancelWizard()
{
    // A second failure report does not call OnCancel again.
    if (m_cancelled)
        return;
    m_cancelled = true;
    BXLog(BXLogId::CopyPageRunCancelsWizard);
    m_wizard->OnCancel();
}

void CCopyAndInstallPpg::StartSlideshowTimer(uint32_t periodMs)
{
    // This is the one run timer that OnTimer leaves running.
    SetTimer(CInstallRun::kSlideshowTimer, periodMs);
}

void CCopyAndInstallPpg::StopSlideshowTimer()
{
    KillTimer(CInstallRun::kSlideshowTimer);
}

void CCopyAndInstallPpg::ShowPromoSlide(int32_t index)
{
    const BXString slide = FindPromoSlide(m_wizard->GetPackageFolder(), index);
    BXImageStatic* image = m_image.Get();
    // A missing image control or slide leaves the current picture in place.
    if (image == nullptr || slide.IsEmpty())
        return;
    image->SetImage(slide);
    image->Invalidate();
}
