/*
 * Runs the install steps as a chain of one-shot timers on the host page. Start shows slide 1,
 * starts the repeating slideshow timer and schedules step 0. Each step timer reaching OnTimer runs
 * its step, and on success the step calls Advance to schedule the next id in 1 ms. The slideshow
 * timer changes slides on its own, while the wait step repeats until every slide has been shown. A
 * failed dependency or program-files step stops the slideshow and cancels the wizard.
 */
#include "CInstallRun.h"

#include "BXLog.h"
#include "CMessages.h"

#include <limits>
#include <new>

CInstallRun::CInstallRun(IInstallRunHost& host, IInstallRunWork& work, const CInstallOptions& options,
                         const CPromoSlideshow& slideshow)
    : m_host(host), m_work(work), m_options(options), m_slideshow(slideshow)
{
}

bool CInstallRun::IsRunTimer(int32_t id)
{
    return (id >= kStepDependencies && id <= kStepCompletion) || id == kSlideshowTimer;
}

void CInstallRun::Start()
{
    if (m_started)
        return;
    m_started = true;
    BXLog(BXLogId::InstallRunStart, m_slideshow.count, m_slideshow.interval, m_slideshow.TimerPeriod());
    m_host.ShowPromoSlide(1);
    m_host.StartSlideshowTimer(uint32_t(m_slideshow.TimerPeriod()));
    Advance();
}

bool CInstallRun::OnTimer(int32_t id)
{
    if (!IsRunTimer(id))
        return false;
    // Slide changes are handled before the stopped check.
    if (id == kSlideshowTimer) {
        NextSlide();
        return true;
    }
    // A step timer still queued after Stop is swallowed: true tells the caller it was handled.
    if (m_stopped)
        return true;
    switch (id) {
    case kStepDependencies:
        RunDependencies();
        break;
    case kStepProgramFiles:
        RunProgramFiles();
        break;
    case kStepPlugins:
        RunPlugins();
        break;
    case kStepFinalize:
        Finalize();
        break;
    case kStepWaitTick:
        WaitTick();
        break;
    default:
        Complete();
        break;
    }
    return true;
}

void CInstallRun::Advance()
{
    // Example: with m_nextStep 1 and a current copy, the timer for step 3 is started and
    // m_nextStep becomes 4, so program files and plug-ins never run.
    if (m_nextStep == kStepProgramFiles && InstalledCopyIsCurrent()) {
        BXLog(BXLogId::InstallRunCurrentCopy);
        m_nextStep = kStepFinalize;
    }
    BXLog(BXLogId::InstallRunStep, m_nextStep);
    m_host.StartStepTimer(m_nextStep, 1);
    // After this, m_nextStep names the step after the one whose timer is pending.
    ++m_nextStep;
}

bool CInstallRun::InstalledCopyIsCurrent()
{
    // A portable copy lives apart from the registered installation: it always gets its files.
    if (m_options.AllowDowngrade || !m_options.PreviousInstallFound || m_options.Portable)
        return false;
    const uint64_t installed = m_work.InstalledProgramVersion();
    const uint64_t package = m_work.PackageProgramVersion();
    // Equal versions count as current.
    BXLog(BXLogId::InstallRunVersions, installed, package, installed >= package ? u"current" : u"older");
    return installed >= package;
}

void CInstallRun::Stop()
{
    m_stopped = true;
    m_host.StopSlideshowTimer();
    m_host.CancelWizard();
}

void CInstallRun::RunDependencies()
{
    bool done = false;
    try {
        done = m_work.InstallDependencies();
    } catch (const std::bad_alloc&) {
        // Running out of memory is treated like a failed step.
        done = false;
    }
    if (!done) {
        BXLog(BXLogId::InstallRunStopped, kStepDependencies);
        Stop();
        return;
    }
    Advance();
}

void CInstallRun::RunProgramFiles()
{
    if (!m_work.InstallProgramFiles()) {
        BXLog(BXLogId::InstallRunStopped, kStepProgramFiles);
        Stop();
        return;
    }
    Advance();
}

void CInstallRun::RunPlugins()
{
    // The plug-in result is not checked; the run always moves on.
    m_work.InstallPlugins();
    Advance();
}

void CInstallRun::Finalize()
{
    if (!m_promosDone) {
        m_host.SetProgressRange(m_slideshow.WaitRange(m_promoIndex));
        m_host.SetProgressPosition(0);
        m_host.SetStatusText(Translate(u"Finalizing installation..."));
    }
    Advance();
}

void CInstallRun::WaitTick()
{
    if (m_promosDone) {
        Advance();
        return;
    }
    // Re-arms its own timer without Advance, so m_nextStep stays at the completion step until the
    // slides are done.
    m_host.StartStepTimer(kStepWaitTick, kPromoWaitTickMs);
    m_host.SetProgressPosition(m_host.GetProgressPosition() + 1);
}

void CInstallRun::Complete()
{
    // The page clamps a position above the range to its maximum.
    m_host.SetProgressPosition(std::numeric_limits<int32_t>::max());
    m_finished = true;
    BXLog(BXLogId::InstallRunFinished);
    m_host.GoNext();
}

void CInstallRun::NextSlide()
{
    if (m_promosDone)
        return;
    // m_promoIndex starts at 1: with count 3, two ticks show slides 2 and 3, and the third ends
    // the slideshow.
    if (m_promoIndex >= m_slideshow.count) {
        m_host.StopSlideshowTimer();
        m_promosDone = true;
        return;
    }
    ++m_promoIndex;
    m_host.ShowPromoSlide(m_promoIndex);
}
