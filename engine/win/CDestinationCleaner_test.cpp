/*
 * Runs CDestinationCleaner over a temporary destination holding obsolete and kept items, with one
 * file outside it. A seeded Finalize key and an ObsoleteFiles list include an empty entry and two
 * paths that leave the destination. The checks cover what goes, what stays, the order of the
 * settings step, the emptied Finalize key and the logged refusals.
 */
#include "CDestinationCleaner.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CPendingWork.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// This must match the path the test tools' OpenProductKey builds from names[3] plus the
// Installer\Finalize subkey.
const std::wstring kFinalize = L"Software\\Brenix\\Cantora 23\\Installer\\Finalize";

class CDestinationCleanerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pending file list is emptied before and after each test, so only this test's entries
        // count. The first test expects every deletion to succeed with nothing deferred.
        PendingFileList().RemoveAll();
        for (const char* file : {"Dest/Plugins/in_vtcd.dll", "Dest/TV/BXTVControl.dll", "Dest/Web/index.html",
                                 "Dest/Skins/Lounge View/Theme/a.png", "Dest/Skins/Mine/skin.xml",
                                 "Dest/Data/Saved Views/v.xml", "Dest/Data/library.db", "Dest/Stores/s.xml",
                                 "Dest/Setup/a.dll", "Dest/Old/a.dll", "Dest/b.txt", "Dest/keep.txt", "outside.txt"})
            m_temp.WriteFile(file, "x");
        SeedKey(HKEY_CURRENT_USER, kFinalize, {{L"Install File (0)", L"a|b"}, {L"Delete File (0)", L"c|_DELETEFILE"}});
        // Entries: a file to delete, an empty entry, a '..' escape, a plain file and an absolute
        // path outside. The '..' escape and the absolute path are the two refusals checked below.
        m_tools.keys[u"/*/Product/ObsoleteFiles"] =
            u"Old\\a.dll;;..\\outside.txt;b.txt;" +
            std::u16string(BXString((m_temp.Path() / "outside.txt").wstring().c_str()).View());
    }
    void TearDown() override { PendingFileList().RemoveAll(); }
    bool Exists(const char* relative) const { return fs::exists(m_temp.Path() / relative); }
    void Clean(bool* renamed = nullptr)
    {
        BXString destination((m_temp.Path() / "Dest").wstring().c_str());
        destination.Append(u'\\');
        CFilePlacer placer(destination);
        // The callback notes whether the fixed list has already run (Web gone) and the data
        // folders have not (Saved Views still present).
        CDestinationCleaner(placer, destination, [&] {
            if (renamed != nullptr)
                *renamed = !Exists("Dest/Web") && Exists("Dest/Data/Saved Views");
        }).Clean();
    }

    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
};

TEST_F(CDestinationCleanerTest, CleansInsideTheDestinationOnly)
{
    bool renamedBetween = false;
    Clean(&renamedBetween);
    EXPECT_TRUE(renamedBetween);
    for (const char* gone :
         {"Dest/Plugins/in_vtcd.dll", "Dest/TV/BXTVControl.dll", "Dest/Web", "Dest/Skins/Lounge View/Theme",
          "Dest/Data/Saved Views", "Dest/Setup", "Dest/Old/a.dll", "Dest/b.txt"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // Skins/Mine, Data and Stores survive because feature 84 is off in this test.
    for (const char* kept :
         {"Dest/Skins/Mine/skin.xml", "Dest/Data/library.db", "Dest/Stores/s.xml", "Dest/keep.txt", "outside.txt"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // The key must survive with its values removed, not be deleted.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kFinalize));
    EXPECT_TRUE(ReadKey(HKEY_CURRENT_USER, kFinalize).empty());
    EXPECT_EQ(2u, m_tools.LogTexts(int32_t(BXLogId::CleanupItemRefused)).size());
    EXPECT_TRUE(PendingFileList().IsEmpty());
}

TEST_F(CDestinationCleanerTest, FreshDataFoldersFeature)
{
    // 84 is the value of kFeatureFreshDataFolders.
    m_tools.features.insert(84);
    Clean();
    EXPECT_FALSE(Exists("Dest/Data"));
    EXPECT_FALSE(Exists("Dest/Skins"));
    EXPECT_FALSE(Exists("Dest/Stores"));
    EXPECT_TRUE(Exists("Dest/keep.txt"));
    EXPECT_TRUE(Exists("outside.txt"));
}

TEST_F(CDestinationCleanerTest, MissingFinalizeKeyIsCreated)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kFinalize.c_str());
    Clean();
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kFinalize));
}

} // namespace
