// The install run's work on this machine: the dependency installer, the file
// installer and the plug-in step, and the program file's versions for the
// up-to-date test. Owned by the copy-and-install page; UI thread only.
#pragma once

#include "CDependencyDownloader.h"
#include "CInstallHelper.h"
#include "CInstallOptions.h"
#include "CPackageDownloader.h"
#include "FileInstaller.h"
#include "IInstallRunWork.h"

#include <memory>

class CInstallRunMachineWork : public IInstallRunWork {
public:
    // inputs.destination is taken from the option record when the program-files step starts.
    CInstallRunMachineWork(IInstallRunHost& host, CInstallOptions& options, const CFileInstallerInputs& inputs);

    bool InstallDependencies() override;
    bool InstallProgramFiles() override;
    void InstallPlugins() override;
    uint64_t InstalledProgramVersion() override;
    uint64_t PackageProgramVersion() override;

    // The file installer of the last program-files step, or null.
    const FileInstaller* GetFileInstaller() const { return m_fileInstaller.get(); }

protected:
    virtual std::unique_ptr<FileInstaller> MakeFileInstaller(const CFileInstallerInputs& inputs);

private:
    IInstallRunHost& m_host;
    CInstallOptions& m_options;
    CFileInstallerInputs m_inputs;
    CDependencyDownloader m_dependencyDownloader;
    CPackageDownloader m_packageDownloader;
    CInstallHelper m_dependencies;
    std::unique_ptr<FileInstaller> m_fileInstaller;
};
