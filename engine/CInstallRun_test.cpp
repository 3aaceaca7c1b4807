/*
 * Checks the install run's step sequence by driving it through a recording host and a scripted
 * work object. Each test sets the work's results and hooks, builds the run with a slideshow from
 * FromKeys, calls Start, then replays the timers the host recorded through OnTimer. A step that
 * starts the next timer lengthens that list, so one pass runs the whole sequence. Assertions
 * compare the step ids that ran, the work calls in order, and what the host recorded: Next and
 * Cancel counts, slides, slideshow period, progress and status texts.
 */
#include "CInstallRun.h"

#include "CRecordingRunHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Logs the name of each work call in calls, in call order, and returns the results a test sets;
// installed and package are the two versions the run is given to compare.
class RecordingWork final : public IInstallRunWork {
public:
    std::vector<std::string> calls;
    bool dependenciesResult = true;
    bool programFilesResult = true;
    // Makes the dependency step throw std::bad_alloc after logging its call, so a test can check
    // that an exception inside a step cancels the run as a false result does.
    bool throwInDependencies = false;
    uint64_t installed = 0;
    uint64_t package = 0;
    // Called inside InstallProgramFiles before it returns, so a test can fire timers while that
    // step is still running.
    std::function<void()> duringProgramFiles;

    bool InstallDependencies() override
    {
        calls.push_back("dependencies");
        if (throwInDependencies)
            throw std::bad_alloc();
        return dependenciesResult;
    }
    bool InstallProgramFiles() override
    {
        calls.push_back("program files");
        if (duringProgramFiles)
            duringProgramFiles();
        return programFilesResult;
    }
    void InstallPlugins() override { calls.push_back("plug-ins"); }
    uint64_t InstalledProgramVersion() override { return installed; }
    uint64_t PackageProgramVersion() override { return package; }
};

// Plays the page: fires each started step timer in turn (the slideshow only
// when a test ticks it) and returns the ids of the steps that ran.
std::vector<int32_t> DriveSteps(CInstallRun& run, CRecordingRunHost& host, std::function<void()> beforeWaitTick = {})
{
    std::vector<int32_t> ran;
    size_t next = 0;
    // The list grows while the loop runs, because each OnTimer may start the next timer. The cap
    // of 200 fired ids ends a run that keeps restarting timers instead of hanging the test. Delays
    // are ignored: timers fire in the order they were started.
    while (next < host.timers.size() && ran.size() < 200) {
        const int32_t id = host.timers[next++].first;
        if (id == CInstallRun::kStepWaitTick && beforeWaitTick)
            beforeWaitTick();
        ran.push_back(id);
        run.OnTimer(id);
    }
    return ran;
}

// Only their order matters here: kV22 is below kV23 as unsigned values, and kV23 is the package
// version in every order case.
constexpr uint64_t kV23 = 0x0017000000010000ull;
constexpr uint64_t kV22 = 0x0016000000050000ull;

struct OrderCase {
    const char* name;
    bool previousInstallFound;
    bool allowDowngrade;
    bool portable;
    uint64_t installed;
    std::vector<int32_t> steps;
};

TEST(CInstallRunTest, StepOrderFollowsTheInstalledCopy)
{
    // current skips steps 1 and 2, and with them every work call but the dependency one.
    const std::vector<int32_t> all = {0, 1, 2, 3, 4, 5};
    const std::vector<int32_t> current = {0, 3, 4, 5};
    // Only an installed version equal to or above the package skips the file steps, and only while
    // neither AllowDowngrade nor Portable is set; the unreadable case uses version 0, which is
    // below the package, so all steps run.
    const OrderCase cases[] = {
        {"first installation", false, false, false, 0, all},
        {"installed copy as new", true, false, false, kV23, current},
        {"installed copy newer", true, false, false, kV23 + 1, current},
        {"installed copy older", true, false, false, kV22, all},
        {"installed program unreadable", true, false, false, 0, all},
        {"downgrade allowed over an equal copy", true, true, false, kV23, all},
        {"portable copy over an equal registered installation", true, false, true, kV23, all},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingRunHost host;
        RecordingWork work;
        work.installed = c.installed;
        work.package = kV23;
        CInstallOptions options;
        options.PreviousInstallFound = c.previousInstallFound;
        options.AllowDowngrade = c.allowDowngrade;
        options.Portable = c.portable;
        CInstallRun run(host, work, options, CPromoSlideshow::FromKeys(0, 1));
        run.Start();
        run.OnTimer(CInstallRun::kSlideshowTimer); // the single slide has had its time

        EXPECT_EQ(DriveSteps(run, host), c.steps);
        // The case's step count tells whether the file steps ran, and so which work calls to
        // expect.
        const bool filesRan = c.steps.size() == all.size();
        const std::vector<std::string> expectedCalls =
            filesRan ? std::vector<std::string>{"dependencies", "program files", "plug-ins"}
                     : std::vector<std::string>{"dependencies"};
        EXPECT_EQ(work.calls, expectedCalls);
        EXPECT_TRUE(run.IsFinished());
        EXPECT_EQ(host.nextCount, 1);
        EXPECT_EQ(host.cancelCount, 0);
        // With the slide already done, every step timer is expected with a 1 ms delay; the 333 ms
        // repeat of the wait step never occurs.
        for (const auto& [id, delay] : host.timers)
            EXPECT_EQ(delay, 1u) << "step " << id;
    }
}

