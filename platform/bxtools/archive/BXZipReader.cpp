/*
 * Parses a zip archive through a BXArchiveSource. Open reads the file's tail, finds the
 * end-of-central-directory record and refuses ZIP64 and multi-part archives. It then hands the
 * directory's location to ReadEntries, which walks the records and keeps one Entry each, refusing
 * encrypted, ZIP64 and unsupported-method entries. Expand later uses an Entry to find its local
 * header and data, streams stored bytes or raw-deflate output to the sink in 64 KiB chunks, and
 * checks the byte count and CRC-32. Each Open clears the entries first.
 */
#include "BXZipReader.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Signatures and fixed record sizes from the zip format. Each size covers only the part of a
// record before its variable-length fields.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kDirectorySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kDirectoryRecordSize = 46;
constexpr size_t kLocalHeaderSize = 30;
// The end record's comment length is a 16-bit field, which bounds how far before the file's end
// the record can start.
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagStrongEncryption = 0x0040;
constexpr uint16_t kFlagUtf8 = 0x0800;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint16_t kMethodAes = 99;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr size_t kChunk = 64 * 1024;

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Code page 437 characters for bytes 0x80 to 0xFF, indexed by the byte minus 0x80.
const char16_t kCodePage437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Ends the inflate state on every path out.
class Inflater {
public:
    // Negative window bits select raw deflate with no zlib header or trailer. m_ok records whether
    // inflateEnd is owed.
    Inflater() { m_ok = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool IsReady() const { return m_ok; }
    z_stream* operator->() { return &m_stream; }
    z_stream* Get() { return &m_stream; }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

void SetError(BXString* error, const BXChar* format, const BXString& name)
{
    if (error != nullptr)
        error->Format(format, name.GetString());
}

} // namespace

// Each byte gives exactly one UTF-16 unit, so the buffer is sized to count. Bytes below 0x80 pass
// through unchanged.
BXString BXZipReader::DecodeCodePage437(const uint8_t* bytes, size_t count)
{
    BXString text;
    BXChar* out = text.GetBuffer(int32_t(count));
    for (size_t i = 0; i < count; ++i)
        out[i] = bytes[i] < 0x80 ? BXChar(bytes[i]) : BXChar(kCodePage437High[bytes[i] - 0x80]);
    text.ReleaseBuffer(int32_t(count));
    return text;
}

bool BXZipReader::Open(BXString* error)
{
    m_entries.clear();
    const uint64_t size = m_source.GetSize();
    if (size < kEndSize) {
        *error = u"not a zip archive (too short)";
        return false;
    }
    // Example: a 100000-byte file gives tailSize 65557 and tailStart 34443, while a 1000-byte file
    // is read whole.
    const size_t tailSize = size_t(std::min<uint64_t>(size, kEndSize + kMaxCommentSize));
    const uint64_t tailStart = size - tailSize;
    std::vector<uint8_t> tail(tailSize);
    if (!m_source.ReadAt(tailStart, tail.data(), tailSize)) {
        *error = u"cannot read the archive";
        return false;
    }
    // The last end record whose comment fits in what follows it.
    size_t end = tailSize;
    // Scans backwards from tailSize - 22, the last offset where a whole record fits. It takes the
    // first match whose comment length (offset 20) keeps the record and comment inside the file.
    for (size_t pos = tailSize - kEndSize + 1; pos-- > 0;) {
        if (Read32(&tail[pos]) == kEndSignature && pos + kEndSize + Read16(&tail[pos + 20]) <= tailSize) {
            end = pos;
            break;
        }
    }
    if (end == tailSize) {
        *error = u"not a zip archive (no end of central directory)";
        return false;
    }
    const uint8_t* record = &tail[end];
    const uint64_t endOffset = tailStart + end;
    const uint16_t disk = Read16(record + 4);
    const uint16_t directoryDisk = Read16(record + 6);
    const uint16_t diskEntries = Read16(record + 8);
    const uint16_t totalEntries = Read16(record + 10);
    const uint32_t directorySize = Read32(record + 12);
    const uint32_t directoryOffset = Read32(record + 16);
    // A ZIP64 locator is 20 bytes placed right before the end record. The locator, or any of these
    // fields at its maximum value, means the real values are kept elsewhere.
    const bool hasZip64Locator = end >= 20 && Read32(&tail[end - 20]) == kZip64LocatorSignature;
    if (hasZip64Locator || totalEntries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        *error = u"ZIP64 archives are not supported";
        return false;
    }
    // Only a single-part archive has both disk numbers zero and this disk's entry count equal to
    // the total.
    if (disk != 0 || directoryDisk != 0 || diskEntries != totalEntries) {
        *error = u"multi-part archives are not supported";
        return false;
    }
    // Summed in 64 bits so two 32-bit fields cannot wrap. The directory must end at or before the
    // end record.
    if (uint64_t(directoryOffset) + directorySize > endOffset) {
        *error = u"damaged archive (central directory out of bounds)";
        return false;
    }
    return ReadEntries(directoryOffset, directorySize, totalEntries, error);
}

bool BXZipReader::ReadEntries(uint64_t offset, uint32_t size, uint32_t count, BXString* error)
{
    std::vector<uint8_t> directory(size);
    if (!m_source.ReadAt(offset, directory.data(), size)) {
        *error = u"cannot read the central directory";
        return false;
    }
    size_t pos = 0;
    m_entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // pos never exceeds size, because each step adds only lengths already checked against what
        // remains, so size - pos cannot wrap.
        if (size - pos < kDirectoryRecordSize || Read32(&directory[pos]) != kDirectorySignature) {
            *error = u"damaged archive (central directory record)";
            return false;
        }
        const uint8_t* p = &directory[pos];
        // Offsets follow the central directory record: 28, 30 and 32 hold the lengths of the name,
        // extra and comment fields that follow the fixed 46 bytes.
        const size_t nameSize = Read16(p + 28);
        const size_t extraSize = Read16(p + 30);
        const size_t commentSize = Read16(p + 32);
        if (size - pos - kDirectoryRecordSize < nameSize + extraSize + commentSize) {
            *error = u"damaged archive (central directory record)";
            return false;
        }
        Entry entry;
        entry.flags = Read16(p + 8);
        entry.method = Read16(p + 10);
        entry.crc = Read32(p + 16);
        entry.compressedSize = Read32(p + 20);
        entry.size = Read32(p + 24);
        entry.localHeaderOffset = Read32(p + 42);
        const uint8_t* name = p + kDirectoryRecordSize;
        if (std::find(name, name + nameSize, uint8_t(0)) != name + nameSize) {
            *error = u"damaged archive (entry name)";
            return false;
        }
        entry.name = (entry.flags & kFlagUtf8) != 0
                         ? BXString::FromUtf8(reinterpret_cast<const char*>(name), int32_t(nameSize))
                         : DecodeCodePage437(name, nameSize);
        // ZIP64 is marked by any 32-bit field at its maximum, by the 16-bit disk-start field
        // (offset 34) at 0xFFFF, or by an extra field with ID 1.
        bool zip64 = entry.compressedSize == 0xFFFFFFFF || entry.size == 0xFFFFFFFF ||
                     entry.localHeaderOffset == 0xFFFFFFFF || Read16(p + 34) == 0xFFFF;
        const uint8_t* extra = name + nameSize;
        // Each extra field is a 2-byte ID and a 2-byte length followed by its data. The walk stops
        // when fewer than 4 bytes are left for a header.
        for (size_t at = 0; at + 4 <= extraSize;) {
            if (Read16(extra + at) == kZip64ExtraId)
                zip64 = true;
            at += 4 + Read16(extra + at + 2);
        }
        if (zip64) {
            SetError(error, u"entry %s: ZIP64 entries are not supported", entry.name);
            return false;
        }
        // Checked before the method, so method 99 gets the encryption message rather than the
        // method one.
        if ((entry.flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0 || entry.method == kMethodAes) {
            SetError(error, u"entry %s: encrypted entries are not supported", entry.name);
            return false;
        }
        if (entry.method != kMethodStored && entry.method != kMethodDeflate) {
            if (error != nullptr)
                error->Format(u"entry %s: compression method %d is not supported", entry.name.GetString(),
                              int32_t(entry.method));
            return false;
        }
        // Expand copies stored data as is and counts the copied bytes as the written size, so the
        // two sizes must agree here.
        if (entry.method == kMethodStored && entry.compressedSize != entry.size) {
            SetError(error, u"entry %s: damaged (stored sizes differ)", entry.name);
            return false;
        }
        m_entries.push_back(std::move(entry));
        pos += kDirectoryRecordSize + nameSize + extraSize + commentSize;
    }
    return true;
}

bool BXZipReader::Expand(const Entry& entry, BXArchiveSink& sink, BXString* error)
{
    uint8_t header[kLocalHeaderSize];
    // The directory gives only the header's offset, so the signature is checked here, and the
    // header's own flags are checked again for encryption.
    if (!m_source.ReadAt(entry.localHeaderOffset, header, sizeof(header)) || Read32(header) != kLocalSignature) {
        SetError(error, u"entry %s: damaged (no local header)", entry.name);
        return false;
    }
    if ((Read16(header + 6) & (kFlagEncrypted | kFlagStrongEncryption)) != 0) {
        SetError(error, u"entry %s: encrypted entries are not supported", entry.name);
        return false;
    }
    // The local name and extra lengths (offsets 26 and 28) may differ from the directory's.
    // Example: a header at 0 with a 5-byte name and no extra puts the data at 35.
    const uint64_t dataOffset =
        uint64_t(entry.localHeaderOffset) + kLocalHeaderSize + Read16(header + 26) + Read16(header + 28);
    if (dataOffset + entry.compressedSize > m_source.GetSize()) {
        SetError(error, u"entry %s: truncated", entry.name);
        return false;
    }

    // The buffer holds at most one chunk and at least one byte, so an empty entry still gets a
    // usable buffer.
    std::vector<uint8_t> input(std::min<size_t>(kChunk, std::max<size_t>(entry.compressedSize, 1)));
    uLong crc = crc32(0, nullptr, 0);
    uint64_t written = 0;
    uint64_t consumed = 0;
    if (entry.method == kMethodStored) {
        while (consumed < entry.compressedSize) {
            const size_t count = size_t(std::min<uint64_t>(input.size(), entry.compressedSize - consumed));
            if (!m_source.ReadAt(dataOffset + consumed, input.data(), count)) {
                SetError(error, u"entry %s: truncated", entry.name);
                return false;
            }
            if (!sink.Write(input.data(), count)) {
                SetError(error, u"entry %s: cannot write", entry.name);
                return false;
            }
            crc = crc32(crc, input.data(), uInt(count));
            consumed += count;
        }
        written = consumed;
    } else {
        Inflater inflater;
        if (!inflater.IsReady()) {
            SetError(error, u"entry %s: out of memory", entry.name);
            return false;
        }
        std::vector<uint8_t> output(kChunk);
        int status = Z_OK;
        // New input is read only once the previous piece is used up and while compressed bytes
        // remain. The loop ends when inflate reports the stream's end.
        while (status != Z_STREAM_END) {
            if (inflater->avail_in == 0 && consumed < entry.compressedSize) {
                const size_t count = size_t(std::min<uint64_t>(input.size(), entry.compressedSize - consumed));
                if (!m_source.ReadAt(dataOffset + consumed, input.data(), count)) {
                    SetError(error, u"entry %s: truncated", entry.name);
                    return false;
                }
                consumed += count;
                inflater->next_in = input.data();
                inflater->avail_in = uInt(count);
            }
            inflater->next_out = output.data();
            inflater->avail_out = uInt(output.size());
            status = inflate(inflater.Get(), Z_NO_FLUSH);
            const size_t produced = output.size() - inflater->avail_out;
            if (status != Z_OK && status != Z_STREAM_END) {
                // Z_BUF_ERROR after all compressed bytes were handed over means inflate needs
                // input the entry lacks, so the data was cut short. Any other error means damage.
                if (status == Z_BUF_ERROR && consumed == entry.compressedSize)
                    SetError(error, u"entry %s: truncated compressed data", entry.name);
                else
                    SetError(error, u"entry %s: damaged compressed data", entry.name);
                return false;
            }
            written += produced;
            // Checked before writing, so a chunk that would exceed the recorded size never reaches
            // the sink.
            if (written > entry.size) {
                SetError(error, u"entry %s: larger than its recorded size", entry.name);
                return false;
            }
            if (produced != 0) {
                if (!sink.Write(output.data(), produced)) {
                    SetError(error, u"entry %s: cannot write", entry.name);
                    return false;
                }
                crc = crc32(crc, output.data(), uInt(produced));
            }
        }
    }
    // Catches output shorter than recorded; for example, a record of 500 bytes for 29 bytes of
    // data fails here.
    if (written != entry.size) {
        SetError(error, u"entry %s: size does not match its record", entry.name);
        return false;
    }
    // Compared only after every byte has gone to the sink, so the sink holds the data even when
    // this check fails.
    if (uint32_t(crc) != entry.crc) {
        SetError(error, u"entry %s: CRC mismatch", entry.name);
        return false;
    }
    return true;
}
