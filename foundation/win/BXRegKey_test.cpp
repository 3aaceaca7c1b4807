/*
 * Exercises BXRegKey against a scratch key under HKEY_CURRENT_USER and, read-only, against the
 * real machine hive. The tests pin down the status rules: a failed Open keeps the old handle,
 * const reads update Status(), and out-values survive failures. They also cover byte-exact raw
 * round trips, string reads without terminators, how each view maps to kernel key names, tree
 * deletion, name collection and moves. KernelName asks ntdll for the full kernel path of a handle,
 * so the 32-bit view can be told apart by its WOW6432Node segment.
 */
#include "BXRegKey.h"
#include "BXTestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each writing test constructs a BXTestRegistry for HKEY_CURRENT_USER before touching this path.
const BXChar* const kKey = u"Software\\Brenix\\RegKey Test";

std::vector<uint8_t> Bytes(const void* data, size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(begin, begin + size);
}

// The kernel's name of an open key, e.g. \REGISTRY\MACHINE\SOFTWARE\...
std::wstring KernelName(HKEY key)
{
    using NtQueryKeyFn = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    // NtQueryKey is looked up at run time from ntdll; the result is empty when it is not found or
    // the query fails.
    const auto query = reinterpret_cast<NtQueryKeyFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryKey")));
    if (query == nullptr)
        return {};
    std::vector<uint8_t> buffer(4096);
    ULONG size = 0;
    constexpr int kKeyNameInformation = 3;
    if (query(key, kKeyNameInformation, buffer.data(), ULONG(buffer.size()), &size) != 0)
        return {};
    // The reply starts with the name's length in bytes as a ULONG, followed by the UTF-16
    // characters.
    ULONG length = 0;
    std::memcpy(&length, buffer.data(), sizeof(length));
    // Dividing by sizeof(wchar_t) turns the byte length into a character count.
    return std::wstring(reinterpret_cast<const wchar_t*>(buffer.data() + sizeof(ULONG)), length / sizeof(wchar_t));
}

bool Contains(const std::wstring& text, const wchar_t* part)
{
    // Both sides are upper-cased, since kernel names and registry paths can differ in case.
    std::wstring upper = text;
    std::wstring upperPart = part;
    for (auto* s : {&upper, &upperPart})
        for (wchar_t& c : *s)
            c = wchar_t(::towupper(c));
    return upper.find(upperPart) != std::wstring::npos;
}

TEST(BXRegKey, FailedOpenKeepsTheOpenKeyAndReportsTheCode)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kKey));
    ASSERT_TRUE(key.WriteDword(u"Mark", 7));
    const HKEY before = key.Get();

    // A missing key fails Open; the next lines show that the previous handle still works.
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, u"Software\\Brenix\\No Such Key"));
    EXPECT_EQ(key.Status(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.Get(), before);
    DWORD mark = 0;
    EXPECT_TRUE(key.ReadDword(u"Mark", mark));
    EXPECT_EQ(mark, 7u);
    EXPECT_EQ(key.Status(), ERROR_SUCCESS);

    // A path that cannot be created fails the same way.
    EXPECT_FALSE(key.Create(HKEY_CURRENT_USER, u"\\Leading backslash"));
    EXPECT_NE(key.Status(), ERROR_SUCCESS);
    EXPECT_EQ(key.Get(), before);
}

