/*
 * Tests CFilePlacer against real files in a scoped temporary folder, covering PlaceFile, CopyTree
 * and DeleteOrDefer. TestPlacer records delayed replacements instead of making them, so restart
 * cases can be checked without touching the machine, and Wow64Facts lets a test switch between
 * 32-bit Windows and WOW64. The fixture saves and resets the global install options and both
 * pending lists before each test and restores them afterwards, because the placer writes to that
 * shared state. A file held open with share mode 0 stands for a file in use. The threaded CopyTree
 * tests run the same tree serially first and compare the logs, collected files and progress
 * positions.
 */
#include "CFilePlacer.h"

#include "BXFileChecks.h"
#include "BXHandle.h"
#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"
#include "CPendingWork.h"
#include "CPlacementRules.h"
#include "CRecordingRunHost.h"
#include "FileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stands in for the delayed replacement: the real one writes the machine's rename list.
class TestPlacer final : public CFilePlacer {
public:
    using CFilePlacer::CFilePlacer;
    // Set to false to make MoveAtRestart refuse, which sends an in-use file to staging for the
    // next log-on instead.
    bool acceptRestart = true;
    // Each accepted delayed replacement as a (staged, target) pair, in call order.
    std::vector<std::pair<std::wstring, std::wstring>> moves;

protected:
    // Nothing is recorded on refusal, so moves holds only the replacements the placer was granted.
    bool MoveAtRestart(const BXString& staged, const BXString& target) override
    {
        if (!acceptRestart)
            return false;
        moves.emplace_back(Wide(staged), Wide(target));
        return true;
    }
};

// IsWow64 just returns the field, so the default of false reads as 32-bit Windows;
// SixtyFourBitFilesOnlyUnderWow64 flips it while the scope is active and expects the placer to see
// the change.
class Wow64Facts final : public BXOsSystemFacts {
public:
    bool wow64 = false;
    bool IsWow64() override { return wow64; }
};

BXString Bx(const fs::path& path)
{
    return BXString(path.wstring().c_str());
}

