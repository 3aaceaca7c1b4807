// The way from foundation's file reads to the download layer: for a path that
// is an address (it contains "://") the remote size and the whole-file read go
// through hooks that the installer's start-up installs. Without them an
// address has no size (-1) and cannot be read. Install before other threads run.
#pragma once

#include "BXString.h"

#include <cstdint>
#include <vector>

struct BXRemoteFileHooks {
    // Size in bytes of the resource at address, -1 when unknown.
    int64_t (*remoteSize)(const BXString& address) = nullptr;
    // The whole resource at address; false when it could not be read.
    bool (*readAll)(const BXString& address, std::vector<uint8_t>& bytes) = nullptr;
};

// Replaces the hooks (pass {} to remove them).
void BXSetRemoteFileHooks(const BXRemoteFileHooks& hooks);
const BXRemoteFileHooks& BXGetRemoteFileHooks();

// Whether the text is an address rather than a file path.
bool BXIsAddress(const BXString& path);