TEST(BXRegKey, ConstReadsUpdateTheStatus)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kKey));
    ASSERT_TRUE(key.WriteString(u"Text", u"abc"));
    const BXRegKey& reader = key;

    DWORD number = 99;
    EXPECT_FALSE(reader.ReadDword(u"Missing", number));
    EXPECT_EQ(reader.Status(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(number, 99u);
    // "abc" was written with its terminator as 8 bytes, so the 4-byte query returns
    // ERROR_MORE_DATA, which ReadDword reports as a wrong type.
    EXPECT_FALSE(reader.ReadDword(u"Text", number));
    EXPECT_EQ(reader.Status(), ERROR_INVALID_DATATYPE);
    EXPECT_EQ(number, 99u);
    EXPECT_TRUE(reader.HasValue(u"Text"));
    EXPECT_EQ(reader.Status(), ERROR_SUCCESS);
    EXPECT_FALSE(reader.HasValue(u"Missing"));
    EXPECT_EQ(reader.Status(), ERROR_FILE_NOT_FOUND);

    // A closed key fails before any call is made, leaving the string as it was.
    BXRegKey closed;
    BXString text = u"untouched";
    EXPECT_FALSE(closed.ReadString(u"Text", text));
    EXPECT_EQ(closed.Status(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(text, BXString(u"untouched"));
}

TEST(BXRegKey, RawValuesRoundTripByteForByte)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kKey));

    const uint8_t binary[] = {0x00, 0xff, 0x10, 0x00, 0x7f};
    const char16_t expand[] = u"%ProgramFiles%\\Brenix";
    const char16_t multi[] = u"one\0two\0\0"; // two strings and the list end
    const uint8_t odd[] = {'a', 0, 'b'};      // an odd length stays as stored
    struct Case {
        const BXChar* name;
        DWORD type;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {u"Binary", REG_BINARY, Bytes(binary, sizeof(binary))},
        {u"Expand", REG_EXPAND_SZ, Bytes(expand, sizeof(expand))},
        {u"Multi", REG_MULTI_SZ, Bytes(multi, sizeof(multi))},
        {u"Odd", REG_SZ, Bytes(odd, sizeof(odd))},
        {u"Empty", REG_BINARY, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BXString(c.name).ToUtf8().Get());
        ASSERT_TRUE(key.WriteValue(c.name, c.type, c.bytes.data(), DWORD(c.bytes.size())));
        DWORD type = 0;
        // Pre-filled so the test shows the buffer is replaced, not appended to; for "Empty" it
        // must come back empty.
        std::vector<uint8_t> data = {1, 2, 3};
        ASSERT_TRUE(key.ReadValue(c.name, type, data));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.bytes);
    }

    // Written through the typed writer, then checked both raw and as a string.
    ASSERT_TRUE(key.WriteExpandString(u"Path", u"%TEMP%\\x"));
    DWORD type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(key.ReadValue(u"Path", type, data));
    EXPECT_EQ(type, REG_EXPAND_SZ);
    BXString text;
    ASSERT_TRUE(key.ReadString(u"Path", text));
    EXPECT_EQ(text, BXString(u"%TEMP%\\x")); // stored unexpanded

    std::vector<uint8_t> untouched = {9};
    // A failed read leaves the vector untouched.
    EXPECT_FALSE(key.ReadValue(u"Missing", type, untouched));
    EXPECT_EQ(key.Status(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(untouched, std::vector<uint8_t>{9});
}

TEST(BXRegKey, StringsWithoutTerminatorReadWhole)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kKey));
    struct Case {
        const BXChar* name;
        DWORD type;
        std::u16string stored; // exactly these characters, no terminator added
        const BXChar* expected;
    } cases[] = {
        {u"Bare", REG_SZ, u"abc", u"abc"},
        {u"BareExpand", REG_EXPAND_SZ, u"%X%", u"%X%"},
        {u"InnerNul", REG_SZ, std::u16string(u"ab\0cd", 5), u"ab"},
        {u"Nothing", REG_SZ, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BXString(c.name).ToUtf8().Get());
        // Writes exactly the stored characters: "abc" is 6 bytes, and "Nothing" is 0 bytes, which
        // reads as an empty string.
        ASSERT_TRUE(key.WriteValue(c.name, c.type, c.stored.data(), DWORD(c.stored.size() * sizeof(char16_t))));
        BXString value = u"old";
        ASSERT_TRUE(key.ReadString(c.name, value));
        EXPECT_EQ(value, BXString(c.expected));
    }
}

TEST(BXRegKey, ViewsMapToOneSetOfFlags)
{
    // Default adds no flags, so the mask passed to Open is unchanged.
    EXPECT_EQ(BXRegViewAccess(BXRegView::Default), REGSAM(0));
    EXPECT_EQ(BXRegViewAccess(BXRegView::Registry64), REGSAM(KEY_WOW64_64KEY));
    EXPECT_EQ(BXRegViewAccess(BXRegView::Registry32), REGSAM(KEY_WOW64_32KEY));
}

TEST(BXRegKey, Registry32OpensTheWow6432NodeOfTheMachine)
{
    // Read-only on the real machine hive: the override would hide the views.
    const BXChar* path = u"Software\\Microsoft\\Windows\\CurrentVersion";
    BXRegKey native;
    BXRegKey view64;
    BXRegKey view32;
    // The default view, compared at the end with the explicit 64-bit one.
    ASSERT_TRUE(native.Open(HKEY_LOCAL_MACHINE, path));
    ASSERT_TRUE(view64.Open(HKEY_LOCAL_MACHINE, path, KEY_READ, BXRegView::Registry64));
    ASSERT_TRUE(view32.Open(HKEY_LOCAL_MACHINE, path, KEY_READ, BXRegView::Registry32));
    EXPECT_EQ(view32.View(), BXRegView::Registry32);

    // Kernel names reveal which physical key each view opened.
    const std::wstring name64 = KernelName(view64.Get());
    const std::wstring name32 = KernelName(view32.Get());
    ASSERT_FALSE(name64.empty());
    EXPECT_FALSE(Contains(name64, L"\\WOW6432Node\\")) << name64;
    // Registry32 must redirect into the WOW6432Node branch of the machine's software key.
    EXPECT_TRUE(Contains(name32, L"\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion")) << name32;
    // This is a 64-bit process: its own view is the 64-bit one.
    EXPECT_EQ(KernelName(native.Get()), name64);
}

