/*
 * Tests the flow rules by replaying whole wizard runs and comparing the pages shown and the final
 * Express flag against a table of cases. It also checks the Apply functions, the upgrade rule and
 * the page order directly. Walk mirrors the wizard: the pass rule comes first, and a forced
 * failure makes a passed page shown with Express cleared. A shown page then records its choice.
 */
#include "CWizardFlow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using P = CWizardPageId;

// Defaults describe an interactive first installation with express chosen and both features on;
// each case overrides only what it tests.
struct FlowCase {
    const char* name;
    bool silent = false;
    bool upgrade = false;
    bool previousInstall = false;
    bool feature173 = true;
    bool feature176 = true;
    bool countdown = false;    // the welcome page's countdown runs out
    bool chooseExpress = true; // the setup type page's radio, when shown
    bool choosePortable = false;
    bool noRun = false;
    // Entries are erased when hit, so each listed page fails only once.
    std::set<P> failWhenPassed; // ApplyPage fails the first time the page is passed
    std::vector<P> shown;
    // Always set through Case.
    bool expressAtEnd;
};

// Walks the page list the way the wizard does: a page whose rule passes it
// runs ApplyPage; a failing ApplyPage clears Express and shows it. A shown
// page stores the user's choice on Next.
std::vector<P> Walk(const FlowCase& c, CInstallOptions& options)
{
    options.Silent = c.silent;
    options.Upgrade = c.upgrade;
    options.NoRun = c.noRun;
    options.PreviousInstallFound = c.previousInstall;
    const CWizardFeatures features{c.feature173, c.feature176};
    std::set<P> failing = c.failWhenPassed;
    std::vector<P> shown;
    for (P page : GetWizardPageOrder(features)) {
        bool show = true;
        // The run-program choice is the inverse of NoRun, so an express run passes the finish page
        // unless /NoRun is given.
        if (CanAutoAdvancePage(page, options, features, !options.NoRun)) {
            // erase returns 1 only while the page is still listed, so the page is shown once with
            // Express cleared, and later pages are judged as in an interactive run.
            show = failing.erase(page) != 0;
            if (show)
                options.Express = false;
        }
        if (!show)
            continue;
        shown.push_back(page);
        // The countdown is modelled on the license page's Next: both flags are set, so the setup
        // type rule passes the next page.
        if (page == P::License && c.countdown) {
            options.Express = true;
            options.AutoInstallStarted = true;
        } else if (page == P::SetupType) {
            // The rule is asked again with the current options, so a page shown only because it
            // failed can still count as passed unattended here.
            ApplySetupTypeChoice(options, CanAutoAdvancePage(page, options, features, false), c.chooseExpress);
        } else if (page == P::SetupTypeCustom) {
            ApplyCustomSetupTypeChoice(options, CanAutoAdvancePage(page, options, features, false), c.choosePortable);
        }
    }
    return shown;
}

std::string Names(const std::vector<P>& pages)
{
    // Indexed by the enum's value, so this list must follow CWizardPageId's order.
    static const char* const kNames[] = {"welcome", "type",         "custom",    "destination",
                                         "install", "associations", "shortcuts", "finish"};
    std::string text;
    for (P page : pages)
        text += std::string(text.empty() ? "" : ",") + kNames[int(page)];
    return text;
}

FlowCase Case(const char* name, std::vector<P> shown, bool expressAtEnd)
{
    FlowCase c;
    c.name = name;
    c.shown = std::move(shown);
    c.expressAtEnd = expressAtEnd;
    return c;
}

