/*
 * Tests BXLibraryPreload against a private copy of the test component DLL. It checks whether the
 * copy is mapped in the process, by its full path, to see when the preload loads it and when it
 * frees it.
 */
#include "BXLibraryPreload.h"

#include "BXScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

BXString TestBinaryFolder()
{
    // GetModuleFileNameW of the null module gives the test executable's path; stripping its file
    // name leaves the folder the component DLL is copied from.
    wchar_t module[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    BXString folder(BXFromWide(module));
    folder.StripFileName();
    return folder;
}

bool IsLoaded(const std::filesystem::path& path)
{
    // GetModuleHandleW takes no reference, so checking does not itself keep the module loaded.
    return ::GetModuleHandleW(path.wstring().c_str()) != nullptr;
}

bool LoadedWithin(const std::filesystem::path& path, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // Polls with yields rather than sleeping, and gives up once limit has passed.
    while (!IsLoaded(path)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class LibraryPreloadTest : public ::testing::Test {
protected:
    LibraryPreloadTest()
    {
        // A copy under its own name: nothing else in the process has it loaded.
        m_library = m_temp.Path() / "preloaded component.dll";
        std::filesystem::copy_file(std::filesystem::path((TestBinaryFolder() + u"bx_test_component.dll").W()),
                                   m_library);
    }
    BXString Path(const std::filesystem::path& path) const { return BXString(BXFromWide(path.wstring().c_str())); }

    BXScopedTempFolder m_temp;
    std::filesystem::path m_library;
};

TEST_F(LibraryPreloadTest, LoadsOnItsOwnThreadAndFreesAtFinish)
{
    ASSERT_FALSE(IsLoaded(m_library));
    BXStringArray paths;
    paths.Add(Path(m_library));
    // A path that does not exist, so the count after Finish shows it was skipped without stopping
    // the other load.
    paths.Add(Path(m_temp.Path() / "missing.dll"));
    BXLibraryPreload preload(paths);
    EXPECT_TRUE(LoadedWithin(m_library, std::chrono::seconds(30)));
    preload.Finish();
    EXPECT_EQ(preload.GetLoadedCount(), 1) << "the missing library is skipped";
    EXPECT_FALSE(IsLoaded(m_library)) << "freed: nobody else loaded it";
    // A second Finish has no thread to join and nothing to free, so the count stays 1.
    preload.Finish();
    EXPECT_EQ(preload.GetLoadedCount(), 1);
}

TEST_F(LibraryPreloadTest, WhatTheCallerLoadedItselfStaysLoaded)
{
    BXStringArray paths;
    paths.Add(Path(m_library));
    {
        BXLibraryPreload preload(paths);
        ASSERT_TRUE(LoadedWithin(m_library, std::chrono::seconds(30)));
        BXLibrary own;
        // The caller's own load adds a second reference; Finish drops only the preload's, so the
        // module stays mapped until own is destroyed at the end of the block.
        ASSERT_TRUE(BXLoadLibrary(own, Path(m_library), 0));
        preload.Finish();
        EXPECT_TRUE(IsLoaded(m_library));
    }
    EXPECT_FALSE(IsLoaded(m_library)) << "the caller's own reference went with its holder";
}

TEST(LibraryPreload, NothingToLoad)
{
    BXLibraryPreload preload{BXStringArray()};
    preload.Finish();
    EXPECT_EQ(preload.GetLoadedCount(), 0);
}

} // namespace
