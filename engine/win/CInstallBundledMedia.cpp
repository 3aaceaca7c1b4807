/*
 * Copies the package's media folder, when one is set, into "Media\" under the destination with
 * version checks and host progress, and records the copied playlist as start-up media if that file
 * exists there; returns true in every case.
 */
#include "CInstallBundledMedia.h"

#include "BXFileChecks.h"
#include "BXLog.h"
#include "CFilePlacer.h"
#include "CInstallHelper.h"
#include "CInstallOptions.h"
#include "CMessages.h"
#include "CPlacementRules.h"
#include "CToolsKey.h"

bool CInstallBundledMedia::Install()
{
    const CInstallOptions& options = GetInstallOptions();
    if (options.BundledMediaFolder.IsEmpty())
        return true;
    IInstallRunHost& host = m_helper.Host();
    host.SetProgressRange(100);
    host.SetProgressPosition(0);
    host.SetStatusText(Translate(u"Installing media..."));
    BXString target = options.Destination;
    target.AppendPath(u"Media");
    target.Append(u'\\');
    CFilePlacer placer(options.Destination);
    placer.CopyTree(host, options.BundledMediaFolder, target, kCopyCheckVersion, nullptr);
    BXLog(BXLogId::MediaInstalled, options.BundledMediaFolder, target);
    // Example: destination "C:\P\" gives "C:\P\Media\Playlist.mpl".
    const BXString playlist = target + u"Playlist.mpl";
    if (FileExists(playlist, false))
        CToolsKey::OpenProduct(u"Properties", true).WriteString(u"Install - Startup Media", playlist);
    return true;
}
