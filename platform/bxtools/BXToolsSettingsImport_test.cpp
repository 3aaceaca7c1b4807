/*
 * Tests the settings importer through BXToolsSettings::ImportSettingsFolder, and the registry key
 * wrapper that OpenProductKey returns. The fixture writes a minimal package description whose name
 * with version becomes the product key, then loads it. Each test writes a settings file or raw
 * values and compares what is found under HKEY_CURRENT_USER with the expected result.
 */
#include "BXToolsSettingsImport.h"

#include "BXComPtr.h"
#include "BXRegistrySnapshot.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "BXToolsSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Must equal the vendor path plus the WithVersion name in the fixture's description, since the
// importer targets that key.
const std::wstring kProduct = L"Software\\Brenix\\Cantora 23";

BXString ToBX(const std::filesystem::path& path)
{
    return BXString(BXFromWide(path.wstring().c_str()));
}

class BXToolsSettingsImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_temp.WriteFile("Install.xml",
                         "<BXIC version=\"1\"><ProductInfo><Names><WithVersion>Cantora 23</WithVersion></Names>"
                         "</ProductInfo></BXIC>");
        ASSERT_TRUE(m_settings.Load(ToBX(m_temp.Path() / "Install.xml")));
    }
    // Declared first, so it is constructed before and destroyed after the temp folder and the
    // settings.
    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    BXScopedTempFolder m_temp;
    BXToolsSettings m_settings{nullptr};
};

TEST_F(BXToolsSettingsImportTest, SectionsValuesAndNumbersGoBelowTheProductKey)
{
    // Mixes CRLF and bare LF endings, a comment, the "[]" root section, spaces around "=", and
    // three sections that try to leave the product key, each carrying a value that must not be
    // written anywhere.
    m_temp.WriteFile("Settings/Registry.ini", "; preferences of the machine they were made on\r\n"
                                              "[]\r\n"
                                              "@=top default\r\n"
                                              "[Properties]\r\n"
                                              "View - Show List Grid Lines=dword:0\r\n"
                                              "Ripping - Complete Sound File = chime.wav\r\n"
                                              "Startup - Page=dword:0x1F\n"
                                              "Empty=\n"
                                              "[Plugins\\Interface\\Visualizer]\r\n"
                                              "Mode=dword:4294967295\r\n"
                                              "Too Big=dword:4294967296\r\n"
                                              "no equals sign\r\n"
                                              "[..\\..\\Evil]\r\n"
                                              "Escaped=1\r\n"
                                              "[Properties\\..\\..\\Evil]\r\n"
                                              "Escaped=1\r\n"
                                              "[C:\\Windows]\r\n"
                                              "Escaped=1\r\n");
    EXPECT_TRUE(m_settings.ImportSettingsFolder(ToBX(m_temp.Path() / "Settings").GetString()));
    // Keys read "sub-key|value name", with "|" alone for the product key's default value.
    // 4294967295 is dumped as signed -1, and 0x1F as 31. Too Big, the line without "=" and every
    // Escaped line are absent, and Visualizer holds only Mode.
    const std::map<std::wstring, std::wstring> expected = {
        {L"|", L"SZ:top default"},
        {L"Properties|View - Show List Grid Lines", L"DWORD:0"},
        {L"Properties|Ripping - Complete Sound File", L"SZ:chime.wav"},
        {L"Properties|Startup - Page", L"DWORD:31"},
        {L"Properties|Empty", L"SZ:"},
        {L"Plugins\\Interface\\Visualizer|Mode", L"DWORD:-1"},
    };
    EXPECT_EQ(expected, DumpRegistryValues(HKEY_CURRENT_USER, kProduct));
    // Nothing may appear above the product key either.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Brenix\\Evil"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Evil"));
}

TEST_F(BXToolsSettingsImportTest, Utf16FileAndMissingFile)
{
    // UTF-16 text with a byte order mark; the value keeps its non-ASCII letter and its trailing
    // backslash.
    const std::u16string text = u"\xfeff[Properties]\r\nGeneral - Music Location=D:\\M\u00fcsik\\\r\n";
    std::string bytes(text.size() * 2, '\0');
    // Copies the UTF-16 code units byte for byte, little-endian on Windows, as the file's raw
    // content.
    std::memcpy(bytes.data(), text.data(), bytes.size());
    m_temp.WriteFile("Settings/Registry.ini", bytes);
    EXPECT_TRUE(m_settings.ImportSettingsFolder(ToBX(m_temp.Path() / "Settings").GetString()));
    EXPECT_EQ(L"SZ:D:\\M\u00fcsik\\",
              DumpRegistryValues(HKEY_CURRENT_USER, kProduct)[L"Properties|General - Music Location"]);
    // A folder with no settings file answers false.
    EXPECT_FALSE(m_settings.ImportSettingsFolder(ToBX(m_temp.Path() / "Nothing").GetString()));
}

TEST_F(BXToolsSettingsImportTest, RawValuesClearingAndSubKeyTrees)
{
    const BXComPtr<IBXRegistryKey> key(m_settings.OpenProductKey(u"Properties", true));
    ASSERT_TRUE(key);
    const uint8_t binary[] = {0, 1, 0, 0xff, 7};
    ASSERT_TRUE(key->WriteValue(u"Blob", REG_BINARY, binary, sizeof(binary)));
    uint32_t type = 0;
    // A 2-byte buffer for a 5-byte value: the read fails but still reports the type and the needed
    // size, and leaves the buffer untouched.
    uint32_t size = 2;
    uint8_t small[2] = {9, 9};
    EXPECT_FALSE(key->ReadValue(u"Blob", &type, small, &size));
    EXPECT_EQ(uint32_t(REG_BINARY), type);
    EXPECT_EQ(5u, size);
    EXPECT_EQ(9, small[0]);
    uint8_t room[16] = {};
    size = sizeof(room);
    ASSERT_TRUE(key->ReadValue(u"Blob", &type, room, &size));
    EXPECT_EQ(5u, size);
    EXPECT_EQ(0, std::memcmp(room, binary, sizeof(binary)));
    size = sizeof(room);
    // A missing value fails without changing size.
    EXPECT_FALSE(key->ReadValue(u"Missing", &type, room, &size));
    EXPECT_EQ(uint32_t(sizeof(room)), size);

    SeedKey(HKEY_CURRENT_USER, kProduct + L"\\Properties\\A\\B", {{L"x", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kProduct + L"\\Properties", {{L"Text", L"t"}});
    // Sub-key trees go, including the nested A\B, while Blob and Text stay as the 2 remaining
    // values.
    EXPECT_TRUE(key->DeleteAllSubKeys());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProduct + L"\\Properties\\A"));
    EXPECT_EQ(2u, ReadKey(HKEY_CURRENT_USER, kProduct + L"\\Properties").size());
    SeedKey(HKEY_CURRENT_USER, kProduct + L"\\Properties\\C", {{L"y", L"2"}});
    // The reverse: values are cleared and the new sub-key C is kept.
    EXPECT_TRUE(key->DeleteAllValues());
    EXPECT_TRUE(ReadKey(HKEY_CURRENT_USER, kProduct + L"\\Properties").empty());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kProduct + L"\\Properties\\C"));
}

} // namespace
