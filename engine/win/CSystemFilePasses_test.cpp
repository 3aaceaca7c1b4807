/*
 * Runs the passes against a fake redirection switch, a host that counts message pumps made while
 * redirection is off, and a subclass whose folder lookups return temp folders and count lookups
 * made while off. BXScopedSystemFacts installs the fake for one test, so nothing in the real
 * process is switched. SetUp writes one file into each of the three package source folders and
 * creates the two target folders.
 */
#include "CSystemFilePasses.h"

#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"
#include "CRecordingRunHost.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

BXString Folder(const fs::path& path)
{
    BXString folder(BXFromWide(path.wstring().c_str()));
    folder.Append(u'\\');
    return folder;
}

// Redirection as the process would have it, without switching anything.
class RedirectionFacts final : public BXOsSystemFacts {
public:
    // The redirection state the code would have set, and every call in order, with the first entry
    // being the first switch made.
    bool on = true;
    std::vector<bool> switches;
    // Reports success without touching the process, so only the recorded state changes.
    bool EnableFsRedirection(bool enable) override
    {
        on = enable;
        switches.push_back(enable);
        return true;
    }
};

// Notes every pump that would have run with redirection off.
class WatchingHost final : public IInstallRunHost {
public:
    explicit WatchingHost(RedirectionFacts& facts) : m_facts(facts) {}
    int32_t pumps = 0;
    int32_t pumpsWithRedirectionOff = 0;
    std::vector<std::u16string> statusTexts;

    void SetHeader(const BXString&, const BXString&) override { PumpMessages(); }
    void SetStatusText(const BXString& text) override
    {
        statusTexts.emplace_back(text.View());
        PumpMessages();
    }
    void SetProgressRange(int32_t) override {}
    void SetProgressPosition(int32_t position) override
    {
        m_position = position;
        PumpMessages();
    }
    int32_t GetProgressPosition() const override { return m_position; }
    void PumpMessages() override
    {
        ++pumps;
        if (!m_facts.on)
            ++pumpsWithRedirectionOff;
    }
    void SetCancelAllowed(bool) override {}
    bool IsCancelRequested() const override { return false; }
    void StartStepTimer(int32_t, uint32_t) override {}
    void GoNext() override {}
    void CancelWizard() override {}
    void StartSlideshowTimer(uint32_t) override {}
    void StopSlideshowTimer() override {}
    void ShowPromoSlide(int32_t) override { PumpMessages(); }

private:
    RedirectionFacts& m_facts;
    int32_t m_position = 0;
};

// Returns the given folders in place of the system lookups and counts any lookup made while
// redirection is off.
class TestPasses final : public CSystemFilePasses {
public:
    TestPasses(IInstallRunHost& host, CFilePlacer& placer, const BXString& package, bool available,
               RedirectionFacts& facts, BXString system, BXString fonts)
        : CSystemFilePasses(host, placer, package, available), m_facts(facts), m_system(std::move(system)),
          m_fonts(std::move(fonts))
    {
    }
    int32_t lookupsWithRedirectionOff = 0;

protected:
    BXString SystemFolder() override
    {
        lookupsWithRedirectionOff += m_facts.on ? 0 : 1;
        return m_system;
    }
    BXString FontsFolder() override
    {
        lookupsWithRedirectionOff += m_facts.on ? 0 : 1;
        return m_fonts;
    }

private:
    RedirectionFacts& m_facts;
    BXString m_system;
    BXString m_fonts;
};

