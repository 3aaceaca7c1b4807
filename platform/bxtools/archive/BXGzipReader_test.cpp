/*
 * Tests BXGzipReader::Expand on in-memory gzip bytes built by BXGzipMember, checking both the
 * expanded text and the wording of each failure reason.
 */
#include "BXGzipReader.h"

#include "BXZipTestWriter.h"

#include <gtest/gtest.h>

namespace {

class StringSink final : public BXArchiveSink {
public:
    bool Write(const void* data, size_t count) override
    {
        m_data.append(static_cast<const char*>(data), count);
        return true;
    }
    std::string m_data;
};

// Returns the sink's bytes and the error text even on failure, so a case can look at partial
// output.
bool Expand(const std::string& bytes, std::string* out, std::string* reason)
{
    BXMemoryArchiveSource source(bytes.data(), bytes.size());
    StringSink sink;
    BXString error;
    const bool ok = BXGzipReader::Expand(source, sink, &error);
    *out = sink.m_data;
    *reason = error.ToUtf8().Get();
    return ok;
}

} // namespace

TEST(BXGzipReader, ExpandsOneMemberAndConcatenatedMembers)
{
    // 200 KiB of varied bytes is more than one 64 KiB chunk, so input refills and several output
    // rounds are exercised.
    std::string big(200 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char((i * 2654435761u) >> 13);
    const std::pair<std::string, std::string> cases[] = {
        {BXGzipMember("hello gzip"), "hello gzip"},
        {BXGzipMember(big), big},
        {BXGzipMember("first,") + BXGzipMember("") + BXGzipMember("second,") + BXGzipMember(big),
         "first,second," + big},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string out;
        std::string reason;
        EXPECT_TRUE(Expand(bytes, &out, &reason)) << reason;
        EXPECT_TRUE(out == expected);
    }
}

TEST(BXGzipReader, RefusesDamagedData)
{
    const std::string good = BXGzipMember("some text that is long enough to matter");
    std::string badCrc = good;
    // The gzip trailer is a 4-byte CRC followed by a 4-byte length, so size - 8 hits the CRC and
    // size - 1 the length.
    badCrc[good.size() - 8] ^= 0x55;
    std::string badLength = good;
    badLength[good.size() - 1] ^= 0x01;
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"plain text, not gzip", "damaged gzip data in member 1"},
        {good.substr(0, 5), "truncated"},
        {good.substr(0, good.size() - 3), "truncated"},
        {good + BXGzipMember("second").substr(0, 12), "truncated"},
        {badCrc, "damaged gzip data in member 1"},
        {badLength, "damaged gzip data in member 1"},
        {good + std::string(4, '\0'), "data after member 1"},
        {good + "junk", "data after member 1"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        std::string out;
        std::string error;
        EXPECT_FALSE(Expand(bytes, &out, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}
