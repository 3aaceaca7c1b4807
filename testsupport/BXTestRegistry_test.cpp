/*
 * Checks BXTestRegistry against the live registry. Writes to redirected roots land in the scratch
 * key and vanish with it. SweepStale removes only stamps older than its limit. Claiming a root
 * already held throws without disturbing the living override. A root can be claimed again once its
 * fixture ends. The two local helpers query the registry directly, not through the class under
 * test.
 */
#include "BXTestRegistry.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <string>

namespace {

bool ReadString(HKEY root, const wchar_t* path, const wchar_t* name, std::wstring& value)
{
    wchar_t buffer[256];
    // The size is in bytes. The read fails for non-string values or strings longer than 255
    // characters plus the terminator.
    DWORD size = sizeof(buffer);
    if (RegGetValueW(root, path, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    value = buffer;
    return true;
}

bool KeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

} // namespace

TEST(BXTestRegistry, RedirectsRootsIntoScratchKeyAndRemovesIt)
{
    std::wstring scratch;
    {
        BXTestRegistry registry({HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER});
        scratch = registry.ScratchPath();
        HKEY key = nullptr;
        // Writing under HKLM succeeds here because HKLM now points at a scratch subkey of the real
        // HKCU.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Probe", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const wchar_t text[] = L"isolated";
        ASSERT_EQ(RegSetValueExW(key, L"Value", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)),
                  ERROR_SUCCESS);
        RegCloseKey(key);

        std::wstring value;
        EXPECT_TRUE(ReadString(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Probe", L"Value", value));
        EXPECT_EQ(value, L"isolated");
        // Seen from the test's own HKCU, the write is invisible: HKCU is redirected too.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, scratch));
    }
    // After the object is gone, the real machine has neither the value nor the scratch key.
    std::wstring value;
    // The override is gone and the scratch tree deleted, so the real HKLM never received the
    // value.
    EXPECT_FALSE(ReadString(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Probe", L"Value", value));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, scratch));
}

TEST(BXTestRegistry, SweepsScratchKeysOlderThanADayOnly)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    const std::wstring base = std::wstring(BXTestRegistry::kTestsKey) + L"\\";
    // One stamp is two days old (172800 seconds) and one is 60 seconds old. Against a limit of
    // 86400, only the first exceeds it.
    const std::wstring old = base + std::to_wstring(now - 2 * 86400) + L"$old";
    const std::wstring fresh = base + std::to_wstring(now - 60) + L"$fresh";
    for (const std::wstring& path : {old, fresh}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (path + L"\\HKLM").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    BXTestRegistry::SweepStale(86400);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, old));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, fresh));
    // Removed by hand, since no fixture owns this key.
    RegDeleteTreeW(HKEY_CURRENT_USER, fresh.c_str());
}

TEST(BXTestRegistry, ASecondOverrideOfTheSameRootIsRefusedAndKeepsTheFirst)
{
    BXTestRegistry outer({HKEY_CURRENT_USER});
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Brenix\\Nested", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t text[] = L"outer";
    ASSERT_EQ(RegSetValueExW(key, L"Value", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)),
              ERROR_SUCCESS);
    RegCloseKey(key);

    // HKCU is still held by outer, so ClaimRoots throws before anything is overridden or claimed,
    // HKLM included.
    EXPECT_THROW(BXTestRegistry({HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}), std::logic_error);
    // The refused fixture neither ended the outer override nor kept HKLM.
    std::wstring value;
    EXPECT_TRUE(ReadString(HKEY_CURRENT_USER, L"Software\\Brenix\\Nested", L"Value", value));
    EXPECT_EQ(value, L"outer");
    {
        // Another root may still be overridden inside, and given back after.
        BXTestRegistry inner({HKEY_LOCAL_MACHINE});
    }
    // inner gave back only HKLM; HKCU still points at outer's scratch key, where the value lives.
    EXPECT_TRUE(ReadString(HKEY_CURRENT_USER, L"Software\\Brenix\\Nested", L"Value", value));
}

TEST(BXTestRegistry, ARootIsFreeAgainAfterItsFixtureEnds)
{
    {
        BXTestRegistry first({HKEY_LOCAL_MACHINE});
    }
    // first's destructor released HKLM from the shared list, so claiming it again does not throw.
    EXPECT_NO_THROW(BXTestRegistry({HKEY_LOCAL_MACHINE}));
}
