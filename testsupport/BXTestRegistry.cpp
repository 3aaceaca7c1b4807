/*
 * Redirects the chosen predefined roots to fresh scratch keys under the real HKCU for the life of
 * a BXTestRegistry, then deletes them. The constructor validates every root, claims the roots in a
 * mutex-guarded process-wide list, creates one subkey per root under kTestsKey\<time>$<guid>, and
 * only then overrides the roots. The destructor undoes these steps in reverse. The shared list
 * g_overridden is what lets a second fixture refuse a root that a living one already holds.
 */
#include "BXTestRegistry.h"

#include <objbase.h>

#include <cwchar>
#include <algorithm>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace {

// The name is both the scratch subkey for that root and the check that the root can be redirected
// at all.
const wchar_t* RootName(HKEY root)
{
    if (root == HKEY_LOCAL_MACHINE)
        return L"HKLM";
    if (root == HKEY_CURRENT_USER)
        return L"HKCU";
    if (root == HKEY_CLASSES_ROOT)
        return L"HKCR";
    if (root == HKEY_USERS)
        return L"HKU";
    throw std::invalid_argument("BXTestRegistry: unsupported root");
}

// The leading seconds count lets SweepStale read a key's age with wcstoll. The GUID keeps names
// unique across runs started in the same second.
std::wstring NewScratchName()
{
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t guidText[64] = {};
    StringFromGUID2(guid, guidText, 64);
    return std::to_wstring(static_cast<long long>(std::time(nullptr))) + L"$" + guidText;
}

// Roots overridden now, process-wide like the override itself.
std::mutex g_overriddenLock;
std::vector<HKEY> g_overridden;

// Records the roots as overridden, or none of them if one already is.
void ClaimRoots(const std::vector<HKEY>& roots)
{
    const std::lock_guard<std::mutex> guard(g_overriddenLock);
    // Also refuses a root listed twice in the same call. It throws before inserting anything, so a
    // refused call claims no root.
    for (HKEY root : roots)
        if (std::count(g_overridden.begin(), g_overridden.end(), root) != 0 ||
            std::count(roots.begin(), roots.end(), root) != 1)
            throw std::logic_error("BXTestRegistry: a root is already overridden; ending the inner fixture would "
                                   "give back the real hive, not the outer override");
    g_overridden.insert(g_overridden.end(), roots.begin(), roots.end());
}

void ReleaseRoots(const std::vector<HKEY>& roots)
{
    const std::lock_guard<std::mutex> guard(g_overriddenLock);
    // Each root is present here because ClaimRoots inserted it, and one occurrence is erased per
    // root.
    for (HKEY root : roots)
        g_overridden.erase(std::find(g_overridden.begin(), g_overridden.end(), root));
}

} // namespace

BXTestRegistry::BXTestRegistry(std::initializer_list<HKEY> roots) : m_roots(roots)
{
    for (HKEY root : m_roots)
        RootName(root); // throws for a root it cannot redirect, before anything is claimed
    ClaimRoots(m_roots);
    try {
        // On failure, the handles opened so far are closed, the partial scratch tree is deleted,
        // and the roots are released so a later fixture can claim them.
        CreateScratchKeys();
    } catch (...) {
        for (HKEY target : m_targets)
            RegCloseKey(target);
        if (!m_scratchPath.empty())
            RegDeleteTreeW(HKEY_CURRENT_USER, m_scratchPath.c_str());
        ReleaseRoots(m_roots);
        throw;
    }
    // Redirect only after every scratch key exists: redirecting HKCU first
    // would create the later ones inside the redirected tree.
    for (size_t i = 0; i < m_roots.size(); ++i)
        RegOverridePredefKey(m_roots[i], m_targets[i]);
}

void BXTestRegistry::CreateScratchKeys()
{
    // Keys left by crashed runs are swept first. 24 × 60 × 60 = 86400 seconds, one day.
    SweepStale(24 * 60 * 60);
    m_scratchPath = std::wstring(kTestsKey) + L"\\" + NewScratchName();
    for (HKEY root : m_roots) {
        const std::wstring path = m_scratchPath + L"\\" + RootName(root);
        HKEY target = nullptr;
        // Created under the real HKCU, since no override is active yet.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target,
                            nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("BXTestRegistry: cannot create the scratch key");
        m_targets.push_back(target);
    }
}

BXTestRegistry::~BXTestRegistry()
{
    // Passing nullptr restores each root's default mapping before the scratch tree under the real
    // HKCU is deleted.
    for (HKEY root : m_roots)
        RegOverridePredefKey(root, nullptr);
    for (HKEY target : m_targets)
        RegCloseKey(target);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_scratchPath.c_str());
    ReleaseRoots(m_roots);
}

void BXTestRegistry::SweepStale(long long maxAgeSeconds)
{
    HKEY tests = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kTestsKey, 0, KEY_ALL_ACCESS, &tests) != ERROR_SUCCESS)
        return;
    const long long now = static_cast<long long>(std::time(nullptr));
    std::vector<std::wstring> stale;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(tests, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // wcstoll reads the leading digits of the name; a name without them gives 0 and is kept. A
        // stamp 172800 seconds old exceeds a limit of 86400 and is marked.
        const long long stamp = std::wcstoll(name, nullptr, 10);
        if (stamp > 0 && now - stamp > maxAgeSeconds)
            stale.emplace_back(name);
    }
    // Deleted after enumeration ends, because deleting during RegEnumKeyExW would shift the
    // indices.
    for (const std::wstring& name : stale)
        RegDeleteTreeW(tests, name.c_str());
    RegCloseKey(tests);
}