class CSystemFilePassesTest : public ::testing::Test {
protected:
    // Portable is cleared because the passes read it from the shared install options.
    void SetUp() override
    {
        m_saved = GetInstallOptions();
        GetInstallOptions().Portable = false;
        m_temp.WriteFile("Package/System/Check Version/sys.dll", "s");
        m_temp.WriteFile("Package/System/Always Overwrite/always.dll", "a");
        m_temp.WriteFile("Package/Fonts/face.ttf", "f");
        fs::create_directories(m_temp.Path() / "Windows" / "System32");
        fs::create_directories(m_temp.Path() / "Windows" / "Fonts");
        m_package = Folder(m_temp.Path() / "Package");
        m_system = Folder(m_temp.Path() / "Windows" / "System32");
        m_fonts = Folder(m_temp.Path() / "Windows" / "Fonts");
    }
    void TearDown() override { GetInstallOptions() = m_saved; }

    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    RedirectionFacts m_facts;
    BXString m_package;
    BXString m_system;
    BXString m_fonts;
    CInstallOptions m_saved;
};

// More than three pumps show that pumps did happen, so the zero count of pumps while off means
// something.
TEST_F(CSystemFilePassesTest, TwoPassesFirstWithRedirectionOffNeverPumpingWhileOff)
{
    BXScopedSystemFacts scope(m_facts);
    WatchingHost host(m_facts);
    CFilePlacer placer(Folder(m_temp.Path() / "Destination"));
    TestPasses passes(host, placer, m_package, true, m_facts, m_system, m_fonts);
    EXPECT_EQ(2, passes.Run());
    EXPECT_TRUE(fs::exists(m_temp.Path() / "Windows" / "System32" / "sys.dll"));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "Windows" / "System32" / "always.dll"));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "Windows" / "Fonts" / "face.ttf"));
    EXPECT_GT(host.pumps, 3);
    EXPECT_EQ(0, host.pumpsWithRedirectionOff);
    EXPECT_EQ(0, passes.lookupsWithRedirectionOff);
    ASSERT_FALSE(m_facts.switches.empty());
    // Pass 1 switches redirection off before anything else is switched.
    EXPECT_FALSE(m_facts.switches.front()); // the first pass switches it off
    EXPECT_TRUE(m_facts.on);                // and it is on again at the end
}

// Without the switch there is one pass and no switch call; with empty folders there are two
// passes, each showing the system-path box, and the font box is never reached.
TEST_F(CSystemFilePassesTest, OnePassWithoutTheSwitchAndBoxesShownWithRedirectionOn)
{
    BXScopedSystemFacts scope(m_facts);
    WatchingHost host(m_facts);
    CFilePlacer placer(Folder(m_temp.Path() / "Destination"));
    TestPasses single(host, placer, m_package, false, m_facts, m_system, m_fonts);
    EXPECT_EQ(1, single.Run());
    EXPECT_TRUE(m_facts.switches.empty());

    int boxesWhileOff = 0;
    // Counts boxes shown while redirection is off; the expectation is none, as RunRestored shows
    // them with it on.
    m_tools.onBox = [&] { boxesWhileOff += m_facts.on ? 0 : 1; };
    TestPasses missing(host, placer, m_package, true, m_facts, BXString(), BXString());
    EXPECT_EQ(2, missing.Run());
    ASSERT_EQ(2u, m_tools.boxes.size());
    EXPECT_EQ(u"Error", m_tools.boxes[0].title);
    EXPECT_EQ(u"The install wizard can not obtain the Windows system path. System files will not be installed.",
              m_tools.boxes[0].text);
    EXPECT_EQ(0, boxesWhileOff);
    EXPECT_TRUE(m_facts.on);
}

// Portable copies nothing and shows no box; only the status text reaches the host.
TEST_F(CSystemFilePassesTest, PortableCopiesNothing)
{
    GetInstallOptions().Portable = true;
    BXScopedSystemFacts scope(m_facts);
    WatchingHost host(m_facts);
    CFilePlacer placer(Folder(m_temp.Path() / "Destination"));
    TestPasses passes(host, placer, m_package, true, m_facts, m_system, m_fonts);
    passes.Run();
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Windows" / "System32" / "sys.dll"));
    EXPECT_TRUE(m_tools.boxes.empty());
    EXPECT_EQ(std::vector<std::u16string>{u"Installing system files..."}, host.statusTexts);
}

} // namespace
