/*
 * Runs the welcome page through three timers. Timer 1 is set 10 ms after creation. It runs the
 * pending preparation, then either advances unattended runs at once or, when the stored "Run Auto
 * Install" value is nonzero, starts a 30-second end timer and a one-second tick timer. Each tick
 * rewrites the window caption from a process-wide counter. The end timer turns the run into an
 * express install and advances. Accept stops both countdown timers before applying the page.
 */
#include "CLicensePpg.h"

#include "BXAgreementText.h"
#include "BXLog.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CInstallerSettings.h"
#include "CLayoutHelper.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "CSelectPathPpg.h"

namespace {
// Shared by every countdown in the process: each tick shows the current value and then lowers it
// by one.
int32_t g_countdown = 30;
} // namespace

int32_t GetAutoInstallCountdown()
{
    return g_countdown;
}

void SetAutoInstallCountdown(int32_t seconds)
{
    g_countdown = seconds;
}

CLicensePpg::CLicensePpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::License, u"Welcome", u"Welcome to the Install Wizard.")
{
}

BXString CLicensePpg::GetNextText()
{
    return Translate(u"Accept");
}

void CLicensePpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    m_agreement =
        AddControlWithLabel(new BXEditCtrl(), Translate(u"Please read the following license agreement carefully."),
                            BXControlAttachedLabelInfo::kPlaceAbove);
    m_agreement->SetMultiLine(true);
    m_agreement->SetReadOnlyLevel(1);
    m_agreement->SetText(BXReadAgreementText(m_wizard->GetPackageFolder()));
    // Deferred to timer 1 so OnCreate returns before Prepare's lookups and the unattended check
    // run.
    SetTimer(kPrepareTimer, 10);
}

void CLicensePpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.Fill(m_agreement.Get());
}

BXWnd* CLicensePpg::GetInitialFocus()
{
    // Accept must be a deliberate choice: Enter on a fresh page must not accept the agreement.
    return m_wizard->GetCancelButton();
}

void CLicensePpg::Prepare()
{
    m_preparePending = false;
    CSelectPathPpg::PrepareDestinationChoices();
}

void CLicensePpg::OnTimer(uint32_t timerId)
{
    // Any other timer id belongs to the base page.
    if (timerId != kPrepareTimer && timerId != kCountdownEndTimer && timerId != kCountdownTickTimer) {
        CWizardPropertyPage::OnTimer(timerId);
        return;
    }
    // A timer firing after the page was left is killed without acting, so a stale countdown cannot
    // advance a later page.
    if (!IsCurrentPage()) {
        KillTimer(timerId);
        return;
    }
    if (timerId == kPrepareTimer) {
        KillTimer(kPrepareTimer);
        if (m_preparePending)
            Prepare();
        // Opened with create=true, so IsOpen is false only when the service is absent or opening
        // the key fails.
        const CInstallerSettings settings(true);
        const CInstallOptions& options = GetInstallOptions();
        // Silent or upgrade runs advance before any countdown, even when the settings key is
        // missing.
        if (options.Silent || options.Upgrade) {
            BXLog(BXLogId::UnattendedStart, options.Silent, options.Upgrade);
            m_wizard->GoNext();
            return;
        }
        if (!settings.IsOpen()) {
            BXLog(BXLogId::InstallerSettingsMissing);
            return;
        }
        const int32_t runAutoInstall = settings.ReadInt(kRunAutoInstallValue, 0);
        if (runAutoInstall != 0) {
            BXLog(BXLogId::CountdownStarted, runAutoInstall);
            m_countdownRunning = true;
            // The end timer fires after kCountdownMs (30000 ms); the tick timer updates the
            // caption about every second until then.
            SetTimer(kCountdownEndTimer, kCountdownMs);
            SetTimer(kCountdownTickTimer, 1000);
        }
        return;
    }
    if (timerId == kCountdownEndTimer) {
        StopCountdown();
        BXLog(BXLogId::CountdownExpired);
        CInstallOptions& options = GetInstallOptions();
        options.Express = true;
        options.AutoInstallStarted = true;
        m_wizard->GoNext();
        return;
    }
    // Shows the value first, then lowers it: with a fresh counter the first tick reads 30 and the
    // next 29.
    const int32_t seconds = g_countdown;
    g_countdown = seconds - 1;
    BXString caption;
    caption.Format(Translate(u"%s - Install Wizard (Auto Install in %d seconds)").GetString(), GetProductName(1),
                   seconds);
    SetCaption(caption);
    m_wizard->UpdateButtons();
}

void CLicensePpg::StopCountdown()
{
    KillTimer(kCountdownEndTimer);
    KillTimer(kCountdownTickTimer);
    m_countdownRunning = false;
}

bool CLicensePpg::OnNext()
{
    // Logged only when the user accepts during a running countdown; after expiry StopCountdown has
    // already cleared m_countdownRunning.
    if (m_countdownRunning && !GetInstallOptions().AutoInstallStarted)
        BXLog(BXLogId::CountdownStopped);
    StopCountdown();
    // Accept can come before timer 1: the later pages rely on the prepared choices.
    if (m_preparePending) {
        KillTimer(kPrepareTimer);
        Prepare();
    }
    return ApplyPage();
}
