/*
 * Copies the package's system files and fonts into the Windows folders as one or two passes, with
 * a CRedirectionPumpHost wrapping the run host so that copying, message boxes and logging all go
 * through it. The constructor only stores its arguments, and the folders come from virtual lookups
 * that tests replace. Run returns the pass count whether or not anything was copied.
 */
#include "CSystemFilePasses.h"

#include "BXKnownFolders.h"
#include "BXLog.h"
#include "BXOptionalFunctions.h"
#include "CInstallOptions.h"
#include "CMessages.h"
#include "CPlacementRules.h"
#include "CRedirectionPumpHost.h"

CSystemFilePasses::CSystemFilePasses(IInstallRunHost& host, CFilePlacer& placer, const BXString& packageFolder,
                                     bool switchAvailable)
    : m_host(host), m_placer(placer), m_package(packageFolder), m_switchAvailable(switchAvailable)
{
}

// The switch counts as available when kernel32 exports Wow64EnableWow64FsRedirection; a null
// pointer means this system lacks it.
bool CSystemFilePasses::IsSwitchAvailable()
{
    return BXKernel32().Wow64EnableWow64FsRedirection != nullptr;
}

BXString CSystemFilePasses::SystemFolder()
{
    return GetSystemFolder();
}

BXString CSystemFilePasses::FontsFolder()
{
    return GetFontsFolder();
}

int32_t CSystemFilePasses::Run()
{
    // The status text is set even for a portable run, which copies nothing.
    m_host.SetStatusText(Translate(u"Installing system files..."));
    const bool portable = GetInstallOptions().Portable;
    // Looked up with redirection on: the lookups may load libraries.
    const BXString system = portable ? BXString() : SystemFolder();
    const BXString fonts = portable ? BXString() : FontsFolder();
    // Example: with the switch, pass 1 runs with redirection off and pass 2 with it on; without
    // it, one pass runs as the process already is.
    const int32_t passes = m_switchAvailable ? 2 : 1;
    CRedirectionPumpHost host(m_host);
    for (int32_t pass = 1; pass <= passes; ++pass) {
        if (m_switchAvailable)
            host.SetRedirectionOff(pass == 1);
        BXLog(BXLogId::SystemFilePass, pass, passes, int32_t(host.IsRedirectionOff()), system, fonts);
        // A portable run still goes through every pass and logs it, but copies nothing.
        if (portable)
            continue;
        // A missing system folder shows the error box and skips that pass's font copy as well, so
        // two passes show the box twice.
        if (system.IsEmpty()) {
            host.RunRestored([] {
                ShowMessage(nullptr,
                            Translate(u"The install wizard can not obtain the Windows system path. System files will "
                                      u"not be installed."),
                            Translate(u"Error"));
            });
            continue;
        }
        // Check Version files go in under the version-check rule and Always Overwrite files are
        // replaced regardless, both into the same system folder.
        m_placer.CopyTree(host, m_package + u"System\\Check Version\\", system, kCopyCheckVersion, nullptr);
        m_placer.CopyTree(host, m_package + u"System\\Always Overwrite\\", system, kCopyAlwaysOverwrite, nullptr);
        if (fonts.IsEmpty()) {
            host.RunRestored([] {
                ShowMessage(nullptr,
                            Translate(u"The install wizard can not obtain the system font path. Custom fonts will not "
                                      u"be installed."),
                            Translate(u"Error"));
            });
            continue;
        }
        m_placer.CopyTree(host, m_package + u"Fonts\\", fonts, kCopyFont, nullptr);
    }
    // Leaves redirection on for whatever runs after this step.
    host.SetRedirectionOff(false);
    return passes;
}
