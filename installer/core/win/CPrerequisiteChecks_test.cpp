/*
 * Runs RunPrerequisiteChecks and CheckAdminRights against a scratch machine hive, a
 * settings-and-dialogs object whose answers and product state each test scripts, and OS facts that
 * default to a passing machine. Each test arranges one fault or border case, runs the checks, then
 * compares the recorded message boxes, the read counters and the registry left behind. Together
 * the tests fix an order: rights probe, then the running-copy question and close, then stopping
 * the installed copy's service, then browser version and control, then CPU features, then OS
 * version. A failure shows one box and skips the later checks that the counters can see. The
 * fixture restores the silent flag and program path that it changes.
 */
#include "CPrerequisiteChecks.h"

#include "BXNullTools.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CInstallOptions.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Form 1 of the product name. The expected box texts below embed this name, so changing it means
// changing them too.
constexpr const char16_t* kDisplayName = u"Cantora 23 Media Suite";
constexpr const char16_t* kShortName = u"Cantora";
// The checks read the "Version" value under this machine key. Tests write or delete it to steer
// the browser check.
constexpr const wchar_t* kBrowserKey = L"Software\\Microsoft\\Internet Explorer";
// MachineFacts counts how often this class is asked about, which shows whether the browser control
// step ran.
constexpr CLSID kBrowserControlClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

// The product's settings and dialogs: a product that runs while `running`
// says so; every box is recorded with what the installed service journal
// held when it was shown.
class CheckTools final : public BXNullTools, public IBXSettings, public IBXDialogs {
public:
    // One recorded ShowMessageBox call. Tests compare title, text and the buttons code.
    struct Box {
        std::u16string title;
        std::u16string text;
        int32_t buttons;
    };

    // Registers itself as the global tools, and the destructor clears the slot. A nested
    // CheckTools inside a test replaces the fixture's one, and when it goes away it leaves no
    // tools registered.
    CheckTools() { BXSetTools(this); }
    ~CheckTools() { BXSetTools(nullptr); }

    std::map<std::u16string, std::u16string> keys;
    // Form 0 is the short name that the close and still-running texts use. Server tests replace
    // it.
    std::map<int32_t, std::u16string> names{{0, kShortName}, {1, kDisplayName}};
    bool running = false;
    void* window = nullptr;
    int runningQueries = 0;
    int closeRequests = 0;
    // Returned by RequestProductClose. When false, the checks skip waiting and go straight to the
    // manual close box, as one test shows.
    bool closeDelivered = true;
    int stopAfterQueries = -1;             // the product stops by itself after this many looks
    std::function<void()> onCloseRequest;  // default: nothing happens
    std::function<void(const Box&)> onBox; // runs while the box is "open"
    // Queued replies, consumed front first. Once it is empty, each box gets its own default
    // answer.
    std::vector<int32_t> answers;
    std::vector<Box> boxes;

    IBXSettings* GetSettings() override { return this; }
    IBXDialogs* GetDialogs() override { return this; }

    // Settings missing from keys return the caller's default, so a test only sets the ones it
    // wants to move, such as the browser minimum.
    void GetKeyText(const BXChar* key, const BXChar* defaultValue, BXDllString* value) override
    {
        auto found = keys.find(key);
        value->SetString(found != keys.end() ? found->second.c_str() : defaultValue, -1);
    }
    int32_t GetKeyInt(const BXChar*, int32_t defaultValue) override { return defaultValue; }
    void GetProductName(int32_t form, BXDllString* name) override
    {
        auto found = names.find(form);
        name->SetString(found != names.end() ? found->second.c_str() : u"", -1);
    }
    void GetProductItem(int32_t, BXDllString* value) override { value->Empty(); }
    bool IsFeatureOn(int32_t) override { return false; }
    void GetApplicationDataFolder(BXDllString* folder) override { folder->Empty(); }
    // With stopAfterQueries at 3, the first three calls report running, the fourth flips running
    // to false and returns false, and later calls stay false. A negative value never stops it.
    bool IsProductRunning() override
    {
        ++runningQueries;
        if (stopAfterQueries >= 0 && runningQueries > stopAfterQueries)
            running = false;
        return running;
    }
    // The window is only reported while running, so a stopped product has no window to post to.
    void* GetProductWindow() override { return running ? window : nullptr; }
    // The hook runs before the return, so a test can stop the product or sample the journal at the
    // moment of the close request.
    bool RequestProductClose() override
    {
        ++closeRequests;
        if (onCloseRequest)
            onCloseRequest();
        return closeDelivered;
    }
    IBXRegistryKey* OpenProductKey(const BXChar*, bool) override { return nullptr; }
    IBXRegistryKey* OpenKey(int32_t, const BXChar*, bool) override { return nullptr; }
    bool ImportSettingsFolder(const BXChar*) override { return false; }

