// What a file loader tells its caller while it works: the kind of resource
// once, then progress texts. Called on the loading thread, between reads.
#pragma once

#include "BXString.h"

#include <cstdint>

class IFileLoaderProgressCallback {
public:
    // kind is "Internet resource" or "Local resource".
    virtual void OnFileLoaderStart(const BXString& kind, const BXString& source) = 0;
    // text reads like "Downloading 'setup.exe'  (1.5 KB of 3.0 KB)"; total is -1 when not known.
    virtual void OnFileLoaderProgress(const BXString& text, int64_t done, int64_t total) = 0;

protected:
    ~IFileLoaderProgressCallback() = default;
};
