/*
 * Google Test cases for the file checks, the directory iterator and the file list. Each test
 * builds its files under a BXScopedTempFolder and turns std::filesystem paths into BXString
 * through Path, so the code under test sees ordinary backslash paths. The remote-size test
 * installs its hooks and clears them again before it returns, so tests after it see no hook.
 */
#include "BXFileChecks.h"

#include "BXRemoteFiles.h"
#include "BXTestTools.h"
#include "BXHandle.h"
#include "BXScopedTempFolder.h"
#include "DirectoryIterator.h"
#include "FileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Converts through the wide form so that non-ASCII temporary paths reach BXString intact.
BXString Path(const fs::path& path)
{
    return BXString(path.wstring().c_str());
}

TEST(BXFileChecks, ExistenceWithAndWithoutTheToolsComponent)
{
    BXScopedTempFolder temp;
    temp.WriteFile("f.txt", "12345");
    const BXString folder = Path(temp.Path());
    const BXString file = Path(temp.Path() / "f.txt");
    // The same checks run once with no tools object and once with one alive for the pass, covering
    // both the file-system answer and the tools-service answer.
    for (bool withTools : {false, true}) {
        std::unique_ptr<BXTestTools> tools(withTools ? new BXTestTools : nullptr);
        SCOPED_TRACE(withTools);
        EXPECT_TRUE(FolderExists(folder));
        EXPECT_FALSE(FolderExists(file));
        // An empty path must be false both ways, never read as the current folder.
        EXPECT_FALSE(FolderExists(u""));
        EXPECT_TRUE(FileExists(file));
        EXPECT_FALSE(FileExists(folder));
        EXPECT_FALSE(FileExists(u""));
        EXPECT_FALSE(FileExists(folder + u"\\missing"));
    }
    // These size checks sit after the loop, so they run with no tools object alive.
    EXPECT_EQ(GetFileSize64(file), 5);
    EXPECT_EQ(GetFileSize64(folder), -1);
    EXPECT_EQ(GetFileSize64(folder + u"\\missing"), -1);
    // No remote hook is installed here, so an address gives -1 instead of reaching the file
    // system.
    EXPECT_EQ(GetFileSize64(u"http://127.0.0.1/f.txt"), -1);
}

TEST(BXFileChecks, SizeOfAnAddressComesFromTheRemoteHook)
{
    BXRemoteFileHooks hooks;
    hooks.remoteSize = [](const BXString& address) -> int64_t {
        return address == u"http://127.0.0.1/f.txt" ? 12345 : -1;
    };
    BXSetRemoteFileHooks(hooks);
    EXPECT_EQ(GetFileSize64(u"http://127.0.0.1/f.txt"), 12345);
    EXPECT_EQ(GetFileSize64(u"http://127.0.0.1/g.txt"), -1);
    // Clearing the hooks puts the process back in its normal state; the last check shows the
    // address falls back to -1.
    BXSetRemoteFileHooks({});
    EXPECT_EQ(GetFileSize64(u"http://127.0.0.1/f.txt"), -1);
}

