// Places files of the package: decides per file whether an existing target
// is replaced, and hands a file in use to the restart or to the next log-on
// instead of losing it. A target is never deleted before its replacement is
// in hand. UI thread only.
#pragma once

#include "BXFileCopy.h"
#include "BXStringArray.h"
#include "IInstallRunHost.h"

class CFilePlacer {
public:
    // destination: the installation folder with a trailing backslash.
    explicit CFilePlacer(const BXString& destination);

    // false only for a 64-bit file on 32-bit Windows (skipped).
    bool PlaceFile(const BXString& source, const BXString& target, BXStringArray* collect, int32_t mode);
    // Places every file below source into target; progress by bytes. Always true.
    // With copy threads the bytes are copied on them while this thread goes on
    // deciding the next files and pumping; everything else (the decisions, the
    // log, fallbacks, registration) stays on this thread, in the list's order.
    // Only for targets every thread sees alike (not under switched redirection).
    bool CopyTree(IInstallRunHost& host, const BXString& source, const BXString& target, int32_t mode,
                  BXStringArray* collect, int32_t copyThreads = 0);
    bool ScheduleForRestart(const BXString& source, const BXString& target);
    void StageForNextLogon(const BXString& source, const BXString& target, bool archive);
    void DeleteOrDefer(const BXString& path, bool unregister);

    // An unused path for source's file name in the staging folder.
    BXString MakeStagedPath(const BXString& source) const;
    const BXString& StagingFolder() const { return m_staging; }

protected:
    // MoveFileExW with the delayed-replacement flags; false when refused or missing.
    // Tests override it: the real one writes the machine's rename list.
    virtual bool MoveAtRestart(const BXString& staged, const BXString& target);

public:
    virtual ~CFilePlacer() = default;

private:
    static constexpr int32_t kCopiesAhead = 32;
    static constexpr uint32_t kPumpIntervalMs = 15;

    // What placing one file comes to: decided before its bytes move, finished after.
    struct Placement {
        enum class Action { Skip, Core, Keep, Copy };
        BXString source;
        BXString target;
        int32_t mode = 0;
        Action action = Action::Copy;
        bool sixtyFour = false;
        uint64_t sourceVersion = 0;
        uint64_t targetVersion = 0;
    };

    Placement Prepare(const BXString& source, const BXString& target, int32_t mode);
    // Logs and finishes a placement whose copy (if any) ended with copyError.
    bool Finish(const Placement& placement, uint32_t copyError, BXStringArray* collect);
    static bool IsServerProgram(const BXString& target);
    uint64_t VersionOf(const BXString& path);

    BXString m_destination;
    BXString m_staging;
    BXStringArray m_createdFolders;
    BXFileCopy m_copier;
};
