// One imaging factory shared by every decode of a process: created at the
// first Get from whichever thread comes first (the others wait for it), then
// handed out as is. The factory is free-threaded; its library stays loaded for
// the process's life, so no apartment's end can unload it under a holder.
#pragma once

#include "BXComPtr.h"

#include <mutex>

struct IWICImagingFactory;

class BXToolsImagingFactory {
public:
    // Makes a factory with a reference the caller owns; null on failure.
    using Creator = IWICImagingFactory* (*)();

    explicit BXToolsImagingFactory(Creator create = &CreateSystemFactory);
    BXToolsImagingFactory(const BXToolsImagingFactory&) = delete;
    BXToolsImagingFactory& operator=(const BXToolsImagingFactory&) = delete;

    // The factory, or null when it could not be created; a failed creation is
    // tried again at the next call.
    IWICImagingFactory* Get();

    // The process's own, never destroyed.
    static BXToolsImagingFactory& Shared();
    // Creates the system's factory with COM initialised on the calling thread
    // for the call, and pins the library that implements it.
    static IWICImagingFactory* CreateSystemFactory();

private:
    Creator m_create;
    std::mutex m_lock;
    BXComPtr<IWICImagingFactory> m_factory;
};
