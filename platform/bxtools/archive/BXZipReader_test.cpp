/*
 * Tests BXZipReader against archives built in memory by BXZipTestWriter. Good archives must expand
 * to their exact bytes. Damaged or unsupported ones must fail with a message holding a known
 * phrase, whether Open or Expand finds the fault.
 */
#include "BXZipReader.h"

#include "BXZipTestWriter.h"

#include <gtest/gtest.h>

namespace {

// Keeps every expanded byte in a string and never refuses a write.
class StringSink final : public BXArchiveSink {
public:
    bool Write(const void* data, size_t count) override
    {
        m_data.append(static_cast<const char*>(data), count);
        return true;
    }
    std::string m_data;
};

// Bytes that deflate to many blocks and more than one read chunk.
std::string Sample(size_t size)
{
    std::string data(size, '\0');
    uint32_t state = 12345;
    // Every seventh byte is pseudo-random and the rest cycle through 13 letters. The fixed seed
    // gives the same data on every run.
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        data[i] = char((i % 7 == 0) ? (state >> 24) : 'a' + i % 13);
    }
    return data;
}

// Opens the archive and expands every entry; the first failure's reason, or "" on success.
std::string ExpandAll(const std::string& zip, std::vector<std::string>* contents = nullptr)
{
    BXMemoryArchiveSource source(zip.data(), zip.size());
    BXZipReader reader(source);
    BXString error;
    if (!reader.Open(&error))
        return error.ToUtf8().Get();
    for (const BXZipReader::Entry& entry : reader.GetEntries()) {
        StringSink sink;
        if (!reader.Expand(entry, sink, &error))
            return error.ToUtf8().Get();
        if (contents != nullptr)
            contents->push_back(sink.m_data);
    }
    return "";
}

} // namespace

TEST(BXZipReader, ExpandsStoredAndDeflatedEntries)
{
    // 300 KiB spans several 64 KiB reads and output chunks in Expand. Empty stored and deflated
    // entries and a folder entry must expand without error.
    const std::string big = Sample(300 * 1024);
    BXZipTestWriter writer;
    writer.Add("stored.txt", "plain text");
    writer.Add("deflated.bin", big, true);
    writer.Add("empty.txt", "");
    writer.Add("empty-deflated.txt", "", true);
    writer.Add("folder/", "");
    std::vector<std::string> contents;
    ASSERT_EQ(ExpandAll(writer.Build(), &contents), "");
    ASSERT_EQ(contents.size(), 5u);
    EXPECT_EQ(contents[0], "plain text");
    EXPECT_TRUE(contents[1] == big);
    EXPECT_EQ(contents[2], "");
    EXPECT_EQ(contents[3], "");
}

TEST(BXZipReader, DecodesNamesAsUtf8WhenFlaggedElseCodePage437)
{
    BXZipTestWriter writer;
    BXZipTestEntry utf8;
    utf8.name = "Gr\xC3\xBC\xC3\x9F"
                "e/\xE2\x82\xAC.txt";
    // The first entry carries the UTF-8 flag. The second has no flags, so its bytes are read as
    // code page 437.
    utf8.flags = 0x0800;
    writer.Add(utf8);
    writer.Add("\x81\x94\xE1\xC3\xA9 \xB0.txt", "x");
    const std::string zip = writer.Build();
    BXMemoryArchiveSource source(zip.data(), zip.size());
    BXZipReader reader(source);
    BXString error;
    ASSERT_TRUE(reader.Open(&error)) << error.ToUtf8().Get();
    ASSERT_EQ(reader.GetEntries().size(), 2u);
    EXPECT_EQ(reader.GetEntries()[0].name, BXString(u"Gr\u00FC\u00DFe/\u20AC.txt"));
    EXPECT_EQ(reader.GetEntries()[1].name, BXString(u"\u00FC\u00F6\u00DF\u251C\u2310 \u2591.txt"));
}

