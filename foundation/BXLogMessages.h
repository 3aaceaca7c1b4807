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
    X(FolderLinkRemoved,     1030, Info,  u"DeleteFolder",  u"Folder link %s removed without entering it, error: %d") \
    X(FolderLinkSkipped,     1031, Info,  u"BXMoveCopyDirectory", u"Folder link %s skipped: a copy neither follows nor recreates links") \
    X(ProcessStart,          1071, Info,  u"BXProcess",     u"Starting %s with arguments: %s") \
    X(ProcessStartFailed,    1072, Error, u"BXProcess",     u"Starting %s failed, error: %d") \
    /* installer */ \
    X(InstallerText,         2001, Info,  u"Installer",     u"%s") \
    X(CrashStart,            2010, Info,  u"TopLevelExceptionFilter", u"Unhandled exception -- program crashing") \
    X(CrashMessage,          2011, Info,  u"TopLevelExceptionFilter", u"Message: %d, wParam: %d, lParam: %d") \
    X(CrashCommand,          2012, Info,  u"TopLevelExceptionFilter", u"CAC: %d, Param: %d") \
    X(CrashNoInfoBlock,      2013, Info,  u"TopLevelExceptionFilter", u"Unable to call crash handler, crash info struct not available") \
    X(CrashTestSecondCrash,  2014, Info,  u"BXCrashTest",   u"Second thread crashing while the reporter runs") \
    X(ComponentRefused,      2071, Error, u"CComponentLoader", u"%s: entry %s gave no tools for interface version %d (entry found: %d)") \
    X(ComponentInitFailed,   2072, Error, u"CComponentLoader", u"%s: initialisation failed: %s") \
    X(RightsCheckPassed,     2101, Info,    u"Installer", u"Rights check: the machine registry is writable") \
    X(RightsCheckFailed,     2102, Warning, u"Installer", u"Rights check failed: the machine registry is not writable") \
    X(RunningCopyCloseMessage, 2103, Info,  u"Installer", u"Running copy: WM_CLOSE %s, waiting up to 5 s") \
    X(RunningCopyCloseRequest, 2104, Info,  u"Installer", u"Running copy: close request %s") \
    X(RunningCopyFound,      2105, Info,    u"Installer", u"Running copy of %s found") \
    X(RunningCopyKept,       2106, Info,    u"Installer", u"Running copy: the user chose not to close it") \
    X(RunningCopyStays,      2107, Warning, u"Installer", u"Running copy: still running, setup cannot continue") \
    X(ServiceNoInstalledCopy, 2108, Info,   u"Installer", u"Service: no installed copy, nothing to stop") \
    X(ServiceStop,           2109, Info,    u"Installer", u"Service: %s /Stop %s") \
    X(BrowserCheck,          2110, Info,    u"Installer", u"Browser component: control %s, version %s, %s") \
    X(ProcessorFeatures,     2111, Info,    u"Installer", u"Processor features: 0x%x") \
    X(OperatingSystem,       2112, Info,    u"Installer", u"Operating system: %s (%d)") \
    X(ManifestNotRead,       2113, Info,    u"Installer", u"Manifest not read: %s %s") \
    X(ManifestIgnored,       2114, Info,    u"Installer", u"Manifest ignored (not a BXIC manifest of version 1 or later): %s") \
    X(ManifestRead,          2115, Info,    u"Installer", u"Manifest: %s") \
    X(ComponentLoaded,       2116, Info,    u"Installer", u"Loaded %s") \
    X(SkinChosen,            2117, Info,    u"Installer", u"Skin: %s%s (stored skin: %s)") \
    X(InstallerStarted,      2118, Info,    u"Installer", u"Install Wizard started: %s %s") \
    X(InstalledCopy,         2119, Info,    u"Installer", u"Installed copy: %s") \
    X(InstallOptions,        2120, Info,    u"Installer", u"Options: Silent=%d Upgrade=%d AllowDowngrade=%d NoAssociations=%d NoDependencies=%d NoUpgrade=%d NoRun=%d NoDriver=%d DistributorID=\"%s\"") \
    X(ChecksSkipped,         2121, Info,    u"Installer", u"Prerequisite checks skipped (Ctrl+Shift+F)") \
    X(InstallerEnds,         2122, Info,    u"Installer", u"Install Wizard ends") \
    X(NoSkinService,         2123, Info,    u"Installer", u"No skin service: windows are drawn unskinned") \
    X(SkinLoaded,            2124, Info,    u"Installer", u"Skin: %s") \
    X(SkinNotUsable,         2125, Warning, u"Installer", u"Skin not usable, drawing unskinned: %s") \
    X(SecondInstance,        2126, Warning, u"Installer", u"Another installer holds the installer mutex: refusing to run") \
    X(LauncherRenamed,       2127, Info,    u"Installer", u"Launcher %s -> %s: %s") \
    X(BrowserDownloadOpened, 2129, Info,    u"Installer", u"Browser download page %s opened through the shell: %d") \
    X(StartupStage,          2130, Info,    u"Installer", u"Start-up: %s done %d ms after the process started") \
    /* engine */ \
    X(InstallRunStart,       3301, Info,  u"CInstallRun",  u"Install run starts: %d slides over %d ms, a slide every %d ms") \
    X(InstallRunStep,        3302, Info,  u"CInstallRun",  u"Step %d starts in 1 ms") \
    X(InstallRunCurrentCopy, 3303, Info,  u"CInstallRun",  u"The installed copy is current: program files and plug-ins are skipped") \
    X(InstallRunVersions,    3304, Info,  u"CInstallRun",  u"Installed program version %I64x, package's %I64x: installed copy %s") \
    X(InstallRunStopped,     3305, Warning, u"CInstallRun", u"Step %d failed or was cancelled: the wizard is cancelled, no further step runs") \
    X(InstallRunFinished,    3306, Info,  u"CInstallRun",  u"Install run finished: the wizard moves on") \
    X(FileInstallerBegin,    3310, Info,  u"FileInstaller", u"Program files from %s into %s (portable %d, server edition %d)") \
    X(FileInstallerCoreCancelled, 3311, Warning, u"FileInstaller", u"Core libraries cancelled by the user: the run ends") \
    X(FileInstallerServerStop, 3312, Info, u"FileInstaller", u"Server edition: %s stopped with /Stop (%s); folder %s deleted: %d") \
    X(FileInstallerRegistered, 3313, Info, u"FileInstaller", u"Component %s registered in process: %d") \
    X(FileInstallerInputPlugin, 3314, Info, u"FileInstaller", u"Component %s also installed as an input plug-in: %d") \
    X(FileInstallerServerSkipped, 3315, Info, u"FileInstaller", u"Server edition: %s not registered (server folder)") \
    X(FileInstallerLicense,  3316, Info,  u"FileInstaller", u"License.txt copied to %s: %d (error %d)") \
    X(FileInstallerShell,    3317, Info,  u"FileInstaller", u"Registry settings created; the shell told that associations changed") \
    X(FileInstallerEnd,      3318, Info,  u"FileInstaller", u"Program files done: %d components collected") \
    X(FileInstallerCleaned,  3319, Info,  u"FileInstaller", u"Destination cleaned; default library, settings and migration done") \
    X(FileInstallerCoreDone, 3320, Info,  u"FileInstaller", u"Core libraries placed and the installation record written") \
    X(FileInstallerSystemDone, 3321, Info, u"FileInstaller", u"System files and fonts placed") \
    X(FileInstallerFilesPlaced, 3322, Info, u"FileInstaller", u"Program files placed: %d registrable components collected") \
    X(PumpingWaitStart,      3401, Info,    u"CPumpingWait", u"Starting %s %s; messages pumped while waiting, given up after %d ms") \
    X(PumpingWaitNotStarted, 3402, Warning, u"CPumpingWait", u"%s could not be started (error %d)") \
    X(PumpingWaitEnded,      3403, Info,    u"CPumpingWait", u"%s ended with exit code %d after %d ms") \
    X(PumpingWaitFailed,     3404, Error,   u"CPumpingWait", u"Waiting for %s failed (error %d): the program is ended") \
    X(PumpingWaitGaveUp,     3405, Warning, u"CPumpingWait", u"%s still running after %d ms: given up, program terminated %d") \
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
    X(RegistryRawValueWritten, 3201, Info, u"Engine",     u"Registry key %s value \"%s\" written unchanged (type %d, %d bytes)") \
    X(RegistrySubKeyDeleted, 3202, Info,  u"Engine",      u"Registry key %s sub-key \"%s\" deleted with everything under it (result %d)") \
    X(RegistrySubKeysCleared, 3203, Info, u"Engine",      u"Registry key %s: every sub-key deleted (result %d)") \
    X(TreeCopySourceMissing, 3204, Info,  u"Engine",      u"Registry tree %s does not exist: nothing copied, target left as it was") \
    X(TreeCopied,            3205, Info,  u"Engine",      u"Registry tree %s copied into %s") \
    X(TreeCopyLeftOut,       3206, Info,  u"Engine",      u"Registry tree %s: sub-key \"%s\" left out") \
    X(SettingsKeyMoved,      3207, Info,  u"Engine",      u"Settings sub-key \"%s\" moved to \"%s\"") \
    X(SettingsFileCopied,    3208, Info,  u"Engine",      u"Settings file %s -> %s: copied %d (error %d)") \
    X(LibraryCopied,         3209, Info,  u"Engine",      u"Library %s copied into %s (complete %d)") \
    X(CloneMarkerWritten,    3210, Info,  u"Engine",      u"Clone marker %s written %d (error %d)") \
    X(NoDefaultLibrary,      3211, Info,  u"Engine",      u"Package library %s is empty or missing: no default library") \
    X(DefaultSettingsSkipped, 3212, Info, u"Engine",      u"Default library and settings skipped: an installed copy is updated") \
    X(SettingsFolderImported, 3213, Info, u"Engine",      u"Settings folder %s imported by the tools component: %d") \
    X(MigrationSkipped,      3214, Info,  u"Engine",      u"Migration skipped (previous install found %d, NoUpgrade %d, portable %d)") \
    X(MigrationNotThisProduct, 3215, Info, u"Engine",     u"Migration skipped: product %s is not the one that migrates") \
    X(PreviousLibraryMissing, 3216, Info, u"Engine",      u"Previous library folder \"%s\" does not exist: not copied") \
    X(MigrationDone,         3217, Info,  u"Engine",      u"Settings of %s migrated into %s (%d replacement pairs)") \
    X(DefaultSettingsFileReplaced, 3218, Info, u"Engine", u"Settings file %s is the package's default: the previous version's replaces it") \
    X(DependenciesSkipped,   3220, Info,  u"Engine",      u"Dependencies skipped (NoDependencies %d, portable %d)") \
    X(DependencyDone,        3221, Info,  u"Engine",      u"Dependency installed %d, may fail %d: installation goes on %d") \
    X(SetupProgramMissing,   3222, Warning, u"Engine",    u"Setup program %s not found in the support folders nor downloaded: %s") \
    X(SetupProgramRun,       3223, Info,  u"Engine",      u"Setup program %s %s: run %d (exit code not examined)") \
    X(SetupProgramFound,     3224, Info,  u"Engine",      u"Setup program found: %s") \
    X(DownloadFailed,        3225, Warning, u"Engine",    u"Download of %s failed: %s") \
    X(DownloadDone,          3226, Info,  u"Engine",      u"Downloaded %s to %s") \
    X(DirectXNotNeeded,      3227, Info,  u"Engine",      u"DirectX components not needed (%s, operating system %d)") \
    X(MediaInstalled,        3228, Info,  u"Engine",      u"Media %s placed in %s") \
    X(RedirectionSwitched,   3229, Info,  u"Engine",      u"File-system redirection on %d: switched %d") \
    X(SystemFilePass,        3230, Info,  u"Engine",      u"System file pass %d of %d (redirection off %d): system folder %s, fonts folder %s") \
    X(DownloadStart,         3801, Info,    u"CFileLoader", u"Load %s into %s (mode %d)") \
    X(DownloadTargetRefused, 3802, Error,   u"CFileLoader", u"Load %s: target %s lies outside %s, refused") \
    X(DownloadNoReader,      3803, Error,   u"CFileLoader", u"Load %s: no reader from %s") \
    X(DownloadRedirected,    3804, Info,    u"CFileLoader", u"Load %s: status %d, redirected to %s") \
    X(DownloadRedirectLoop,  3805, Error,   u"CFileLoader", u"Load %s: more than %d redirections, given up") \
    X(DownloadAlreadyComplete, 3806, Info,  u"CFileLoader", u"Load %s: %s already holds all %d bytes, nothing loaded") \
    X(DownloadCurrent,       3807, Info,    u"CFileLoader", u"Load %s: %s is current (not modified since %s), nothing loaded") \
    X(DownloadRefused,       3808, Error,   u"CFileLoader", u"Load %s failed: status %s %s, error %s") \
    X(DownloadBadRange,      3809, Error,   u"CFileLoader", u"Load %s: range answer \"%s\" does not start at byte %d") \
    X(DownloadNoLength,      3810, Error,   u"CFileLoader", u"Load %s: no content length, %s deleted") \
    X(DownloadContinued,     3811, Info,    u"CFileLoader", u"Load %s: continuing %s from byte %d") \
    X(DownloadWriteFailed,   3812, Error,   u"CFileLoader", u"Load %s: writing %s failed, error %d") \
    X(DownloadCancelled,     3813, Warning, u"CFileLoader", u"Load %s cancelled after %d bytes, %s %s") \
    X(DownloadShort,         3814, Error,   u"CFileLoader", u"Load %s: %d of %d bytes received (error %s), %s %s") \
    X(DownloadExpanded,      3815, Info,    u"CFileLoader", u"Load %s: gzip body of %s %s") \
    X(DownloadComplete,      3816, Info,    u"CFileLoader", u"Load %s: %d bytes written to %s (status %d)") \
    X(DownloadFolderFailed,  3817, Warning, u"CInternetHelper", u"Creating %s failed, error %d") \
    X(DownloadHelperResult,  3818, Info,    u"CInternetHelper", u"Download %s to %s: result %d") \
    X(DownloadRemoteSize,    3819, Info,    u"RemoteSize",  u"Remote size of %s: %d (status %s)") \
    X(ReaderLibrary,         3820, Info,    u"CReaderLibrary", u"%s %s: internet reader %s, generic reader %s") \
    /* wizard */ \
    X(CopyPageRunStarts,     4051, Info,  u"CCopyAndInstallPpg", u"The install run starts: package %s, destination %s") \
    X(CopyPageCancelRequested, 4052, Info, u"CCopyAndInstallPpg", u"Cancel requested on the copy-and-install page (cancel allowed: %d)") \
    X(CopyPageRunCancelsWizard, 4053, Warning, u"CCopyAndInstallPpg", u"The install run stopped: the wizard is cancelled") \
    X(ShutdownStep,          4101, Info,    u"CSystemShutdown", u"Restart: %s (error %d)") \
    X(RestartRequested,      4102, Info,    u"CSystemShutdown", u"Restart of Windows asked (flags 0x%x): %s (error %d)") \
    X(FinishOutcome,         4103, Info,    u"CFinishPpg",  u"Finishing done: restart needed %d, NoRun %d, finish choice %d") \
    X(FinishChoice,          4104, Info,    u"CFinishPpg",  u"Finish pressed: finish choice %d (restart box %s, run box %s)") \
    X(DestinationReadOnly,   4105, Info,    u"CFinishPpg",  u"Read-only attribute added to %s: attributes 0x%x -> 0x%x: result %d, error %d") \
    X(DestinationAttributesUnknown, 4106, Warning, u"CFinishPpg", u"Attributes of %s cannot be read (error %d): read-only attribute not set") \
    X(RestartAnswered,       4107, Info,    u"CFinishPpg",  u"Confirm Restart answered %d: %s") \
    X(RunRequestSkipped,     4108, Info,    u"CFinishPpg",  u"Program %s does not exist: no run request written") \
    X(FinishSilent,          4109, Info,    u"CFinishPpg",  u"Silent run: finish choice %d not carried out") \
    X(ShellLinkCreated,      4201, Info,    u"CreateShellLink", u"Shortcut \"%s\" to \"%s\" (arguments \"%s\", icon \"%s\") written through %s") \
    X(ShellLinkFailed,       4202, Warning, u"CreateShellLink", u"Shortcut \"%s\" not written: %s failed, result %h") \
    X(ShellLinkAnsiFallback, 4203, Info,    u"CreateShellLink", u"Unicode shell link interface unavailable (result %h): the ANSI interface is used") \
    X(ShellLinkLossy,        4204, Warning, u"CreateShellLink", u"Shortcut \"%s\" not written: \"%s\" cannot be expressed in code page %d") \
    X(ShortcutTargetMissing, 4205, Info,    u"CreateShortcutIfTargetExists", u"Shortcut \"%s\" skipped: its target \"%s\" does not exist") \
    X(ShortcutDefaults,      4210, Info,    u"CShortcutsPpg", u"Shortcut defaults: upgrade in place %d, stored Start Menu Version %d, product version %d: Start Menu %d, desktop %d, Quick Launch %d") \
    X(ShortcutChoices,       4211, Info,    u"CShortcutsPpg", u"Shortcuts chosen: Start Menu %d, desktop %d, Quick Launch %d (box shown %d); Create Start Menu %s") \
    X(ShortcutsPortable,     4212, Info,    u"CShortcutsPpg", u"Portable installation: no shortcuts created") \
    X(StartMenuRebuilt,      4213, Info,    u"CShortcutsPpg", u"Start Menu folder \"%s\" rebuilt: deleted %s, created %s; Start Menu Version %d %s") \
    X(StartMenuNameRefused,  4214, Warning, u"CShortcutsPpg", u"Start Menu folder name \"%s\" is not a plain relative folder name: the Start Menu folder is left alone") \
    X(ShortcutFolderMissing, 4215, Warning, u"CShortcutsPpg", u"%s shortcut skipped: the folder \"%s\" is unknown or cannot be created") \
    X(AssocChoiceRead,       4301, Info,    u"CFileAssociationPpg", u"Stored file type choice: %s (\"%s\")") \
    X(AssocDefaultsChosen,   4302, Info,    u"CFileAssociationPpg", u"No stored choice on a normal installation: the default association set \"%s\" is chosen") \
    X(AssocChoiceStored,     4303, Info,    u"CFileAssociationPpg", u"File type choice \"%s\" stored (set by the user %d): result %d") \
    X(AssocPropertiesMissing, 4304, Warning, u"CFileAssociationPpg", u"The product's Properties settings cannot be opened: the choice is not stored") \
    X(AssocFinishingProgram, 4305, Info,    u"CFileAssociationPpg", u"Finishing program /RegFileAssociations: %s") \
    X(AssocPortableSkipped,  4306, Info,    u"CFileAssociationPpg", u"Portable copy: no file type choice stored and nothing registered on this machine") \
    X(AssocListFilled,       4307, Info,    u"BXFileAssociationsReportCtrl", u"File type list filled: %d categories, %d entries, %d checked") \
    X(WizardOpened,          4001, Info,    u"CInstallWizard", u"Wizard opened: %d pages (custom setup type page %s, file associations page %s)") \
    X(WizardEnded,           4002, Info,    u"CInstallWizard", u"Wizard ended with result %d") \
    X(WizardPagePassed,      4003, Info,    u"CInstallWizard", u"Page %d (%s) passed without showing it") \
    X(WizardPageShown,       4004, Info,    u"CInstallWizard", u"Page %d (%s) shown") \
    X(WizardPassFailed,      4005, Warning, u"CInstallWizard", u"Page %d (%s) could not be passed: shown, Express cleared") \
    X(CancelAsked,           4006, Info,    u"CInstallWizard", u"Cancel requested on page %d: answer %d") \
    X(CancelRefused,         4007, Info,    u"CInstallWizard", u"Cancel refused on page %d: the installation has started") \
    X(CancelOvertaken,       4008, Info,    u"CInstallWizard", u"Cancel dropped: the wizard reached page %d while the question was open") \
    X(StaleRunRequest,       4009, Info,    u"CInstallWizard", u"Run request %s left by an earlier run: deleted %s, error %d") \
    X(WizardIconMissing,     4010, Info,    u"CInstallWizard", u"Application.ico not found: the window keeps the class icon") \
    X(WizardFirstPaint,      4011, Info,    u"CInstallWizard", u"First page painted %d ms after the process started") \
    X(DestinationChoices,    4020, Info,    u"CSelectPathPpg", u"Destination choices: earlier installation %d, uninstall key %s, %d other versions") \
    X(OtherVersionFolder,    4021, Info,    u"CSelectPathPpg", u"Other version %s installed in \"%s\"") \
    X(DestinationProposed,   4022, Info,    u"CSelectPathPpg", u"Proposed destination \"%s\" (from %s)") \
    X(DestinationRefused,    4023, Info,    u"CSelectPathPpg", u"Destination \"%s\" refused: %s") \
    X(DestinationAccepted,   4024, Info,    u"CSelectPathPpg", u"Destination \"%s\" accepted and created") \
    X(InstallerSettingsMissing, 4030, Warning, u"CLicensePpg", u"The product's Installer settings cannot be opened: no countdown, nothing stored") \
    X(CountdownStarted,      4031, Info,    u"CLicensePpg", u"Run Auto Install is %d: auto-install countdown started") \
    X(CountdownExpired,      4032, Info,    u"CLicensePpg", u"Auto-install countdown ran out: Express installation starts") \
    X(CountdownStopped,      4033, Info,    u"CLicensePpg", u"Auto-install countdown stopped by Accept") \
    X(UnattendedStart,       4034, Info,    u"CLicensePpg", u"Unattended run (Silent %d, Upgrade %d): leaving the welcome page") \
    X(SetupTypeChosen,       4040, Info,    u"CSetupTypePpg", u"Setup type: Express %d, Portable %d, Run Auto Install stored as %d (%s)") \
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
    X(AssocMimeHandOffKept,    5023, Info,    u"CFileAssociationRegistrar::RegisterMimeType", u"%s: held by the product's hand-off type \"%s\", value and backups left") \
    X(AssocDatabaseLoaded,     5030, Info,    u"CFileTypeDatabase", u"Loaded %s (version %s): %d entries, %d MIME items, %d input plug-ins") \
    X(AssocDatabaseFailed,     5031, Error,   u"CFileTypeDatabase", u"Loading %s failed (%s), version %s") \
    /* packages */ \
    X(PackageLoading,          6001, Info,    u"CInstallPackage::Load", u"Reading package file %s") \
    X(PackageLoaded,           6002, Info,    u"CInstallPackage::Load", u"Package \"%s\" version \"%s\" (%s form): actions \"%s\", payload \"%s\", %d files") \
    X(PackageUnusable,         6003, Warning, u"CInstallPackage::Load", u"Package file %s not usable: %s") \
    X(PackageNameRefused,      6004, Error,   u"CInstallPackage::Load", u"Package name \"%s\" in %s is not one safe folder name: refused") \
    X(PackageFileFetched,      6005, Info,    u"CInstallPackage::Load", u"Package file %s fetched to %s: %s") \
    X(PackagePayloadLocal,     6010, Info,    u"CInstallPackage::Install", u"Payload %s is local (%s)") \
    X(PackagePayloadFetching,  6011, Info,    u"CInstallPackage::Install", u"Downloading payload %s to %s") \
    X(PackagePayloadFailed,    6012, Error,   u"CInstallPackage::Install", u"Payload %s not downloaded; partial file %s removed: %s") \
    X(PackagePayloadDeleted,   6013, Info,    u"CInstallPackage::Install", u"Downloaded payload %s deleted: %s") \
    X(PackageAction,           6014, Info,    u"CInstallPackage::Install", u"Package \"%s\": %s, base folder %s") \
    X(PackageFailed,           6015, Error,   u"CInstallPackage::Install", u"Package \"%s\" failed: %s") \
    X(PackageInstalled,        6016, Info,    u"CInstallPackage::Install", u"Package \"%s\" installed") \
    X(PackageUnpacked,         6017, Info,    u"CInstallPackage::Install", u"Unpacking %s into %s (folders %s): %s") \
    X(PackageSkinPlaced,       6018, Info,    u"CInstallPackage::Install", u"Skin \"%s\" (root \"%s\") placed in %s: %s") \
    X(PackageErrorFlagSet,     6019, Info,    u"CInstallPackage::Install", u"InstallPackageError set to 1 for \"%s\": %s") \
    X(PackageCleanUp,          6020, Info,    u"CInstallPackage::CleanUp", u"Package \"%s\": %s") \
    X(PackageFileAction,       6030, Info,    u"CInstallPackage::FileAction", u"%s \"%s\" on %s") \
    X(PackageFileCopied,       6031, Info,    u"CInstallPackage::FileAction", u"Copy %s to %s: %s, error %d") \
    X(PackageFolderCopied,     6032, Info,    u"CInstallPackage::FileAction", u"Folder %s copied into %s: %d files, %d folders, %d files skipped") \
    X(PackagePathRefused,      6033, Error,   u"CInstallPackage::FileAction", u"%s with \"%s\" refused: not a path strictly inside %s") \
    X(PackageFileDeleted,      6034, Info,    u"CInstallPackage::FileAction", u"Delete %s: %s, error %d") \
    X(PackageRegistryWritten,  6035, Info,    u"CInstallPackage::FileAction", u"Registry %s\\%s value \"%s\" = \"%s\": %s") \
    X(PackageRecordsWritten,   6036, Info,    u"CInstallPackage::Install", u"Records of \"%s\": version value %s, %d uninstall entries under %s") \
    X(PackageProductAlone,     6037, Info,    u"CInstallPackage::FileAction", u"%s: the running product is left alone") \
    X(PackageActionFailed,     6038, Error,   u"CInstallPackage::FileAction", u"%s on %s failed: %s") \
    X(PluginLoadFailed,        6040, Warning, u"CInstallWAPlugin::Install", u"Cannot load %s, error %d") \
    X(PluginRecognised,        6041, Info,    u"CInstallWAPlugin::Install", u"%s: %s \"%s\"") \
    X(PluginRefused,           6042, Info,    u"CInstallWAPlugin::Install", u"%s: %s") \
    X(PluginKeyWritten,        6043, Info,    u"CInstallWAPlugin::Install", u"%s written for %s: %s") \
    X(PluginProductNotified,   6044, Info,    u"CInstallWAPlugin::Install", u"Running product told to reload its plug-ins: %s") \
    X(PluginEffectChecked,     6045, Info,    u"CInstallWAPlugin::EffectCheck", u"%s: magic %x, open %d, version %d: %s") \
    X(PluginUninstallWritten,  6046, Info,    u"CInstallWAPlugin::Install", u"%d uninstall entries written under %s") \
    X(PluginCallFaulted,       6047, Error,   u"CInstallWAPlugin::Install", u"%s: %s faulted with exception %x; the call was abandoned, the plug-in is not recorded") \
    X(PluginKeptLoaded,        6048, Warning, u"CInstallWAPlugin::Install", u"%s faulted: left loaded so its unload code never runs") \
    X(RemotePluginChecked,     6050, Info,    u"CInstallGirderPlugin::Install", u"%s: open %d, interface %d, exports %s: %s") \
    X(RemotePluginWritten,     6051, Info,    u"CInstallGirderPlugin::Install", u"%s written for %s (\"%s\", version \"%s\"): %s") \
    X(RemotePluginCallFaulted, 6052, Error,   u"CInstallGirderPlugin::Install", u"%s: %s faulted with exception %x; the call was abandoned, the plug-in is not recorded and stays loaded") \
    X(PluginStepBegin,         6060, Info,    u"CPluginStep", u"Plug-in step: %d package files, driver %s, server edition %s") \
    X(PluginStepShell,         6061, Info,    u"CPluginStep", u"Shell integration: %s") \
    X(PluginStepPackage,       6062, Info,    u"CPluginStep", u"Package file %s: %s") \
    X(PluginStepDriver,        6063, Info,    u"CPluginStep", u"Driver: %s") \
    X(PluginStepService,       6064, Info,    u"CPluginStep", u"Server control program %s /Install: %s") \
    /* toolkit */ \
    /* tools component and stand-ins */ \
    X(DialogAnswered,        8101, Info,    u"Dialogs",   u"Message box \"%s\": \"%s\" -> %s (%d, %s)") \
    X(FolderPicked,          8102, Info,    u"Dialogs",   u"Folder picker \"%s\" -> %s") \
    X(DescriptionLoaded,     8103, Info,    u"Settings",  u"Product description: %s") \
    X(DescriptionUnusable,   8104, Warning, u"Settings",  u"Product description not usable: %s (%s)") \
    X(ToolsInitialised,      8105, Info,    u"Tools",     u"Initialised for %s") \
    X(ToolsUnloading,        8106, Trace,   u"Tools",     u"Unloading") \
    X(ToolsUninitialised,    8107, Info,    u"Tools",     u"Uninitialised") \
    X(OnlyEnglish,           8108, Info,    u"Language",  u"Language selection: only English is available") \
    X(ProductPathsChanged,   8109, Trace,   u"Paths",     u"Product paths changed") \
    X(SkinNoMainXml,         8110, Warning, u"Skin",      u"No readable, well-formed main.xml in %s") \
    X(SkinNoRoot,            8111, Warning, u"Skin",      u"main.xml has no VTMS root in %s") \
    X(SkinImageOutside,      8112, Warning, u"Skin",      u"Skin image outside the skin folder refused: %s") \
    X(SkinImageUndecodable,  8113, Warning, u"Skin",      u"Skin image cannot be decoded: %s") \
    X(SkinDescriptionRead,   8114, Info,    u"Skin",      u"Skin %s: %d entries, %d images") \
    X(TitleBarIconFailed,    8115, Warning, u"Skin",      u"Title bar icon %s not loaded (%u)") \
    X(ImageUndecodable,      8116, Warning, u"Skin",      u"Image cannot be decoded: %s") \
    X(ProductChoiceRead,     8201, Info,    u"PackageInstaller", u"Stored file type choice (%s): %s") \
    X(ProductChoiceApplied,  8202, Info,    u"PackageInstaller", u"Type %s: %s: %s") \
    X(ProductToolsMissing,   8203, Error,   u"PackageInstaller", u"Tools component not loaded from %s: %s") \
    X(ArchiveZipExpanding,   8301, Info,    u"Archives",  u"Expanding %s into %s (%s)") \
    X(ArchiveZipExpanded,    8302, Info,    u"Archives",  u"Expanded %s: %d files, %d folders, %d bytes") \
    X(ArchiveZipFailed,      8303, Error,   u"Archives",  u"Expanding %s failed: %s") \
    X(ArchiveEntryRefused,   8304, Error,   u"Archives",  u"Entry \"%s\" of %s refused: outside the folder or not a valid file name; nothing expanded") \
    X(ArchiveGzipExpanded,   8305, Info,    u"Archives",  u"Expanded gzip %s into %s: %d bytes") \
    X(ArchiveGzipFailed,     8306, Error,   u"Archives",  u"Expanding gzip %s into %s failed: %s; target removed") \
    X(SettingsImported,      8401, Info,    u"Settings",  u"Settings file %s imported into HKEY_CURRENT_USER\\%s: %d values") \
    X(SettingsImportMissing, 8402, Info,    u"Settings",  u"Settings folder %s holds no readable Registry.ini: nothing imported") \
    X(SettingsImportLineSkipped, 8403, Warning, u"Settings", u"Line %d of %s skipped: %s") \
    /* end of the table: every entry above ends with a backslash */
// clang-format on
