// Records a remote-control plug-in library in the product's settings after
// opening it with the host function table its interface expects. The library
// is loaded for the call only. UI thread only.
#pragma once

#include "BXString.h"

#include <cstdint>

class CInstallGirderPlugin {
public:
    CInstallGirderPlugin() = default;
    virtual ~CInstallGirderPlugin() = default;

    // True when path is a plug-in of the supported interface and was recorded
    // under "Plugins\RemoteControl\" + the name it reports.
    bool Install(const BXString& path);

    // Where the host's event function posts "RC Command Code" (HWND); null:
    // events are dropped.
    static void SetEventWindow(void* window);
    // The registered message number of "RC Command Code".
    static uint32_t EventMessage();

    static constexpr const BXChar* kProjectAddress = u"https://remote-control.example.org/";
};
