/*
 * Reads the install manifest into the option record. The package's own support and library folders
 * are set first. A manifest in the program folder, or one level up, can then add a support folder,
 * a bundled-media folder and the downgrade setting. Every outcome returns true, including an
 * unreadable or foreign manifest, so a missing manifest leaves the defaults in place.
 */
#include "CManifest.h"

#include "BXLog.h"
#include "BXWindows.h"
#include "BXXmlDocument.h"
#include "CMessages.h"
#include "IBXTools.h"
#include "InstallerPaths.h"
#include "ManifestPath.h"

namespace {

bool FileExists(const BXString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.W());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const BXString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.W());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

bool LoadManifest()
{
    return LoadManifestFrom(ProgramFolder(), GetInstallOptions());
}

bool LoadManifestFrom(const BXString& programFolder, CInstallOptions& options)
{
    options.SupportFolders.Add(programFolder + u"Support\\");
    options.LibraryFolder = programFolder + u"Library\\";

    BXString path = programFolder + u"Install.xml";
    // Falls back to the parent folder without checking it; a missing file there shows up as a
    // failed load and is logged.
    if (!FileExists(path))
        path = programFolder + u"..\\Install.xml";
    BXXmlDocument manifest;
    if (!manifest.LoadFile(path) || !manifest.IsWellFormed()) {
        BXLog(BXLogId::ManifestNotRead, path, manifest.GetErrorText());
        return true;
    }
    const uint32_t root = manifest.GetRootNode();
    // The root must be named BXIC, in any letter case, and carry a version of at least 1; for
    // example, version "0.9" makes the whole file ignored.
    if (root == 0 || manifest.GetNodeName(root).CompareNoCase(u"BXIC") != 0 ||
        manifest.GetAttribute(root, u"version").ToDouble() < 1) {
        BXLog(BXLogId::ManifestIgnored, path);
        return true;
    }
    BXLog(BXLogId::ManifestRead, path);

    BXString manifestFolder = path;
    manifestFolder.StripFileName();
    // The settings are read as children of the current "Settings" element.
    if (!manifest.FindElement(u"/*/Settings"))
        return true;

    // Relative entries resolve against the manifest's own folder, which may be the parent of the
    // program folder. A folder that does not exist is dropped.
    const BXString support = ResolveManifestPath(manifestFolder, manifest.GetChildText(u"SupportFiles"));
    if (!support.IsEmpty() && FolderExists(support))
        options.SupportFolders.Add(support);

    const BXString allowDowngrade = manifest.GetChildText(u"AllowDowngrade");
    // An empty entry keeps the default; "0" turns downgrades off and any other number turns them
    // on.
    if (!allowDowngrade.IsEmpty())
        options.AllowDowngrade = allowDowngrade.ToInt() != 0;

    const BXString media = ResolveManifestPath(manifestFolder, manifest.GetChildText(u"BundledMedia"));
    if (!media.IsEmpty() && FolderExists(media))
        options.BundledMediaFolder = media;
    return true;
}