    // Records the box, then calls onBox while the box counts as shown, then answers. A test can
    // change state there that the checks see after the box returns.
    int32_t ShowMessageBox(const BXMessageBoxInfo* info) override
    {
        boxes.push_back({info->title, info->text, info->buttons});
        if (onBox)
            onBox(boxes.back());
        if (answers.empty())
            return info->defaultAnswer;
        const int32_t answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool PickFolder(void*, const BXChar*, const BXChar*, BXDllString*) override { return false; }
    // Boxes come from this double's list, as in an unattended run: no popup opens.
    bool IsAnswerListActive() override { return true; }
};

// A machine that passes every check unless a test changes a fact; counts the
// reads so a test can tell which checks ran.
class MachineFacts final : public BXOsSystemFacts {
public:
    // These defaults describe NT 10.0 with every feature bit set, which passes each check.
    DWORD platformId = VER_PLATFORM_WIN32_NT;
    DWORD major = 10;
    DWORD minor = 0;
    bool versionFails = false;
    // Clearing 0x2 alone, or 0x8 alone, fails the CPU check, as two failure cases show.
    uint32_t cpuMask = 0x1 | 0x2 | 0x4 | 0x8;
    // The machine registry refuses keys of these names (after "Software\...").
    std::vector<std::u16string> refusedKeys;
    // Keys of these names open for reading only, so their values cannot be written.
    std::vector<std::u16string> readOnlyKeys;
    // Read counters. A check that never ran leaves its counter at 0.
    int versionReads = 0;
    int cpuReads = 0;
    int browserControlTries = 0;

    bool GetVersion(OSVERSIONINFOEXW* info) override
    {
        ++versionReads;
        ZeroMemory(info, sizeof(*info));
        info->dwOSVersionInfoSize = sizeof(*info);
        info->dwPlatformId = platformId;
        info->dwMajorVersion = major;
        info->dwMinorVersion = minor;
        return !versionFails;
    }
    uint32_t GetCpuFeatureMask() override
    {
        ++cpuReads;
        return cpuMask;
    }
    // Names are matched exactly against the whole sub-key path passed in. A refused name closes
    // the key and fails. A read-only name is still created, but with KEY_READ, so writing a value
    // under it fails.
    bool CreateRegistryKey(HKEY parent, const BXChar* subKey, REGSAM access, BXRegKey& key) override
    {
        for (const std::u16string& refused : refusedKeys) {
            if (refused == subKey) {
                key.Close();
                return false;
            }
        }
        for (const std::u16string& readOnly : readOnlyKeys) {
            if (readOnly == subKey)
                return BXOsSystemFacts::CreateRegistryKey(parent, subKey, KEY_READ, key);
        }
        return BXOsSystemFacts::CreateRegistryKey(parent, subKey, access, key);
    }
    // Only counts attempts for the browser control class. The real creatability answer still comes
    // from the base class, which depends on COM being set up on the thread.
    bool CanCreateComObject(const CLSID& classId) override
    {
        if (IsEqualCLSID(classId, kBrowserControlClass))
            ++browserControlTries;
        return BXOsSystemFacts::CanCreateComObject(classId);
    }
};

// Used to look at what the checks left in the hive. It opens the key read-only and closes it right
// away.
bool KeyExists(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// Returns an empty list when the key can't be opened. Otherwise it enumerates values by index
// until EnumValue reports none left.
std::vector<std::wstring> ValueNames(HKEY root, const wchar_t* path)
{
    std::vector<std::wstring> names;
    BXRegKey key;
    if (!key.Open(root, BXFromWide(path)))
        return names;
    BXString name;
    for (DWORD i = 0; key.EnumValue(i, name); ++i)
        names.emplace_back(name.W());
    return names;
}

// The ASSERTs only leave this helper. A caller keeps running after a failed write, with the gtest
// failure already recorded.
void WriteMachineString(const wchar_t* path, const wchar_t* name, const wchar_t* value)
{
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, BXFromWide(path)));
    ASSERT_TRUE(key.WriteString(BXFromWide(name), BXString(BXFromWide(value))));
}

