// Records a player plug-in library in the product's settings so the product
// loads it at its next start: the product's own input sources, foreign input
// and DSP plug-ins and audio effects, recognised by their exports. The
// library is loaded for the call only. UI thread only.
#pragma once

#include "BXLibrary.h"
#include "BXStringArray.h"

class CInstallWAPlugin {
public:
    // name empty: the name the plug-in reports. uninstallEntries, when given,
    // receives "K" + the path of every key created under Plugins\Input or
    // Plugins\DSP and is written under "Plugins\Uninstall\" + name.
    CInstallWAPlugin(const BXString& name, BXStringArray* uninstallEntries);
    virtual ~CInstallWAPlugin() = default;

    // True when the library was recorded (also for a refused visualisation).
    // silent: no message boxes. A library that faults in a call is abandoned
    // at once, not recorded (false) and never unloaded.
    bool Install(const BXString& path, bool silent);

    // The effect acceptance alone (loads path itself, with its folder current).
    static bool EffectCheck(const BXString& path);

    const BXString& GetName() const { return m_name; }

private:
    static bool CheckEffect(const BXString& path, bool& faulted);
    bool InstallInputSource(const BXLibrary& library, const BXString& path, bool silent);
    bool InstallInputModule(const BXLibrary& library, const BXString& path);
    bool InstallDsp(const BXLibrary& library, const BXString& path);
    bool WriteInputEntries(const BXString& extensions, const BXString& description, const BXString& typeDescription,
                           const BXString& path);
    bool WriteDspEntry(const BXString& description, const BXString& path);
    void Inform(bool silent, const BXString& text);
    BXStringArray& Entries() { return m_entries != nullptr ? *m_entries : m_localEntries; }

    BXString m_name;
    BXStringArray* m_entries;
    BXStringArray m_localEntries;
    bool m_faulted = false;
};

// Delivers the "reload your plug-ins" message to a running product's main
// window ("VTFrame"), when there is one.
void NotifyProductOfPlugins();