// A handle with share mode 0: nobody else may read, write or delete the file.
BXHandle Lock(const fs::path& path)
{
    // OPEN_EXISTING makes this fail on a missing file, so tests that depend on the lock assert
    // IsValid.
    return BXHandle(::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

class CFilePlacerTest : public ::testing::Test {
protected:
    // The pending lists and install options are global and outlive a test, so they are cleared
    // here and again in TearDown. RestartRequired starts false and ShellExtensionPlaced starts
    // true, so a test can see the placer change either one.
    void SetUp() override
    {
        m_saved = GetInstallOptions();
        GetInstallOptions().RestartRequired = false;
        GetInstallOptions().ShellExtensionPlaced = true;
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
        m_destination = m_temp.Path() / "Dest";
        fs::create_directories(m_destination);
        m_package = m_temp.Path() / "Package";
        fs::create_directories(m_package);
    }
    void TearDown() override
    {
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
        GetInstallOptions() = m_saved;
    }
    // The placer's constructor wants the trailing backslash. LockedFileReplacedAtRestart relies on
    // it when it builds Destination() + "Setup\\a.dll".
    BXString Destination() const
    {
        BXString folder = Bx(m_destination);
        folder.Append(u'\\');
        return folder;
    }
    // Versioned test libraries named by their major version, e.g. 2 gives bx_engine_v2.dll in the
    // test binary folder.
    fs::path Library(int major) const
    {
        return fs::path(TestBinaryFolder()) / ("bx_engine_v" + std::to_string(major) + ".dll");
    }
    // Read and Write take absolute paths and pass m_temp a path relative to the temporary folder.
    std::string Read(const fs::path& path) const { return m_temp.ReadFile(fs::relative(path, m_temp.Path())); }
    fs::path Write(const fs::path& path, const std::string& bytes) const
    {
        return m_temp.WriteFile(fs::relative(path, m_temp.Path()), bytes);
    }

    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    fs::path m_destination;
    fs::path m_package;
    CInstallOptions m_saved;
};

// Each case runs with kCopyCheckVersion. A newer version replaces the target, an equal or older
// one keeps it, and a file with no version is placed only where no target exists or over an
// unversioned one.
TEST_F(CFilePlacerTest, CheckVersionCopiesOnlyNewerExecutables)
{
    struct Case {
        const char* what;
        int sourceMajor; // 0: a text file without version
        int targetMajor; // 0: no target, -1: an unversioned target
        bool replaced;
    };
    const Case cases[] = {
        {"newer replaces older", 2, 1, true},
        {"older keeps newer", 1, 2, false},
        {"same version kept", 2, 2, false},
        {"missing target placed", 1, 0, true},
        {"unversioned library over missing target placed", 0, 0, true},
        {"versioned over unversioned", 1, -1, true},
    };
    // The index is bumped only on the target line, so source and target share a number and every
    // case gets its own files.
    int index = 0;
    for (const Case& c : cases) {
        const fs::path source = m_package / ("case" + std::to_string(index) + ".dll");
        const fs::path target = m_destination / ("case" + std::to_string(index++) + ".dll");
        if (c.sourceMajor > 0)
            fs::copy_file(Library(c.sourceMajor), source);
        else
            Write(source, "no version here");
        if (c.targetMajor > 0)
            fs::copy_file(Library(c.targetMajor), target);
        else if (c.targetMajor < 0)
            Write(target, "old unversioned");
        // Captured only when a target exists. With no target, replaced is true and the source
        // bytes are expected.
        const std::string before = c.targetMajor != 0 ? Read(target) : std::string();

        BXStringArray collected;
        // A fresh placer per case keeps one case's state out of the next.
        TestPlacer placer(Destination());
        EXPECT_TRUE(placer.PlaceFile(Bx(source), Bx(target), &collected, kCopyCheckVersion)) << c.what;
        ASSERT_TRUE(fs::exists(target)) << c.what;
        EXPECT_EQ(c.replaced ? Read(source) : before, Read(target)) << c.what;
        // Kept or not, a registrable file is collected for registration.
        ASSERT_EQ(1, collected.GetCount()) << c.what;
        EXPECT_EQ(Bx(target), collected[0]) << c.what;
    }
    // Across the six cases, at least one file must have been kept and at least one copied.
    EXPECT_FALSE(m_tools.LogTexts(int32_t(BXLogId::FileKept)).empty());
    EXPECT_FALSE(m_tools.LogTexts(int32_t(BXLogId::FileCopied)).empty());
    // No case involves a file in use, so nothing waits for the log-on.
    EXPECT_TRUE(PendingFileList().IsEmpty());
}

// Both files are read-only. The target must still be replaced and must end up without the
// read-only attribute.
TEST_F(CFilePlacerTest, ReadOnlyTargetReplacedAndLeftWritable)
{
    const fs::path source = Write(m_package / "a.txt", "new");
    const fs::path target = Write(m_destination / "sub" / "a.txt", "old");
    ::SetFileAttributesW(target.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributesW(source.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
    TestPlacer placer(Destination());
    EXPECT_TRUE(placer.PlaceFile(Bx(source), Bx(target), nullptr, kCopyAlwaysOverwrite));
    EXPECT_EQ("new", Read(target));
    EXPECT_EQ(0u, ::GetFileAttributesW(target.wstring().c_str()) & FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributesW(source.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Twelve folder names of 24 characters each push the target past 300 characters. The ASSERT_GT
// makes sure the long-path case is really exercised.
TEST_F(CFilePlacerTest, TargetPathsPastTheOldLimit)
{
    BXString target = Destination();
    for (int i = 0; i < 12; ++i)
        target.Append(BXString::Formatted(u"nested folder number %02d\\", i));
    target.Append(u"a.dll");
    ASSERT_GT(target.GetLength(), 300);
    const fs::path source = Write(m_package / "a.dll", "long way down");
    TestPlacer placer(Destination());
    BXStringArray collected;
    EXPECT_TRUE(placer.PlaceFile(Bx(source), target, &collected, kCopyCheckVersion));
    // The file is opened through ToApiPath because the plain string is longer than the classic
    // limit.
    BXHandle file(
        ::CreateFileW(ToApiPath(target).W(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file.IsValid());
    char buffer[64] = {};
    DWORD read = 0;
    ::ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr);
    EXPECT_EQ("long way down", std::string(buffer, read));

    // Placing it again over the long path is the version-tested replacement.
    file = BXHandle();
    // The same source path now holds new bytes for the second placement over the existing
    // long-path target.
    Write(m_package / "a.dll", "second");
    EXPECT_TRUE(placer.PlaceFile(Bx(source), target, nullptr, kCopyAlwaysOverwrite));
    EXPECT_TRUE(PendingFileList().IsEmpty());
}

// The source does not exist. The target must keep its bytes, nothing may be queued, and
// FileNotPlaced must be logged. The return value is not checked.
TEST_F(CFilePlacerTest, FailedCopyLeavesTheOldFile)
{
    const fs::path target = Write(m_destination / "keep.txt", "precious");
    TestPlacer placer(Destination());
    placer.PlaceFile(Bx(m_package / "missing.txt"), Bx(target), nullptr, kCopyAlwaysOverwrite);
    EXPECT_EQ("precious", Read(target));
    EXPECT_TRUE(PendingFileList().IsEmpty());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FileNotPlaced)));
}

// With the target locked, the new bytes go to Destination\Setup\a.dll and one delayed move from
// there to the target is recorded. A restart is requested, the .dll is queued as
// "target|_REGISTERFILE", and nothing waits for the log-on.
TEST_F(CFilePlacerTest, LockedFileReplacedAtRestart)
{
    const fs::path source = Write(m_package / "a.dll", "new build");
    const fs::path target = Write(m_destination / "a.dll", "old build");
    BXHandle lock = Lock(target);
    ASSERT_TRUE(lock.IsValid());
    TestPlacer placer(Destination());
    EXPECT_TRUE(placer.PlaceFile(Bx(source), Bx(target), nullptr, kCopyAlwaysOverwrite));

    ASSERT_EQ(1u, placer.moves.size());
    EXPECT_EQ(Wide(Destination()) + L"Setup\\a.dll", placer.moves[0].first);
    EXPECT_EQ(target.wstring(), placer.moves[0].second);
    EXPECT_EQ("new build", Read(m_destination / "Setup" / "a.dll"));
    EXPECT_TRUE(GetInstallOptions().RestartRequired);
    ASSERT_EQ(1, PendingRegisterList().GetCount());
    EXPECT_EQ(BXString::Formatted(u"%s|_REGISTERFILE", Bx(target)), PendingRegisterList()[0]);
    EXPECT_TRUE(PendingFileList().IsEmpty());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FileDeferred)));
    // The lock has share mode 0, so it must be released before the target can be read. The target
    // still holds the old bytes because TestPlacer only records the move.
    lock = BXHandle();
    EXPECT_EQ("old build", Read(target));
}

// The font lives in a folder named Windows\Fonts inside the temporary folder. Both locked files
// get a recorded move (two in total), yet neither asks for a restart.
TEST_F(CFilePlacerTest, DeferredSpecialCases)
{
    // A locked font waits for the restart without asking for one; a locked
    // shell extension clears its flag and is not queued for registration.
    const fs::path fonts = m_temp.Path() / "Windows" / "Fonts";
    const fs::path font = Write(fonts / "b.ttf", "old font");
    const fs::path shell = Write(m_destination / "BXShellExt.dll", "old shell");
    BXHandle fontLock = Lock(font);
    BXHandle shellLock = Lock(shell);
    TestPlacer placer(Destination());
    placer.PlaceFile(Bx(Write(m_package / "b.ttf", "font")), Bx(font), nullptr, kCopyFont);
    // Checked right after the font, so the shell extension's placement cannot hide a restart
    // request made by the font.
    EXPECT_FALSE(GetInstallOptions().RestartRequired);
    placer.PlaceFile(Bx(Write(m_package / "BXShellExt.dll", "shell")), Bx(shell), nullptr, kCopyAlwaysOverwrite);
    EXPECT_FALSE(GetInstallOptions().RestartRequired);
    EXPECT_FALSE(GetInstallOptions().ShellExtensionPlaced);
    EXPECT_EQ(2u, placer.moves.size());
    EXPECT_TRUE(PendingRegisterList().IsEmpty());
}

// WOW64 is on so the x64 file is not skipped. With restarts refused, both files are staged, and
// each pending entry reads "staged|target".
TEST_F(CFilePlacerTest, RefusedRestartStagesUnderUnusedNames)
{
    // Two in-use files of one name in different folders keep their own staged copies.
    const fs::path target32 = Write(m_destination / "a.dll", "old 32");
    const fs::path target64 = Write(m_destination / "x64" / "a.dll", "old 64");
    BXHandle lock32 = Lock(target32);
    BXHandle lock64 = Lock(target64);
    Wow64Facts facts;
    facts.wow64 = true;
    BXScopedSystemFacts scope(facts);
    TestPlacer placer(Destination());
    placer.acceptRestart = false;
    placer.PlaceFile(Bx(Write(m_package / "a.dll", "new 32")), Bx(target32), nullptr, kCopyAlwaysOverwrite);
    placer.PlaceFile(Bx(Write(m_package / "x64" / "a.dll", "new 64")), Bx(target64), nullptr, kCopyAlwaysOverwrite);

    ASSERT_EQ(2, PendingFileList().GetCount());
    BXStringArray parts0, parts1;
    parts0.Split(PendingFileList()[0], u"|");
    parts1.Split(PendingFileList()[1], u"|");
    ASSERT_EQ(2, parts0.GetCount());
    ASSERT_EQ(2, parts1.GetCount());
    EXPECT_EQ(Bx(target32), parts0[1]);
    EXPECT_EQ(Bx(target64), parts1[1]);
    // Same file name, different staged paths: MakeStagedPath must pick an unused name for the
    // second file.
    EXPECT_NE(parts0[0].View(), parts1[0].View());
    EXPECT_EQ("new 32", Read(fs::path(Wide(parts0[0]))));
    EXPECT_EQ("new 64", Read(fs::path(Wide(parts1[0]))));
    // Staged for the log-on, nothing waits for a restart and nothing is queued for registration.
    EXPECT_FALSE(GetInstallOptions().RestartRequired);
    EXPECT_TRUE(PendingRegisterList().IsEmpty());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FileStaged)));
    // Exactly the two staged copies end up in Setup.
    EXPECT_EQ(2u, size_t(std::distance(fs::directory_iterator(m_destination / "Setup"), fs::directory_iterator())));
}

