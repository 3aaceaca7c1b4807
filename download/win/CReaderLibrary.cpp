/*
 * Keeps one process-wide record of the reader library under a mutex. SetPath names the module; the
 * first reader request loads it and looks up both creation entries, and later requests reuse them.
 * Changing the path retires the loaded module and clears the entries, so the next request loads
 * from the new path.
 */
#include "CReaderLibrary.h"

#include "BXLibrary.h"
#include "BXLog.h"

#include <mutex>
#include <vector>

namespace {

struct ReaderLibraryState {
    std::mutex lock;
    BXString path;
    BXLibrary library;
    // Modules of an earlier path stay loaded: readers made from them may still live.
    std::vector<BXLibrary> retired;
    bool tried = false;
    BXCreateReaderFunction createInternet = nullptr;
    BXCreateReaderFunction createGeneric = nullptr;
};

ReaderLibraryState& State()
{
    // Allocated once and never freed, so the loaded modules stay loaded through process exit.
    static ReaderLibraryState* state = new ReaderLibraryState;
    return *state;
}

BXCreateReaderFunction Entry(bool internet)
{
    ReaderLibraryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.tried) {
        // Set before loading, so a failed load is not retried until SetPath names another path.
        state.tried = true;
        if (BXLoadLibrary(state.library, state.path, LOAD_WITH_ALTERED_SEARCH_PATH | kBXLoadLibraryTraceFailure)) {
            state.createInternet = reinterpret_cast<BXCreateReaderFunction>(reinterpret_cast<void*>(
                BXGetProcedure(state.library, BXString::FromUtf8(kBXCreateInternetReaderEntry))));
            state.createGeneric = reinterpret_cast<BXCreateReaderFunction>(reinterpret_cast<void*>(
                BXGetProcedure(state.library, BXString::FromUtf8(kBXCreateGenericReaderEntry))));
        }
        BXLog(BXLogId::ReaderLibrary, state.path, state.library.IsLoaded() ? u"loaded" : u"not loaded",
              state.createInternet != nullptr ? u"found" : u"missing",
              state.createGeneric != nullptr ? u"found" : u"missing");
    }
    return internet ? state.createInternet : state.createGeneric;
}

} // namespace

void CReaderLibrary::SetPath(const BXString& path)
{
    ReaderLibraryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Setting the same path again keeps the loaded module and its entries.
    if (!(state.path == path)) {
        state.path = path;
        if (state.library.IsLoaded()) {
            state.retired.push_back(std::move(state.library));
        }
        state.tried = false;
        state.createInternet = nullptr;
        state.createGeneric = nullptr;
    }
}

BXString CReaderLibrary::GetPath()
{
    ReaderLibraryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.path;
}

BXReaderPtr CReaderLibrary::CreateInternetReader(const BXString& address)
{
    BXCreateReaderFunction create = Entry(true);
    // A missing entry gives a null pointer. Otherwise the reader is owned by the returned pointer,
    // whose deleter calls Destroy.
    return BXReaderPtr(create != nullptr ? create(address.GetString()) : nullptr);
}

BXReaderPtr CReaderLibrary::CreateGenericReader(const BXString& address)
{
    BXCreateReaderFunction create = Entry(false);
    return BXReaderPtr(create != nullptr ? create(address.GetString()) : nullptr);
}
