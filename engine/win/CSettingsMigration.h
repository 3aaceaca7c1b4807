// The product's library and settings at installation: the package's default
// library and settings for a fresh or portable installation, or the previous
// major version's settings, library and settings file migrated into this
// version's places. Missing keys, values, folders and files are passed over.
#pragma once

#include "BXString.h"

class CSettingsMigration {
public:
    // False when skipped (an installed copy is being updated).
    static bool LoadDefaultLibraryAndSettings();
    // False when skipped (see the run's options) or this product is not "Cantora 23".
    static bool MigratePreviousVersion();
    // The tools component imports the folder's settings; then its "TV Shared
    // Settings.ini" goes into the application-data "Settings" folder.
    static void ImportSettingsFolder(const BXString& folder);
    // The product's application-data folder; for a portable installation the
    // one below the destination's "Application Data" folder, so the installed
    // copy's data in the user's profile is never touched.
    static BXString ApplicationDataFolder();
};
