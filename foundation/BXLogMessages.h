// The wording of every log message, one entry each: name, number, level,
// source, text (a BXString::Format pattern). Numbers are stable once used and
// grouped by subsystem: 1xxx foundation, 2xxx installer, 3xxx engine,
// 4xxx wizard, 5xxx associations, 6xxx packages, 7xxx toolkit, 8xxx the
// tools component and the product's stand-ins. Tests assert on the name.
#pragma once

// clang-format off
#define BX_LOG_MESSAGES(X) \
    /* foundation */ \
    X(FolderLinkRemoved,     1030, Info,  u"DeleteFolder",  u"Folder link %s removed without entering it, error: %d") \
    X(FolderLinkSkipped,     1031, Info,  u"BXMoveCopyDirectory", u"Folder link %s skipped: a copy neither follows nor recreates links") \
    X(TraceStart,            1001, Info,  u"Trace",         u"Start") \
    X(TraceFinish,           1002, Info,  u"Trace",         u"Finish (%d ms)") \
    X(TraceFinishResult,     1003, Info,  u"Trace",         u"Finish (result: %d) (%d ms)") \
    X(TraceText,             1004, Info,  u"Trace",         u"%s") \
    X(LoadLibraryFailed,     1010, Error, u"BXLoadLibrary", u"Loading %s failed, error: %d") \
    X(SafeReplaceFailed,     1020, Error, u"BXFileSystem::SafeReplaceFile", u"%s") \
    /* installer */ \
    X(CrashStart,            2010, Info,  u"TopLevelExceptionFilter", u"Unhandled exception -- program crashing") \
    X(CrashMessage,          2011, Info,  u"TopLevelExceptionFilter", u"Message: %d, wParam: %d, lParam: %d") \
    X(CrashCommand,          2012, Info,  u"TopLevelExceptionFilter", u"CAC: %d, Param: %d") \
    X(CrashTestSecondCrash,  2014, Info,  u"BXCrashTest",   u"Second thread crashing while the reporter runs") \
    X(CrashNoInfoBlock,      2013, Info,  u"TopLevelExceptionFilter", u"Unable to call crash handler, crash info struct not available") \
    X(InstallerText,         2001, Info,  u"Installer",     u"%s") \
    /* engine */ \
    /* wizard */ \
    /* associations */ \
    /* packages */ \
    /* toolkit */ \
    /* tools component and stand-ins */
// clang-format on
