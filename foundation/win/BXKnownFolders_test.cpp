/*
 * Tests the known-folder lookups: system and shell folders, the program files folder read from the
 * registry, folders derived from the program's path record, and the temporary and product
 * application-data folders. BXTestTools steers the last two through its properties,
 * application-data folder and settings switch. Each fixture test gets fresh tools and a scoped
 * temporary folder, so settings and created folders do not carry over between tests.
 */
#include "BXTestTools.h"
#include "BXKnownFolders.h"
#include "BXPathText.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// BXString of the path's wide text, for comparing against what the folder functions return.
BXString Path(const fs::path& path)
{
    return BXString(path.wstring().c_str());
}

// True only for a path that ends in exactly one backslash (a trailing one, but not a doubled one)
// and names an existing directory.
bool IsExistingFolder(const BXString& folder)
{
    return folder.HasTrailingBackslash() && folder.EndsWith(u"\\\\") != 0 && fs::is_directory(folder.W());
}

TEST(BXKnownFolders, SystemFoldersExistAndEndWithOneBackslash)
{
    for (const BXString& folder : {GetSystemFolder(), GetWindowsFolder(), GetFontsFolder(), GetCommonProgramsFolder(),
                                   GetUserApplicationDataFolder()}) {
        EXPECT_TRUE(IsExistingFolder(folder)) << folder.ToUtf8().Get();
    }
    EXPECT_EQ(GetFontsFolder().CompareNoCase(GetWindowsFolder() + u"Fonts\\"), 0);
    EXPECT_TRUE(GetShellFolder(0x7fff).IsEmpty());
}

TEST(BXKnownFolders, ProgramFilesFromTheRegistryWithAFallBack)
{
    BXTestRegistry registry({HKEY_LOCAL_MACHINE});
    // No ProgramFilesDir value is written yet, so the built-in fallback is expected; once the
    // value is written, its text comes back with one backslash appended.
    EXPECT_EQ(GetProgramFilesFolder(), BXString(u"C:\\Program Files\\"));

    BXScopedTempFolder temp;
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"));
    ASSERT_TRUE(key.WriteString(u"ProgramFilesDir", Path(temp.Path())));
    EXPECT_EQ(GetProgramFilesFolder(), Path(temp.Path()) + u"\\");
}

TEST(BXKnownFolders, MusicFolderEndsInMyMusic)
{
    const BXString music = GetMusicFolder();
    EXPECT_EQ(music.EndsWith(u"\\My Music\\"), 0) << music.ToUtf8().Get();
    // The second Find starts just past the first match, so a negative result means "My Music"
    // occurs once and was not appended to a path already ending in it.
    const int32_t first = music.Find(u"My Music");
    EXPECT_LT(music.Find(u"My Music", first + 1), 0) << "appended once";
}

TEST(BXKnownFolders, ProductFoldersFollowThePathRecord)
{
    const BXString program = GetProcessPaths().GetProgramPath();
    // Skins is the program path joined with Skins, compared without case; the three view folders
    // below are plain subfolders of it, compared exactly.
    EXPECT_EQ(GetSkinsFolder().CompareNoCase(JoinPath(program, u"Skins")), 0);
    EXPECT_EQ(GetMiniSkinsFolder(), GetSkinsFolder() + u"Mini View\\");
    EXPECT_EQ(GetStandardSkinsFolder(), GetSkinsFolder() + u"Standard View\\");
    EXPECT_EQ(GetFullScreenSkinsFolder(), GetSkinsFolder() + u"Lounge View\\");
}

class TemporaryFolderTest : public ::testing::Test {
protected:
    BXTestTools m_tools;
    BXScopedTempFolder m_temp;
};

TEST_F(TemporaryFolderTest, ConfiguredLocationGetsABrenixFolder)
{
    m_tools.m_properties[kTempLocationSetting] = Path(m_temp.Path() / "custom").GetString();
    // A configured location gets the product subfolder appended and created on disk, and the
    // setting is kept.
    EXPECT_EQ(GetTemporaryFolder(), Path(m_temp.Path()) + u"\\custom\\Brenix\\");
    EXPECT_TRUE(fs::is_directory(m_temp.Path() / "custom" / "Brenix"));
    EXPECT_EQ(m_tools.m_properties.count(kTempLocationSetting), 1u);
}

TEST_F(TemporaryFolderTest, UncreatableLocationIsForgotten)
{
    m_temp.WriteFile("a file", "");
    m_tools.m_properties[kTempLocationSetting] = Path(m_temp.Path() / "a file").GetString();
    m_tools.m_applicationDataFolder = Path(m_temp.Path() / "AppData").GetString();
    EXPECT_EQ(GetTemporaryFolder(), Path(m_temp.Path()) + u"\\AppData\\Temp\\");
    EXPECT_TRUE(fs::is_directory(m_temp.Path() / "AppData" / "Temp"));
    EXPECT_EQ(m_tools.m_properties.count(kTempLocationSetting), 0u);
}

TEST_F(TemporaryFolderTest, ProductApplicationDataWithoutSettingsService)
{
    // With no settings service offered, the product folder is the application-data folder plus the
    // product's Generic subfolder.
    m_tools.m_offerSettings = false;
    BXString expected = GetApplicationDataFolder() + u"Brenix\\Generic\\";
    EXPECT_EQ(GetProductApplicationDataFolder(), expected);
}

} // namespace
