/*
 * Runs the end-of-wizard work in a fixed order: pending actions are written for the destination,
 * the restart need is read, first-install values and install counters are updated, and the
 * installed main program and service are each started with "/Register" when present.
 */
#include "CFinishing.h"

#include "BXLog.h"
#include "BXWindows.h"
#include "BXRunProgram.h"
#include "CInstallOptions.h"
#include "CInstallationRecords.h"
#include "CPendingWork.h"
#include "CProductKeys.h"
#include "IBXTools.h"

namespace {

constexpr int32_t kRegisterTimeLimitMs = 15000;

void RegisterWith(const BXString& program)
{
    // A missing program is passed over without running or logging anything.
    if (::GetFileAttributesW(program.W()) == INVALID_FILE_ATTRIBUTES)
        return;
    const bool ran =
        RunAndWait(program, false, u"/Register", false, nullptr, NORMAL_PRIORITY_CLASS, false, kRegisterTimeLimitMs);
    BXLog(BXLogId::ProgramRun, program, u"/Register", int32_t(ran));
}

} // namespace

void RegisterInstalledPrograms(const BXString& destination)
{
    const BXString programFile = GetProductItem(IBXSettings::kProgramFile);
    // Program file names containing this substring skip registration of both programs;
    // InstallPlugins sets serverEdition from the same test.
    if (programFile.ContainsNoCase(u"Rendix"))
        return;
    BXString program = destination;
    program.Append(programFile);
    RegisterWith(program);
    BXString service = destination;
    service.Append(u"BXService.exe");
    RegisterWith(service);
}

bool RunFinishingSequence()
{
    const CInstallOptions& options = GetInstallOptions();
    WritePendingActions(options.Destination);
    // Read after WritePendingActions: the tests expect one pending move to make this true although
    // RestartRequired starts false.
    const bool restart = IsRestartRequired();
    CInstallationRecords::UpdateFirstInstallValues(options.PreviousInstallFound && !options.Portable);
    RegisterInstalledPrograms(options.Destination);
    CInstallationRecords::UpdateInstallCounters(options.Upgrade);
    return restart;
}
