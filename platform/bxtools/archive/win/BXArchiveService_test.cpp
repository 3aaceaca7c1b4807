/*
 * Exercises BXArchiveService against real files in a temporary folder. Zip archives are built in
 * memory by BXZipTestWriter and gzip members by BXGzipMember. Each is written out and expanded,
 * then the resulting tree, file contents, error text and log ids are checked. The helpers turn
 * paths into BXString arguments and return the boolean result with the error text as UTF-8. Tree
 * lists what ended up on disk, so a whole outcome compares in one expectation, and BXTestTools
 * serves as the log recording which ids were written.
 */
#include "BXArchiveService.h"

#include "BXLog.h"
#include "BXScopedTempFolder.h"
#include "BXTestTools.h"
#include "BXZipTestWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The service's result and the error text it reported, empty when none was set.
struct Call {
    bool ok;
    std::string error;
};

BXString Text(const fs::path& path)
{
    return BXString(path.u16string().c_str());
}

Call ExpandZip(IBXArchives& archives, const fs::path& zip, const fs::path& folder, bool keepFolders)
{
    BXString error;
    // The service fills error through this reference.
    BXDllStringRef errorRef(error);
    const bool ok = archives.ExpandZip(Text(zip).GetString(), Text(folder).GetString(), keepFolders, &errorRef);
    return {ok, error.ToUtf8().Get()};
}

Call ExpandGzip(IBXArchives& archives, const fs::path& source, const fs::path& target)
{
    BXString error;
    BXDllStringRef errorRef(error);
    const bool ok = archives.ExpandGzip(Text(source).GetString(), Text(target).GetString(), &errorRef);
    return {ok, error.ToUtf8().Get()};
}

// Every file and folder below root, relative, with forward slashes.
std::vector<std::string> Tree(const fs::path& root)
{
    // Directories carry a trailing slash so an empty folder still shows; a missing root gives an
    // empty list.
    std::vector<std::string> items;
    if (!fs::exists(root))
        return items;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(root))
        items.push_back(fs::relative(item.path(), root).generic_string() + (item.is_directory() ? "/" : ""));
    // Sorted, so comparisons do not depend on the directory iteration order.
    std::sort(items.begin(), items.end());
    return items;
}

class BXArchiveServiceTest : public testing::Test {
protected:
    BXTestTools m_tools;
    // m_tools is declared before m_archives, so it exists when its address is handed to the
    // service as the log.
    BXArchiveService m_archives{static_cast<IBXLog*>(&m_tools)};
    BXScopedTempFolder m_temp;
};

} // namespace

