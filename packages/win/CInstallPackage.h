// Installs one package file (".vtp"): reads it, fetches and unpacks its
// payload, performs its actions on the files and records what changed so the
// product can remove the package later. Paths a package names are only ever
// resolved inside the folder they belong to. UI thread only; one object per
// package: Load, Install, then CleanUp after a successful install.
#pragma once

#include "BXStringArray.h"
#include "CPackageDescription.h"
#include "IPackageDownloader.h"

// The folders an install works with; Default() asks the machine.
struct CPackageFolders {
    BXString programPath;     // trailing backslash
    BXString temporaryFolder; // trailing backslash
    BXString systemFolder;    // trailing backslash
    BXString windowsFolder;   // trailing backslash
    static CPackageFolders Default();
};

class CInstallPackage {
public:
    CInstallPackage();
    virtual ~CInstallPackage() = default;

    // True when the description is usable and its Name is one safe folder name.
    bool Load(const BXString& path);
    // True when every step and every file action succeeded. On failure the
    // shared "InstallPackageError" flag is set to 1.
    bool Install();
    // Deletes the extraction folder unless "DONT_CLEANUP" or "NONE" is listed.
    void CleanUp();

    const BXString& GetName() const { return m_description.name; }
    const BXString& GetErrorInfo() const { return m_errorInfo; }
    const BXStringArray& GetUninstallEntries() const { return m_uninstallEntries; }
    const BXString& GetExtractionFolder() const { return m_extractionFolder; }
    const BXString& GetPayloadFile() const { return m_payloadFile; }

    void SetConfirmBeforeInstall(bool confirm) { m_confirmBeforeInstall = confirm; }
    void SetReportFailure(bool report) { m_reportFailure = report; }
    void SetLeaveProductAlone(bool leave) { m_leaveProductAlone = leave; }
    // Without a downloader every http or ftp payload fails.
    void SetDownloader(IPackageDownloader* downloader) { m_downloader = downloader; }
    void SetFolders(const CPackageFolders& folders) { m_folders = folders; }

    // The name of the shared flag other programs read.
    static constexpr const BXChar* kErrorFlagName = u"InstallPackageError";

private:
    bool FetchPayload();
    bool RunPackageActions();
    bool Unpack(const BXString& destination);
    bool InstallSkin();
    bool RunFileActions();
    bool PerformFileAction(const BXString& file, const BXString& action, const BXString& parameter);
    bool CopyFileInto(const BXString& file, const BXString& folder);
    void CopyFolderInto(const BXString& source, const BXString& destination);
    bool WriteRegistryValue(const BXString& parameter);
    bool ControlProduct(const BXString& action);
    bool Fail(const BXString& errorInfo);
    void ReportFailure();
    bool IsListed(const BXChar* token) const { return m_description.HasAction(token); }
    BXString PackageFolder() const;

    BXStringArray m_uninstallEntries;
    BXString m_packageFile;
    BXString m_url;
    BXString m_extractionFolder;
    BXString m_payloadName;
    BXString m_baseFolder;
    BXString m_payloadFile;
    bool m_payloadIsLocal = false;
    bool m_confirmBeforeInstall = false;
    bool m_reportFailure = false;
    bool m_leaveProductAlone = true;
    CPackageDescription m_description;
    IPackageDownloader* m_downloader = nullptr;
    CPackageFolders m_folders;
    BXString m_errorInfo = u"none";
};