// With the default facts (not WOW64), a file under x64 is skipped. PlaceFile returns false, writes
// nothing and logs FileSkipped64Bit. After flipping the flag, the same call places the file.
TEST_F(CFilePlacerTest, SixtyFourBitFilesOnlyUnderWow64)
{
    Wow64Facts facts;
    BXScopedSystemFacts scope(facts);
    const fs::path source = Write(m_package / "x64" / "tool.exe", "64");
    const fs::path target = m_destination / "x64" / "tool.exe";
    TestPlacer placer(Destination());
    EXPECT_FALSE(placer.PlaceFile(Bx(source), Bx(target), nullptr, kCopyAlwaysOverwrite));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FileSkipped64Bit)));
    facts.wow64 = true;
    EXPECT_TRUE(placer.PlaceFile(Bx(source), Bx(target), nullptr, kCopyAlwaysOverwrite));
    EXPECT_EQ("64", Read(target));
}

// BXImage.dll reports success but is neither written nor collected; it is left for its own step.
TEST_F(CFilePlacerTest, CoreLibrariesLeftToTheirOwnStep)
{
    const fs::path source = Write(m_package / "BXImage.dll", "core");
    TestPlacer placer(Destination());
    BXStringArray collected;
    EXPECT_TRUE(placer.PlaceFile(Bx(source), Bx(m_destination / "BXImage.dll"), &collected, kCopyAlwaysOverwrite));
    EXPECT_FALSE(fs::exists(m_destination / "BXImage.dll"));
    EXPECT_TRUE(collected.IsEmpty());
}