// Expected box titles and texts, compared word for word with what the checks show.
const std::u16string kRightsTitle = u"Information";
const std::u16string kRightsText = u"Sorry, but you do not have sufficient rights to install the program.\r\n"
                                   u"Please make sure you have administrative rights before you begin the "
                                   u"installation.";
const std::u16string kBrowserTitle = u"Internet Explorer Warning";
const std::u16string kBrowserText =
    u"Install Wizard did not detect a new enough version of Microsoft Internet Explorer.  Setup cannot continue."
    u"\r\n\r\nClick on 'Download' to download and install the latest version of Internet Explorer.  Please re-run "
    u"setup after installing Internet Explorer.";
const std::u16string kCpuTitle = u"SSE2 Not Available";
const std::u16string kCpuText = u"The Cantora 23 Media Suite Install Wizard failed to detect an SSE2-capable CPU."
                                u"\r\n\r\nCantora 23 Media Suite requires SSE2 capabilities to run.  Setup will "
                                u"now abort.";
const std::u16string kOsTitle = u"Operating System Not Supported";
const std::u16string kOsText = u"The Cantora 23 Media Suite Install Wizard can not run on this version of Microsoft "
                               u"Windows.\r\n\r\nCantora 23 Media Suite requires Windows 2000 or later.  Setup "
                               u"will now abort.";
const std::u16string kQuestionTitle = u"Cantora 23 Media Suite Open";
const std::u16string kQuestionText = u"Install Wizard has detected a running copy of Cantora 23 Media Suite.\r\n\r\n"
                                     u"Do you want Install Wizard to close Cantora 23 Media Suite and continue setup?";

// The manual close box. Its title and text use the short name, form 0, not the display name.
std::u16string CloseTitle(const std::u16string& shortName)
{
    return u"Please Close " + shortName;
}

std::u16string CloseText(const std::u16string& shortName)
{
    return u"Install Wizard could not close the running copy of " + shortName + u".\r\nPlease manually close " +
           shortName + u" and then press 'OK'.\r\n\r\nIf you can not close " + shortName +
           u" restart your computer and run Install Wizard again.";
}

const std::u16string kStillRunningTitle = u"Install Wizard Error";

// Final box shown when the product is still running after the manual close box.
std::u16string StillRunningText(const std::u16string& shortName)
{
    return shortName + u" is still running.  Install Wizard can not continue.\r\n\r\nPlease restart your computer "
                       u"and run Install Wizard again.";
}

// Each test gets a scratch machine hive, passing machine facts and scripted tools. Members are
// built in declaration order, so the hive exists before facts and tools are installed, and it is
// torn down after them.
class PrerequisiteChecks : public ::testing::Test {
protected:
    // COM is needed so the browser control can be created. Not silent and no program path means
    // the question box is shown and no installed copy is assumed. The browser version written here
    // is above the default minimum.
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_savedSilent = GetInstallOptions().Silent;
        GetInstallOptions().Silent = false;
        m_savedProgramPath = GetProcessPaths().GetProgramPath();
        GetProcessPaths().SetProgramPath(BXString(), false, false);
        WriteMachineString(kBrowserKey, L"Version", L"9.11.9600.18376");
    }
    // Puts the global program path and silent flag back, so later tests start from the saved
    // values.
    void TearDown() override
    {
        GetProcessPaths().SetProgramPath(m_savedProgramPath, false, false);
        GetInstallOptions().Silent = m_savedSilent;
        ::CoUninitialize();
    }

    // Each case starts from an empty machine hive inside the fixture's override.
    static void ClearMachineHive()
    {
        // The real hive has this key; the scratch one never does.
        ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet"));
        // Removes every key the previous loop case left, including the browser key, which each
        // case writes again.
        ASSERT_TRUE(BXRegDeleteTree(HKEY_LOCAL_MACHINE, u"Software"));
    }

    // The box titles in the order they were shown, so a test can check sequence and count in one
    // comparison.
    std::vector<std::u16string> Titles() const
    {
        std::vector<std::u16string> titles;
        for (const CheckTools::Box& box : tools.boxes)
            titles.push_back(box.title);
        return titles;
    }

    // Remains in force for the whole test, so each HKEY_LOCAL_MACHINE call below goes to the
    // scratch hive.
    BXTestRegistry registry{HKEY_LOCAL_MACHINE};
    MachineFacts facts;
    // Makes facts the machine the checks read from. Loops install their own MachineFacts through
    // inner scopes.
    BXScopedSystemFacts factsScope{facts};
    CheckTools tools;

