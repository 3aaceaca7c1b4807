/*
 * Expands gzip data from a source into a sink with zlib, one member after another. Expand reads
 * the source in chunks of up to 64 KiB, inflates into a 64 KiB output buffer and hands each batch
 * of produced bytes straight to the sink. When a member ends it either stops at the end of the
 * source or resets the same zlib stream for the next member. GzipInflater owns the zlib state, so
 * every early return releases it.
 */
#include "BXGzipReader.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kChunk = 64 * 1024;
// Window bits that make zlib read (and check) the gzip header and trailer.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

class GzipInflater {
public:
    // m_ok records whether init succeeded, so the destructor ends only a stream zlib actually set
    // up.
    GzipInflater() { m_ok = inflateInit2(&m_stream, kGzipWindowBits) == Z_OK; }
    ~GzipInflater()
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }
    // A copy would share zlib's internal state between two owners, each calling inflateEnd.
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;
    bool IsReady() const { return m_ok; }
    z_stream* operator->() { return &m_stream; }
    z_stream* Get() { return &m_stream; }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

} // namespace

bool BXGzipReader::Expand(BXArchiveSource& source, BXArchiveSink& sink, BXString* error)
{
    const uint64_t size = source.GetSize();
    if (size == 0) {
        *error = u"not a gzip file (empty)";
        return false;
    }
    GzipInflater inflater;
    if (!inflater.IsReady()) {
        *error = u"out of memory";
        return false;
    }
    // The input buffer is no larger than the file, so a 30-byte file gets 30 bytes, not 64 KiB.
    std::vector<uint8_t> input(std::min<uint64_t>(kChunk, size));
    std::vector<uint8_t> output(kChunk);
    uint64_t consumed = 0;
    bool inMember = true;
    int members = 0;
    while (true) {
        // Refill only once zlib has taken all input; this runs before the end-of-member check, so
        // an empty avail_in there means the whole source has been read.
        if (inflater->avail_in == 0 && consumed < size) {
            const size_t count = size_t(std::min<uint64_t>(input.size(), size - consumed));
            if (!source.ReadAt(consumed, input.data(), count)) {
                *error = u"cannot read the gzip file";
                return false;
            }
            consumed += count;
            inflater->next_in = input.data();
            inflater->avail_in = uInt(count);
        }
        if (!inMember) {
            if (inflater->avail_in == 0)
                return true;
            // Another member must follow, starting with the gzip magic.
            if (inflater->next_in[0] != 0x1F) {
                error->Format(u"damaged gzip file (data after member %d)", int32_t(members));
                return false;
            }
            inflateReset(inflater.Get());
            inMember = true;
        }
        inflater->next_out = output.data();
        inflater->avail_out = uInt(output.size());
        const int status = inflate(inflater.Get(), Z_NO_FLUSH);
        const size_t produced = output.size() - inflater->avail_out;
        if (produced != 0 && !sink.Write(output.data(), produced)) {
            *error = u"cannot write the expanded data";
            return false;
        }
        // members counts finished members, so messages about the one being inflated use members +
        // 1.
        if (status == Z_STREAM_END) {
            ++members;
            inMember = false;
        } else if (status == Z_BUF_ERROR && inflater->avail_in == 0 && consumed == size) {
            *error = u"truncated gzip file";
            return false;
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            error->Format(u"damaged gzip data in member %d (%s)", int32_t(members + 1),
                          BXString::FromUtf8(inflater->msg != nullptr ? inflater->msg : "").GetString());
            return false;
        }
    }
}
