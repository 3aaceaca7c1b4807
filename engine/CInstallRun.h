// The install run: a chain of one-shot step timers of the copy-and-install
// page (0 dependencies, 1 program files, 2 plug-ins, 3 and 4 the wait for the
// slideshow, 5 completion) beside the repeating slideshow timer 100. Each step
// starts the next one's timer when it ends; a failed step cancels the wizard
// and starts nothing. Pure: the page and the work are passed in. UI thread only.
#pragma once

#include "CInstallOptions.h"
#include "CPromoSlideshow.h"
#include "IInstallRunHost.h"
#include "IInstallRunWork.h"

class CInstallRun {
public:
    static constexpr int32_t kStepDependencies = 0;
    static constexpr int32_t kStepProgramFiles = 1;
    static constexpr int32_t kStepPlugins = 2;
    static constexpr int32_t kStepFinalize = 3;
    static constexpr int32_t kStepWaitTick = 4;
    static constexpr int32_t kStepCompletion = 5;
    static constexpr int32_t kSlideshowTimer = 100;

    // options is read when each decision is made, not copied.
    CInstallRun(IInstallRunHost& host, IInstallRunWork& work, const CInstallOptions& options,
                const CPromoSlideshow& slideshow);

    // Shows slide 1, starts the slideshow and the first step. Only the first call acts.
    void Start();
    // Runs the step or slide change of a timer id; false for an id the run does not own.
    // The caller kills a step timer before handing it here; the slideshow timer repeats.
    bool OnTimer(int32_t id);
    static bool IsRunTimer(int32_t id);

    // Starts the timer of the next step (1 ms), skipping the program files and
    // plug-ins when the installed copy is current.
    void Advance();
    // Whether the registered installation's program is at least as new as the package's.
    bool InstalledCopyIsCurrent();

    bool IsStarted() const { return m_started; }
    bool IsFinished() const { return m_finished; }
    int32_t NextStep() const { return m_nextStep; }
    int32_t PromoIndex() const { return m_promoIndex; }
    bool PromosDone() const { return m_promosDone; }

private:
    void RunDependencies();
    void RunProgramFiles();
    void RunPlugins();
    void Finalize();
    void WaitTick();
    void Complete();
    void NextSlide();
    void Stop();

    IInstallRunHost& m_host;
    IInstallRunWork& m_work;
    const CInstallOptions& m_options;
    CPromoSlideshow m_slideshow;
    int32_t m_nextStep = 0;
    int32_t m_promoIndex = 1;
    bool m_promosDone = false;
    bool m_finished = false;
    bool m_started = false;
    bool m_stopped = false;
};
