/*
 * Expands gzip data from one file into another with zlib, reading and writing 64 KB at a time.
 * BXGzipExpandFile opens both files and Expand does the inflating. When expansion fails, the
 * target is closed and then deleted. Concatenated gzip members are expanded one after another into
 * the same output.
 */
#include "BXGzipExpand.h"

#include "BXFileChecks.h"
#include "BXFileHandle.h"

#include <zlib.h>

#include <vector>

namespace {

// Ends the zlib stream on every return from Expand, but only after inflateInit2 has succeeded.
struct InflateStream {
    z_stream stream{};
    bool open = false;
    ~InflateStream()
    {
        if (open)
            inflateEnd(&stream);
    }
};

bool Expand(BXFileHandle& input, BXFileHandle& output)
{
    InflateStream inflater;
    // 16 + window bits: gzip framing.
    if (inflateInit2(&inflater.stream, 16 + MAX_WBITS) != Z_OK) {
        return false;
    }
    inflater.open = true;
    std::vector<uint8_t> in(65536);
    std::vector<uint8_t> out(65536);
    bool memberOpen = false;
    bool anyMember = false;
    for (;;) {
        const int64_t count = input.Read(in.data(), uint32_t(in.size()));
        if (count < 0) {
            return false;
        }
        // End of input counts as success only if some data was inflated and the last member
        // reached its end, so an empty file or a truncated member fails.
        if (count == 0) {
            return anyMember && !memberOpen;
        }
        inflater.stream.next_in = in.data();
        inflater.stream.avail_in = uInt(count);
        while (inflater.stream.avail_in > 0) {
            inflater.stream.next_out = out.data();
            inflater.stream.avail_out = uInt(out.size());
            const int result = inflate(&inflater.stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END) {
                return false;
            }
            memberOpen = result != Z_STREAM_END;
            anyMember = true;
            const uint32_t produced = uint32_t(out.size() - inflater.stream.avail_out);
            if (produced > 0 && !output.Write(out.data(), produced)) {
                return false;
            }
            // A finished member resets the stream, so the bytes after it are read as the next
            // member's header.
            if (result == Z_STREAM_END && inflateReset(&inflater.stream) != Z_OK) {
                return false;
            }
        }
    }
}

} // namespace

bool BXGzipExpandFile(const BXString& source, const BXString& target)
{
    BXFileHandle input;
    BXFileHandle output;
    if (!input.Open(source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING) ||
        !output.Open(target, GENERIC_WRITE, 0, CREATE_ALWAYS)) {
        return false;
    }
    const bool expanded = Expand(input, output);
    // Closed before RemoveFile so the partial target can be deleted.
    output.Close();
    if (!expanded) {
        RemoveFile(target);
    }
    return expanded;
}
