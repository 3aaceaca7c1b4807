// Copies one file's bytes and times to a target that is created or replaced
// with normal attributes, so a read-only source gives a writable copy without
// a second pass over the target. A target in use is left as it was.
#pragma once

#include "BXString.h"

#include <cstdint>
#include <vector>

class BXFileCopy {
public:
    static constexpr uint32_t kBufferBytes = 256 * 1024;

    // 0 on success, else the Windows error code; a target begun and not
    // finished is deleted. Reuses its buffer between calls; one thread at a time.
    uint32_t Copy(const BXString& source, const BXString& target);

private:
    std::vector<char> m_buffer;
};