TEST(CInstallRunTest, FailedStepCancelsTheWizardAndStartsNothingMore)
{
    struct FailCase {
        const char* name;
        bool dependencies;
        bool throws;
        bool programFiles;
        std::vector<int32_t> steps;
    };
    // In the throw case the dependency result is true, yet only step 0 runs and the run cancels.
    // With programFiles false the run stops after step 1, so step 2 and the plug-ins call never
    // come.
    const FailCase cases[] = {
        {"required dependency failed", false, false, true, {0}},
        {"out of memory among dependencies", true, true, true, {0}},
        {"core libraries cancelled", true, false, false, {0, 1}},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingRunHost host;
        RecordingWork work;
        work.dependenciesResult = c.dependencies;
        work.throwInDependencies = c.throws;
        work.programFilesResult = c.programFiles;
        CInstallOptions options;
        options.AllowDowngrade = false;
        CInstallRun run(host, work, options, CPromoSlideshow::FromKeys(0, 1));
        run.Start();

        EXPECT_EQ(DriveSteps(run, host), c.steps);
        EXPECT_EQ(host.cancelCount, 1);
        EXPECT_EQ(host.nextCount, 0);
        EXPECT_FALSE(run.IsFinished());
        EXPECT_EQ(host.slideshowPeriod, 0u) << "the slideshow stops with the run";
        EXPECT_EQ(std::find(work.calls.begin(), work.calls.end(), "plug-ins"), work.calls.end());
    }
}

TEST(CInstallRunTest, RunWaitsForTheRemainingSlides)
{
    CRecordingRunHost host;
    RecordingWork work;
    CInstallOptions options;
    CInstallRun run(host, work, options, CPromoSlideshow::FromKeys(8000, 4));
    // The copy ends while slide 2 is shown.
    work.duringProgramFiles = [&] { run.OnTimer(CInstallRun::kSlideshowTimer); };
    int32_t ticksBeforeSlides = 0;
    // Fires the slideshow timer on every third wait tick. Slide 2 is showing when the copy ends,
    // so ticks 3 and 6 show slides 3 and 4 and tick 9 ends slide 4's time, which gives the 9 wait
    // ticks expected below.
    const auto slideAfterTwoTicks = [&] {
        if (++ticksBeforeSlides % 3 == 0)
            run.OnTimer(CInstallRun::kSlideshowTimer);
    };

    run.Start();
    EXPECT_EQ(host.slides, std::vector<int32_t>{1});
    EXPECT_EQ(host.slideshowPeriod, 2000u);

    const std::vector<int32_t> steps = DriveSteps(run, host, slideAfterTwoTicks);

    ASSERT_FALSE(host.ranges.empty());
    EXPECT_EQ(host.ranges.back(), 19);
    ASSERT_FALSE(host.statusTexts.empty());
    EXPECT_EQ(host.statusTexts.back(), u"Finalizing installation...");
    EXPECT_EQ(host.slides, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(run.PromosDone());
    EXPECT_EQ(host.slideshowPeriod, 0u);
    // Step 4 repeats every 333 ms, one progress unit each, until the last slide had its time.
    const int32_t waitTicks = int32_t(std::count(steps.begin(), steps.end(), CInstallRun::kStepWaitTick));
    EXPECT_EQ(waitTicks, 9);
    // The first wait tick starts like any other step, with 1 ms; each later one is restarted with
    // 333 ms, hence one fewer.
    EXPECT_EQ(std::count(host.timers.begin(), host.timers.end(), std::make_pair(CInstallRun::kStepWaitTick, 333u)),
              waitTicks - 1);
    EXPECT_EQ(steps.back(), CInstallRun::kStepCompletion);
    EXPECT_EQ(host.positions.back(), 19) << "completion fills the bar";
    EXPECT_TRUE(run.IsFinished());
    EXPECT_EQ(host.nextCount, 1);
}

TEST(CInstallRunTest, SlidesDoneBeforeTheCopyEndsSkipTheWait)
{
    CRecordingRunHost host;
    RecordingWork work;
    CInstallOptions options;
    CInstallRun run(host, work, options, CPromoSlideshow::FromKeys(3000, 3));
    // Five slideshow fires against three slides: two advance to slides 2 and 3, one ends slide 3's
    // time, and the extra fires add no slide.
    work.duringProgramFiles = [&] {
        for (int i = 0; i < 5; ++i)
            run.OnTimer(CInstallRun::kSlideshowTimer);
    };
    run.Start();

    // With the slides done before the copy ends, step 4 runs once, and no finalizing status is
    // shown.
    EXPECT_EQ(DriveSteps(run, host), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(host.slides, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(std::find(host.statusTexts.begin(), host.statusTexts.end(), u"Finalizing installation...") ==
                host.statusTexts.end());
}

TEST(CInstallRunTest, StartsOnceAndOwnsOnlyItsTimers)
{
    CRecordingRunHost host;
    RecordingWork work;
    CInstallOptions options;
    CInstallRun run(host, work, options, CPromoSlideshow::FromKeys(0, 1));
    run.Start();
    // The second Start starts no second timer and shows no second slide.
    run.Start();
    EXPECT_EQ(host.timers, (std::vector<std::pair<int32_t, uint32_t>>{{0, 1}}));
    EXPECT_EQ(host.slides, std::vector<int32_t>{1});
    // Ids other than the run's own are expected to return false from OnTimer. Timer 0 is never
    // fired here, so no work call is made.
    for (int32_t id : {6, 7, 99, 101, -1})
        EXPECT_FALSE(run.OnTimer(id)) << id;
    EXPECT_TRUE(work.calls.empty());
}

} // namespace
