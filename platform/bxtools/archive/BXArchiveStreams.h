// The two ends an archive reader works between: a source read at any offset
// and a sink that takes the expanded bytes in order. Portable; the Windows
// file ends live in win/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class BXArchiveSource {
public:
    virtual ~BXArchiveSource() = default;
    virtual uint64_t GetSize() = 0;
    // Reads exactly count bytes at offset; false when they are not all there.
    virtual bool ReadAt(uint64_t offset, void* buffer, size_t count) = 0;
};

class BXArchiveSink {
public:
    virtual ~BXArchiveSink() = default;
    // False stops the expansion: the sink could not keep the bytes.
    virtual bool Write(const void* data, size_t count) = 0;
};

// A source over bytes the caller keeps alive.
class BXMemoryArchiveSource final : public BXArchiveSource {
public:
    BXMemoryArchiveSource(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}
    uint64_t GetSize() override { return m_size; }
    bool ReadAt(uint64_t offset, void* buffer, size_t count) override
    {
        if (offset > m_size || count > m_size - offset)
            return false;
        if (count != 0)
            std::memcpy(buffer, m_data + offset, count);
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};