TEST(BXZipReader, RefusesWhatItCannotReadWithAClearReason)
{
    struct Case {
        const char* what;
        BXZipTestEntry entry;
        const char* reason;
    };
    // Builds a 29-byte deflated entry and lets each case change fields of it.
    auto entry = [](auto change) {
        BXZipTestEntry e;
        e.name = "file.txt";
        e.data = "some data some data some data";
        e.deflate = true;
        change(e);
        return e;
    };
    // Recorded values are set against the 29 data bytes. A size of 5 is passed during inflate, and
    // 500 is never reached. A size of 3 differs from a stored compressed size of 29, and a
    // compressed size of 4 ends the input mid-stream.
    const Case cases[] = {
        {"crc", entry([](BXZipTestEntry& e) { e.crc = 0x12345678; }), "CRC mismatch"},
        {"stored crc", entry([](BXZipTestEntry& e) { e.deflate = false, e.crc = 1; }), "CRC mismatch"},
        {"size larger than recorded", entry([](BXZipTestEntry& e) { e.size = 5; }), "larger than its recorded size"},
        {"size smaller than recorded", entry([](BXZipTestEntry& e) { e.size = 500; }), "size does not match"},
        {"stored sizes differ", entry([](BXZipTestEntry& e) { e.deflate = false, e.size = 3; }), "stored sizes differ"},
        {"compressed data cut", entry([](BXZipTestEntry& e) { e.compressedSize = 4; }), "truncated compressed data"},
        {"not deflate data",
         entry([](BXZipTestEntry& e) { e.data = std::string(40, '\xFF'), e.deflate = false, e.method = 8; }),
         "damaged compressed data"},
        {"encrypted", entry([](BXZipTestEntry& e) { e.flags = 0x0001; }), "encrypted entries are not supported"},
        {"strong encryption", entry([](BXZipTestEntry& e) { e.flags = 0x0041; }), "encrypted"},
        {"aes", entry([](BXZipTestEntry& e) { e.method = 99; }), "encrypted entries are not supported"},
        {"zip64 size", entry([](BXZipTestEntry& e) { e.size = 0xFFFFFFFF; }), "ZIP64 entries are not supported"},
        {"zip64 extra",
         entry([](BXZipTestEntry& e) { e.extra = std::string("\x01\x00\x08\x00", 4) + std::string(8, '\0'); }),
         "ZIP64 entries are not supported"},
        {"method", entry([](BXZipTestEntry& e) { e.method = 12; }), "compression method 12 is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BXZipTestWriter writer;
        // A good entry comes first, so the faulty second entry is reached only after the first has
        // been read and expanded.
        writer.Add("good.txt", "fine");
        writer.Add(c.entry);
        EXPECT_NE(ExpandAll(writer.Build()).find(c.reason), std::string::npos) << ExpandAll(writer.Build());
    }
}

TEST(BXZipReader, RefusesDamagedOrForeignArchives)
{
    BXZipTestWriter writer;
    writer.Add("a.txt", Sample(5000), true);
    writer.Add("b.txt", "bbb");
    const std::string zip = writer.Build();

    // Inserts a 20-byte locator just before the end record. The end record stays last, so Open
    // still finds it and then sees the locator.
    std::string zip64 = zip;
    const size_t end = zip64.size() - 22;
    std::string locator;
    BXZipTestWriter::Put32(locator, 0x07064b50);
    locator += std::string(16, '\0');
    zip64.insert(end, locator);

    // Spoils the first local header's signature: Open still succeeds, and Expand reports the
    // fault.
    std::string badLocal = zip;
    badLocal[0] = 'X';
    std::string badDirectory = zip;
    badDirectory[zip.size() - 22 - 1] = 'X';
    // Spoils the first directory record's signature, so ReadEntries refuses it.
    badDirectory.replace(zip.find("PK\x01\x02"), 4, "PK\x07\x07");
    std::string multiPart = zip;
    // Byte 4 of the end record is its disk number.
    multiPart[zip.size() - 22 + 4] = 1;

    const std::pair<std::string, const char*> cases[] = {
        {"", "too short"},
        {"PK\x05\x06", "too short"},
        {std::string(100, 'x'), "no end of central directory"},
        {zip.substr(0, zip.size() - 10), "no end of central directory"},
        {zip.substr(100), "central directory out of bounds"},
        {zip64, "ZIP64 archives are not supported"},
        {multiPart, "multi-part archives are not supported"},
        {badLocal, "no local header"},
        {badDirectory, "central directory record"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        EXPECT_NE(ExpandAll(bytes).find(reason), std::string::npos) << ExpandAll(bytes);
    }
}

TEST(BXZipReader, StopsWhenTheSinkRefuses)
{
    // Refuses every write, so Expand fails at its first chunk.
    class FullSink final : public BXArchiveSink {
    public:
        bool Write(const void*, size_t) override { return false; }
    } sink;
    BXZipTestWriter writer;
    writer.Add("a.txt", "data", true);
    const std::string zip = writer.Build();
    BXMemoryArchiveSource source(zip.data(), zip.size());
    BXZipReader reader(source);
    BXString error;
    ASSERT_TRUE(reader.Open(&error));
    EXPECT_FALSE(reader.Expand(reader.GetEntries()[0], sink, &error));
    EXPECT_NE(std::string(error.ToUtf8().Get()).find("cannot write"), std::string::npos);
}
