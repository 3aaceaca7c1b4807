/*
 * Deletes what earlier installs left in the destination, in a fixed order. That order is: listed
 * files and folders, the settings step, the fresh-data folders when the feature is on, two fixed
 * data folders, the staging folder with the Finalize key values, and finally the package's own
 * ObsoleteFiles list. Every item passes through DeleteItem, which refuses paths that do not
 * resolve inside the destination. Files go to the placer to be deleted or deferred; folders are
 * deleted directly.
 */
#include "CDestinationCleaner.h"

#include "BXFolderOperations.h"
#include "BXLog.h"
#include "BXWindows.h"
#include "CObsoleteSettings.h"
#include "CPlacementRules.h"
#include "CProductKeys.h"
#include "CToolsKey.h"

namespace {

// What earlier versions installed and this one no longer uses (product data).
const BXChar* const kObsoleteFiles[] = {
    u"Plugins\\in_vtcd.dll",
    u"Plugins\\in_vtmod.dll",
    u"Plugins\\dsp_vtecho.dll",
    u"Plugins\\gen_vtremote.dll",
    u"Plugins\\vtfilter.ax",
    u"Plugins\\vtcodec.dll",
    u"Plugins\\vtresample.dll",
    u"Plugins\\vtsupport.dll",
    u"Visualizations\\vis_vtbars.dll",
    u"Visualizations\\vis_vtscope.dll",
    u"Visualizations\\vis_vtwaves.dll",
    u"Data\\Default Art\\DLNA Music.png",
    u"Data\\Default Art\\DLNA Video.png",
    u"Data\\Default Art\\DLNA Photos.png",
    u"Data\\Default Art\\DLNA Radio.png",
    u"BXWebServer.dll",
    u"BXTVControl.dll",
    u"TV\\BXTVControl.dll",
};
const BXChar* const kObsoleteFolders[] = {
    u"Web",
    u"Skins\\Lounge View\\Theme",
    u"Plugins\\Filters Old",
    u"Plugins\\Filters Legacy",
};
// Feature switch of products whose data and skin folders are replaced whole.
constexpr int32_t kFeatureFreshDataFolders = 84;

} // namespace

void CDestinationCleaner::DeleteItem(const BXChar* relative, bool folder)
{
    BXString path;
    // Paths that resolve outside the destination are logged and left alone; the tests show this
    // for a '..' path and for an absolute path elsewhere.
    if (!ResolveInsideDestination(m_destination, BXString(relative), path)) {
        BXLog(BXLogId::CleanupItemRefused, relative);
        return;
    }
    if (!folder) {
        // The placer unregisters a registrable file before deleting it, and defers a file it
        // cannot delete.
        m_placer.DeleteOrDefer(path, true);
        return;
    }
    // A folder that is already missing is skipped without a log line.
    if (::GetFileAttributesW(path.W()) == INVALID_FILE_ATTRIBUTES)
        return;
    BXLog(BXLogId::FolderDeleted, path, int32_t(DeleteFolder(path)));
}

void CDestinationCleaner::Clean()
{
    for (const BXChar* file : kObsoleteFiles)
        DeleteItem(file, false);
    for (const BXChar* folder : kObsoleteFolders)
        DeleteItem(folder, true);

    if (m_renameSettings)
        m_renameSettings();
    else
        CObsoleteSettings::Reset();

    if (IsProductFeatureOn(kFeatureFreshDataFolders)) {
        // With the feature on, the whole Data, Skins and Stores folders go. The Saved Views and
        // Default theme deletions below then find nothing and stay silent.
        DeleteItem(u"Data", true);
        DeleteItem(u"Skins", true);
        DeleteItem(u"Stores", true);
    }
    DeleteItem(u"Data\\Saved Views", true);
    DeleteItem(u"Skins\\Lounge View\\Themes\\Default", true);

    // Setup is the staging folder CFilePlacer uses. The Finalize key values are cleared along with
    // it, and OpenProduct's true creates the key when missing.
    DeleteItem(u"Setup", true);
    CToolsKey::OpenProduct(u"Installer\\Finalize", true).DeleteAllValues();

    BXStringArray items;
    // The list is semicolon-separated; the empty entries that ';;' produces are skipped.
    items.Split(GetProductKeyText(u"/*/Product/ObsoleteFiles", u""), u";");
    for (int32_t i = 0; i < items.GetCount(); ++i)
        if (!items[i].IsEmpty())
            DeleteItem(items[i].GetString(), false);
}
