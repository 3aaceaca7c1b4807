// The program-files step of the install run: clean-up, settings, core
// libraries and the installation record, system files and fonts, the program
// files, in-process registration of the collected components, the registry
// settings and the uninstall entry, in that order. Only a cancel of the core
// libraries stops it, before any record is written. UI thread only.
#pragma once

#include "BXStringArray.h"
#include "CFilePlacer.h"
#include "CInstallOptions.h"
#include "IInstallRunHost.h"

#include <memory>

class BXInProcessRegistrar;
class CSystemFilePasses;

struct CFileInstallerInputs {
    BXString packageFolder; // holds "Vantune", trailing backslash
    BXString destination;   // trailing backslash
    BXString programFile;   // the product's main program file name
    BXString productName;   // name form 0
};

class FileInstaller {
public:
    FileInstaller(IInstallRunHost& host, const CInstallOptions& options, const CFileInstallerInputs& inputs);
    virtual ~FileInstaller();

    // False when the user cancelled the core libraries: the wizard is to be cancelled.
    bool Run();

    // The registrable components placed from "Vantune", in placing order.
    const BXStringArray& GetRegisterFiles() const { return m_registerFiles; }
    // The server edition's program file names the server.
    bool IsServerEdition() const;

    // "in_" at the start of the file name, in any case.
    static bool IsInputPluginFile(const BXString& path);
    // A "Server" folder anywhere on the path.
    static bool IsInServerFolder(const BXString& path);

protected:
    // The machine's work; tests replace the parts that reach beyond their folders.
    virtual bool PlaceCoreLibraries();
    virtual std::unique_ptr<CSystemFilePasses> MakeSystemFilePasses(CFilePlacer& placer);
    virtual bool StopServer(const BXString& program);
    virtual bool RegisterComponent(const BXString& path);
    virtual bool InstallInputPlugin(const BXString& path);
    // Creates the registrar with its pass and notification, and releases it.
    virtual void CreateRegistrySettings();

    IInstallRunHost& m_host;
    const CInstallOptions& m_options;
    CFileInstallerInputs m_inputs;

private:
    void SubStep(const BXString& status);
    void StopAndRemoveServer();
    void PlaceProgramFiles(CFilePlacer& placer);
    void RegisterCollectedFiles();

    BXStringArray m_registerFiles;
    // Set while the collected components are registered.
    BXInProcessRegistrar* m_registrar = nullptr;
};
