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
    /* wizard */ \
    /* associations */ \
    X(AssocScriptLineSkipped,  5001, Info,    u"CFileAssociationRegistrar::RunRegistryScript", u"Line %d skipped (%s): %s") \
    X(AssocScriptKeyFailed,    5002, Warning, u"CFileAssociationRegistrar::RunRegistryScript", u"Opening %s\\%s (%s) failed, line skipped") \
    X(AssocScriptValueWritten, 5003, Info,    u"CFileAssociationRegistrar::RunRegistryScript", u"%s\\%s (%s): value \"%s\" set to \"%s\": %s") \
    X(AssocScriptValueKept,    5004, Info,    u"CFileAssociationRegistrar::RunRegistryScript", u"%s\\%s (%s): value \"%s\" exists, kept (CREATE)") \
    X(AssocScriptValueDeleted, 5005, Info,    u"CFileAssociationRegistrar::RunRegistryScript", u"%s\\%s (%s): value \"%s\" deleted, result: %d") \
    X(AssocSecondPass64,       5006, Info,    u"CFileAssociationRegistrar::RunRegistryScript", u"Line %d: 32-bit process on 64-bit Windows, writing the 64-bit view too") \
    X(AssocPassStart,          5007, Info,    u"CFileAssociationRegistrar::RegistrationPass", u"Registration pass for %s") \
    X(AssocShellNotified,      5008, Info,    u"CFileAssociationRegistrar", u"Shell told that associations changed") \
    X(AssocValueSet,           5010, Info,    u"CFileAssociationRegistrar", u"%s: value \"%s\" set to \"%s\": %s") \
    X(AssocValueUnchanged,     5011, Info,    u"CFileAssociationRegistrar", u"%s: value \"%s\" already \"%s\", left") \
    X(AssocBackupSaved,        5012, Info,    u"CFileAssociationRegistrar", u"%s: another program's \"%s\" saved in \"%s\": %s") \
    X(AssocBackupKept,         5013, Info,    u"CFileAssociationRegistrar", u"%s: backup \"%s\" exists, kept") \
    X(AssocValueRestored,      5014, Info,    u"CFileAssociationRegistrar", u"%s: value \"%s\" restored from \"%s\": %s") \
    X(AssocValueRemoved,       5015, Info,    u"CFileAssociationRegistrar", u"%s: value \"%s\" removed (%s), result: %d") \
    X(AssocBackupPurged,       5016, Info,    u"CFileAssociationRegistrar", u"%s: backup \"%s\" removed, result: %d") \
    X(AssocTypeRegistered,     5017, Info,    u"CFileAssociationRegistrar", u"%s %s: %s") \
    X(AssocNotOurs,            5018, Info,    u"CFileAssociationRegistrar", u"%s: current value \"%s\" is not ours, left") \
    X(AssocKeyNotOpened,       5019, Info,    u"CFileAssociationRegistrar", u"%s not opened, error: %d") \
    X(AssocProtocolDecision,   5020, Info,    u"CFileAssociationRegistrar::RegisterUrlProtocol", u"Protocol %s (%s): %s") \
    X(AssocProtocolKeyDeleted, 5021, Info,    u"CFileAssociationRegistrar::RegisterUrlProtocol", u"%s deleted: %d") \
    X(AssocDefaultPrograms,    5022, Info,    u"CFileAssociationRegistrar::RegisterDefaultProgramsEntry", u"Client %s: %s") \
    X(AssocDatabaseLoaded,     5030, Info,    u"CFileTypeDatabase", u"Loaded %s (version %s): %d entries, %d MIME items, %d input plug-ins") \
    X(AssocDatabaseFailed,     5031, Error,   u"CFileTypeDatabase", u"Loading %s failed (%s), version %s") \
    /* packages */ \
    /* toolkit */ \
    /* tools component and stand-ins */
// clang-format on
