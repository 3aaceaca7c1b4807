#include "CSettingsHelper.h"

#include "BXKnownFolders.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CSettingsTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::wstring kProperties = L"Software\\Brenix\\Cantora 23\\Properties";
const std::wstring kHandler = L"*\\shellex\\ContextMenuHandlers\\Cantora";

class RecordingSettingsHelper final : public CSettingsHelper {
public:
    std::vector<bool> runs;

protected:
    bool RunShellIntegration(bool doRegister) override
    {
        runs.push_back(doRegister);
        return true;
    }
};

class CSettingsHelperTest : public ::testing::Test {
protected:
    BXTestRegistry m_registry{HKEY_CURRENT_USER, HKEY_CLASSES_ROOT};
    CEngineTestTools m_tools;
};

TEST_F(CSettingsHelperTest, FirstInstallationGetsThePropertiesKey)
{
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, kProperties));
    CSettingsHelper settings;
    EXPECT_TRUE(settings.IsOpen());
    settings.SetNumber(1, 0);
    settings.SetText(50, u"ding.wav");
    const std::map<std::wstring, RegValue> expected = {
        {L"General - Make Default Music Player", Dword(0)},
        {L"Ripping - Complete Sound File", Sz(L"ding.wav")},
    };
    EXPECT_EQ(expected, ReadKey(HKEY_CURRENT_USER, kProperties));
}

TEST_F(CSettingsHelperTest, PropertyThenManifestPresetThenBuiltInDefault)
{
    m_tools.keys[u"/*/DefaultSettings/MAKEDEFAULTPLAYER"] = u"0";
    m_tools.keys[u"/*/DefaultSettings/RIP_SOUNDFILE"] = u"bell.wav";
    m_tools.keys[u"/*/DefaultSettings/LIBCONVERSION_ENCODER"] = u"7";
    SeedKey(HKEY_CURRENT_USER, kProperties, {{L"Burning - Complete Sound File", L"gong.wav"}});
    CSettingsHelper settings;
    settings.SetNumber(16, 2);

    EXPECT_EQ(0, settings.GetNumber(1));     // preset
    EXPECT_EQ(0, settings.DefaultNumber(1)); // the preset replaces the built-in 1
    EXPECT_EQ(2, settings.GetNumber(16));    // the property wins over the preset
    EXPECT_EQ(7, settings.DefaultNumber(16));
    EXPECT_EQ(4, settings.GetNumber(72)); // built-in
    EXPECT_EQ(BXString(u"bell.wav"), settings.GetText(50));
    EXPECT_EQ(BXString(u"gong.wav"), settings.GetText(51));
    EXPECT_EQ(BXString(u"Video"), settings.GetText(20));
    EXPECT_EQ(BXString(u"0"), settings.GetText(1)); // the preset's text
    EXPECT_EQ(BXString(), settings.GetText(2));     // read as text without a string default
    EXPECT_EQ(BXString(u"fallback"), settings.ManifestText(6, u"fallback"));
    EXPECT_EQ(BXString(u"bell.wav"), settings.ManifestText(50, u"fallback"));
    EXPECT_EQ(9, settings.ManifestNumber(2, 9));
}

TEST_F(CSettingsHelperTest, EntrySixCannotBePresetByTheManifest)
{
    m_tools.keys[u"/*/DefaultSettings/"] = u"0";
    m_tools.keys[u"/*/DefaultSettings/none"] = u"0";
    CSettingsHelper settings;
    EXPECT_EQ(BXString(), settings.ProductKey(6));
    EXPECT_EQ(BXString(u"General - Online Metadata Automatic Disc Lookup and Submit"), settings.PropertyName(6));
    EXPECT_EQ(1, settings.GetNumber(6));
}

TEST_F(CSettingsHelperTest, MusicLocationDefaultsToTheMusicFolder)
{
    CSettingsHelper settings;
    EXPECT_FALSE(GetMusicFolder().IsEmpty());
    EXPECT_EQ(GetMusicFolder(), settings.GetText(kSettingMusicLocation));
    m_tools.keys[u"/*/DefaultSettings/MEDIALOCATION"] = u"D:\\Media\\";
    EXPECT_EQ(BXString(u"D:\\Media\\"), settings.GetText(kSettingMusicLocation));
}

TEST_F(CSettingsHelperTest, OutsideTheTableReadsDefaultsAndWritesNothing)
{
    CSettingsHelper settings;
    for (int32_t entry : {75, 200, -1}) {
        EXPECT_EQ(BXString(), settings.PropertyName(entry));
        EXPECT_EQ(BXString(), settings.ProductKey(entry));
        EXPECT_EQ(0, settings.GetNumber(entry));
        EXPECT_EQ(BXString(), settings.GetText(entry));
        settings.SetNumber(entry, 5);
        settings.SetText(entry, u"x");
    }
    EXPECT_TRUE(ReadKey(HKEY_CURRENT_USER, kProperties).empty());
}

TEST_F(CSettingsHelperTest, ShellIntegrationFollowsTheHandlerKey)
{
    RecordingSettingsHelper settings;
    EXPECT_EQ(0, settings.DefaultNumber(kSettingShellIntegration));
    settings.SetNumber(kSettingShellIntegration, 0); // absent and off: nothing to run
    EXPECT_TRUE(settings.runs.empty());
    settings.SetNumber(kSettingShellIntegration, 1);
    ASSERT_EQ(1u, settings.runs.size());
    EXPECT_TRUE(settings.runs[0]);

    SeedKey(HKEY_CLASSES_ROOT, kHandler, {{L"", L"{00000000-0000-0000-0000-000000000001}"}});
    EXPECT_EQ(1, settings.DefaultNumber(kSettingShellIntegration));
    settings.SetNumber(kSettingShellIntegration, 1); // present and on
    EXPECT_EQ(1u, settings.runs.size());
    settings.SetNumber(kSettingShellIntegration, 0);
    ASSERT_EQ(2u, settings.runs.size());
    EXPECT_FALSE(settings.runs[1]);
    EXPECT_EQ(Dword(0), ReadKey(HKEY_CURRENT_USER, kProperties)[L"General - Enable Shell Integration"]);
    const auto traces = m_tools.LogTexts(int32_t(BXLogId::TraceText));
    EXPECT_NE(traces.end(), std::find(traces.begin(), traces.end(), u"bShellIntegration == 1"));
    EXPECT_NE(traces.end(), std::find(traces.begin(), traces.end(), u"RunPackageInstaller == 1"));
}

} // namespace
