/*
 * Ends the installation: it runs the finishing sequence once, decides between restarting Windows,
 * running the installed program or doing nothing, and shows a message with at most one check box.
 * FinishInstallation is guarded so that CanAutoAdvance and InitPage can both call it in either
 * order. On Next, ApplyPage marks the destination read-only, then returns at once for a silent
 * run, asks before a restart, or writes a run request for the program.
 */
#include "CFinishPpg.h"

#include "BXLog.h"
#include "CFinishing.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CLayoutHelper.h"
#include "CMessages.h"
#include "CPendingWork.h"
#include "CProductKeys.h"
#include "CSystemShutdown.h"
#include "IBXTools.h"

CFinishPpg::CFinishPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::Finish, u"Install Complete", u"")
{
    SetDescription(Translate(u"Thank you for installing ") + GetProductName(1));
}

void CFinishPpg::FinishInstallation()
{
    // Both CanAutoAdvance and InitPage call this, and OnNext calls CanAutoAdvance again, so
    // without the flag the finishing sequence would run more than once.
    if (m_finished)
        return;
    m_finished = true;
    const CInstallOptions& options = GetInstallOptions();
    m_restartNeeded = RunFinishingSequence();
    // A needed restart outranks running the program. NoRun only matters when no restart is needed.
    if (m_restartNeeded)
        m_finishChoice = kChoiceRestart;
    else
        m_finishChoice = options.NoRun ? kChoiceNone : kChoiceRunProgram;
    BXLog(BXLogId::FinishOutcome, int32_t(m_restartNeeded), int32_t(options.NoRun), m_finishChoice);
}

bool CFinishPpg::CanAutoAdvance()
{
    // Asked before the page is created when it may be passed unattended.
    FinishInstallation();
    const CInstallOptions& options = GetInstallOptions();
    // A silent run always passes the page. An express run passes it only when the choice is to run
    // the program, so a needed restart or NoRun still shows the page.
    return options.Silent || (options.Express && m_finishChoice == kChoiceRunProgram);
}

void CFinishPpg::InitPage()
{
    FinishInstallation();
}

void CFinishPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    // When a restart is needed, only the restart box is offered, even if NoRun is off.
    if (m_restartNeeded) {
        m_message = CreateStatic(
            Translate(u"Install Wizard could not copy all files.  Windows must be restarted to complete setup."));
        m_restartBox = CreateChild<BXCheckbox>(Translate(u"Restart Windows now"), m_finishChoice == kChoiceRestart);
        return;
    }
    m_message = CreateStatic(Translate(u"Installation successfully completed."));
    if (!GetInstallOptions().NoRun)
        m_runBox =
            CreateChild<BXCheckbox>(Translate(u"Run installed program now"), m_finishChoice == kChoiceRunProgram);
}

void CFinishPpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.DockTop(m_message.Get());
    if (m_restartBox.Get() != nullptr)
        layout.DockTop(m_restartBox.Get());
    if (m_runBox.Get() != nullptr)
        layout.DockTop(m_runBox.Get());
}

bool CFinishPpg::OnNext()
{
    if (!CanAutoAdvance()) {
        // The restart box wins when both are checked. An absent or unchecked box gives
        // kChoiceNone.
        const bool restartChecked = m_restartBox.Get() != nullptr && m_restartBox->IsChecked();
        const bool runChecked = m_runBox.Get() != nullptr && m_runBox->IsChecked();
        m_finishChoice = restartChecked ? kChoiceRestart : runChecked ? kChoiceRunProgram : kChoiceNone;
        BXLog(BXLogId::FinishChoice, m_finishChoice,
              m_restartBox.Get() == nullptr ? u"absent"
              : restartChecked              ? u"checked"
                                            : u"unchecked",
              m_runBox.Get() == nullptr ? u"absent"
              : runChecked              ? u"checked"
                                        : u"unchecked");
    }
    return ApplyPage();
}

bool CFinishPpg::ApplyPage()
{
    // This runs before the silent check, so unattended installs are marked as well.
    MarkDestinationReadOnly();
    if (GetInstallOptions().Silent) {
        BXLog(BXLogId::FinishSilent, m_finishChoice);
        return true;
    }
    if (m_finishChoice == kChoiceRestart) {
        // Declining returns false, so the wizard stays on this page and the user can choose again.
        if (!ConfirmRestart())
            return false;
        return CSystemShutdown::Shutdown();
    }
    if (m_finishChoice == kChoiceRunProgram)
        WriteRunRequestForProgram();
    return true;
}

void CFinishPpg::MarkDestinationReadOnly()
{
    const BXString& destination = GetInstallOptions().Destination;
    const DWORD attributes = ::GetFileAttributesW(destination.W());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Adding a bit to INVALID_FILE_ATTRIBUTES would ask for every attribute at once.
        BXLog(BXLogId::DestinationAttributesUnknown, destination, int32_t(::GetLastError()));
        return;
    }
    // The read-only bit is added to the existing attributes; the others are kept.
    const DWORD wanted = attributes | FILE_ATTRIBUTE_READONLY;
    const BOOL set = ::SetFileAttributesW(destination.W(), wanted);
    BXLog(BXLogId::DestinationReadOnly, destination, int32_t(attributes), int32_t(wanted), int32_t(set),
          set ? 0 : int32_t(::GetLastError()));
}

bool CFinishPpg::ConfirmRestart()
{
    const BXString title = Translate(u"Confirm Restart");
    const BXString text = Translate(u"Please save your work and close any open programs.\r\n\r\nThen click 'Restart' "
                                    u"to restart your computer and finish installation.");
    const BXString restart = Translate(u"Restart");
    const BXString cancel = Translate(u"Cancel");
    const BXChar* labels[] = {restart.GetString(), cancel.GetString()};
    // IDCANCEL is the starting value, so only an explicit OK leads to a restart.
    int32_t answer = IDCANCEL;
    // The tools' dialog shows "Restart" and "Cancel" labels mapped to IDOK and IDCANCEL. Without
    // that service, a plain OK/Cancel message box asks the same question.
    if (IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs)) {
        BXMessageBoxInfo info{m_wizard->GetSafeHwnd(),
                              title.GetString(),
                              text.GetString(),
                              MB_OKCANCEL,
                              MB_ICONQUESTION,
                              IDOK,
                              IDCANCEL,
                              labels,
                              2};
        answer = dialogs->ShowMessageBox(&info);
    } else {
        answer = ::MessageBoxW(m_wizard->GetSafeHwnd(), text.W(), title.W(), MB_OKCANCEL | MB_ICONQUESTION);
    }
    const bool confirmed = answer == IDOK;
    BXLog(BXLogId::RestartAnswered, answer, confirmed ? u"restarting" : u"the page stays");
    return confirmed;
}

void CFinishPpg::WriteRunRequestForProgram()
{
    // The program file name is appended directly to the destination text, with no separator added.
    BXString program = GetInstallOptions().Destination;
    program.Append(GetProductItem(IBXSettings::kProgramFile));
    const DWORD attributes = ::GetFileAttributesW(program.W());
    // No request is written when the program path is missing or names a folder. Only the log
    // records the skip.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        BXLog(BXLogId::RunRequestSkipped, program);
        return;
    }
    WriteRunRequest(m_wizard->GetPackageFolder(), program);
}
