/*
 * Tests the BXLibrary holder and its free functions with system DLLs and the test component DLL.
 * It also checks the trace bit through BXTestTools, and BXModuleFileName on this program and
 * kernel32.
 */
#include "BXLibrary.h"

#include "BXTestTools.h"

#include <gtest/gtest.h>

namespace {

BXString SystemLibrary(const BXChar* name)
{
    // Full path in the system folder, since BXLoadLibrary is given paths rather than bare names.
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    return BXString(BXFromWide(folder)) + u"\\" + name;
}

TEST(BXLibrary, LoadsFindsProceduresAndFrees)
{
    BXLibrary library;
    EXPECT_EQ(BXGetProcedure(library, u"GetFileVersionInfoSizeW"), nullptr) << "empty holder";
    ASSERT_TRUE(BXLoadLibrary(library, SystemLibrary(u"version.dll"), 0));
    const HMODULE module = library.Get();
    // Same address as a direct GetProcAddress on the held handle, showing the wide name becomes
    // the right export name.
    EXPECT_EQ(BXGetProcedure(library, u"GetFileVersionInfoSizeW"), ::GetProcAddress(module, "GetFileVersionInfoSizeW"));
    EXPECT_EQ(BXGetProcedure(library, u"NoSuchExport"), nullptr);

    // Moving transfers the handle: the source becomes empty and the target holds the same module,
    // with no extra load or free.
    BXLibrary moved(std::move(library));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(moved.Get(), module);

    // Reloading frees what the holder held first; a failed load leaves it empty.
    EXPECT_FALSE(BXLoadLibrary(moved, SystemLibrary(u"no-such-library.dll"), 0));
    EXPECT_FALSE(moved.IsLoaded());
    EXPECT_FALSE(BXLoadLibrary(moved, BXString(), 0));
}

TEST(BXLibrary, HolderFreesItsModule)
{
    wchar_t module[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    BXString path(BXFromWide(module));
    path.StripFileName();
    path += u"bx_test_component.dll";
    // The component must not be loaded beforehand, or the check after the block could not show
    // that the holder freed it.
    ASSERT_EQ(::GetModuleHandleW(path.W()), nullptr);
    {
        BXLibrary library;
        ASSERT_TRUE(BXLoadLibrary(library, path, 0));
        EXPECT_NE(::GetModuleHandleW(path.W()), nullptr);
        BXLibrary other;
        // Move assignment into an empty holder; the moved-from library then frees nothing when it
        // leaves scope, and other's destructor drops the only reference.
        other = std::move(library);
        EXPECT_NE(::GetModuleHandleW(path.W()), nullptr) << "moving keeps it loaded";
    }
    EXPECT_EQ(::GetModuleHandleW(path.W()), nullptr);
}

TEST(BXLibrary, FailureIsTracedOnlyWithTheTopFlagBit)
{
    BXTestTools tools;
    const BXString missing = SystemLibrary(u"no-such-library.dll");
    BXLibrary library;
    // Without the top bit the failed load writes nothing under the BXLoadLibrary source.
    EXPECT_FALSE(BXLoadLibrary(library, missing, 0));
    EXPECT_TRUE(tools.TextsOf(u"BXLoadLibrary").empty());
    EXPECT_FALSE(BXLoadLibrary(library, missing, kBXLoadLibraryTraceFailure | LOAD_WITH_ALTERED_SEARCH_PATH));
    const auto texts = tools.TextsOf(u"BXLoadLibrary");
    ASSERT_EQ(texts.size(), 1u);
    // Exactly one trace, carrying the full path and the Win32 error of the failed load.
    EXPECT_EQ(texts[0], u"Loading " + std::u16string(missing.View()) + u" failed, error: 126");
    // The bit itself is not passed on: the same load without it succeeds.
    EXPECT_TRUE(BXLoadLibrary(library, SystemLibrary(u"version.dll"), kBXLoadLibraryTraceFailure));
}

} // namespace

TEST(BXModuleFileName, NamesThisProgramAndLoadedModulesInFull)
{
    const BXString self = BXModuleFileName(nullptr);
    // A null module names this test program, whose file must exist on disk.
    EXPECT_EQ(self.EndsWith(u"\\foundation_test.exe"), 0) << self.ToUtf8().Get();
    EXPECT_NE(::GetFileAttributesW(self.W()), INVALID_FILE_ATTRIBUTES);
    const BXString kernel = BXModuleFileName(::GetModuleHandleW(L"kernel32.dll"));
    // Right(13) is the length of \kernel32.dll, compared without case since the system may report
    // it in any casing.
    EXPECT_EQ(kernel.Right(13).CompareNoCase(u"\\kernel32.dll"), 0) << kernel.ToUtf8().Get();
}
