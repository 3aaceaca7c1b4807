// Connects foundation's reads of addresses (GetFileSize64, ReadTextFile) to
// the download layer and names the reader library. Called once at start-up,
// before other threads run.
#pragma once

#include "BXString.h"

#include <cstdint>

void InstallDownloadHooks(const BXString& readerLibraryPath);

// Size of the resource at address from a HEAD request through the generic
// reader; -1 when it is unknown or no reader can be made.
int64_t RemoteSize(const BXString& address);
