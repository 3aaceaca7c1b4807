// The installer option record: the command-line options, the manifest's
// settings and (later) the wizard's choices. One process-wide instance,
// written during start-up on the main thread and read afterwards.
#pragma once

#include "BXStringArray.h"

struct CInstallOptions {
    bool Silent = false;
    bool Upgrade = false;
    bool AllowDowngrade = true;
    bool NoAssociations = false;
    bool NoDependencies = false;
    bool NoUpgrade = false;
    bool NoRun = false;
    bool NoDriver = false;
    BXString DistributorID;

    // Set by the manifest: the default support folder first.
    BXStringArray SupportFolders;
    BXString LibraryFolder;
    BXString BundledMediaFolder;

    // Wizard choices and the install run's results.
    bool Express = false;
    bool Portable = false;
    bool AutoInstallStarted = false;
    bool PreviousInstallFound = false;
    BXString Destination; // ends with a backslash
    BXString UninstallKeyName;
    // Uninstall entry names of the family's other versions, and their folders (each with one trailing
    // backslash, empty when the entry names none), in the same order.
    BXStringArray OtherVersions;
    BXStringArray OtherVersionFolders;
    // A file other than a font waits for the restart to be replaced.
    bool RestartRequired = false;
    // False when the shell extension had to wait for the restart.
    bool ShellExtensionPlaced = true;

    // Parses the joined command line; unknown text is ignored. Always true.
    bool Parse(const BXString& commandLine);
};

CInstallOptions& GetInstallOptions();
