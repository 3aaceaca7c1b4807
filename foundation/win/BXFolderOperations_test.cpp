/*
 * Tests the folder operations on real folders inside a scoped temporary folder, with BXTestTools
 * providing the tools service that CreateFolder needs. FolderOperationsTest writes files through
 * that temporary folder and checks results with std::filesystem. FolderLinkTest adds folder links
 * made by the host's ln under Wine, so deletion, copying, moving, emptiness checks and FileList
 * can be seen not to walk through them. Files opened without sharing through BXHandle make
 * removals and overwrites fail on purpose.
 */
#include "BXFileChecks.h"
#include "BXTestTools.h"
#include "BXFolderOperations.h"
#include "BXHandle.h"
#include "BXScopedTempFolder.h"
#include "FileList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>
#include <string>
#include <algorithm>

namespace fs = std::filesystem;

namespace {

BXString Path(const fs::path& path)
{
    return BXString(path.wstring().c_str());
}

class FolderOperationsTest : public ::testing::Test {
protected:
    BXTestTools m_tools;
    BXScopedTempFolder m_temp;
    // Builds an absolute path under the temporary folder; relative may hold backslashes, so
    // several levels pass through at once.
    BXString Under(const char* relative) const { return Path(m_temp.Path() / relative); }
};

TEST_F(FolderOperationsTest, CreateFolderCreatesTheWholeChain)
{
    const BXString deep = Under("a\\b\\c");
    // Three missing levels are made in one call, and the writable check passes on the new
    // innermost folder.
    EXPECT_TRUE(CreateFolder(deep, true));
    EXPECT_TRUE(fs::is_directory(m_temp.Path() / "a" / "b" / "c"));
    // Existing: true at once.
    EXPECT_TRUE(CreateFolder(deep + u"\\", false));
}

TEST_F(FolderOperationsTest, CreateFolderRefusals)
{
    EXPECT_FALSE(CreateFolder(u"", false));
    // Relative: nothing is created, and only the write test makes it fail.
    EXPECT_TRUE(CreateFolder(u"relative\\x", false));
    EXPECT_FALSE(CreateFolder(u"relative\\x", true));
    // The relative call must not have created anything in the working folder.
    EXPECT_FALSE(fs::exists("relative"));

    // With creation refused, CanCreateFolder fails and nothing is made.
    m_tools.m_refuseCreation = true;
    EXPECT_FALSE(CreateFolder(Under("refused"), false));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "refused"));
}

// Without BXTestTools there is no tools service, so CreateFolder fails before touching the disk.
TEST(FolderOperations, CreateFolderNeedsTheToolsComponent)
{
    BXScopedTempFolder temp;
    EXPECT_FALSE(CreateFolder(Path(temp.Path() / "x"), false));
    EXPECT_FALSE(fs::exists(temp.Path() / "x"));
}

TEST_F(FolderOperationsTest, CreateFolderUnderAFileFails)
{
    m_temp.WriteFile("file", "x");
    // The parent is a file, so _wmkdir fails and the final existence check gives false.
    EXPECT_FALSE(CreateFolder(Under("file\\sub"), false));
}

TEST_F(FolderOperationsTest, DeleteFolderKeepsListedNamesAndTypes)
{
    m_temp.WriteFile("d\\Thumbs.db", "t");
    m_temp.WriteFile("d\\a.txt", "a");
    m_temp.WriteFile("d\\settings.INI", "i");
    m_temp.WriteFile("d\\sub\\deep.ini", "kept only at the top level");
    // Removing the write bit from a.txt shows that deletion still takes a read-only file.
    fs::permissions(m_temp.Path() / "d" / "a.txt", fs::perms::owner_write, fs::perm_options::remove);

    BXStringMap<bool> names;
    names.SetAt(u"thumbs.DB", true);
    // thumbs.DB keeps Thumbs.db despite the case difference; sub goes with deep.ini because the
    // keep lists are not passed down.
    EXPECT_TRUE(DeleteFolder(Under("d"), nullptr, &names));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "d" / "Thumbs.db"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "d" / "settings.INI"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "d" / "a.txt")); // read-only is no protection
    EXPECT_FALSE(fs::exists(m_temp.Path() / "d" / "sub"));

    m_temp.WriteFile("d\\settings.INI", "i");
    BXStringArray types;
    types.Add(u"ini");
    // Now the type ini keeps settings.INI, and Thumbs.db, no longer listed, goes.
    EXPECT_TRUE(DeleteFolder(Under("d"), &types, nullptr));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "d" / "settings.INI"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "d" / "Thumbs.db"));

    // With nothing kept the folder itself goes; an empty path is the only false result, and a
    // missing folder still gives true.
    EXPECT_TRUE(DeleteFolder(Under("d")));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "d"));
    EXPECT_FALSE(DeleteFolder(u""));
    EXPECT_TRUE(DeleteFolder(Under("missing")));
}

