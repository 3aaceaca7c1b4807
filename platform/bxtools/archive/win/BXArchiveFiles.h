// The Windows file ends of the archive readers: a source over a file opened
// for reading, a sink that writes a new file, and folder creation.
#pragma once

#include "BXArchiveStreams.h"
#include "BXFileHandle.h"

class BXFileArchiveSource final : public BXArchiveSource {
public:
    // False (error code in lastError) when the file cannot be opened.
    bool Open(const BXString& path, uint32_t* lastError);
    uint64_t GetSize() override { return m_size; }
    bool ReadAt(uint64_t offset, void* buffer, size_t count) override;

private:
    BXFileHandle m_file;
    uint64_t m_size = 0;
};

class BXFileArchiveSink final : public BXArchiveSink {
public:
    // Creates or replaces the file; false (error code in lastError) when it cannot.
    bool Create(const BXString& path, uint32_t* lastError);
    bool Write(const void* data, size_t count) override;
    void Close() { m_file.Close(); }

private:
    BXFileHandle m_file;
};

// Creates the folder and any missing parents; true when it exists afterwards.
bool BXEnsureArchiveFolder(const BXString& path);