private:
    bool m_savedSilent = false;
    BXString m_savedProgramPath;
};

// Each of the CPU and OS reads happens once. The rights probe leaves its parent key but none of
// its sub-key or value.
TEST_F(PrerequisiteChecks, AGoodMachinePassesWithoutABox)
{
    EXPECT_TRUE(RunPrerequisiteChecks());
    EXPECT_TRUE(tools.boxes.empty());
    EXPECT_EQ(facts.cpuReads, 1);
    EXPECT_EQ(facts.versionReads, 1);
    // The rights probe keeps "Software\Brenix" and removes everything it made.
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Brenix"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Rights Check"));
    EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE, L"Software\\Brenix").empty());
}

// One fault per case: the box it shows, and which later checks still ran.
struct FailureCase {
    // Label for SCOPED_TRACE, so a failing case names itself.
    const char* what;
    std::function<void(MachineFacts&, CheckTools&)> arrange;
    std::u16string title;
    std::u16string text;
    // Whether the CPU and version facts were read, which shows how far the checks got before the
    // failure.
    bool cpuRead;
    bool versionRead;
};

// Reading the flags down the table gives the order: rights, browser, CPU, then OS version. Each
// earlier failure leaves the later counters at zero.
TEST_F(PrerequisiteChecks, EachFailingCheckShowsItsBoxAndStopsTheRest)
{
    // Each lambda changes one fact of a fresh machine. All other facts keep the passing defaults.
    const FailureCase cases[] = {
        {"machine registry refused", [](MachineFacts& f, CheckTools&) { f.refusedKeys = {u"Software\\Brenix"}; },
         kRightsTitle, kRightsText, false, false},
        {"browser version missing",
         [](MachineFacts&, CheckTools&) { ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kBrowserKey); }, kBrowserTitle,
         kBrowserText, false, false},
        {"browser older than the product's minimum",
         [](MachineFacts&, CheckTools& t) { t.keys[u"/*/SpecialFeatures/MinIEVersion"] = u"9.11.9600.18377"; },
         kBrowserTitle, kBrowserText, false, false},
        {"SSE2 without MMX", [](MachineFacts& f, CheckTools&) { f.cpuMask = 0x1 | 0x4 | 0x8; }, kCpuTitle, kCpuText,
         true, false},
        {"MMX without SSE2", [](MachineFacts& f, CheckTools&) { f.cpuMask = 0x1 | 0x2 | 0x4; }, kCpuTitle, kCpuText,
         true, false},
        {"Windows ME",
         [](MachineFacts& f, CheckTools&) {
             f.platformId = VER_PLATFORM_WIN32_WINDOWS;
             f.major = 4;
             f.minor = 90;
         },
         kOsTitle, kOsText, true, true},
        {"Windows NT 4",
         [](MachineFacts& f, CheckTools&) {
             f.major = 4;
             f.minor = 0;
         },
         kOsTitle, kOsText, true, true},
        {"version call fails", [](MachineFacts& f, CheckTools&) { f.versionFails = true; }, kOsTitle, kOsText, true,
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case starts from an empty hive plus a current browser version, so only the arranged
        // fault differs.
        ClearMachineHive();
        WriteMachineString(kBrowserKey, L"Version", L"9.11.9600.18376");
        // Inner scope and tools replace the fixture's for this case, so the counters and boxes
        // read below belong only to this case.
        MachineFacts caseFacts;
        BXScopedSystemFacts scope(caseFacts);
        CheckTools caseTools;
        c.arrange(caseFacts, caseTools);

        EXPECT_FALSE(RunPrerequisiteChecks());
        ASSERT_EQ(caseTools.boxes.size(), 1u);
        EXPECT_EQ(caseTools.boxes[0].title, c.title);
        EXPECT_EQ(caseTools.boxes[0].text, c.text);
        // OK only; the browser notice offers "Download" and "Quit Setup".
        EXPECT_EQ(caseTools.boxes[0].buttons, c.title == kBrowserTitle ? 1 : 0);
        EXPECT_EQ(caseFacts.cpuReads > 0, c.cpuRead);
        EXPECT_EQ(caseFacts.versionReads > 0, c.versionRead);
        // A refused rights probe asks nothing of the product either.
        if (c.title == kRightsTitle) {
            EXPECT_EQ(caseTools.runningQueries, 0);
        }
    }
}

