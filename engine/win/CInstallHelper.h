// The dependency installer of the copy-and-install page: runs each
// dependency, finds its setup program in the package's support folders (or
// has it downloaded into the first one) and runs it. UI thread only.
#pragma once

#include "BXString.h"
#include "IDependencyDownloader.h"
#include "IInstallDependency.h"
#include "IInstallRunHost.h"

#include <memory>

class CInstallHelper {
public:
    // downloader may be null: a program missing from the package is then not found.
    CInstallHelper(IInstallRunHost& host, IDependencyDownloader* downloader) : m_host(host), m_downloader(downloader) {}
    virtual ~CInstallHelper() = default;

    // The dependency step: false when the step must end without starting the next one.
    bool RunDependencyStep();
    // Installs and destroys dependency; false when the installation must stop
    // (after a cancel, or a failure that may not be passed over, which also
    // cancels the wizard).
    bool RunDependency(std::unique_ptr<IInstallDependency> dependency);
    // True when the program was found (or downloaded) and run; its exit code is not examined.
    bool InstallSetupProgram(const BXString& file, const BXString& arguments, const BXString& displayName);
    // The program's path in the first support folder that holds it, else the
    // downloaded copy in the first support folder; empty when neither.
    BXString FindSetupProgram(const BXString& file, const BXString& displayName);
    bool Download(const BXString& address, const BXString& target);

    // The wizard's cancel while the page is shown.
    void RequestCancel() { m_cancelRequested = true; }
    bool IsCancelRequested() const { return m_cancelRequested || m_host.IsCancelRequested(); }
    const BXString& LastError() const { return m_lastError; }
    IInstallRunHost& Host() { return m_host; }

protected:
    // Runs the program shown and waits, pumping messages, without a time limit.
    virtual bool RunAndWaitForProgram(const BXString& path, const BXString& arguments);

private:
    IInstallRunHost& m_host;
    IDependencyDownloader* m_downloader;
    bool m_cancelRequested = false;
    BXString m_lastError;
};