// The files hold 100, 300 and 600 bytes, 1000 in total. The range is 100, and the bar starts at 0.
TEST_F(CFilePlacerTest, CopyTreeReportsProgressByBytes)
{
    const fs::path tree = m_package / "Vantune";
    Write(tree / "a.txt", std::string(100, 'a'));
    Write(tree / "sub" / "b.txt", std::string(300, 'b'));
    Write(tree / "sub" / "deeper" / "c.dll", std::string(600, 'c'));
    CRecordingRunHost host;
    TestPlacer placer(Destination());
    BXStringArray collected;
    EXPECT_TRUE(placer.CopyTree(host, Bx(tree), Bx(m_destination), kCopyAlwaysOverwrite, &collected));

    EXPECT_EQ(std::string(100, 'a'), Read(m_destination / "a.txt"));
    EXPECT_EQ(std::string(300, 'b'), Read(m_destination / "sub" / "b.txt"));
    EXPECT_EQ(std::string(600, 'c'), Read(m_destination / "sub" / "deeper" / "c.dll"));
    ASSERT_EQ(1, collected.GetCount());
    EXPECT_EQ(Bx(m_destination / "sub" / "deeper" / "c.dll"), collected[0]);
    ASSERT_FALSE(host.ranges.empty());
    EXPECT_EQ(100, host.ranges.front());
    ASSERT_FALSE(host.positions.empty());
    EXPECT_EQ(0, host.positions.front());
    // Each file moves the bar by its share of the bytes (10, 30, 60 in the order found), not by a third.
    const std::vector<int32_t> afterStart(host.positions.begin() + 1, host.positions.end());
    ASSERT_EQ(3u, afterStart.size());
    EXPECT_EQ(100, afterStart.back());
    const std::vector<int32_t> byteSums = {10, 30, 40, 60, 70, 90, 100};
    for (int32_t position : afterStart)
        EXPECT_TRUE(std::find(byteSums.begin(), byteSums.end(), position) != byteSums.end()) << position;
    EXPECT_TRUE(std::is_sorted(afterStart.begin(), afterStart.end()));
    // The host must be pumped at least four times during the copy.
    EXPECT_GE(host.pumps, 4);
}