TEST_F(FolderOperationsTest, DeleteFolderLeavesAFileInUseAndTheFolder)
{
    m_temp.WriteFile("d\\busy.bin", "b");
    m_temp.WriteFile("d\\free.bin", "f");
    // No sharing is granted, so busy.bin cannot be deleted while this handle is open.
    BXHandle busy(::CreateFileW(BXWide(Under("d\\busy.bin")), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(busy.IsValid());
    // DeleteFolder still returns true although busy.bin and so the folder remain.
    EXPECT_TRUE(DeleteFolder(Under("d")));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "d" / "busy.bin"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "d" / "free.bin"));
}

TEST_F(FolderOperationsTest, DeleteFolderIfEmptyClimbsUntilAFolderHoldsSomething)
{
    m_temp.WriteFile("top\\keep.txt", "k");
    fs::create_directories(m_temp.Path() / "top" / "mid" / "leaf");
    // leaf and mid go; top stops the climb because keep.txt remains.
    DeleteFolderIfEmpty(Under("top\\mid\\leaf\\"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "top" / "mid"));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "top" / "keep.txt"));

    m_temp.WriteFile("other\\only\\Thumbs.db", "t");
    // only holds just Thumbs.db yet counts as empty, and so does other once only is gone; the
    // climb stops at the temporary folder, which still holds top.
    DeleteFolderIfEmpty(Under("other\\only"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "other"));
    EXPECT_TRUE(fs::exists(m_temp.Path()));
}

TEST_F(FolderOperationsTest, CopyFolderCopiesTheTreeAndOverwrites)
{
    m_temp.WriteFile("src\\a.txt", "new a");
    m_temp.WriteFile("src\\sub\\b.txt", "b");
    fs::create_directories(m_temp.Path() / "src" / "empty");
    m_temp.WriteFile("dst\\a.txt", "old a");
    m_temp.WriteFile("dst\\untouched.txt", "u");

    // The copy merges into dst: a.txt is overwritten, untouched.txt stays, the empty folder is
    // copied and the source is left as it was.
    EXPECT_TRUE(CopyFolder(Under("src"), Under("dst")));
    EXPECT_EQ(m_temp.ReadFile("dst\\a.txt"), "new a");
    EXPECT_EQ(m_temp.ReadFile("dst\\sub\\b.txt"), "b");
    EXPECT_TRUE(fs::is_directory(m_temp.Path() / "dst" / "empty"));
    EXPECT_EQ(m_temp.ReadFile("dst\\untouched.txt"), "u");
    EXPECT_EQ(m_temp.ReadFile("src\\a.txt"), "new a");

    // A destination that does not exist yet is made, files at the top included.
    EXPECT_TRUE(CopyFolder(Under("src"), Under("fresh\\deeper")));
    EXPECT_EQ(m_temp.ReadFile("fresh\\deeper\\a.txt"), "new a");
}

