// Clears the destination of what earlier versions left before files are
// placed: a fixed list of files and folders, data folders, the staging folder
// and recorded actions of an earlier run, the package's obsolete files. Only
// paths inside the destination are ever touched.
#pragma once

#include "CFilePlacer.h"

#include <functional>

class CDestinationCleaner {
public:
    // renameSettings runs between the fixed list and the data folders; by
    // default the obsolete settings of the product key are reset there.
    CDestinationCleaner(CFilePlacer& placer, const BXString& destination, std::function<void()> renameSettings = {})
        : m_placer(placer), m_destination(destination), m_renameSettings(std::move(renameSettings))
    {
    }
    void Clean();

private:
    void DeleteItem(const BXChar* relative, bool folder);

    CFilePlacer& m_placer;
    BXString m_destination;
    std::function<void()> m_renameSettings;
};