// A tree of files past the workers' look-ahead, some past the copy buffer, some registrable.
std::vector<fs::path> WriteTree(const fs::path& tree, const std::function<void(const fs::path&, std::string)>& write)
{
    // There are 90 files, more than kCopiesAhead (32), spread over Plugins, Skins/Dark and the
    // root by i % 3. Every tenth file is a .dll, nine in all. Files with i % 29 == 0 (0, 29, 58,
    // 87) hold about 300 KB; the rest hold i * 37 bytes. For example, i = 30 gives
    // Plugins/file30.dll with 1110 bytes.
    std::vector<fs::path> relative;
    for (int i = 0; i < 90; ++i) {
        const fs::path name = fs::path(i % 3 == 0   ? "Plugins"
                                       : i % 3 == 1 ? "Skins/Dark"
                                                    : ".") /
                              ("file" + std::to_string(i) + (i % 10 == 0 ? ".dll" : ".dat"));
        const size_t size = i % 29 == 0 ? 300000 + size_t(i) : size_t(i) * 37;
        write(tree / name, std::string(size, char('a' + i % 26)));
        relative.push_back(name);
    }
    return relative;
}

// Replaces every occurrence of folder with "<dest>" so texts from runs into different roots can be
// compared. The search restarts from the beginning after each replacement, which ends because
// "<dest>" does not contain the folder path.
std::vector<std::u16string> WithoutFolder(std::vector<std::u16string> texts, const std::u16string& folder)
{
    for (std::u16string& text : texts)
        for (size_t at = text.find(folder); at != std::u16string::npos; at = text.find(folder))
            text.replace(at, folder.size(), u"<dest>");
    return texts;
}