TEST_F(FolderOperationsTest, CopyFolderReportsAFileInUseButCopiesTheRest)
{
    m_temp.WriteFile("src\\a.txt", "a");
    m_temp.WriteFile("src\\b.txt", "b");
    m_temp.WriteFile("dst\\a.txt", "locked");
    // The locked destination file makes the copy report false while b.txt is still copied.
    BXHandle busy(::CreateFileW(BXWide(Under("dst\\a.txt")), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(busy.IsValid());
    EXPECT_FALSE(CopyFolder(Under("src"), Under("dst")));
    EXPECT_EQ(m_temp.ReadFile("dst\\b.txt"), "b");
}

TEST_F(FolderOperationsTest, MoveFolderRemovesOnlyTheSourcesThatWereDone)
{
    m_temp.WriteFile("src\\a.txt", "a");
    m_temp.WriteFile("src\\sub\\b.txt", "b");
    // After a full move the whole source tree is gone.
    EXPECT_TRUE(MoveFolder(Under("src"), Under("dst")));
    EXPECT_EQ(m_temp.ReadFile("dst\\a.txt"), "a");
    EXPECT_EQ(m_temp.ReadFile("dst\\sub\\b.txt"), "b");
    EXPECT_FALSE(fs::exists(m_temp.Path() / "src"));
    // Nothing above the moved tree goes.
    EXPECT_TRUE(fs::exists(m_temp.Path()));

    m_temp.WriteFile("src2\\a.txt", "a");
    m_temp.WriteFile("src2\\b.txt", "b");
    m_temp.WriteFile("dst2\\a.txt", "locked");
    BXHandle busy(::CreateFileW(BXWide(Under("dst2\\a.txt")), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(busy.IsValid());
    // a.txt cannot overwrite the locked destination, so it stays in src2 while b.txt is moved out.
    EXPECT_FALSE(MoveFolder(Under("src2"), Under("dst2")));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "src2" / "a.txt"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "src2" / "b.txt"));
    EXPECT_EQ(m_temp.ReadFile("dst2\\b.txt"), "b");
}

TEST_F(FolderOperationsTest, MoveFolderIntoItsOwnSubFolder)
{
    m_temp.WriteFile("t\\a.txt", "a");
    // The destination lies inside the source, and a.txt still ends up under t\inner.
    EXPECT_TRUE(MoveFolder(Under("t"), Under("t\\inner")));
    EXPECT_EQ(m_temp.ReadFile("t\\inner\\a.txt"), "a");
}

using UnixFileNameFunction = char*(CDECL*)(LPCWSTR);

// Wine makes no link through CreateSymbolicLinkW (it answers success and does
// nothing) nor through a junction (error 50), and removes none through the
// Windows calls; a Unix symbolic link made and removed by the host's own tools
// shows as a folder link (0x410), which is what a walk meets.
bool RunHostTool(const wchar_t* tool, const std::wstring& arguments)
{
    // Starts the tool and closes both handles without waiting for it; callers poll the link's
    // attributes to see the result.
    std::wstring commandLine = std::wstring(tool) + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(tool, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    BXHandle thread(process.hThread);
    BXHandle owned(process.hProcess);
    return true;
}

std::wstring HostPath(const BXString& path)
{
    // wine_get_unix_file_name is looked up in kernel32; when it is absent the empty result makes
    // MakeLink fail its assertion.
    auto unixName = reinterpret_cast<UnixFileNameFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr)
        return std::wstring();
    char* name = unixName(BXWide(path));
    if (name == nullptr)
        return std::wstring();
    // The Unix path is quoted for the command line, and its buffer is freed from the process heap.
    std::wstring text = L"\"" + std::wstring(name, name + std::strlen(name)) + L"\"";
    ::HeapFree(::GetProcessHeap(), 0, name);
    return text;
}

bool WaitForAttributes(const BXString& path, bool linkWanted)
{
    // Polls for up to 10000 ms until the reparse-point and directory bits are both set, or for
    // linkWanted false not both set; unsigned subtraction keeps the timeout right across a
    // GetTickCount wrap.
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD attributes = ::GetFileAttributesW(BXWide(path));
        const bool isLink = attributes != INVALID_FILE_ATTRIBUTES &&
                            (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ==
                                (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY);
        if (isLink == linkWanted)
            return true;
        if (::GetTickCount() - start > 10000)
            return false;
        ::SwitchToThread();
    }
}

// A folder tree whose "tree\\link" points at "outside", a folder beside the tree,
// and whose "tree\\sub\\loop" points back at the tree.
class FolderLinkTest : public FolderOperationsTest {
protected:
    void SetUp() override
    {
        m_temp.WriteFile("tree\\a.txt", "a");
        m_temp.WriteFile("tree\\sub\\b.txt", "b");
        m_temp.WriteFile("outside\\keep.txt", "keep");
        // loop points at tree itself, so a walk that followed links would never end.
        MakeLink("tree\\link", "outside");
        MakeLink("tree\\sub\\loop", "tree");
    }
    void TearDown() override
    {
        // Links first, so that the fixture's own clean-up never walks through one.
        for (const std::string& link : m_links)
            RemoveLink(link.c_str());
    }
    void MakeLink(const char* link, const char* target)
    {
        const BXString linkPath = Under(link);
        const std::wstring hostLink = HostPath(linkPath);
        ASSERT_FALSE(hostLink.empty()) << "not running under Wine";
        // The link is recorded before it is made, so TearDown still tries to remove it if a later
        // assertion fails.
        m_links.push_back(link);
        ASSERT_TRUE(RunHostTool(L"Z:\\bin\\ln", L"-s -- " + HostPath(Under(target)) + L" " + hostLink));
        ASSERT_TRUE(WaitForAttributes(linkPath, true)) << link;
    }
    void RemoveLink(const char* link)
    {
        const BXString linkPath = Under(link);
        // Nothing to do when the link is already gone, as after a test that removed it itself.
        if (!IsLink(link))
            return;
        ASSERT_TRUE(RunHostTool(L"Z:\\bin\\rm", L"-f -- " + HostPath(linkPath)));
        ASSERT_TRUE(WaitForAttributes(linkPath, false)) << link;
    }
    bool IsLink(const char* path) const
    {
        const DWORD attributes = ::GetFileAttributesW(BXWide(Under(path)));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }
    std::vector<std::string> m_links;
};

TEST_F(FolderLinkTest, DeleteFolderRemovesTheTreeButNothingTheLinksPointAt)
{
    // The links are removed as entries, so outside keeps its file and loop is never followed.
    EXPECT_TRUE(DeleteFolder(Under("tree")));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "tree" / "a.txt"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "tree" / "sub" / "b.txt"));
    EXPECT_EQ(m_temp.ReadFile("outside\\keep.txt"), "keep");
}

