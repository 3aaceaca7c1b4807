// The product's reader library BXReader.dll, loaded by full path on first
// use and kept for the life of the process. The path is set once at start-up;
// creating a reader is safe from any thread.
#pragma once

#include "BXString.h"
#include "IBXReader.h"

#include <memory>

struct BXReaderDestroy {
    void operator()(IBXReader* reader) const
    {
        if (reader != nullptr)
            reader->Destroy();
    }
};
using BXReaderPtr = std::unique_ptr<IBXReader, BXReaderDestroy>;

class CReaderLibrary {
public:
    static void SetPath(const BXString& path);
    static BXString GetPath();
    // Null when the library, its export or the address does not serve.
    static BXReaderPtr CreateInternetReader(const BXString& address);
    static BXReaderPtr CreateGenericReader(const BXString& address);
};
