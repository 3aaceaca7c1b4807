// The work behind the install run's steps, as the step chain calls it: the
// machine's real installation, or a test's record. UI thread only.
#pragma once

#include <cstdint>

class IInstallRunWork {
public:
    // The dependency step; false when the run must stop (a required
    // dependency failed or the user cancelled a download).
    virtual bool InstallDependencies() = 0;
    // The program-files step; false when the user cancelled the core libraries.
    virtual bool InstallProgramFiles() = 0;
    // Plug-ins, shell integration, driver and service; never stops the run.
    virtual void InstallPlugins() = 0;
    // File versions of the program file (64-bit, 0 when unreadable): in the
    // registered installation, and in the package.
    virtual uint64_t InstalledProgramVersion() = 0;
    virtual uint64_t PackageProgramVersion() = 0;

protected:
    ~IInstallRunWork() = default;
};