// Lowest values that still pass: OS 5.0 on NT, a browser version equal to its minimum, and commas
// accepted as separators in the stored version.
TEST_F(PrerequisiteChecks, BordersThatPass)
{
    struct Case {
        const char* what;
        DWORD platformId;
        DWORD major;
        DWORD minor;
        const wchar_t* browserVersion;
        const char16_t* minimum;
    } const cases[] = {
        {"Windows 2000, browser exactly at the default minimum", VER_PLATFORM_WIN32_NT, 5, 0, L"5.0.0.0", nullptr},
        {"an unknown later NT", VER_PLATFORM_WIN32_NT, 10, 1, L"11.0", nullptr},
        {"a version with commas", VER_PLATFORM_WIN32_NT, 6, 1, L"6,0,2900,2180", u"6.0.2900.2180"},
    };
    // Fresh hive, facts and tools per case, as in the failure table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearMachineHive();
        WriteMachineString(kBrowserKey, L"Version", c.browserVersion);
        MachineFacts caseFacts;
        caseFacts.platformId = c.platformId;
        caseFacts.major = c.major;
        caseFacts.minor = c.minor;
        BXScopedSystemFacts scope(caseFacts);
        CheckTools caseTools;
        if (c.minimum != nullptr)
            caseTools.keys[u"/*/SpecialFeatures/MinIEVersion"] = c.minimum;
        EXPECT_TRUE(RunPrerequisiteChecks());
        EXPECT_TRUE(caseTools.boxes.empty());
    }
}

// Shows that a current version is not enough: the control must also be creatable. The CPU counter
// stays 0, so the CPU check never ran.
TEST_F(PrerequisiteChecks, BrowserControlThatCannotBeCreatedFailsTheCheck)
{
    // Without COM on the thread the control cannot be created; the version alone is recent enough.
    ::CoUninitialize();
    // COM is brought back right after the call so TearDown's CoUninitialize stays paired.
    const bool passed = RunPrerequisiteChecks();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_FALSE(passed);
    ASSERT_EQ(tools.boxes.size(), 1u);
    EXPECT_EQ(tools.boxes[0].title, kBrowserTitle);
    EXPECT_EQ(tools.boxes[0].text, kBrowserText);
    EXPECT_EQ(facts.cpuReads, 0);
}

// The control is only tried once the version passes, so browserControlTries is 1 exactly for the
// passing cases. "5.0" and an exact product minimum both count as new enough.
TEST_F(PrerequisiteChecks, BrowserControlIsTriedOnlyWhenTheVersionIsRecentEnough)
{
    struct Case {
        const char* what;
        const wchar_t* version; // null: no "Version" value
        const char16_t* minimum;
        bool passes;
    };
    const Case cases[] = {
        {"no version value", nullptr, nullptr, false},
        {"older than the default minimum", L"4.72.3110.8", nullptr, false},
        {"older than the product's minimum", L"9.11.9600.18376", u"9.11.9600.18377", false},
        {"exactly the product's minimum", L"9.11.9600.18376", u"9.11.9600.18376", true},
        {"exactly the default minimum", L"5.0", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kBrowserKey);
        if (c.version != nullptr)
            WriteMachineString(kBrowserKey, L"Version", c.version);
        MachineFacts caseFacts;
        BXScopedSystemFacts scope(caseFacts);
        CheckTools caseTools;
        if (c.minimum != nullptr)
            caseTools.keys[u"/*/SpecialFeatures/MinIEVersion"] = c.minimum;
        EXPECT_EQ(RunPrerequisiteChecks(), c.passes);
        EXPECT_EQ(caseFacts.browserControlTries, c.passes ? 1 : 0);
        EXPECT_EQ(caseTools.boxes.size(), c.passes ? 0u : 1u);
    }
}