TEST(BXRegKey, DeleteSubKeyTreeRemovesEverythingBelowAndOnlyThat)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey parent;
    ASSERT_TRUE(parent.Create(HKEY_CURRENT_USER, kKey));
    BXRegKey deep;
    // Creating the deepest path also creates Gone and A.
    ASSERT_TRUE(deep.Create(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Gone\\A\\B"));
    ASSERT_TRUE(deep.WriteDword(u"V", 1));
    // Closed before the tree is deleted, so no handle into it is held.
    deep.Close();
    BXRegKey sibling;
    ASSERT_TRUE(sibling.Create(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Kept"));
    ASSERT_TRUE(parent.WriteDword(u"ParentValue", 2));

    EXPECT_TRUE(parent.DeleteSubKeyTree(u"Gone"));
    EXPECT_EQ(parent.Status(), ERROR_SUCCESS);
    // Only the sibling survives, and the parent's own value is untouched.
    EXPECT_EQ(parent.SubKeyNames(), std::vector<BXString>{BXString(u"Kept")});
    EXPECT_TRUE(parent.HasValue(u"ParentValue"));

    // Already gone: the goal holds, the code says why.
    EXPECT_TRUE(parent.DeleteSubKeyTree(u"Gone"));
    // The result is true, but Status() still tells that nothing was there.
    EXPECT_EQ(parent.Status(), ERROR_FILE_NOT_FOUND);
    // An empty name would be the key itself.
    EXPECT_FALSE(parent.DeleteSubKeyTree(u""));
    EXPECT_TRUE(parent.IsOpen());
    EXPECT_EQ(parent.SubKeyNames().size(), 1u);
}

TEST(BXRegKey, FreeDeleteTreeRemovesTheKeyItself)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Tree\\Leaf"));
    key.Close();
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Other"));

    // The free function takes a root and a full path, and removes Tree itself along with Leaf.
    EXPECT_TRUE(BXRegDeleteTree(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Tree"));
    BXRegKey probe;
    EXPECT_FALSE(probe.Open(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Tree"));
    EXPECT_EQ(probe.Status(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(probe.Open(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Other"));
    // Tree is already gone, so "not found" counts as success again.
    EXPECT_TRUE(BXRegDeleteTree(HKEY_CURRENT_USER, u"Software\\Brenix\\RegKey Test\\Tree"));
    EXPECT_FALSE(BXRegDeleteTree(HKEY_CURRENT_USER, u""));
}

TEST(BXRegKey, NamesAreCollectedSoTheyCanBeDeletedWhileWalking)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kKey));
    // Each name is both a value and a sub-key, so both lists hold four entries.
    for (const BXChar* name : {u"a", u"b", u"c", u"d"}) {
        ASSERT_TRUE(key.WriteDword(name, 1));
        BXRegKey sub;
        ASSERT_TRUE(sub.Create(key.Get(), name));
    }
    BXString enumerated;
    DWORD type = 0;
    // Values are enumerated with their type when a pointer is given.
    ASSERT_TRUE(key.EnumValue(0, enumerated, &type));
    EXPECT_EQ(type, REG_DWORD);

    // Collected before deleting, so removals cannot shift the indices the walk relies on.
    const std::vector<BXString> values = key.ValueNames();
    EXPECT_EQ(values.size(), 4u);
    for (const BXString& name : values)
        EXPECT_TRUE(key.DeleteValue(name.GetString()));
    EXPECT_TRUE(key.ValueNames().empty());
    // Index 0 fails with ERROR_NO_MORE_ITEMS on the emptied key, which ValueNames resets to
    // success.
    EXPECT_EQ(key.Status(), ERROR_SUCCESS);

    const std::vector<BXString> subKeys = key.SubKeyNames();
    EXPECT_EQ(subKeys.size(), 4u);
    for (const BXString& name : subKeys)
        EXPECT_TRUE(key.DeleteSubKeyTree(name.GetString()));
    EXPECT_TRUE(key.SubKeyNames().empty());
}

TEST(BXRegKey, MoveCarriesKeyAndStatus)
{
    BXTestRegistry registry({HKEY_CURRENT_USER});
    BXRegKey first;
    ASSERT_TRUE(first.Create(HKEY_CURRENT_USER, kKey));
    const HKEY handle = first.Get();
    BXRegKey second = std::move(first);
    // The source gives up its handle, so only second closes it.
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(second.Get(), handle);
    EXPECT_TRUE(second.WriteDword(u"Moved", 1));
}

} // namespace
