/*
 * Checks CObsoleteSettings::Reset on the current user's product key. One test seeds every obsolete
 * key and value next to neighbours that must survive, then compares a dump of the whole tree. The
 * other checks that an empty tree is left uncreated.
 */
#include "CObsoleteSettings.h"

#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"

#include <gtest/gtest.h>

namespace {

// The product key that CToolsKey::OpenProduct resolves to in the test environment.
const std::wstring kProduct = L"Software\\Brenix\\Cantora 23";

class CObsoleteSettingsTest : public ::testing::Test {
protected:
    void Seed(const std::wstring& sub, const std::map<std::wstring, std::wstring>& values)
    {
        SeedKey(HKEY_CURRENT_USER, kProduct + L"\\" + sub, values);
    }
    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
};

TEST_F(CObsoleteSettingsTest, MovesDeletesAndKeepsTheRest)
{
    Seed(L"PluginsRemoteControl", {{L"Device", L"IR"}});
    Seed(L"PluginsRemoteControl\\Buttons", {{L"Play", L"1"}});
    // An existing target value, to show that a move merges into the target rather than replacing
    // it.
    Seed(L"Plugins\\RemoteControl", {{L"Existing", L"e"}});
    Seed(L"Handheld", {{L"Format", L"mp3"}});
    Seed(L"Plugins", {{L"Brenix Main Encoders", L"x"}, {L"Other", L"o"}});
    Seed(L"Plugins\\Lounge ViewNews", {{L"a", L"1"}});
    Seed(L"Plugins\\Lounge ViewWeather", {{L"a", L"1"}});
    // Not on the delete list, so it must remain.
    Seed(L"Plugins\\Lounge ViewPhotos", {{L"a", L"1"}});
    Seed(L"Plugins\\Interface\\UPnP Server", {{L"a", L"1"}});
    // A lowercase, numbered name that only the prefix rule removes.
    Seed(L"Plugins\\Interface\\upnp server (2)", {{L"a", L"1"}});
    Seed(L"Plugins\\Interface\\Library Server", {{L"a", L"1"}});
    Seed(L"Plugins\\Interface\\www.listenlog.example", {{L"a", L"1"}});
    Seed(L"Plugins\\Interface\\Visualizer", {{L"a", L"1"}});
    Seed(L"Plugins\\System", {{L"Brenix Main DSPs", L"x"},
                              {L"Brenix Main Encoders", L"x"},
                              {L"Brenix Main Outputs", L"x"},
                              {L"Brenix Main Remote Controls", L"x"},
                              {L"Brenix Main Inputs", L"kept"}});
    Seed(L"Library Specific\\Main", {{L"Stack Updated", L"1"}, {L"Name", L"Main"}});
    // Holds only the obsolete value, so its key must remain while empty.
    Seed(L"Library Specific\\Second", {{L"Stack Updated", L"1"}});
    Seed(L"Properties", {{L"Install - Start Version", L"22"},
                         {L"Install - Create Start Menu", L"1"},
                         {L"EPG - Grabber Executable", L"grab.exe"},
                         {L"STBChannel - Grabber Executable", L"grab.exe"},
                         {L"Rename From Info - Base Path", L"x"},
                         {L"Rename From Info - Use Filename Rule", L"x"},
                         {L"Rename From Info - Use Directory Rule", L"x"},
                         {L"Rename From Info - Use Find & Replace", L"x"},
                         {L"Rename From Info - Smart Multi-Artist Handling", L"x"},
                         {L"Rename From Info - Find", L"x"},
                         {L"Rename From Info - Replace", L"x"},
                         {L"General - Music Location", L"D:\\Music\\"}});

    CObsoleteSettings::Reset();

    // Dump entries map the sub-key and value name, joined by a bar, to type and data. Values of
    // moved keys appear under their new paths.
    const std::map<std::wstring, std::wstring> expected = {
        {L"Plugins\\RemoteControl|Device", L"SZ:IR"},
        {L"Plugins\\RemoteControl|Existing", L"SZ:e"},
        {L"Plugins\\RemoteControl\\Buttons|Play", L"SZ:1"},
        {L"Portable Devices\\Conversion|Format", L"SZ:mp3"},
        {L"Plugins|Other", L"SZ:o"},
        {L"Plugins\\Lounge ViewPhotos|a", L"SZ:1"},
        {L"Plugins\\Interface\\Visualizer|a", L"SZ:1"},
        {L"Plugins\\System|Brenix Main Inputs", L"SZ:kept"},
        {L"Library Specific\\Main|Name", L"SZ:Main"},
        {L"Properties|General - Music Location", L"SZ:D:\\Music\\"},
    };
    EXPECT_EQ(expected, DumpRegistryValues(HKEY_CURRENT_USER, kProduct));
    // The moved sources are gone, which the dump cannot show since it lists only values.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProduct + L"\\PluginsRemoteControl"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProduct + L"\\Handheld"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kProduct + L"\\Library Specific\\Second"));
}

TEST_F(CObsoleteSettingsTest, NothingThereNothingCreated)
{
    CObsoleteSettings::Reset();
    // Reset must not create the product key when it has nothing to move or delete.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProduct));
}

} // namespace