// Values the probe did not write survive it, both on the parent key and on a sibling sub-key.
TEST_F(PrerequisiteChecks, RightsProbeLeavesOnlyTheBrenixKey)
{
    WriteMachineString(L"Software\\Brenix", L"Kept", L"yes");
    WriteMachineString(L"Software\\Brenix\\Cantora 23", L"Install Directory", L"C:\\Cantora\\");
    EXPECT_TRUE(CheckAdminRights());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Rights Check"));
    // The parent key keeps only the value written before the probe, so the probe added and removed
    // its own value.
    EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, L"Software\\Brenix"), std::vector<std::wstring>{L"Kept"});
    EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Cantora 23"),
              std::vector<std::wstring>{L"Install Directory"});
}

// Whichever step fails, the probe sub-key is gone afterwards. The parent key only remains when it
// was created before the failure.
TEST_F(PrerequisiteChecks, RightsProbeFailuresLeaveNothingBehind)
{
    struct Case {
        const char* what;
        std::vector<std::u16string> refused;
        std::vector<std::u16string> readOnly;
        bool brenixLeft;
    } const cases[] = {
        {"machine key refused", {u"Software\\Brenix"}, {}, false},
        {"probe key refused", {u"Rights Check"}, {}, true},
        {"probe value refused", {}, {u"Rights Check"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearMachineHive();
        MachineFacts caseFacts;
        caseFacts.refusedKeys = c.refused;
        caseFacts.readOnlyKeys = c.readOnly;
        BXScopedSystemFacts scope(caseFacts);
        EXPECT_FALSE(CheckAdminRights());
        EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Brenix"), c.brenixLeft);
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Rights Check"));
    }
}

// A pre-existing sub-key below the probe key stops its deletion. The probe then reports failure
// even though its value was removed.
TEST_F(PrerequisiteChecks, RightsProbeFailsWhenItsKeyCannotBeRemoved)
{
    // A leftover with a sub-key survives the non-recursive deletion.
    WriteMachineString(L"Software\\Brenix\\Rights Check\\Stuck", L"x", L"1");
    EXPECT_FALSE(CheckAdminRights());
    // The probe's own value was still deleted before the key removal failed.
    EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Rights Check").empty());
}

// In silent mode, a close request that stops the product lets the checks go on, with no question
// and no box.
TEST_F(PrerequisiteChecks, SilentRunClosesTheProductWithoutAsking)
{
    GetInstallOptions().Silent = true;
    tools.running = true;
    // Stopping inside the close request means the first poll afterwards already sees the product
    // gone.
    tools.onCloseRequest = [this] { tools.running = false; };
    EXPECT_TRUE(RunPrerequisiteChecks());
    EXPECT_EQ(tools.closeRequests, 1);
    EXPECT_TRUE(tools.boxes.empty());
}

TEST_F(PrerequisiteChecks, UserWhoKeepsTheProductEndsSetupWithoutAnotherBox)
{
    tools.running = true;
    // The queued answer 7 makes the checks fail at once: no close request, and the CPU check never
    // reached.
    tools.answers = {7};
    EXPECT_FALSE(RunPrerequisiteChecks());
    ASSERT_EQ(tools.boxes.size(), 1u);
    EXPECT_EQ(tools.boxes[0].title, kQuestionTitle);
    EXPECT_EQ(tools.boxes[0].text, kQuestionText);
    // Existing comment: Yes/No buttons.
    EXPECT_EQ(tools.boxes[0].buttons, 4); // Yes/No
    EXPECT_EQ(tools.closeRequests, 0);
    EXPECT_EQ(facts.cpuReads, 0);
}

// With stopAfterQueries at 3, the product disappears during polling after the close request. No
// close box follows the question.
TEST_F(PrerequisiteChecks, ProductThatClosesAMomentAfterTheRequestNeedsNoBox)
{
    tools.running = true;
    tools.answers = {6};
    tools.stopAfterQueries = 3;
    EXPECT_TRUE(RunPrerequisiteChecks());
    EXPECT_EQ(Titles(), std::vector<std::u16string>{kQuestionTitle});
    EXPECT_EQ(tools.closeRequests, 1);
}

TEST_F(PrerequisiteChecks, ProductClosedWhileTheManualCloseBoxIsOpenLetsSetupContinue)
{
    tools.running = true;
    // The checks then show the manual close box at once. Stopping the product while it is shown
    // lets setup continue.
    tools.closeDelivered = false; // nothing to wait for
    tools.answers = {6};
    // Runs during ShowMessageBox, so the next poll after the box returns sees the product gone.
    tools.onBox = [this](const CheckTools::Box& box) {
        if (box.title == CloseTitle(kShortName))
            tools.running = false;
    };
    EXPECT_TRUE(RunPrerequisiteChecks());
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{kQuestionTitle, CloseTitle(kShortName)}));
    EXPECT_EQ(tools.boxes[1].text, CloseText(kShortName));
    EXPECT_EQ(tools.boxes[1].buttons, 0);
    EXPECT_EQ(tools.closeRequests, 1);
    EXPECT_EQ(facts.versionReads, 1); // the remaining checks ran
}

