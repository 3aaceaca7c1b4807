// The process-wide media file type database, loaded once on first use from
// "FileAssociations.xml" with the registered input plug-ins and the product's
// default lists. Every operation takes one lock. A file that cannot be used is
// fatal: the message goes through the fatal handler, whose default shows it
// and ends the process; tests put a handler of their own in place.
#pragma once

#include "BXString.h"
#include "BXStringArray.h"
#include "CFileTypeDatabaseContent.h"

#include <functional>
#include <mutex>

class CFileTypeDatabase {
public:
    using FatalHandler = std::function<void(const BXString& title, const BXString& text)>;

    // findFile gives the full path of "FileAssociations.xml" (empty: none).
    explicit CFileTypeDatabase(std::function<BXString()> findFile);
    static CFileTypeDatabase& Get();
    // The handler in force before; an empty handler restores the default.
    static FatalHandler SetFatalHandler(FatalHandler handler);

    BXStringArray AllEntries();
    BXStringArray SupportedEntries();
    BXStringArray SupportedExtensions();
    static BXStringArray EntryExtensions(const BXString& entry)
    {
        return CFileTypeDatabaseContent::EntryExtensions(entry);
    }
    BXStringArray DefaultAssociationSet();
    // Lists 0-14; with the availability check, lists the product's features leave out come back empty.
    BXStringArray ListByIndex(int index, bool checkAvailability);
    BXStringArray MimeTypesFor(const BXString& extension, bool wildcard);

private:
    void LoadLocked();
    int32_t AddInputPlugIns();

    std::mutex m_lock;
    bool m_loaded = false;
    std::function<BXString()> m_findFile;
    CFileTypeDatabaseContent m_content;
};