TEST(BXFileChecks, RemoveFileClearsReadOnly)
{
    BXScopedTempFolder temp;
    temp.WriteFile("ro.txt", "x");
    const BXString file = Path(temp.Path() / "ro.txt");
    // A read-only file cannot be deleted as it is, so RemoveFile passing shows that it cleared the
    // attribute first.
    ASSERT_TRUE(::SetFileAttributesW(file.W(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(fs::exists(temp.Path() / "ro.txt"));
    // A second removal of the same path fails because the file is gone.
    EXPECT_FALSE(RemoveFile(file));
}

TEST(BXFileChecks, NormaliseFolderExpandsShortNames)
{
    BXScopedTempFolder temp;
    fs::create_directories(temp.Path() / "A rather long folder name");
    const BXString longForm = Path(temp.Path() / "A rather long folder name");
    wchar_t shortForm[1024] = {};
    // GetShortPathNameW returns 0 on failure; the ASSERT after it makes sure a short form really
    // differs from the long one, so the expansion is actually exercised.
    ASSERT_GT(::GetShortPathNameW(longForm.W(), shortForm, 1024), 0u);
    BXString folder(shortForm);
    ASSERT_FALSE(folder == longForm);
    NormaliseFolder(folder);
    EXPECT_EQ(folder.CompareNoCase(longForm + u"\\"), 0) << folder.ToUtf8().Get();

    // The folder does not exist, so no long name can be looked up, yet the doubled trailing
    // backslash still collapses to one.
    BXString missing(u"C:\\no such folder\\\\");
    NormaliseFolder(missing);
    EXPECT_EQ(missing, BXString(u"C:\\no such folder\\"));
    BXString empty;
    NormaliseFolder(empty);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(BXFileChecks, ApiPathGetsThePrefixFromTheThreshold)
{
    const BXString shortPath(u"C:\\x\\y.txt");
    EXPECT_EQ(ToApiPath(shortPath), shortPath);
    // "C:\" plus 300 characters is past the 260-character threshold, so the result is the same
    // text behind the long-path prefix.
    const BXString longPath = BXString(u"C:\\") + std::u16string(300, u'l').c_str();
    EXPECT_EQ(ToApiPath(longPath), BXString(u"\\\\?\\") + longPath);
    // A long relative path is made full before it takes the prefix.
    const BXString relative(std::u16string(300, u'r').c_str());
    const BXString api = ToApiPath(relative);
    EXPECT_EQ(api.Find(u"\\\\?\\"), 0);
    EXPECT_TRUE(api.EndsWith(relative.GetString()) == 0);
}

TEST(BXFileChecks, LongPathsWork)
{
    BXScopedTempFolder temp;
    BXString deep = Path(temp.Path());
    // Six levels of a backslash plus 50 letters add 306 characters; each CreateDirectoryW gets
    // ToApiPath's form because the plain path soon passes the limit.
    for (int i = 0; i < 6; ++i) {
        deep += BXString(u"\\") + std::u16string(50, char16_t(u'a' + i)).c_str();
        ASSERT_TRUE(::CreateDirectoryW(ToApiPath(deep).W(), nullptr));
    }
    ASSERT_GE(deep.GetLength(), 300);
    EXPECT_TRUE(FolderExists(deep));
    // Recursing without counting folders, a leaf folder with nothing in it reads as empty even at
    // this depth.
    EXPECT_TRUE(IsFolderEmpty(deep, true, false));
    EXPECT_TRUE(IsFolderWritable(deep));
}

TEST(BXFileChecks, IsFolderEmpty)
{
    BXScopedTempFolder temp;
    const BXString root = Path(temp.Path());
    EXPECT_TRUE(IsFolderEmpty(root, false, true));
    // The upper-case name shows the Thumbs.db exclusion ignores case.
    temp.WriteFile("THUMBS.DB", "t");
    EXPECT_TRUE(IsFolderEmpty(root, false, true));
    fs::create_directories(temp.Path() / "sub");
    EXPECT_FALSE(IsFolderEmpty(root, false, true));
    EXPECT_TRUE(IsFolderEmpty(root, false, false));
    // With recursion the empty "sub" is looked into rather than counted, so the tree still reads
    // empty even though countFolders is true.
    EXPECT_TRUE(IsFolderEmpty(root, true, true));
    temp.WriteFile("sub\\x.txt", "x");
    EXPECT_FALSE(IsFolderEmpty(root, true, false));
    // Without recursion and without counting folders, the file inside "sub" is never seen.
    EXPECT_TRUE(IsFolderEmpty(root, false, false));
    EXPECT_FALSE(IsFolderEmpty(root + u"\\missing", false, false));
}

TEST(BXFileChecks, IsFolderWritable)
{
    BXScopedTempFolder temp;
    EXPECT_TRUE(IsFolderWritable(Path(temp.Path())));
    // A trailing backslash must not break the writability probe.
    EXPECT_TRUE(IsFolderWritable(Path(temp.Path()) + u"\\"));
    EXPECT_FALSE(IsFolderWritable(u""));
    EXPECT_FALSE(IsFolderWritable(Path(temp.Path() / "missing")));
    // No test file is left behind.
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

TEST(BXFileChecks, GetFreeSpaceClimbsToTheNearestExistingFolder)
{
    BXScopedTempFolder temp;
    uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(GetFreeSpace(Path(temp.Path()), available, total, free));
    EXPECT_GT(total, 0u);
    uint64_t available2 = 0, total2 = 0, free2 = 0;
    // The folder chain does not exist, so the call climbs to the temporary folder; the same volume
    // gives the same total.
    EXPECT_TRUE(GetFreeSpace(Path(temp.Path() / "not" / "yet" / "made"), available2, total2, free2));
    EXPECT_EQ(total2, total);

    // The outputs start at 1 so the zero sum checked below proves that a failure clears them.
    uint64_t a = 1, t = 1, f = 1;
    EXPECT_FALSE(GetFreeSpace(u"", a, t, f));
    EXPECT_TRUE(GetFreeSpace(u"C", a, t, f)); // asks "C:\"
    EXPECT_GT(t, 0u);
    EXPECT_FALSE(GetFreeSpace(u"Q:\\nothing\\here", a, t, f));
    EXPECT_EQ(a + t + f, 0u);
    // A relative name has no existing folder to climb to, so the call fails.
    EXPECT_FALSE(GetFreeSpace(u"relative", a, t, f));
}

TEST(DirectoryIterator, EntriesCarryFullPathsSizesAndTimes)
{
    BXScopedTempFolder temp;
    temp.WriteFile("one.txt", "12345");
    fs::create_directories(temp.Path() / "dir");
    FILETIME time{};
    // FILETIME counts 100-nanosecond ticks from its own epoch, so the Unix seconds are shifted by
    // the epoch offset, scaled by 10^7, and 6000000 ticks add 0.6 s.
    const uint64_t ticks = (11644473600ull + 1000000000ull) * 10000000ull + 6000000; // 0.6 s past
    time.dwLowDateTime = DWORD(ticks);
    time.dwHighDateTime = DWORD(ticks >> 32);
    {
        // The handle lives only in this block, so the file is closed with its new time before the
        // iterator reads it.
        BXHandle file(::CreateFileW((Path(temp.Path() / "one.txt")).W(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        ASSERT_TRUE(::SetFileTime(file.Get(), nullptr, nullptr, &time));
    }
    DirectoryIterator iterator;
    ASSERT_TRUE(iterator.Open(Path(temp.Path())));
    std::vector<std::string> seen;
    DirectoryIterator::Entry entry;
    while (iterator.Next(entry)) {
        // Mid keeps the leading backslash, so names read "\one.txt" and the folder "\dir\" with
        // its trailing backslash.
        seen.push_back(entry.m_path.Mid(Path(temp.Path()).GetLength()).ToUtf8().Get());
        if (!entry.IsFolder()) {
            EXPECT_EQ(entry.m_size, 5);
            // 0.6 s past gives 1000000001 here, and 0.6 s before the epoch gives -1 at the end;
            // together they only fit rounding to the nearest second.
            EXPECT_EQ(entry.m_lastWriteTime, 1000000001);
        }
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"\\dir\\", "\\one.txt"}));
    // Once Next has run out, the iterator is no longer active and further calls keep returning
    // false.
    EXPECT_FALSE(iterator.IsActive());
    EXPECT_FALSE(iterator.Next(entry));

    EXPECT_FALSE(iterator.Open(Path(temp.Path() / "missing")));
    // Open succeeds only on a folder: a missing path and a file both fail.
    EXPECT_FALSE(iterator.Open(Path(temp.Path() / "one.txt")));
    ASSERT_TRUE(iterator.Open(Path(temp.Path() / "dir")));
    EXPECT_FALSE(iterator.Next(entry));
    EXPECT_EQ(DirectoryIterator::ToUnixSeconds(11644473600ull * 10000000ull - 6000000), -1);
}

TEST(FileList, FiltersRecursesAndSums)
{
    BXScopedTempFolder temp;
    temp.WriteFile("a.MP3", "123");
    temp.WriteFile("b.txt", "1");
    temp.WriteFile("sub\\c.mp3", "12");
    temp.WriteFile("sub\\mp3", "1234");
    temp.WriteFile("sub\\deeper\\d.flac", "12345");
    const BXString root = Path(temp.Path());

    // "mp3" matches "a.MP3" and "c.mp3" regardless of case, while "b.txt" is left out.
    FileList music(root, u"mp3", true);
    music.AddExtension(u"flac");
    BXStringArray all;
    music.GetAll(all);
    std::vector<std::string> names;
    for (const BXString& path : all) {
        names.push_back(path.Mid(root.GetLength() + 1).ToUtf8().Get());
    }
    std::sort(names.begin(), names.end());
    // A name without a dot counts as its own extension.
    EXPECT_EQ(names, (std::vector<std::string>{"a.MP3", "sub\\c.mp3", "sub\\deeper\\d.flac", "sub\\mp3"}));
    // The total sums the four matches: 3 + 2 + 4 + 5 = 14.
    EXPECT_EQ(music.GetTotalSize(), 3 + 2 + 4 + 5);
    // An index past the end gives the last item instead of failing.
    EXPECT_EQ(music.GetItem(1000), music.GetItem(music.GetCount() - 1));
    // Each item's own size, in the list's order.
    const std::map<std::string, int64_t> sizes{
        {"a.MP3", 3}, {"sub\\c.mp3", 2}, {"sub\\deeper\\d.flac", 5}, {"sub\\mp3", 4}};
    for (int32_t i = 0; i < music.GetCount(); ++i)
        EXPECT_EQ(music.GetItemSize(i), sizes.at(music.GetItem(i).Mid(root.GetLength() + 1).ToUtf8().Get())) << i;
    // A size index past the end gives 0.
    EXPECT_EQ(music.GetItemSize(music.GetCount()), 0);

    // An empty extension takes every file, and without recursion only a.MP3 and b.txt count: 3 + 1
    // = 4 bytes.
    FileList flat(root, u"", false);
    EXPECT_EQ(flat.GetCount(), 2);
    EXPECT_EQ(flat.GetTotalSize(), 4);

    // Folders only, recursing: "sub" and "sub\deeper" are the two items, each with a trailing
    // backslash and size 0.
    FileList folders(root, u"", true);
    folders.SetIncludeFiles(false);
    folders.SetIncludeFolders(true);
    EXPECT_EQ(folders.GetCount(), 2);
    EXPECT_TRUE(folders.GetItem(0).HasTrailingBackslash());
    EXPECT_EQ(folders.GetTotalSize(), 0);
    EXPECT_EQ(folders.GetItemSize(0), 0);

    ::SetFileAttributesW((root + u"\\b.txt").W(), FILE_ATTRIBUTE_HIDDEN);
    FileList visible(root, u"", false);
    // Hidden b.txt is skipped, leaving a.MP3 alone.
    visible.SetSkipAttributes(FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(visible.GetCount(), 1);

    // A missing root gives an empty list, and GetItem(0) then gives an empty text.
    FileList missing(root + u"\\missing", u"", true);
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_TRUE(missing.GetItem(0).IsEmpty());
}

TEST(FileList, SubFolderContentsFollowTheirFolder)
{
    BXScopedTempFolder temp;
    temp.WriteFile("x\\1", "");
    temp.WriteFile("x\\y\\2", "");
    temp.WriteFile("z\\3", "");
    // Writing the three files created folders x, x\y and z, so with folders included the list
    // holds six items.
    FileList list(Path(temp.Path()), u"", true);
    list.SetIncludeFolders(true);
    BXStringArray all;
    list.GetAll(all);
    ASSERT_EQ(all.GetCount(), 6);
    for (int i = 0; i < all.GetCount(); ++i) {
        if (all[i].HasTrailingBackslash()) {
            // Everything under this folder comes next, without gaps.
            int j = i + 1;
            // Find returning 0 means all[j] begins with the folder's path, so it lies inside that
            // folder.
            while (j < all.GetCount() && all[j].Find(all[i].GetString()) == 0) {
                ++j;
            }
            for (int k = j; k < all.GetCount(); ++k) {
                EXPECT_NE(all[k].Find(all[i].GetString()), 0) << all[k].ToUtf8().Get();
            }
        }
    }
}

} // namespace
