// The decisions of file placement that need no machine: which files are
// copied, which are 64-bit or core libraries, the formats of the work left
// for the next log-on and when a restart is needed. Pure functions.
#pragma once

#include "BXString.h"
#include "BXStringArray.h"

#include <cstdint>
#include <vector>

// The mode argument of a single-file placement.
enum CopyMode : int32_t {
    kCopyCheckVersion = 0,
    kCopyAlwaysOverwrite = 1,
    kCopyFont = 2,
};

constexpr int32_t kCoreLibraryCount = 7;
// Index 0 is the product's base library; its name is product data.
extern const BXChar* const kCoreLibraryNames[kCoreLibraryCount];

constexpr const BXChar* kDeleteFileMark = u"_DELETEFILE";
constexpr const BXChar* kRegisterFileMark = u"_REGISTERFILE";

// The part after the last backslash or slash.
BXString FileNameOf(const BXString& path);
// Whether the file name (not the folders above it) names an executable whose
// version decides a CheckVersion copy.
bool HasVersionedExtension(const BXString& path);
// Whether the file name names a registrable component (".dll", ".ocx", ".ax").
bool HasRegistrableExtension(const BXString& path);

// Whether place file copies. A missing target is always replaced, whatever
// the source's version; versions are compared only in CheckVersion mode for
// versioned files when the version functions exist.
bool ShouldCopyFile(int32_t mode, const BXString& source, bool versionFunctionsAvailable, bool targetExists,
                    uint64_t sourceVersion, uint64_t targetVersion);
inline bool RegistersAsFont(int32_t mode)
{
    return (mode & kCopyFont) != 0;
}

// A target inside destination's "x64" folder, or the 64-bit ASIO driver.
bool IsSixtyFourBitTarget(const BXString& target, const BXString& destination);
// Whether the file name is one of the seven core libraries.
bool IsCoreLibrary(const BXString& path);

// "%s|%s".
BXString FormatPendingEntry(const BXString& first, const BXString& second);
bool IsDeleteEntry(const BXString& entry);

struct FinalizeValue {
    BXString name;
    BXString data;
};
// The values of "Installer\Finalize" for both lists: moves and deletions
// counted separately, registrations by index.
std::vector<FinalizeValue> MakeFinalizeValues(const BXStringArray& pendingFiles, const BXStringArray& pendingRegister);

bool IsRestartRequired(bool restartRequiredFlag, const BXStringArray& pendingFiles);

// The RunOnce data: the finishing program in destination, then its argument, each quoted.
BXString MakeFinishCommand(const BXString& destination);
// "Finish.txt": UTF-16 LE with FF FE, "BXFI0001" CR LF and the program path, no final line end.
std::vector<uint8_t> MakeRunRequestBytes(const BXString& programPath);

// destination + item for an item that stays inside destination; false (out
// untouched) for an empty, absolute or drive-relative item, or one with a ".." part.
bool ResolveInsideDestination(const BXString& destination, const BXString& item, BXString& path);