TEST_F(BXArchiveServiceTest, ExpandsWithFoldersKeptOrFlattened)
{
    BXZipTestWriter writer;
    writer.Add("top.txt", "top");
    // Names ending in a slash are folder entries; there is no entry for sub/deep/, which must
    // still appear as the parent of a.txt.
    writer.Add("sub/", "");
    writer.Add("sub/deep/a.txt", std::string(100000, 'a'), true);
    writer.Add("sub/b.txt", "bee", true);
    writer.Add("empty/", "");
    const fs::path zip = m_temp.WriteFile("in.zip", writer.Build());

    // Neither new nor kept exists yet, so the destination and its parent must both be created.
    const fs::path kept = m_temp.Path() / "new" / "kept";
    ASSERT_TRUE(ExpandZip(m_archives, zip, kept, true).ok);
    EXPECT_EQ(Tree(kept),
              (std::vector<std::string>{"empty/", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/a.txt", "top.txt"}));
    EXPECT_EQ(m_temp.ReadFile("new/kept/sub/deep/a.txt"), std::string(100000, 'a'));
    EXPECT_EQ(m_temp.ReadFile("new/kept/sub/b.txt"), "bee");

    // A file already at flat/a.txt must be replaced, and the flattened output keeps only files:
    // a.txt and b.txt land at the top, with no folders.
    m_temp.WriteFile("flat/a.txt", "older content that is longer");
    ASSERT_TRUE(ExpandZip(m_archives, zip, m_temp.Path() / "flat", false).ok);
    EXPECT_EQ(Tree(m_temp.Path() / "flat"), (std::vector<std::string>{"a.txt", "b.txt", "top.txt"}));
    EXPECT_EQ(m_temp.ReadFile("flat/a.txt"), std::string(100000, 'a'));

    EXPECT_TRUE(m_tools.Has(int32_t(BXLogId::ArchiveZipExpanding)));
    EXPECT_TRUE(m_tools.Has(int32_t(BXLogId::ArchiveZipExpanded)));
    EXPECT_FALSE(m_tools.Has(int32_t(BXLogId::ArchiveZipFailed)));
}

TEST_F(BXArchiveServiceTest, WritesUtf8AndCodePage437NamesAsUnicode)
{
    BXZipTestWriter writer;
    BXZipTestEntry utf8;
    utf8.name = "Gr\xC3\xBC\xC3\x9F"
                "e/\xE2\x82\xAC.txt";
    utf8.data = "euro";
    // Bit 11 of the general purpose flags marks the name as UTF-8; the next entry lacks it, so its
    // name bytes are read as code page 437.
    utf8.flags = 0x0800;
    writer.Add(utf8);
    writer.Add("Men\x81.txt", "menu");
    const fs::path zip = m_temp.WriteFile("names.zip", writer.Build());
    ASSERT_TRUE(ExpandZip(m_archives, zip, m_temp.Path() / "out", true).ok);
    EXPECT_EQ(m_temp.ReadFile(fs::path(u"out/Gr\u00FC\u00DFe/\u20AC.txt")), "euro");
    EXPECT_EQ(m_temp.ReadFile(fs::path(u"out/Men\u00FC.txt")), "menu");
}

// An entry that could land outside the folder fails the whole expansion
// before anything is written: not even the good entry before it.
TEST_F(BXArchiveServiceTest, EscapingEntriesExpandNothingAnywhere)
{
    // Each name escapes the folder or is not a valid Windows file name: parent steps, rooted and
    // drive paths, a UNC path, dot names, an alternate data stream and a three-dot segment.
    const char* const names[] = {
        "../evil.txt",
        "..\\..\\evil.txt",
        "sub/../../evil.txt",
        "/evil.txt",
        "\\evil.txt",
        "C:/evil.txt",
        "C:evil.txt",
        "\\\\localhost\\C$\\evil.txt",
        "sub/..",
        ".",
        "sub/.",
        "evil.txt:stream",
        "sub/.../evil.txt",
    };
    int index = 0;
    for (const char* name : names) {
        for (bool keep : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (keep ? " kept" : " flattened"));
            // Every case gets its own root, so one case's leftovers cannot hide or spoil another's
            // result.
            const fs::path root = m_temp.Path() / std::to_string(index++);
            const fs::path folder = root / "a" / "out";
            fs::create_directories(folder);
            BXZipTestWriter writer;
            // A good entry comes first, to show that nothing is written before the refusal.
            writer.Add("good.txt", "good");
            writer.Add(name, "evil");
            const std::string bytes = writer.Build();
            const fs::path zip = root / "in.zip";
            m_temp.WriteFile(fs::relative(zip, m_temp.Path()), bytes);

            const Call call = ExpandZip(m_archives, zip, folder, keep);
            EXPECT_FALSE(call.ok);
            EXPECT_NE(call.error.find("outside the folder"), std::string::npos) << call.error;
            // Only what the test created itself remains: the destination folder stays empty.
            EXPECT_EQ(Tree(root), (std::vector<std::string>{"a/", "a/out/", "in.zip"}));
            // No escape to the drive root may have happened either, with or without a stream name.
            EXPECT_FALSE(fs::exists("C:\\evil.txt"));
            EXPECT_FALSE(fs::exists("C:\\evil.txt:stream"));
        }
    }
    EXPECT_TRUE(m_tools.Has(int32_t(BXLogId::ArchiveEntryRefused)));
    EXPECT_FALSE(m_tools.Has(int32_t(BXLogId::ArchiveZipExpanded)));
}

TEST_F(BXArchiveServiceTest, ADamagedEntryIsRemovedAndFailsTheExpansion)
{
    BXZipTestWriter writer;
    writer.Add("first.txt", "kept", true);
    BXZipTestEntry bad;
    bad.name = "second.txt";
    bad.data = std::string(200000, 'b');
    bad.deflate = true;
    // A stored CRC that does not match the data makes the reader fail on this entry, so third.txt
    // after it is never reached.
    bad.crc = 7;
    writer.Add(bad);
    writer.Add("third.txt", "never");
    const fs::path zip = m_temp.WriteFile("bad.zip", writer.Build());

    const Call call = ExpandZip(m_archives, zip, m_temp.Path() / "out", true);
    EXPECT_FALSE(call.ok);
    EXPECT_NE(call.error.find("second.txt: CRC mismatch"), std::string::npos) << call.error;
    // The earlier file stays and the damaged one is removed.
    EXPECT_EQ(Tree(m_temp.Path() / "out"), std::vector<std::string>{"first.txt"});
    EXPECT_TRUE(m_tools.Has(int32_t(BXLogId::ArchiveZipFailed)));
}

TEST_F(BXArchiveServiceTest, RefusedArchivesWriteNothing)
{
    BXZipTestWriter good;
    good.Add("a.txt", "aaaa", true);
    const std::string bytes = good.Build();
    BXZipTestWriter encrypted;
    encrypted.Add("a.txt", "aaaa", true);
    BXZipTestEntry locked;
    locked.name = "b.txt";
    locked.flags = 1;
    encrypted.Add(locked);
    BXZipTestWriter zip64;
    zip64.Add("a.txt", "aaaa");
    BXZipTestEntry large;
    large.name = "b.txt";
    large.size = 0xFFFFFFFF;
    zip64.Add(large);

    // Cutting 8 bytes from the end damages the end of central directory record, flag bit 0 marks
    // an entry encrypted, and a size of 0xFFFFFFFF is the ZIP64 marker; each must fail before the
    // destination folder exists.
    const std::pair<std::string, const char*> cases[] = {
        {bytes.substr(0, bytes.size() - 8), "not a zip archive"},
        {encrypted.Build(), "encrypted"},
        {zip64.Build(), "ZIP64"},
    };
    int index = 0;
    for (const auto& [archive, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string name = "case" + std::to_string(index++);
        const fs::path zip = m_temp.WriteFile(name + ".zip", archive);
        const Call call = ExpandZip(m_archives, zip, m_temp.Path() / name, true);
        EXPECT_FALSE(call.ok);
        EXPECT_NE(call.error.find(reason), std::string::npos) << call.error;
        EXPECT_FALSE(fs::exists(m_temp.Path() / name));
    }
    const Call missing = ExpandZip(m_archives, m_temp.Path() / "missing.zip", m_temp.Path() / "m", true);
    EXPECT_FALSE(missing.ok);
    // Error 2 is the Windows code for a file that was not found.
    EXPECT_NE(missing.error.find("cannot open the archive (error 2)"), std::string::npos) << missing.error;
}

TEST_F(BXArchiveServiceTest, ExpandsGzipMembersIntoTheTarget)
{
    const fs::path one = m_temp.WriteFile("one.gz", BXGzipMember("single member"));
    // Two concatenated members expand to their joined text; out2.dat starts longer than the
    // result, so an exact match shows it was replaced, not overwritten in place.
    const fs::path two = m_temp.WriteFile("two.gz", BXGzipMember("first ") + BXGzipMember("second"));
    m_temp.WriteFile("out2.dat", "an older and longer file that is replaced");
    EXPECT_TRUE(ExpandGzip(m_archives, one, m_temp.Path() / "out1.dat").ok);
    EXPECT_TRUE(ExpandGzip(m_archives, two, m_temp.Path() / "out2.dat").ok);
    EXPECT_EQ(m_temp.ReadFile("out1.dat"), "single member");
    EXPECT_EQ(m_temp.ReadFile("out2.dat"), "first second");
    EXPECT_TRUE(m_tools.Has(int32_t(BXLogId::ArchiveGzipExpanded)));
}

TEST_F(BXArchiveServiceTest, ACorruptGzipLeavesNoTarget)
{
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char((i * 2654435761u) >> 11);
    const std::string member = BXGzipMember(big);
    std::string corrupt = member;
    // member.size() - 6 falls within the gzip trailer's stored CRC, the four bytes before the
    // final size field.
    corrupt[member.size() - 6] ^= 0x40;
    // Cut to half its length, the member ends in the middle of its compressed data.
    const fs::path truncated = m_temp.WriteFile("truncated.gz", member.substr(0, member.size() / 2));
    const fs::path badCrc = m_temp.WriteFile("crc.gz", corrupt);
    m_temp.WriteFile("existing.dat", "previous");

    for (const fs::path& source : {truncated, badCrc}) {
        SCOPED_TRACE(source.string());
        for (const char* target : {"fresh.dat", "existing.dat"}) {
            const Call call = ExpandGzip(m_archives, source, m_temp.Path() / target);
            EXPECT_FALSE(call.ok);
            EXPECT_FALSE(call.error.empty());
            // Neither a new nor an existing target survives a failed expansion.
            EXPECT_FALSE(fs::exists(m_temp.Path() / target));
        }
    }
    EXPECT_TRUE(m_tools.Has(int32_t(BXLogId::ArchiveGzipFailed)));

    // A source that cannot be opened leaves an existing target alone.
    m_temp.WriteFile("kept.dat", "kept");
    EXPECT_FALSE(ExpandGzip(m_archives, m_temp.Path() / "missing.gz", m_temp.Path() / "kept.dat").ok);
    EXPECT_EQ(m_temp.ReadFile("kept.dat"), "kept");
}
