/*
 * Loads the accessibility library from a fixed path on the first call to any of its three entry
 * points, and forwards each call to the procedure found there. Load runs the loading through
 * std::call_once, so concurrent first calls wait for one attempt and every later call sees its
 * outcome. A library that does not load, or a procedure that is absent, turns the call into its
 * failure value: 0 or E_NOTIMPL. The two calls with an out pointer clear that pointer first.
 */
#include "BXAccessibilityLibrary.h"

#include "BXKnownFolders.h"

namespace {

BXString SystemLibraryPath(const BXChar* name)
{
    // No folder, no path: a bare name would be searched for.
    BXString path = GetSystemFolder();
    if (!path.IsEmpty())
        path.AppendPath(name);
    return path;
}

// Casts through void* to turn the untyped procedure address into the typed function pointer; each
// caller checks the stored pointer for null before calling it.
template <typename Function> Function Procedure(const BXLibrary& library, const BXChar* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(BXGetProcedure(library, BXString(name))));
}

} // namespace

BXAccessibilityLibrary::BXAccessibilityLibrary(const BXString& path) : m_path(path) {}

BXAccessibilityLibrary& BXAccessibilityLibrary::System()
{
    // Deliberately leaked: objects handed to clients may outlive static destruction.
    static BXAccessibilityLibrary* const system = new BXAccessibilityLibrary(SystemLibraryPath(u"oleacc.dll"));
    return *system;
}

bool BXAccessibilityLibrary::Load()
{
    std::call_once(m_loadOnce, [this] {
        // On failure the three pointers stay null and the once flag still counts as done, because
        // the lambda returned normally, so the load is never tried again.
        if (!BXLoadLibrary(m_library, m_path, kBXLoadLibraryTraceFailure))
            return;
        m_lresultFromObject = Procedure<LresultFromObjectFn>(m_library, u"LresultFromObject");
        m_createStdAccessibleObject = Procedure<CreateStdAccessibleObjectFn>(m_library, u"CreateStdAccessibleObject");
        m_accessibleObjectFromWindow =
            Procedure<AccessibleObjectFromWindowFn>(m_library, u"AccessibleObjectFromWindow");
    });
    // Reports only whether the library loaded; each entry point also checks its own procedure
    // pointer, since a loaded library may lack one.
    return m_library.IsLoaded();
}

LRESULT BXAccessibilityLibrary::LresultFromObject(REFIID interfaceId, WPARAM wParam, IUnknown* object)
{
    if (!Load() || m_lresultFromObject == nullptr)
        return 0;
    return m_lresultFromObject(interfaceId, wParam, object);
}

HRESULT BXAccessibilityLibrary::CreateStdAccessibleObject(HWND window, LONG objectId, REFIID interfaceId, void** object)
{
    // Cleared before loading, so every failure path leaves the caller's pointer null rather than
    // stale.
    if (object != nullptr)
        *object = nullptr;
    if (!Load() || m_createStdAccessibleObject == nullptr)
        return E_NOTIMPL;
    return m_createStdAccessibleObject(window, objectId, interfaceId, object);
}

HRESULT BXAccessibilityLibrary::AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID interfaceId,
                                                           void** object)
{
    if (object != nullptr)
        *object = nullptr;
    if (!Load() || m_accessibleObjectFromWindow == nullptr)
        return E_NOTIMPL;
    return m_accessibleObjectFromWindow(window, objectId, interfaceId, object);
}
