// Reads a zip archive's central directory and expands its entries one at a
// time into a sink, checking each entry's size and CRC. Refuses what it does
// not read: encrypted entries, ZIP64, multi-part archives, methods other than
// stored and deflate. Portable (zlib only); one thread at a time.
#pragma once

#include "BXArchiveStreams.h"
#include "BXString.h"

#include <vector>

class BXZipReader {
public:
    struct Entry {
        BXString name; // UTF-8 when the entry says so, else code page 437
        uint16_t flags = 0;
        uint16_t method = 0;
        uint32_t crc = 0;
        uint32_t compressedSize = 0;
        uint32_t size = 0;
        uint32_t localHeaderOffset = 0;
    };

    explicit BXZipReader(BXArchiveSource& source) : m_source(source) {}

    // Reads the directory; false, with the reason in error, when the archive
    // cannot be expanded as a whole.
    bool Open(BXString* error);
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // Expands one entry; false, with the reason in error, when it is damaged
    // or the sink refuses its bytes.
    bool Expand(const Entry& entry, BXArchiveSink& sink, BXString* error);

    // Entry names without the UTF-8 flag: the original PC code page.
    static BXString DecodeCodePage437(const uint8_t* bytes, size_t count);

private:
    bool ReadEntries(uint64_t offset, uint32_t size, uint32_t count, BXString* error);

    BXArchiveSource& m_source;
    std::vector<Entry> m_entries;
};
