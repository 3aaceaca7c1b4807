#include "BXToolsImagingFactory.h"

#include "BXWindows.h"

#include <wincodec.h>

BXToolsImagingFactory::BXToolsImagingFactory(Creator create) : m_create(create) {}

IWICImagingFactory* BXToolsImagingFactory::Get()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!m_factory)
        m_factory = BXComPtr<IWICImagingFactory>(m_create());
    return m_factory.Get();
}

BXToolsImagingFactory& BXToolsImagingFactory::Shared()
{
    // Deliberately leaked: at process exit the library behind it may already be gone.
    static BXToolsImagingFactory* const shared = new BXToolsImagingFactory();
    return *shared;
}

IWICImagingFactory* BXToolsImagingFactory::CreateSystemFactory()
{
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    const HRESULT created = ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_IWICImagingFactory, reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(created) && factory != nullptr) {
        // The last CoUninitialize of the process would otherwise free the library behind the shared object.
        HMODULE library = nullptr;
        const void* code = *reinterpret_cast<void* const*>(factory);
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                             static_cast<LPCWSTR>(code), &library);
    } else {
        factory = nullptr;
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return factory;
}
