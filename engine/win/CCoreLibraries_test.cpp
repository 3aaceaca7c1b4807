/*
 * Tests PlaceCoreLibraries against a temporary package and destination. The package holds two
 * libraries plus one x64 library, and the destination already holds an older player library. WOW64
 * is switched through injected system facts. Message boxes go to the test tools, which record each
 * box and answer from a queue.
 */
#include "CCoreLibraries.h"

#include "BXHandle.h"
#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "CEngineTestTools.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class Wow64Facts final : public BXOsSystemFacts {
public:
    bool wow64 = false;
    bool IsWow64() override { return wow64; }
};

class CCoreLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installs m_facts as the system facts for the test. m_scope is declared after m_facts, so
        // it is destroyed before the object it refers to.
        m_scope = std::make_unique<BXScopedSystemFacts>(m_facts);
        m_temp.WriteFile("Package/Vantune/BXImage.dll", "image");
        m_temp.WriteFile("Package/Vantune/BXPlayer.dll", "player");
        m_temp.WriteFile("Package/Vantune/x64/BXImage.dll", "image 64");
        // The existing destination copy lets LockPlayer hold a file open, and lets the tests tell
        // old content from new.
        m_temp.WriteFile("Dest/BXPlayer.dll", "old player");
    }
    BXString Folder(const char* name) const
    {
        BXString folder((m_temp.Path() / name).wstring().c_str());
        folder.Append(u'\\');
        return folder;
    }
    BXHandle LockPlayer() const
    {
        // Share mode 0 makes any other open of the file fail while the handle lives, so CopyFileW
        // onto it fails.
        return BXHandle(::CreateFileW((m_temp.Path() / "Dest" / "BXPlayer.dll").wstring().c_str(), GENERIC_READ, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    }

    Wow64Facts m_facts;
    std::unique_ptr<BXScopedSystemFacts> m_scope;
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
};

TEST_F(CCoreLibrariesTest, PresentLibrariesCopiedMissingOnesSkipped)
{
    EXPECT_TRUE(PlaceCoreLibraries(Folder("Package"), Folder("Dest")));
    EXPECT_EQ("image", m_temp.ReadFile("Dest/BXImage.dll"));
    EXPECT_EQ("player", m_temp.ReadFile("Dest/BXPlayer.dll"));
    // BXReader.dll is absent from the package, so no copy of it may appear.
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Dest" / "BXReader.dll"));
    // Without WOW64 the x64 pass never runs, so not even its folder is created.
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Dest" / "x64"));
    EXPECT_TRUE(m_tools.boxes.empty());
}

TEST_F(CCoreLibrariesTest, SixtyFourBitBuildsUnderWow64)
{
    m_facts.wow64 = true;
    EXPECT_TRUE(PlaceCoreLibraries(Folder("Package"), Folder("Dest")));
    EXPECT_EQ("image 64", m_temp.ReadFile("Dest/x64/BXImage.dll"));
    // Under WOW64 only what the package's x64 folder holds is copied there; the player exists only
    // in the 32-bit folder.
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Dest" / "x64" / "BXPlayer.dll"));
}

TEST_F(CCoreLibrariesTest, LockedLibraryUnansweredBoxCancels)
{
    BXHandle lock = LockPlayer();
    ASSERT_TRUE(lock.IsValid());
    EXPECT_FALSE(PlaceCoreLibraries(Folder("Package"), Folder("Dest")));
    // No answers are queued, so the box returns its default, Cancel, and a single box ends the
    // call with false.
    ASSERT_EQ(1u, m_tools.boxes.size());
    EXPECT_EQ(u"Failure Copying System File", m_tools.boxes[0].title);
    const std::u16string expected = u"Install Wizard could not copy necessary files to the destination "
                                    u"folder.\r\n\r\nPlease ensure that the file '" +
                                    std::u16string(Folder("Dest").View()) + u"BXPlayer.dll' is not in use.";
    EXPECT_EQ(expected, m_tools.boxes[0].text);
    // 5 is the value of kRetryCancelButtons.
    EXPECT_EQ(5, m_tools.boxes[0].buttons);
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::CoreLibraryFailed)));
}

TEST_F(CCoreLibrariesTest, RetryAfterTheFileIsFreed)
{
    BXHandle lock = LockPlayer();
    m_tools.answers = {kAnswerRetry, kAnswerRetry};
    int shown = 0;
    // The lock is dropped while the second box is up. The third attempt then copies, so exactly
    // two boxes are shown.
    m_tools.onBox = [&] {
        if (++shown == 2)
            lock = BXHandle();
    };
    EXPECT_TRUE(PlaceCoreLibraries(Folder("Package"), Folder("Dest")));
    EXPECT_EQ(2u, m_tools.boxes.size());
    EXPECT_EQ("player", m_temp.ReadFile("Dest/BXPlayer.dll"));
}

TEST_F(CCoreLibrariesTest, CancelAfterRetry)
{
    BXHandle lock = LockPlayer();
    // The third answer is never taken, because Cancel on the second box ends the call.
    m_tools.answers = {kAnswerRetry, kAnswerCancel, kAnswerRetry};
    EXPECT_FALSE(PlaceCoreLibraries(Folder("Package"), Folder("Dest")));
    EXPECT_EQ(2u, m_tools.boxes.size());
    lock = BXHandle();
    // The lock is released so the file can be read. The old content shows the failed copies left
    // the file untouched.
    EXPECT_EQ("old player", m_temp.ReadFile("Dest/BXPlayer.dll"));
}

} // namespace