// A serial run into Serial gives the reference. The run with two copy threads must place identical
// bytes and produce the same log ids, the same FileCopied texts, the same collected files in the
// same order, and the same progress positions.
TEST_F(CFilePlacerTest, CopyTreeOnThreadsPlacesEveryFileAndKeepsTheSerialOrder)
{
    const fs::path tree = m_package / "Vantune";
    const std::vector<fs::path> files =
        WriteTree(tree, [&](const fs::path& path, std::string bytes) { Write(path, bytes); });
    const fs::path serialFolder = m_temp.Path() / "Serial";
    fs::create_directories(serialFolder);
    CRecordingRunHost serialHost;
    BXStringArray serialCollected;
    TestPlacer(Bx(serialFolder))
        .CopyTree(serialHost, Bx(tree), Bx(serialFolder), kCopyAlwaysOverwrite, &serialCollected);
    const std::vector<int32_t> serialIds = m_tools.LogIds();
    const std::vector<std::u16string> serialTexts = m_tools.LogTexts(int32_t(BXLogId::FileCopied));

    CRecordingRunHost host;
    BXStringArray collected;
    EXPECT_TRUE(
        TestPlacer(Destination()).CopyTree(host, Bx(tree), Bx(m_destination), kCopyAlwaysOverwrite, &collected, 2));
    for (const fs::path& name : files)
        EXPECT_EQ(Read(tree / name), Read(m_destination / name)) << name;
    const std::vector<int32_t> ids = m_tools.LogIds();
    // The log holds both runs, so only the ids written after the serial run are compared.
    EXPECT_EQ(std::vector<int32_t>(ids.begin() + ptrdiff_t(serialIds.size()), ids.end()), serialIds);
    const std::vector<std::u16string> texts = m_tools.LogTexts(int32_t(BXLogId::FileCopied));
    // FileCopied texts from both runs: one per file from each, 180 in total.
    ASSERT_EQ(texts.size(), 2 * serialTexts.size());
    ASSERT_EQ(serialTexts.size(), files.size());
    const std::u16string serialRoot = fs::path(serialFolder).u16string();
    const std::u16string root = fs::path(m_destination).u16string();
    EXPECT_EQ(
        WithoutFolder(std::vector<std::u16string>(texts.begin() + ptrdiff_t(serialTexts.size()), texts.end()), root),
        WithoutFolder(serialTexts, serialRoot));
    ASSERT_EQ(collected.GetCount(), serialCollected.GetCount());
    // Nine .dll files in the tree, so nine collected.
    ASSERT_EQ(collected.GetCount(), 9);
    for (int32_t i = 0; i < collected.GetCount(); ++i)
        EXPECT_EQ(WithoutFolder({collected[i].GetString()}, root),
                  WithoutFolder({serialCollected[i].GetString()}, serialRoot));
    EXPECT_EQ(host.positions, serialHost.positions);
    EXPECT_EQ(host.positions.back(), 100);
}