std::vector<FlowCase> Cases()
{
    std::vector<FlowCase> cases;
    auto add = [&](FlowCase c) { cases.push_back(std::move(c)); };
    // Case returns a fresh FlowCase each time, so fields set for one case never carry over to the
    // next.
    FlowCase c;

    c = Case("custom, first installation, both features",
             {P::License, P::SetupType, P::SetupTypeCustom, P::SelectPath, P::CopyAndInstall, P::FileAssociation,
              P::Shortcuts, P::Finish},
             false);
    c.chooseExpress = false;
    add(c);

    // Without 173 the custom page passes, and without 176 the associations page is not in the
    // order at all.
    c = Case("custom without features 173 and 176",
             {P::License, P::SetupType, P::SelectPath, P::CopyAndInstall, P::Shortcuts, P::Finish}, false);
    c.chooseExpress = false;
    c.feature173 = false;
    c.feature176 = false;
    add(c);

    c = Case(
        "custom over an earlier installation keeps its folder",
        {P::License, P::SetupType, P::SetupTypeCustom, P::CopyAndInstall, P::FileAssociation, P::Shortcuts, P::Finish},
        false);
    c.chooseExpress = false;
    c.previousInstall = true;
    add(c);

    // Express passes the custom page, the destination (no previous install), shortcuts and finish
    // (run chosen); associations stay shown because there is no previous install.
    add(Case("express, first installation", {P::License, P::SetupType, P::CopyAndInstall, P::FileAssociation}, true));

    c = Case("express with /NoRun shows the finish page",
             {P::License, P::SetupType, P::CopyAndInstall, P::FileAssociation, P::Finish}, true);
    c.noRun = true;
    add(c);

    // A previous installation with Express also passes the associations page.
    c = Case("express over an earlier installation", {P::License, P::SetupType, P::CopyAndInstall}, true);
    c.previousInstall = true;
    add(c);

    c = Case("express without feature 176", {P::License, P::SetupType, P::CopyAndInstall}, true);
    c.feature176 = false;
    add(c);

    c = Case("portable passes associations and shortcuts",
             {P::License, P::SetupType, P::SetupTypeCustom, P::SelectPath, P::CopyAndInstall, P::Finish}, false);
    c.chooseExpress = false;
    c.choosePortable = true;
    add(c);

    c = Case("portable over an earlier installation still asks for the folder",
             {P::License, P::SetupType, P::SetupTypeCustom, P::SelectPath, P::CopyAndInstall, P::Finish}, false);
    c.chooseExpress = false;
    c.choosePortable = true;
    c.previousInstall = true;
    add(c);

    // Traced: license is shown and sets Express and AutoInstallStarted; setup type, custom and
    // destination then pass; associations is shown; shortcuts and finish pass.
    c = Case("countdown runs out: express", {P::License, P::CopyAndInstall, P::FileAssociation}, true);
    c.countdown = true;
    add(c);

    // Upgrade passes setup type and sets Express; the previous install then lets associations pass
    // too.
    c = Case("/Upgrade over an earlier installation", {P::License, P::CopyAndInstall}, true);
    c.upgrade = true;
    c.previousInstall = true;
    add(c);

    c = Case("/Upgrade on a first installation", {P::License, P::CopyAndInstall, P::FileAssociation}, true);
    c.upgrade = true;
    add(c);

    // Only license and copy are shown, and Express stays false because nothing on the silent path
    // sets it.
    c = Case("/Silent", {P::License, P::CopyAndInstall}, false);
    c.silent = true;
    add(c);

    c = Case("/Silent without features", {P::License, P::CopyAndInstall}, false);
    c.silent = true;
    c.feature173 = false;
    c.feature176 = false;
    add(c);

    // The destination is shown after its one failure, and every other page still passes on Silent.
    c = Case("/Silent with a destination that cannot be created", {P::License, P::SelectPath, P::CopyAndInstall},
             false);
    c.silent = true;
    c.failWhenPassed = {P::SelectPath};
    add(c);

    // After the failure clears Express, associations, shortcuts and finish are shown as in a
    // custom run; the custom page was already passed before the failure.
    c = Case("express whose destination fails turns interactive",
             {P::License, P::SetupType, P::SelectPath, P::CopyAndInstall, P::FileAssociation, P::Shortcuts, P::Finish},
             false);
    c.failWhenPassed = {P::SelectPath};
    add(c);

    // With 173 off the custom page is passed, so choosePortable is never applied.
    c = Case("custom chosen without feature 173 stays non-portable",
             {P::License, P::SetupType, P::SelectPath, P::CopyAndInstall, P::FileAssociation, P::Shortcuts, P::Finish},
             false);
    c.chooseExpress = false;
    c.choosePortable = true;
    c.feature173 = false;
    add(c);
    return cases;
}

TEST(CWizardFlow, EveryFlowShowsItsPages)
{
    for (const FlowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        CInstallOptions options;
        EXPECT_EQ(Names(Walk(c, options)), Names(c.shown));
        EXPECT_EQ(options.Express, c.expressAtEnd);
    }
}

TEST(CWizardFlow, PortableOnlyFromTheCustomPage)
{
    // The other fields keep their defaults: both features on, no previous install.
    FlowCase c = Case("portable", {}, false);
    c.chooseExpress = false;
    c.choosePortable = true;
    CInstallOptions options;
    Walk(c, options);
    EXPECT_TRUE(options.Portable);

    c.feature173 = false;
    CInstallOptions without;
    Walk(c, without);
    EXPECT_FALSE(without.Portable);
}

TEST(CWizardFlow, SetupTypeChoiceClearsPortableAndStoresExpress)
{
    CInstallOptions options;
    options.Portable = true;
    ApplySetupTypeChoice(options, false, true);
    EXPECT_FALSE(options.Portable);
    EXPECT_TRUE(options.Express);
    ApplySetupTypeChoice(options, false, false);
    EXPECT_FALSE(options.Express);
    // Passed unattended, the radio choice does not count.
    ApplySetupTypeChoice(options, true, false);
    EXPECT_TRUE(options.Express);
}

TEST(CWizardFlow, UpgradeRuleSetsExpressAndSilentDoesNot)
{
    // Both runs use the same features; only the options differ.
    const CWizardFeatures features{true, true};
    CInstallOptions upgrade;
    upgrade.Upgrade = true;
    EXPECT_TRUE(CanAutoAdvancePage(P::SetupType, upgrade, features, true));
    EXPECT_TRUE(upgrade.Express);

    CInstallOptions silent;
    silent.Silent = true;
    EXPECT_TRUE(CanAutoAdvancePage(P::SetupType, silent, features, true));
    EXPECT_FALSE(silent.Express);
}

TEST(CWizardFlow, PageOrderWithAndWithoutTheAssociationsPage)
{
    // Eight pages with both features; without 176 CopyAndInstall stays at index 4, matching
    // kFirstUncancellablePage, and Finish is last at index 6.
    EXPECT_EQ(GetWizardPageOrder({true, true}).size(), 8u);
    const std::vector<P> seven = GetWizardPageOrder({true, false});
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[4], P::CopyAndInstall);
    EXPECT_EQ(seven[6], P::Finish);
}

} // namespace
