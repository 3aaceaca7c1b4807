// The system files and fonts of the program-files step: copied once, or, when
// the process can switch file-system redirection, twice (first with it off,
// so a 32-bit installer also reaches the 64-bit system folder). The folders
// are looked up before anything is switched; while redirection is off every
// pump runs with it back on. Redirection is on again afterwards.
#pragma once

#include "CFilePlacer.h"
#include "IInstallRunHost.h"

class CSystemFilePasses {
public:
    // switchAvailable: whether the system offers the redirection switch.
    CSystemFilePasses(IInstallRunHost& host, CFilePlacer& placer, const BXString& packageFolder, bool switchAvailable);
    // Whether the redirection switch exists in this process's kernel.
    static bool IsSwitchAvailable();
    // Returns the number of passes run.
    int32_t Run();

protected:
    // The folders as the passes see them; tests give their own.
    virtual BXString SystemFolder();
    virtual BXString FontsFolder();

public:
    virtual ~CSystemFilePasses() = default;

private:
    IInstallRunHost& m_host;
    CFilePlacer& m_placer;
    BXString m_package;
    bool m_switchAvailable;
};