// Plugins/file30.dll is locked while the tree is copied with two threads. It must be deferred with
// a recorded move, a restart request and a queued registration, while the other 89 files are
// copied. That leaves 8 of the 9 .dll files collected.
TEST_F(CFilePlacerTest, CopyTreeOnThreadsDefersAFileInUseInItsPlaceAndGoesOn)
{
    const fs::path tree = m_package / "Vantune";
    const std::vector<fs::path> files =
        WriteTree(tree, [&](const fs::path& path, std::string bytes) { Write(path, bytes); });
    const fs::path held = m_destination / "Plugins" / "file30.dll";
    Write(held, "old build");
    BXHandle lock = Lock(held);
    ASSERT_TRUE(lock.IsValid());
    CRecordingRunHost host;
    TestPlacer placer(Destination());
    BXStringArray collected;
    EXPECT_TRUE(placer.CopyTree(host, Bx(tree), Bx(m_destination), kCopyAlwaysOverwrite, &collected, 2));

    ASSERT_EQ(1u, placer.moves.size());
    EXPECT_EQ(held.wstring(), placer.moves[0].second);
    EXPECT_TRUE(GetInstallOptions().RestartRequired);
    ASSERT_EQ(1, PendingRegisterList().GetCount());
    EXPECT_EQ(BXString::Formatted(u"%s|_REGISTERFILE", Bx(held)), PendingRegisterList()[0]);
    EXPECT_EQ(collected.GetCount(), 8);
    for (const fs::path& name : files) {
        if (m_destination / name != held) {
            EXPECT_EQ(Read(tree / name), Read(m_destination / name)) << name;
        }
    }
    // The deferral is logged where the file stands in the list, between its neighbours' lines.
    const std::vector<int32_t> ids = m_tools.LogIds();
    const auto deferred = std::find(ids.begin(), ids.end(), int32_t(BXLogId::FileDeferred));
    ASSERT_NE(deferred, ids.end());
    // Counting the FileCopied entries before FileDeferred gives the held file's index in
    // FileList's order. This shows the deferral was logged at the held file's place in the list,
    // not after the copies.
    const int32_t copiedBefore = int32_t(std::count(ids.begin(), deferred, int32_t(BXLogId::FileCopied)));
    BXStringArray order;
    FileList(Bx(tree), BXString(), true).GetAll(order);
    EXPECT_EQ(Bx(tree / "Plugins" / "file30.dll"), order[copiedBefore]);
    // Every file except the held one is logged as copied.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), int32_t(BXLogId::FileCopied)), int32_t(files.size()) - 1);
    lock = BXHandle();
    EXPECT_EQ("old build", Read(held));
}

// Package\Fonts is never created. CopyTree still returns true, and the only reported position is
// the initial 0.
TEST_F(CFilePlacerTest, CopyTreeOfAnEmptyOrMissingFolder)
{
    CRecordingRunHost host;
    TestPlacer placer(Destination());
    EXPECT_TRUE(placer.CopyTree(host, Bx(m_package / "Fonts"), Bx(m_destination), kCopyFont, nullptr));
    EXPECT_EQ(std::vector<int32_t>{0}, host.positions);
}

// A missing file queues nothing, and a read-only file is deleted. A locked file is queued as
// "path|_DELETEFILE" and FileDeleteDeferred is logged.
TEST_F(CFilePlacerTest, DeleteOrDefer)
{
    TestPlacer placer(Destination());
    placer.DeleteOrDefer(Bx(m_destination / "never.dll"), true);
    EXPECT_TRUE(PendingFileList().IsEmpty());

    const fs::path plain = Write(m_destination / "old.txt", "x");
    ::SetFileAttributesW(plain.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
    placer.DeleteOrDefer(Bx(plain), false);
    EXPECT_FALSE(fs::exists(plain));

    const fs::path locked = Write(m_destination / "busy.txt", "x");
    BXHandle lock = Lock(locked);
    placer.DeleteOrDefer(Bx(locked), false);
    ASSERT_EQ(1, PendingFileList().GetCount());
    EXPECT_EQ(BXString::Formatted(u"%s|_DELETEFILE", Bx(locked)), PendingFileList()[0]);
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FileDeleteDeferred)));
}

} // namespace
