// Loads libraries on a thread of its own while the caller goes on, so a later
// use on the caller's thread finds them mapped and initialised. Loading is all
// it does: whatever the libraries are for still happens where it belongs.
// The libraries stay loaded until Finish (or the destructor), which waits for
// the thread; anyone else who loaded them keeps them.
#pragma once

#include "BXLibrary.h"
#include "BXStringArray.h"

#include <thread>
#include <vector>

class BXLibraryPreload {
public:
    // paths: full paths; one that does not load is skipped.
    explicit BXLibraryPreload(const BXStringArray& paths);
    ~BXLibraryPreload();
    BXLibraryPreload(const BXLibraryPreload&) = delete;
    BXLibraryPreload& operator=(const BXLibraryPreload&) = delete;

    // Waits for the loading thread, then frees what it loaded. Idempotent.
    void Finish();
    // How many of the paths loaded; valid after Finish waited.
    int32_t GetLoadedCount() const { return m_loadedCount; }

private:
    std::vector<BXLibrary> m_libraries;
    std::thread m_thread;
    int32_t m_loadedCount = 0;
};
