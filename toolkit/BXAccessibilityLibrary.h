// The system's accessibility library, loaded by full path at its first use
// rather than with the program: only an accessibility client's question needs
// it. Any thread. A library that cannot be loaded is logged once; its calls
// then fail (0, E_NOTIMPL) and windows answer no accessible object.
#pragma once

#include "BXLibrary.h"
#include "BXString.h"
#include "BXWindows.h"

#include <oleacc.h>

#include <mutex>

class BXAccessibilityLibrary {
public:
    explicit BXAccessibilityLibrary(const BXString& path);
    BXAccessibilityLibrary(const BXAccessibilityLibrary&) = delete;
    BXAccessibilityLibrary& operator=(const BXAccessibilityLibrary&) = delete;

    // oleacc.dll of the system folder; never destroyed.
    static BXAccessibilityLibrary& System();

    LRESULT LresultFromObject(REFIID interfaceId, WPARAM wParam, IUnknown* object);
    HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID interfaceId, void** object);
    HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID interfaceId, void** object);

private:
    using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

    // Loads once; later calls see the outcome of the first.
    bool Load();

    BXString m_path;
    std::once_flag m_loadOnce;
    BXLibrary m_library;
    LresultFromObjectFn m_lresultFromObject = nullptr;
    CreateStdAccessibleObjectFn m_createStdAccessibleObject = nullptr;
    AccessibleObjectFromWindowFn m_accessibleObjectFromWindow = nullptr;
};
