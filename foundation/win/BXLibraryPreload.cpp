/*
 * Starts one thread per preload object, which loads private copies of the given paths into holders
 * kept in m_libraries. Finish joins that thread, records how many loaded, and frees them.
 */
#include "BXLibraryPreload.h"

BXLibraryPreload::BXLibraryPreload(const BXStringArray& paths)
{
    BXStringArray own;
    // Own copies of the text: the thread never shares a buffer with the caller.
    for (const BXString& path : paths)
        own.Add(BXString(path.GetString(), path.GetLength()));
    // The lambda captures this and appends to m_libraries, so nothing else may read that vector
    // until Finish has joined the thread.
    m_thread = std::thread([this, own = std::move(own)] {
        for (const BXString& path : own) {
            BXLibrary library;
            if (BXLoadLibrary(library, path, LOAD_WITH_ALTERED_SEARCH_PATH))
                m_libraries.push_back(std::move(library));
        }
    });
}

BXLibraryPreload::~BXLibraryPreload()
{
    Finish();
}

void BXLibraryPreload::Finish()
{
    if (m_thread.joinable()) {
        m_thread.join();
        // Counted only after the join, when the thread can no longer add; a later Finish finds no
        // joinable thread and keeps the count.
        m_loadedCount = int32_t(m_libraries.size());
    }
    // Clearing destroys each holder, which frees its module once.
    m_libraries.clear();
}