TEST_F(FolderLinkTest, IsFolderEmptyCountsALinkAsContentWithoutEnteringIt)
{
    BXString emptyTarget = Under("empty");
    ASSERT_TRUE(CreateFolder(emptyTarget, false));
    m_temp.WriteFile("holder\\Thumbs.db", "");
    MakeLink("holder\\link", "empty");
    // A link to an empty folder makes holder non-empty under both flag pairs.
    EXPECT_FALSE(IsFolderEmpty(Under("holder"), true, false));
    EXPECT_FALSE(IsFolderEmpty(Under("holder"), false, true));
    // tree\sub holds b.txt and the loop link.
    EXPECT_FALSE(IsFolderEmpty(Under("tree\\sub"), true, false));
    RemoveLink("holder\\link");
    // With the link gone, holder holding only Thumbs.db counts as empty under these flags.
    EXPECT_TRUE(IsFolderEmpty(Under("holder"), true, false));
}

TEST_F(FolderLinkTest, FileListDoesNotWalkIntoLinks)
{
    const BXString root = Under("tree");
    FileList list(root, u"", true);
    list.SetIncludeFolders(true);
    BXStringArray all;
    list.GetAll(all);
    std::vector<std::string> names;
    for (const BXString& path : all)
        names.push_back(path.Mid(root.GetLength() + 1).ToUtf8().Get());
    std::sort(names.begin(), names.end());
    // Links are listed as folders, but nothing beneath them is.
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "link\\", "sub\\", "sub\\b.txt", "sub\\loop\\"}));
    // Only a.txt and b.txt count, one byte each, giving 2.
    EXPECT_EQ(list.GetTotalSize(), 2);
}

TEST_F(FolderLinkTest, CopySkipsLinksAndMoveLeavesThemInTheSource)
{
    // The copy omits both links.
    EXPECT_TRUE(CopyFolder(Under("tree"), Under("copy")));
    EXPECT_EQ(m_temp.ReadFile("copy\\a.txt"), "a");
    EXPECT_EQ(m_temp.ReadFile("copy\\sub\\b.txt"), "b");
    EXPECT_FALSE(fs::exists(m_temp.Path() / "copy" / "link"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "copy" / "sub" / "loop"));

    // The move takes the files but leaves both links in tree, still pointing where they did.
    EXPECT_TRUE(MoveFolder(Under("tree"), Under("moved")));
    EXPECT_EQ(m_temp.ReadFile("moved\\a.txt"), "a");
    EXPECT_FALSE(fs::exists(m_temp.Path() / "moved" / "link"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "tree" / "a.txt"));
    EXPECT_TRUE(IsLink("tree\\link"));
    EXPECT_TRUE(IsLink("tree\\sub\\loop"));
    EXPECT_EQ(m_temp.ReadFile("outside\\keep.txt"), "keep");
}

} // namespace