// If the product never stops, the sequence is question, close request, a wait, the manual close
// box, then the still-running box, and the checks fail before the CPU check.
TEST_F(PrerequisiteChecks, ProductThatKeepsRunningEndsSetupAfterBothBoxes)
{
    tools.running = true;
    tools.answers = {6};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunPrerequisiteChecks());
    // The 5 to 7 second window covers the wait before the manual close box. The boxes themselves
    // return at once.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Given its time to shut down first.
    EXPECT_GE(elapsed, 5.0);
    EXPECT_LT(elapsed, 7.0);
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{kQuestionTitle, CloseTitle(kShortName), kStillRunningTitle}));
    EXPECT_EQ(tools.boxes[2].text, StillRunningText(kShortName));
    EXPECT_EQ(facts.cpuReads, 0);
}

// A message-only window used as the product window, so the posted WM_CLOSE can be inspected
// afterwards.
class CloseTarget {
public:
    CloseTarget()
    {
        m_window = ::CreateWindowExW(0, L"STATIC", L"server", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~CloseTarget() { ::DestroyWindow(m_window); }
    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// With a server-style short name, the checks post WM_CLOSE instead of calling RequestProductClose.
// They poll for up to five seconds, then show the close and still-running boxes. Silent mode here
// skips only the question.
TEST_F(PrerequisiteChecks, ServerEditionIsAskedByWmCloseAndWaitedForAtMostFiveSeconds)
{
    CloseTarget server;
    ASSERT_NE(server.Get(), nullptr);
    const std::u16string serverName = u"Rendix Media Server";
    tools.names[0] = serverName;
    tools.window = server.Get();
    tools.running = true;
    GetInstallOptions().Silent = true;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunPrerequisiteChecks());
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_GE(elapsed, 5.0);
    EXPECT_LT(elapsed, 7.0);
    EXPECT_EQ(tools.closeRequests, 0);
    // More than three running queries shows polling during the wait, not a single look.
    EXPECT_GT(tools.runningQueries, 3); // polled while waiting
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{CloseTitle(serverName), kStillRunningTitle}));
    EXPECT_EQ(tools.boxes[0].text, CloseText(serverName));
    MSG message{};
    // Nothing on this thread pumps the window's messages, so the posted WM_CLOSE is still queued.
    // It carries wParam 1 and lParam 0.
    ASSERT_TRUE(::PeekMessageW(&message, server.Get(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(message.wParam, WPARAM(1));
    EXPECT_EQ(message.lParam, LPARAM(0));
}

TEST_F(PrerequisiteChecks, ServerEditionThatStopsEndsTheWaitEarly)
{
    CloseTarget server;
    tools.names[0] = u"rendix";
    tools.window = server.Get();
    tools.running = true;
    tools.answers = {6};
    // Running at the first look and for two polls after the WM_CLOSE.
    tools.stopAfterQueries = 3;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RunPrerequisiteChecks());
    // Polling ends as soon as the product is gone, well under the full five-second wait.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    EXPECT_EQ(Titles(), std::vector<std::u16string>{kQuestionTitle});
    EXPECT_EQ(tools.closeRequests, 0);
}

// The service stand-in of the build tree in a folder that plays the existing
// installation; it writes each start into the journal.
class InstalledService {
public:
    // Copies the service program from the build tree into a temporary folder that acts as the
    // installed copy. It points BX_PRODUCT_JOURNAL at a journal file there, so each run of the
    // program is recorded.
    InstalledService()
    {
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        // The path is built two folders above the test executable, under platform\product.
        const std::filesystem::path standIn =
            std::filesystem::path(module).parent_path().parent_path() / L"platform" / L"product" / L"BXService.exe";
        std::error_code error;
        // On a failed copy m_present stays false, and tests stop through their ASSERT on
        // Present().
        m_present = std::filesystem::copy_file(standIn, m_folder.Path() / L"BXService.exe", error);
        m_journal = m_folder.Path() / L"journal.txt";
        ::SetEnvironmentVariableW(L"BX_PRODUCT_JOURNAL", m_journal.c_str());
    }
    // Clears the variable so later tests don't write into a journal that no longer exists.
    ~InstalledService() { ::SetEnvironmentVariableW(L"BX_PRODUCT_JOURNAL", nullptr); }

    bool Present() const { return m_present; }
    BXString Folder() const { return BXString(BXFromWide(m_folder.Path().c_str())); }
    std::string Journal() const
    {
        // An empty string means no run was recorded.
        return std::filesystem::exists(m_journal) ? m_folder.ReadFile(L"journal.txt") : std::string();
    }

private:
    BXScopedTempFolder m_folder;
    std::filesystem::path m_journal;
    bool m_present = false;
};

// A journal still empty at the close request, but holding one "/Stop" run when the browser box
// appears, proves the service is stopped between those two steps.
TEST_F(PrerequisiteChecks, ServiceOfTheInstalledCopyIsStoppedAfterTheRunningCopyAndBeforeTheBrowserCheck)
{
    InstalledService service;
    ASSERT_TRUE(service.Present()) << "BXService.exe of the build tree is missing";
    GetProcessPaths().SetProgramPath(service.Folder(), false, false);
    GetInstallOptions().Silent = true;
    tools.running = true;
    std::string journalAtClose = "unread";
    std::string journalAtBox = "unread";
    // Samples the journal at the close request, then stops the product so the checks carry on.
    tools.onCloseRequest = [&] {
        journalAtClose = service.Journal();
        tools.running = false;
    };
    // Deleting the browser key makes the browser check fail, so its box marks the moment after the
    // service step.
    tools.onBox = [&](const CheckTools::Box&) { journalAtBox = service.Journal(); };
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kBrowserKey);

    EXPECT_FALSE(RunPrerequisiteChecks());
    EXPECT_EQ(journalAtClose, "");
    EXPECT_EQ(journalAtBox, "BXService.exe\t/Stop\r\n");
    EXPECT_EQ(Titles(), std::vector<std::u16string>{kBrowserTitle});
    EXPECT_EQ(service.Journal(), "BXService.exe\t/Stop\r\n");
}

// With the empty program path from SetUp, no service run is recorded and the checks pass.
TEST_F(PrerequisiteChecks, NoInstalledCopyRunsNoService)
{
    InstalledService service;
    ASSERT_TRUE(service.Present()) << "BXService.exe of the build tree is missing";
    EXPECT_TRUE(GetProcessPaths().GetProgramPath().IsEmpty());
    EXPECT_TRUE(RunPrerequisiteChecks());
    EXPECT_EQ(service.Journal(), "");
}

// An installed folder with no service program still passes with no box, so a failed service start
// is not a check failure.
TEST_F(PrerequisiteChecks, ServiceOutcomeDoesNotMatter)
{
    // The installed copy has no service program at all.
    BXScopedTempFolder installed;
    GetProcessPaths().SetProgramPath(BXString(BXFromWide(installed.Path().c_str())), false, false);
    EXPECT_TRUE(RunPrerequisiteChecks());
    EXPECT_TRUE(tools.boxes.empty());
}

} // namespace
