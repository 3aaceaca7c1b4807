// The wording of every log message, one entry each: name, number, level,
// source, text (a BXString::Format pattern). Numbers are stable once used and
// grouped by subsystem: 1xxx foundation, 2xxx installer, 3xxx engine,
// 4xxx wizard, 5xxx associations, 6xxx packages, 7xxx toolkit, 8xxx the
// tools component and the product's stand-ins. Tests assert on the name.
#pragma once

// clang-format off
#define BX_LOG_MESSAGES(X) \
    /* foundation */ \
    X(TraceStart,            1001, Info,  u"Trace",         u"Start") \
    X(TraceFinish,           1002, Info,  u"Trace",         u"Finish (%d ms)") \
    X(TraceFinishResult,     1003, Info,  u"Trace",         u"Finish (result: %d) (%d ms)") \
    X(TraceText,             1004, Info,  u"Trace",         u"%s") \
    X(LoadLibraryFailed,     1010, Error, u"BXLoadLibrary", u"Loading %s failed, error: %d") \
    X(SafeReplaceFailed,     1020, Error, u"BXFileSystem::SafeReplaceFile", u"%s") \
    /* installer */ \
    X(InstallerText,         2001, Info,  u"Installer",     u"%s") \
    /* engine */ \
    X(RegistryKeyFailed,     3001, Warning, u"Engine", u"Registry key %s: cannot open or create, ignored (error %d)") \
    X(RegistryValueFailed,   3002, Warning, u"Engine", u"Registry key %s value \"%s\": write failed, ignored (error %d)") \
    X(RegistryValueWritten,  3003, Info,  u"Engine",      u"Registry key %s value \"%s\" = \"%s\"") \
    X(RegistryValueDeleted,  3004, Info,  u"Engine",      u"Registry key %s value \"%s\" deleted") \
    X(EarlierInstallation,   3005, Info,  u"Engine",      u"Uninstall entry \"%s\" (found: %d), other versions of the family: %d") \
    X(InstallationGuidKept,  3006, Info,  u"Engine",      u"Installation record GUID %s kept") \
    X(FileCopied,            3010, Info,  u"Engine",      u"%s -> %s (source %s, target %s): copied") \
    X(FileKept,              3011, Info,  u"Engine",      u"%s -> %s (source %s, target %s): same or older: kept") \
    X(FileDeferred,          3012, Info,  u"Engine",      u"%s -> %s (copy error %d): in use: replaced at restart") \
    X(FileStaged,            3013, Info,  u"Engine",      u"%s -> %s (copy error %d): in use: staged as %s for the next log-on") \
    X(FileNotPlaced,         3014, Error, u"Engine",      u"%s -> %s (copy error %d): neither restart nor log-on route possible, left as it was") \
    X(FileSkipped64Bit,      3015, Info,  u"Engine",      u"%s -> %s: 64-bit file on 32-bit Windows, skipped") \
    X(RestartScheduleFailed, 3016, Warning, u"Engine",    u"%s -> %s: replacement at restart refused (error %d)") \
    X(FileDeleted,           3017, Info,  u"Engine",      u"%s: deleted") \
    X(FileDeleteDeferred,    3018, Info,  u"Engine",      u"%s: delete failed (error %d), deferred to the next log-on") \
    X(CleanupItemRefused,    3019, Warning, u"Engine",    u"Clean-up item \"%s\" lies outside the destination, refused") \
    X(FolderDeleted,         3020, Info,  u"Engine",      u"Folder %s deleted with its contents (result %d)") \
    X(ComponentRegistered,   3021, Info,  u"Engine",      u"%s: registered %s (result %d)") \
    X(CoreLibraryFailed,     3022, Error, u"Engine",      u"Core library %s -> %s: copy failed (error %d)") \
    X(CoreLibraryAnswer,     3023, Info,  u"Engine",      u"Core library copy failure box answered %d") \
    X(PendingActionsWritten, 3024, Info,  u"Engine",      u"Work for the next log-on: %d file actions, %d registrations") \
    X(RunRequestWritten,     3025, Info,  u"Engine",      u"Run request %s for %s: written %d (error %d)") \
    X(ProgramRun,            3026, Info,  u"Engine",      u"%s %s: run, result %d") \
    /* wizard */ \
    /* associations */ \
    /* packages */ \
    /* toolkit */ \
    /* tools component and stand-ins */
// clang-format on
