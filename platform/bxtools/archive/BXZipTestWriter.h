// Test-only: builds small zip and gzip archives in memory, with switches that
// damage them the ways the readers must notice.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// One entry to write. Each override field holds a sentinel (0xFFFF or -1) when the true value
// should be used, so tests can record values that disagree with the data.
struct BXZipTestEntry {
    std::string name; // raw name bytes
    std::string data;
    bool deflate = false;
    uint16_t flags = 0;
    uint16_t method = 0xFFFF;    // overrides the method field when set
    int64_t crc = -1;            // overrides the recorded CRC when set
    int64_t size = -1;           // overrides the recorded size when set
    int64_t compressedSize = -1; // overrides the recorded compressed size when set
    // Goes only into the central directory; the local header always gets an empty extra field.
    std::string extra;           // extra field of the directory record
};

// Compresses in one Z_FINISH call into a buffer sized by deflateBound plus slack. Negative window
// bits give raw deflate, as zip stores it, and 16 + MAX_WBITS gives a gzip member with its header
// and trailer.
inline std::string BXDeflateRaw(const std::string& data, int windowBits = -MAX_WBITS)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(data.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string BXGzipMember(const std::string& data)
{
    return BXDeflateRaw(data, 16 + MAX_WBITS);
}

class BXZipTestWriter {
public:
    void Add(const BXZipTestEntry& entry) { m_entries.push_back(entry); }
    void Add(const std::string& name, const std::string& data, bool deflate = false)
    {
        BXZipTestEntry entry;
        entry.name = name;
        entry.data = data;
        entry.deflate = deflate;
        Add(entry);
    }

    std::string Build() const
    {
        std::string out;
        std::string directory;
        for (const BXZipTestEntry& entry : m_entries) {
            // The body is what gets stored, but the CRC and the default size are always taken from
            // the uncompressed data.
            const std::string body = entry.deflate ? BXDeflateRaw(entry.data) : entry.data;
            const uint32_t crc =
                entry.crc >= 0
                    ? uint32_t(entry.crc)
                    : uint32_t(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), uInt(entry.data.size())));
            const uint32_t size = entry.size >= 0 ? uint32_t(entry.size) : uint32_t(entry.data.size());
            const uint16_t method = entry.method != 0xFFFF ? entry.method : (entry.deflate ? 8 : 0);
            const uint32_t packed = entry.compressedSize >= 0 ? uint32_t(entry.compressedSize) : uint32_t(body.size());
            // The local header's offset is taken before the header is written, for use in the
            // directory record.
            const uint32_t offset = uint32_t(out.size());
            // Local header: version 20, flags, method, zero time and date, CRC, compressed and
            // plain sizes, name length and a zero extra length.
            Put32(out, 0x04034b50);
            Put16(out, 20);
            Put16(out, entry.flags);
            Put16(out, method);
            Put32(out, 0);
            Put32(out, crc);
            Put32(out, packed);
            Put32(out, size);
            Put16(out, uint16_t(entry.name.size()));
            Put16(out, 0);
            out += entry.name;
            out += body;

            // Directory record: the same fields plus the extra length, a zero comment length, disk
            // start and attributes, then the local header's offset.
            Put32(directory, 0x02014b50);
            Put16(directory, 20);
            Put16(directory, 20);
            Put16(directory, entry.flags);
            Put16(directory, method);
            Put32(directory, 0);
            Put32(directory, crc);
            Put32(directory, packed);
            Put32(directory, size);
            Put16(directory, uint16_t(entry.name.size()));
            Put16(directory, uint16_t(entry.extra.size()));
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put32(directory, 0);
            Put32(directory, offset);
            directory += entry.name;
            directory += entry.extra;
        }
        // The directory follows all entry data. The end record names disk 0 in both disk fields,
        // gives the entry count twice, and has an empty comment.
        const uint32_t directoryOffset = uint32_t(out.size());
        out += directory;
        Put32(out, 0x06054b50);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, uint16_t(m_entries.size()));
        Put16(out, uint16_t(m_entries.size()));
        Put32(out, uint32_t(directory.size()));
        Put32(out, directoryOffset);
        Put16(out, 0);
        return out;
    }

    // Little-endian, low byte first, matching how the reader reads fields.
    static void Put16(std::string& out, uint16_t value)
    {
        out += char(value & 0xFF);
        out += char(value >> 8);
    }
    static void Put32(std::string& out, uint32_t value)
    {
        Put16(out, uint16_t(value & 0xFFFF));
        Put16(out, uint16_t(value >> 16));
    }

private:
    std::vector<BXZipTestEntry> m_entries;
};
