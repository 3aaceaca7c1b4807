#include "CRegistryTreeCopy.h"

#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "IBXTools.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kOld = L"Software\\Brenix\\Cantora 22";
const std::wstring kNew = L"Software\\Brenix\\Cantora 23";

using RawValues = std::map<std::wstring, std::pair<DWORD, std::vector<uint8_t>>>;

void WriteRaw(const std::wstring& path, const std::wstring& name, DWORD type, const std::vector<uint8_t>& data)
{
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, BXFromWide(path.c_str())));
    ASSERT_TRUE(
        key.WriteValue(BXFromWide(name.c_str()), type, data.empty() ? nullptr : data.data(), DWORD(data.size())));
}

std::vector<uint8_t> Bytes(const std::wstring& text, bool terminator = true)
{
    std::vector<uint8_t> data((text.size() + (terminator ? 1 : 0)) * 2, 0);
    std::memcpy(data.data(), text.data(), text.size() * 2);
    return data;
}

RawValues ReadRaw(const std::wstring& path)
{
    RawValues values;
    BXRegKey key;
    if (!key.Open(HKEY_CURRENT_USER, BXFromWide(path.c_str())))
        return values;
    for (const BXString& name : key.ValueNames()) {
        DWORD type = 0;
        std::vector<uint8_t> data;
        if (key.ReadValue(name.GetString(), type, data))
            values[name.W()] = {type, data};
    }
    return values;
}

class CRegistryTreeCopyTest : public ::testing::Test {
protected:
    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
};

TEST_F(CRegistryTreeCopyTest, EveryValueTypeArrivesUnchangedStringsReplaced)
{
    const std::vector<uint8_t> binary = {0x00, 0xff, 0x10, 0x00, 0x43, 0x00};
    const std::vector<uint8_t> qword = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> dword = {0x78, 0x56, 0x34, 0x12};
    const std::vector<uint8_t> multi = Bytes(std::wstring(L"Cantora 22\0two\0", 15));
    WriteRaw(kOld, L"Binary", REG_BINARY, binary);
    WriteRaw(kOld, L"Qword", REG_QWORD, qword);
    WriteRaw(kOld, L"Dword", REG_DWORD, dword);
    WriteRaw(kOld, L"Multi", REG_MULTI_SZ, multi);
    WriteRaw(kOld, L"None", REG_NONE, {});
    WriteRaw(kOld, L"", REG_SZ, Bytes(L"Default of Cantora 22"));
    WriteRaw(kOld + L"\\Properties", L"Path", REG_SZ, Bytes(L"C:\\Old\\Cantora 22\\Skins\\"));
    WriteRaw(kOld + L"\\Properties", L"Expand", REG_EXPAND_SZ, Bytes(L"%APPDATA%\\Brenix\\cantora 22\\"));
    WriteRaw(kOld + L"\\Properties", L"Unterminated", REG_SZ, Bytes(L"Cantora 22", false));
    WriteRaw(kOld + L"\\Properties\\Deep\\Installer", L"Kept", REG_DWORD, dword);
    WriteRaw(kOld + L"\\Installer", L"Install Directory", REG_SZ, Bytes(L"C:\\Old\\Cantora 22\\"));
    WriteRaw(kOld + L"\\DEPENDENCIES", L"DirectX", REG_DWORD, dword);

    BXStringArray from;
    BXStringArray to;
    from.Add(u"C:\\Old\\Cantora 22\\");
    to.Add(u"D:\\New\\");
    from.Add(u"Cantora 22");
    to.Add(u"Cantora 23");
    BXStringArray leftOut;
    leftOut.Add(u"Installer");
    leftOut.Add(u"Dependencies");
    CRegistryTreeCopy copy(from, to);
    ASSERT_TRUE(copy.Copy(IBXSettings::kCurrentUser, BXFromWide(kOld.c_str()), IBXSettings::kCurrentUser,
                          BXFromWide(kNew.c_str()), &leftOut));

    const RawValues top = ReadRaw(kNew);
    const RawValues expectedTop = {
        {L"Binary", {REG_BINARY, binary}}, {L"Qword", {REG_QWORD, qword}},
        {L"Dword", {REG_DWORD, dword}},    {L"Multi", {REG_MULTI_SZ, multi}},
        {L"None", {REG_NONE, {}}},         {L"", {REG_SZ, Bytes(L"Default of Cantora 23")}},
    };
    EXPECT_EQ(expectedTop, top);
    const RawValues properties = ReadRaw(kNew + L"\\Properties");
    const RawValues expectedProperties = {
        {L"Path", {REG_SZ, Bytes(L"D:\\New\\Skins\\")}},
        {L"Expand", {REG_EXPAND_SZ, Bytes(L"%APPDATA%\\Brenix\\Cantora 23\\")}},
        {L"Unterminated", {REG_SZ, Bytes(L"Cantora 23")}},
    };
    EXPECT_EQ(expectedProperties, properties);
    // Only the top level leaves keys out.
    EXPECT_EQ(ReadRaw(kOld + L"\\Properties\\Deep\\Installer"), ReadRaw(kNew + L"\\Properties\\Deep\\Installer"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew + L"\\Installer"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew + L"\\Dependencies"));
    // The source is left as it was.
    EXPECT_EQ(L"SZ:C:\\Old\\Cantora 22\\Skins\\", DumpRegistryValues(HKEY_CURRENT_USER, kOld)[L"Properties|Path"]);
}

TEST_F(CRegistryTreeCopyTest, TargetIsClearedBeforeTheCopy)
{
    SeedKey(HKEY_CURRENT_USER, kOld, {{L"A", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kNew, {{L"Stale", L"x"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Old Sub", {{L"Stale", L"y"}});
    CRegistryTreeCopy copy({}, {});
    ASSERT_TRUE(copy.Copy(IBXSettings::kCurrentUser, BXFromWide(kOld.c_str()), IBXSettings::kCurrentUser,
                          BXFromWide(kNew.c_str()), nullptr));
    const std::map<std::wstring, std::wstring> expected = {{L"|A", L"SZ:1"}};
    EXPECT_EQ(expected, DumpRegistryValues(HKEY_CURRENT_USER, kNew));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew + L"\\Old Sub"));
}

TEST_F(CRegistryTreeCopyTest, MissingSourceLeavesTheTargetAsItWas)
{
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Installer",
            {{L"Install Directory", L"C:\\Program Files\\Cantora 23\\"}, {L"Distributor ID", L"4711"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Properties", {{L"Install - Startup Media", L"C:\\M\\Playlist.mpl"}});
    const auto before = DumpRegistryValues(HKEY_CURRENT_USER, kNew);
    CRegistryTreeCopy copy({}, {});
    EXPECT_FALSE(copy.Copy(IBXSettings::kCurrentUser, BXFromWide(kOld.c_str()), IBXSettings::kCurrentUser,
                           BXFromWide(kNew.c_str()), nullptr));
    EXPECT_EQ(before, DumpRegistryValues(HKEY_CURRENT_USER, kNew));
    EXPECT_EQ(3u, before.size());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::TreeCopySourceMissing)));
}

} // namespace
